// The densogram and histograms of a spacing of a multiple-spacing search:
// the row chosen in the results window, the spacing its step reached, and
// the search's own data and inputs, whatever the shared state holds by then.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/grid_pattern.h"
#include "overlap/multi_spc.h"
#include "profiles/profile_record.h"
#include "profiles/profile_records.h"
#include "views/densogram_drawing.h"
#include "views/histogram_frm.h"
#include "views/result_views_test_support.h"
#include "views/searched_spacing.h"

namespace olpra {
namespace {

using test::Take_Windows;

class Searched_Spacing_View : public test::Densogram_Fixture {
protected:
    Searched_Spacing_View() {
        Test_Info_Rec Other = test::Profile_Record("360", "5.0");
        Other.Set(Test_Field::Sprinkler_Name, "OTHER");
        for (int K = 0; K <= 20; ++K) {
            Other.Set_Catch_Slot(K, std::to_string(100 + 5 * K) + "\r");
        }
        Profile_Path = Write_Profile({test::Profile_Record(), Other});
    }

    // A search of Type over Params (entries 1 to 9) of record 1 as the
    // overlap window held it; the best step is Best.
    Multi_Spc_Search Make_Search(std::int16_t Type, const MS_Param_Table& Params, int Best = 0,
                                 float Offset_Box = 0) {
        Multi_Spc_Search S;
        S.Walk.Params = Params;
        S.Walk.Spc_Type = Type;
        S.Walk.Offset_Box = Offset_Box;
        const MS_Plan Plan = Plan_MS_Walk(S.Walk);
        EXPECT_FALSE(Plan.Refusal.has_value());
        S.Step_Count = static_cast<std::int16_t>(Plan.Steps);
        S.Results.assign(static_cast<std::size_t>(Plan.Steps) + 1, {});
        S.Best_Step = Best;
        S.Source.Kind = Source_Profile;
        S.Source.Data_File = Profile_Path;
        S.Source.Data_Folder = Folder.toStdString();
        S.Source.Record_No = 1;
        S.Context.Source_Kind = Source_Profile;
        S.Context.Spc_Type = Type;
        S.Context.Data_File = Profile_Path;
        S.Context.Record_No = 1;
        S.Context.Unit_System = English_System;
        S.Context.SC_Window_Pct = 5;
        return S;
    }

    // What the shared state holds after the search: another record, another
    // spacing, other settings.
    void Move_Shared_State_On() {
        Overlap_Source Other;
        Other.Data_File = Profile_Path;
        Other.Record_No = 2;
        ASSERT_FALSE(Reload_Source(State, Other, {}).has_value());
        State.Spacing = Spacing_Inputs{};
        State.Spacing.Spc_Type = Offset;
        State.Spacing.Head_Spc = 50;
        State.Spacing.Lat_Spc = 45;
        State.Spacing.Offset_Dist = 10;
        State.Spacing.Pattern_Width = 99;
        State.Settings.SC_Window_Pct = 10;
        State.Reports.Assumed_Arc = 0;
    }

    // The search's evaluation of Spacing, made independently.
    Program_State Direct_Evaluation(const Multi_Spc_Search& S, const MS_Spacing& Spacing) {
        Program_State D = State;
        D.Grid = Grid_State{};
        D.Settings.SC_Window_Pct = S.Context.SC_Window_Pct;
        D.Units.Unit_System = S.Context.Unit_System;
        Overlap_Source Source = S.Source;
        EXPECT_FALSE(Reload_Source(D, Source, {}).has_value());
        D.Reports.Assumed_Arc = S.Context.Assumed_Arc;
        if (S.Context.Assumed_Arc != 0) {
            EXPECT_FALSE(Apply_Assumed_Arc(D.Cur_Test, D.Profile, S.Context.Assumed_Arc));
        }
        D.Spacing.Spc_Type = S.Context.Spc_Type;
        D.Spacing.Data_Source = Source_Profile;
        D.Spacing.Head_Spc = Spacing.Head_Spc;
        D.Spacing.Lat_Spc = Spacing.Lat_Spc;
        D.Spacing.Offset_Dist = Spacing.Offset_Dist;
        D.Spacing.Pattern_Width = Spacing.Pattern_Width;
        EXPECT_EQ(Evaluate_Overlap(D, S.Inputs, nullptr, true), Overlap_Status::Ok);
        return D;
    }

