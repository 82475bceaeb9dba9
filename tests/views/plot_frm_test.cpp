/*
 * Tests the plot window that Show_Plot opens over the shared program state, for each spacing type.
 * The PlotWindow fixture prepares the state, opens a window and keeps it alive, so a test can open
 * later windows that overwrite the shared sorted values, units and record while earlier windows
 * must still read out, copy and print their own results. Printing is checked through recorded
 * drawing operations. A stale window must reload its source before it prints, and leave what the
 * other windows set intact.
 */
#include "views/plot_frm.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointF>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/distributions.h"
#include "views/field_area_plot.h"
#include "views/result_views_test_support.h"

namespace olpra {
namespace {

using test::Profile_Record;

// Holds every window a test opens until the test ends, so earlier windows still answer mouse moves
// and prints after later ones have changed State.
class PlotWindow : public test::Result_View_Fixture {
protected:
    // Prepares State, Command and Services for the type, spacing boxes and records, then shows the
    // window. The returned reference stays valid because each window sits behind its own
    // unique_ptr in Windows.
    Plot_Frm& Open(std::int16_t Type, const Spacing_Boxes& Boxes,
                   const std::vector<Test_Info_Rec>& Records = {Profile_Record()},
                   std::int16_t Chk_Offset = 0) {
        Prepare(Type, Boxes, Records, Chk_Offset);
        Windows.emplace_back(Show_Plot(State, Command, Services));
        if (!Windows.back()) {
            ADD_FAILURE() << "no plot window";
            // Every caller dereferences the result, so a null window ends the run after the
            // failure is recorded.
            std::abort();
        }
        return *Windows.back();
    }

    // The sorted relative values an independent evaluation gives.
    std::vector<float> Fresh_Values() const {
        // Evaluates independently of any window and sorts the grid into histogram classes, giving
        // the values a freshly opened window should plot.
        Program_State S = Fresh_Evaluation();
        Sort_Grid_Values(S.Grid, S.Stats, S.Hist);
        return S.Hist.Hist_Classes;
    }

    std::vector<std::unique_ptr<Plot_Frm>> Windows;
};

TEST_F(PlotWindow, PlotsTheSortedPatternWithItsCaption) {
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        std::int16_t Chk_Offset;
        const char* Caption;
        std::optional<std::string> Offset_Box;
    };
    // Equilateral's caption height 34.6 matches 40 × √3 / 2 ≈ 34.64, even though its lateral box
    // is "0". The expected offset box of 20.0 for Triangular and Equilateral is half the 40 head
    // spacing, whatever offset was typed.
    const Case Cases[] = {
        {Triangular,
         {"", "40", "40", "7", ""},
         0,
         "Plot - Triangular 40.0 x 40.0 (ROTOR B2 #8 @ 50.0)",
         "20.0"},
        {Equilateral,
         {"", "40", "0", "0", ""},
         0,
         "Plot - Equilateral 40.0 x 34.6 (ROTOR B2 #8 @ 50.0)",
         "20.0"},
        {Offset,
         {"", "40", "35", "10", ""},
         1,
         "Plot - Repeating Offset 40.0 x 35.0 x 10.0 (ROTOR B2 #8 @ 50.0)",
         std::nullopt},
        // Double Row shows neither the offset nor the pattern width.
        {Double_Row,
         {"", "40", "20", "10", "30"},
         0,
         "Plot - Double Row 40.0 x 20.0 (ROTOR B2 #8 @ 50.0)",
         std::nullopt},
        {Single_Row,
         {"", "40", "50", "0", ""},
         0,
         "Plot - Single Row 40.0 x 50.0 (ROTOR B2 #8 @ 50.0)",
         std::nullopt},
        // Every type, Single Head too, has its statistics.
        {Single_Head,
         {"", "", "", "", ""},
         0,
         "Plot - Single Head 82.0 x 82.0 (ROTOR B2 #8 @ 50.0)",
         std::nullopt},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Caption);
        // Windows from earlier cases stay open, so each case also checks that opening another
        // window does not disturb the new one.
        Plot_Frm& W = Open(C.Type, C.Boxes, {Profile_Record()}, C.Chk_Offset);
        EXPECT_EQ(W.windowTitle(), QString::fromLatin1(C.Caption));
        EXPECT_EQ(Offset_Text, C.Offset_Box);
        // A fresh evaluation must give exactly the values the window plots.
        const std::vector<float> Expected = Fresh_Values();
        EXPECT_EQ(W.Plot_Values, Expected);
        // The point count is the number of grid cells in State right after this window opened.
        EXPECT_EQ(W.Plot_Count, State.Grid.Grid_Rows * State.Grid.Grid_Cols);
        EXPECT_GT(W.Plot_Count, 0);
        EXPECT_EQ(W.Plot_Values[0], 0.0f);
        EXPECT_EQ(W.Lbl_Stats->text().toStdString(),
                  "Mean Application Rate: " + Format_Pattern(State.Stats.Stat_Mean, "0.000 ") +
                      " In/Hr");
        EXPECT_TRUE(W.Mnu_Print->isEnabled());
        EXPECT_TRUE(W.Buttons.at(QStringLiteral("Print"))->isEnabled());
        EXPECT_TRUE(W.Mnu_Copy->isEnabled());
        EXPECT_EQ(W.Mnu_Result->title(), "&Plot");
        // The snapshot names the record evaluated and the spacing as typed.
        EXPECT_EQ(W.Snapshot.Source_Kind, Source_Profile);
        EXPECT_EQ(W.Snapshot.Data_File, Profile_Path);
        EXPECT_EQ(W.Snapshot.Record_No, 1);
        EXPECT_EQ(W.Snapshot.Repeat_Offset, C.Chk_Offset);
        // Single Row's snapshot keeps the distances as typed, head 40 and lateral 50, as the
        // caption shows.
        if (C.Type == Single_Row) {
            EXPECT_EQ(W.Snapshot.Head_Spc, 40.0f);
            EXPECT_EQ(W.Snapshot.Lat_Spc, 50.0f);
        }
    }
}

