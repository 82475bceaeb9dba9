/*
 * Prints densogram reports onto canvases and checks the result. Most tests print through
 * Print_Densogram onto a Recording_Canvas, which keeps a list of drawing operations. Body_Of sorts
 * the operations that come after the last text into cells, windows, laterals and head marks, and
 * the tests check their geometry, styles and colours against page units of C per cell. The
 * fixture's Program_State is changed by the report itself (refinement for paper, exchanged
 * spacings, data source), so the tests also read it back after printing. Scripted dialogs record
 * messages and beeps, and the last test prints a real PDF and reads it with poppler tools.
 */
#include "reports/densogram_report.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"
#include "engine/refine.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// One printed grid cell, in page units.
constexpr double C = 50;
// The recorder's paper and drawable area, in twips.
constexpr double Paper_W = 12240, Paper_H = 15840;
// The drawable area is 360 twips smaller than the paper in each direction; device positions are
// page twips scaled by Drawable over Paper.
constexpr double Drawable_W = 11880, Drawable_H = 15480;

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
// Outline expected on one head mark of the repeating offset grid case; every other mark has a
// black outline.
const QColor Dark_Green(2, 96, 12);

// Tolerance for exact page positions; checks at fractions such as one third of the pattern use
// 1e-3 instead.
constexpr double Tol = 1e-6;

// The page's body: what was drawn after the last text of the header and the
// statistics box.
struct Body {
    // A Rect with a fill and an invisible pen counts as a cell; every other Rect, filled or not,
    // goes to Windows.
    std::vector<Recorded_Op> Cells;   // painted squares (no outline)
    std::vector<Recorded_Op> Windows; // outline boxes
    std::vector<Recorded_Op> Lines;   // laterals
    std::vector<Recorded_Op> Marks;   // head marks
};

// Start ends one past the last Text operation, so header and statistics-box drawing is skipped.
// With no text at all, Start stays 0 and the whole recording counts as body.
Body Body_Of(const Recording_Canvas& P) {
    const auto& Ops = P.Ops();
    std::size_t Start = 0;
    for (std::size_t I = 0; I < Ops.size(); ++I) {
        if (Ops[I].What == Kind::Text) {
            Start = I + 1;
        }
    }
    Body B;
    for (std::size_t I = Start; I < Ops.size(); ++I) {
        const Recorded_Op& Op = Ops[I];
        switch (Op.What) {
        case Kind::Rect:
            (Op.Fill && Op.Style == Line_Style::Invisible ? B.Cells : B.Windows).push_back(Op);
            break;
        case Kind::Line:
            B.Lines.push_back(Op);
            break;
        case Kind::Ellipse:
            B.Marks.push_back(Op);
            break;
        // Text, document start and end, and other kinds are left out of the body.
        default:
            break;
        }
    }
    return B;
}

// Counts over the whole recording, header included, not just the body.
int Count(const Recording_Canvas& P, Kind What) {
    return static_cast<int>(std::count_if(P.Ops().begin(), P.Ops().end(),
                                          [&](const auto& Op) { return Op.What == What; }));
}

// The midpoint of the two recorded corners, which for an ellipse is the disc's centre.
QPointF Centre(const Recorded_Op& Mark) {
    return (Mark.A + Mark.B) / 2;
}

// Remembers where the first painted square landed on the device (twips of
// the drawable area), to see the pattern's placement on the page.
class Placement_Canvas : public Recording_Canvas {
public:
    // Only the first invisible-pen rectangle is kept, in device twips after the canvas's scaling;
    // later cells never overwrite it.
    std::optional<QRectF> First_Cell;

protected:
    // Forwards to the base class after noting the rectangle, so the recorded operations are the
    // same as on a plain Recording_Canvas.
    void Device_Rect(const QRectF& R, const platform::Pen_State& Pen,
                     std::optional<QColor> Fill) override {
        if (!First_Cell && Pen.Style == Line_Style::Invisible) {
            First_Cell = R;
        }
        Recording_Canvas::Device_Rect(R, Pen, Fill);
    }
};

class DensogramReport : public testing::Test {
protected:
    // Grey single-colour densogram. Both windows are 2 columns by 3 rows: the dry one at column 3,
    // row 4 and the wet one at column 1, row 2, as WindowsInColourAndInGrey expects.
    DensogramReport() {
        test::Set_Report_State(State, "Densogram");
        State.Settings.Dens_Multi = false;
        State.Settings.Dens_Color = 0;
        State.Profile.Catch_Spc = 2;
        // Fields in the order type, head spacing, lateral spacing, offset, pattern width, data
        // source, as the later cases fill them.
        State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Profile};
        State.Stats.SC_Win_Cols = 2;
        State.Stats.SC_Win_Rows = 3;
        State.Stats.Dry_Col = 3;
        State.Stats.Dry_Row = 4;
        State.Stats.Wet_Col = 1;
        State.Stats.Wet_Row = 2;
    }

    // A hand-made pattern of Rows x Cols cells holding 1 to 5, every cell
    // painted in grey.
    void Set_Grid(int Rows, int Cols, std::int16_t Mirror_Rows, std::int16_t Mirror_Cols,
                  float Scale = 1) {
        // Grid_Refine is reset to 1 so every call starts from an unrefined pattern, whatever an
        // earlier print did. Values are Scale × (1 + (I + J) % 5); for example cell (1, 1) holds
        // 3. With Scale 1 the largest is 5, which is the Data_Max the refinement test expects.
        // Redim starts at 0, so row 0 and column 0 exist and hold 0.
        Grid_State& G = State.Grid;
        G.Grid_Rows = static_cast<std::int16_t>(Rows);
        G.Grid_Cols = static_cast<std::int16_t>(Cols);
        G.Mirror_Rows = Mirror_Rows;
        G.Mirror_Cols = Mirror_Cols;
        G.Grid_Refine = 1;
        G.Cur_Grid.Redim(0, Rows, 0, Cols, 0.0f);
        for (int I = 1; I <= Rows; ++I) {
            for (int J = 1; J <= Cols; ++J) {
                G.Cur_Grid(I, J) = Scale * static_cast<float>(1 + (I + J) % 5);
            }
        }
    }

    // A radial profile that falls from 1.0 at the head to 0.2 at 20 feet.
    void Set_Profile() {
        // K runs from 0 to 10 at a catch spacing of 2, so the 11 values cover 0 to 20 feet. K = 10
        // gives 1 - 0.8 = 0.2. fill clears whatever lies beyond.
        Radial_Profile& P = State.Profile;
        P.Catch_Vals.fill(0);
        for (int K = 0; K <= 10; ++K) {
            P.Catch_Vals[static_cast<std::size_t>(K)] = 1.0f - 0.08f * static_cast<float>(K);
        }
        P.Num_Catch = 10;
        P.Catch_Spc = 2;
        P.Leg_Extent = 20;
        P.Radius_Throw = 20;
    }

    // A fresh canvas for each print; the report may change State, which the tests then inspect.
    Recording_Canvas Print(const Measured_Grid* Measured = nullptr) {
        Recording_Canvas P;
        Print_Densogram(P, State, Inputs, Measured);
        return P;
    }

    // Width of the whole printed pattern in page units, read from the grid as it stands after
    // printing. For example, 12 columns mirrored twice give 24 × 50 = 1200.
    double W() const { return State.Grid.Mirror_Cols * State.Grid.Grid_Cols * C; }
    double H() const { return State.Grid.Mirror_Rows * State.Grid.Grid_Rows * C; }

    Program_State State;
    Overlap_Inputs Inputs;
    // Scripted dialogs for the test's lifetime; their Messages and Beeps show what the report told
    // the user.
    platform::Scoped_Script Script;
};