    // The results window of S with its list as the search wrote it, Row
    // selected (-1: none).
    std::unique_ptr<Multi_Spc> Results_Window(const Multi_Spc_Search& S, int Row) {
        auto W = std::make_unique<Multi_Spc>(State, Services, S);
        if (W->Lst_Stats == nullptr) {
            W->Lst_Stats = new QListWidget(W.get());
        }
        if (W->Lst_Stats->count() == 0) {
            for (const MS_Spacing& Sp : MS_Walk(S.Walk, S.Step_Count)) {
                W->Lst_Stats->addItem(
                    QString::fromStdString("  " + MS_Spacing_Text(Sp, S.Walk.Spc_Type) + "\t"));
            }
        }
        W->Lst_Stats->clearSelection();
        W->Lst_Stats->setCurrentRow(Row);
        if (Row < 0) {
            W->Lst_Stats->clearSelection();
        }
        return W;
    }

    // The one window of type F the view opened.
    template <typename F> std::unique_ptr<F> Opened() {
        std::vector<std::unique_ptr<F>> Open = Take_Windows<F>();
        EXPECT_EQ(Open.size(), 1u);
        return Open.empty() ? nullptr : std::move(Open.front());
    }
};

const MS_Param_Table Three_Squares = {0, 30, 30, 0, 5, 5, 0, 40, 40, 0};

TEST_F(Searched_Spacing_View, TheChosenRowOpensItsSpacingFromTheSearchsData) {
    struct Case {
        const char* Name;
        int Row;
        int Best;
        const char* Spacing;
    };
    const Case Cases[] = {
        {"first line selected, not the best", 0, 3, "30.0 x 30.0"},
        {"middle line", 1, 3, "35.0 x 35.0"},
        {"last line", 2, 1, "40.0 x 40.0"},
        {"none selected: the best", -1, 2, "35.0 x 35.0"},
        {"none selected and no SC: line 0", -1, 0, "30.0 x 30.0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Multi_Spc_Search S = Make_Search(Rectangular, Three_Squares, C.Best);
        const MS_Spacing Sp = Searched_Spacing(S, C.Row);
        EXPECT_EQ(MS_Spacing_Text(Sp, Rectangular), C.Spacing);
        const Program_State Direct = Direct_Evaluation(S, Sp);
        const std::string Tail = std::string(" Rectangular ") + C.Spacing + " (ROTOR B2 #8 @ 50.0)";
        std::unique_ptr<Multi_Spc> W = Results_Window(S, C.Row);

        for (const bool Hist_Pct : {false, true}) {
            Move_Shared_State_On();
            State.Settings.Hist_Pct = Hist_Pct;
            W->Histogram();
            std::unique_ptr<Histogram_Window> H =
                Hist_Pct ? std::unique_ptr<Histogram_Window>(Opened<HistogramA_Frm>())
                         : std::unique_ptr<Histogram_Window>(Opened<Histogram_Frm>());
            ASSERT_NE(H, nullptr);
            EXPECT_EQ(H->windowTitle().toStdString(), "Hist. -" + Tail);
            EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, Direct.Stats.Stat_Mean);
            EXPECT_FLOAT_EQ(State.Stats.Stat_SC, Direct.Stats.Stat_SC);
            EXPECT_EQ(H->Snapshot.Record_No, 1);
        }

        Move_Shared_State_On();
        W->Densogram();
        std::unique_ptr<Densogram_Frm> D = Opened<Densogram_Frm>();
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->windowTitle().toStdString(), "Dens. -" + Tail);
        EXPECT_EQ(D->Lbl_Stats->text().toStdString(), Densogram_Stats_Line(Direct));
        EXPECT_EQ(D->Snapshot.SC_Window_Pct, 5);
        // The list keeps its selection.
        EXPECT_EQ(W->Lst_Stats->currentRow(), C.Row);
    }
}

// The profile window deletes a record in front of the searched one: the
// row's views follow the search's record to its new number, and never show
// the sprinkler that took its old number.
TEST_F(Searched_Spacing_View, AViewFollowsTheSearchedRecordPastADelete) {
    Test_Info_Rec Spray = test::Profile_Record("360", "2.0");
    Spray.Set(Test_Field::Sprinkler_Name, "SPRAY");
    Test_Info_Rec First = test::Profile_Record("360", "5.0");
    First.Set(Test_Field::Sprinkler_Name, "FIRST");
    Profile_Path = Write_Profile({First, test::Profile_Record(), Spray}, "searched.prf");
    Multi_Spc_Search S = Make_Search(Rectangular, Three_Squares, 1);
    S.Source.Record_No = 2;
    S.Context.Record_No = 2;
    // The record as the overlap window read it.
    Test_Info_Rec Read;
    ASSERT_EQ(Read_Profile_Record(Profile_Path, 2, Read), Record_Read_Status::Ok);
    S.Source.Record_Bytes = Read;
    std::unique_ptr<Multi_Spc> W = Results_Window(S, 0);

    Open_Profile File;
    File.Prof_File_Path = Profile_Path;
    ASSERT_TRUE(File.File.Open(Profile_Path));
    File.Prof_Rec_Count = static_cast<std::int16_t>(File.File.Record_Count());
    Script->Answer(platform::Msg_Result::OK);
    ASSERT_EQ(Delete_Profile_Records(File, {0}, 0).Status, Records_Status::Done);
    File.File.Close();
    EXPECT_EQ(W->Search.Source.Record_No, 1);

    for (const bool Densogram : {true, false}) {
        SCOPED_TRACE(Densogram);
        Move_Shared_State_On();
        std::unique_ptr<Result_Frm> View;
        if (Densogram) {
            W->Densogram();
            View = Opened<Densogram_Frm>();
        } else {
            State.Settings.Hist_Pct = false;
            W->Histogram();
            View = Opened<Histogram_Frm>();
        }
        ASSERT_NE(View, nullptr);
        EXPECT_TRUE(View->windowTitle().contains(QStringLiteral("(ROTOR B2 #8 @ 50.0)")))
            << View->windowTitle().toStdString();
        EXPECT_EQ(View->Snapshot.Record_No, 1);
    }
}

// A view of a row is the search's evaluation, in the search's units and SC
// window; afterwards the unit system and unit set, the SC window (the
// default the Defaults menu ticks and saves), the record, the assumed arc,
// the offset type's name, the spacing type and the data kind in force are
// the ones before it.  The view keeps the spacing and results it computed.
TEST_F(Searched_Spacing_View, AViewPutsBackTheUnitsScWindowAndDataInForce) {
    Multi_Spc_Search S = Make_Search(Offset, {0, 30, 30, 5, 5, 5, 5, 40, 40, 15}, 1);
    S.Context.Assumed_Arc = 180;
    S.Context.Repeat_Offset = 1;
    S.Inputs.Chk_Offset = 1;
    const Program_State Direct = Direct_Evaluation(S, Searched_Spacing(S, 1));
    std::unique_ptr<Multi_Spc> W = Results_Window(S, 1);
    for (const int View : {0, 1, 2}) {
        SCOPED_TRACE(View);
        // Metric units, a 10 % window and record 2 in force.
        State.Units.Unit_System = Metric_System;
        Move_Shared_State_On();
        State.Spacing.Repeat_Offset = 0;
        State.Spacing.Spc_Type = Triangular;
        State.Spacing.Data_Source = Source_Full_Grid;
        const Program_State Before = State;
        ASSERT_EQ(Before.Units.Cur_Units.Rate_Unit, " mm/Hr");
        State.Settings.Hist_Pct = View == 2;
        if (View == 0) {
            W->Densogram();
            std::unique_ptr<Densogram_Frm> D = Opened<Densogram_Frm>();
            ASSERT_NE(D, nullptr);
            // The search's evaluation, in its inches and 5 % window.
            EXPECT_EQ(D->Lbl_Stats->text().toStdString(), Densogram_Stats_Line(Direct));
            EXPECT_NE(D->Lbl_Stats->text().indexOf(" In/Hr"), -1);
            EXPECT_NE(D->Lbl_Stats->text().indexOf("(5%)"), -1);
            EXPECT_EQ(D->Snapshot.Unit_System, English_System);
            EXPECT_EQ(D->Snapshot.SC_Window_Pct, 5);
        } else {
            W->Histogram();
            std::unique_ptr<Histogram_Window> H =
                View == 2 ? std::unique_ptr<Histogram_Window>(Opened<HistogramA_Frm>())
                          : std::unique_ptr<Histogram_Window>(Opened<Histogram_Frm>());
            ASSERT_NE(H, nullptr);
            EXPECT_EQ(H->Snapshot.Unit_System, English_System);
            EXPECT_FLOAT_EQ(State.Stats.Stat_Mean, Direct.Stats.Stat_Mean);
        }
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 35.0f);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Units.Cur_Units, Before.Units.Cur_Units);
        EXPECT_EQ(State.Units.Value_Round, Before.Units.Value_Round);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 10);
        EXPECT_EQ(State.Cur_Test.Bytes, Before.Cur_Test.Bytes);
        EXPECT_EQ(State.Profile.Catch_Vals, Before.Profile.Catch_Vals);
        EXPECT_EQ(State.Profile.Radius_Throw, Before.Profile.Radius_Throw);
        EXPECT_EQ(State.Reports.Assumed_Arc, 0);
        EXPECT_EQ(State.Spacing.Repeat_Offset, 0);
        EXPECT_EQ(State.Spacing.Spc_Type, Before.Spacing.Spc_Type);
        EXPECT_EQ(State.Spacing.Data_Source, Before.Spacing.Data_Source);
    }
}

