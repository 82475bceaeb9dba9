#include "views/sliding_window.h"

#include <QAction>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/sc.h"
#include "platform/picture_box.h"
#include "support/posted_input.h"
#include "views/histogram_frm.h"
#include "views/overlap_histogram.h"
#include "views/plot_frm.h"
#include "views/result_views_test_support.h"
#include "views/sliding_window_view.h"

namespace olpra {
namespace {

using test::Profile_Record;

class SlidingWindow : public test::Result_View_Fixture {
protected:
    Sliding_Window& Open(std::int16_t Type, const Spacing_Boxes& Boxes,
                         const std::vector<Test_Info_Rec>& Records = {Profile_Record()},
                         std::int16_t Chk_Offset = 0) {
        Prepare(Type, Boxes, Records, Chk_Offset);
        Window.reset(Show_Sched_Coeff(State, Command, Services));
        if (!Window) {
            ADD_FAILURE() << "no sliding window";
            std::abort();
        }
        return *Window;
    }

    std::unique_ptr<Sliding_Window> Window;
};

TEST_F(SlidingWindow, TablesHoldTheEngineSearchOfEachSize) {
    const std::pair<std::int16_t, Spacing_Boxes> Cases[] = {
        {Triangular, {"", "40", "40", "0", ""}},
        {Rectangular, {"", "30", "45", "0", ""}},
        {Offset, {"", "40", "35", "10", ""}},
        // Single Row: the searches use the distances as the pattern does.
        {Single_Row, {"", "40", "50", "0", ""}},
    };
    for (const auto& [Type, Boxes] : Cases) {
        SCOPED_TRACE(Type);
        Sliding_Window& W = Open(Type, Boxes);
        const Program_State Fresh = Fresh_Evaluation();
        const Spacing_Inputs& S = Fresh.Spacing;
        const Grid_State& G = Fresh.Grid;
        const std::array<std::int16_t, 3> Pct{1, 5, 10};
        Stat_Results Engine = Fresh.Stats;
        for (std::size_t I = 1; I <= 3; ++I) {
            Engine.Win_Cells =
                SC_Window_Cells(S.Head_Spc, S.Lat_Spc, G.Mirror_Cols, G.Grid_Cols, Pct[I - 1]);
            Calc_Overlap_SC(G, S, Fresh.Cur_Test, Engine);
            const std::array<float, 5> Row{0, Engine.Dry_Mean, Engine.Wet_Mean,
                                           static_cast<float>(Engine.SC_Win_Cols),
                                           static_cast<float>(Engine.SC_Win_Rows)};
            EXPECT_EQ(State.Reports.Slide_Table[I], Row) << I;
            EXPECT_EQ(W.Own_Slide_Table[I], Row) << I;
            EXPECT_EQ(W.Lbl_SW_Cols[I]->text(), QString::number(Engine.SC_Win_Cols));
            EXPECT_EQ(W.Lbl_SW_Rows[I]->text(), QString::number(Engine.SC_Win_Rows));
            EXPECT_TRUE(W.Frm_Window_Size[I]->isVisibleTo(&W));
            EXPECT_TRUE(W.PIC_SW_Size[I]->isVisibleTo(&W));
        }
        // The shared statistics end with the 10 % window.
        EXPECT_EQ(State.Stats.Stat_SC, Engine.Stat_SC);
        EXPECT_EQ(State.Stats.Win_Cells, Engine.Win_Cells);
        EXPECT_EQ(State.Stats.Stat_Mean, Fresh.Stats.Stat_Mean);
    }
}

TEST_F(SlidingWindow, CaptionsLabelsAndTheOffsetBox) {
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        std::int16_t Chk_Offset;
        std::int16_t Assumed_Arc;
        const char* Caption;
        const char* Spc_Label;
        std::optional<std::string> Offset_Box;
    };
    const Case Cases[] = {
        {Triangular,
         {"", "40", "40", "3", ""},
         0,
         0,
         "SC - Triangular 40.0 x 40.0 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 40.0 Triangular",
         "20.0"},
        {Equilateral,
         {"", "40", "10", "0", ""},
         0,
         0,
         "SC - Equilateral 40.0 x 34.6 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 34.6 Equilateral",
         "20.0"},
        {Offset,
         {"", "40", "35", "10", ""},
         0,
         0,
         "SC - Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 35.0 Offset",
         std::nullopt},
        {Offset,
         {"", "40", "35", "10", ""},
         1,
         0,
         "SC - Repeating Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 35.0 Repeating Offset",
         std::nullopt},
        {Double_Row,
         {"", "40", "20", "10", "30"},
         0,
         0,
         "SC - Double Row 40.0 x 20.0 x 10.0 x 30.0 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 20.0 Double Row",
         std::nullopt},
        // Single Row in the order typed, whatever the pattern does with it.
        {Single_Row,
         {"", "40", "50", "0", ""},
         0,
         0,
         "SC - Single Row 40.0 x 50.0 (ROTOR B2 #8 @ 50.0)",
         "40.0 x 50.0 Single Row",
         std::nullopt},
        {Rectangular,
         {"", "40", "40", "0", ""},
         0,
         180,
         "SC - Rectangular 40.0 x 40.0 (ROTOR B2 #8 @ 50.0)    (Modified Arc)",
         "40.0 x 40.0 Rectangular",
         std::nullopt},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Caption);
        State.Reports.Assumed_Arc = C.Assumed_Arc;
        Sliding_Window& W = Open(C.Type, C.Boxes, {Profile_Record()}, C.Chk_Offset);
        EXPECT_EQ(W.windowTitle(), QString::fromLatin1(C.Caption));
        EXPECT_EQ(W.Lbl_Spc_Type->text(), QString::fromLatin1(C.Spc_Label));
        EXPECT_EQ(Offset_Text, C.Offset_Box);
        EXPECT_EQ(W.Snapshot.Repeat_Offset, C.Chk_Offset);
        EXPECT_EQ(W.Frm_Window_Size[1]->title(), "Critical 1% Window Size");
        EXPECT_EQ(W.Frm_Window_Size[2]->title(), "Critical 5% Window Size");
        EXPECT_EQ(W.Frm_Window_Size[3]->title(), "Critical 10% Window Size");
        EXPECT_EQ(W.Lbl_SW_Rows[2]->toolTip(),
                  QStringLiteral("Catchment spacing for rows: ") +
                      QString::fromStdString(Format_Pattern(State.Grid.Row_Catch_Spc, "##0.00")) +
                      "'");
        EXPECT_EQ(W.Lbl_SW_Cols[2]->toolTip(),
                  QStringLiteral("Catchment spacing for columns: ") +
                      QString::fromStdString(Format_Pattern(State.Grid.Col_Catch_Spc, "##0.00")) +
                      "'");
        EXPECT_EQ(W.PIC_SW_Size[1]->toolTip(), "Area covered by sliding window");
        // Print once the table is there; there is no copy.
        EXPECT_TRUE(W.Mnu_Print->isEnabled());
        EXPECT_TRUE(W.Buttons.at(QStringLiteral("Print"))->isEnabled());
        EXPECT_EQ(W.Mnu_Copy, nullptr);
        EXPECT_EQ(W.Mnu_Result->title(), "&Sliding Window");
        EXPECT_EQ(W.Buttons.count(QStringLiteral("Copy to Clipboard")), 0u);
    }
    State.Reports.Assumed_Arc = 0;
}