// ---------------------------------------------------------------------------

TEST_F(DensogramReport, SingleHeadHasNoSecondTitleNoBoxNoWindows) {
    Set_Grid(10, 10, 2, 2);
    State.Spacing.Spc_Type = Single_Head;
    const Recording_Canvas P = Print();
    EXPECT_EQ(P.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_NE(P.Find_Text("Irrigation Lab"), nullptr);
    EXPECT_EQ(P.Find_Text("Distr. Uniformity"), nullptr) << "no statistics box";
    const Body B = Body_Of(P);
    EXPECT_FALSE(B.Cells.empty());
    EXPECT_TRUE(B.Windows.empty());
    EXPECT_TRUE(B.Lines.empty());
    // The only mark is the single head. A 0 to 1 fraction of nothing would give no marks, so
    // exactly one is required.
    ASSERT_EQ(B.Marks.size(), 1u);
    // The centre of the mirrored pattern, a disc of C / 3 x R.
    EXPECT_NEAR(Centre(B.Marks[0]).x(), W() / 2, Tol);
    EXPECT_NEAR(Centre(B.Marks[0]).y(), H() / 2, Tol);
    EXPECT_NEAR((B.Marks[0].B.x() - B.Marks[0].A.x()) / 2, C / 3 * State.Grid.Grid_Refine, Tol);
    EXPECT_EQ(B.Marks[0].Fill, Black);
    // A successful print shows no dialog, and closes the document once, as its last operation.
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(Count(P, Kind::End_Doc), 1);

    // Every other type has the second title line and the box.
    State.Spacing.Spc_Type = Rectangular;
    // The grid is set again because the first print may have refined State.Grid in place.
    Set_Grid(10, 10, 2, 2);
    const Recording_Canvas Q = Print();
    EXPECT_NE(Q.Find_Text("Uniformity Evaluation"), nullptr);
    EXPECT_NE(Q.Find_Text("Distr. Uniformity"), nullptr);
    // Dry and wet windows, once the type is not a single head.
    EXPECT_EQ(Body_Of(Q).Windows.size(), 2u);
}

TEST_F(DensogramReport, RefinementForPaperAndPlacement) {
    struct Case {
        int Rows, Cols;
        std::int16_t Mirror_Rows, Mirror_Cols;
        std::int16_t Refine; // after the report
        int Rows_After, Cols_After;
        int Copies;
    };
    // Each case doubles the grid (n cells become 2n - 1) while cells × mirror copies × 100 stays
    // under the limit in both directions. For example, 20 cells mirrored twice give 4000; doubled
    // to 39 cells that is 7800, doubled again to 77, refine 4. Copies is Mirror_Rows ×
    // Mirror_Cols.
    for (const Case& K : {
             // 4000 -> 39 x 39 cells (7800) -> 77 x 77.
             Case{20, 20, 2, 2, 4, 77, 77, 4},
             // 6000 -> 59 x 59 cells (11800): once.
             Case{30, 30, 2, 2, 2, 59, 59, 4},
             // Either direction too wide stops it: 12000 across.
             Case{10, 60, 1, 2, 1, 10, 60, 2},
             // An unmirrored grid: 5000, then 9900.
             Case{50, 50, 1, 1, 2, 99, 99, 1},
             // Just below the limit twice: 24 x 100 x 2 = 4800, 47 x 200 = 9400.
             Case{24, 24, 1, 2, 4, 93, 93, 2},
         }) {
        SCOPED_TRACE(testing::Message() << K.Rows << "x" << K.Cols);
        Set_Grid(K.Rows, K.Cols, K.Mirror_Rows, K.Mirror_Cols);
        Placement_Canvas P;
        Print_Densogram(P, State, Inputs, nullptr);
        EXPECT_EQ(State.Grid.Grid_Refine, K.Refine);
        EXPECT_EQ(State.Grid.Grid_Rows, K.Rows_After);
        EXPECT_EQ(State.Grid.Grid_Cols, K.Cols_After);
        // Dens_Cell_Size equals C, and Data_Max is the largest value that Set_Grid writes.
        EXPECT_EQ(State.Reports.Dens_Cell_Size, 50);
        EXPECT_FLOAT_EQ(State.Reports.Data_Max, 5.0f);
        EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 51.0f);
        const Body B = Body_Of(P);
        // One painted square for each cell of every mirrored copy; for example 4 × 77 × 77 for the
        // first case.
        EXPECT_EQ(B.Cells.size(), static_cast<std::size_t>(K.Copies * K.Rows_After * K.Cols_After));
        // The first square is cell (1, 1), reaching 4 units beyond it.
        ASSERT_FALSE(B.Cells.empty());
        // Squares reach 4 units past each side of their C cell, so neighbouring squares overlap by
        // 8.
        EXPECT_NEAR(B.Cells[0].A.x(), -4, Tol);
        EXPECT_NEAR(B.Cells[0].A.y(), -4, Tol);
        EXPECT_NEAR(B.Cells[0].B.x(), C + 4, Tol);
        // The pattern is centred across the paper less 360 twips, and in
        // the height below a band of 3100 twips; the scale spans the
        // paper's size over the printable area.
        const double Pw = K.Mirror_Cols * K.Cols_After * C;
        const double Ph = K.Mirror_Rows * K.Rows_After * C;
        // For the first case Pw = 2 × 77 × 50 = 7700, so Ox = round(4540 / 2 - 360) = 1910 and Oy
        // = round(5040 / 2 + 3100) = 5620.
        const double Ox = std::round((Paper_W - Pw) / 2 - 360);
        const double Oy = std::round((Paper_H - 3100 - Ph) / 2 + 3100);
        ASSERT_TRUE(P.First_Cell);
        // In device twips: (1910 - 4) / 12240 × 11880, about 1849.9, for the first case.
        EXPECT_NEAR(P.First_Cell->left(), (Ox - 4) / Paper_W * Drawable_W, 1e-6);
        EXPECT_NEAR(P.First_Cell->top(), (Oy - 4) / Paper_H * Drawable_H, 1e-6);
        // The printer's own coordinates again at the end.
        EXPECT_DOUBLE_EQ(P.Scale_Width(), Drawable_W);
        EXPECT_DOUBLE_EQ(P.Scale_Left(), 0);
        EXPECT_EQ(P.Fill_Style, platform::Fill_Mode::Solid);
        EXPECT_EQ(P.Fill_Color, Black);
        EXPECT_EQ(P.Draw_Width, 1);
        EXPECT_FALSE(P.Document_Open());
    }
}

