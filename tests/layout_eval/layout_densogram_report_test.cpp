#include <QColor>
#include <QPointF>
#include <QString>

#include "layout_eval/layout_densogram_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "evaluated_layout.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;
using test::Set_Layout;

constexpr double Cell = 50;
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

class LayoutDensogramReport : public testing::Test {
protected:
    LayoutDensogramReport() {
        test::Set_Report_State(State, "Layout");
        State.Settings.Dens_Multi = false;
        State.Settings.Dens_Color = 0;
        for (std::size_t I = 0; I < State.Shell.Dens_Palette.size(); ++I) {
            State.Shell.Dens_Palette[I] = static_cast<std::uint32_t>(I); // red = class
        }
    }

    // Prints the report on a fresh recorder, counting the SC button hidings.
    const Recording_Canvas& Print() {
        Canvas.emplace();
        Print_Layout_Densogram(*Canvas, State, [this] { ++Hidden; });
        return *Canvas;
    }

    // The filled boxes in the densogram's scale (every box after the table
    // and statistics), in order.
    std::vector<Recorded_Op> Boxes_After(const QColor& Not) const {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : Canvas->Ops()) {
            if (Op.What == Kind::Rect && Op.Fill && *Op.Fill != Not &&
                Op.Style == Line_Style::Invisible) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    std::vector<Recorded_Op> Of_Kind(Kind K) const {
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : Canvas->Ops()) {
            if (Op.What == K) {
                Out.push_back(Op);
            }
        }
        return Out;
    }

    // The colour of the cell printed for point (X, Y) of the printed grid.
    std::optional<QColor> Cell_Colour(int X, int Y) const {
        for (const Recorded_Op& Op : Of_Kind(Kind::Rect)) {
            if (Op.Fill && Op.Style == Line_Style::Invisible &&
                std::abs(Op.A.x() - ((X - 1) * Cell - 4)) < 1e-6 &&
                std::abs(Op.A.y() - ((Y - 1) * Cell - 4)) < 1e-6 &&
                std::abs(Op.B.x() - (X * Cell + 4)) < 1e-6) {
                return Op.Fill;
            }
        }
        return std::nullopt;
    }

    Program_State State;
    platform::Scoped_Script Script;
    std::optional<Recording_Canvas> Canvas;
    int Hidden = 0;
};

// The print copy is doubled while 2 D W <= 10000 and 2 D H < 10000, at most
// twice; the layout's own grid and counts never change.
TEST_F(LayoutDensogramReport, RefinesAPrintCopyByThePrintedSize) {
    struct Case {
        int W, H, Factor;
    };
    for (const Case C : {Case{100, 100, 1}, Case{100, 99, 2}, Case{50, 50, 2}, Case{50, 49, 4},
                         Case{120, 30, 1}}) {
        SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
        Set_Layout(State, C.W, C.H, [](int, int) { return 100; });
        State.Layout.Lay_Refined = false;
        const Array2D<std::int16_t> Before = State.Layout.Cell_Map;
        Hidden = 0;
        Print();

        // The right-hand margin starts at the printed width and reaches
        // 2 D G beyond it.
        const std::vector<Recorded_Op> White_Boxes = [&] {
            std::vector<Recorded_Op> Out;
            for (const Recorded_Op& Op : Of_Kind(Kind::Rect)) {
                if (Op.Fill == White && Op.Style == Line_Style::Invisible) {
                    Out.push_back(Op);
                }
            }
            return Out;
        }();
        ASSERT_EQ(White_Boxes.size(), 4u);
        const double Wd = Cell * C.W * C.Factor;
        const double Hd = Cell * C.H * C.Factor;
        const double E = 2 * Cell * C.Factor;
        EXPECT_NEAR(White_Boxes[2].A.x(), Wd, 1e-6);
        EXPECT_NEAR(White_Boxes[2].B.x(), Wd + E, 1e-6);
        EXPECT_NEAR(White_Boxes[3].A.y(), Hd, 1e-6);

        // One black cell per printed point.
        const auto Cells = static_cast<std::size_t>((C.W * C.Factor + 1) * (C.H * C.Factor + 1));
        EXPECT_EQ(Boxes_After(White).size(), Cells);
        EXPECT_EQ(Hidden, C.Factor == 1 ? 0 : 1);
        EXPECT_TRUE(State.Layout.Lay_Refined);
        EXPECT_EQ(State.Layout.Lay_Width, C.W);
        EXPECT_EQ(State.Layout.Lay_Height, C.H);
        EXPECT_TRUE(State.Layout.Cell_Map == Before);
        EXPECT_EQ(State.Reports.Dens_Cell_Size, 50);
    }
}

