#include "overlap/overlap_print.h"

#include <optional>
#include <utility>

#include "common/numbers.h"
#include "engine/distributions.h"
#include "platform/dialogs.h"
#include "reports/densogram_report.h"
#include "reports/histogram_report.h"
#include "reports/print_run.h"
#include "reports/profile_report.h"
#include "reports/report_frame.h"
#include "reports/sc_report.h"
#include "reports/window_summary.h"
#include "views/sliding_window_view.h"

namespace olpra {

// The histogram and sliding-window pages of a run name a Single Row's
// spacing as typed, as its densogram page does; the run's evaluation stands
// as the pattern uses it.
Overlap_Reports::Overlap_Reports()
    : Profile(Print_Own_Profile_Report), Grid_Listing(Print_SC_Report), Densogram(Print_Densogram),
      Histogram([](platform::Canvas& Printer, Program_State& State) {
          const Typed_Spacing_Order Typed(State.Spacing);
          Print_Histogram(Printer, State);
      }),
      Window_Summary(Print_Overlap_Window_Summary) {}

Offered_Print_Boxes Offered_Overlap_Reports(std::int16_t Data_Source, std::int16_t Spc_Type) {
    Offered_Print_Boxes B;
    const bool Grid_Source = Data_Source == Source_Full_Grid;
    B.Profile = !Grid_Source;
    if (Spc_Type == Single_Head) {
        B.Histogram = false;
        B.Sld_Window = false;
        B.Grid_List = Grid_Source;
        B.Densogram = !Grid_Source;
    }
    return B;
}

void Fill_Listing_Head_Cell(Grid_State& G) {
    const int Row = G.Head_Row;
    const int Col = G.Head_Col;
    if (Row < 1 || Row > G.Grid_Rows || Col < 1 || Col > G.Grid_Cols ||
        Head_Between_Cells(G.Grid_Type_Code) || !G.Cur_Grid.In_Bounds(Row, Col)) {
        return;
    }
    double Sum = 0;
    int Count = 0;
    const std::pair<int, int> Neighbours[] = {
        {Row + 1, Col}, {Row - 1, Col}, {Row, Col + 1}, {Row, Col - 1}};
    for (const auto& [R, C] : Neighbours) {
        if (R < 1 || R > G.Grid_Rows || C < 1 || C > G.Grid_Cols || !G.Cur_Grid.In_Bounds(R, C)) {
            continue;
        }
        Sum = Round_Half_Even(Sum + static_cast<double>(G.Cur_Grid(R, C)));
        ++Count;
    }
    if (Count > 0) {
        G.Cur_Grid(Row, Col) = static_cast<float>(Sum / Count);
    }
}

void Single_Head_Listing_Grid(Program_State& State, const Measured_Grid& Measured,
                              float Test_Minutes) {
    Grid_State& G = State.Grid;
    Restore_Measured_Grid(Measured, G);
    G.Mirror_Rows = 1;
    G.Mirror_Cols = 1;
    State.Profile.Test_Minutes = Test_Minutes;
    Fill_Listing_Head_Cell(G);
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            if (G.Cur_Grid.In_Bounds(R, C)) {
                float& V = G.Cur_Grid(R, C);
                V = Catch_To_Rate(V, Test_Minutes, State.Units.Value_Round,
                                  State.Units.Cur_Units.Depth_Factor);
            }
        }
    }
}

