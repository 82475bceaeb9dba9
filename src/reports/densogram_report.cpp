#include "reports/densogram_report.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>
#include <optional>
#include <utility>

#include "common/numbers.h"
#include "engine/refine.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The side of one printed grid cell, in page units.
constexpr std::int32_t Cell = 50;
// A doubled pattern must stay below this many page units (about 6.8 inches)
// each way to be refined for paper.
constexpr double Refine_Limit = 9792;
// The band at the top of the page kept for the header and the statistics box,
// and how far the pattern is moved left of the page's centre, in twips.
constexpr double Header_Band = 3100;
constexpr double Left_Shift = 360;

const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Black(0, 0, 0);
// The first head of a repeating offset.
const QColor Dark_Green(2, 96, 12);

// Puts the data source back however the report ends.
class Data_Source_Guard {
public:
    explicit Data_Source_Guard(std::int16_t& Source) : Source_(Source), Kept_(Source) {}
    ~Data_Source_Guard() { Source_ = Kept_; }
    Data_Source_Guard(const Data_Source_Guard&) = delete;
    Data_Source_Guard& operator=(const Data_Source_Guard&) = delete;

private:
    std::int16_t& Source_;
    std::int16_t Kept_;
};

bool Is_Spaced_Type(std::int16_t Type) {
    return Type == Triangular || Type == Equilateral || Type == Offset;
}

// Refines the pattern for paper while a doubled pattern stays below the
// limit each way, at most twice.
void Refine_For_Paper(Grid_State& G, const Spacing_Inputs& Spacing) {
    for (std::int16_t Refine : {std::int16_t{2}, std::int16_t{4}}) {
        const double Width2 = static_cast<double>(G.Mirror_Cols) * G.Grid_Cols * Cell * 2;
        const double Height2 = static_cast<double>(G.Mirror_Rows) * G.Grid_Rows * Cell * 2;
        if (!(Width2 < Refine_Limit && Height2 < Refine_Limit)) {
            return;
        }
        Double_Grid(G, Spacing);
        G.Grid_Refine = Refine;
    }
}

// The largest value of the pattern, from 0 on; a head marker does not
// count, nor a sum too large for a single where the pattern was refined (a
// cell of such a sum is shaded as the largest).
float Largest_Value(const Grid_State& G) {
    float Max = 0;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            if (!G.Cur_Grid.In_Bounds(I, J)) {
                continue;
            }
            const float V = G.Cur_Grid(I, J);
            if (V != Head_Marker && V > Max && std::isfinite(V)) {
                Max = V;
            }
        }
    }
    return Max;
}

// A part-circle Single Head: the cells of the whole pattern outside the arc
// painted white over the copies, one box for every run of such cells in a
// row.
void Whiten_Outside_Arc(platform::Canvas& P, const Grid_State& G, float Arc) {
    const int Rows = G.Mirror_Rows * G.Grid_Rows;
    const int Cols = G.Mirror_Cols * G.Grid_Cols;
    for (int R = 1; R <= Rows; ++R) {
        int C = 1;
        while (C <= Cols) {
            if (!Outside_Arc(R, C, Rows, Cols, Arc)) {
                ++C;
                continue;
            }
            const int First = C;
            while (C <= Cols && Outside_Arc(R, C, Rows, Cols, Arc)) {
                ++C;
            }
            P.Filled_Box((First - 1) * Cell, (R - 1) * Cell, (C - 1) * Cell, R * Cell,
                         QColor(Qt::white));
        }
    }
}

