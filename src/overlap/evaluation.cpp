/*
 * Prepares each overlap evaluation: it reloads the data source into the shared state, checks and
 * stores the spacing boxes, and decides whether the grid already holds the pattern for the present
 * inputs. Overlap_Pattern_Basis gathers the inputs with a hash of the data. After a build,
 * Evaluate_Overlap stores that basis on the grid, together with a hash of the built grid from
 * Grid_Print. A later evaluation rebuilds only when the inputs or the grid hash differ, then
 * computes the statistics and the scheduling coefficient. Apply_Assumed_Arc rescales the record
 * and profile in memory for another arc.
 */
#include "overlap/evaluation.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"
#include "profiles/profile_loader.h"

namespace olpra {

// Only blanks are trimmed, not tabs. For example, folder "  data " and name "g.grd" give
// "data/g.grd", while an empty folder gives the name alone.
std::string Overlap_Source::Grid_Path() const {
    std::string Path = Data_Folder;
    // Blanks around the folder are not part of it.
    const auto First = Path.find_first_not_of(' ');
    Path = First == std::string::npos ? std::string() : Path.substr(First);
    while (!Path.empty() && Path.back() == ' ') {
        Path.pop_back();
    }
    if (!Path.empty() && Path.back() != '/' && Path.back() != '\\') {
        Path += '/';
    }
    return Path + Data_File;
}

void Follow_Record(Overlap_Source& Source, const Record_Moves& Moves) {
    // Grid sources have no record to follow. A profile source copies its record into a
    // Followed_Record, applies the moves, and takes back the new number (narrowed to 16 bits) and
    // bytes.
    if (Source.Kind != Source_Profile) {
        return;
    }
    Followed_Record Record;
    Record.File = Source.Data_File;
    Record.Record_No = Source.Record_No;
    Record.Bytes = Source.Record_Bytes;
    Record.Follow(Moves);
    Source.Record_No = static_cast<std::int16_t>(Record.Record_No);
    Source.Record_Bytes = Record.Bytes;
}

bool Same_Measured_Grid(const Measured_Grid& A, const Measured_Grid& B) {
    return A.Cur_Grid == B.Cur_Grid && A.Grid_Rows == B.Grid_Rows && A.Grid_Cols == B.Grid_Cols &&
           A.Head_Row == B.Head_Row && A.Head_Col == B.Head_Col &&
           A.Grid_Type_Code == B.Grid_Type_Code;
}

std::optional<std::string> Reload_Source(Program_State& State, Overlap_Source& Source,
                                         const Grid_File_Reader& Read_Grid, bool* Other_Test) {
    // Cleared first, so every path that does not set it, errors included, reports false.
    if (Other_Test != nullptr) {
        *Other_Test = false;
    }
    if (Source.Kind == Source_Profile) {
        Followed_Record Record;
        Record.File = Source.Data_File;
        Record.Record_No = Source.Record_No;
        Record.Bytes = Source.Record_Bytes;
        std::string Error;
        const std::optional<Test_Info_Rec> Read = Reread_Record(Record, Error, Other_Test);
        if (!Read) {
            return Error;
        }
        const Load_Status Status = Derive_Radial_Profile(*Read, State.Units, State.Profile);
        // Cur_Test and the kept bytes change only after the profile derives without error.
        if (Status != Load_Status::Ok) {
            return Load_Status_Text(Status);
        }
        State.Cur_Test = *Read;
        // The bytes just read become the ones a later reread compares with.
        Source.Record_Bytes = *Read;
        return std::nullopt;
    }
    // An empty reader means no grid can be read in this context, so the source is refused.
    if (!Read_Grid) {
        return std::string("The grid file cannot be read here.");
    }
    if (auto Error = Read_Grid(Source.Grid_Path(), State)) {
        return Error;
    }
    Measured_Grid Read = Keep_Measured_Grid(State.Grid);
    // The first read, or a read equal to the kept grid, stores a fresh copy. A differing read puts
    // the kept catches back into the shared grid.
    if (Source.Measured && !Same_Measured_Grid(Read, *Source.Measured)) {
        // Another program rewrote the file with other catches: the source
        // goes on with the grid it read.
        Restore_Measured_Grid(*Source.Measured, State.Grid);
        if (Other_Test != nullptr) {
            *Other_Test = true;
        }
    } else {
        Source.Measured = std::make_shared<const Measured_Grid>(std::move(Read));
    }
    // A grid is shown by the rule of a record: metric by its type code.
    Set_Units_For_Data(State.Units, Leading_Number(State.Grid.Grid_Type_Code) >= 5);
    return std::nullopt;
}

float Box_Number(const std::string& Text) {
    return static_cast<float>(Leading_Number(Text));
}

float Upper_Spacing_Limit(const Program_State& State) {
    // The catchment spacing is kept in the record's own unit.
    return 100.0f * State.Profile.Catch_Spc * State.Units.Cur_Units.Dist_Factor;
}

float Lower_Spacing_Limit(const Radial_Profile& Profile) {
    // For example, a radius of throw of 40 gives 5.
    return Profile.Radius_Throw / 8.0f;
}

namespace {

std::string Lower_Case(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return Text;
}

} // namespace

std::string Upper_Limit_Message(const Program_State& State) {
    const float U = Upper_Spacing_Limit(State);
    // The plain text of a number keeps a blank for its sign.
    const std::string Number = U < 0 ? Float_Text(U) : " " + Float_Text(U);
    return "Spacing limited to" + Number + Lower_Case(State.Units.Cur_Units.Dist_Unit);
}

std::string Lower_Limit_Message(const Program_State& State) {
    return "Spacing limited to " + Format_Pattern(Lower_Spacing_Limit(State.Profile), "###") +
           Lower_Case(State.Units.Cur_Units.Dist_Unit);
}

std::string Offset_Message() {
    return "Offset must be at least 0 and less than the distance between heads";
}

std::string Pattern_Width_Message() {
    return "Pattern width must be at least the distance between laterals";
}

std::optional<std::string> Check_Offset_Box(std::int16_t Spc_Type, const Spacing_Boxes& Boxes) {
    if (Spc_Type != Offset && Spc_Type != Double_Row) {
        return std::nullopt;
    }
    const float Offset_Dist = Box_Number(Boxes[3]);
    // Written as negated comparisons so that a NaN fails the test too.
    if (!(Offset_Dist >= 0) || !(Offset_Dist < Box_Number(Boxes[1]))) {
        return Offset_Message();
    }
    return std::nullopt;
}

std::optional<std::string> Check_Pattern_Width_Box(std::int16_t Spc_Type,
                                                   const Spacing_Boxes& Boxes) {
    if (Spc_Type != Double_Row) {
        return std::nullopt;
    }
    if (!(Box_Number(Boxes[4]) >= Box_Number(Boxes[2]))) {
        return Pattern_Width_Message();
    }
    return std::nullopt;
}

std::optional<std::string> Check_Spacing_Boxes(const Program_State& State,
                                               const Spacing_Boxes& Boxes) {
    const std::int16_t Type = State.Spacing.Spc_Type;
    if (Type == Single_Head) {
        return std::nullopt;
    }
    const float U = Upper_Spacing_Limit(State);
    const float L = Lower_Spacing_Limit(State.Profile);
    // Box 1 is always checked, box 2 unless Equilateral, and box 4 only for Double Row. The upper
    // limit is tested before the lower one, so the first failing box gives the message. For
    // example, with a limit of 200 and a lower limit of 5, a Triangular head distance of 3 gives
    // the lower message.
    std::vector<int> Distances{1};
    if (Type != Equilateral) {
        Distances.push_back(2);
    }
    if (Type == Double_Row) {
        Distances.push_back(4);
    }
    for (int I : Distances) {
        const float V = Box_Number(Boxes[static_cast<std::size_t>(I)]);
        if (V > U) {
            return Upper_Limit_Message(State);
        }
        // Single Row skips the lower limit but still needs a distance above 0.
        if (!(V > 0) || (Type != Single_Row && V < L)) {
            return Lower_Limit_Message(State);
        }
    }
    // The offset box has no lower limit here; Check_Offset_Box then requires it to be at least 0
    // and below the head distance.
    if ((Type == Offset || Type == Double_Row) && Box_Number(Boxes[3]) > U) {
        return Upper_Limit_Message(State);
    }
    if (auto Refusal = Check_Offset_Box(Type, Boxes)) {
        return Refusal;
    }
    return Check_Pattern_Width_Box(Type, Boxes);
}

void Store_Spacing_Boxes(Spacing_Inputs& S, const Spacing_Boxes& Boxes) {
    S.Head_Spc = Box_Number(Boxes[1]);
    S.Lat_Spc = Box_Number(Boxes[2]);
    if (S.Spc_Type == Equilateral) {
        // Box 2 is ignored for Equilateral; heads of 40 give laterals of about 34.64.
        S.Lat_Spc = S.Head_Spc * 0.866025f;
    }
    S.Offset_Dist = Box_Number(Boxes[3]);
}

std::optional<std::string> Read_Spacing_Boxes(Program_State& State, const Spacing_Boxes& Boxes) {
    Spacing_Inputs& S = State.Spacing;
    Store_Spacing_Boxes(S, Boxes);
    std::optional<std::string> Offset_Text;
    if (S.Spc_Type == Triangular || S.Spc_Type == Equilateral) {
        // For example, heads of 40 give an offset of 20 and the text "20.0".
        S.Offset_Dist = S.Head_Spc / 2.0f;
        Offset_Text = Format_Pattern(S.Offset_Dist, "##0.0");
    }
    if (S.Spc_Type == Double_Row) {
        S.Pattern_Width = Box_Number(Boxes[4]);
    }
    if (S.Spc_Type == Single_Head) {
        // Overrides whatever the boxes held, e.g. a radius of 40 gives 80 both ways.
        S.Head_Spc = 2.0f * State.Profile.Radius_Throw;
        S.Lat_Spc = S.Head_Spc;
    }
    return Offset_Text;
}

std::optional<std::int16_t> SC_Window_Box_Percent(const std::string& Text) {
    const double N = Leading_Number(Text);
    // A box reading 0, or anything above 10, yields nothing; any other reading is rounded to a
    // whole percentage.
    if (N == 0 || N > 10) {
        return std::nullopt;
    }
    return Round_To_Int16(N);
}

void Compute_Overlap_SC(Program_State& State) {
    // Win_Cells goes into Stats before Calc_Overlap_SC receives the same Stats.
    State.Stats.Win_Cells =
        SC_Window_Cells(State.Spacing.Head_Spc, State.Spacing.Lat_Spc, State.Grid.Mirror_Cols,
                        State.Grid.Grid_Cols, State.Settings.SC_Window_Pct);
    Calc_Overlap_SC(State.Grid, State.Spacing, State.Cur_Test, State.Stats);
}

namespace {

// An FNV-1a print of plain values, in the order they are added, taken eight
// bytes at a time (a grid is printed after every build): each word is mixed
// in and the high half of the print folded into its low half, so that a
// change to any bit, the sign of a value included, reaches every later word.
class Print {
public:
    void Bytes(const void* Data, std::size_t Size) {
        constexpr std::uint64_t Prime = 0x100000001b3ULL;
        const auto* P = static_cast<const unsigned char*>(Data);
        for (; Size >= sizeof(std::uint64_t);
             P += sizeof(std::uint64_t), Size -= sizeof(std::uint64_t)) {
            std::uint64_t Word = 0;
            // The copy into a local word reads the bytes whatever their alignment. Bytes left
            // after the last whole word are mixed in one at a time.
            std::memcpy(&Word, P, sizeof Word);
            Hash_ = (Hash_ ^ Word) * Prime;
            Hash_ ^= Hash_ >> 32;
        }
        for (std::size_t I = 0; I < Size; ++I) {
            Hash_ = (Hash_ ^ P[I]) * Prime;
        }
    }
    // Hashes the bytes of V exactly as they lie in memory.
    template <typename T> void Value(const T& V) { Bytes(&V, sizeof V); }
    void Text(std::string_view T) {
        // Hashing the length first keeps "ab" + "c" and "a" + "bc" apart.
        Value(T.size());
        Bytes(T.data(), T.size());
    }
    void Floats(const Float_Grid& G) {
        // Emptiness and bounds go in before the values, so equal values in grids of other shapes
        // give other prints. Each row is hashed as one run of floats from Row_Ptr at Col_Lo.
        Value(G.Empty());
        if (!G.Empty()) {
            Value(G.Row_Lo());
            Value(G.Row_Hi());
            Value(G.Col_Lo());
            Value(G.Col_Hi());
            for (int R = G.Row_Lo(); R <= G.Row_Hi(); ++R) {
                Bytes(G.Row_Ptr(R, G.Col_Lo()),
                      static_cast<std::size_t>(G.Col_Hi() - G.Col_Lo() + 1) * sizeof(float));
            }
        }
    }
    std::uint64_t Hash() const { return Hash_; }

private:
    std::uint64_t Hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

Pattern_Basis Overlap_Pattern_Basis(const Program_State& State, const Overlap_Inputs& Inputs,
                                    const Measured_Grid* Measured) {
    Pattern_Basis B;
    B.Spacing = State.Spacing;
    const double Step = Leading_Number(Inputs.Txt_OVS);
    // A manual step counts only when the manual option is on and its box reads above 0; otherwise
    // the step is 0.
    B.Manual_Step = Inputs.Opt_OVS_Manual && Step > 0 ? static_cast<float>(Step) : 0.0f;
    B.Repeat_Offset = Inputs.Chk_Offset;
    // The box the build reads, not the name the evaluation shows.
    B.Spacing.Repeat_Offset = B.Repeat_Offset;
    B.Assumed_Arc = State.Reports.Assumed_Arc;

    Print P;
    P.Text(State.Cur_Test.Raw());
    const Radial_Profile& R = State.Profile;
    P.Value(R.Catch_Vals);
    P.Value(R.Num_Catch);
    P.Value(R.Catch_Spc);
    P.Value(R.Leg_Extent);
    P.Value(R.Value_Divisor);
    P.Value(R.Radius_Throw);
    const Unit_Set& U = State.Units.Cur_Units;
    P.Value(U.Dist_Factor);
    P.Value(U.Depth_Factor);
    P.Value(U.Depth_Round);
    P.Value(State.Units.Value_Round);
    // The flag keeps a profile source apart from a grid source whose other printed values happen
    // to match.
    P.Value(Measured != nullptr);
    if (Measured != nullptr) {
        P.Floats(Measured->Cur_Grid);
        P.Value(Measured->Grid_Rows);
        P.Value(Measured->Grid_Cols);
        P.Value(Measured->Head_Row);
        P.Value(Measured->Head_Col);
        P.Text(Measured->Grid_Type_Code);
    }
    B.Data_Print = P.Hash();
    return B;
}

// Unlike the basis, this print also covers the mirrors and the refinement, so refining or
// mirroring a built grid changes it.
std::uint64_t Grid_Print(const Grid_State& G) {
    Print P;
    P.Floats(G.Cur_Grid);
    P.Value(G.Grid_Rows);
    P.Value(G.Grid_Cols);
    P.Value(G.Head_Row);
    P.Value(G.Head_Col);
    P.Value(G.Mirror_Rows);
    P.Value(G.Mirror_Cols);
    P.Value(G.Grid_Refine);
    P.Value(G.Row_Catch_Spc);
    P.Value(G.Col_Catch_Spc);
    P.Text(G.Grid_Type_Code);
    return P.Hash();
}

namespace {

// Whether the grid holds the pattern built from Basis.  The inputs are
// compared first: a pattern built from other inputs (the next spacing of a
// search) is told apart without printing the whole grid; only a pattern of
// the same inputs has its grid printed, to find a change made to it since.
bool Pattern_Current_For(const Grid_State& G, const Pattern_Basis& Basis) {
    // A refined grid, or one never built by an evaluation, is never current.
    if (!G.Built_From || G.Grid_Refine != 1) {
        return false;
    }
    Pattern_Basis Built = *G.Built_From;
    // Copies the asking basis's Grid_Print so that == compares only the inputs; the grid is hashed
    // only when those match.
    Built.Grid_Print = Basis.Grid_Print;
    return Built == Basis && Grid_Print(G) == G.Built_From->Grid_Print;
}

} // namespace

bool Overlap_Pattern_Current(const Program_State& State, const Overlap_Inputs& Inputs,
                             const Measured_Grid* Measured) {
    return Pattern_Current_For(State.Grid, Overlap_Pattern_Basis(State, Inputs, Measured));
}

Overlap_Status Evaluate_Overlap(Program_State& State, const Overlap_Inputs& Inputs,
                                const Measured_Grid* Measured, bool Stats_And_SC) {
    Pattern_Basis Basis = Overlap_Pattern_Basis(State, Inputs, Measured);
    if (!Pattern_Current_For(State.Grid, Basis)) {
        const Overlap_Status Status =
            Rebuild_Overlap(State.Grid, State.Spacing, State.Profile, State.Units.Cur_Units,
                            State.Cur_Test, Inputs, Measured);
        // On failure the grid's stored basis is not replaced.
        if (Status != Overlap_Status::Ok) {
            return Status;
        }
        // The print is taken of the grid just built, so any later change to the grid makes it
        // stale.
        Basis.Grid_Print = Grid_Print(State.Grid);
        State.Grid.Built_From = Basis;
    } else if (State.Spacing.Spc_Type == Single_Row) {
        // The pattern was built with the distances exchanged; the boxes were
        // just read in the user's order.
        std::swap(State.Spacing.Head_Spc, State.Spacing.Lat_Spc);
    }
    if (Stats_And_SC) {
        Calc_Grid_Stats(State.Grid, State.Stats, State.Hist);
        Compute_Overlap_SC(State);
    }
    return Overlap_Status::Ok;
}

std::string Arc_Assumption_Refusal() {
    return "Sprinkler arc must be above 0 degrees to assume another arc";
}

std::optional<std::string> Apply_Assumed_Arc(Test_Info_Rec& Cur_Test, Radial_Profile& Profile,
                                             std::int16_t Assumed) {
    const auto Tested = static_cast<float>(Leading_Number(Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    // Leading_Number reads the arc field; an empty or non-numeric field fails here.
    if (!(Tested > 0)) {
        // Without an arc there is nothing to scale from.
        return Arc_Assumption_Refusal();
    }
    // For example, a tested arc of 180 and an assumed arc of 360 give f = 2, so 1.5 minutes
    // becomes "3.0" and a catch of 0.4 becomes 0.2.
    const float F = static_cast<float>(Assumed) / Tested;
    Cur_Test.Set(Test_Field::Degree_Of_Arc, std::to_string(Assumed));
    const float Minutes =
        F * static_cast<float>(Leading_Number(Cur_Test.Get(Test_Field::Mins_Per_Rev)));
    Cur_Test.Set(Test_Field::Mins_Per_Rev, Format_Pattern(Minutes, "##0.0"));
    // Only catches 1 to Max_Catch are divided; entry 0 is left as it was.
    for (int K = 1; K <= Max_Catch; ++K) {
        Profile.Catch_Vals[static_cast<std::size_t>(K)] /= F;
    }
    return std::nullopt;
}

} // namespace olpra