// A view printed at once, before it ever lost the focus: the page is the
// search's evaluation in the search's units, SC window and record, although
// the results window it was opened from holds metric units, the 10 % window
// and the other record; those stay the results window's, and the view's own
// evaluation is the search's.
TEST_F(Searched_Spacing_View, AViewPrintedAtOnceIsInTheSearchsUnitsWindowAndRecord) {
    const Multi_Spc_Search S = Make_Search(Rectangular, Three_Squares, 2);
    std::unique_ptr<Multi_Spc> W = Results_Window(S, 1);
    test::Switched_Windows Events(State);
    Events.Enroll(*W);
    const auto Printed_Has = [this](const QString& Part) {
        return std::any_of(
            Printed.begin(), Printed.end(),
            [&Part](const platform::Recorded_Op& Op) { return Op.Text.contains(Part); });
    };
    enum class View { Histogram, Histogram_Pct, Densogram };
    for (const View V : {View::Histogram, View::Histogram_Pct, View::Densogram}) {
        SCOPED_TRACE(static_cast<int>(V));
        Unit_Values Before;
        std::unique_ptr<Result_Frm> View_Window;
        State.Settings.Hist_Pct = V == View::Histogram_Pct;
        Events.In(*W, [&] {
            State.Units.Unit_System = Metric_System;
            Move_Shared_State_On();
            Before = State.Units;
            if (V == View::Densogram) {
                W->Densogram();
                View_Window = Opened<Densogram_Frm>();
            } else {
                W->Histogram();
                View_Window = V == View::Histogram_Pct
                                  ? std::unique_ptr<Result_Frm>(Opened<HistogramA_Frm>())
                                  : std::unique_ptr<Result_Frm>(Opened<Histogram_Frm>());
            }
            // Without a main window the view starts from the evaluation in
            // force once the command is over: the results window's.
            if (View_Window) {
                Events.Enroll(*View_Window);
            }
        });
        ASSERT_EQ(Before.Cur_Units.Rate_Unit, " mm/Hr");
        ASSERT_NE(View_Window, nullptr);
        Printed.clear();
        Events.In(*View_Window, [&View_Window] { View_Window->Print_Result(); });
        EXPECT_TRUE(Script->Messages().empty());
        // The document is named after its report, not after the window.
        const QString Name = V == View::Densogram ? QStringLiteral("overlap-densogram")
                             : V == View::Histogram_Pct
                                 ? QStringLiteral("overlap-histogram-classes")
                                 : QStringLiteral("overlap-histogram");
        ASSERT_FALSE(Printed.empty());
        EXPECT_EQ(Printed.front().What, platform::Recorded_Op::Kind::Begin_Doc);
        EXPECT_EQ(Printed.front().Text, Name);
        EXPECT_TRUE(Printed_Has(QStringLiteral("Mean(In/Hr)")));
        EXPECT_FALSE(Printed_Has(QStringLiteral("mm/Hr")));
        EXPECT_TRUE(Printed_Has(QStringLiteral("Sched Coeff (5%)")));
        EXPECT_TRUE(Printed_Has(QStringLiteral("ROTOR")));
        EXPECT_FALSE(Printed_Has(QStringLiteral("OTHER")));
        // The page alone is in the search's units and SC window: what was in
        // force for the view stays so.
        const Kept_Evaluation Own = Events.Of(*View_Window);
        EXPECT_EQ(Own.Units.Unit_System, Metric_System);
        EXPECT_EQ(Own.Settings.SC_Window_Pct, 10);
        EXPECT_EQ(Own.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "ROTOR");
        const Kept_Evaluation Results = Events.Of(*W);
        EXPECT_EQ(Results.Units.Unit_System, Metric_System);
        EXPECT_EQ(Results.Units.Cur_Units, Before.Cur_Units);
        EXPECT_EQ(Results.Units.Value_Round, Before.Value_Round);
        EXPECT_EQ(Results.Settings.SC_Window_Pct, 10);
        EXPECT_EQ(Results.Cur_Test.Get(Test_Field::Sprinkler_Name).substr(0, 5), "OTHER");
    }
}

