/*
 * Checks the SC report by printing a synthetic data grid onto a recording canvas and reading the
 * recorded text, line, box and ellipse operations back into listing cells, window boxes, diagram
 * lines and head dots. The fixture fills a Program_State with fixed statistics and a grid whose
 * cell (i, j) holds (10 i + j) / 1000, so each printed cell names its own grid position. Helpers
 * recompute where the listing should stand from the font size, cell count and band height, then
 * map each text op back to a printed row and column, ignoring positions that miss whole cells.
 * Tests cover mirroring, value formatting, font fitting, window boxes, the statistics panel,
 * half-page splitting of tall grids, the spacing diagram, printer failure and a real PDF run read
 * back with pdftotext.
 */
#include "reports/sc_report.h"

#include <QColor>
#include <QLatin1Char>
#include <QLineF>
#include <QPointF>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/sc_diagram.h"
#include "support/pdf_tools.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// Absolute tolerance for every coordinate comparison, since expected positions are built from
// fractional pitches and unit conversions such as 11880 / 95.
constexpr double Tol = 1e-6;
// The recorder's listing centre line: half its paper width less a quarter
// inch.
constexpr double Xc = 12240.0 / 2 - 360;
// Page units of the recorder: 11880 twips over 95 units across.
constexpr double Twips_Per_Unit_X = 11880.0 / 95.0;

// Where the listing should stand: the recorder measures "0000 " as five
// characters of 10 twips per point.
struct Geo {
    // Fs is the font size in points, S the cell pitch in twips (50 Fs), and X0, Y0 the origin one
    // pitch before printed column 1 and row 1, so printed cell (i, j) stands at (X0 + j S, Y0 + i
    // S).
    double Fs, S, X0, Y0;
};

// Centres Cols cells on Xc and Band_Rows rows in a band 8640 twips tall starting at 4650; for Fs
// 10, Cols 2, Band_Rows 2: S = 500, X0 = 5760 - 500 - 500 = 4760, Y0 = 4650 + (8640 - 1000) / 2 =
// 8470, so cell (1, 1) is at (5260, 8970). Band_Rows may differ from the rows actually printed, as
// the half pages show.
Geo Listing_At(double Fs, int Cols, int Band_Rows) {
    const double S = 50 * Fs;
    return {Fs, S, Xc - Cols * S / 2 - S, 4650 + (8640 - Band_Rows * S) / 2};
}

// The operations of each printed document.
std::vector<std::vector<Recorded_Op>> Documents(const Recording_Canvas& P) {
    // Each Begin_Doc opens a new list and every later op, End_Doc included, goes to the latest
    // one; ops recorded before the first Begin_Doc are dropped, so a print that never begins a
    // document yields no documents.
    std::vector<std::vector<Recorded_Op>> Out;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Kind::Begin_Doc) {
            Out.emplace_back();
        } else if (!Out.empty()) {
            Out.back().push_back(Op);
        }
    }
    return Out;
}

// True when V lies within Tol of an integer; used so that only ops standing exactly on a cell of
// the expected grid count as cells.
bool Near_Whole(double V) {
    return std::abs(V - std::round(V)) < Tol;
}

// The listed texts by printed row and column.
std::map<std::pair<int, int>, QString> Listed(const std::vector<Recorded_Op>& Ops, const Geo& G) {
    std::map<std::pair<int, int>, QString> Out;
    for (const Recorded_Op& Op : Ops) {
        // Only plain text at exactly the listing's font size is considered, which keeps bold
        // headings and differently sized text out of the cell map.
        if (Op.What != Kind::Text || Op.Font.Size != G.Fs || Op.Font.Bold) {
            continue;
        }
        const double J = (Op.A.x() - G.X0) / G.S;
        const double I = (Op.A.y() - G.Y0) / G.S;
        if (Near_Whole(I) && Near_Whole(J) && I > 0.5 && J > 0.5) {
            Out[{static_cast<int>(std::lround(I)), static_cast<int>(std::lround(J))}] = Op.Text;
        }
    }
    return Out;
}

// First text op whose text equals Text exactly, or nullptr; the pointer refers into Ops and is
// valid only while Ops lives.
const Recorded_Op* Find(const std::vector<Recorded_Op>& Ops, const QString& Text) {
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Text && Op.Text == Text) {
            return &Op;
        }
    }
    return nullptr;
}

// The last text op whose text is Text: the panel prints below the
// statistics box, which may hold the same figure.
const Recorded_Op* Last(const std::vector<Recorded_Op>& Ops, const QString& Text) {
    for (auto It = Ops.rbegin(); It != Ops.rend(); ++It) {
        if (It->What == Kind::Text && It->Text == Text) {
            return &*It;
        }
    }
    return nullptr;
}

// First text op beginning with Start, for titles whose tail varies, such as the half-page suffix.
const Recorded_Op* Starting(const std::vector<Recorded_Op>& Ops, const QString& Start) {
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Text && Op.Text.startsWith(Start)) {
            return &Op;
        }
    }
    return nullptr;
}

// Outline boxes in twips: the SC windows.
std::vector<QRectF> Window_Boxes(const std::vector<Recorded_Op>& Ops) {
    // Unfilled rectangles whose B corner lies beyond x 100 are taken as listing-scale boxes; the
    // panel's figure frame, drawn at x 67 to 73 in header units, stays below that and is left out.
    // Boxes keep their drawing order.
    std::vector<QRectF> Out;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Rect && !Op.Fill && Op.B.x() > 100) {
            Out.emplace_back(Op.A, Op.B);
        }
    }
    return Out;
}

// Checks all four edges of R against the expected twip coordinates within Tol.
void Expect_Rect(const QRectF& R, double X1, double Y1, double X2, double Y2) {
    EXPECT_NEAR(R.left(), X1, Tol);
    EXPECT_NEAR(R.top(), Y1, Tol);
    EXPECT_NEAR(R.right(), X2, Tol);
    EXPECT_NEAR(R.bottom(), Y2, Tol);
}

// The diagram: dotted lines and head dots.
struct Segment {
    double X1, Y1, X2, Y2;
};
// Dotted line segments and the centres of the head dots, in drawing order.
struct Drawn {
    std::vector<Segment> Lines;
    std::vector<QPointF> Dots;
};

// Collects dotted lines and ellipses; each ellipse is also checked to be 2 x Head_Dot_Radius wide
// and filled black, and is reduced to the midpoint of its two corners.
Drawn Diagram_Of(const std::vector<Recorded_Op>& Ops) {
    Drawn D;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Line && Op.Style == Line_Style::Dot) {
            D.Lines.push_back({Op.A.x(), Op.A.y(), Op.B.x(), Op.B.y()});
        } else if (Op.What == Kind::Ellipse) {
            EXPECT_NEAR(Op.B.x() - Op.A.x(), 2 * Head_Dot_Radius, Tol);
            EXPECT_EQ(Op.Fill, QColor(Qt::black));
            D.Dots.push_back((Op.A + Op.B) / 2);
        }
    }
    return D;
}

