/*
 * Tests for Layout_Geometry, which fits a grid onto a page below a top band, and for Print_Layout,
 * which draws a layout report onto a recording canvas. Page_Recorder fixes the page at 4800 x 6300
 * dots and keeps the pen behind each line, polygon and ellipse, keyed by operation index. The
 * LayoutDrawing fixture builds a Program_State, prints it, and then finds the white band over the
 * table, whose bottom edge is the top margin the grid geometry was computed with. Each drawing
 * test first locates that band with Geometry and checks only the operations before it, which are
 * the grid and its contents.
 */
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "layout_eval/layout_drawing_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/recording_canvas.h"

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;

TEST(LayoutGeometry, UnitIsSixtyThirtyOrWhatFits) {
    // Wp x Hp is the page, T the top band, W x H the grid and C the expected dots per unit; the
    // cases fit X0 = (Wp - W * C) / 2 and Y0 = T + (Hp - T - H * C) / 2.
    struct Case {
        double Wp, Hp, T;
        int W, H;
        int C;
        double X0, Y0;
    };
    // First case: 50 x 60 = 3000 dots wide gives X0 = (4800 - 3000) / 2 = 900, and 40 x 60 = 2400
    // high gives Y0 = 1500 + (4800 - 2400) / 2 = 2700.
    const Case Cases[] = {
        {4800, 6300, 1500, 50, 40, 60, 900, 2700},
        {4800, 6300, 1500, 100, 80, 30, 900, 2700},
        {4800, 6300, 1500, 200, 200, 21, 300, 1800},
        // a = 31, 59, 60 and 30 on a page tall enough.
        {3700, 99999, 0, 100, 1, 30, 350, (99999 - 30) / 2.0},
        {6500, 99999, 0, 100, 1, 30, 1750, (99999 - 30) / 2.0},
        {6600, 99999, 0, 100, 1, 60, 300, (99999 - 60) / 2.0},
        {3600, 99999, 0, 100, 1, 30, 300, (99999 - 30) / 2.0},
        // The height decides: b = 25.
        {99999, 2100, 0, 1, 60, 25, (99999 - 25) / 2.0, 300},
        // A page too small still gets one dot a unit.
        {500, 6300, 1500, 200, 200, 1, 150, 1500 + (4800 - 200) / 2.0},
        {4800, 1000, 1500, 10, 10, 1, 2395, 1500 + (-500 - 10) / 2.0},
    };
    for (const Case& K : Cases) {
        // Labels each failure with the page and grid size of its case.
        SCOPED_TRACE(testing::Message() << K.Wp << " x " << K.Hp << ", " << K.W << " x " << K.H);
        const Layout_Page_Geometry G = Layout_Geometry(K.Wp, K.Hp, K.T, K.W, K.H);
        EXPECT_EQ(G.C, K.C);
        EXPECT_DOUBLE_EQ(G.X0, K.X0);
        EXPECT_DOUBLE_EQ(G.Y0, K.Y0);
    }
}

// A page of 4800 x 6300 dots that also keeps the pens of lines, polygons
// and arcs (width, style, radius lines).
class Page_Recorder : public Recording_Canvas {
public:
    // Only the ellipse override sets the two pie flags; lines and polygons keep them false.
    struct Pen_Note {
        platform::Pen_State Pen;
        bool Pie_Start = false;
        bool Pie_End = false;
    };

    Page_Recorder() { Scale_Default(); }

    // The pen of operation I, when it drew with one.
    const Pen_Note* Pen_Of(std::size_t I) const {
        // Null for every operation index no override below stored a note for, such as texts.
        const auto It = Pens_.find(I);
        return It == Pens_.end() ? nullptr : &It->second;
    }

protected:
    // The fixed size lets Geometry call Layout_Geometry with 4800 x 6300 and get the geometry the
    // report used.
    QSizeF Device_Size() const override { return {4800, 6300}; }
    void Device_Line(QPointF A, QPointF B, const platform::Pen_State& Pen) override {
        // The base call records first, so Ops().size() - 1 afterwards is the index Pen_Of callers
        // look up in Ops().
        Recording_Canvas::Device_Line(A, B, Pen);
        Pens_[Ops().size() - 1] = {Pen};
    }
    void Device_Polygon(const QPolygonF& Points, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Recording_Canvas::Device_Polygon(Points, Pen, Fill);
        Pens_[Ops().size() - 1] = {Pen};
    }
    void Device_Ellipse(const QRectF& Bounds, double Start, double Span, bool Pie_Start,
                        bool Pie_End, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Recording_Canvas::Device_Ellipse(Bounds, Start, Span, Pie_Start, Pie_End, Pen, Fill);
        // Keeps the pie flags so tests can check that a sector's radius lines are drawn at both
        // ends.
        Pens_[Ops().size() - 1] = {Pen, Pie_Start, Pie_End};
    }

private:
    // Operation index to pen note; only drawing calls that pass a pen get an entry.
    std::map<std::size_t, Pen_Note> Pens_;
};