TEST_F(SlidingWindow, AreaSquaresUseTheCellsOfThePatternAsBuilt) {
    // Single Row: the cell width is taken along the distance the pattern
    // runs its columns on, the one typed second.
    for (const std::int16_t Type : {Rectangular, Single_Row}) {
        Sliding_Window& W = Open(Type, {"", "40", "50", "0", ""});
        const Program_State Fresh = Fresh_Evaluation();
        const float Cell =
            Slide_Cell_Width(Fresh.Spacing.Head_Spc, Fresh.Grid.Mirror_Cols, Fresh.Grid.Grid_Cols);
        for (std::size_t I = 1; I <= 3; ++I) {
            const QString Text = Slide_Area_Text(Cell, static_cast<int>(W.Own_Slide_Table[I][4]),
                                                 static_cast<int>(W.Own_Slide_Table[I][3]), "'");
            // The text stands centred in the square: its pixels lie around the
            // middle and nothing else is drawn.
            const QImage& Image = W.PIC_SW_Size[I]->Image();
            const QColor Back = W.PIC_SW_Size[I]->Back_Color;
            int Left = Image.width(), Right = -1, Top = Image.height(), Bottom = -1;
            for (int Y = 0; Y < Image.height(); ++Y) {
                for (int X = 0; X < Image.width(); ++X) {
                    if (Image.pixelColor(X, Y) != Back) {
                        Left = std::min(Left, X);
                        Right = std::max(Right, X);
                        Top = std::min(Top, Y);
                        Bottom = std::max(Bottom, Y);
                    }
                }
            }
            ASSERT_GE(Right, Left) << Text.toStdString();
            EXPECT_NEAR((Left + Right) / 2.0, Image.width() / 2.0, 4.0) << Text.toStdString();
            EXPECT_NEAR((Top + Bottom) / 2.0, Image.height() / 2.0, 4.0) << Text.toStdString();
        }
        EXPECT_EQ(W.Snapshot.Head_Spc, 40.0f);
        EXPECT_EQ(W.Snapshot.Lat_Spc, 50.0f);
        // Run again on the pattern that is now current: the same windows.
        ASSERT_TRUE(State.Grid.Built_From.has_value());
        const std::uint64_t Built = Grid_Print(State.Grid);
        std::unique_ptr<Sliding_Window> Again(Show_Sched_Coeff(State, Command, Services));
        ASSERT_TRUE(Again);
        EXPECT_EQ(Grid_Print(State.Grid), Built);
        EXPECT_EQ(Again->Own_Slide_Table, W.Own_Slide_Table);
        EXPECT_EQ(Again->windowTitle(), W.windowTitle());
        EXPECT_EQ(Again->Lbl_Spc_Type->text(), W.Lbl_Spc_Type->text());
        for (std::size_t I = 1; I <= 3; ++I) {
            EXPECT_EQ(Again->PIC_SW_Size[I]->Image(), W.PIC_SW_Size[I]->Image()) << I;
        }
    }
}