// A second print right after the first prints the same pages.
TEST_F(LayoutDensogramReport, AReprintPrintsTheSame) {
    Set_Layout(State, 50, 49, [](int X, int Y) { return (X * 7 + Y * 3) % 200 - 1; });
    Print();
    const std::vector<std::string> First = Canvas->Notes();
    Print();
    EXPECT_EQ(Canvas->Notes(), First);
    EXPECT_EQ(Hidden, 2);
}

// Grey and blue levels are 255 - Dens_Scale x v, halves to even, and a
// level of 255 or more leaves the paper white.  120 x 1 is not refined.
TEST_F(LayoutDensogramReport, ShadesCellsByTheLargestValue) {
    struct Case {
        int Max;
        std::vector<std::pair<int, std::optional<int>>> Levels; // value, level
    };
    const std::vector<Case> Cases = {
        {510, {{510, 0}, {255, 128}, {1, 254}, {0, std::nullopt}, {-1, std::nullopt}}},
        {1000, {{1000, 0}, {1, std::nullopt}}},
    };
    for (const int Blue : {0, 1}) {
        for (const Case& C : Cases) {
            SCOPED_TRACE(testing::Message() << "max " << C.Max << " blue " << Blue);
            State.Settings.Dens_Color = static_cast<std::int16_t>(Blue);
            Set_Layout(State, 120, 1, [&](int X, int Y) {
                const auto I = static_cast<std::size_t>(X);
                return Y == 0 && I < C.Levels.size() ? C.Levels[I].first : -1;
            });
            State.Layout.Cell_Map(10, 1) = static_cast<std::int16_t>(C.Max);
            Print();
            EXPECT_FLOAT_EQ(State.Reports.Data_Max, static_cast<float>(C.Max));
            EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 255.0f / static_cast<float>(C.Max));
            for (std::size_t I = 0; I < C.Levels.size(); ++I) {
                SCOPED_TRACE(C.Levels[I].first);
                const std::optional<QColor> Got = Cell_Colour(static_cast<int>(I), 0);
                const std::optional<int> L = C.Levels[I].second;
                if (!L) {
                    EXPECT_FALSE(Got.has_value());
                    continue;
                }
                ASSERT_TRUE(Got.has_value());
                EXPECT_EQ(*Got, Blue ? QColor(*L, *L, 255) : QColor(*L, *L, *L));
            }
        }
    }
}