// Colours matched against recorded operations: sprinkler shapes use dark blue, head-number circles
// dark green, filled polygons dark grey.
const QColor Dark_Blue(0, 0, 128);
const QColor Dark_Green(0, 128, 0);
const QColor Dark_Grey(128, 128, 128);

class LayoutDrawing : public testing::Test {
protected:
    // The organisation name is what the header test counts; 50 x 40 with 1-unit cells is the
    // default grid, and tests call Size to change it.
    LayoutDrawing() {
        State.Reports.Org_Name = "Irrigation Lab";
        State.Reports.Report_Sub_Head = "North field";
        Size(50, 40);
        State.Layout.Unit_Length = 1;
    }

    void Size(int W, int H) {
        State.Layout.Lay_Width = W;
        State.Layout.Lay_Height = H;
    }

    // Appends a head and its report record in step, raises Num_Profiles to the largest profile
    // seen, and returns a reference into Lay_Heads that a later push_back may invalidate.
    Layout_Sprinkler& Add_Head(std::int16_t Type, float X, float Y, std::int16_t Rotation,
                               std::int16_t Profile) {
        Layout_Sprinkler S;
        S.Type_Index = Type;
        S.X = X;
        S.Y = Y;
        S.Rotation = Rotation;
        // Radius 10 is what the sector test checks: 10 units of 60 dots each side of the head
        // gives a 1200-dot width.
        S.Radius = 10;
        State.Layout.Lay_Heads.push_back(S);
        Spr_Report_Rec R;
        R.Sprinkler_Name = "Spray";
        R.Profile_No = Profile;
        State.Layout.Head_Info.push_back(R);
        State.Layout.Num_Profiles = std::max(State.Layout.Num_Profiles, Profile);
        return State.Layout.Lay_Heads.back();
    }

    // The caption stays fixed whatever size is set; the '&' does not appear in the printed text,
    // which tests look up as "Grid Size: 50 x 40".
    void Print(Page_Recorder& P) { Print_Layout(P, State, QStringLiteral("&Grid Size: 50 x 40")); }

    // The first text operation printed after the table's first print, and
    // the geometry the page was drawn with.
    struct Drawn {
        // Bottom edge of the white band, used as the top margin T when the geometry is computed
        // again.
        double T = 0;
        Layout_Page_Geometry G;
        std::size_t Wipe = 0; // index of the white band over the table
    };
    // Scans every operation and keeps the last white rectangle from (0, 0) that spans the full
    // 4800-dot width, then recomputes the page geometry from its height and the current grid size.
    Drawn Geometry(const Page_Recorder& P) const {
        Drawn D;
        const auto& Ops = P.Ops();
        for (std::size_t I = 0; I < Ops.size(); ++I) {
            const Recorded_Op& Op = Ops[I];
            if (Op.What == Recorded_Op::Kind::Rect && Op.Fill == QColor(Qt::white) &&
                Op.A == QPointF(0, 0) && Op.B.x() == 4800) {
                D.T = Op.B.y();
                D.Wipe = I;
            }
        }
        // Wipe stays 0 when no band is found, so index 0 is treated as not found.
        EXPECT_GT(D.Wipe, 0u) << "no white band";
        D.G = Layout_Geometry(4800, 6300, D.T, State.Layout.Lay_Width, State.Layout.Lay_Height);
        return D;
    }

    // The digits of size 4 whose left edge is at X, read top to bottom, above
    // (Above) or below the grid.
    static QString Column_Digits(const Page_Recorder& P, double X, double Y0, bool Above) {
        std::vector<std::pair<double, QString>> Found;
        for (const Recorded_Op& Op : P.Texts()) {
            // Keeps 4-point texts whose left edge is exactly at X, on the chosen side of Y0.
            if (Op.Font.Size == 4 && std::abs(Op.A.x() - X) < 1e-6 && (Op.A.y() < Y0) == Above) {
                Found.emplace_back(Op.A.y(), Op.Text);
            }
        }
        // Pairs sort by y first, so stacked digits "1", "0", "0" join top to bottom as "100".
        std::sort(Found.begin(), Found.end());
        QString Out;
        for (const auto& F : Found) {
            Out += F.second;
        }
        return Out;
    }

