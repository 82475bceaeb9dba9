#include "layout_eval/coverage_fill.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/state.h"
#include "engine/refine.h"
#include "grids/grid_file.h"
#include "layout/data_folder.h"
#include "layout/layout_model.h"
#include "layout/layout_run_times.h"
#include "layout_eval/layout_pattern.h"
#include "profiles/profile_record.h"

namespace olpra {

namespace {

// One sprinkler's pattern as rates per hour, turned, with what places it
// and the report row its data give.
struct Head_Pattern {
    Grid_State Grid; // the rates, rows 1..Grid_Rows, columns 1..Grid_Cols
    float Catch_Spc = 0;
    float Dist_Factor = 1;
    // The head's offset from the pattern's head cell (heads between cells),
    // in the data's length unit, as Catch_Spc.
    float Ox = 0;
    float Oy = 0;
    Spr_Report_Rec Row;
};

// What shapes a head's rates: its data (file and record), how it is turned,
// its kind and arc, and its run time.
using Pattern_Key =
    std::tuple<std::string, std::int16_t, std::int16_t, std::int16_t, int, std::uint32_t>;

Pattern_Key Key_Of(const std::string& File, const Layout_Sprinkler& Head) {
    return {File,
            Head.Record_No,
            Head.Rotation,
            Head.Type_Index,
            Placed_Arc(Head),
            std::bit_cast<std::uint32_t>(Head.Run_Time_Pct)};
}

// The failure of one head, carried out of the derivation.
struct Head_Failure {
    Fill_Failure Kind = Fill_Failure::Invalid_Data;
    std::string Message;
    bool Damaged = false;
    std::string Reason;
};

// What the user can do about a data file that the data folder does not hold.
std::string Not_Found_Reason(const std::string& Folder) {
    return "The file is not in the data folder " + Folder +
           ". The sprinklers' data files are read from the data folder: choose the folder "
           "that holds them with Edit > Data Directory..., or copy them into this one.";
}

std::string Invalid_Data_Text(const Spr_Report_Rec& Row) {
    return "Invalid data in Sprinkler: " + Row.Sprinkler_Name + " " + Row.Sprinkler_Model + " " +
           Row.Nozzle_Size;
}

std::string Upper(std::string_view Text) {
    return Upper_Ascii(std::string(Text));
}

bool Is_English_Profile_Code(std::string_view Code) {
    return Code == " 1" || Code == " 4" || Code == " 3";
}

// Reads a grid file of the data folder as the grid reader does, keeping it
// to the fill.
std::variant<Grid_File_Image, Grid_Load_Failure> Read_Grid(const std::string& Folder,
                                                           const std::string& Name) {
    const auto Path = Find_Data_File(Folder, Name);
    if (!Path) {
        return Grid_Load_Failure{false, "File not found: " + Name};
    }
    return Read_Grid_Image(Path->string());
}

// The factors that bring data of one system into the layout's: English
// data in a metric layout go from feet to metres and, read at a hundredth of
// their thousandths of an inch, to tenths of a millimetre; metric data in an
// English layout go from metres to feet and from tenths of a millimetre to
// thousandths of an inch.  A layout's coverage is thus always in its own
// system, whatever system its heads' data are in.
void Convert_Data(bool English_Data, bool Metric_Layout, float& Dist_Factor, float& Depth_Factor) {
    if (English_Data && Metric_Layout) {
        Dist_Factor = 0.3048f;
        Depth_Factor = 25.4f;
    } else if (!English_Data && !Metric_Layout) {
        Dist_Factor = 1.0f / 0.3048f;
        Depth_Factor = 100.0f / 25.4f;
    }
}

bool Head_Between_Cells(const std::string& Code) {
    return Code == "0" || Code == "9";
}

// Builds the pattern of head H from its data file F.  On failure Failed_Row
// holds the report row as far as it was filled.
std::variant<Head_Pattern, Head_Failure> Derive_Pattern(const Layout_Sprinkler& H,
                                                        const std::string& F, const Fill_Inputs& In,
                                                        Spr_Report_Rec& Failed_Row) {
    Head_Pattern P;
    Test_Info_Rec Rec;
    Rec.Set_Raw({});
    float Depth_Factor = 1;
    const bool Metric = In.Unit_System == Metric_System;

    if (Is_Profile_Name(F)) {
        const auto Path = Find_Data_File(In.Data_Folder, F);
        if (!Path) {
            return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row), false,
                                Not_Found_Reason(In.Data_Folder)};
        }
        if (H.Record_No < 1) {
            // The profile window deleted the head's record.
            return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row), false,
                                "Its record was deleted from the file."};
        }
        switch (Read_Profile_Record(*Path, H.Record_No, Rec)) {
        case Record_Read_Status::Ok:
            break;
        case Record_Read_Status::Cannot_Open:
            return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row), false,
                                "The file cannot be opened."};
        case Record_Read_Status::No_Such_Record:
            return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row), false,
                                "The file holds no record " + std::to_string(H.Record_No) + "."};
        }
        if (!Pattern_Catchments_Valid(Rec)) {
            return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row), false,
                                "Record " + std::to_string(H.Record_No) +
                                    " holds no valid number of catch cans."};
        }
        Convert_Data(Is_English_Profile_Code(Rec.Get(Test_Field::Units_Code)), Metric,
                     P.Dist_Factor, Depth_Factor);
        // The pattern's disc is measured in the record's own spacings; only
        // English data in a metric layout pass their factor through it.
        const float Pattern_Factor = P.Dist_Factor < 1 ? P.Dist_Factor : 1.0f;
        Layout_Pattern Built = Profile_To_Pattern(Rec, H, In.Unit_System, Pattern_Factor);
        P.Grid.Cur_Grid = std::move(Built.Cur_Grid);
        P.Grid.Grid_Rows = Built.Grid_Rows;
        P.Grid.Grid_Cols = Built.Grid_Cols;
        P.Grid.Head_Row = Built.Head_Row;
        P.Grid.Head_Col = Built.Head_Col;
        // A profile pattern has no marker in its head cell: it is turned as
        // it stands.
        P.Grid.Grid_Type_Code = "0";
        P.Catch_Spc = Built.Catch_Spc;
    } else {
        auto Read = Read_Grid(In.Data_Folder, F);
        if (auto* Refused = std::get_if<Grid_Load_Failure>(&Read)) {
            const bool Missing = !Find_Data_File(In.Data_Folder, F);
            return Head_Failure{Fill_Failure::Grid_Refused, Utf8_To_Cp1252(Refused->Message),
                                Refused->Damaged,
                                Missing ? Not_Found_Reason(In.Data_Folder) : std::string()};
        }
        const Grid_File_Image& Image = std::get<Grid_File_Image>(Read);
        const bool English = !Metric_Grid_Code(Image.Grid_Type_Code);
        Convert_Data(English, Metric, P.Dist_Factor, Depth_Factor);
        Grid_State& G = P.Grid;
        G.Grid_Rows = Image.Grid_Rows;
        G.Grid_Cols = Image.Grid_Cols;
        G.Head_Row = Image.Head_Row;
        G.Head_Col = Image.Head_Col;
        G.Grid_Type_Code = Image.Grid_Type_Code;
        G.Cur_Grid.Redim(0, G.Grid_Rows + 1, 0, G.Grid_Cols + 1, 0.0f);
        for (int R = 1; R <= G.Grid_Rows; ++R) {
            for (int C = 1; C <= G.Grid_Cols; ++C) {
                float Value = Image.Value(R, C);
                if (Value != Head_Marker && English && Metric) {
                    Value /= 100.0f;
                }
                G.Cur_Grid(R, C) = Value;
            }
        }
        P.Catch_Spc = Image.Catch_Spc;
        for (const Test_Field Field : Grid_File_Fields()) {
            Rec.Set(Field, Image.Info.Get(Field));
        }
        if (!Head_Between_Cells(G.Grid_Type_Code)) {
            if (G.Head_Row == 0 || G.Head_Col == 0) {
                // The folder and the name are the system's UTF-8; the
                // messages are kept in the code page of the records.
                return Head_Failure{
                    Fill_Failure::Bad_File,
                    "Bad file - " + Utf8_To_Cp1252(Data_File_Path(In.Data_Folder, F)), false,
                    "The grid marks no head position, as a water-audit grid does: it cannot "
                    "stand for a sprinkler. Place a sprinkler tested as a full grid or a "
                    "profile instead."};
            }
            const int Hr = G.Head_Row;
            const int Hc = G.Head_Col;
            const int Around[4][2] = {{Hr - 1, Hc}, {Hr + 1, Hc}, {Hr, Hc - 1}, {Hr, Hc + 1}};
            float Sum = 0;
            int Count = 0;
            for (const auto& Nb : Around) {
                if (Nb[0] >= 1 && Nb[0] <= G.Grid_Rows && Nb[1] >= 1 && Nb[1] <= G.Grid_Cols) {
                    Sum = Sum + G.Cur_Grid(Nb[0], Nb[1]);
                    ++Count;
                }
            }
            if (Count == 0) {
                return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(Failed_Row),
                                    false, "The grid has no cells around its head."};
            }
            G.Cur_Grid(Hr, Hc) = Sum / static_cast<float>(Count);
        }
    }

    // The report row.
    Rec.Set(Test_Field::Testing_Facility, Upper(Rec.Get(Test_Field::Testing_Facility)));
    P.Row = Report_Row(H, Rec);
    const std::string Tag = Upper(In.User_Created_Tag);
    const std::string Facility(Rec.Get(Test_Field::Testing_Facility));
    P.Row.Tested_Flag = !Tag.empty() && Facility.compare(0, Tag.size(), Tag) == 0 ? -1 : 0;
    Failed_Row = P.Row;

    if (H.Rotation != 0) {
        float Angle = H.Rotation;
        Spin_Grid(P.Grid, Angle);
    }

    // The effective duration: a radial head placed on a smaller arc than
    // tested waters the smaller area in proportionally less time, and the
    // run time scales the whole.
    float D = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Test_Duration)));
    if (H.Type_Index <= Full_Circle) {
        const int A = Placed_Arc(H);
        const double T = Round_Half_Even(Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc)));
        if (A != T) {
            if (T == 0) {
                return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(P.Row), false,
                                    "The test's degree of arc is 0."};
            }
            D = static_cast<float>(A / T * static_cast<double>(D));
        }
    }
    const float Run_Share = H.Run_Time_Pct / 100.0f;
    if (Run_Share == 0) {
        return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(P.Row), false,
                            "The sprinkler's run time is 0 %."};
    }
    D = D / Run_Share;
    // No rate comes from a duration of nothing, and a negative one would
    // take water away.
    if (!(D > 0) || !std::isfinite(D)) {
        return Head_Failure{Fill_Failure::Invalid_Data, Invalid_Data_Text(P.Row), false,
                            "The test's duration (with the arc and the run time) gives no "
                            "time to spread its water over."};
    }
    for (int R = 1; R <= P.Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= P.Grid.Grid_Cols; ++C) {
            float& V = P.Grid.Cur_Grid(R, C);
            V = V / D * 60.0f * Depth_Factor;
        }
    }

    // A head between cells stands half a cell's diagonal from the pattern's
    // head cell, turned with the pattern.
    if (Head_Between_Cells(P.Grid.Grid_Type_Code) && !Is_Profile_Name(F)) {
        const float Half = P.Catch_Spc / 2.0f;
        const auto Hd = static_cast<float>(
            std::sqrt(2.0 * static_cast<double>(Half) * static_cast<double>(Half)));
        const double Theta =
            std::atan(1.0) + static_cast<double>(static_cast<float>(H.Rotation) * Lay_Pi / 180.0f);
        P.Ox = static_cast<float>(static_cast<double>(Hd) * std::cos(Theta));
        P.Oy = static_cast<float>(static_cast<double>(Hd) * std::sin(Theta));
    }
    return P;
}