// Sorts both lists by (Y1, X1, Y2, X2) so drawing order does not matter, then compares them
// pairwise; a size mismatch returns from this helper only, not from the calling test.
void Expect_Same(std::vector<Segment> Got, std::vector<Segment> Want) {
    const auto Order = [](const Segment& A, const Segment& B) {
        return std::tie(A.Y1, A.X1, A.Y2, A.X2) < std::tie(B.Y1, B.X1, B.Y2, B.X2);
    };
    std::sort(Got.begin(), Got.end(), Order);
    std::sort(Want.begin(), Want.end(), Order);
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t K = 0; K < Got.size(); ++K) {
        SCOPED_TRACE(K);
        EXPECT_NEAR(Got[K].X1, Want[K].X1, Tol);
        EXPECT_NEAR(Got[K].Y1, Want[K].Y1, Tol);
        EXPECT_NEAR(Got[K].X2, Want[K].X2, Tol);
        EXPECT_NEAR(Got[K].Y2, Want[K].Y2, Tol);
    }
}

// Same comparison for head dot centres, ordered by (y, x).
void Expect_Same(std::vector<QPointF> Got, std::vector<QPointF> Want) {
    const auto Order = [](const QPointF& A, const QPointF& B) {
        return std::make_pair(A.y(), A.x()) < std::make_pair(B.y(), B.x());
    };
    std::sort(Got.begin(), Got.end(), Order);
    std::sort(Want.begin(), Want.end(), Order);
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t K = 0; K < Got.size(); ++K) {
        SCOPED_TRACE(K);
        EXPECT_NEAR(Got[K].x(), Want[K].x(), Tol);
        EXPECT_NEAR(Got[K].y(), Want[K].y(), Tol);
    }
}

// A recorder whose text measure the test sets, and which remembers the font
// sizes it measured at.
class Metric_Canvas : public Recording_Canvas {
public:
    // Twips per character per point; at the default 4, "0000 " at 10 points measures 4 x 10 x 5 =
    // 200 twips, against 500 on the plain recorder.
    double Twips_Per_Char_Point = 4;
    // Mutable because the measuring override is const; holds each size in the order it was
    // measured.
    mutable std::vector<double> Measured_Sizes;

protected:
    // Width grows with font size and character count, height is 24 twips per point; the size is
    // recorded before returning so the fitting search can be checked step by step.
    QSizeF Device_Text_Size(const QString& Text, const platform::Font_State& Font) const override {
        Measured_Sizes.push_back(Font.Size);
        return {Twips_Per_Char_Point * Font.Size * static_cast<double>(Text.size()),
                24 * Font.Size};
    }
};

class SCReport : public testing::Test {
protected:
    SCReport() {
        test::Set_Report_State(State, "Grid listing");
        State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Profile};
        Stat_Results& St = State.Stats;
        // These give the panel's figures: 0.389 / 0.512 lists as 76% of the mean and 0.6 / 0.512
        // as 117%.
        St.Stat_Mean = 0.512f;
        St.Stat_SC = 1.3f;
        St.Dry_Mean = 0.389f;
        St.Wet_Mean = 0.6f;
        // A 2 x 2 SC window unless a test sets its own.
        St.SC_Win_Cols = 2;
        St.SC_Win_Rows = 2;
    }

    // A pattern of Rows x Cols cells; cell (i, j) lists as 10 i + j.
    void Set_Grid(int Rows, int Cols, std::int16_t Mirror_Rows = 1, std::int16_t Mirror_Cols = 1) {
        Grid_State& G = State.Grid;
        G.Grid_Rows = static_cast<std::int16_t>(Rows);
        G.Grid_Cols = static_cast<std::int16_t>(Cols);
        G.Mirror_Rows = Mirror_Rows;
        G.Mirror_Cols = Mirror_Cols;
        // Redim also allocates row and column 0, which stay 0; only 1..Rows and 1..Cols hold
        // values, e.g. cell (3, 2) holds 0.032, which lists as 32 at a rounding of 1000.
        G.Cur_Grid.Redim(0, Rows, 0, Cols, 0.0f);
        for (int I = 1; I <= Rows; ++I) {
            for (int J = 1; J <= Cols; ++J) {
                G.Cur_Grid(I, J) = static_cast<float>(10 * I + J) / 1000.0f;
            }
        }
    }

    // The expected listing text: 10 Gi + Gj right-justified to four characters, e.g. Cell(3, 2) is
    // "  32".
    static QString Cell(int Gi, int Gj) {
        return QString::number(10 * Gi + Gj).rightJustified(4, QLatin1Char(' '));
    }

    // Part and Chk_Offset pass straight to Print_SC_Report; tests use Part 1 to list only the
    // computed block of a mirrored pattern.
    void Print(Recording_Canvas& P, std::int16_t Part = 0, std::int16_t Chk_Offset = 0) {
        Print_SC_Report(P, State, Part, Chk_Offset);
    }

    Program_State State;
    // Collects the messages the report shows, so tests can require none, or exactly one on printer
    // failure.
    platform::Scoped_Script Script;
};

// ---------------------------------------------------------------------------

TEST_F(SCReport, CellsWithTheirMirrorCopies) {
    // Rows_Printed and Cols_Printed are what the listing should show: a 3 x 4 grid mirrored 2 x 2
    // prints 6 x 8, Part 1 prints only the 3 x 4 block, and the triangular case mirrors columns
    // alone, giving 3 x 8.
    struct Case {
        const char* Name;
        std::int16_t Type, Mirror_Rows, Mirror_Cols, Part;
        int Rows_Printed, Cols_Printed;
    };
    for (const Case& K : {
             Case{"rectangular, whole", Rectangular, 2, 2, 0, 6, 8},
             Case{"rectangular, partial", Rectangular, 2, 2, 1, 3, 4},
             Case{"triangular, whole", Triangular, 1, 2, 0, 3, 8},
         }) {
        SCOPED_TRACE(K.Name);
        State.Spacing.Spc_Type = K.Type;
        Set_Grid(3, 4, K.Mirror_Rows, K.Mirror_Cols);
        // Copy taken before printing and compared afterwards, so the report must leave the spacing
        // inputs as they were.
        const Spacing_Inputs Spacing = State.Spacing;
        Recording_Canvas P;
        Print(P, K.Part);
        ASSERT_TRUE(Script->Messages().empty());
        const auto Docs = Documents(P);
        // One document, and the recording ends with its End_Doc.
        ASSERT_EQ(Docs.size(), 1u);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        const Geo G = Listing_At(10, K.Cols_Printed, K.Rows_Printed);
        const auto Cells = Listed(Docs[0], G);
        // The exact count also proves no extra cell landed on the expected grid and none was
        // dropped.
        EXPECT_EQ(static_cast<int>(Cells.size()), K.Rows_Printed * K.Cols_Printed);
        // A mirror copy repeats the edge row or column at the seam.
        for (int I = 1; I <= K.Rows_Printed; ++I) {
            for (int J = 1; J <= K.Cols_Printed; ++J) {
                // Maps a printed position to its grid cell: printed row 4 shows grid row 3 again
                // and row 6 shows row 1 (7 - 6), and printed column 5 shows column 4 (9 - 5).
                const int Gi = I <= 3 ? I : 7 - I;
                const int Gj = J <= 4 ? J : 9 - J;
                const auto It = Cells.find({I, J});
                ASSERT_NE(It, Cells.end()) << I << "," << J;
                EXPECT_EQ(It->second, Cell(Gi, Gj)) << I << "," << J;
            }
        }
        // Nothing shared is changed, the mirror factors least of all.
        EXPECT_EQ(State.Grid.Mirror_Rows, K.Mirror_Rows);
        EXPECT_EQ(State.Grid.Mirror_Cols, K.Mirror_Cols);
        EXPECT_EQ(State.Spacing, Spacing);
        EXPECT_FALSE(State.Reports.Print_Err);
    }
}