    Program_State State;
    // Collects the dialog messages and beeps that the failure test checks.
    platform::Scoped_Script Script;
};

TEST_F(LayoutDrawing, OnePageGridCaptionAndTheHeaderPrintedTwice) {
    Add_Head(Full_Circle, 10, 10, 0, 1);
    Add_Head(Full_Circle, 20, 10, 0, 1);
    Add_Head(Full_Circle, 30, 10, 0, 2);
    // The third head now has no report record; the numbers below expect it labelled "0".
    State.Layout.Head_Info.pop_back(); // an evaluation that stopped early
    Page_Recorder P;
    Print(P);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_EQ(P.Pages(), 1);
    ASSERT_FALSE(P.Ops().empty());
    EXPECT_EQ(P.Ops().back().What, Recorded_Op::Kind::End_Doc);

    const Drawn D = Geometry(P);
    // A 50 x 40 grid fits at 60 dots a unit with X0 900, as in the first geometry case.
    EXPECT_EQ(D.G.C, 60);
    EXPECT_EQ(D.G.X0, 900);
    const double Y0 = D.G.Y0;
    // Bottom edge of the grid: 40 rows of 60 dots below Y0.
    const double Yb = Y0 + 40 * 60;
    // The dotted outline of the grid and its 49 + 39 inner lines.
    int Grid_Lines = 0;
    bool Outline = false;
    // Only operations before the band are the grid drawing; the header and table printed after it
    // are ignored.
    for (std::size_t I = 0; I < D.Wipe; ++I) {
        const Recorded_Op& Op = P.Ops()[I];
        if (Op.What == Recorded_Op::Kind::Rect && Op.A == QPointF(900, Y0) &&
            Op.B == QPointF(3900, Yb)) {
            EXPECT_EQ(Op.Style, platform::Line_Style::Dot);
            EXPECT_FALSE(Op.Fill.has_value());
            Outline = true;
        }
        if (Op.What == Recorded_Op::Kind::Line && Op.Style == platform::Line_Style::Dot) {
            ++Grid_Lines;
        }
    }
    EXPECT_TRUE(Outline);
    EXPECT_EQ(Grid_Lines, 50 + 40);

    // White number circles, radius 0.75 of the 4-point "0" (96 dots high).
    std::vector<QString> Numbers;
    for (std::size_t I = 0; I < D.Wipe; ++I) {
        const Recorded_Op& Op = P.Ops()[I];
        if (Op.What == Recorded_Op::Kind::Ellipse && Op.Color == Dark_Green) {
            EXPECT_EQ(Op.Fill, QColor(Qt::white));
            // Diameter 144 is twice 0.75 of the 96-dot height.
            EXPECT_DOUBLE_EQ(Op.B.x() - Op.A.x(), 2 * 72.0);
        }
        // Size 5 texts are the head numbers, in drawing order.
        if (Op.What == Recorded_Op::Kind::Text && Op.Font.Size == 5) {
            Numbers.push_back(Op.Text);
            EXPECT_EQ(Op.Color, QColor(Qt::black));
        }
    }
    EXPECT_EQ(Numbers, (std::vector<QString>{"1", "1", "0"}));
    const Recorded_Op* One = P.Find_Text("1");
    ASSERT_NE(One, nullptr);

    // The caption, centred under the numbers, over a white box.
    const Recorded_Op* Caption = P.Find_Text("Grid Size: 50 x 40");
    ASSERT_NE(Caption, nullptr);
    EXPECT_TRUE(Caption->Font.Bold);
    EXPECT_EQ(Caption->Font.Size, 12);
    // Centred on the 2400-dot midline: the 18 characters of the caption at 120 dots each span
    // 2160, so it starts 1080 left of centre.
    EXPECT_DOUBLE_EQ(Caption->A.x(), 2400 - 18 * 120 / 2.0);
    // Placed 7.5 digit heights (720 dots) below the grid's bottom edge.
    EXPECT_DOUBLE_EQ(Caption->A.y(), Yb + 7.5 * 96);

    // The header and the table are printed again after the band is wiped.
    int Headers = 0;
    for (std::size_t I = 0; I < P.Ops().size(); ++I) {
        const Recorded_Op& Op = P.Ops()[I];
        if (Op.What == Recorded_Op::Kind::Text && Op.Text == "Irrigation Lab") {
            ++Headers;
            if (Headers == 2) {
                // The second header must follow the band, so it was printed over the wiped area.
                EXPECT_GT(I, D.Wipe);
            }
        }
    }
    EXPECT_EQ(Headers, 2);
}