// A Dens_Color of 0 means grey; both -1 and 1 count as colour.
TEST_F(DensogramReport, WindowsInColourAndInGrey) {
    struct Case {
        const char* Name;
        std::int16_t Dens_Color;
        int Grid; // rows and columns, mirrored both ways
        double R;
        QColor Dry, Wet;
        Line_Style Wet_Style;
        QColor Marks;
    };
    for (const Case& K : {
             Case{"grey, refined twice", 0, 20, 4, Black, Black, Line_Style::Dash, Black},
             Case{"colour, refined twice", -1, 20, 4, Red, Green, Line_Style::Solid, Green},
             Case{"grey, refined once", 0, 30, 2, Black, Black, Line_Style::Dash, Black},
             Case{"colour, not refined", 1, 60, 1, Red, Green, Line_Style::Solid, Green},
         }) {
        SCOPED_TRACE(K.Name);
        State.Settings.Dens_Color = K.Dens_Color;
        Set_Grid(K.Grid, K.Grid, 2, 2);
        const Recording_Canvas P = Print();
        // The refinement comes from the grid size: 20 cells give 4 and 30 give 2. 60 mirrored
        // twice is 12000 across, so it is not refined.
        ASSERT_EQ(State.Grid.Grid_Refine, K.R);
        const Body B = Body_Of(P);
        ASSERT_EQ(B.Windows.size(), 2u);
        // Window cells count in the grid as computed; a refined grid's
        // window ends half a refined cell short.
        const double Step = C * K.R;
        // For R = 4 the dry window's right edge is at 5 × 200 - 100 = 900 rather than 1000.
        const double Short = K.R == 1 ? 0 : K.R / 2 * C;
        const auto Expect_Window = [&](const Recorded_Op& Box, int Col, int Row, QColor Colour,
                                       Line_Style Style) {
            EXPECT_NEAR(Box.A.x(), Col * Step, Tol);
            EXPECT_NEAR(Box.A.y(), Row * Step, Tol);
            EXPECT_NEAR(Box.B.x(), (Col + 2) * Step - Short, Tol);
            EXPECT_NEAR(Box.B.y(), (Row + 3) * Step - Short, Tol);
            EXPECT_EQ(Box.Color, Colour);
            EXPECT_EQ(Box.Style, Style);
            EXPECT_FALSE(Box.Fill) << "an outline only";
        };
        // The dry window comes first and is always solid; the wet one is dashed only in grey.
        Expect_Window(B.Windows[0], 3, 4, K.Dry, Line_Style::Solid);
        Expect_Window(B.Windows[1], 1, 2, K.Wet, K.Wet_Style);
        ASSERT_FALSE(B.Marks.empty());
        for (const Recorded_Op& Mark : B.Marks) {
            EXPECT_EQ(Mark.Color, K.Marks);
            EXPECT_EQ(Mark.Fill, K.Marks);
        }
        // Cells in blue shades when in colour, grey otherwise.
        ASSERT_FALSE(B.Cells.empty());
        // The optional fill is read directly because Body_Of only puts filled rectangles into
        // Cells.
        EXPECT_EQ(B.Cells[0].Fill->blue() == 255, K.Dens_Color != 0);
    }
}