TEST_F(SCReport, ListedValues) {
    struct Case {
        float Value;
        std::int16_t Round;
        const char* Text;
    };
    for (const Case& K : {
             // Values are multiplied by Round and rounded: 0.5236 x 1000 = 523.6 gives " 524",
             // 13.27 x 10 = 132.7 gives " 133", and 12.345 x 1000 gives five digits, which are
             // kept rather than cut to four.
             Case{0.5236f, 1000, " 524"},
             Case{13.27f, 10, " 133"},
             Case{0, 1000, "   0"},
             Case{12.345f, 1000, "12345"},
         }) {
        EXPECT_EQ(Listing_Cell_Text(K.Value, K.Round), QString::fromLatin1(K.Text)) << K.Text;
    }

    // Metric units list tenths of a millimetre per hour; a number too long
    // for its cell prints whole, ending where a four-digit one ends.
    Set_Metric_Units(State.Units);
    Set_Grid(2, 2);
    // At the metric rounding of 10, 1234.5 lists as 12345, too long for a four-character cell.
    State.Grid.Cur_Grid(1, 1) = 1234.5f;
    State.Grid.Cur_Grid(2, 2) = 13.27f;
    Recording_Canvas P;
    Print(P);
    const Geo G = Listing_At(10, 2, 2);
    const Recorded_Op* Long = P.Find_Text(QStringLiteral("12345"));
    ASSERT_NE(Long, nullptr);
    // On the plain recorder a character at 10 points is 100 twips, so the five-character text ends
    // 500 twips after its start; it must end where a four-character cell starting at X0 + S ends,
    // beginning one character further left.
    EXPECT_NEAR(Long->A.x() + 5 * 100, G.X0 + G.S + 4 * 100, Tol);
    EXPECT_NEAR(Long->A.y(), G.Y0 + G.S, Tol);
    EXPECT_EQ(Listed(P.Ops(), G)[std::make_pair(2, 2)], QStringLiteral(" 133"));
    EXPECT_NE(P.Find_Text(QStringLiteral("Data Grid in 0.1 mm/Hr")), nullptr);
}

TEST_F(SCReport, SingleHeadListsTheHeadCellAsAStar) {
    State.Spacing = {Single_Head, 40, 40, 0, 0, Source_Full_Grid};
    Set_Grid(5, 5);
    // Grid row 3, column 2 is the head's cell and must list as "  * " in place of "  32".
    State.Grid.Head_Row = 3;
    State.Grid.Head_Col = 2;
    Recording_Canvas P;
    Print(P);
    const auto Cells = Listed(P.Ops(), Listing_At(10, 5, 5));
    ASSERT_EQ(Cells.size(), 25u);
    for (const auto& [Where, Text] : Cells) {
        EXPECT_EQ(Text, Where == std::make_pair(3, 2) ? QStringLiteral("  * ")
                                                      : Cell(Where.first, Where.second));
    }
    // No second title line, statistics box, window boxes, panel or dot; the
    // title line still closes the page.
    EXPECT_EQ(P.Find_Text(QStringLiteral("Uniformity Evaluation")), nullptr);
    EXPECT_EQ(P.Find_Text(QStringLiteral("Distr. Uniformity")), nullptr);
    EXPECT_EQ(P.Find_Text(QStringLiteral("Critical 5% Window Size")), nullptr);
    EXPECT_TRUE(Window_Boxes(P.Ops()).empty());
    EXPECT_TRUE(Diagram_Of(P.Ops()).Dots.empty());
    EXPECT_NE(Starting(P.Ops(), QStringLiteral("Data Grid in 0.001")), nullptr);
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);

    // A profile's single head: no star, one dot at the pattern's centre.
    State.Spacing.Data_Source = Source_Profile;
    // A 4 x 5 profile mirrored 2 x 2 prints 8 x 10, hence Listing_At(10, 10, 8) below.
    Set_Grid(4, 5, 2, 2);
    Recording_Canvas Q;
    Print(Q);
    const Geo G = Listing_At(10, 10, 8);
    EXPECT_EQ(Listed(Q.Ops(), G)[std::make_pair(3, 2)], Cell(3, 2));
    EXPECT_TRUE(Window_Boxes(Q.Ops()).empty());
    // Row 4.85 is 0.85 pitch past printed row 4, half of the 8 printed rows, the same offset the
    // diagram uses below a last row.
    Expect_Same(Diagram_Of(Q.Ops()).Dots, {{G.X0 + 6 * G.S, G.Y0 + 4.85 * G.S}});
}

TEST_F(SCReport, FontFitting) {
    // "0000 " is 200 twips wide at 10 points on this canvas.
    struct Case {
        int N;
        double Fs;
    };
    // At 200 twips a cell, 40 cells make 8000 twips and fit at 10 points; 41 cells need 8200 at 10
    // but only 41 x 195 = 7995 at 9.75; 122 cells first fit at 3.25 (7930, against 8540 at 3.5);
    // 1000 cells never fit and stop at the 3-point floor.
    for (const Case& K : {Case{40, 10}, Case{41, 9.75}, Case{122, 3.25}, Case{1000, 3}}) {
        SCOPED_TRACE(K.N);
        Metric_Canvas P;
        // The fitted size is both returned and left set on the canvas.
        EXPECT_EQ(Fit_Listing_Font(P, K.N), K.Fs);
        EXPECT_EQ(P.Font().Size, K.Fs);
        // Every quarter point from 10 down is tried, and nothing below 3.
        std::vector<double> Tried;
        // Expected search: 10, 9.75, and so on down to the fitted size, e.g. 29 sizes for the
        // 1000-cell case.
        for (double Fs = 10; Fs >= K.Fs; Fs -= 0.25) {
            Tried.push_back(Fs);
        }
        EXPECT_EQ(P.Measured_Sizes, Tried);
    }

    // The report lists at the fitted size, in cells as wide as "0000 ".
    Set_Grid(3, 41);
    Metric_Canvas P;
    Print(P);
    // Listing_At assumes 50 twips per point per cell, so the geometry is built by hand for this
    // canvas: five characters at 4 twips per point give a pitch of 195 twips at 9.75 points.
    const double S = 5 * 4 * 9.75;
    const Geo G{9.75, S, Xc - 41 * S / 2 - S, 4650 + (8640 - 3 * S) / 2};
    const auto Cells = Listed(P.Ops(), G);
    EXPECT_EQ(Cells.size(), 3u * 41u);
    EXPECT_EQ(Cells.at({3, 41}), Cell(3, 41));
}