// The pattern cell and the fraction within it that a layout line samples.
struct Sample {
    int Cell = 0;
    float Frac = 0;
};

Sample Sample_At(int Index, float Unit_Length, float Origin, float Catch_Spc, float Dist_Factor) {
    const float F = static_cast<float>(Index - 1) * Unit_Length + Origin;
    const float G = F / Catch_Spc / Dist_Factor;
    // A line a million cells or more away (a huge unit length, head position
    // or a tiny catch spacing) lies beyond any pattern, before or after it.
    constexpr float Far_Cells = 1e6f;
    if (!(std::fabs(G) < Far_Cells)) {
        return {G > 0 ? static_cast<int>(Far_Cells) : -1, 0};
    }
    int Cell = static_cast<int>(Fix(G));
    if (G < 0) {
        --Cell;
    }
    return {Cell, G - static_cast<float>(Cell)};
}

// Adds the pattern of head H into the coverage.  False when a cell would
// leave the range of a stored rate.
bool Add_Pattern(Layout_State& Lay, const Layout_Sprinkler& H, const Head_Pattern& P,
                 std::vector<Sample>& Cols) {
    const float UL = Lay.Unit_Length;
    const float S = P.Catch_Spc;
    const float DF = P.Dist_Factor;
    const Grid_State& G = P.Grid;
    const Float_Grid& V = G.Cur_Grid;
    // The layout line under the head samples the head cell; a head between
    // cells moves the origin by its offset, a length in the data's unit that
    // the distance factor brings into the layout's.
    const float Px = -H.X * UL + static_cast<float>(G.Head_Col) * S * DF + UL + P.Ox * DF;
    const float Py = -H.Y * UL + static_cast<float>(G.Head_Row) * S * DF + UL + P.Oy * DF;

    const int W = Lay.Lay_Width;
    Cols.resize(static_cast<std::size_t>(W) + 1);
    int First_X = 0; // the layout columns before it all lie before the pattern
    bool Leading = true;
    for (int X = 0; X <= W; ++X) {
        Cols[static_cast<std::size_t>(X)] = Sample_At(X, UL, Px, S, DF);
        if (Leading && Cols[static_cast<std::size_t>(X)].Cell < 0) {
            First_X = X + 1;
        } else {
            Leading = false;
        }
    }
    if (Cols[0].Cell >= G.Grid_Cols) {
        return true; // every layout row begins beyond the pattern
    }

    for (int Y = 0; Y <= Lay.Lay_Height; ++Y) {
        const Sample Row = Sample_At(Y, UL, Py, S, DF);
        if (Row.Cell >= G.Grid_Rows) {
            return true; // the rest of the layout lies beyond the pattern
        }
        if (Row.Cell < 0) {
            continue;
        }
        const float Ty = Row.Frac;
        for (int X = First_X; X <= W; ++X) {
            const Sample& Col = Cols[static_cast<std::size_t>(X)];
            if (Col.Cell >= G.Grid_Cols) {
                break;
            }
            if (Col.Cell < 0) {
                continue;
            }
            std::int16_t& Cell = Lay.Cell_Map(X, Y);
            if (Cell < 0) {
                continue;
            }
            const int R = Row.Cell;
            const int C = Col.Cell;
            const float Left = V(R, C) + (V(R + 1, C) - V(R, C)) * Ty;
            const float Right = V(R, C + 1) + (V(R + 1, C + 1) - V(R, C + 1)) * Ty;
            const float Sum = static_cast<float>(Cell) + Left + (Right - Left) * Col.Frac;
            const double Rounded = Round_Half_Even(Sum);
            if (!(Rounded >= 0 && Rounded <= 32767)) {
                return false;
            }
            Cell = static_cast<std::int16_t>(Rounded);
        }
    }
    return true;
}

} // namespace