TEST_F(PlotWindow, ADryPatternPlotsEveryPointAtZero) {
    Plot_Frm& W =
        Open(Rectangular, {"", "40", "40", "0", ""}, {Profile_Record("360", "3.5", true)});
    ASSERT_GT(W.Plot_Count, 0);
    for (const float V : W.Plot_Values) {
        EXPECT_EQ(V, 0.0f);
    }
    // All dots on the axis: the lower half of each shows under the frame.
    const QImage& Image = W.Pic_Plot->Image();
    // Checks the first, middle and last points. The pixel one row below the rounded axis row must
    // be the blue of a dot lying on the axis.
    for (const double X : {1.0, W.Plot_Count / 2.0, static_cast<double>(W.Plot_Count)}) {
        const QPointF Axis = W.Pic_Plot->To_Device({X, 0});
        EXPECT_EQ(Image.pixelColor(static_cast<int>(Axis.x()),
                                   static_cast<int>(std::lround(Axis.y())) + 1),
                  QColor(0, 0, 255))
            << X;
    }
}

TEST_F(PlotWindow, ReadOutShowsItsOwnPointsWhateverRunsLater) {
    Plot_Frm& First = Open(Triangular, {"", "40", "40", "0", ""});
    const std::vector<float> Own = First.Plot_Values;
    // A later plot of another spacing changes the shared sorted values.
    Open(Rectangular, {"", "20", "20", "0", ""});
    // The later plot must really have changed the shared classes, otherwise the read-out check
    // below could pass by accident.
    ASSERT_NE(State.Hist.Hist_Classes, Own);
    // The read-out only updates its text while the catchment spacing is non-zero, as the end of
    // this test shows.
    ASSERT_NE(State.Profile.Catch_Spc, 0.0f);

    struct Case {
        double X;
        std::optional<std::size_t> Point;
    };
    const std::int32_t N = First.Plot_Count;
    // The cases expect the label to show only for 0 < X ≤ N, picking the point by rounding half to
    // even: 2.5 gives 2 and 3.5 gives 4. Own[N] is indexed, so the values hold one more entry than
    // Plot_Count.
    const Case Cases[] = {{2.5, 2},
                          {3.5, 4},
                          {1.0, 1},
                          {0.4, 0},
                          {double(N), std::size_t(N)},
                          {N + 0.01, std::nullopt},
                          {0.0, std::nullopt},
                          {-3.0, std::nullopt}};
    for (const Case& C : Cases) {
        First.Pic_Plot_MouseMove(C.X, 1.0);
        EXPECT_EQ(First.Lbl_Amt->isVisibleTo(First.Pic_Plot), C.Point.has_value()) << C.X;
        if (C.Point) {
            EXPECT_EQ(First.Lbl_Amt->text().toStdString(), Format_Pattern(Own[*C.Point], "0.00"))
                << C.X;
        }
        // The label stands half its width right of and one height below
        // the pointer.
        const QPointF At = First.Pic_Plot->To_Device({C.X, 1.0});
        // The position is checked in every case, hidden ones included, to within one pixel.
        EXPECT_NEAR(First.Lbl_Amt->x(), At.x() + First.Lbl_Amt->width() / 2.0, 1.0) << C.X;
        EXPECT_NEAR(First.Lbl_Amt->y(), At.y() + First.Lbl_Amt->height(), 1.0) << C.X;
    }
    // Without a catchment spacing the label only moves.
    First.Pic_Plot_MouseMove(2.0, 1.0);
    const QString Shown = First.Lbl_Amt->text();
    State.Profile.Catch_Spc = 0;
    // N + 5 would hide the label if the catchment spacing were set; with it at 0 the label stays
    // shown with its old text.
    First.Pic_Plot_MouseMove(N + 5.0, 1.0);
    EXPECT_TRUE(First.Lbl_Amt->isVisibleTo(First.Pic_Plot));
    EXPECT_EQ(First.Lbl_Amt->text(), Shown);
}