namespace {

void Refuse(const std::string& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromStdString(Text), QStringLiteral("Overlap"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

// The evaluation of the spacing the boxes show: taken, checked, the pattern
// rebuilt unless current, the statistics and SC (none for Single Head).
bool Evaluate(Program_State& State, const Overlap_Command_Inputs& Command,
              std::optional<platform::Hourglass>& Wait) {
    Overlap_Command_Inputs Own = Command;
    // The offset box is the window's; a print leaves it as it stands.
    Own.Offset_Text_Out = nullptr;
    return Evaluate_Result_Command(State, Own, Wait);
}

} // namespace

Overlap_Print_End Run_Overlap_Print(Program_State& State, const Overlap_Print_Run& Run) {
    State.Reports.Print_Err = false;
    if (!Run.Reports.Any()) {
        platform::Ui().Beep();
        return Overlap_Print_End::Nothing_Ticked;
    }
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    State.Reports.Report_Sub_Head = Run.Sub_Head;
    const Run_Status Status(Run.Status);
    const Overlap_Print_Choice& Ticked = Run.Reports;
    const Measured_Grid* Measured = Run.Command.Source.Measured.get();
    const bool Grid_Source = State.Spacing.Data_Source == Source_Full_Grid;
    const bool Listing = Ticked.Grid_List || Ticked.Grid_Part;

    // The listing of a single-sprinkler grid turns its catches into rates over
    // the test's duration: without one there is nothing to print.
    const bool Head_Listing = Listing && Grid_Source && State.Spacing.Spc_Type == Single_Head;
    float Test_Minutes = 0;
    if (Head_Listing) {
        Test_Minutes =
            static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Test_Duration)));
        if (Measured == nullptr) {
            Wait.reset();
            Refuse("The grid file cannot be read here.");
            return Overlap_Print_End::Refused;
        }
        if (!(Test_Minutes > 0)) {
            Wait.reset();
            Refuse(Overlap_Status_Text(Overlap_Status::Bad_Test_Duration));
            return Overlap_Print_End::Refused;
        }
    }

    Status("Filling Grid");
    if (!Evaluate(State, Run.Command, Wait)) {
        return Overlap_Print_End::Refused;
    }

    Run_Printer Canvas(Run.Make_Printer);
    const auto Failed = [&State] { return State.Reports.Print_Err; };

    if (Ticked.Profile) {
        Status("Printing... Profile");
        Canvas.Next_Report(QStringLiteral("overlap-profile"));
        Run.Print.Profile(Canvas(), State);
        // The profile report leaves its job open for the caller to end.
        if (!Failed()) {
            try {
                Canvas().End_Doc();
            } catch (const platform::Printer_Failure&) {
                Report_Printer_Failure(Canvas(), State);
            }
        }
        if (Failed()) {
            return Overlap_Print_End::Printer_Failed;
        }
    }

    // The single-sprinkler listing leaves the measured grid in place of the
    // pattern, which a later report builds again.
    bool Pattern_Replaced = false;
    if (Listing) {
        Status("Printing... Grid Listing");
        Canvas.Next_Report(QStringLiteral("overlap-grid-listing"));
        if (Head_Listing) {
            Single_Head_Listing_Grid(State, *Measured, Test_Minutes);
            Pattern_Replaced = true;
        }
        Run.Print.Grid_Listing(Canvas(), State, Ticked.Grid_Part ? 1 : 0,
                               Run.Command.Inputs.Chk_Offset);
        if (Failed()) {
            return Overlap_Print_End::Printer_Failed;
        }
    }

    // The rest prints the evaluation again as the run began, taking the
    // spacing from the boxes once more: the densogram refines the pattern
    // for paper and leaves a single row's distances in the typed order.
    const auto Evaluate_Again = [&] { return Evaluate(State, Run.Command, Wait); };

    if (Ticked.Densogram) {
        Status("Printing... Densogram");
        if (Pattern_Replaced && !Evaluate_Again()) {
            return Overlap_Print_End::Refused;
        }
        Canvas.Next_Report(QStringLiteral("overlap-densogram"));
        Run.Print.Densogram(Canvas(), State, Run.Command.Inputs, Measured);
        if (Failed()) {
            return Overlap_Print_End::Printer_Failed;
        }
        Pattern_Replaced = true;
    }

    if (Pattern_Replaced && (Ticked.Histogram || Ticked.Sld_Window) && !Evaluate_Again()) {
        return Overlap_Print_End::Refused;
    }

    if (Ticked.Histogram) {
        Status("Printing... Histogram");
        Calc_Histogram_Pct(State.Grid, State.Stats, State.Hist);
        Canvas.Next_Report(QStringLiteral("overlap-histogram"));
        Run.Print.Histogram(Canvas(), State);
        if (Failed()) {
            return Overlap_Print_End::Printer_Failed;
        }
    }

    if (Ticked.Sld_Window) {
        Status("Printing... Sliding Window");
        State.Reports.Slide_Table = Slide_Table_Array{};
        for (int I = 1; I <= 3; ++I) {
            Compute_Slide_Size(State.Grid, State.Spacing, State.Cur_Test, State.Stats,
                               State.Reports.Slide_Table, I);
        }
        Canvas.Next_Report(QStringLiteral("overlap-sliding-window"));
        Run.Print.Window_Summary(Canvas(), State);
        if (Failed()) {
            return Overlap_Print_End::Printer_Failed;
        }
    }
    return Overlap_Print_End::Printed;
}

} // namespace olpra
