// The grid window's 3-D view on paper.
#include <QColor>
#include <QPointF>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "grids/full_grids.h"
#include "grids/grid_print.h"
#include "grids/grid_table.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"
#include "views/three_d.h"
#include "views/three_d_report.h"

namespace olpra {

namespace {

// Floor_Green fills the floor polygon and Head_Grey fills the head's dot. Both are set as the
// canvas fill colour just before each shape is drawn.
const QColor Floor_Green(0, 120, 20);
const QColor Head_Grey(100, 100, 100);
// The head's dot, in columns.
constexpr double Head_Dot_Radius = 0.15;

// The floor points of the four corner cells, in the order (1,1), (Nc,1), (Nc,Nr), (1,Nr). Each
// point is followed by its neighbour round the rim, so consecutive points form the edges of the
// floor polygon.
std::vector<QPointF> Floor_Corners(int Nc, int Nr) {
    return {Grid_3D_Floor_Point(1, 1), Grid_3D_Floor_Point(Nc, 1), Grid_3D_Floor_Point(Nc, Nr),
            Grid_3D_Floor_Point(1, Nr)};
}

// The black rim is drawn again after the relief surface, so it lies on top of the surface. The
// index (I + 1) % size joins the last corner back to the first.
void Floor_Frame(platform::Canvas& P, int Nc, int Nr) {
    const std::vector<QPointF> F = Floor_Corners(Nc, Nr);
    for (std::size_t I = 0; I < F.size(); ++I) {
        const QPointF& A = F[I];
        const QPointF& B = F[(I + 1) % F.size()];
        P.Line(A.x(), A.y(), B.x(), B.y(), QColor(Qt::black));
    }
}

// The outline on the floor of the window over columns W_Col + 1 to Last_Col
// and rows W_Row + 1 to Last_Row, through the floor points of its corner
// cells.
void Window_Outline(platform::Canvas& P, int W_Col, int W_Row, int Last_Col, int Last_Row,
                    const QColor& Colour) {
    // Example: W_Col = 2, W_Row = 3, Last_Col = 5 and Last_Row = 6 give the floor points of cells
    // (3,4), (5,4), (5,6) and (3,6), joined in a loop.
    const QPointF Corners[] = {
        Grid_3D_Floor_Point(W_Col + 1, W_Row + 1), Grid_3D_Floor_Point(Last_Col, W_Row + 1),
        Grid_3D_Floor_Point(Last_Col, Last_Row), Grid_3D_Floor_Point(W_Col + 1, Last_Row)};
    for (int I = 0; I < 4; ++I) {
        const QPointF& A = Corners[I];
        const QPointF& B = Corners[(I + 1) % 4];
        P.Line(A.x(), A.y(), B.x(), B.y(), Colour);
    }
}

// An empty table leaves the page blank. Heights are scaled so that the table's maximum M rises by
// Page.Factor. For example, M = 20 with Factor 5 gives 0.25 per unit, and the shade scale is 255 /
// 20 = 12.75 per unit. When M is 0 or less, both scales fall back to the plain factor and 255,
// which avoids a division by zero.
void Draw_Page(platform::Canvas& P, const Relief_Table& Table, const Grid_3D_Page& Page) {
    if (Table.Empty()) {
        return;
    }
    const int Nc = Table.Cols();
    const int Nr = Table.Rows();
    const float M = Table.Max();
    const auto D = static_cast<float>(Page.Factor);
    const float Height_Scale = M > 0 ? D / M : D;
    const float Shade_Scale = M > 0 ? 255.0f / M : 255.0f;

    // Pixel scaling must be in place before Scale_Width and Scale_Height are read. A page that
    // yields no relief scale throws Printer_Failure, which Print_Grid_3D_Page catches.
    P.Scale_Pixels();
    const std::optional<Printed_Relief_Scale> S =
        Printed_Relief_Scale_For(Nc, Nr, P.Scale_Width(), P.Scale_Height());
    if (!S) {
        throw platform::Printer_Failure("The printer has no printable area");
    }
    P.Scale_Corners(S->Left, S->Top, S->Right, S->Bottom);
    P.Draw_Width = 4;
    P.Draw_Style = platform::Line_Style::Solid;

    // The floor: a green polygon inside its black frame.
    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Fill_Color = Floor_Green;
    P.Polygon(Floor_Corners(Nc, Nr), QColor(Qt::black));

    // The head's dot appears only when both its column and row are positive, as Fill_Head_Cells
    // reports for a head that was found. It is drawn on the floor before the relief surface.
    if (Page.Head_Col > 0 && Page.Head_Row > 0) {
        P.Fill_Color = Head_Grey;
        const QPointF At = Grid_3D_Floor_Point(Page.Head_Col, Page.Head_Row);
        P.Circle(At.x(), At.y(), Head_Dot_Radius, Head_Grey);
    }

    Draw_Relief_Surface(P, Table, Height_Scale, Shade_Scale);
    Floor_Frame(P, Nc, Nr);

    // The driest window is outlined solid and 4 wide from corners W[0], W[1], W[4], W[5]. The
    // wettest window is outlined dashed and 1 wide from W[2], W[3], W[6], W[7]. The line style
    // goes back to solid afterwards.
    if (Page.Audit) {
        const auto& W = Page.SC_Win_Corners;
        Window_Outline(P, W[0], W[1], W[4], W[5], Relief_Driest_Colour);
        P.Draw_Width = 1;
        P.Draw_Style = platform::Line_Style::Dash;
        Window_Outline(P, W[2], W[3], W[6], W[7], Relief_Wettest_Colour);
        P.Draw_Style = platform::Line_Style::Solid;
    }
    // The fill is left transparent, so later drawing on this canvas does not pick up the solid
    // fill.
    P.Fill_Style = platform::Fill_Mode::Transparent;
}

} // namespace

// Oblique projection: each row further down shifts its floor point 0.2 of a column to the right.
// For example, cell (3,6) lands at (3 + 0.2 × 5, 6) = (4.0, 6).
QPointF Grid_3D_Floor_Point(double C, double R) {
    return {C + 0.2 * (R - 1), R};
}

// The header is printed first; if it sets Print_Err, nothing else is drawn. End_Doc is reached
// only when drawing succeeds. A printer failure goes to Report_Printer_Failure. Any other
// std::exception is reported with its text read in the local 8-bit encoding.
void Print_Grid_3D_Page(platform::Canvas& Printer, Program_State& State, const Relief_Table& Table,
                        const Grid_3D_Page& Page) {
    Print_Report_Header(Printer, State, 0);
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        if (Page.Audit) {
            Print_Stats_Box(Printer, State);
        }
        Draw_Page(Printer, Table, Page);
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Failure) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Failure.what()));
    }
}

