#include "overlap/evaluation.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/numbers.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "profiles/profile_loader.h"

namespace olpra {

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

std::optional<std::string> Reload_Source(Program_State& State, Overlap_Source& Source,
                                         const Grid_File_Reader& Read_Grid) {
    if (Source.Kind == Source_Profile) {
        const Load_Status Status = Load_Profile(Source.Data_File, Source.Record_No, State.Cur_Test,
                                                State.Units, State.Profile);
        if (Status != Load_Status::Ok) {
            return Load_Status_Text(Status);
        }
        return std::nullopt;
    }
    if (!Read_Grid) {
        return std::string("The grid file cannot be read here.");
    }
    if (auto Error = Read_Grid(Source.Grid_Path(), State)) {
        return Error;
    }
    Source.Measured = std::make_shared<const Measured_Grid>(Keep_Measured_Grid(State.Grid));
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

std::optional<std::string> Check_Spacing_Boxes(const Program_State& State,
                                               const Spacing_Boxes& Boxes) {
    const std::int16_t Type = State.Spacing.Spc_Type;
    if (Type == Single_Head) {
        return std::nullopt;
    }
    const float U = Upper_Spacing_Limit(State);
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
        if (!(V > 0)) {
            return Lower_Limit_Message(State);
        }
    }
    if ((Type == Offset || Type == Double_Row) && Box_Number(Boxes[3]) > U) {
        return Upper_Limit_Message(State);
    }
    return std::nullopt;
}

void Store_Spacing_Boxes(Spacing_Inputs& S, const Spacing_Boxes& Boxes) {
    S.Head_Spc = Box_Number(Boxes[1]);
    S.Lat_Spc = Box_Number(Boxes[2]);
    if (S.Spc_Type == Equilateral) {
        S.Lat_Spc = S.Head_Spc * 0.866025f;
    }
    S.Offset_Dist = Box_Number(Boxes[3]);
}

std::optional<std::string> Read_Spacing_Boxes(Program_State& State, const Spacing_Boxes& Boxes) {
    Spacing_Inputs& S = State.Spacing;
    Store_Spacing_Boxes(S, Boxes);
    std::optional<std::string> Offset_Text;
    if (S.Spc_Type == Triangular || S.Spc_Type == Equilateral) {
        S.Offset_Dist = S.Head_Spc / 2.0f;
        Offset_Text = Format_Pattern(S.Offset_Dist, "##0.0");
    }
    if (S.Spc_Type == Double_Row) {
        S.Pattern_Width = Box_Number(Boxes[4]);
    }
    if (S.Spc_Type == Single_Head) {
        S.Head_Spc = 2.0f * State.Profile.Radius_Throw;
        S.Lat_Spc = S.Head_Spc;
    }
    return Offset_Text;
}

void Compute_Overlap_SC(Program_State& State) {
    State.Stats.Win_Cells =
        SC_Window_Cells(State.Spacing.Head_Spc, State.Spacing.Lat_Spc, State.Grid.Mirror_Cols,
                        State.Grid.Grid_Cols, State.Settings.SC_Window_Pct);
    Calc_Overlap_SC(State.Grid, State.Spacing, State.Cur_Test, State.Stats);
}

Overlap_Status Evaluate_Overlap(Program_State& State, const Overlap_Inputs& Inputs,
                                const Measured_Grid* Measured, bool Stats_And_SC) {
    if (!(State.Grid.Grid_Valid && State.Grid.Grid_Refine == 1)) {
        const Overlap_Status Status =
            Rebuild_Overlap(State.Grid, State.Spacing, State.Profile, State.Units.Cur_Units,
                            State.Cur_Test, Inputs, Measured);
        if (Status != Overlap_Status::Ok) {
            return Status;
        }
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

} // namespace olpra