TEST_F(Searched_Spacing_View, TheSpacingOfEachTypeIsTheOneTheWalkReached) {
    // Equilateral: the laterals follow the heads, never the list's rounded
    // text; Double Row: its own pattern width, whatever the shared one says.
    const Multi_Spc_Search Equi = Make_Search(Equilateral, {0, 30, 26, 0, 10, 0, 0, 40, 40, 0}, 2);
    std::unique_ptr<Multi_Spc> W = Results_Window(Equi, 0);
    Move_Shared_State_On();
    W->Densogram();
    std::unique_ptr<Densogram_Frm> D = Opened<Densogram_Frm>();
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->windowTitle().toStdString(),
              "Dens. - Equilateral 30.0 x 26.0 (ROTOR B2 #8 @ 50.0)");
    EXPECT_EQ(D->Snapshot.Lat_Spc, 30.0f * 0.866025f);
    EXPECT_FLOAT_EQ(D->Snapshot.Lat_Spc, 25.98075f);
    EXPECT_EQ(D->Snapshot.Offset_Dist, 15.0f);

    const Multi_Spc_Search Double =
        Make_Search(Double_Row, {0, 30, 30, 70, 5, 0, 0, 40, 30, 0}, 1, 5);
    W = Results_Window(Double, 1);
    Move_Shared_State_On();
    State.Settings.Hist_Pct = true;
    W->Histogram();
    std::unique_ptr<HistogramA_Frm> H = Opened<HistogramA_Frm>();
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->windowTitle().toStdString(),
              "Hist. - Double Row 35.0 x 30.0 x 5.0 x 70.0 (ROTOR B2 #8 @ 50.0)");
    EXPECT_EQ(State.Spacing.Pattern_Width, 70.0f);
    Move_Shared_State_On();
    D.reset();
    W->Densogram();
    D = Opened<Densogram_Frm>();
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Own_Pattern_Width, 70.0f);
    const Program_State Direct = Direct_Evaluation(Double, Searched_Spacing(Double, 1));
    EXPECT_EQ(D->Lbl_Stats->text().toStdString(), Densogram_Stats_Line(Direct));
    EXPECT_NE(D->Lbl_Stats->text().indexOf("Water in Pat.: "), -1);
}

