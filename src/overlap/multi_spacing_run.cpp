#include "overlap/multi_spacing_run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/stats.h"
#include "engine/units.h"

namespace olpra {

bool MS_Box_Offered(std::int16_t Spc_Type, int Box) {
    switch ((Box - 1) % 3) {
    case 0:
        return Box >= 1 && Box <= 9;
    case 1:
        return Spc_Type != Equilateral;
    default:
        return Spc_Type == Offset || (Spc_Type == Double_Row && Box == 3);
    }
}

std::string MS_Lower_Limit_Message(const Program_State& State) {
    std::string Unit = State.Units.Cur_Units.Dist_Unit;
    std::transform(Unit.begin(), Unit.end(), Unit.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return "Spacing limited to " +
           Format_Pattern(Lower_Spacing_Limit(State.Profile) + 1.0f, "##0.0") + Unit;
}

namespace {

MS_Run_Refusal Walk_Refusal(const MS_Walk_Inputs& Walk, const MS_Plan& Plan) {
    MS_Run_Refusal R;
    R.Message = MS_Refusal_Text(*Plan.Refusal);
    switch (*Plan.Refusal) {
    case MS_Refusal::End_Below_Start: {
        // The dimension's end box, or the nearest offered box before it.
        int Box = Plan.Dimension + 6;
        while (Box > 1 && !MS_Box_Offered(Walk.Spc_Type, Box)) {
            --Box;
        }
        R.Focus_Box = Box;
        break;
    }
    case MS_Refusal::No_Increments:
        R.Focus_Box = Walk.Params[4] == 0 ? 4 : 7;
        R.Select_All = Walk.Params[4] != 0;
        break;
    case MS_Refusal::Too_Many_Steps:
        R.Focus_Box = 4;
        break;
    }
    return R;
}

} // namespace

MS_Run_Check Check_MS_Run(const Program_State& State, const MS_Walk_Inputs& Walk) {
    MS_Run_Check Check;
    const MS_Plan Plan = Plan_MS_Walk(Walk);
    if (Plan.Refusal) {
        Check.Refusal = Walk_Refusal(Walk, Plan);
        return Check;
    }
    // The dialog's limit tests are skipped when Calculate takes the focus
    // from a box; no step may use a distance they would refuse, nor one the
    // pattern cannot be built from.
    const float Upper = Upper_Spacing_Limit(State);
    const std::vector<MS_Spacing> Steps = MS_Walk(Walk, Plan.Steps);
    struct Dimension {
        float MS_Spacing::*Value;
        int Start_Box;
        int End_Box;
    };
    std::vector<Dimension> Dimensions{{&MS_Spacing::Head_Spc, 1, 7}};
    if (Walk.Spc_Type != Equilateral) {
        Dimensions.push_back({&MS_Spacing::Lat_Spc, 2, 8});
    }
    if (Walk.Spc_Type == Double_Row) {
        Dimensions.push_back({&MS_Spacing::Pattern_Width, 3, 3});
    }
    const auto Refuse = [&Check](std::string Message, int Focus_Box) {
        MS_Run_Refusal R;
        R.Message = std::move(Message);
        R.Focus_Box = Focus_Box;
        R.Select_All = true;
        Check.Refusal = R;
        return Check;
    };
    const bool Shifted = Walk.Spc_Type == Offset || Walk.Spc_Type == Double_Row;
    for (std::size_t I = 0; I < Steps.size(); ++I) {
        const MS_Spacing& At = Steps[I];
        for (const Dimension& D : Dimensions) {
            const float V = At.*D.Value;
            if (V > 0 && !(V > Upper)) {
                continue;
            }
            return Refuse(V > Upper ? Upper_Limit_Message(State) : MS_Lower_Limit_Message(State),
                          I == 0 ? D.Start_Box : D.End_Box);
        }
        // The overlap window's own rules for the offset and the pattern
        // width, at every step: an offset from 0 up to (not including) the
        // distance between heads, within the upper limit; a Double Row's
        // pattern width no narrower than the laterals it holds.  An Offset
        // walk's offset is the dialog's third row; a Double Row's is the
        // overlap window's box, refused at the heads that cannot take it.
        if (Shifted) {
            const int Offset_Box = Walk.Spc_Type == Offset ? (I == 0 ? 3 : 9) : (I == 0 ? 1 : 7);
            if (At.Offset_Dist > Upper) {
                return Refuse(Upper_Limit_Message(State), Offset_Box);
            }
            if (!(At.Offset_Dist >= 0) || !(At.Offset_Dist < At.Head_Spc)) {
                return Refuse(Offset_Message(), Offset_Box);
            }
        }
        if (Walk.Spc_Type == Double_Row && !(At.Pattern_Width >= At.Lat_Spc)) {
            return Refuse(Pattern_Width_Message(), 3);
        }
    }
    Check.Steps = Plan.Steps;
    return Check;
}

float MS_Theoretical_Rate(const Program_State& State, const MS_Spacing& S, std::int16_t Spc_Type) {
    // The rule of the printed statistics box, so that the list and the
    // reports of a spacing show the same rate.
    return Theoretical_Rate_Over(State, S.Head_Spc, S.Lat_Spc, S.Pattern_Width, Spc_Type) *
           State.Units.Cur_Units.Depth_Factor;
}

std::string MS_Progress_Text(const MS_Spacing& S, std::int16_t Spc_Type) {
    std::string Text = "Calculating " + Format_Pattern(S.Head_Spc, "##0.0") + " x " +
                       Format_Pattern(S.Lat_Spc, "##0.0");
    if (Spc_Type == Offset) {
        Text += " x " + Format_Pattern(S.Offset_Dist, "##0.0");
    }
    return Text;
}

std::optional<std::string> Load_MS_Data(Program_State& State, Overlap_Source& Source,
                                        const Overlap_Settings& Settings,
                                        const Grid_File_Reader& Read_Grid) {
    State.Units.Unit_System = Settings.Unit_System;
    State.Settings.SC_Window_Pct = Settings.SC_Window_Pct;
    State.Reports.Assumed_Arc = Settings.Assumed_Arc;
    if (auto Error = Reload_Source(State, Source, Read_Grid)) {
        return Error;
    }
    if (Source.Kind == Source_Profile && Settings.Assumed_Arc != 0) {
        return Apply_Assumed_Arc(State.Cur_Test, State.Profile, Settings.Assumed_Arc);
    }
    return std::nullopt;
}

MS_Run_Result Run_Multi_Spacing(Program_State& State, const MS_Run_Inputs& Run,
                                const MS_Step_Callback& On_Step) {
    MS_Run_Result Out;
    const MS_Walk_Inputs& Walk = Run.Walk;
    const MS_Run_Check Check = Check_MS_Run(State, Walk);
    if (Check.Refusal) {
        Out.What = MS_Run_Result::Outcome::Refused;
        Out.Refusal = Check.Refusal;
        return Out;
    }
    const int Steps = Check.Steps;
    const std::int16_t Type = Walk.Spc_Type;
    const Measured_Grid* Measured = Run.Source.Measured.get();

    Multi_Spc_Search& Search = Out.Search;
    Search.Step_Count = static_cast<std::int16_t>(Steps);
    Search.Results.assign(static_cast<std::size_t>(Steps) + 1, std::array<float, 8>{});
    Search.Walk = Walk;
    Search.Source = Run.Source;
    Search.Inputs = Run.Inputs;
    Search.Slider = Run.Slider;
    Search.Record = State.Cur_Test;
    Search.Profile = State.Profile;
    Search.Grid_Type_Code = State.Grid.Grid_Type_Code;
    Search.Units = State.Units.Cur_Units;

    Spacing_Inputs& S = State.Spacing;
    S.Spc_Type = Type;
    S.Data_Source = Run.Source.Kind;

    // On every way out, the cells of the last step evaluated are left in
    // order, as that step's single evaluation leaves them.
    const auto Finish_Cells = [&State](int Next_Step) {
        if (Next_Step > 1) {
            Sort_Stat_Cells(State.Hist);
        }
    };
    float Lowest_SC = 100.0f;
    MS_Spacing Spacing = MS_First_Spacing(Walk);
    for (int Step = 1; Step <= Steps; ++Step) {
        if (On_Step && !On_Step(Step, Steps, MS_Progress_Text(Spacing, Type))) {
            Finish_Cells(Step);
            Out.What = MS_Run_Result::Outcome::Stopped;
            Out.Search = Multi_Spc_Search{};
            return Out;
        }
        S.Head_Spc = Spacing.Head_Spc;
        S.Lat_Spc = Spacing.Lat_Spc;
        S.Offset_Dist = Spacing.Offset_Dist;
        S.Pattern_Width = Spacing.Pattern_Width;
        // The statistics and SC of a single evaluation, bit for bit; only the
        // cells' low quarter is put in order at every step.
        const Overlap_Status Status = Evaluate_Overlap(State, Run.Inputs, Measured, false);
        if (Status == Overlap_Status::Ok) {
            Calc_Grid_Stats_Low_Quarter(State.Grid, State.Stats, State.Hist);
            Compute_Overlap_SC(State);
        }
        if (Type == Single_Row) {
            // The pattern is built with the two distances exchanged; the
            // rows and the next step use the typed order.
            std::swap(S.Head_Spc, S.Lat_Spc);
        }
        if (Status != Overlap_Status::Ok) {
            Finish_Cells(Step);
            Out.What = MS_Run_Result::Outcome::Failed;
            Out.Failure = Overlap_Status_Text(Status);
            Out.Search = Multi_Spc_Search{};
            return Out;
        }
        const Stat_Results& St = State.Stats;
        Search.Results[static_cast<std::size_t>(Step)] = {
            0,           St.Stat_CU,   St.Stat_DU,  St.Stat_SC,
            St.Stat_Min, St.Stat_Mean, St.Stat_Max, MS_Theoretical_Rate(State, Spacing, Type)};
        if (St.Stat_SC != 0 && St.Stat_SC < Lowest_SC) {
            Lowest_SC = St.Stat_SC;
            Search.Best_Step = Step;
        }
        MS_Advance(Spacing, Walk);
    }
    Finish_Cells(Steps + 1);

    // The snapshot of the evaluation's inputs; the distances of the first
    // step in the typed order.
    Overlap_Context& C = Search.Context;
    const MS_Spacing First = MS_First_Spacing(Walk);
    C.Source_Kind = Run.Source.Kind;
    C.Spc_Type = Type;
    C.Head_Spc = First.Head_Spc;
    C.Lat_Spc = First.Lat_Spc;
    C.Offset_Dist = First.Offset_Dist;
    C.Record_No = Run.Source.Kind == Source_Profile ? Run.Source.Record_No : 0;
    C.Data_File = Run.Source.Data_File;
    C.Data_Folder = Run.Source.Data_Folder;
    C.Unit_System = State.Units.Unit_System;
    C.SC_Window_Pct = State.Settings.SC_Window_Pct;
    C.Flow = static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Flow_Rate)));
    C.Assumed_Arc = State.Reports.Assumed_Arc;
    C.Value_Round = State.Units.Value_Round;
    C.Repeat_Offset = Run.Inputs.Chk_Offset;
    return Out;
}

} // namespace olpra