// Multi-colour classes count millimetres per hour in both unit systems.
TEST_F(LayoutDensogramReport, MultiColourClassesInBothUnits) {
    struct Case {
        bool Metric;
        int Value;
        int Class;
    };
    State.Settings.Dens_Multi = true;
    for (const Case C : {Case{true, 254, 25}, Case{true, 125, 12}, Case{true, -1, 0},
                         Case{false, 1000, 25}, Case{false, 2000, 45}, Case{false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << C.Metric << " " << C.Value);
        if (C.Metric) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        Set_Layout(State, 120, 1, [&](int X, int Y) { return X == 3 && Y == 1 ? C.Value : 5; });
        Print();
        const std::optional<QColor> Got = Cell_Colour(3, 1);
        ASSERT_TRUE(Got.has_value());
        EXPECT_EQ(*Got, QColor(C.Class, 0, 0));
    }
}

// The table and the densogram share page 1 while the table's rows leave
// room; a longer table pushes the densogram to page 2 under a second header.
TEST_F(LayoutDensogramReport, DensogramGoesToPageTwoWhenTheTableIsTooLong) {
    for (const int Profiles : {3, 60}) {
        SCOPED_TRACE(Profiles);
        Set_Layout(State, 120, 30, [](int, int) { return 100; });
        State.Layout.Lay_Heads.assign(static_cast<std::size_t>(Profiles) + 1, {});
        State.Layout.Head_Info.assign(static_cast<std::size_t>(Profiles) + 1, {});
        for (int I = 1; I <= Profiles; ++I) {
            State.Layout.Head_Info[static_cast<std::size_t>(I)].Profile_No =
                static_cast<std::int16_t>(I);
        }
        State.Layout.Num_Profiles = static_cast<std::int16_t>(Profiles);
        const Recording_Canvas& C = Print();
        const int Pages = Profiles == 3 ? 1 : 2;
        EXPECT_EQ(C.Pages(), Pages);
        int Headers = 0;
        for (const Recorded_Op& Op : C.Texts()) {
            Headers += Op.Text == QStringLiteral("Irrigation Lab") ? 1 : 0;
        }
        EXPECT_EQ(Headers, Pages);
        const std::vector<Recorded_Op> Cells = Boxes_After(White);
        ASSERT_FALSE(Cells.empty());
        EXPECT_EQ(Cells.front().Page, Pages);
        EXPECT_EQ(C.Ops().back().What, Kind::End_Doc);
    }
}

// The SC windows are outlined only after a search found a window: the
// driest red and the wettest green, or black and dashed without colour.
TEST_F(LayoutDensogramReport, OutlinesTheSCWindowsOnlyWhenFound) {
    struct Case {
        float SC;
        std::int16_t Win_Rows;
        int Colour;
        bool Drawn;
    };
    for (const Case C : {Case{-1, 3, 1, false}, Case{0, 0, 1, false}, Case{0, 3, 1, true},
                         Case{1.4f, 3, 1, true}, Case{1.4f, 3, 0, true}}) {
        SCOPED_TRACE(testing::Message() << C.SC << " " << C.Win_Rows << " " << C.Colour);
        Set_Layout(State, 120, 30, [](int, int) { return 100; });
        State.Settings.Dens_Color = static_cast<std::int16_t>(C.Colour);
        Layout_Results& R = State.Layout.Results;
        R.Stat_SC = C.SC;
        R.Win_Rows = C.Win_Rows;
        R.Win_Cols = 4;
        R.Dry_Col = 2;
        R.Dry_Row = 5;
        R.Wet_Col = 10;
        R.Wet_Row = 1;
        Print();
        std::vector<Recorded_Op> Windows;
        bool After_Cells = false;
        for (const Recorded_Op& Op : Canvas->Ops()) {
            After_Cells = After_Cells || (Op.What == Kind::Rect && Op.Fill == White);
            if (After_Cells && Op.What == Kind::Rect && !Op.Fill) {
                Windows.push_back(Op);
            }
        }
        if (!C.Drawn) {
            EXPECT_TRUE(Windows.empty());
            continue;
        }
        ASSERT_EQ(Windows.size(), 2u);
        EXPECT_EQ(Windows[0].A, QPointF(2 * Cell, 5 * Cell));
        EXPECT_EQ(Windows[0].B, QPointF(6 * Cell, 8 * Cell));
        EXPECT_EQ(Windows[1].A, QPointF(10 * Cell, 1 * Cell));
        EXPECT_EQ(Windows[0].Color, C.Colour ? QColor(255, 0, 0) : Black);
        EXPECT_EQ(Windows[1].Color, C.Colour ? QColor(0, 255, 0) : Black);
        EXPECT_EQ(Windows[0].Style, Line_Style::Solid);
        EXPECT_EQ(Windows[1].Style, C.Colour ? Line_Style::Solid : Line_Style::Dash);
    }
}

// Numbered white circles at the heads only when asked for.
TEST_F(LayoutDensogramReport, NumbersTheHeadsOnlyWhenAsked) {
    Set_Layout(State, 120, 30, [](int, int) { return 100; });
    State.Layout.Lay_Heads.assign(3, {});
    State.Layout.Lay_Heads[1].X = 10;
    State.Layout.Lay_Heads[1].Y = 5;
    State.Layout.Lay_Heads[2].X = 20.5f;
    State.Layout.Lay_Heads[2].Y = 7;
    State.Layout.Head_Info.assign(3, {});
    State.Layout.Head_Info[1].Profile_No = 1;
    State.Layout.Head_Info[2].Profile_No = 12;
    for (const bool Identify : {false, true}) {
        SCOPED_TRACE(Identify);
        State.Layout.Identify_Heads = Identify;
        const Recording_Canvas& C = Print();
        const std::vector<Recorded_Op> Circles = Of_Kind(Kind::Ellipse);
        if (!Identify) {
            EXPECT_TRUE(Circles.empty());
            EXPECT_EQ(C.Find_Text(QStringLiteral("12")), nullptr);
            continue;
        }
        ASSERT_EQ(Circles.size(), 2u);
        EXPECT_EQ((Circles[1].A + Circles[1].B) / 2, QPointF(20.5 * Cell, 7 * Cell));
        EXPECT_NEAR(Circles[1].B.x() - Circles[1].A.x(), 140, 1e-6);
        EXPECT_EQ(Circles[1].Fill, White);
        const Recorded_Op* Twelve = C.Find_Text(QStringLiteral("12"));
        ASSERT_NE(Twelve, nullptr);
        EXPECT_EQ(Twelve->Font.Size, 5);
        EXPECT_EQ(Twelve->Font.Name, QStringLiteral("Arial"));
    }
}

// Drawing points joined by their pen flags give lines; polygons are filled
// dark grey (tools 0 and 1) or left open (tool 2) on whole printer dots at
// the cells they cover.
TEST_F(LayoutDensogramReport, DrawsTheLayoutsLinesAndPolygons) {
    Set_Layout(State, 120, 30, [](int, int) { return 100; });
    Layout_State& L = State.Layout;
    L.Draw_Pts = {{}, {1, 1, 0}, {5, 1, -1}, {5, 9, 0}, {9, 9, -1}};
    L.Poly_Info = {{3, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 2}, {3, 2}, {7, 7}, {8, 7}, {8, 8}, {7, 7}};
    L.Num_Poly = 2;
    Print();
    std::vector<Recorded_Op> Lines;
    for (const Recorded_Op& Op : Of_Kind(Kind::Line)) {
        if (Op.Page == 1 && Op.Color == Black && Op.A.y() >= 0 && Op.A.x() >= 0 &&
            (Op.A == QPointF(Cell, Cell) || Op.A == QPointF(5 * Cell, 9 * Cell))) {
            Lines.push_back(Op);
        }
    }
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0].B, QPointF(5 * Cell, Cell));
    EXPECT_EQ(Lines[1].B, QPointF(9 * Cell, 9 * Cell));

    const std::vector<Recorded_Op> Polygons = Of_Kind(Kind::Polygon);
    ASSERT_EQ(Polygons.size(), 2u);
    EXPECT_EQ(Polygons[0].Fill, QColor(128, 128, 128));
    EXPECT_FALSE(Polygons[1].Fill.has_value());
    // Recorded in device dots: whole numbers.
    EXPECT_NEAR(Polygons[0].A.x(), std::round(Polygons[0].A.x()), 1e-6);
    EXPECT_NEAR(Polygons[0].A.y(), std::round(Polygons[0].A.y()), 1e-6);
}