TEST_F(Searched_Spacing_View, TheSearchsSliderRefinesAndSizesAsTheOverlapCommand) {
    for (const int Slider : {0, 3, 6, 10}) {
        SCOPED_TRACE(Slider);
        Multi_Spc_Search S = Make_Search(Rectangular, Three_Squares, 2);
        S.Slider = Slider;
        Move_Shared_State_On();
        std::unique_ptr<Densogram_Frm> Searched(Show_Searched_Densogram(State, S, -1, Services));
        ASSERT_NE(Searched, nullptr);
        const std::int16_t Refine = State.Grid.Grid_Refine;

        std::unique_ptr<Densogram_Frm> Overlap_Command(
            Run(Rectangular, {"", "35", "35", "0", "0"}, 1, Slider));
        ASSERT_NE(Overlap_Command, nullptr);
        EXPECT_EQ(Refine, State.Grid.Grid_Refine);
        EXPECT_EQ(Searched->Own_Cell_Size, Overlap_Command->Own_Cell_Size);
        EXPECT_EQ(Searched->Own_Rows, Overlap_Command->Own_Rows);
        EXPECT_EQ(Searched->Own_Cols, Overlap_Command->Own_Cols);
        EXPECT_EQ(Searched->Pic_Densogram->size(), Overlap_Command->Pic_Densogram->size());
        EXPECT_EQ(Refine, Slider > 5 ? 2 : (Slider == 0 ? Refine : 1));
        if (Slider == 3) {
            EXPECT_EQ(Searched->Own_Cell_Size, 6);
        }
    }
}