// The page after the header (and statistics box): the painted pattern, the
// SC windows, the laterals and the head marks.  Returns false when the
// pattern could not be rebuilt (reported; the document is to be ended).
bool Print_Body(platform::Canvas& P, Program_State& State, const Overlap_Inputs& Inputs,
                const Measured_Grid* Measured) {
    Spacing_Inputs& S = State.Spacing;
    Grid_State& G = State.Grid;
    const Stat_Results& St = State.Stats;
    const std::int16_t Type = S.Spc_Type;

    // A pattern refined for the screen is built again.
    if (G.Grid_Refine != 1) {
        const Overlap_Status Status = Rebuild_Overlap(G, S, State.Profile, State.Units.Cur_Units,
                                                      State.Cur_Test, Inputs, Measured);
        if (Status != Overlap_Status::Ok) {
            platform::Ui().Beep();
            platform::Ui().Message(QString::fromStdString(Overlap_Status_Text(Status)),
                                   QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                                   platform::Msg_Buttons::OK);
            return false;
        }
    }
    State.Reports.Dens_Cell_Size = Cell;
    G.Grid_Refine = 1;
    Refine_For_Paper(G, S);

    // Placement: centred across the page and moved left, centred in the
    // height below the header band; the pattern's upper left corner is the
    // origin.
    const QSizeF Paper = P.Paper_Size_Twips();
    const double Pw = static_cast<double>(G.Grid_Cols) * Cell * G.Mirror_Cols;
    const double Ph = static_cast<double>(G.Grid_Rows) * Cell * G.Mirror_Rows;
    const double Ox = Round_Half_Even((Paper.width() - Pw) / 2 - Left_Shift);
    const double Oy = Round_Half_Even((Paper.height() - Header_Band - Ph) / 2 + Header_Band);
    State.Reports.Data_Max = Largest_Value(G);
    State.Reports.Dens_Scale = Density_Scale(State.Reports.Data_Max);
    P.Scale_Corners(-Ox, -Oy, Paper.width() - Ox, Paper.height() - Oy);

    // The computed block and its mirror images.
    P.Draw_Style = platform::Line_Style::Invisible;
    Print_Densogram_Cells(P, State, 1, 1, 0, 0, Cell);
    if (G.Mirror_Cols == 2) {
        Print_Densogram_Cells(P, State, 1, -1, 0, G.Grid_Cols, Cell);
    }
    if (G.Mirror_Rows == 2) {
        Print_Densogram_Cells(P, State, -1, 1, G.Grid_Rows, 0, Cell);
        Print_Densogram_Cells(P, State, -1, -1, G.Grid_Rows, G.Grid_Cols, Cell);
    }
    const float Arc =
        static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    if (Type == Single_Head) {
        Whiten_Outside_Arc(P, G, Arc);
    }

    // A part-circle sprinkler (or one without an arc) is marked like
    // single-leg data.
    std::int16_t& Source = S.Data_Source;
    const bool Grid_Data = Source == Source_Full_Grid;
    if (Arc < 360) {
        Source = Source_Profile;
    }

    const double W = static_cast<double>(G.Mirror_Cols) * G.Grid_Cols * Cell;
    const double H = static_cast<double>(G.Mirror_Rows) * G.Grid_Rows * Cell;
    const double R = G.Grid_Refine;
    const double E = static_cast<double>(State.Profile.Catch_Spc) * Cell * R;
    const double M = Cell / 3.0 * R;
    const double Head_Spc = S.Head_Spc;
    const double Offset_Dist = S.Offset_Dist;
    // The offset position along a lateral; none without a head spacing.
    const bool Has_Xo = Head_Spc != 0;
    const double Xo = Has_Xo ? W / Head_Spc * Offset_Dist : 0;
    const bool Colour = State.Settings.Dens_Color != 0;

    // The driest and the wettest window, in cells of the grid as computed.
    P.Draw_Width = 4;
    P.Draw_Style = platform::Line_Style::Solid;
    const double Half = R != 1 ? R / 2 : 0;
    if (Type != Single_Head) {
        const auto Window = [&](std::int16_t Col, std::int16_t Row, std::optional<QColor> C) {
            P.Box(Col * Cell * R, Row * Cell * R, (Col + St.SC_Win_Cols) * Cell * R - Half * Cell,
                  (Row + St.SC_Win_Rows) * Cell * R - Half * Cell, C);
        };
        Window(St.Dry_Col, St.Dry_Row, Colour ? std::optional<QColor>(Red) : std::nullopt);
        if (!Colour) {
            P.Draw_Style = platform::Line_Style::Dash;
        }
        Window(St.Wet_Col, St.Wet_Row, Colour ? Green : Black);
    }

    // Laterals and heads.
    P.Draw_Style = platform::Line_Style::Dot;
    const QColor Mark_Colour = Colour ? Green : Black;
    P.Fill_Color = Mark_Colour;
    const auto Mark = [&](double X, double Y, QColor Outline) { P.Circle(X, Y, M, Outline); };
    const auto Head = [&](double X, double Y) { Mark(X, Y, Mark_Colour); };
    const auto Solid = [&] {
        P.Draw_Style = platform::Line_Style::Solid;
        P.Fill_Style = platform::Fill_Mode::Solid;
    };
    const double Middle = G.Grid_Rows / 2.0 * G.Mirror_Rows * Cell;

    if (Type == Double_Row) {
        const double Pattern_Width = S.Pattern_Width;
        const double Lat_Spc = S.Lat_Spc;
        // Without a pattern width the laterals have no place.
        const bool Has_Y = Pattern_Width != 0;
        const double Y1 = Has_Y ? (Pattern_Width - Lat_Spc) / 2 * H / Pattern_Width : 0;
        const double Y2 = Has_Y ? (Lat_Spc + (Pattern_Width - Lat_Spc) / 2) * H / Pattern_Width : 0;
        if (Has_Y) {
            P.Line(-E, Y1, W + E, Y1);
            P.Line(-E, Y2, W + E, Y2);
        }
        Solid();
        if (Has_Y) {
            if (Has_Xo) {
                Head(Xo, Y1);
            }
            if (Offset_Dist == 0) {
                Head(W, Y1);
            }
            Head(W, Y2);
            Head(0, Y2);
        }
    } else if (Type >= Rectangular && Type <= Offset) {
        P.Line(-E, 0, W + E, 0);
        P.Line(-E, H, W + E, H);
        Solid();
        if (Source == Source_Full_Grid && Is_Spaced_Type(Type)) {
            if (Inputs.Chk_Offset == 1 && Type == Offset) {
                Mark(0, 0, Dark_Green);
                Head(W, 0);
                if (Has_Xo) {
                    Head(Xo, Middle);
                    double O2 = 2 * Offset_Dist;
                    if (O2 > Head_Spc) {
                        O2 -= Head_Spc;
                    }
                    Head(W / Head_Spc * O2, H);
                }
            } else if (Has_Xo) {
                Head(Xo, 0);
                Head(Xo, H);
            }
        } else {
            Head(0, 0);
            Head(W, 0);
            if (Source == Source_Profile && Has_Xo) {
                Head(Xo, H);
            }
        }
        if (Type == Rectangular || (Type == Offset && Offset_Dist == 0)) {
            Head(W, H);
            Head(0, H);
        }
    } else if (Type == Single_Row) {
        const double X = Source == Source_Profile ? static_cast<double>(G.Grid_Cols) * Cell
                                                  : G.Grid_Cols / 2.0 * Cell;
        P.Line(X, -E, X, H + E);
        Solid();
        Head(X, 0);
        Head(X, H);
    }

    // The middle lateral of a grid pattern.
    if (Source == Source_Full_Grid && Inputs.Chk_Offset != 1 && Is_Spaced_Type(Type)) {
        P.Line(-E, Middle, W + E, Middle);
        Solid();
        Head(0, Middle);
        Head(W, Middle);
    }

    // A single head of single-leg data: one mark at the centre, where the
    // four mirrored quarters meet.  A grid is not mirrored, so that point is
    // no head of grid data, whatever its arc.
    if (Type == Single_Head && Source == Source_Profile && !Grid_Data) {
        P.Fill_Style = platform::Fill_Mode::Solid;
        Head(static_cast<double>(G.Grid_Cols) * Cell, static_cast<double>(G.Grid_Rows) * Cell);
    }

    P.Fill_Color = Black;
    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Draw_Width = 1;
    P.Scale_Default();
    return true;
}

} // namespace