// A printer failing after the header is reported once and ends the report;
// the layout's grid and counts are as before and a reprint prints it whole.
TEST_F(LayoutDensogramReport, PrinterFailureEndsTheReportOnce) {
    Set_Layout(State, 50, 49, [](int X, int) { return X; });
    const Array2D<std::int16_t> Before = State.Layout.Cell_Map;
    Canvas.emplace();
    Canvas->Fail_At(40);
    Print_Layout_Densogram(*Canvas, State, [] {});
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
    EXPECT_TRUE(State.Reports.Print_Err);
    EXPECT_FALSE(Canvas->Document_Open());
    EXPECT_LT(Canvas->Ops().size(), 45u);
    EXPECT_EQ(State.Layout.Lay_Width, 50);
    EXPECT_TRUE(State.Layout.Cell_Map == Before);

    Print();
    EXPECT_EQ(Script->Messages().size(), 1u);
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_EQ(Canvas->Ops().back().What, Kind::End_Doc);
}

// A header that fails at once leaves everything as it was.
TEST_F(LayoutDensogramReport, FailingHeaderChangesNothing) {
    Set_Layout(State, 50, 50, [](int, int) { return 10; });
    State.Reports.Data_Max = 77;
    Canvas.emplace();
    Canvas->Fail_At(1);
    Print_Layout_Densogram(*Canvas, State, [this] { ++Hidden; });
    EXPECT_EQ(Script->Messages().size(), 1u);
    EXPECT_FALSE(State.Layout.Lay_Refined);
    EXPECT_EQ(Hidden, 0);
    EXPECT_FLOAT_EQ(State.Reports.Data_Max, 77);
}

} // namespace
} // namespace olpra