TEST_F(LayoutDrawing, AxisDigitsReadDownwardAndStopAtTheLastLine) {
    struct Case {
        int W;
        std::vector<std::pair<int, QString>> Lines; // line, digits read downward
        int Absent;                                 // a line beyond the grid
    };
    // At widths 125 and 95 the last line expects only "5", and the first line past the grid
    // expects no digits.
    const Case Cases[] = {
        {125, {{0, "0"}, {7, "7"}, {10, "10"}, {100, "100"}, {120, "120"}, {125, "5"}}, 130},
        {95, {{90, "90"}, {95, "5"}}, 100},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.W);
        // Height 12 keeps the grid short; only the width changes between cases.
        Size(K.W, 12);
        Page_Recorder P;
        Print(P);
        const Drawn D = Geometry(P);
        const double C = D.G.C;
        const double Yb = D.G.Y0 + 12 * C;
        const double Tw = 40; // "0" at 4 points
        for (const auto& [Line, Digits] : K.Lines) {
            SCOPED_TRACE(Line);
            // Each column of digits starts half a digit width left of its grid line, so the column
            // is centred on the line.
            const double X = D.G.X0 + C * Line - Tw / 2;
            EXPECT_EQ(Column_Digits(P, X, D.G.Y0, true), Digits);
            // Lines are labelled identically above and below the grid.
            EXPECT_EQ(Column_Digits(P, X, Yb, false), Digits);
        }
        const double Beyond = D.G.X0 + C * K.Absent - Tw / 2;
        EXPECT_TRUE(Column_Digits(P, Beyond, D.G.Y0, true).isEmpty());
        EXPECT_TRUE(Column_Digits(P, Beyond, Yb, false).isEmpty());

        // Row 10: "1" then "0" left of the grid and right of it.
        const double Y = D.G.Y0 + C * 10 - 96 / 2.0;
        const double Xr = D.G.X0 + C * K.W;
        // Digits by their left edge, to the nearest dot.
        std::map<long, QString> Left;
        std::map<long, QString> Right;
        for (const Recorded_Op& Op : P.Texts()) {
            if (Op.Font.Size == 4 && std::abs(Op.A.y() - Y) < 1e-6) {
                (Op.A.x() < D.G.X0 ? Left : Right)[std::lround(Op.A.x())] = Op.Text;
            }
        }
        const auto At = [](double X) { return std::lround(X); };
        // On the left, "1" and "0" end one digit width before the grid; on the right they start
        // two digit widths after its right edge. The maps keyed by rounded x must hold exactly
        // these two digits.
        EXPECT_EQ(Left, (std::map<long, QString>{{At(D.G.X0 - 4 * Tw), "1"},
                                                 {At(D.G.X0 - 3 * Tw), "0"}}));
        EXPECT_EQ(Right, (std::map<long, QString>{{At(Xr + 2 * Tw), "1"}, {At(Xr + 3 * Tw), "0"}}));
    }
}