TEST_F(PlotWindow, CopiesThePlotAsDrawn) {
    Plot_Frm& W = Open(Triangular, {"", "40", "40", "0", ""});
    // Moving the pointer first puts the read-out on the plot before the copy is taken.
    W.Pic_Plot_MouseMove(3.0, 1.0);
    W.Toolbar1_ButtonClick(QStringLiteral("Copy to Clipboard"));
    const QImage Copied = QGuiApplication::clipboard()->image();
    const QImage& Drawn = W.Pic_Plot->Image();
    // The copy is two pixels smaller in each direction and matches the drawn image pixel for pixel
    // from its top-left corner.
    ASSERT_EQ(Copied.size(), Drawn.size() - QSize(2, 2));
    for (int Y = 0; Y < Copied.height(); ++Y) {
        for (int X = 0; X < Copied.width(); ++X) {
            ASSERT_EQ(Copied.pixelColor(X, Y), Drawn.pixelColor(X, Y)) << X << "," << Y;
        }
    }
}

// What the print handed to the printer: the texts and the number of dots.
struct Printed_Page {
    std::vector<QString> Texts;
    // Each is the midpoint of an ellipse's two recorded corners.
    std::vector<QPointF> Dots; // centres
};

// Keeps text and ellipse operations in recorded order and ignores every other kind.
Printed_Page Page_Of(const std::vector<platform::Recorded_Op>& Ops) {
    Printed_Page Page;
    for (const platform::Recorded_Op& Op : Ops) {
        if (Op.What == platform::Recorded_Op::Kind::Text) {
            Page.Texts.push_back(Op.Text);
        } else if (Op.What == platform::Recorded_Op::Kind::Ellipse) {
            Page.Dots.push_back((Op.A + Op.B) / 2);
        }
    }
    return Page;
}

// Matches a whole recorded text exactly, not a part of one.
bool Has(const Printed_Page& Page, const QString& Text) {
    return std::find(Page.Texts.begin(), Page.Texts.end(), Text) != Page.Texts.end();
}