float Cell_Bearing(int Row, int Col, int Centre_Row, int Centre_Col) {
    const int X = Col - Centre_Col;
    const int Y = Centre_Row - Row;
    if (X == 0 && Y == 0) {
        return 90.0f;
    }
    const double Angle =
        std::atan2(static_cast<double>(Y), static_cast<double>(X)) * 180.0 / std::numbers::pi;
    auto B = static_cast<float>(90.0 - Angle);
    while (B <= 0) {
        B += 360.0f;
    }
    while (B > 360.0f) {
        B -= 360.0f;
    }
    return B;
}

bool Outside_Arc(int Row, int Col, int Rows, int Cols, float Arc) {
    if (!(Arc < 360)) {
        return false;
    }
    const int Centre_Row = static_cast<int>(Round_Half_Even(Rows / 2.0));
    const int Centre_Col = static_cast<int>(Round_Half_Even(Cols / 2.0));
    if (Row == Centre_Row && Col == Centre_Col) {
        return true;
    }
    return Cell_Bearing(Row, Col, Centre_Row, Centre_Col) >= Arc;
}

void Print_Densogram(platform::Canvas& Printer, Program_State& State, const Overlap_Inputs& Inputs,
                     const Measured_Grid* Measured) {
    const Data_Source_Guard Keep_Source(State.Spacing.Data_Source);
    const bool Single_Head_Type = State.Spacing.Spc_Type == Single_Head;
    Print_Report_Header(Printer, State, Single_Head_Type ? 0 : 1);
    if (State.Reports.Print_Err) {
        return;
    }
    // Single row: the overlap procedure left the two distances exchanged.
    // The page shows them in the order they were typed, as the window and
    // the comparison entry do, which is also the order a rebuild of the
    // pattern expects.
    if (State.Spacing.Spc_Type == Single_Row) {
        std::swap(State.Spacing.Head_Spc, State.Spacing.Lat_Spc);
    }
    try {
        if (!Single_Head_Type) {
            Print_Stats_Box(Printer, State);
        }
        Print_Body(Printer, State, Inputs, Measured);
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace olpra