TEST_F(SCReport, WindowBoxes) {
    State.Spacing.Spc_Type = Triangular;
    Set_Grid(12, 12);
    Stat_Results& St = State.Stats;
    St.SC_Win_Cols = 5;
    St.SC_Win_Rows = 5;
    // Window positions are zero-based offsets: a window at row r, column c is boxed from column
    // pitch c + 1 and row pitch r + 0.75, a quarter pitch above its first row's text, and spans
    // SC_Win_Cols by SC_Win_Rows pitches.
    St.Dry_Row = 3;
    St.Dry_Col = 4;
    // A window that wraps around the pattern's top edge is drawn where its
    // first row falls, partly above the listing.
    St.Wet_Row = -2;
    St.Wet_Col = 0;
    Recording_Canvas P;
    Print(P);
    const Geo G = Listing_At(10, 12, 12);
    const auto Boxes = Window_Boxes(P.Ops());
    ASSERT_EQ(Boxes.size(), 2u);
    // The driest box comes first: Dry (3, 4) with a 5 x 5 window gives x from 5 to 10 pitches and
    // y from 3.75 to 8.75; the wettest at (-2, 0) gives x 1 to 6 and y -1.25 to 3.75.
    Expect_Rect(Boxes[0], G.X0 + 5 * G.S, G.Y0 + 3.75 * G.S, G.X0 + 10 * G.S, G.Y0 + 8.75 * G.S);
    Expect_Rect(Boxes[1], G.X0 + G.S, G.Y0 - 1.25 * G.S, G.X0 + 6 * G.S, G.Y0 + 3.75 * G.S);
}

// Solid lines and outline boxes drawn in twips (the listing's scale), as
// the segments of their edges.
std::vector<QLineF> Listing_Strokes(const std::vector<Recorded_Op>& Ops) {
    // The same B-corner threshold of 100 as Window_Boxes keeps header-scale strokes out; each box
    // becomes its four edges so every edge is tested against the label on its own.
    std::vector<QLineF> Out;
    for (const Recorded_Op& Op : Ops) {
        if (Op.What == Kind::Line && Op.Style == Line_Style::Solid && Op.B.x() > 100) {
            Out.emplace_back(Op.A, Op.B);
        } else if (Op.What == Kind::Rect && !Op.Fill && Op.B.x() > 100) {
            const QRectF R(Op.A, Op.B);
            Out.emplace_back(R.topLeft(), R.topRight());
            Out.emplace_back(R.topRight(), R.bottomRight());
            Out.emplace_back(R.bottomRight(), R.bottomLeft());
            Out.emplace_back(R.bottomLeft(), R.topLeft());
        }
    }
    return Out;
}

// Whether a horizontal or vertical segment passes through the inside of R.
bool Crosses(const QLineF& L, const QRectF& R) {
    // Overlap is strict on all sides, so a stroke that only touches the box's edge does not count
    // as crossing.
    const double X1 = std::min(L.x1(), L.x2()), X2 = std::max(L.x1(), L.x2());
    const double Y1 = std::min(L.y1(), L.y2()), Y2 = std::max(L.y1(), L.y2());
    return X1 < R.right() && X2 > R.left() && Y1 < R.bottom() && Y2 > R.top();
}

TEST_F(SCReport, WindowsReachingUpStopAtTheStatisticsBox) {
    // A small computed block listed alone under a large window that starts
    // far above it, as a part of a mirrored pattern can give.
    State.Spacing.Spc_Type = Triangular;
    // A 6 x 6 block mirrored 4 x 4 and listed alone with Part 1; the 20-row driest window starting
    // at row -14 would reach far above the listing into the header.
    Set_Grid(6, 6, 4, 4);
    Stat_Results& St = State.Stats;
    St.SC_Win_Cols = 4;
    St.SC_Win_Rows = 20;
    St.Dry_Row = -14;
    St.Dry_Col = 0;
    St.Wet_Row = 1;
    St.Wet_Col = 1;
    Recording_Canvas P;
    Print(P, 1);
    const Recorded_Op* Label = Starting(P.Ops(), QStringLiteral("Sched Coeff ("));
    ASSERT_NE(Label, nullptr);
    // The label's box, from the header's scale (-5, 0)-(90, 76) into twips.
    constexpr double Twips_Per_Unit_Y = 15480.0 / 76.0;
    // The header scale starts at -5 across, hence the + 5 before scaling by 125 twips a unit;
    // width and height use the recorder's 10 twips per character-point and 24 twips per point.
    const QRectF Label_Box((Label->A.x() + 5) * Twips_Per_Unit_X, Label->A.y() * Twips_Per_Unit_Y,
                           Label->Text.size() * 10 * Label->Font.Size, 24 * Label->Font.Size);
    const std::vector<QLineF> Strokes = Listing_Strokes(P.Ops());
    for (const QLineF& L : Strokes) {
        EXPECT_FALSE(Crosses(L, Label_Box))
            << L.x1() << "," << L.y1() << " " << L.x2() << "," << L.y2();
    }
    // The driest window keeps its sides and bottom edge below the box.
    const Geo G = Listing_At(10, 6, 6);
    // (-14 + 20 + 0.75) = 6.75 pitches below Y0, a quarter pitch above printed row 7, just past
    // the last of the six listed rows.
    const double Bottom = G.Y0 + (-14 + 20 + 0.75) * G.S;
    const double Left = G.X0 + G.S;
    const double Right = G.X0 + 5 * G.S;
    // Matches a stroke by its x ends and its lower y end only; the upper end of each side, where
    // it stops under the label, is not checked.
    const auto Drawn = [&](QLineF Want) {
        return std::any_of(Strokes.begin(), Strokes.end(), [&](const QLineF& L) {
            return (std::abs(L.x1() - Want.x1()) < Tol && std::abs(L.x2() - Want.x2()) < Tol &&
                    std::abs(L.y2() - Want.y2()) < Tol);
        });
    };
    EXPECT_TRUE(Drawn(QLineF(Left, 0, Left, Bottom)));
    EXPECT_TRUE(Drawn(QLineF(Right, 0, Right, Bottom)));
    EXPECT_TRUE(Drawn(QLineF(Left, Bottom, Right, Bottom)));
}