TEST_F(Searched_Spacing_View, TheSearchsArcAndRepeatingOffsetOutliveTheOverlapWindow) {
    Multi_Spc_Search S = Make_Search(Offset, {0, 30, 30, 5, 5, 5, 5, 40, 40, 15}, 1);
    S.Context.Assumed_Arc = 180;
    S.Context.Repeat_Offset = 1;
    S.Inputs.Chk_Offset = 1;
    Move_Shared_State_On();
    State.Spacing.Repeat_Offset = 0;
    std::unique_ptr<Multi_Spc> W = Results_Window(S, 2);
    W->Densogram();
    std::unique_ptr<Densogram_Frm> D = Opened<Densogram_Frm>();
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->windowTitle().toStdString(),
              "Dens. - Repeating Offset 40.0 x 40.0 x 15.0 (ROTOR B2 #8 @ 50.0)");
    EXPECT_EQ(D->Snapshot.Assumed_Arc, 180);
    EXPECT_EQ(D->Snapshot.Repeat_Offset, 1);
    // The record with the assumed arc was the view's own; the one before it
    // is in force again.
    EXPECT_EQ(QString::fromStdString(std::string(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)))
                  .trimmed(),
              "360");
    EXPECT_TRUE(D->Lbl_Stats->text().endsWith("    (Modified Arc)"));
    const Program_State Direct = Direct_Evaluation(S, Searched_Spacing(S, 2));
    EXPECT_EQ(D->Lbl_Stats->text().toStdString(), Densogram_Stats_Line(Direct));
}

// An 11 x 11 catch-can grid about a head in the centre cell, 2 feet apart,
// Scale times the grid the file holds.
void Put_Grid(Program_State& Into, float Scale) {
    Grid_State& G = Into.Grid;
    G = Grid_State{};
    G.Grid_Rows = 11;
    G.Grid_Cols = 11;
    G.Head_Row = 6;
    G.Head_Col = 6;
    G.Grid_Type_Code = "2";
    G.Cur_Grid.Redim(0, 12, 0, 12, 0.0f);
    for (int I = 1; I <= 11; ++I) {
        for (int J = 1; J <= 11; ++J) {
            const double D = std::hypot(I - 6, J - 6);
            G.Cur_Grid(I, J) = Scale * static_cast<float>(std::max(0.0, 400 - 45 * D));
        }
    }
    G.Cur_Grid(6, 6) = Head_Marker;
    Into.Cur_Test = test::Profile_Record("360", "4.2");
    Into.Profile.Catch_Spc = 2;
}