TEST_F(DensogramReport, LateralsAndHeadMarks) {
    struct Mark {
        double Fx, Fy; // in fractions of W and H
        QColor Outline = Black;
    };
    struct Lateral {
        bool Vertical;
        double F; // y / H, or x / W
        Line_Style Style;
    };
    struct Case {
        const char* Name;
        std::int16_t Type;
        std::int16_t Source;
        const char* Arc;
        std::int16_t Chk_Offset;
        float Head, Lat, Offset_Dist, Width;
        std::int16_t Mirror_Rows, Mirror_Cols;
        std::vector<Lateral> Laterals;
        std::vector<Mark> Marks;
    };
    const Line_Style Dot = Line_Style::Dot;
    const Line_Style Solid = Line_Style::Solid;
    // Dotted horizontal laterals along the top and bottom edges; Edges_And_Middle adds a solid one
    // halfway down.
    const std::vector<Lateral> Edges = {{false, 0, Dot}, {false, 1, Dot}};
    const std::vector<Lateral> Edges_And_Middle = {
        {false, 0, Dot}, {false, 1, Dot}, {false, 0.5, Solid}};
    const std::vector<Case> Cases = {
        // Single-leg data mark (xo, H) for every type 1 to 4: here the
        // corner (0, H), marked twice.
        {"rectangular profile",
         Rectangular,
         Source_Profile,
         "360",
         0,
         30,
         30,
         0,
         0,
         2,
         2,
         Edges,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}}},
        {"rectangular grid",
         Rectangular,
         Source_Full_Grid,
         "360",
         0,
         30,
         30,
         0,
         0,
         1,
         1,
         Edges,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"triangular profile",
         Triangular,
         Source_Profile,
         "360",
         0,
         30,
         26,
         15,
         0,
         1,
         2,
         Edges,
         {{0, 0}, {1, 0}, {0.5, 1}}},
        {"triangular grid",
         Triangular,
         Source_Full_Grid,
         "360",
         0,
         30,
         26,
         15,
         0,
         1,
         1,
         Edges_And_Middle,
         {{0.5, 0}, {0.5, 1}, {0, 0.5}, {1, 0.5}}},
        {"equilateral grid",
         Equilateral,
         Source_Full_Grid,
         "360",
         0,
         30,
         26,
         15,
         0,
         1,
         1,
         Edges_And_Middle,
         {{0.5, 0}, {0.5, 1}, {0, 0.5}, {1, 0.5}}},
        {"offset grid",
         Offset,
         Source_Full_Grid,
         "360",
         0,
         30,
         20,
         10,
         0,
         1,
         1,
         Edges_And_Middle,
         {{1.0 / 3, 0}, {1.0 / 3, 1}, {0, 0.5}, {1, 0.5}}},
        {"offset 0 from a grid",
         Offset,
         Source_Full_Grid,
         "360",
         0,
         30,
         20,
         0,
         0,
         1,
         1,
         Edges_And_Middle,
         {{0, 0}, {0, 1}, {1, 1}, {0, 1}, {0, 0.5}, {1, 0.5}}},
        {"offset 0 from a profile",
         Offset,
         Source_Profile,
         "360",
         0,
         30,
         20,
         0,
         0,
         1,
         1,
         Edges,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}}},
        // 2 x 0.7 = 1.4 spacings, less one: the bottom head at 0.4 W.
        {"repeating offset of a grid",
         Offset,
         Source_Full_Grid,
         "360",
         1,
         30,
         20,
         21,
         0,
         1,
         1,
         Edges,
         {{0, 0, Dark_Green}, {1, 0}, {0.7, 0.5}, {0.4, 1}}},
        {"repeating offset of a profile",
         Offset,
         Source_Profile,
         "360",
         1,
         30,
         20,
         12,
         0,
         1,
         1,
         Edges,
         {{0, 0}, {1, 0}, {0.4, 1}}},
        {"part-circle triangular grid",
         Triangular,
         Source_Full_Grid,
         "180",
         0,
         30,
         26,
         15,
         0,
         1,
         1,
         Edges,
         {{0, 0}, {1, 0}, {0.5, 1}}},
        {"part-circle repeating offset grid",
         Offset,
         Source_Full_Grid,
         "90",
         1,
         30,
         20,
         21,
         0,
         1,
         1,
         Edges,
         {{0, 0}, {1, 0}, {0.7, 1}}},
        {"single row profile",
         Single_Row,
         Source_Profile,
         "360",
         0,
         60,
         20,
         0,
         0,
         2,
         2,
         {{true, 0.5, Dot}},
         {{0.5, 0}, {0.5, 1}}},
        {"single row grid",
         Single_Row,
         Source_Full_Grid,
         "360",
         0,
         60,
         20,
         0,
         0,
         1,
         1,
         {{true, 0.5, Dot}},
         {{0.5, 0}, {0.5, 1}}},
        // Laterals at (60 - 20) / 2 = 20 and 40 of a 60-foot pattern.
        {"double row",
         Double_Row,
         Source_Profile,
         "360",
         0,
         30,
         20,
         10,
         60,
         1,
         1,
         {{false, 1.0 / 3, Dot}, {false, 2.0 / 3, Dot}},
         {{1.0 / 3, 1.0 / 3}, {1, 2.0 / 3}, {0, 2.0 / 3}}},
        {"double row without offset",
         Double_Row,
         Source_Profile,
         "360",
         0,
         30,
         20,
         0,
         60,
         1,
         1,
         {{false, 1.0 / 3, Dot}, {false, 2.0 / 3, Dot}},
         {{0, 1.0 / 3}, {1, 1.0 / 3}, {1, 2.0 / 3}, {0, 2.0 / 3}}},
        {"single head profile",
         Single_Head,
         Source_Profile,
         "360",
         0,
         30,
         30,
         0,
         0,
         2,
         2,
         {},
         {{0.5, 0.5}}},
        {"single head grid", Single_Head, Source_Full_Grid, "360", 0, 30, 30, 0, 0, 1, 1, {}, {}},
        // An unmirrored grid has no head at the pattern's corner, where the
        // mark of single-leg data would fall.
        {"single head part-circle grid",
         Single_Head,
         Source_Full_Grid,
         "180",
         0,
         30,
         30,
         0,
         0,
         1,
         1,
         {},
         {}},
    };
    // Marks are compared in drawing order, so a repeated position such as (0, 1) must appear where
    // the report draws it.
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // For a single row as the overlap procedure left them: the pattern
        // width in Head_Spc.
        State.Spacing = {K.Type, K.Head, K.Lat, K.Offset_Dist, K.Width, K.Source};
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, K.Arc);
        Inputs.Chk_Offset = K.Chk_Offset;
        // 12 × 12 cells, so the print may refine them; W, H and R are read afterwards.
        Set_Grid(12, 12, K.Mirror_Rows, K.Mirror_Cols);
        const Recording_Canvas P = Print();
        // The report may switch the data source while it draws, but it must put back the one it
        // was given.
        EXPECT_EQ(State.Spacing.Data_Source, K.Source) << "put back";
        const Body B = Body_Of(P);
        const double R = State.Grid.Grid_Refine;
        // Laterals run E beyond the pattern at both ends; for example Catch_Spc 2 with R = 4 gives
        // 2 × 50 × 4 = 400.
        const double E = State.Profile.Catch_Spc * C * R;

        ASSERT_EQ(B.Lines.size(), K.Laterals.size());
        for (std::size_t I = 0; I < K.Laterals.size(); ++I) {
            SCOPED_TRACE(I);
            const Lateral& L = K.Laterals[I];
            const Recorded_Op& Op = B.Lines[I];
            if (L.Vertical) {
                EXPECT_NEAR(Op.A.x(), L.F * W(), Tol);
                EXPECT_NEAR(Op.B.x(), L.F * W(), Tol);
                EXPECT_NEAR(Op.A.y(), -E, Tol);
                EXPECT_NEAR(Op.B.y(), H() + E, Tol);
            } else {
                // Looser tolerance because fractions such as one third of H are not exact in
                // floating point.
                EXPECT_NEAR(Op.A.y(), L.F * H(), 1e-3);
                EXPECT_NEAR(Op.B.y(), L.F * H(), 1e-3);
                EXPECT_NEAR(Op.A.x(), -E, Tol);
                EXPECT_NEAR(Op.B.x(), W() + E, Tol);
            }
            EXPECT_EQ(Op.Style, L.Style);
        }

        ASSERT_EQ(B.Marks.size(), K.Marks.size());
        for (std::size_t I = 0; I < K.Marks.size(); ++I) {
            SCOPED_TRACE(I);
            const Mark& M = K.Marks[I];
            const Recorded_Op& Op = B.Marks[I];
            EXPECT_NEAR(Centre(Op).x(), M.Fx * W(), 1e-3);
            EXPECT_NEAR(Centre(Op).y(), M.Fy * H(), 1e-3);
            // Disc radius C / 3 scaled by the refinement, the same rule the single head test
            // checks.
            EXPECT_NEAR((Op.B.x() - Op.A.x()) / 2, C / 3 * R, Tol);
            EXPECT_EQ(Op.Color, M.Outline);
            EXPECT_EQ(Op.Fill, Black) << "filled discs";
        }
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(DensogramReport, SingleRowSpacingsAreExchanged) {
    // Typed 20 x 60; the overlap procedure left them exchanged.
    State.Spacing = {Single_Row, 60, 20, 0, 0, Source_Profile};
    Set_Grid(12, 12, 2, 2);
    const Recording_Canvas P = Print();
    // Printing leaves the typed head and lateral spacings exchanged in State.
    EXPECT_EQ(State.Spacing.Head_Spc, 20);
    EXPECT_EQ(State.Spacing.Lat_Spc, 60);
    // The statistics box shows the typed order, as the window does.
    EXPECT_NE(P.Find_Text(QStringLiteral("20.0' x 60.0'")), nullptr);
    EXPECT_EQ(P.Find_Text(QStringLiteral("60.0' x 20.0'")), nullptr);
}