// Lines join a point to the one before only where its pen flag is set; they
// are solid whatever the last polygon left (here one with no outline).
TEST_F(LayoutDrawing, PolygonsAndPenFlags) {
    Layout_State& L = State.Layout;
    // Each polygon is a header entry holding 3 and its tool, then four points whose last repeats
    // the first; the bordered polygon is drawn filled and outlined, Tool_Line only outlined, and
    // Tool_Polygon filled with no outline.
    L.Poly_Info = {{3, Tool_Bordered_Polygon},
                   {1.51f, 1},
                   {5, 1},
                   {5, 5},
                   {1.51f, 1},
                   {3, Tool_Line},
                   {6, 6},
                   {8, 6},
                   {8, 8},
                   {6, 6},
                   {3, Tool_Polygon},
                   {10, 10},
                   {12, 10},
                   {12, 12},
                   {10, 10}};
    L.Num_Poly = 3;
    // Entries are x, y and a pen flag, the first left empty; -1 joins a point to the one before,
    // so (1, 20)-(5, 20) and (1, 25)-(5, 25) are drawn, but (5, 20) is not joined to (1, 25).
    L.Draw_Pts = {{}, {1, 20, 0}, {5, 20, -1}, {1, 25, 0}, {5, 25, -1}};
    Page_Recorder P;
    Print(P);
    const Drawn D = Geometry(P);
    const double X0 = D.G.X0;
    const double Y0 = D.G.Y0;

    struct Poly {
        std::optional<QColor> Fill;
        platform::Line_Style Style;
        QPointF First;
    };
    std::vector<Poly> Polys;
    std::vector<std::pair<QPointF, QPointF>> Wide;
    // Collects polygons and the width-4 lines; other lines, such as the grid, are skipped.
    for (std::size_t I = 0; I < D.Wipe; ++I) {
        const Recorded_Op& Op = P.Ops()[I];
        const Page_Recorder::Pen_Note* Pen = P.Pen_Of(I);
        if (Op.What == Recorded_Op::Kind::Polygon) {
            ASSERT_NE(Pen, nullptr);
            EXPECT_EQ(Pen->Pen.Width, 4);
            EXPECT_EQ(Op.Color, QColor(Qt::black));
            Polys.push_back({Op.Fill, Pen->Pen.Style, Op.A});
        }
        if (Op.What == Recorded_Op::Kind::Line && Pen != nullptr && Pen->Pen.Width == 4) {
            EXPECT_EQ(Pen->Pen.Style, platform::Line_Style::Solid);
            EXPECT_EQ(Op.Color, QColor(Qt::black));
            Wide.emplace_back(Op.A, Op.B);
        }
    }
    ASSERT_EQ(Polys.size(), 3u);
    EXPECT_EQ(Polys[0].Fill, Dark_Grey);
    EXPECT_EQ(Polys[0].Style, platform::Line_Style::Solid);
    // Corners on whole dots: 1.51 units of 60 dots is 90.6, printed at 91.
    EXPECT_EQ(Polys[0].First, QPointF(X0 + 91, std::round(Y0 + 60)));
    EXPECT_FALSE(Polys[1].Fill.has_value());
    EXPECT_EQ(Polys[1].Style, platform::Line_Style::Solid);
    EXPECT_EQ(Polys[2].Fill, Dark_Grey);
    // The last polygon leaves an invisible pen, and the lines below are still expected solid.
    EXPECT_EQ(Polys[2].Style, platform::Line_Style::Invisible);

    // Rounds to whole dots as the report does for corners and line ends.
    const auto Dot = [&](double X, double Y) {
        return QPointF(std::round(X0 + 60 * X), std::round(Y0 + 60 * Y));
    };
    const std::vector<std::pair<QPointF, QPointF>> Expected = {{Dot(1, 20), Dot(5, 20)},
                                                               {Dot(1, 25), Dot(5, 25)}};
    EXPECT_EQ(Wide, Expected);
}