TEST_F(Searched_Spacing_View, AGridSearchsViewsStartFromTheGridItKept) {
    int Reads = 0;
    Services.Read_Grid = [&Reads](const std::string&, Program_State& Into) {
        ++Reads;
        Put_Grid(Into, 1);
        return std::optional<std::string>();
    };
    Multi_Spc_Search S = Make_Search(Rectangular, {0, 12, 12, 0, 4, 4, 0, 16, 16, 0}, 1);
    S.Source.Kind = S.Context.Source_Kind = Source_Full_Grid;
    S.Source.Data_File = S.Context.Data_File = "test.dta";
    Program_State Kept = State;
    Put_Grid(Kept, 0.5f);
    S.Source.Measured = std::make_shared<const Measured_Grid>(Keep_Measured_Grid(Kept.Grid));

    Move_Shared_State_On();
    std::unique_ptr<Histogram_Window> H(Show_Searched_Histogram(State, S, 1, Services));
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(Reads, 1);
    EXPECT_EQ(H->Own_Measured, S.Source.Measured);
    EXPECT_EQ(H->Snapshot.Source_Kind, Source_Full_Grid);
    EXPECT_EQ(H->Snapshot.Head_Spc, 16.0f);

    // The same spacing evaluated from the kept grid, and from the file's.
    for (const float Scale : {0.5f, 1.0f}) {
        Program_State D = State;
        Put_Grid(D, Scale);
        const Measured_Grid M = Keep_Measured_Grid(D.Grid);
        // The search's type and data kind: the view put back the ones that
        // were in force.
        D.Spacing.Spc_Type = Rectangular;
        D.Spacing.Data_Source = Source_Full_Grid;
        D.Spacing.Head_Spc = D.Spacing.Lat_Spc = 16;
        D.Spacing.Offset_Dist = 0;
        ASSERT_EQ(Evaluate_Overlap(D, S.Inputs, &M, true), Overlap_Status::Ok);
        EXPECT_EQ(State.Stats.Stat_Mean == D.Stats.Stat_Mean, Scale == 0.5f) << Scale;
    }
}

TEST_F(Searched_Spacing_View, ViewsThatCannotBeShownOrDrawnFull) {
    const Multi_Spc_Search S = Make_Search(Rectangular, Three_Squares, 2);
    {
        SCOPED_TRACE("a screen too small for cells of 2 pixels: cells of 2");
        platform::Screen_Metrics M = test::Screen_640();
        M.Screen = QRect(0, 0, 64, 48);
        platform::Fixed_Screen Small(M);
        std::unique_ptr<Densogram_Frm> D(Show_Searched_Densogram(State, S, 0, Services));
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->Own_Cell_Size, 2);
        EXPECT_TRUE(Script->Messages().empty());
    }
    {
        SCOPED_TRACE("the data are gone: the reader's message, no window");
        Move_Shared_State_On();
        const Test_Info_Rec Before = State.Cur_Test;
        ASSERT_TRUE(QFile::remove(QString::fromStdString(Profile_Path)));
        Script->Clear_Log();
        std::unique_ptr<Densogram_Frm> D(Show_Searched_Densogram(State, S, 0, Services));
        EXPECT_EQ(D, nullptr);
        std::unique_ptr<Histogram_Window> H(Show_Searched_Histogram(State, S, 0, Services));
        EXPECT_EQ(H, nullptr);
        ASSERT_EQ(Script->Messages().size(), 2u);
        EXPECT_EQ(Script->Messages()[0].Title, "OLPRA");
        EXPECT_EQ(State.Cur_Test.Bytes, Before.Bytes);
    }
    {
        SCOPED_TRACE("a search without steps shows nothing");
        Multi_Spc_Search Empty;
        EXPECT_EQ(Searched_Step(Empty, -1), 0);
        EXPECT_EQ(Show_Searched_Densogram(State, Empty, -1, Services), nullptr);
    }
}

} // namespace
} // namespace olpra