TEST_F(SlidingWindow, LosingTheFocusKeepsTheTableItWasHanded) {
    Sliding_Window& W = Open(Triangular, {"", "40", "40", "0", ""});
    const Slide_Table_Array Own = W.Own_Slide_Table;
    EXPECT_FALSE(W.Need_Restore);
    W.Form_Deactivate();
    EXPECT_TRUE(W.Need_Restore);
    EXPECT_EQ(W.Own_Slide_Table, Own);
    // Another run writes the shared table; this window keeps its own.
    Command.Boxes = {"", "20", "20", "0", ""};
    std::unique_ptr<Sliding_Window> Other(Show_Sched_Coeff(State, Command, Services));
    ASSERT_TRUE(Other);
    EXPECT_NE(State.Reports.Slide_Table, Own);
    EXPECT_EQ(W.Own_Slide_Table, Own);
    W.Form_Deactivate();
    EXPECT_EQ(W.Own_Slide_Table, Own);
}

TEST_F(SlidingWindow, ClosingTheWindowBetweenSizesEndsTheRunQuietly) {
    Prepare(Triangular, {"", "40", "40", "0", ""});
    const Slide_Table_Array Before = State.Reports.Slide_Table;
    bool Closed = false;
    // Runs while the command lets the window repaint after its first size.
    QTimer::singleShot(0, [&Closed] {
        for (auto& W : test::Take_Windows<Sliding_Window>()) {
            EXPECT_TRUE(W->Frm_Window_Size[1]->isVisibleTo(W.get()));
            EXPECT_FALSE(W->Frm_Window_Size[2]->isVisibleTo(W.get()));
            // Nothing to print before the table is complete.
            EXPECT_FALSE(W->Mnu_Print->isEnabled());
            EXPECT_FALSE(W->Buttons.at(QStringLiteral("Print"))->isEnabled());
            W.reset();
            Closed = true;
        }
    });
    EXPECT_EQ(Show_Sched_Coeff(State, Command, Services), nullptr);
    EXPECT_TRUE(Closed);
    EXPECT_TRUE(test::Take_Windows<Sliding_Window>().empty());
    EXPECT_EQ(State.Reports.Slide_Table, Before);
    // The evaluation itself ran before the window opened.
    EXPECT_EQ(State.Stats.Stat_SC, Fresh_Evaluation().Stats.Stat_SC);
    EXPECT_TRUE(Script->Messages().empty());
}