// The colour each cell of the whole pattern ends with on paper: the fill of
// the last box that covers its centre, white where none does.
std::vector<std::vector<QColor>> Printed_Cells(const Recording_Canvas& P, int Rows, int Cols) {
    std::vector<std::vector<QColor>> Colour(static_cast<std::size_t>(Rows + 1),
                                            std::vector<QColor>(Cols + 1, QColor(Qt::white)));
    for (const Recorded_Op& Op : Body_Of(P).Cells) {
        const QRectF Box = QRectF(Op.A, Op.B).normalized();
        // The cells whose centres (k - 0.5) C lie within the box.
        const int Top = std::max(1, static_cast<int>(std::ceil(Box.top() / C + 0.5)));
        const int Bottom = std::min(Rows, static_cast<int>(std::floor(Box.bottom() / C + 0.5)));
        const int Left = std::max(1, static_cast<int>(std::ceil(Box.left() / C + 0.5)));
        const int Right = std::min(Cols, static_cast<int>(std::floor(Box.right() / C + 0.5)));
        for (int R = Top; R <= Bottom; ++R) {
            for (int K = Left; K <= Right; ++K) {
                // Fill is present because Body_Of only collects filled rectangles as cells.
                Colour[static_cast<std::size_t>(R)][static_cast<std::size_t>(K)] = *Op.Fill;
            }
        }
    }
    return Colour;
}

TEST_F(DensogramReport, APartCircleSingleHeadLeavesTheCellsOutsideItsArcWhite) {
    for (const char* Arc : {"180", "90", "270", "360"}) {
        SCOPED_TRACE(testing::Message() << "arc " << Arc);
        State.Spacing = {Single_Head, 40, 40, 0, 0, Source_Profile};
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, Arc);
        // 100 x 100 cells in all: too large to be refined for paper.
        Set_Grid(50, 50, 2, 2);
        const Recording_Canvas P = Print();
        ASSERT_EQ(State.Grid.Grid_Refine, 1);
        const auto Colour = Printed_Cells(P, 100, 100);
        const float Arc_Degrees = static_cast<float>(std::atof(Arc));
        int White = 0;
        for (int R = 1; R <= 100; ++R) {
            for (int K = 1; K <= 100; ++K) {
                // The second half mirrors the first: R = 51 reads row 50 and R = 100 reads row 1.
                const int I = R > 50 ? 101 - R : R;
                const int J = K > 50 ? 101 - K : K;
                const QColor Expected =
                    Outside_Arc(R, K, 100, 100, Arc_Degrees)
                        ? QColor(Qt::white)
                        : Densogram_Cell_Colour(State, State.Grid.Cur_Grid(I, J)).value();
                ASSERT_EQ(Colour[static_cast<std::size_t>(R)][static_cast<std::size_t>(K)],
                          Expected)
                    << "cell " << R << "," << K;
                White += Expected == QColor(Qt::white) ? 1 : 0;
            }
        }
        // The part outside the arc: half, three quarters, a quarter, none
        // (with the centre cell, and the seams that a bearing of exactly the
        // arc puts outside).
        const double Share = 1 - Arc_Degrees / 360;
        EXPECT_NEAR(White / 10000.0, Share, 0.02);
    }
}