TEST_F(SCReport, StatisticsPanel) {
    Stat_Results& St = State.Stats;
    St.SC_Win_Cols = 5;
    St.SC_Win_Rows = 4;
    State.Spacing.Head_Spc = 40;
    // Converts a text width in characters at a point size to header units: chars x 10 twips x
    // points / 125, e.g. 23 characters at 10 points are 18.4 units, so a heading centred on 30
    // starts at 20.8.
    const auto Width = [](int Chars, double Points) {
        return Chars * 10 * Points / Twips_Per_Unit_X;
    };
    struct Case {
        const char* Name;
        int Cols;
        std::int16_t Mirror_Cols, Part;
    };
    // 40 feet over 20 columns of the whole pattern: cells of 2 feet, also
    // when only the computed half is listed.
    for (const Case& K :
         {Case{"unmirrored", 20, 1, 0}, Case{"mirrored", 10, 2, 0}, Case{"partial", 10, 2, 1}}) {
        // Every case has 20 columns in the whole pattern, so all three must report the same 2-foot
        // cells and the same panel.
        SCOPED_TRACE(K.Name);
        Set_Grid(4, K.Cols, 1, K.Mirror_Cols);
        Recording_Canvas P;
        Print(P, K.Part);
        const Recorded_Op* Heading = Last(P.Ops(), QStringLiteral("Critical 5% Window Size"));
        ASSERT_NE(Heading, nullptr);
        EXPECT_TRUE(Heading->Font.Bold);
        const double Ys = Heading->A.y();
        EXPECT_NEAR(Heading->A.x(), 30 - Width(23, 10) / 2, Tol);
        // 5 window columns by 4 rows of 2-foot cells are 10 by 8 feet, printed as 80' with a
        // raised 8-point "2" after it; the four characters together are centred on 70.
        const Recorded_Op* Area = Last(P.Ops(), QStringLiteral("80'"));
        ASSERT_NE(Area, nullptr);
        EXPECT_NEAR(Area->A.x(), 70 - Width(4, 10) / 2, Tol);
        EXPECT_NEAR(Area->A.y(), Ys + 3, Tol);
        const Recorded_Op* Square = Last(P.Ops(), QStringLiteral("2"));
        ASSERT_NE(Square, nullptr);
        EXPECT_EQ(Square->Font.Size, 8);
        EXPECT_NEAR(Square->A.x(), Area->A.x() + Width(3, 10), Tol);
        EXPECT_NEAR(Square->A.y(), Ys + 2.5, Tol);
        // The window's column count stands centred above the frame and its row count ends at 66.5,
        // just left of the frame's left edge at 67.
        const Recorded_Op* Cols = Last(P.Ops(), QStringLiteral("5"));
        ASSERT_NE(Cols, nullptr);
        EXPECT_NEAR(Cols->A.x(), 70 - Width(1, 10) / 2, Tol);
        EXPECT_NEAR(Cols->A.y(), Ys + 1, Tol);
        const Recorded_Op* Rows = Last(P.Ops(), QStringLiteral("4"));
        ASSERT_NE(Rows, nullptr);
        EXPECT_NEAR(Rows->A.x() + Width(1, 10), 66.5, Tol);
        EXPECT_NEAR(Rows->A.y(), Ys + 3, Tol);
        // The bold frame of the figure.
        const auto Frame = std::find_if(P.Ops().begin(), P.Ops().end(), [&](const Recorded_Op& Op) {
            return Op.What == Kind::Rect && !Op.Fill && std::abs(Op.A.x() - 67) < Tol;
        });
        ASSERT_NE(Frame, P.Ops().end());
        Expect_Rect(QRectF(Frame->A, Frame->B), 67, Ys + 2, 73, Ys + 5);
        // The panel lies 700 twips below the top of the last listed row.
        const int Listed_Cols = K.Part == 1 ? K.Cols : 20;
        const Geo G = Listing_At(Listed_Cols == 20 ? 8 : 10, Listed_Cols, 4);
        // Ys is in header units of 15480 / 76 twips; the looser tolerance absorbs that conversion.
        EXPECT_NEAR(Ys * 15480.0 / 76.0, G.Y0 + 4 * G.S + 700, 1e-3);
        // Labels, colons and values in their columns.
        for (const auto& [Text, X, Dy] : std::vector<std::tuple<QString, double, double>>{
                 {"Mean In/Hr", 5, 2},
                 {"0.512 ", 21, 2},
                 {"Sched. Coefficient", 30, 2},
                 {"1.3", 52, 2},
                 {"Min Window In/Hr", 5, 3},
                 {"0.389 ", 21, 3},
                 {"76%", 52, 3},
                 {"Max Window In/Hr", 5, 4},
                 {"0.600 ", 21, 4},
                 {"117%", 52, 4},
             }) {
            // Last is used because the statistics box earlier on the page may print the same
            // figures.
            const Recorded_Op* Op = Last(P.Ops(), Text);
            ASSERT_NE(Op, nullptr) << Text.toStdString();
            EXPECT_NEAR(Op->A.x(), X, Tol) << Text.toStdString();
            EXPECT_NEAR(Op->A.y(), Ys + Dy, Tol) << Text.toStdString();
        }
    }

    // A mean of 0 has no ratios.
    State.Stats.Stat_Mean = 0;
    Recording_Canvas P;
    Print(P);
    int Not_Available = 0;
    for (const Recorded_Op& Op : P.Texts()) {
        Not_Available += Op.Text == QStringLiteral("N/A") ? 1 : 0;
    }
    EXPECT_EQ(Not_Available, 2);
    EXPECT_EQ(Ratio_To_Mean_Text(0.389f, 0.512f), QStringLiteral("76%"));
}

TEST_F(SCReport, TallFullGridsPrintAsTwoHalfPages) {
    struct Case {
        const char* Name;
        int Rows;
        std::int16_t Type, Source;
        const char* Arc;
        std::vector<std::pair<int, int>> Pages; // grid rows listed on each page
    };
    for (const Case& K : {
             // Only full-grid, full-circle, non-rectangular cases with more than 60 rows split;
             // the upper page takes Rows / 2 rows (30 of 61, 31 of 62) and the lower the rest.
             Case{"61 rows", 61, Triangular, Source_Full_Grid, "360", {{1, 30}, {31, 61}}},
             Case{"62 rows", 62, Offset, Source_Full_Grid, "360", {{1, 31}, {32, 62}}},
             Case{"60 rows", 60, Triangular, Source_Full_Grid, "360", {{1, 60}}},
             Case{"rectangular", 61, Rectangular, Source_Full_Grid, "360", {{1, 61}}},
             Case{"half circle", 61, Equilateral, Source_Full_Grid, "180", {{1, 61}}},
             Case{"profile", 61, Triangular, Source_Profile, "360", {{1, 61}}},
         }) {
        SCOPED_TRACE(K.Name);
        State.Spacing = {K.Type, 30, 26, 15, 0, K.Source};
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, K.Arc);
        Set_Grid(K.Rows, 4);
        Recording_Canvas P;
        Print(P);
        EXPECT_TRUE(Script->Messages().empty());
        const auto Docs = Documents(P);
        ASSERT_EQ(Docs.size(), K.Pages.size());
        const bool Halves = K.Pages.size() == 2;
        const int H = K.Rows / 2;
        for (std::size_t D = 0; D < Docs.size(); ++D) {
            SCOPED_TRACE(D);
            const auto [First, Last] = K.Pages[D];
            // Each page has its own header and statistics box.
            EXPECT_NE(Find(Docs[D], QStringLiteral("Uniformity Evaluation")), nullptr);
            EXPECT_NE(Find(Docs[D], QStringLiteral("Distr. Uniformity")), nullptr);
            // The halves share the fitting count and the band's origin.
            const int N = Halves ? std::max(H, K.Rows - H) : K.Rows;
            const double Fs = std::max(3.0, std::floor(8000.0 / (50 * N) * 4) / 4);
            // The band height uses H rows on both pages, so the 31-row lower page of 61 rows
            // shares the upper page's origin.
            const Geo G = Listing_At(Fs, 4, Halves ? H : K.Rows);
            const auto Cells = Listed(Docs[D], G);
            EXPECT_EQ(static_cast<int>(Cells.size()), 4 * (Last - First + 1));
            for (int Gi = First; Gi <= Last; ++Gi) {
                // Column 4 of each page row must show the grid row it stands for, so the pages
                // neither skip nor repeat a row.
                EXPECT_EQ(Cells.at({Gi - First + 1, 4}), Cell(Gi, 4)) << Gi;
            }
            const QString Suffix = !Halves  ? QString()
                                   : D == 0 ? QStringLiteral(" (Upper Half)")
                                            : QStringLiteral(" (Lower Half)");
            const Recorded_Op* Title = Starting(Docs[D], QStringLiteral("Data Grid in 0.001"));
            ASSERT_NE(Title, nullptr);
            EXPECT_EQ(Title->Text, QStringLiteral("Data Grid in 0.001 In/Hr") + Suffix);
        }
        EXPECT_FALSE(State.Reports.Print_Err);
    }
}

