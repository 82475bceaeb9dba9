#include "reports/grid_densogram_report.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>

#include "common/numbers.h"
#include "engine/refine.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The side of one printed square, in page units (about twips), and how far
// each square is painted over its edges.
constexpr std::int32_t Cell = 50;
constexpr double Overlap = 4;
// A doubling is taken while the refined grid, with one spare row and
// column, stays within this many bytes of single-precision values and both
// sides are below Side_Limit before it.
constexpr long Byte_Limit = 65535;
constexpr int Side_Limit = 110;
// The band at the top of the page kept for the header (and statistics box),
// and how far the field is moved left of the page's centre, in twips.
constexpr double Header_Band = 2800;
constexpr double Left_Shift = 360;

const QColor Black(0, 0, 0);

bool May_Double(const Grid_State& G) {
    const long R = G.Grid_Rows;
    const long C = G.Grid_Cols;
    return (2 * R + 1) * (2 * C + 1) * 4 <= Byte_Limit && R < Side_Limit && C < Side_Limit;
}

// The largest value of the grid from 0 on; the head marker does not count,
// nor a sum too large for a single where the grid was refined (a square of
// such a sum is shaded as the largest).
float Largest_Value(const Grid_State& G) {
    float Max = 0;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            if (!G.Cur_Grid.In_Bounds(I, J)) {
                continue;
            }
            const float V = G.Cur_Grid(I, J);
            if (V > Max && V != Head_Marker && std::isfinite(V)) {
                Max = V;
            }
        }
    }
    return Max;
}

// The colour of a square of value V: black for the head, else a level from
// white (no water) down to 0 for the most water, in grey or blue shades.
QColor Square_Colour(float V, float Scale, bool Blue) {
    if (V == Head_Marker) {
        return Black;
    }
    const double K = Round_Half_Even(255.0 - static_cast<double>(Scale) * V);
    // A negative value (no real catch) stays white; a sum too large for a
    // single where the grid was refined is of the most water.
    const int L = Shade_Level(K, V);
    return Blue ? QColor(L, L, 255) : QColor(L, L, L);
}

// Doubles the grid for paper: once, then while May_Double allows, at most
// three times in all.
void Refine_Grid_For_Paper(Grid_State& Grid, const Spacing_Inputs& Spacing) {
    Double_Grid(Grid, Spacing);
    Grid.Grid_Refine = 2;
    for (std::int16_t Refine : {std::int16_t{4}, std::int16_t{8}}) {
        if (!May_Double(Grid)) {
            return;
        }
        Double_Grid(Grid, Spacing);
        Grid.Grid_Refine = Refine;
    }
}

void Densogram_Body(platform::Canvas& P, Program_State& State) {
    Grid_State& G = State.Grid;
    const Stat_Results& St = State.Stats;
    Report_State& Rep = State.Reports;

    Refine_Grid_For_Paper(G, State.Spacing);

    Rep.Data_Max = Largest_Value(G);
    Rep.Dens_Cell_Size = Cell;
    Rep.Dens_Scale = Density_Scale(Rep.Data_Max);

    // Placement: the field's upper left corner is the origin.
    const double W = static_cast<double>(G.Grid_Cols) * Cell;
    const double H = static_cast<double>(G.Grid_Rows) * Cell;
    const QSizeF Paper = P.Paper_Size_Twips();
    const double A = Round_Half_Even((Paper.width() - W) / 2 - Left_Shift);
    const double B = Round_Half_Even((Paper.height() - Header_Band - H) / 2 + Header_Band);
    P.Scale_Corners(-A, -B, Paper.width() - A, Paper.height() - B);

    // Squares, row by row; each paints over the edges of the earlier ones.
    P.Draw_Style = platform::Line_Style::Invisible;
    const bool Blue = State.Settings.Dens_Color != 0;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            if (!G.Cur_Grid.In_Bounds(I, J)) {
                continue;
            }
            P.Filled_Box((J - 1) * Cell - Overlap, (I - 1) * Cell - Overlap, J * Cell + Overlap,
                         I * Cell + Overlap, Square_Colour(G.Cur_Grid(I, J), Rep.Dens_Scale, Blue));
        }
    }

    // Frame and SC windows: outlines only.
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 1;
    P.Box(0, 0, W, H);
    if (St.SC_Win_Cols != 0) {
        P.Draw_Width = 4;
        if (State.Spacing.Spc_Type != Single_Head) {
            const double Gr = G.Grid_Refine;
            const double Half = Gr / 2;
            const auto Window = [&](std::int16_t Col, std::int16_t Row) {
                P.Box(Col * Cell * Gr, Row * Cell * Gr,
                      (Col + St.SC_Win_Cols) * Cell * Gr - Half * Cell,
                      (Row + St.SC_Win_Rows) * Cell * Gr - Half * Cell);
            };
            Window(St.Dry_Col, St.Dry_Row);
            P.Draw_Style = platform::Line_Style::Dash;
            Window(St.Wet_Col, St.Wet_Row);
            P.Draw_Style = platform::Line_Style::Solid;
        }
        P.Draw_Width = 1;
    }

    P.Scale_Default();
    P.End_Doc();
}

} // namespace

bool Print_Grid_Densogram(platform::Canvas& Printer, Program_State& State,
                          const std::function<bool()>& Read_Grid) {
    const bool Read = Read_Grid();
    try {
        if (Read) {
            Densogram_Body(Printer, State);
        } else {
            Printer.End_Doc();
        }
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
    return Read;
}

} // namespace olpra