// The hourglass lives until the function returns. The table is refilled from the program state
// before the head cells are replaced, so the relief reads current rates. The slider's factor is
// also stored in the settings as a 16-bit value.
void Print_3DG(Full_Grids& Window, platform::Canvas& Printer) {
    Program_State& State = Window.State();
    const platform::Hourglass Wait;
    QTableWidget& Table = *Window.Grid_APR;
    Fill_GridC(Table, State);
    const int Factor = Relief_Factor(Window.HS_3D->value());
    State.Settings.Distort_3D = static_cast<std::int16_t>(Factor);

    // The head's cell stands on the mean of its neighbours, which the table
    // shows in place of "Head".
    Grid_3D_Page Page;
    Page.Factor = Factor;
    const Table_Head_Cell Head = Fill_Head_Cells(Table, State.Units.Cur_Units.Depth_Format);
    Page.Head_Col = Head.Col;
    Page.Head_Row = Head.Row;
    // Audit outlines and the stats box appear only when an audit record exists and the 3-D view's
    // Audit_Stats option is set.
    Page.Audit = !State.Grid.Audit_Record.empty() && Window.Vars_3D().Audit_Stats;
    Page.SC_Win_Corners = Window.SC_Win_Corners();
    Print_Grid_3D_Page(Printer, State, Read_Relief_Table(Table), Page);
}

} // namespace olpra
