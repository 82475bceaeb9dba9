// Layout files (.lyt) from raw bytes: the layout reader and, for a layout it
// accepts, the coverage fill from a small data folder made once (a profile
// file and two grid files).  A head whose data file is none of them is given
// one by its record number, so that most accepted layouts reach the fill.
// The area leaves cells outside and blocks others, which the fill must not
// write.
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>

#include "common/layout_state.h"
#include "layout/layout_file.h"
#include "layout/layout_model.h"
#include "layout_eval/coverage_fill.h"
#include "profiles/profile_file.h"
#include "reader_fuzz_support.h"

namespace {

using namespace olpra;
using fuzz::Check;

const char* const Data_Files[] = {"spray.prf", "head.dta", "between.dtm"};

// The data folder, made once for the whole run.
const std::string& Data_Folder() {
    static QTemporaryDir Dir;
    static const std::string Folder = [] {
        Check(Dir.isValid());
        const std::string Path = Dir.path().toStdString();
        std::string Error;
        const Test_Info_Rec Rec = fuzz::Sample_Profile_Record();
        Check(Replace_File_Content(Path + "/" + Data_Files[0], std::string(Rec.Raw()), Error));
        Check(!Write_Grid_File(Path + "/" + Data_Files[1], fuzz::Sample_Grid(9, 9, "2")));
        Check(!Write_Grid_File(Path + "/" + Data_Files[2], fuzz::Sample_Grid(8, 8, "0")));
        return Path;
    }();
    return Folder;
}

bool Names_Data_File(const std::string& Name) {
    for (const char* File : Data_Files) {
        if (Name == File) {
            return true;
        }
    }
    return false;
}

// The cell map as the drawn area leaves it, chosen by Seed: the cells
// beyond a cut across one corner lie outside the irrigated area and a
// rectangle within it is blocked (-1 both); the border ring is outside as
// the canvas leaves it, or, now and then, inside (0) as a map that was
// resampled may leave it.  A seed may leave every cell inside.
void Mark_Area(Layout_State& Lay, std::size_t Seed) {
    const int W = Lay.Lay_Width;
    const int H = Lay.Lay_Height;
    const auto Take = [&Seed](int Range) {
        const int Value = static_cast<int>(Seed % static_cast<std::size_t>(Range));
        Seed /= static_cast<std::size_t>(Range);
        return Value;
    };
    const std::int16_t Ring = Take(4) == 0 ? 0 : -1;
    const int Cut = Take(W + H + 2) - 1; // outside: X + Y < Cut
    const int Corner = Take(4);          // the corner the cut is across
    const int Block_X = Take(W + 1);
    const int Block_Y = Take(H + 1);
    const int Block_W = Take(W / 2 + 2);
    const int Block_H = Take(H / 2 + 2);
    Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, Ring);
    for (int X = 0; X <= W; ++X) {
        for (int Y = 0; Y <= H; ++Y) {
            const int Cx = Corner % 2 == 0 ? X : W - X;
            const int Cy = Corner / 2 == 0 ? Y : H - Y;
            const bool Outside = Cx + Cy < Cut;
            const bool Blocked =
                X >= Block_X && X < Block_X + Block_W && Y >= Block_Y && Y < Block_Y + Block_H;
            Lay.Cell_Map(X, Y) = Outside || Blocked ? -1 : 0;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Parsed = Parse_Layout_File(Bytes);
    if (const auto* Failure = std::get_if<Layout_Parse_Failure>(&Parsed)) {
        Check(!Failure->Reason.empty());
        return 0;
    }
    const Layout_File_Image& Image = std::get<Layout_File_Image>(Parsed);

    // What the writer makes of an accepted layout reads back as the same.
    const std::string Written = Format_Layout_File(Image);
    const auto Again = Parse_Layout_File(Written);
    Check(std::holds_alternative<Layout_File_Image>(Again));
    Check(Format_Layout_File(std::get<Layout_File_Image>(Again)) == Written);

    Layout_State Lay;
    Commit_Layout_File(Image, Lay);
    Check(Lay.Lay_Width >= 1 && Lay.Lay_Width <= 200 && Lay.Lay_Height >= 1 &&
          Lay.Lay_Height <= 200);
    for (std::size_t I = 1; I < Lay.Lay_Heads.size(); ++I) {
        Layout_Sprinkler& Head = Lay.Lay_Heads[I];
        if (!Names_Data_File(Head.Profile_File)) {
            Head.Profile_File = Data_Files[static_cast<std::uint16_t>(Head.Record_No) % 3];
        }
    }
    Sort_Heads_By_File(Lay);
    Mark_Area(Lay, std::hash<std::string>{}(Bytes));
    const Array2D<std::int16_t> Area = Lay.Cell_Map;
    Fill_Inputs In;
    In.Data_Folder = Data_Folder();
    In.Unit_System = Size % 2 == 0 ? English_System : Metric_System;
    In.User_Created_Tag = "User";
    const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
    Check((Out.Failure == Fill_Failure::None) == (Out.Failed_Head == 0));
    Check(Out.Failure == Fill_Failure::None || !Out.Message.empty());
    // Cells outside the area, blocked cells and the border ring keep their
    // marks; the cells of the area hold rates of 0 or more.
    const int W = Lay.Lay_Width;
    const int H = Lay.Lay_Height;
    for (int X = -1; X <= W + 1; ++X) {
        for (int Y = -1; Y <= H + 1; ++Y) {
            const bool Ring = X < 0 || Y < 0 || X > W || Y > H;
            if (Area(X, Y) < 0 || Ring) {
                Check(Lay.Cell_Map(X, Y) == Area(X, Y));
            } else {
                Check(Lay.Cell_Map(X, Y) >= 0);
            }
        }
    }
    return 0;
}
