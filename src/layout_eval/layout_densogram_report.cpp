#include "layout_eval/layout_densogram_report.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "layout_eval/layout_evaluation.h"
#include "layout_eval/layout_report_header.h"
#include "layout_eval/layout_resample.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The side of one printed cell, in densogram units (about twips), how far a
// cell is painted over its neighbours, and the largest printed side a
// doubling may reach (across it may reach it, down it must stay below).
constexpr std::int32_t Cell = 50;
constexpr double Overlap = 4;
constexpr std::int32_t Print_Limit = 10000;
// How far the densogram is moved left of the page's centre, in twips.
constexpr double Left_Shift = 360;
// The radius of a head's number circle, in densogram units.
constexpr double Head_Radius = 70;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Dark_Grey(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// A point of the grid; outside for a grid smaller than its counts say.
std::int16_t Value_At(const Layout_Grid& G, int X, int Y) {
    return G.Cell_Map.In_Bounds(X, Y) ? G.Cell_Map(X, Y) : std::int16_t{-1};
}

bool May_Refine(const Layout_Grid& G) {
    return 2 * Cell * G.Width <= Print_Limit && 2 * Cell * G.Height < Print_Limit;
}

// The report scale: x from -5 to 90, y from 0 to 75 over the printable area.
void Report_Scale(platform::Canvas& P) {
    P.Scale_Corners(-5, 0, 90, 75);
}

std::int16_t Largest_Value(const Layout_Grid& G) {
    std::int16_t Max = 0;
    for (int Y = 0; Y <= G.Height; ++Y) {
        for (int X = 0; X <= G.Width; ++X) {
            Max = std::max(Max, Value_At(G, X, Y));
        }
    }
    return Max;
}

// The colour of a printed cell of value V, or none for a cell that leaves
// the paper white.
std::optional<QColor> Cell_Colour(const Program_State& State, std::int16_t V) {
    if (State.Settings.Dens_Multi) {
        const int Class = Palette_Class(V, State.Layout.Result_Units);
        return Palette_Colour(State.Shell.Dens_Palette[static_cast<std::size_t>(Class)]);
    }
    const double Level = Round_Half_Even(255.0 - static_cast<double>(State.Reports.Dens_Scale) * V);
    if (Level >= 255) {
        return std::nullopt;
    }
    const int L = static_cast<int>(std::max(Level, 0.0));
    return State.Settings.Dens_Color != 0 ? QColor(L, L, 255) : QColor(L, L, L);
}

void Draw_Cells(platform::Canvas& P, const Program_State& State, const Layout_Grid& G) {
    P.Draw_Style = platform::Line_Style::Invisible;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    for (int Y = 0; Y <= G.Height; ++Y) {
        for (int X = 0; X <= G.Width; ++X) {
            const std::optional<QColor> Colour = Cell_Colour(State, Value_At(G, X, Y));
            if (Colour) {
                // Each point covers the cell to its upper left.
                P.Filled_Box((X - 1) * Cell - Overlap, (Y - 1) * Cell - Overlap, X * Cell + Overlap,
                             Y * Cell + Overlap, *Colour);
            }
        }
    }
}

// White bands over whatever the edge cells painted outside the densogram.
void Draw_Margins(platform::Canvas& P, double Wd, double Hd, double E) {
    P.Filled_Box(-E, -E, 0, Hd + E, White);
    P.Filled_Box(-E, -E, Wd + E, 0, White);
    P.Filled_Box(Wd, -E, Wd + E, Hd + E, White);
    P.Filled_Box(-E, Hd, Wd + E, Hd + E, White);
}

// The blocked areas and boundaries.  Their corners go to whole printer dots,
// so they are drawn in the device scale and the densogram's is put back.
void Draw_Layout_Polygons(platform::Canvas& P, const Layout_State& Lay, double Unit) {
    const double Left = P.Scale_Left();
    const double Top = P.Scale_Top();
    const double Width = P.Scale_Width();
    const double Height = P.Scale_Height();

    const auto& Info = Lay.Poly_Info;
    std::vector<std::vector<QPointF>> Shapes;
    std::vector<int> Tools;
    std::size_t Header = 0;
    for (int Poly = 1; Poly <= Lay.Num_Poly && Header < Info.size(); ++Poly) {
        const float N_Value = Info[Header].First;
        if (!(N_Value >= 0) || N_Value > static_cast<float>(Info.size())) {
            break;
        }
        const auto N = static_cast<std::size_t>(Round_To_Int32(N_Value));
        if (Header + 1 + N >= Info.size()) {
            break;
        }
        std::vector<QPointF> Corners;
        Corners.reserve(N);
        for (std::size_t K = 0; K < N; ++K) {
            const Poly_Pair& C = Info[Header + 1 + K];
            const QPointF D = P.To_Device({C.First * Unit, C.Second * Unit});
            Corners.emplace_back(Round_Half_Even(D.x()), Round_Half_Even(D.y()));
        }
        Shapes.push_back(std::move(Corners));
        Tools.push_back(Round_To_Int32(Info[Header].Second));
        Header += N + 2;
    }

    P.Scale_Pixels();
    P.Draw_Width = 4;
    P.Fill_Color = Dark_Grey;
    for (std::size_t I = 0; I < Shapes.size(); ++I) {
        const int Tool = Tools[I];
        P.Draw_Style =
            Tool == Tool_Polygon ? platform::Line_Style::Invisible : platform::Line_Style::Solid;
        P.Fill_Style = Tool == Tool_Bordered_Polygon || Tool == Tool_Polygon
                           ? platform::Fill_Mode::Solid
                           : platform::Fill_Mode::Transparent;
        if (Shapes[I].size() >= 2) {
            P.Polygon(Shapes[I], Black);
        }
    }
    P.Scale(Left, Top, Width, Height);
}

void Draw_Lines(platform::Canvas& P, const Layout_State& Lay, double Unit) {
    P.Fill_Color = Black;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Style = platform::Line_Style::Solid;
    P.Fore_Color = Black;
    P.Draw_Width = 4;
    for (int I = 2; I <= Lay.Num_Pts(); ++I) {
        const Draw_Point& A = Lay.Draw_Pts[static_cast<std::size_t>(I - 1)];
        const Draw_Point& B = Lay.Draw_Pts[static_cast<std::size_t>(I)];
        if (B.Join != 0) {
            P.Line(A.X * Unit, A.Y * Unit, B.X * Unit, B.Y * Unit, Black);
        }
    }
    P.Draw_Width = 1;
}

// The driest window (red, or black) and the wettest (green, or dashed
// black), when the SC search found one.
void Draw_SC_Windows(platform::Canvas& P, const Program_State& State, double Unit) {
    const Layout_Results& R = State.Layout.Results;
    if (R.Stat_SC < 0 || R.Win_Rows == 0) {
        return;
    }
    const bool Colour = State.Settings.Dens_Color != 0;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Width = 2;
    const auto Window = [&](std::int16_t Col, std::int16_t Row, const QColor& C) {
        P.Box(Col * Unit, Row * Unit, (Col + R.Win_Cols) * Unit, (Row + R.Win_Rows) * Unit, C);
    };
    P.Draw_Style = platform::Line_Style::Solid;
    Window(R.Dry_Col, R.Dry_Row, Colour ? Red : Black);
    P.Draw_Style = Colour ? platform::Line_Style::Solid : platform::Line_Style::Dash;
    Window(R.Wet_Col, R.Wet_Row, Colour ? Green : Black);
    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 1;
}

// A white circle with the head's profile number in it, at every head.
void Draw_Head_Marks(platform::Canvas& P, const Program_State& State, double Unit) {
    const Layout_State& Lay = State.Layout;
    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Fill_Color = White;
    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 1;
    P.Set_Font_Name(QString::fromStdString(State.Settings.Body_Font));
    P.Set_Font_Size(5);
    P.Set_Font_Bold(false);
    const double Half_Height = P.Text_Height(QStringLiteral("0")) / 2;
    for (int I = 1; I <= Lay.Lay_Head_Count(); ++I) {
        const Layout_Sprinkler& H = Lay.Lay_Heads[static_cast<std::size_t>(I)];
        const double X = H.X * Unit;
        const double Y = H.Y * Unit;
        P.Circle(X, Y, Head_Radius, Black);
        const std::int16_t No = static_cast<std::size_t>(I) < Lay.Head_Info.size()
                                    ? Lay.Head_Info[static_cast<std::size_t>(I)].Profile_No
                                    : std::int16_t{0};
        const QString Text = QString::number(No);
        P.Set_Current(X - P.Text_Width(Text) / 2, Y - Half_Height);
        P.Print(Text, false);
    }
}

void Densogram_Body(platform::Canvas& P, Program_State& State,
                    const std::function<void()>& Hide_SC) {
    Layout_State& Lay = State.Layout;
    Report_State& Rep = State.Reports;

    // The print copy: the unit grid doubled while its printed sides allow,
    // at most twice.  The layout's own coverage stays at one point per unit.
    Layout_Grid G = Unit_Grid(Lay);
    std::int16_t Refine = 1;
    for (int Pass = 0; Pass < 2 && May_Refine(G); ++Pass) {
        G = Refine_Layout_Grid(G);
        Refine = static_cast<std::int16_t>(Refine * 2);
    }
    Lay.Lay_Refined = true;
    Rep.Dens_Cell_Size = Cell;

    Rep.Data_Max = Largest_Value(G);
    Rep.Dens_Scale = Rep.Data_Max != 0 ? 255.0f / Rep.Data_Max : 0.0f;
    if (Refine != 1 && Hide_SC) {
        Hide_SC();
    }

    // Room below the densogram for the table, in twips.
    const double Th = P.Text_Height(QStringLiteral("0"));
    const double Wd = static_cast<double>(Cell) * G.Width;
    const double Hd = static_cast<double>(Cell) * G.Height;
    const double Room = P.Drawable_Size_Twips().height() - Hd - 12 * Th;

    Report_Scale(P);
    Print_Sprinkler_Table(P, State);
    double T = 0;
    if (Lay.Num_Profiles * Th <= Room) {
        T = Lay.Num_Profiles * Th + 7 * Th;
    } else {
        P.New_Page();
        Rep.Print_Err = false;
        Print_Layout_Header(P, State);
        if (Rep.Print_Err) {
            return;
        }
        Report_Scale(P);
        T = Room;
    }
    Print_Layout_Stats(P, State, G.Width, G.Height, Refine);

    // The densogram's own scale: its top-left corner at (0, 0).
    const QSizeF Paper = P.Paper_Size_Twips();
    const double X0 = Round_To_Int32((Paper.width() - Wd) / 2 - Left_Shift);
    const double Y0 = Round_To_Int32(T + (Paper.height() - T - Hd) / 2);
    P.Scale_Corners(-X0, -Y0, Paper.width() - X0, Paper.height() - Y0);

    Draw_Cells(P, State, G);
    Draw_Margins(P, Wd, Hd, 2.0 * Cell * Refine);

    const double Unit = static_cast<double>(Cell) * Refine;
    Draw_Layout_Polygons(P, Lay, Unit);
    Draw_Lines(P, Lay, Unit);
    Draw_SC_Windows(P, State, Unit);
    if (Lay.Identify_Heads) {
        Draw_Head_Marks(P, State, Unit);
    }

    P.Fill_Color = Black;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Scale_Default();
    P.End_Doc();
}

} // namespace

void Print_Layout_Densogram(platform::Canvas& Printer, Program_State& State,
                            const std::function<void()>& Hide_SC) {
    State.Reports.Print_Err = false;
    Print_Layout_Header(Printer, State);
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        Densogram_Body(Printer, State, Hide_SC);
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace olpra