// In the main window: a close of the main window, or by the window's close
// box, while the sizes are computed is carried out once all three show; a
// click on another window is lost.
TEST_F(SlidingWindow, WhatComesWhileTheSizesAreComputedWaitsOrIsLost) {
    for (const test::During When :
         {test::During::Close_Box, test::During::Main_Close, test::During::Other_Window}) {
        SCOPED_TRACE(test::During_Name(When));
        test::Closing_Main Main;
        Main.resize(1000, 750);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
        QPointer<test::Other_Window> Other = new test::Other_Window;
        Main.Show_Child(Other)->setGeometry(700, 500, 250, 150);
        Services.Main = &Main;
        Prepare(Triangular, {"", "40", "40", "0", ""});
        // Runs while the command lets the window repaint after its first
        // size; what it posts arrives while the next size is computed.
        QTimer::singleShot(0, [&] {
            const auto Found = Main.findChildren<Sliding_Window*>();
            ASSERT_EQ(Found.size(), 1);
            switch (When) {
            case test::During::Close_Box:
                test::Post_Click(Found[0]->Sub_Window(), test::Close_Box(Found[0]->Sub_Window()));
                break;
            case test::During::Main_Close:
                test::Post_Close(&Main);
                break;
            default:
                test::Post_Click(Other->Button);
                break;
            }
        });
        const QPointer<Sliding_Window> Shown = Show_Sched_Coeff(State, Command, Services);
        Services.Main = nullptr;
        ASSERT_FALSE(Shown.isNull());
        EXPECT_TRUE(Shown->Frm_Window_Size[3]->isVisibleTo(Shown));
        ASSERT_FALSE(Other.isNull());
        EXPECT_EQ(Other->Clicks, 0);
        QTest::qWait(20);
        const bool Main_Closed = When == test::During::Main_Close;
        EXPECT_EQ(Shown.isNull(), Main_Closed || When == test::During::Close_Box);
        EXPECT_EQ(Main.isVisible(), !Main_Closed);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

// The text printed on the page that ends at X on the line of Y, in page
// units (the recorder measures 10 twips per character and point, over
// 11880 twips for 95 units).
QString Printed_Ending_At(const std::vector<platform::Recorded_Op>& Ops, double Y, double X) {
    for (const platform::Recorded_Op& Op : Ops) {
        if (Op.What != platform::Recorded_Op::Kind::Text || std::abs(Op.A.y() - Y) > 1e-6) {
            continue;
        }
        const double End =
            Op.A.x() + 10.0 * Op.Font.Size * static_cast<double>(Op.Text.size()) * 95 / 11880;
        if (std::abs(End - X) < 1e-6) {
            return Op.Text;
        }
    }
    return QStringLiteral("<none>");
}

bool Printed_Text(const std::vector<platform::Recorded_Op>& Ops, const QString& Text) {
    return std::any_of(Ops.begin(), Ops.end(), [&](const platform::Recorded_Op& Op) {
        return Op.What == platform::Recorded_Op::Kind::Text && Op.Text == Text;
    });
}

TEST_F(SlidingWindow, AFreshWindowPrintsItsTableAStaleOneReloadsFirst) {
    State.Settings.SC_Window_Pct = 10;
    Sliding_Window& W =
        Open(Triangular, {"", "40", "40", "0", ""}, {Profile_Record(), Profile_Record("360", "5")});
    const Slide_Table_Array Own = W.Own_Slide_Table;
    const Stat_Results Shown = State.Stats;
    const auto Rate = [](float V) { return QString::fromStdString(Format_Pattern(V, "0.000 ")); };
    // Block k's lines start at 7 k + 20: the driest mean on the fourth.
    const auto Expect_Table_Printed = [&] {
        EXPECT_TRUE(Printed_Text(Printed, "Critical 5% Window Size"));
        EXPECT_TRUE(Printed_Text(Printed, "Sched Coeff (5%)"));
        EXPECT_TRUE(Printed_Text(Printed, "Mean In/Hr"));
        for (std::size_t K = 1; K <= 3; ++K) {
            EXPECT_EQ(Printed_Ending_At(Printed, 7.0 * K + 23, 23), Rate(Own[K][1])) << K;
            EXPECT_EQ(Printed_Ending_At(Printed, 7.0 * K + 24, 23), Rate(Own[K][2])) << K;
        }
    };

    test::Switched_Windows Events(State);
    Events.Enroll(W);

    // Fresh: printed at once, without reading the profile again.
    std::filesystem::rename(Profile_Path, Profile_Path + ".away");
    Events.In(W, [&W] { W.Toolbar1_ButtonClick(QStringLiteral("Print")); });
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Printers_Made, 1);
    Expect_Table_Printed();
    EXPECT_EQ(Events.Of(W).Stats.Stat_SC, Shown.Stat_SC);
    EXPECT_EQ(Events.Of(W).Settings.SC_Window_Pct, 10);
    std::filesystem::rename(Profile_Path + ".away", Profile_Path);

    // Stale: another run and another record moved the others on.
    Events.In(W, [&W] { W.Form_Deactivate(); });
    Command.Boxes = {"", "20", "20", "0", ""};
    std::unique_ptr<Sliding_Window> Other(Show_Sched_Coeff(State, Command, Services));
    ASSERT_TRUE(Other);
    Events.Enroll(*Other);
    Events.In(*Other, [&Other] { Other->Form_Deactivate(); });
    const Slide_Table_Array Others = State.Reports.Slide_Table;
    ASSERT_NE(Others, Own);
    Overlap_Source Record_2{Source_Profile, Profile_Path, "", 2, nullptr};
    ASSERT_FALSE(Reload_Source(State, Record_2, {}).has_value());
    State.Units.Unit_System = Metric_System;
    State.Settings.SC_Window_Pct = 8;
    // What the others left, and the other window's own table.
    const auto Expect_Others_Theirs = [&] {
        EXPECT_EQ(State.Reports.Slide_Table, Others);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Flow_Rate).substr(0, 1), "5");
        EXPECT_EQ(Events.Of(*Other).Reports.Slide_Table, Others);
    };

    // The reload is the print's first step: with the file gone it is
    // abandoned.
    std::filesystem::rename(Profile_Path, Profile_Path + ".away");
    Events.In(W, [&W] { W.Print_Result(); });
    EXPECT_EQ(Printers_Made, 1);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_TRUE(W.Need_Restore);
    Expect_Others_Theirs();
    std::filesystem::rename(Profile_Path + ".away", Profile_Path);

    Script->Clear_Log();
    Printed.clear();
    Events.In(W, [&W] { W.Mnu_Print->trigger(); });
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_FALSE(W.Need_Restore);
    Expect_Table_Printed();
    // The window's own evaluation holds its table, its record and mean, its
    // units and SC window ...
    const Kept_Evaluation Printed_Evaluation = Events.Of(W);
    EXPECT_EQ(Printed_Evaluation.Reports.Slide_Table, Own);
    EXPECT_EQ(W.Own_Slide_Table, Own);
    EXPECT_EQ(Printed_Evaluation.Cur_Test.Get(Test_Field::Flow_Rate).substr(0, 3), "3.5");
    EXPECT_EQ(Printed_Evaluation.Stats.Stat_Mean, Shown.Stat_Mean);
    EXPECT_EQ(Printed_Evaluation.Units.Unit_System, English_System);
    EXPECT_EQ(Printed_Evaluation.Settings.SC_Window_Pct, 10);
    // ... and what the others left is theirs still.
    Expect_Others_Theirs();

    // Losing the focus after the print keeps the table.
    Events.In(W, [&W] { W.Form_Deactivate(); });
    EXPECT_EQ(W.Own_Slide_Table, Own);
}

