#include <QPointF>
#include <QSizeF>
#include <QString>

#include "layout_eval/layout_listing_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "evaluated_layout.h"
#include "layout_eval/layout_densogram_report.h"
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

// A recorder whose printable area may be smaller than a letter page's.
class Page_Canvas : public Recording_Canvas {
public:
    explicit Page_Canvas(QSizeF Printable = {11880, 15480}) : Printable_(Printable) {
        Scale_Default();
    }

protected:
    QSizeF Device_Size() const override { return Printable_; }

private:
    QSizeF Printable_;
};

// The value the tests put at point (x, y).
int Value_At(int X, int Y) {
    return (X + 3 * Y) % 3000;
}

// A value read back from the printout: its page, its point (by the column
// and row numbers printed over and beside it) and where it stands.
struct Listed {
    int Page = 0;
    int Col = 0;
    int Row = 0;
    QString Text;
    double Right = 0; // right edge, twips
    double Y = 0;
};

// One band's column numbers as printed: right edge -> column.
using Column_Map = std::map<long, int>;

long Key(double V) {
    return std::lround(V * 100);
}

// Reads the table back from the recorded texts at the table's font size:
// a line without a row number is a band's column numbers, every other line
// a row number followed by its values.
std::vector<Listed> Read_Table(const Recording_Canvas& C, double Points) {
    std::map<std::pair<int, long>, std::vector<Recorded_Op>> Lines;
    for (const Recorded_Op& Op : C.Texts()) {
        if (Op.Font.Size == Points && !Op.Font.Bold && !Op.Text.isEmpty()) {
            Lines[{Op.Page, Key(Op.A.y())}].push_back(Op);
        }
    }
    std::vector<Listed> Out;
    Column_Map Columns;
    for (const auto& [At, Ops] : Lines) {
        std::optional<int> Row;
        for (const Recorded_Op& Op : Ops) {
            if (Op.Text.endsWith(QStringLiteral("  "))) {
                Row = Op.Text.trimmed().toInt();
            }
        }
        const auto Right = [&](const Recorded_Op& Op) {
            return Op.A.x() + Op.Text.size() * Recording_Canvas::Char_Width_Twips(Points);
        };
        if (!Row) {
            Columns.clear();
            for (const Recorded_Op& Op : Ops) {
                Columns[Key(Right(Op))] = Op.Text.trimmed().toInt();
            }
            continue;
        }
        for (const Recorded_Op& Op : Ops) {
            if (Op.Text.endsWith(QStringLiteral("  "))) {
                continue;
            }
            const auto Col = Columns.find(Key(Right(Op)));
            Listed L;
            L.Page = At.first;
            L.Col = Col == Columns.end() ? -1 : Col->second;
            L.Row = *Row;
            L.Text = Op.Text;
            L.Right = Right(Op);
            L.Y = Op.A.y();
            Out.push_back(L);
        }
    }
    return Out;
}

class LayoutListingReport : public testing::Test {
protected:
    LayoutListingReport() { test::Set_Report_State(State, "Layout"); }

    const Recording_Canvas& Print(QSizeF Printable = {11880, 15480}) {
        Canvas.emplace(Printable);
        Print_Layout_Listing(*Canvas, State);
        return *Canvas;
    }