TEST_F(PlotWindow, AFreshWindowPrintsItsResultsAStaleOneReloadsFirst) {
    Plot_Frm& W =
        Open(Triangular, {"", "40", "40", "0", ""}, {Profile_Record(), Profile_Record("360", "5")});
    const Stat_Results Shown = State.Stats;
    test::Switched_Windows Events(State);
    Events.Enroll(W);

    // Fresh: printed at once, without reading the profile again.
    std::filesystem::rename(Profile_Path, Profile_Path + ".away");
    Events.In(W, [&W] { W.Print_Result(); });
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Printers_Made, 1);
    Printed_Page Page = Page_Of(Printed);
    EXPECT_TRUE(Has(Page, "Field Area"));
    EXPECT_TRUE(Has(Page, "Uniformity Evaluation"));
    ASSERT_EQ(Page.Dots.size(), static_cast<std::size_t>(W.Plot_Count));
    // Dot i is point i + 1, since entry 0 of Plot_Values is not drawn; dot y equals the plotted
    // value.
    EXPECT_NEAR(Page.Dots[0].y(), W.Plot_Values[1], 1e-6);

    // Stale: another plot and another record moved the others on.
    Events.In(W, [&W] { W.Form_Deactivate(); });
    std::filesystem::rename(Profile_Path + ".away", Profile_Path);
    Plot_Frm& Other = Open(Rectangular, {"", "20", "20", "0", ""},
                           {Profile_Record(), Profile_Record("360", "5")});
    Events.Enroll(Other);
    // Loads record 2, whose flow begins with "5", into State; an empty optional means the reload
    // succeeded.
    Overlap_Source Record_2{Source_Profile, Profile_Path, "", 2, nullptr};
    ASSERT_FALSE(Reload_Source(State, Record_2, {}).has_value());
    const std::vector<float> Others = State.Hist.Hist_Classes;
    ASSERT_NE(Others, W.Plot_Values);
    // Changed units and window percentage reveal whether a stale print leaves the others' settings
    // behind.
    State.Units.Unit_System = Metric_System;
    State.Settings.SC_Window_Pct = 8;
    // What the others left, and the other plot's own classes.
    const auto Expect_Others_Theirs = [&] {
        EXPECT_EQ(State.Hist.Hist_Classes, Others);
        EXPECT_EQ(State.Units.Unit_System, Metric_System);
        EXPECT_EQ(State.Settings.SC_Window_Pct, 8);
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Flow_Rate).substr(0, 1), "5");
        // Events keeps each enrolled window's own evaluation; Other's must still match its plot.
        EXPECT_EQ(Events.Of(Other).Hist.Hist_Classes, Other.Plot_Values);
    };

    // The reload is the print's first step: with the file gone it is
    // abandoned.
    std::filesystem::rename(Profile_Path, Profile_Path + ".away");
    // The reload fails first, so no printer is made, one message appears and Need_Restore stays
    // set.
    Events.In(W, [&W] { W.Print_Result(); });
    EXPECT_EQ(Printers_Made, 1);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_TRUE(W.Need_Restore);
    Expect_Others_Theirs();
    std::filesystem::rename(Profile_Path + ".away", Profile_Path);

    Script->Clear_Log();
    // The menu entry reaches the same print path; with the file back, the reload succeeds and
    // clears Need_Restore.
    Events.In(W, [&W] { W.Mnu_Print->trigger(); });
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_FALSE(W.Need_Restore);
    // The window's own evaluation, sorted again, in its own units ...
    const Kept_Evaluation Own = Events.Of(W);
    EXPECT_EQ(Own.Hist.Hist_Classes, W.Plot_Values);
    EXPECT_EQ(Own.Stats.Stat_Mean, Shown.Stat_Mean);
    // Record 1's flow begins "3.5", and the window keeps English units although State now holds
    // Metric.
    EXPECT_EQ(Own.Cur_Test.Get(Test_Field::Flow_Rate).substr(0, 3), "3.5");
    EXPECT_EQ(Own.Units.Unit_System, English_System);
    Page = Page_Of(Printed);
    ASSERT_EQ(Page.Dots.size(), static_cast<std::size_t>(W.Plot_Count));
    // The last dot matches the last plotted value, so the whole reloaded sequence was printed.
    EXPECT_NEAR(Page.Dots.back().y(), W.Plot_Values.back(), 1e-6);
    EXPECT_TRUE(Has(Page, "Field Area"));
    // ... and what the others left is theirs still.
    Expect_Others_Theirs();
}

TEST_F(PlotWindow, StalePrintsReproduceThePlotShown) {
    // Single Row keeps its distances as typed and the evaluation exchanges
    // them again; Single Head gets its mean as the command gave it.
    const std::pair<std::int16_t, Spacing_Boxes> Cases[] = {
        {Single_Row, {"", "40", "60", "0", ""}},
        {Single_Head, {"", "", "", "", ""}},
        {Offset, {"", "40", "35", "10", ""}},
    };
    for (const auto& [Type, Boxes] : Cases) {
        SCOPED_TRACE(Type);
        Plot_Frm& W = Open(Type, Boxes);
        const float Mean = State.Stats.Stat_Mean;
        // Printing twice shows that a second stale print reproduces the plot as well, with another
        // Rectangular window opened in between each time.
        for (int Print = 0; Print < 2; ++Print) {
            W.Form_Deactivate();
            Open(Rectangular, {"", "20", "30", "0", ""});
            W.Print_Result();
            EXPECT_EQ(State.Hist.Hist_Classes, W.Plot_Values);
            EXPECT_EQ(State.Stats.Stat_Mean, Mean);
        }
        const Printed_Page Page = Page_Of(Printed);
        EXPECT_EQ(Page.Dots.size(), static_cast<std::size_t>(W.Plot_Count));
        // Every type prints a distribution uniformity except Single Head.
        EXPECT_EQ(Has(Page, "Distr. Uniformity"), Type != Single_Head);
    }
    // None of the stale prints in any case raised a message.
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(PlotWindow, ARefusedSpacingOpensNoWindow) {
    // A "0" head spacing is refused: no window is returned or left open, and one message is
    // raised.
    Prepare(Rectangular, {"", "0", "40", "0", ""});
    EXPECT_EQ(Show_Plot(State, Command, Services), nullptr);
    EXPECT_TRUE(test::Take_Windows<Plot_Frm>().empty());
    EXPECT_EQ(Script->Messages().size(), 1u);
}

} // namespace
} // namespace olpra