TEST_F(SCReport, HalfPagesBoxTheirWindowsAndPrintTheirPanel) {
    State.Spacing = {Triangular, 30, 26, 15, 0, Source_Full_Grid};
    Set_Grid(61, 4);
    Stat_Results& St = State.Stats;
    St.SC_Win_Cols = 2;
    St.SC_Win_Rows = 3;
    // The driest window starts on the lower page's first row, so is boxed on
    // both; the wettest ends on the upper page.
    St.Dry_Row = 30;
    St.Dry_Col = 1;
    St.Wet_Row = 27;
    St.Wet_Col = 0;
    Recording_Canvas P;
    Print(P);
    const auto Docs = Documents(P);
    ASSERT_EQ(Docs.size(), 2u);
    // Both pages use Fs 5 and a 30-row band, so S = 250 twips.
    const Geo G = Listing_At(5, 4, 30);
    const auto Upper = Window_Boxes(Docs[0]);
    ASSERT_EQ(Upper.size(), 2u);
    // On the upper page the driest box runs on past its 30 rows, at 30.75 to 33.75 pitches, while
    // the lower page boxes it at 0.75 to 3.75.
    Expect_Rect(Upper[0], G.X0 + 2 * G.S, G.Y0 + 30.75 * G.S, G.X0 + 4 * G.S, G.Y0 + 33.75 * G.S);
    Expect_Rect(Upper[1], G.X0 + G.S, G.Y0 + 27.75 * G.S, G.X0 + 3 * G.S, G.Y0 + 30.75 * G.S);
    const auto Lower = Window_Boxes(Docs[1]);
    ASSERT_EQ(Lower.size(), 1u);
    Expect_Rect(Lower[0], G.X0 + 2 * G.S, G.Y0 + 0.75 * G.S, G.X0 + 4 * G.S, G.Y0 + 3.75 * G.S);

    // The panel's rows are whole texts at the left edge.
    for (const auto& Doc : Docs) {
        // On half pages the panel is three whole lines starting at x 0, unlike the separately
        // placed labels and values of a single page.
        for (const char* Text : {"      Mean In/Hr      : 0.512   Sched. Coefficient  : 1.3",
                                 "      Min Window In/Hr: 0.389   Min Window % of Mean:  76%",
                                 "      Max Window In/Hr: 0.600   Max Window % of Mean: 117%"}) {
            const Recorded_Op* Op = Find(Doc, QString::fromLatin1(Text));
            ASSERT_NE(Op, nullptr) << Text;
            EXPECT_NEAR(Op->A.x(), 0, Tol);
        }
        EXPECT_NE(Find(Doc, QStringLiteral("Critical 5% Window Size")), nullptr);
    }

    // The diagram: the upper page's top line and its two heads; the lower
    // page's middle line broken around the middle row's numbers, its bottom
    // line and the two heads at its ends.
    const double Y_Last = G.Y0 + 31.85 * G.S;
    const Drawn Up = Diagram_Of(Docs[0]);
    // Across 4 printed columns the lines run from X0 - S to X0 + 7 S, with head dots at 0.75 and 5
    // pitches.
    Expect_Same(Up.Lines, {{G.X0 - G.S, G.Y0 + 0.75 * G.S, G.X0 + 7 * G.S, G.Y0 + 0.75 * G.S}});
    Expect_Same(Up.Dots,
                {{G.X0 + 0.75 * G.S, G.Y0 + 0.75 * G.S}, {G.X0 + 5 * G.S, G.Y0 + 0.75 * G.S}});
    const Drawn Down = Diagram_Of(Docs[1]);
    // Grid row 31 is the middle row of 61; its line runs only outside the dots at 0.75 and 5
    // pitches, leaving the numbers between them clear.
    Expect_Same(Down.Lines, {{G.X0 - G.S, G.Y0 + G.S, G.X0 + 0.75 * G.S, G.Y0 + G.S},
                             {G.X0 + 5 * G.S, G.Y0 + G.S, G.X0 + 7 * G.S, G.Y0 + G.S},
                             {G.X0 - G.S, Y_Last, G.X0 + 7 * G.S, Y_Last}});
    Expect_Same(Down.Dots, {{G.X0 + 0.75 * G.S, Y_Last}, {G.X0 + 5 * G.S, Y_Last}});

    // With an even row count both pages also mark the offset head where
    // they meet.
    Set_Grid(62, 4);
    Recording_Canvas Q;
    Print(Q);
    const auto Even = Documents(Q);
    ASSERT_EQ(Even.size(), 2u);
    const Geo E = Listing_At(5, 4, 31);
    // The offset head sits 15 / 30 of the 4-pitch span right of the first head: 0.75 + 2 = 2.75
    // pitches from X0.
    const double Xo = E.X0 + 0.75 * E.S + 4 * E.S * 15 / 30;
    // The upper page marks it below its last row, the lower page above its first.
    Expect_Same(Diagram_Of(Even[0]).Dots, {{E.X0 + 0.75 * E.S, E.Y0 + 0.75 * E.S},
                                           {E.X0 + 5 * E.S, E.Y0 + 0.75 * E.S},
                                           {Xo, E.Y0 + 31.85 * E.S}});
    Expect_Same(Diagram_Of(Even[1]).Dots, {{Xo, E.Y0 + 0.75 * E.S},
                                           {E.X0 + 0.75 * E.S, E.Y0 + 31.85 * E.S},
                                           {E.X0 + 5 * E.S, E.Y0 + 31.85 * E.S}});
}