TEST_F(LayoutDrawing, SectorsTurnWithTheHeadAndStripsHangFromIt) {
    struct Case {
        std::int16_t Rotation;
        double Start_Degrees, Span_Degrees;
    };
    // The start angle is 270 degrees minus the rotation, and at rotation 270 the expected start is
    // 360 rather than 0; the span stays 90.
    for (const Case& K : {Case{0, 270, 90}, Case{90, 180, 90}, Case{270, 360, 90}}) {
        SCOPED_TRACE(K.Rotation);
        // The first resize leaves one default head and record; later passes trim back to it,
        // dropping the head the previous pass added.
        State.Layout.Lay_Heads.resize(1);
        State.Layout.Head_Info.resize(1);
        Layout_Sprinkler& S = Add_Head(Quarter_Circle, 25, 20, K.Rotation, 1);
        // The sector's angles are given in radians.
        S.Shape1 = -3 * Lay_Pi / 2;
        S.Shape2 = -2 * Lay_Pi;
        Page_Recorder P;
        Print(P);
        const Drawn D = Geometry(P);
        bool Found = false;
        for (std::size_t I = 0; I < D.Wipe; ++I) {
            const Recorded_Op& Op = P.Ops()[I];
            if (Op.What != Recorded_Op::Kind::Ellipse || Op.Color != Dark_Blue) {
                continue;
            }
            Found = true;
            // Radius 10 units of 60 dots about the head.
            EXPECT_DOUBLE_EQ(Op.B.x() - Op.A.x(), 1200);
            // The arc's bounds are centred on the head's x, 25 units of 60 dots from X0.
            EXPECT_DOUBLE_EQ((Op.A.x() + Op.B.x()) / 2, D.G.X0 + 25 * 60);
            EXPECT_NEAR(Op.Degrees, K.Start_Degrees, 1e-4);
            // The recorder keeps an ellipse's span in its Text, read back here as a number.
            EXPECT_NEAR(Op.Text.toDouble(), K.Span_Degrees, 1e-4);
            EXPECT_FALSE(Op.Fill.has_value());
            const Page_Recorder::Pen_Note* Pen = P.Pen_Of(I);
            ASSERT_NE(Pen, nullptr);
            EXPECT_TRUE(Pen->Pie_Start);
            EXPECT_TRUE(Pen->Pie_End);
            EXPECT_EQ(Pen->Pen.Width, 1);
        }
        EXPECT_TRUE(Found);
    }

    // A half-circle strip whose head is on the left edge of its rectangle.
    struct Strip {
        std::int16_t Rotation;
        QRectF Extent; // in grid units about the head
    };
    // At rotation 0 the rectangle from the shape values runs 6 units right of the head and 2 above
    // and below; at rotation 90 it runs 6 units down and 2 to each side.
    for (const Strip& K : {Strip{0, QRectF(0, -2, 6, 4)}, Strip{90, QRectF(-2, 0, 4, 6)}}) {
        SCOPED_TRACE(K.Rotation);
        State.Layout.Lay_Heads.resize(1);
        State.Layout.Head_Info.resize(1);
        // Shape values: left edge 0, top -2, right 6, bottom 2, in units about the head.
        Layout_Sprinkler& S = Add_Head(Half_Strip, 25, 20, K.Rotation, 1);
        S.Shape1 = 0;
        S.Shape2 = -2;
        S.Shape3 = 6;
        S.Shape4 = 2;
        Page_Recorder P;
        Print(P);
        const Drawn D = Geometry(P);
        // Bounding box over the four dark-blue sides, compared with the expected extent.
        double Left = 1e9, Top = 1e9, Right = -1e9, Bottom = -1e9;
        int Sides = 0;
        for (std::size_t I = 0; I < D.Wipe; ++I) {
            const Recorded_Op& Op = P.Ops()[I];
            if (Op.What == Recorded_Op::Kind::Line && Op.Color == Dark_Blue) {
                ++Sides;
                for (const QPointF& Q : {Op.A, Op.B}) {
                    Left = std::min(Left, Q.x());
                    Right = std::max(Right, Q.x());
                    Top = std::min(Top, Q.y());
                    Bottom = std::max(Bottom, Q.y());
                }
            }
        }
        EXPECT_EQ(Sides, 4);
        const double Hx = D.G.X0 + 25 * 60;
        const double Hy = D.G.Y0 + 20 * 60;
        // A tolerance allows for rounding in the rotated corners.
        EXPECT_NEAR(Left, Hx + 60 * K.Extent.left(), 1e-3);
        EXPECT_NEAR(Right, Hx + 60 * K.Extent.right(), 1e-3);
        EXPECT_NEAR(Top, Hy + 60 * K.Extent.top(), 1e-3);
        EXPECT_NEAR(Bottom, Hy + 60 * K.Extent.bottom(), 1e-3);
    }
}

// A printer that fails in the header or half-way through the drawing says so
// once; nothing is printed after the failure.
TEST_F(LayoutDrawing, PrinterFailureIsReportedOnceAndEndsTheReport) {
    Add_Head(Full_Circle, 10, 10, 0, 1);
    // Fail_At counts operations: at 1 only End_Doc is recorded; at 3 two operations come before,
    // and four are expected in all, End_Doc last.
    for (const int Fail_At : {1, 3, 60, 200}) {
        SCOPED_TRACE(Fail_At);
        // The log is cleared so each pass expects exactly one message and one beep.
        Script->Clear_Log();
        Page_Recorder P;
        P.Fail_At(Fail_At);
        Print(P);
        EXPECT_TRUE(State.Reports.Print_Err);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Script->Beeps(), 1);
        ASSERT_FALSE(P.Ops().empty());
        EXPECT_EQ(P.Ops().back().What, Recorded_Op::Kind::End_Doc);
        const std::size_t Before = static_cast<std::size_t>(Fail_At - 1);
        EXPECT_EQ(P.Ops().size(), Before + (Before > 0 ? 2u : 1u));
    }
}

} // namespace
} // namespace olpra