// ---------------------------------------------------------------------------
// Rebuilding a pattern that was refined for the screen.

TEST_F(DensogramReport, ARefinedProfilePatternIsRebuilt) {
    Set_Profile();
    State.Spacing = {Rectangular, 24, 24, 0, 0, Source_Profile};
    ASSERT_EQ(Calc_Overlap(State.Grid, State.Spacing, State.Profile, State.Units.Cur_Units,
                           State.Cur_Test, Inputs),
              Overlap_Status::Ok);
    // 28 rows × 2 copies × 100 = 5600, so one doubling to 55 rows (11000) is all the paper allows.
    ASSERT_EQ(State.Grid.Grid_Rows, 28);
    // What the page shows: the pattern refined once for paper (5600, then
    // 11000).
    Grid_State Expected = State.Grid;
    Double_Grid(Expected, State.Spacing);

    struct Case {
        const char* Name;
        std::int16_t Screen_Refine;
        bool Rebuilt;
    };
    for (const Case& K : {Case{"refined for the screen", 2, true}, Case{"as computed", 1, false}}) {
        SCOPED_TRACE(K.Name);
        // The state is put back after each case so the second case starts from the same computed
        // pattern.
        Program_State Saved = State;
        // A stale pattern: only a rebuild brings the water back.
        Grid_State& G = State.Grid;
        // A grid of zeros: only a rebuild from the profile brings back values equal to Expected.
        G.Cur_Grid.Redim(0, G.Grid_Rows, 0, G.Grid_Cols, 0.0f);
        G.Grid_Refine = K.Screen_Refine;
        const Recording_Canvas P = Print();
        // Both cases end at refine 2. Only the screen-refined one is rebuilt; the other is doubled
        // as it stands and stays all zeros.
        EXPECT_EQ(G.Grid_Refine, 2);
        EXPECT_EQ(G.Grid_Rows, Expected.Grid_Rows);
        EXPECT_EQ(G.Cur_Grid == Expected.Cur_Grid, K.Rebuilt);
        EXPECT_EQ(Body_Of(P).Cells.empty(), !K.Rebuilt) << "a stale grid of zeros is white";
        EXPECT_TRUE(Script->Messages().empty());
        State = Saved;
    }
}

TEST_F(DensogramReport, ARefinedGridPatternIsRebuiltFromTheMeasuredGrid) {
    // An 11 x 11 catch-can grid about a head in the centre cell, in
    // thousandths of an inch over 30 minutes.
    Grid_State& G = State.Grid;
    G.Grid_Rows = 11;
    G.Grid_Cols = 11;
    G.Head_Row = 6;
    G.Head_Col = 6;
    G.Grid_Type_Code = "2";
    G.Cur_Grid.Redim(0, 12, 0, 12, 0.0f);
    for (int I = 1; I <= 11; ++I) {
        for (int J = 1; J <= 11; ++J) {
            const double D = std::hypot(I - 6, J - 6);
            // Depth falls by 50 per cell of distance from the centre: (6, 9) gets 250 and the
            // corner (1, 1), at about 7.07 cells, gets about 46.
            G.Cur_Grid(I, J) = static_cast<float>(std::max(0.0, 400 - 50 * D));
        }
    }
    // The centre cell holds the head's marker instead of a depth.
    G.Cur_Grid(6, 6) = Head_Marker;
    State.Cur_Test.Set(Test_Field::Test_Duration, "30");
    State.Profile.Catch_Spc = 2;
    State.Spacing = {Rectangular, 12, 12, 0, 0, Source_Full_Grid};
    // A copy of the measured values taken before Rebuild_Overlap replaces the grid; it is the only
    // source left once G is spoiled.
    const Measured_Grid Measured = Keep_Measured_Grid(G);
    ASSERT_EQ(Rebuild_Overlap(G, State.Spacing, State.Profile, State.Units.Cur_Units,
                              State.Cur_Test, Inputs, &Measured),
              Overlap_Status::Ok);
    // The page: the pattern refined as long as a doubled one fits.
    Grid_State Expected = G;
    // Doubles while each dimension × 100 stays under 9792, first to refine 2 and then to 4.
    for (std::int16_t Refine : {2, 4}) {
        if (Expected.Grid_Cols * 100 < 9792 && Expected.Grid_Rows * 100 < 9792) {
            Double_Grid(Expected, State.Spacing);
            Expected.Grid_Refine = Refine;
        }
    }
    // Refined for the screen and spoiled: only the measured grid gives the
    // pattern back.
    Double_Grid(G, State.Spacing);
    G.Cur_Grid.Redim(0, G.Grid_Rows, 0, G.Grid_Cols, 0.0f);
    G.Grid_Refine = 2;
    const Recording_Canvas P = Print(&Measured);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(G.Grid_Refine, Expected.Grid_Refine);
    EXPECT_EQ(G.Grid_Rows, Expected.Grid_Rows);
    EXPECT_TRUE(G.Cur_Grid == Expected.Cur_Grid);
    EXPECT_EQ(State.Spacing.Data_Source, Source_Full_Grid);
    EXPECT_FALSE(Body_Of(P).Cells.empty());
}