TEST_F(SCReport, SpacingDiagram) {
    struct Case {
        const char* Name;
        Spacing_Inputs Spacing;
        const char* Arc;
        int Rows, Cols;
        std::int16_t Mirror_Rows, Mirror_Cols, Part, Chk_Offset;
        double Fs;
        // Expected lines and dots, given the listing's geometry.
        std::function<std::vector<Segment>(const Geo&)> Lines;
        std::function<std::vector<QPointF>(const Geo&)> Dots;
    };
    // A line across at Y over Cols printed columns, two cells beyond them.
    const auto Across = [](const Geo& G, int Cols, double Y) {
        return Segment{G.X0 - G.S, Y, G.X0 + (Cols + 3) * G.S, Y};
    };
    // Places a point at fractional column and row pitches from the listing origin.
    const auto At = [](const Geo& G, double Col, double Row) {
        return QPointF(G.X0 + Col * G.S, G.Y0 + Row * G.S);
    };
    // Where heads stand at the pattern's edges, dots sit at column 0.75 and one past the last
    // printed column, and at row 0.75 and 0.85 past the last row; e.g. the whole rectangular
    // profile prints 8 x 12 and puts its corners at columns 0.75 and 13, rows 0.75 and 8.85.
    const Case Cases[] = {
        {"partial rectangular profile: top line, one dot",
         {Rectangular, 30, 30, 0, 0, Source_Profile},
         "360",
         4,
         6,
         2,
         2,
         1,
         0,
         10,
         [&](const Geo& G) { return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S)}; },
         [&](const Geo& G) { return std::vector<QPointF>{At(G, 0.75, 0.75)}; }},
        {"whole rectangular profile: four corners",
         {Rectangular, 30, 30, 0, 0, Source_Profile},
         "360",
         4,
         6,
         2,
         2,
         0,
         0,
         10,
         [&](const Geo& G) {
             return std::vector<Segment>{Across(G, 12, G.Y0 + 0.75 * G.S),
                                         Across(G, 12, G.Y0 + 8.85 * G.S)};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 0.75, 0.75), At(G, 13, 0.75), At(G, 0.75, 8.85),
                                         At(G, 13, 8.85)};
         }},
        {"partial triangular profile: top left and bottom right",
         {Triangular, 30, 26, 15, 0, Source_Profile},
         "360",
         4,
         6,
         1,
         2,
         1,
         0,
         10,
         [&](const Geo& G) {
             return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S),
                                         Across(G, 6, G.Y0 + 4.85 * G.S)};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 0.75, 0.75), At(G, 7, 4.85)};
         }},
        {"repeating offset of a grid",
         {Offset, 30, 30, 22.5, 0, Source_Full_Grid},
         "360",
         4,
         6,
         1,
         1,
         0,
         1,
         10,
         [&](const Geo& G) {
             return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S),
                                         Across(G, 6, G.Y0 + 4.85 * G.S),
                                         Across(G, 6, G.Y0 + 2.85 * G.S)};
         },
         [&](const Geo& G) {
             // The bottom head at 1.5 less 1.0 head spacings, the middle one
             // at 0.75.
             return std::vector<QPointF>{At(G, 0.75, 0.75), At(G, 7, 0.75),
                                         At(G, 0.75 + 6 * 0.75, 2.85), At(G, 0.75 + 6 * 0.5, 4.85)};
         }},
        {"triangular grid, odd rows",
         {Triangular, 30, 26, 15, 0, Source_Full_Grid},
         "360",
         5,
         6,
         1,
         1,
         0,
         0,
         10,
         [&](const Geo& G) {
             // With 5 rows the middle line runs only outside the dots at 0.75 and 7 pitches, and
             // the top and bottom heads sit at 0.75 + 6 x 15 / 30 = 3.75.
             const double Ym = G.Y0 + 3.35 * G.S;
             return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S),
                                         Across(G, 6, G.Y0 + 5.85 * G.S),
                                         {G.X0 - G.S, Ym, G.X0 + 0.75 * G.S, Ym},
                                         {G.X0 + 7 * G.S, Ym, G.X0 + 9 * G.S, Ym}};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 3.75, 0.75), At(G, 3.75, 5.85), At(G, 0.75, 3.35),
                                         At(G, 7, 3.35)};
         }},
        {"single row grid, 21 columns",
         {Single_Row, 30, 20, 0, 0, Source_Full_Grid},
         "360",
         4,
         21,
         1,
         1,
         0,
         0,
         7.5,
         [&](const Geo& G) {
             // 21 columns fit at 7.5 points (8000 / 1050 = 7.62, floored to quarters); the
             // vertical line at 11.5 pitches is broken between the two dots.
             const double X = G.X0 + 11.5 * G.S;
             return std::vector<Segment>{{X, G.Y0 - 0.6 * G.S, X, G.Y0 + 0.75 * G.S},
                                         {X, G.Y0 + 4.85 * G.S, X, G.Y0 + 6.2 * G.S}};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 11.5, 0.75), At(G, 11.5, 4.85)};
         }},
        {"single row grid, 20 columns",
         {Single_Row, 30, 20, 0, 0, Source_Full_Grid},
         "360",
         4,
         20,
         1,
         1,
         0,
         0,
         8,
         [&](const Geo& G) {
             // At 20 columns and 8 points the line at 11 pitches is drawn whole from -0.6 to 6.2
             // pitches.
             const double X = G.X0 + 11 * G.S;
             return std::vector<Segment>{{X, G.Y0 - 0.6 * G.S, X, G.Y0 + 6.2 * G.S}};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 11, 0.75), At(G, 11, 4.85)};
         }},
        {"single row profile",
         {Single_Row, 30, 20, 0, 0, Source_Profile},
         "360",
         4,
         6,
         1,
         2,
         0,
         0,
         10,
         [&](const Geo& G) {
             // A 6-column profile mirrored to 12 printed columns puts its line at 7 pitches,
             // running unbroken from -1 to 7.
             const double X = G.X0 + 7 * G.S;
             return std::vector<Segment>{{X, G.Y0 - G.S, X, G.Y0 + 7 * G.S}};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 7, 0.75), At(G, 7, 4.85)};
         }},
        {"double row without offset",
         {Double_Row, 30, 20, 0, 40, Source_Profile},
         "360",
         4,
         6,
         1,
         1,
         0,
         0,
         10,
         [&](const Geo& G) {
             // With the fifth spacing value 40 the two rows of heads stand at 1.5 and 4 pitches;
             // the last case sets it to 0 and expects nothing drawn.
             return std::vector<Segment>{Across(G, 6, G.Y0 + 1.5 * G.S),
                                         Across(G, 6, G.Y0 + 4 * G.S)};
         },
         [&](const Geo& G) {
             return std::vector<QPointF>{At(G, 0.75, 1.5), At(G, 7, 1.5), At(G, 0.75, 4),
                                         At(G, 7, 4)};
         }},
        {"half-circle grid drawn as a profile",
         {Triangular, 30, 26, 15, 0, Source_Full_Grid},
         "180",
         4,
         6,
         1,
         1,
         0,
         0,
         10,
         [&](const Geo& G) {
             return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S),
                                         Across(G, 6, G.Y0 + 4.85 * G.S)};
         },
         [&](const Geo& G) {
             // Arc 180 draws the grid as a profile: two heads on the top line and one at the
             // middle of the bottom.
             return std::vector<QPointF>{At(G, 0.75, 0.75), At(G, 7, 0.75), At(G, 3.75, 4.85)};
         }},
        {"no head spacing",
         {Triangular, 0, 26, 15, 0, Source_Full_Grid},
         "360",
         4,
         6,
         1,
         1,
         0,
         0,
         10,
         [&](const Geo& G) {
             return std::vector<Segment>{Across(G, 6, G.Y0 + 0.75 * G.S),
                                         Across(G, 6, G.Y0 + 4.85 * G.S),
                                         Across(G, 6, G.Y0 + 2.85 * G.S)};
         },
         [&](const Geo& G) {
             // With head spacing 0 only the middle row's end dots are expected, though all three
             // lines are drawn.
             return std::vector<QPointF>{At(G, 0.75, 2.85), At(G, 7, 2.85)};
         }},
        {"double row without pattern width",
         {Double_Row, 30, 20, 0, 0, Source_Profile},
         "360",
         4,
         6,
         1,
         1,
         0,
         0,
         10,
         [](const Geo&) { return std::vector<Segment>{}; },
         [](const Geo&) { return std::vector<QPointF>{}; }},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        State.Spacing = K.Spacing;
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, K.Arc);
        Set_Grid(K.Rows, K.Cols, K.Mirror_Rows, K.Mirror_Cols);
        Recording_Canvas P;
        Print(P, K.Part, K.Chk_Offset);
        // Printed size as the report lists it; the count check confirms the geometry before the
        // diagram is compared.
        const int Cols = K.Part == 1 ? K.Cols : K.Cols * K.Mirror_Cols;
        const int Rows = K.Part == 1 ? K.Rows : K.Rows * K.Mirror_Rows;
        const Geo G = Listing_At(K.Fs, Cols, Rows);
        ASSERT_EQ(Listed(P.Ops(), G).size(), static_cast<std::size_t>(Rows * Cols));
        const Drawn D = Diagram_Of(P.Ops());
        Expect_Same(D.Lines, K.Lines(G));
        Expect_Same(D.Dots, K.Dots(G));
    }

    // A water-audit grid shows no spacing of its own.
    State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Full_Grid};
    State.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
    // A 40-character audit record on a full grid: no lines or dots, though the windows are still
    // boxed.
    State.Grid.Audit_Record = std::string(40, '1');
    Set_Grid(4, 6);
    Recording_Canvas P;
    Print(P);
    const Drawn D = Diagram_Of(P.Ops());
    EXPECT_TRUE(D.Lines.empty());
    EXPECT_TRUE(D.Dots.empty());
    EXPECT_FALSE(Window_Boxes(P.Ops()).empty());

    // A profile's overlap shows its spacing, whatever audit grid the grid
    // window read last.
    State.Spacing.Data_Source = Source_Profile;
    Recording_Canvas Profile_Page;
    Print(Profile_Page);
    const Drawn Of_Profile = Diagram_Of(Profile_Page.Ops());
    EXPECT_FALSE(Of_Profile.Lines.empty());
    EXPECT_FALSE(Of_Profile.Dots.empty());
}