    // Every point of the layout printed exactly once, under its own column
    // and row numbers, with its value.
    void Expect_Every_Point_Once(const std::vector<Listed>& Table) {
        const Layout_State& L = State.Layout;
        std::set<std::pair<int, int>> Seen;
        for (const Listed& V : Table) {
            ASSERT_TRUE(Seen.insert({V.Col, V.Row}).second) << V.Col << ", " << V.Row;
            ASSERT_TRUE(L.Cell_Map.In_Bounds(V.Col, V.Row)) << V.Col << ", " << V.Row;
            EXPECT_EQ(V.Text, QString::number(L.Cell_Map(V.Col, V.Row)) + QStringLiteral(" "));
        }
        int Inside = 0;
        for (int Y = 0; Y <= L.Lay_Height; ++Y) {
            for (int X = 0; X <= L.Lay_Width; ++X) {
                Inside += L.Cell_Map(X, Y) >= 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(Seen.size(), static_cast<std::size_t>(Inside));
    }

    // The columns whose numbers head some band on Page.
    std::vector<std::pair<int, int>> Column_Bands(const Recording_Canvas& C, double Points,
                                                  int Page) const {
        std::map<long, std::vector<int>> By_Line;
        std::set<long> Row_Lines;
        for (const Recorded_Op& Op : C.Texts()) {
            if (Op.Page == Page && Op.Font.Size == Points && !Op.Font.Bold && !Op.Text.isEmpty()) {
                if (Op.Text.endsWith(QStringLiteral("  "))) {
                    Row_Lines.insert(Key(Op.A.y()));
                }
                By_Line[Key(Op.A.y())].push_back(Op.Text.trimmed().toInt());
            }
        }
        std::vector<std::pair<int, int>> Bands;
        for (const auto& [Y, Numbers] : By_Line) {
            if (!Row_Lines.contains(Y)) {
                Bands.emplace_back(Numbers.front(), Numbers.back());
            }
        }
        return Bands;
    }

    int Count_Text(const Recording_Canvas& C, const QString& Text, int Page) const {
        int N = 0;
        for (const Recorded_Op& Op : C.Texts()) {
            N += Op.Page == Page && Op.Text == Text ? 1 : 0;
        }
        return N;
    }

    Program_State State;
    platform::Scoped_Script Script;
    std::optional<Page_Canvas> Canvas;
};

// A small layout fits one page at 10 points, under the header, the
// statistics block and the caption; outside points stay blank.
TEST_F(LayoutListingReport, SmallLayoutOnOnePageAtTenPoints) {
    Set_Layout(State, 20, 10, [](int X, int Y) { return X == 3 && Y == 4 ? -1 : Value_At(X, Y); });
    State.Layout.Cell_Map(5, 5) = 12345;
    State.Layout.Cell_Map(6, 5) = 0;
    const Recording_Canvas& C = Print();
    EXPECT_EQ(C.Pages(), 1);
    EXPECT_EQ(C.Ops().back().What, Kind::End_Doc);
    const std::vector<Listed> Table = Read_Table(C, 10);
    Expect_Every_Point_Once(Table);
    EXPECT_EQ(Column_Bands(C, 10, 1), (std::vector<std::pair<int, int>>{{0, 20}}));
    const Recorded_Op* Caption = C.Find_Text(QStringLiteral("Data Grid in 0.001   In/Hr"));
    ASSERT_NE(Caption, nullptr);
    EXPECT_TRUE(Caption->Font.Bold);
    EXPECT_EQ(Caption->Font.Size, 10);
    EXPECT_EQ(Count_Text(C, QStringLiteral("Distr. Uniformity"), 1), 1);
    EXPECT_FALSE(State.Layout.Lay_Refined);
}

TEST_F(LayoutListingReport, CaptionNamesTheMetricUnit) {
    Set_Metric_Units(State.Units);
    Set_Layout(State, 4, 4, Value_At);
    EXPECT_NE(Print().Find_Text(QStringLiteral("Data Grid in 0.1   mm/Hr")), nullptr);
}

// 200 units across do not fit even at 5 points: bands of columns, two of
// them on page 1 while their rows fit twice, every page under its header.
TEST_F(LayoutListingReport, WideLayoutInColumnBands) {
    Set_Layout(State, 200, 20, Value_At);
    const Recording_Canvas& C = Print();
    const std::vector<Listed> Table = Read_Table(C, 5);
    Expect_Every_Point_Once(Table);
    // 11380 twips hold "0000 " 45 times at 5 points less the row numbers.
    EXPECT_EQ(Column_Bands(C, 5, 1), (std::vector<std::pair<int, int>>{{0, 44}, {45, 89}}));
    EXPECT_EQ(Column_Bands(C, 5, 2), (std::vector<std::pair<int, int>>{{90, 134}}));
    EXPECT_EQ(Column_Bands(C, 5, 4), (std::vector<std::pair<int, int>>{{180, 200}}));
    EXPECT_EQ(C.Pages(), 4);
    for (int Page = 1; Page <= 4; ++Page) {
        EXPECT_EQ(Count_Text(C, QStringLiteral("Irrigation Lab"), Page), 1);
        EXPECT_EQ(Count_Text(C, QStringLiteral("Distr. Uniformity"), Page), 1);
        EXPECT_EQ(Count_Text(C, QStringLiteral("Data Grid in 0.001   In/Hr"), Page), 1);
    }
}

// A narrow, tall layout takes all its columns on every page and its rows
// band by band; a wide and tall one goes left to right within each band of
// rows.
TEST_F(LayoutListingReport, TallLayoutsInRowBands) {
    struct Case {
        int W, H;
    };
    for (const Case L : {Case{30, 150}, Case{200, 200}}) {
        SCOPED_TRACE(testing::Message() << L.W << " x " << L.H);
        Set_Layout(State, L.W, L.H, Value_At);
        const Recording_Canvas& C = Print();
        const std::vector<Listed> Table = Read_Table(C, 5);
        Expect_Every_Point_Once(Table);
        EXPECT_EQ(C.Ops().back().What, Kind::End_Doc);
        // Pages in order: rows never go back, columns restart with each
        // band of rows.
        int Last_Page = 0, Last_Row_Top = -1, Last_Col = -1;
        for (const Listed& V : Table) {
            if (V.Page != Last_Page) {
                Last_Page = V.Page;
                if (V.Col == 0) {
                    EXPECT_GT(V.Row, Last_Row_Top);
                    Last_Row_Top = V.Row;
                    Last_Col = -1;
                } else {
                    EXPECT_GT(V.Col, Last_Col);
                    EXPECT_EQ(V.Row, Last_Row_Top);
                }
            }
            Last_Col = std::max(Last_Col, V.Col);
        }
        if (L.W == 30) {
            EXPECT_GT(C.Pages(), 1);
            for (int Page = 1; Page <= C.Pages(); ++Page) {
                EXPECT_EQ(Column_Bands(C, 5, Page), (std::vector<std::pair<int, int>>{{0, 30}}));
            }
        }
    }
}

// A head's point is boxed (halves to even), on the page of its band only.
TEST_F(LayoutListingReport, BoxesTheHeadsPoints) {
    Set_Layout(State, 20, 10, Value_At);
    State.Layout.Lay_Heads.assign(2, {});
    State.Layout.Lay_Heads[1].X = 10.5f;
    State.Layout.Lay_Heads[1].Y = 3.5f;
    const Recording_Canvas& C = Print();
    const std::vector<Listed> Table = Read_Table(C, 10);
    const Listed* Point = nullptr;
    for (const Listed& V : Table) {
        if (V.Col == 10 && V.Row == 4) {
            Point = &V;
        }
    }
    ASSERT_NE(Point, nullptr);
    std::vector<Recorded_Op> Boxes;
    for (const Recorded_Op& Op : C.Ops()) {
        if (Op.What == Kind::Rect && !Op.Fill && Op.Page == 1 && Op.A.y() > Point->Y - 500) {
            Boxes.push_back(Op);
        }
    }
    ASSERT_EQ(Boxes.size(), 1u);
    const double Cw = 500, Rh = 240;
    EXPECT_NEAR(Boxes[0].A.x(), Point->Right - Cw - 20, 1e-6);
    EXPECT_NEAR(Boxes[0].A.y(), Point->Y - 10, 1e-6);
    EXPECT_NEAR(Boxes[0].B.x(), Point->Right - 20, 1e-6);
    EXPECT_NEAR(Boxes[0].B.y(), Point->Y + Rh - 10, 1e-6);

    // In column bands the box is on the page of column 10 only.
    Set_Layout(State, 200, 80, Value_At);
    State.Layout.Lay_Heads[1].X = 150;
    State.Layout.Lay_Heads[1].Y = 2;
    const Recording_Canvas& Wide = Print();
    std::set<int> Pages;
    for (const Recorded_Op& Op : Wide.Ops()) {
        if (Op.What == Kind::Rect && !Op.Fill && Op.Page > 0 && Op.A.y() > 2000) {
            Pages.insert(Op.Page);
        }
    }
    EXPECT_EQ(Pages, std::set<int>{4});
}

// The SC windows are outlined only when a search found one; a window across
// two bands is drawn in part on each page, without the edges outside it.
TEST_F(LayoutListingReport, SplitsTheSCWindowsOverBands) {
    // 3250 twips across: bands of ten columns at 5 points.
    const QSizeF Narrow(3250, 15480);
    Set_Layout(State, 20, 60, Value_At);
    Layout_Results& R = State.Layout.Results;
    R.Win_Cols = 4;
    R.Win_Rows = 3;
    R.Dry_Col = 8;
    R.Dry_Row = 2;
    R.Wet_Col = 14;
    R.Wet_Row = 40;

    struct Case {
        float SC;
        std::int16_t Win_Rows;
        bool Drawn;
    };
    for (const Case K : {Case{-1, 3, false}, Case{0, 0, false}, Case{0, 3, true}}) {
        SCOPED_TRACE(testing::Message() << K.SC << " " << K.Win_Rows);
        R.Stat_SC = K.SC;
        R.Win_Rows = K.Win_Rows;
        const Recording_Canvas& C = Print(Narrow);
        ASSERT_EQ(Column_Bands(C, 5, 1), (std::vector<std::pair<int, int>>{{0, 9}}));
        ASSERT_EQ(Column_Bands(C, 5, 2), (std::vector<std::pair<int, int>>{{10, 19}}));
        const std::vector<Listed> Table = Read_Table(C, 5);
        Expect_Every_Point_Once(Table);

        // Xb(i) and Yb(j) of each page from the printed points.
        std::map<int, std::pair<double, double>> Origin; // page -> (Xb(0), Yb(0))
        for (const Listed& V : Table) {
            if (V.Row == 0 && (V.Col == 0 || V.Col == 10)) {
                Origin[V.Page] = {V.Right - 250 - 20, V.Y - 10};
            }
        }
        const auto Lines_On = [&](int Page, Line_Style Style) {
            std::vector<std::pair<QPointF, QPointF>> V;
            for (const Recorded_Op& Op : C.Ops()) {
                // The statistics block's rules are in the report scale.
                if (Op.What == Kind::Line && Op.Page == Page && Op.Style == Style &&
                    Op.A.y() > 100) {
                    V.emplace_back(Op.A, Op.B);
                }
            }
            return V;
        };
        const auto Xb = [&](int Page, int I) { return Origin[Page].first + I * 250.0; };
        const auto Yb = [&](int Page, int J) { return Origin[Page].second + J * 120.0; };
        const auto Near = [](QPointF A, QPointF B) {
            return std::abs(A.x() - B.x()) < 1e-6 && std::abs(A.y() - B.y()) < 1e-6;
        };
        const auto Has = [&](const std::vector<std::pair<QPointF, QPointF>>& Lines, QPointF A,
                             QPointF B) {
            for (const auto& L : Lines) {
                if (Near(L.first, A) && Near(L.second, B)) {
                    return true;
                }
            }
            return false;
        };

        // Page 1 (columns 0-9): the window's top, bottom and left edges.
        const auto Solid1 = Lines_On(1, Line_Style::Solid);
        const auto Solid2 = Lines_On(2, Line_Style::Solid);
        // Besides the two rules of each band.
        EXPECT_EQ(Solid1.size(), K.Drawn ? 5u : 2u);
        if (!K.Drawn) {
            EXPECT_TRUE(Lines_On(1, Line_Style::Dash).empty());
            EXPECT_TRUE(Lines_On(2, Line_Style::Dash).empty());
            continue;
        }
        EXPECT_TRUE(Has(Solid1, {Xb(1, 8), Yb(1, 2)}, {Xb(1, 10), Yb(1, 2)}));
        EXPECT_TRUE(Has(Solid1, {Xb(1, 8), Yb(1, 5)}, {Xb(1, 10), Yb(1, 5)}));
        EXPECT_TRUE(Has(Solid1, {Xb(1, 8), Yb(1, 2)}, {Xb(1, 8), Yb(1, 5)}));
        // Page 2 (columns 10-19): top and bottom from column 10 on and the
        // right edge; the wettest window whole and dashed.
        EXPECT_EQ(Solid2.size(), 5u);
        EXPECT_TRUE(Has(Solid2, {Xb(2, 0), Yb(2, 2)}, {Xb(2, 2), Yb(2, 2)}));
        EXPECT_TRUE(Has(Solid2, {Xb(2, 0), Yb(2, 5)}, {Xb(2, 2), Yb(2, 5)}));
        EXPECT_TRUE(Has(Solid2, {Xb(2, 2), Yb(2, 2)}, {Xb(2, 2), Yb(2, 5)}));
        EXPECT_EQ(Lines_On(2, Line_Style::Dash).size(), 4u);
        EXPECT_TRUE(Lines_On(1, Line_Style::Dash).empty());
    }
}

// A page too small for one value still gets one point per band, and the
// report ends.
TEST_F(LayoutListingReport, APageTooSmallStillEnds) {
    Set_Layout(State, 5, 3, Value_At);
    const Recording_Canvas& C = Print({400, 1200});
    EXPECT_EQ(C.Ops().back().What, Kind::End_Doc);
    EXPECT_EQ(C.Pages(), 6 * 4);
    Expect_Every_Point_Once(Read_Table(C, 5));
}

// After a densogram print refined its copy, the listing shows the unit
// values and leaves the layout's counts as they were.
TEST_F(LayoutListingReport, AfterADensogramPrintShowsTheUnitValues) {
    Set_Layout(State, 20, 10, Value_At);
    {
        Recording_Canvas Densogram;
        Print_Layout_Densogram(Densogram, State, [] {});
    }
    ASSERT_TRUE(State.Layout.Lay_Refined);
    const Recording_Canvas& C = Print();
    Expect_Every_Point_Once(Read_Table(C, 10));
    EXPECT_FALSE(State.Layout.Lay_Refined);
    EXPECT_EQ(State.Layout.Lay_Width, 20);
    EXPECT_EQ(State.Layout.Lay_Height, 10);
}

// A printer failing on a later page is reported once and nothing follows.
TEST_F(LayoutListingReport, PrinterFailureEndsTheReportOnce) {
    Set_Layout(State, 200, 20, Value_At);
    for (const int At : {1, 3000}) {
        SCOPED_TRACE(At);
        Canvas.emplace();
        Canvas->Fail_At(At);
        Print_Layout_Listing(*Canvas, State);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_TRUE(State.Reports.Print_Err);
        EXPECT_FALSE(Canvas->Document_Open());
        EXPECT_LE(Canvas->Ops().size(), static_cast<std::size_t>(At + 3));
        Script->Clear_Log();
    }
}

} // namespace
} // namespace olpra