TEST_F(DensogramReport, AFailedRebuildPrintsNoStalePattern) {
    Set_Grid(12, 12, 2, 2);
    // A refined grid makes the report rebuild the pattern; with Catch_Spc 0 that rebuild fails
    // with Bad_Distances.
    State.Grid.Grid_Refine = 2;
    State.Profile.Catch_Spc = 0; // no pattern can be computed
    State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "180");
    const Recording_Canvas P = Print();
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text.toStdString(), Overlap_Status_Text(Overlap_Status::Bad_Distances));
    EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
    EXPECT_NE(P.Find_Text("Distr. Uniformity"), nullptr) << "the header and box are printed";
    const Body B = Body_Of(P);
    EXPECT_TRUE(B.Cells.empty());
    EXPECT_TRUE(B.Windows.empty());
    EXPECT_TRUE(B.Marks.empty());
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(Count(P, Kind::End_Doc), 1);
    // The failed rebuild shows its own message instead of the printer error, and Print_Err stays
    // clear.
    EXPECT_FALSE(State.Reports.Print_Err) << "not a printer failure";
    // The data source the fixture gave is back after the failed rebuild.
    EXPECT_EQ(State.Spacing.Data_Source, Source_Profile);
}

// ---------------------------------------------------------------------------

TEST_F(DensogramReport, DegenerateInputsDivideByNothing) {
    struct Case {
        const char* Name;
        std::int16_t Type;
        float Head, Lat, Offset_Dist, Width;
        float Values; // scale of the grid's values
        std::size_t Laterals, Marks;
    };
    for (const Case& K : {
             // Cells stay white; the windows and marks are drawn.
             Case{"no water", Rectangular, 30, 30, 0, 0, 0, 2, 5},
             // No offset position: only the first lateral's two heads.
             Case{"triangular without head spacing", Triangular, 0, 26, 15, 0, 1, 2, 2},
             // No pattern width: the laterals and their heads have no place.
             Case{"double row without pattern width", Double_Row, 30, 20, 10, 0, 1, 0, 0},
             Case{"double row without head spacing", Double_Row, 0, 20, 10, 60, 1, 2, 2},
         }) {
        SCOPED_TRACE(K.Name);
        State.Spacing = {K.Type, K.Head, K.Lat, K.Offset_Dist, K.Width, Source_Profile};
        // Mirrored only across. Values 0 makes every cell zero, which yields no painted squares
        // and a zero scale.
        Set_Grid(12, 12, 1, 2, K.Values);
        const Recording_Canvas P = Print();
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_FALSE(State.Reports.Print_Err);
        const Body B = Body_Of(P);
        EXPECT_EQ(B.Cells.empty(), K.Values == 0);
        if (K.Values == 0) {
            EXPECT_EQ(State.Reports.Data_Max, 0.0f);
            EXPECT_EQ(State.Reports.Dens_Scale, 0.0f);
        }
        EXPECT_EQ(B.Windows.size(), 2u);
        EXPECT_EQ(B.Lines.size(), K.Laterals);
        EXPECT_EQ(B.Marks.size(), K.Marks);
        for (const Recorded_Op& Op : B.Marks) {
            // No coordinate of a mark may come out as NaN or infinity from a zero spacing or
            // width.
            EXPECT_TRUE(std::isfinite(Centre(Op).x()) && std::isfinite(Centre(Op).y()));
        }
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
}

TEST_F(DensogramReport, PrinterFailureStopsTheReportAndPutsBackTheDataSource) {
    // A part-circle grid: the report marks it as single-leg data for a while.
    State.Spacing = {Triangular, 30, 26, 15, 0, Source_Full_Grid};
    State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "180");
    int Header_Ops = 0;
    int Page_Ops = 0;
    {
        Recording_Canvas P;
        Print_Report_Header(P, State, 1);
        // Size less one: the header's operations without the document start that the recording
        // holds first.
        Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        Set_Grid(12, 12, 1, 1);
        const Recording_Canvas Q = Print();
        // Without the document's start and end.
        Page_Ops = static_cast<int>(Q.Ops().size()) - 2;
        // The page must hold more than 100 operations beyond the header, so the cases at
        // Header_Ops + 40 and beyond fall on the page body.
        ASSERT_GT(Page_Ops, Header_Ops + 100);
        ASSERT_EQ(Body_Of(Q).Marks.size(), 3u);
    }
    struct Case {
        const char* Name;
        int Fail_At;
        bool Body_Drawn; // some squares painted before the failure
    };
    for (const Case& K : {
             Case{"header", 1, false},
             Case{"header's last value", Header_Ops, false},
             Case{"statistics box", Header_Ops + 2, false},
             Case{"cells", Header_Ops + 40, true},
             Case{"last head mark", Page_Ops, true},
         }) {
        SCOPED_TRACE(K.Name);
        Script->Clear_Log();
        Set_Grid(12, 12, 1, 1);
        Recording_Canvas P;
        // The canvas fails at operation Fail_At; the report must stop there, show one error and
        // beep once.
        P.Fail_At(K.Fail_At);
        Print_Densogram(P, State, Inputs, nullptr);
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(Count(P, Kind::End_Doc), 1);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
        // Nothing after the failure: the operations before it, the
        // document's start and its end.
        const int Before = K.Fail_At - 1;
        // Fail_At 1 leaves only End_Doc. A later failure leaves the Before operations plus a
        // document start and End_Doc.
        EXPECT_EQ(static_cast<int>(P.Ops().size()), Before + (Before > 0 ? 2 : 1));
        const Body B = Body_Of(P);
        EXPECT_EQ(!B.Cells.empty(), K.Body_Drawn);
        if (!K.Body_Drawn) {
            // Windows may only appear when the failure comes after the header.
            EXPECT_TRUE(B.Windows.empty() || K.Fail_At > Header_Ops);
            EXPECT_TRUE(B.Marks.empty());
        }
        // The part-circle grid's temporary single-leg marking is undone even when printing fails.
        EXPECT_EQ(State.Spacing.Data_Source, Source_Full_Grid);
    }
}

// ---------------------------------------------------------------------------

// The first page of a PDF rendered at Dpi dots per inch without smoothing,
// so that a painted square's inside shows its own colour.
QImage Render_Page(const QString& File, int Dpi) {
    // With -singlefile pdftoppm writes Root.png. A failed run gives a null image, which the caller
    // asserts against.
    const QString Root = File + QStringLiteral("-page");
    const auto Done =
        test::Run_Tool(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                        QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root});
    return Done ? QImage(Root + QStringLiteral(".png")) : QImage();
}