TEST_F(SlidingWindow, SingleRowPrintsReproduceTheEvaluationShown) {
    Sliding_Window& W = Open(Single_Row, {"", "40", "60", "0", ""});
    const Slide_Table_Array Own = W.Own_Slide_Table;
    const float Mean = State.Stats.Stat_Mean;
    const std::uint64_t Built = Grid_Print(State.Grid);
    for (int Print = 0; Print < 2; ++Print) {
        W.Form_Deactivate();
        Command.Boxes = {"", "30", "30", "0", ""};
        std::unique_ptr<Sliding_Window> Other(Show_Sched_Coeff(State, Command, Services));
        ASSERT_TRUE(Other);
        W.Print_Result();
        EXPECT_EQ(State.Stats.Stat_Mean, Mean);
        EXPECT_EQ(Grid_Print(State.Grid), Built);
        EXPECT_EQ(State.Reports.Slide_Table, Own);
    }
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_TRUE(Script->Messages().empty());
}

// A Single Row's histogram, plot and sliding-window pages name the spacing
// as it was typed, heads then pattern width, as the densogram's page does,
// whether the window prints at once or evaluates again first; a print at once
// leaves the shared distances as the pattern uses them.
TEST_F(SlidingWindow, SingleRowPagesNameTheSpacingAsTyped) {
    const Spacing_Boxes Boxes = {"", "40", "60", "0", ""};
    const char* Views[] = {"histogram", "rate-class histogram", "plot", "sliding window"};
    for (int V = 0; V < 4; ++V) {
        SCOPED_TRACE(Views[V]);
        Prepare(Single_Row, Boxes);
        State.Settings.Hist_Pct = V == 1;
        std::unique_ptr<Result_Frm> W;
        if (V <= 1) {
            W.reset(Show_Histogram(State, Command, Services));
        } else if (V == 2) {
            W.reset(Show_Plot(State, Command, Services));
        } else {
            W.reset(Show_Sched_Coeff(State, Command, Services));
        }
        ASSERT_TRUE(W);
        for (const bool Stale : {false, true}) {
            SCOPED_TRACE(Stale ? "stale" : "fresh");
            if (Stale) {
                W->Form_Deactivate();
                Prepare(Rectangular, {"", "30", "30", "0", ""});
                std::unique_ptr<Sliding_Window> Other(Show_Sched_Coeff(State, Command, Services));
                ASSERT_TRUE(Other);
            }
            const Spacing_Inputs Before = State.Spacing;
            Printed.clear();
            W->Print_Result();
            EXPECT_TRUE(Script->Messages().empty());
            const auto Count = [this](const char* Text) {
                return std::count_if(Printed.begin(), Printed.end(), [Text](const auto& Op) {
                    return Op.What == platform::Recorded_Op::Kind::Text &&
                           Op.Text == QString::fromLatin1(Text);
                });
            };
            EXPECT_EQ(Count("40.0' x 60.0'"), 1);
            EXPECT_EQ(Count("60.0' x 40.0'"), 0);
            if (!Stale) {
                EXPECT_EQ(State.Spacing, Before);
            }
        }
    }
}