TEST_F(SCReport, PrinterFailure) {
    struct Case {
        const char* Name;
        int Rows;
        bool In_Header;
    };
    for (const Case& K :
         {Case{"one page, header", 12, true}, Case{"one page, body", 12, false},
          Case{"half pages, header", 61, true}, Case{"half pages, body", 61, false}}) {
        SCOPED_TRACE(K.Name);
        State.Spacing = {Triangular, 30, 26, 15, 0, Source_Full_Grid};
        Set_Grid(K.Rows, 4);
        // Fail_At 1 makes the canvas fail at once; body cases fail four ops before the end of the
        // first document of an unfailed print, inside the panel and after every cell.
        int Fail_At = 1;
        if (!K.In_Header) {
            // Late on the (first) page: in the panel, after every cell.
            Recording_Canvas Whole;
            Print(Whole);
            Fail_At = static_cast<int>(Documents(Whole)[0].size()) - 4;
        }
        // Drops the reference print's messages so only the failing print's are counted.
        Script->Clear_Log();
        // Copy of the grid, so the failure must leave mirror factors and values untouched.
        const Grid_State Before = State.Grid;
        Recording_Canvas P;
        P.Fail_At(Fail_At);
        Print(P);
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        // One document, ended, with nothing after the failure: no second
        // half, no title line.
        EXPECT_EQ(Documents(P).size(), Fail_At > 1 ? 1u : 0u);
        EXPECT_EQ(std::count_if(P.Ops().begin(), P.Ops().end(),
                                [](const Recorded_Op& Op) { return Op.What == Kind::End_Doc; }),
                  1);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        // A lone End_Doc when Fail_At is 1, otherwise Fail_At + 1 ops in all.
        EXPECT_EQ(static_cast<int>(P.Ops().size()), Fail_At - 1 + (Fail_At > 1 ? 2 : 1));
        // No title line: the report stops at the failure rather than finishing the page or
        // printing the lower half.
        EXPECT_EQ(Starting(P.Ops(), QStringLiteral("Data Grid")), nullptr);
        if (K.In_Header) {
            EXPECT_TRUE(Listed(P.Ops(), Listing_At(10, 4, K.Rows)).empty());
        }
        EXPECT_EQ(State.Grid.Mirror_Rows, Before.Mirror_Rows);
        EXPECT_EQ(State.Grid.Cur_Grid, Before.Cur_Grid);
    }
}

TEST_F(SCReport, PdfCarriesTheTitleAndThePanel) {
    // pdftotext runs as an external tool; without it the test is skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    State.Spacing.Spc_Type = Triangular;
    State.Spacing.Offset_Dist = 15;
    // An 8 x 10 grid mirrored across columns lists 20 columns per row.
    Set_Grid(8, 10, 1, 2);
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("listing.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
    {
        // The canvas lives only in this block, so it is destroyed before the PDF is read; after
        // the report no document may be left open.
        platform::Printer_Canvas Canvas(Printer);
        Print_SC_Report(Canvas, State, 0, 0);
        EXPECT_FALSE(Canvas.Document_Open());
    }
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_FALSE(State.Reports.Print_Err);
    // -raw keeps text in content order and "-" sends it to standard output; a failed run becomes
    // an empty string, so the checks below fail instead of crashing, and simplified() collapses
    // whitespace so phrases match across line breaks.
    const QString Text = test::Run_Tool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-raw"), File, QStringLiteral("-")})
                             .value_or(QString())
                             .simplified();
    // Headings from both title lines and the panel must reach the PDF text; the mirrored first row
    // then reads 19 20 20 19, columns 9 and 10 followed by their mirror copies.
    for (const char* Wanted : {"Data Grid in 0.001 In/Hr", "Critical 5% Window Size",
                               "Sched. Coefficient", "Uniformity Evaluation"}) {
        EXPECT_TRUE(Text.contains(QString::fromLatin1(Wanted))) << Wanted << "\n"
                                                                << Text.toStdString();
    }
    // The listed cells, mirrored across the seam.
    EXPECT_TRUE(Text.contains(QStringLiteral("19 20 20 19"))) << Text.toStdString();
}

} // namespace
} // namespace olpra