std::string Data_File_Path(const std::string& Folder, const std::string& Name) {
    if (Folder.empty() || Folder.back() == '/' || Folder.back() == '\\') {
        return Folder + Name;
    }
    return Folder + "/" + Name;
}

Fill_Outcome Fill_Layout_Grid(Layout_State& Lay, const Fill_Inputs& In) {
    Fill_Outcome Out;
    Lay.Lay_Cancel = false;

    Array2D<std::int16_t>& Map = Lay.Cell_Map;
    for (int X = Map.Row_Lo(); X <= Map.Row_Hi(); ++X) {
        for (int Y = Map.Col_Lo(); Y <= Map.Col_Hi(); ++Y) {
            if (Map(X, Y) > 0) {
                Map(X, Y) = 0;
            }
        }
    }

    const int Count = Lay.Lay_Head_Count();
    Lay.Num_Profiles = 0;
    Lay.Head_Info.assign(static_cast<std::size_t>(Count) + 1, Spr_Report_Rec{});
    std::string Cur_File_Name;

    std::map<Pattern_Key, Head_Pattern> Cache;
    std::vector<Sample> Cols;

    const auto Fail = [&](int H, Head_Failure Why) {
        Out.Failure = Why.Kind;
        Out.Message = std::move(Why.Message);
        Out.Damaged = Why.Damaged;
        Out.Reason = std::move(Why.Reason);
        Out.File = Data_File_Path(
            In.Data_Folder,
            Trim_Field_Right(Lay.Lay_Heads[static_cast<std::size_t>(H)].Profile_File));
        Out.Failed_Head = H;
        Lay.Lay_Cancel = true;
        return Out;
    };

    for (int H = 1; H <= Count; ++H) {
        if (In.Progress) {
            In.Progress(Count - H + 1);
        }
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(H)];
        const Layout_Sprinkler& Before = Lay.Lay_Heads[static_cast<std::size_t>(H - 1)];
        const std::string F = Trim_Field_Right(Head.Profile_File);

        // A new file, a new record of the same file, or the same record on
        // another arc is another profile.
        if (Upper(F) != Upper(Cur_File_Name) || Head.Record_No != Before.Record_No ||
            Placed_Arc(Head) != Placed_Arc(Before)) {
            ++Lay.Num_Profiles;
        }
        Cur_File_Name = F;

        const Pattern_Key Key = Key_Of(F, Head);
        const Head_Pattern* Pattern = nullptr;
        std::optional<Head_Pattern> Own;
        if (In.Use_Cache) {
            if (auto Found = Cache.find(Key); Found != Cache.end()) {
                Pattern = &Found->second;
                ++Out.Patterns_Reused;
            }
        }
        Spr_Report_Rec& Row = Lay.Head_Info[static_cast<std::size_t>(H)];
        if (Pattern == nullptr) {
            auto Built = Derive_Pattern(Head, F, In, Row);
            if (auto* Why = std::get_if<Head_Failure>(&Built)) {
                return Fail(H, std::move(*Why));
            }
            ++Out.Patterns_Built;
            if (In.Use_Cache) {
                Pattern =
                    &Cache.emplace(Key, std::move(std::get<Head_Pattern>(Built))).first->second;
            } else {
                Own.emplace(std::move(std::get<Head_Pattern>(Built)));
                Pattern = &*Own;
            }
        }
        Row = Pattern->Row;
        Row.Profile_No = Lay.Num_Profiles;

        if (!(Pattern->Catch_Spc > 0) || !std::isfinite(Pattern->Catch_Spc)) {
            return Fail(H, {Fill_Failure::Invalid_Data, Invalid_Data_Text(Row), false,
                            "The test's catch-can spacing is 0."});
        }
        if (!Add_Pattern(Lay, Head, *Pattern, Cols)) {
            return Fail(H, {Fill_Failure::Invalid_Data, Invalid_Data_Text(Row), false,
                            "The sprinklers together apply more water than a coverage cell "
                            "can hold."});
        }
    }
    return Out;
}

} // namespace olpra