TEST_F(SlidingWindow, ARefusedSpacingOpensNoWindow) {
    Prepare(Offset, {"", "40", "30", "40", ""});
    EXPECT_EQ(Show_Sched_Coeff(State, Command, Services), nullptr);
    EXPECT_TRUE(test::Take_Windows<Sliding_Window>().empty());
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text.toStdString(), Offset_Message());
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// The blank between a label and its rate unit shows on screen as a blank:
// as many clear pixel columns as after "Mean", not the one or two that hinted
// glyphs without antialiasing left after "Window" ("Min WindowIn/Hr").
TEST_F(SlidingWindow, TheBlankBeforeTheRateUnitShows) {
    Sliding_Window& W = Open(Rectangular, {"", "30", "45", "0", ""});
    platform::Picture_Box& Pic = *W.Pic_Sched[1];
    // Which of the left half's pixel columns of table row Row hold ink.
    const auto Ink_Columns = [](const QImage& Image, int Row) {
        std::vector<bool> Ink(static_cast<std::size_t>(Image.width() / 2), false);
        const QRgb Back = Image.pixel(Image.width() - 1, Image.height() - 1);
        for (std::size_t X = 0; X < Ink.size(); ++X) {
            for (int Y = Image.height() * Row / 3; Y < Image.height() * (Row + 1) / 3; ++Y) {
                Ink[X] = Ink[X] || Image.pixel(static_cast<int>(X), Y) != Back;
            }
        }
        return Ink;
    };
    const QImage Table = Pic.Image().copy();
    const QString Labels[] = {QStringLiteral("Mean"), QStringLiteral("Min Window"),
                              QStringLiteral("Max Window")};
    for (int Row = 0; Row < 3; ++Row) {
        SCOPED_TRACE(Labels[Row].toStdString());
        // Where the label's own ink ends, drawn alone in the same picture.
        Pic.Cls();
        Pic.Set_Current(1, 1 + Row);
        Pic.Print(Labels[Row], false);
        const std::vector<bool> Alone = Ink_Columns(Pic.Image(), Row);
        const auto Last = std::find(Alone.rbegin(), Alone.rend(), true);
        ASSERT_NE(Last, Alone.rend());
        const std::size_t End = static_cast<std::size_t>(Alone.rend() - Last);
        const std::vector<bool> Whole = Ink_Columns(Table, Row);
        std::size_t Clear = 0;
        while (End + Clear < Whole.size() && !Whole[End + Clear]) {
            ++Clear;
        }
        EXPECT_GE(Clear, 3u);
    }
}

} // namespace
} // namespace olpra