// Allows a difference of 1 in each channel, for rounding in the PDF's colours.
bool Near(const QColor& A, const QColor& B) {
    return std::abs(A.red() - B.red()) <= 1 && std::abs(A.green() - B.green()) <= 1 &&
           std::abs(A.blue() - B.blue()) <= 1;
}

TEST_F(DensogramReport, OnePagePdfWithItsCellsInTheirColours) {
    // Skips the test unless all three poppler tools are found.
    for (const char* Tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    struct Case {
        const char* Name;
        std::int16_t Type;
        const char* Arc;
        bool Multi;
        std::int16_t Colour;
        // Cells of the whole pattern (40 x 40 cells before refinement, as
        // fractions of its height and width) and whether they stay white.
        std::vector<std::pair<QPointF, bool>> Cells;
    };
    const Case Cases[] = {
        {"grey",
         Rectangular,
         "360",
         false,
         0,
         {{{0.4, 0.4}, false}, {{0.4, 0.7}, false}, {{0.8, 0.3}, false}, {{0.8, 0.9}, false}}},
        {"blue", Rectangular, "360", false, 1, {{{0.45, 0.55}, false}, {{0.7, 0.65}, false}}},
        {"palette, half circle",
         Single_Head,
         "180",
         true,
         0,
         {{{0.3, 0.2}, true}, {{0.7, 0.3}, true}, {{0.3, 0.8}, false}, {{0.7, 0.7}, false}}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        State.Spacing.Spc_Type = K.Type;
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, K.Arc);
        State.Settings.Dens_Multi = K.Multi;
        State.Settings.Dens_Color = K.Colour;
        // Each palette entry is computed from its index.
        for (std::size_t I = 0; I < State.Shell.Dens_Palette.size(); ++I) {
            State.Shell.Dens_Palette[I] = static_cast<std::uint32_t>(0x203040 + 0x010305 * I);
        }
        // 20 × 20 mirrored twice: the 40 × 40 pattern the Case comment speaks of, refined to 77 ×
        // 77 per copy when printed.
        Set_Grid(20, 20, 2, 2);
        QTemporaryDir Dir;
        ASSERT_TRUE(Dir.isValid());
        const QString File = Dir.filePath(QStringLiteral("densogram.pdf"));
        QPrinter Printer(QPrinter::HighResolution);
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        {
            platform::Printer_Canvas Canvas(Printer);
            Print_Densogram(Canvas, State, Inputs, nullptr);
            EXPECT_FALSE(Canvas.Document_Open());
        }
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_FALSE(State.Reports.Print_Err);
        const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File});
        ASSERT_TRUE(Info);
        const QRegularExpressionMatch Pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*Info);
        ASSERT_TRUE(Pages.hasMatch()) << Info->toStdString();
        // The report must fit on one page.
        EXPECT_EQ(Pages.captured(1).toInt(), 1);
        const QString Text = test::Run_Tool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-raw"), File, QStringLiteral("-")})
                                 .value_or(QString())
                                 .simplified();
        // The second title line is missing only for a single head.
        EXPECT_EQ(Text.contains(QStringLiteral("Uniformity Evaluation")), K.Type != Single_Head)
            << Text.toStdString();

        // Where a point of the pattern lands on the rendered page: the page
        // scale spans the paper's size over the printable area.
        constexpr int Dpi = 144;
        const QImage Page = Render_Page(File, Dpi);
        ASSERT_FALSE(Page.isNull());
        const Grid_State& G = State.Grid;
        const int Rows = G.Mirror_Rows * G.Grid_Rows;
        const int Cols = G.Mirror_Cols * G.Grid_Cols;
        // Paper and printable area in inches, converted to twips with 1440 per inch so they match
        // the report's page units.
        const QRectF Paper = Printer.paperRect(QPrinter::Inch);
        const QRectF Area = Printer.pageRect(QPrinter::Inch);
        const double Paper_Wt = Paper.width() * 1440;
        const double Paper_Ht = Paper.height() * 1440;
        // The same origin rule as in the recorder test, here from the printer's real paper size.
        const double Ox = Round_Half_Even((Paper_Wt - Cols * C) / 2 - 360);
        const double Oy = Round_Half_Even((Paper_Ht - 3100 - Rows * C) / 2 + 3100);
        const auto Pixel = [&](double X, double Y) {
            // The point is moved by the origin, taken as a fraction of the paper, mapped onto the
            // printable area, and turned into pixels at Dpi.
            const double Px = (Area.left() + (X + Ox) / Paper_Wt * Area.width()) * Dpi;
            const double Py = (Area.top() + (Y + Oy) / Paper_Ht * Area.height()) * Dpi;
            return Page.pixelColor(static_cast<int>(Px), static_cast<int>(Py));
        };
        for (const auto& [Where, White] : K.Cells) {
            // x is the fraction down the rows. With 154 rows, 0.4 gives row 61, which is read
            // directly; 0.8 gives 123, which mirrors to 155 - 123 = 32.
            const int R = std::max(1, static_cast<int>(Where.x() * Rows));
            const int Q = std::max(1, static_cast<int>(Where.y() * Cols));
            const int I = R > G.Grid_Rows ? 2 * G.Grid_Rows + 1 - R : R;
            const int J = Q > G.Grid_Cols ? 2 * G.Grid_Cols + 1 - Q : Q;
            const QColor Expected =
                White ? QColor(Qt::white)
                      : Densogram_Cell_Colour(State, G.Cur_Grid(I, J)).value_or(Qt::white);
            ASSERT_TRUE(White || Expected != QColor(Qt::white)) << "a painted cell is chosen";
            // Sampled at the cell's centre, away from the edges where squares overlap.
            const QColor Got = Pixel((Q - 0.5) * C, (R - 0.5) * C);
            EXPECT_TRUE(Near(Got, Expected))
                << "cell " << R << "," << Q << ": " << Got.name().toStdString() << " for "
                << Expected.name().toStdString();
        }
    }
}

} // namespace
} // namespace olpra
