/*
 * Paints the layout on a platform canvas in grid units. Draw_Grid sets the pen, font and scale
 * that later calls draw in. Draw_Polygons briefly switches to a pixel scale for the closed
 * polygons and restores the grid scale before drawing the lines still in progress. Draw_Sprinklers
 * and Draw_SC_Boxes then draw in that grid scale, and Draw_Polygons and Draw_Sprinklers end with a
 * dotted 1-pixel pen.
 */
#include "layout/layout_canvas.h"

#include <QPointF>

#include <cmath>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "layout/layout_records.h"
#include "platform/canvas.h"

namespace olpra {

namespace {

using namespace layout_colours;

// Only the last decimal digit is printed: Digit(12) prints 2.
QString Digit(int D) {
    return QString::number(D % 10);
}

// The digits of line K: units at every line, tens at multiples of 10,
// hundreds at multiples of 10 from 100 on.  Place(row, digit) prints one;
// row 0 is the units, 1 the tens, 2 the hundreds.
template <typename F> void Line_Digits(int K, F&& Place) {
    Place(0, K % 10);
    if (K % 10 == 0) {
        Place(1, (K / 10) % 10);
        if (K >= 100) {
            Place(2, K / 100);
        }
    }
}

void Print_At(platform::Canvas& C, double X, double Y, const QString& Text) {
    C.Set_Current(X, Y);
    C.Print(Text, false);
}

} // namespace

void Set_Layout_Scale(platform::Canvas& C, const Layout_State& L) {
    const double B = L.Border_Units;
    C.Scale_Corners(-B, -B, L.Lay_Width + B, L.Lay_Height + B);
}

void Draw_Grid(platform::Canvas& C, const Layout_State& L) {
    C.Draw_Style = platform::Line_Style::Solid;
    C.Draw_Width = 1;
    C.Fill_Style = platform::Fill_Mode::Transparent;
    C.Fore_Color = Ink;
    C.Font_Transparent = true;
    C.Font() = platform::Font_State{};
    C.Set_Font_Size(Axis_Font_Points);
    Set_Layout_Scale(C, L);

    const double B = L.Border_Units;
    const double W = L.Lay_Width;
    const double H = L.Lay_Height;
    C.Filled_Box(-B, -B, W + B, H + B, Margin);
    C.Filled_Box(0, 0, W, H, Area);

    // Every label position below is offset by these halves, so a digit centres on its line and
    // rows stack one digit height apart.
    const double w = C.Text_Width(QStringLiteral("0")) / 2;
    const double h = C.Text_Height(QStringLiteral("0")) / 2;

    // Top and bottom scales: the digits of a line stacked on it.
    Print_At(C, -w, -2 * h, QStringLiteral("0"));
    Print_At(C, -w, H + 4 * h, QStringLiteral("0"));
    const double Top_Rows[3] = {-2 * h, -4 * h, -6 * h};
    // Both arrays put hundreds above tens above units, so at either edge a stack reads top to
    // bottom as the number.
    const double Bottom_Rows[3] = {H + 4 * h, H + 2 * h, H};
    for (int K = 1; K <= L.Lay_Width; ++K) {
        C.Line(K, 0, K, H, Grid_Line);
        Line_Digits(K, [&](int Row, int D) {
            Print_At(C, K - w, Top_Rows[Row], Digit(D));
            Print_At(C, K - w, Bottom_Rows[Row], Digit(D));
        });
    }

    // Left and right scales: the digits side by side.
    Print_At(C, -4 * w, -h, QStringLiteral("0"));
    Print_At(C, W + 4 * w, -h, QStringLiteral("0"));
    const double Left_Columns[3] = {-4 * w, -6 * w, -8 * w};
    // As with the rows, hundreds sit left of tens, which sit left of units, on both sides.
    const double Right_Columns[3] = {W + 4 * w, W + 2 * w, W};
    for (int K = 1; K <= L.Lay_Height; ++K) {
        C.Line(0, K, W, K, Grid_Line);
        Line_Digits(K, [&](int Column, int D) {
            Print_At(C, Left_Columns[Column], K - h, Digit(D));
            Print_At(C, Right_Columns[Column], K - h, Digit(D));
        });
    }

    C.Box(0, 0, W, H, Grid_Line);
}

// U = 2.5 at point 10 with border 2 gives 25 + 20 = 45.
int Corner_Pixel(float U, std::int16_t Point_Size, std::int16_t Border_Units) {
    return Round_To_Int32(static_cast<double>(U) * Point_Size +
                          static_cast<double>(Border_Units) * Point_Size);
}

void Draw_Polygons(platform::Canvas& C, const Layout_State& L, int Cur_Tool) {
    C.Fill_Color = Blocked;

    // Corners go to whole pixels of the picture, so the polygons are drawn
    // in a pixel scale and the layout's scale is put back afterwards.
    const double Left = C.Scale_Left();
    const double Top = C.Scale_Top();
    const double Width = C.Scale_Width();
    const double Height = C.Scale_Height();
    C.Scale_Pixels();
    C.Draw_Width = 2;
    C.Draw_Style = platform::Line_Style::Solid;

    const auto& Info = L.Poly_Info;
    std::size_t Header = 0;
    // Poly_Info is read as records: a header (count N, kind) and N + 1 corners, with the next
    // header N + 2 entries on. A negative, NaN or oversized count, or a record running past the
    // end, stops the loop and keeps the polygons drawn before it.
    for (int Poly = 1; Poly <= L.Num_Poly; ++Poly) {
        if (Header >= Info.size()) {
            break;
        }
        const float N_Value = Info[Header].First;
        const int Kind = static_cast<int>(Info[Header].Second);
        if (!(N_Value >= 0) || N_Value > static_cast<float>(Info.size())) {
            break;
        }
        const auto N = static_cast<std::size_t>(N_Value);
        // Corners 0..N follow the header; corner N repeats corner 0.
        if (Header + 1 + N >= Info.size()) {
            break;
        }
        std::vector<QPointF> Corners;
        Corners.reserve(N);
        // The repeated corner N is not copied.
        for (std::size_t I = 0; I < N; ++I) {
            const Poly_Pair& P = Info[Header + 1 + I];
            Corners.emplace_back(Corner_Pixel(P.First, L.Point_Size, L.Border_Units),
                                 Corner_Pixel(P.Second, L.Point_Size, L.Border_Units));
        }
        C.Fill_Style = Kind == Tool_Bordered_Polygon || Kind == Tool_Polygon
                           ? platform::Fill_Mode::Solid
                           : platform::Fill_Mode::Transparent;
        // A record with fewer than two corners draws nothing but is still stepped over.
        if (Corners.size() >= 2) {
            C.Polygon(Corners, Kind == Tool_Polygon ? Blocked : Ink);
        }
        Header += N + 2;
    }
    C.Fill_Style = platform::Fill_Mode::Transparent;
    // Restores the saved grid scale, so the lines in progress and everything after them are drawn
    // in grid units.
    C.Scale(Left, Top, Width, Height);

    C.Draw_Width = 2;
    C.Draw_Style = platform::Line_Style::Solid;
    const QColor Line_Colour = Cur_Tool == Tool_Polygon ? Blocked : Ink;
    // Drawing points start at index 1; each point from 2 on is joined to the one before only when
    // its Join is non-zero, so a point with Join 0 starts a new chain.
    for (int K = 2; K <= L.Num_Pts(); ++K) {
        const Draw_Point& A = L.Draw_Pts[static_cast<std::size_t>(K - 1)];
        const Draw_Point& Z = L.Draw_Pts[static_cast<std::size_t>(K)];
        if (Z.Join != 0) {
            C.Line(A.X, A.Y, Z.X, Z.Y, Line_Colour);
        }
    }
    C.Draw_Width = 1;
    C.Draw_Style = platform::Line_Style::Dot;
}

void Draw_Symbol(platform::Canvas& C, const Layout_Sprinkler& S, float Unit_Length) {
    if (!Head_Has_Data(S)) {
        // A head whose record was deleted covers nothing.
        return;
    }
    // Degrees to radians; R turns both arc ends and the strip's corners.
    const float R = static_cast<float>(S.Rotation) * Lay_Pi / 180.0f;
    switch (S.Type_Index) {
    case Quarter_Circle:
    case Half_Circle:
    case Variable_Arc:
    case Full_Circle: {
        if (S.Radius == 0 || !(Unit_Length > 0)) {
            return;
        }
        // Radius is divided by Unit_Length into grid units: 15 at unit length 2.5 gives 6.
        const double Radius = static_cast<double>(S.Radius) / Unit_Length;
        if (!std::isfinite(Radius)) {
            return;
        }
        if (S.Type_Index == Full_Circle) {
            C.Circle(S.X, S.Y, Radius, Symbol);
            return;
        }
        // Both angles negative: an arc with a radius line to each end.
        float Start = R + S.Shape1;
        float End = R + S.Shape2;
        // Even an end of exactly 0 moves, to -2π, so both ends end up below zero.
        if (Start >= 0) {
            Start -= Lay_Two_Pi;
        }
        if (End >= 0) {
            End -= Lay_Two_Pi;
        }
        C.Circle(S.X, S.Y, Radius, Symbol, Start, End);
        return;
    }
    case Half_Strip:
    case Full_Strip: {
        if (!(Unit_Length > 0)) {
            return;
        }
        // Extents are taken as magnitudes: A and B reach left and up from the head, Cx and D right
        // and down, before turning.
        const double A = std::fabs(S.Shape1) / Unit_Length;
        const double B = std::fabs(S.Shape2) / Unit_Length;
        const double Cx = std::fabs(S.Shape3) / Unit_Length;
        const double D = std::fabs(S.Shape4) / Unit_Length;
        const double Cos_R = std::cos(static_cast<double>(R));
        const double Sin_R = std::sin(static_cast<double>(R));
        auto Turned = [&](double Dx, double Dy) {
            return QPointF(S.X + Dx * Cos_R - Dy * Sin_R, S.Y + Dx * Sin_R + Dy * Cos_R);
        };
        const QPointF P1 = Turned(-A, -B);
        const QPointF P2 = Turned(-A, D);
        const QPointF P3 = Turned(Cx, -B);
        const QPointF P4 = Turned(Cx, D);
        // Edges go around P1, P2, P4, P3, so the outline is a rectangle and not a crossed figure.
        C.Line(P1.x(), P1.y(), P2.x(), P2.y(), Symbol);
        C.Line(P2.x(), P2.y(), P4.x(), P4.y(), Symbol);
        C.Line(P4.x(), P4.y(), P3.x(), P3.y(), Symbol);
        C.Line(P3.x(), P3.y(), P1.x(), P1.y(), Symbol);
        return;
    }
    default:
        return;
    }
}

void Draw_Sprinklers(platform::Canvas& C, const Layout_State& L) {
    C.Fill_Style = platform::Fill_Mode::Transparent;
    C.Draw_Style = platform::Line_Style::Solid;
    C.Fill_Color = Head_Dot;
    for (int K = 1; K <= L.Lay_Head_Count(); ++K) {
        const Layout_Sprinkler& S = L.Lay_Heads[static_cast<std::size_t>(K)];
        C.Draw_Width = 1;
        C.Draw_Style = platform::Line_Style::Solid;
        Draw_Symbol(C, S, L.Unit_Length);
        // Fill is solid only for the dot, so the symbol itself stays an outline.
        C.Fill_Style = platform::Fill_Mode::Solid;
        C.Circle(S.X, S.Y, 0.5, Head_Dot);
        C.Fill_Style = platform::Fill_Mode::Transparent;
    }
    C.Draw_Width = 1;
    C.Draw_Style = platform::Line_Style::Dot;
}

void Draw_SC_Boxes(platform::Canvas& C, const Layout_Results& R) {
    // The negated test also refuses a NaN SC.
    if (!(R.Stat_SC >= 1) || R.Win_Rows == 0) {
        return;
    }
    // Only the fill style is put back; the pen is left solid and 1 pixel wide.
    const auto Old_Fill = C.Fill_Style;
    C.Fill_Style = platform::Fill_Mode::Transparent;
    C.Draw_Width = 2;
    C.Draw_Style = platform::Line_Style::Solid;
    C.Box(R.Dry_Col, R.Dry_Row, R.Dry_Col + R.Win_Cols, R.Dry_Row + R.Win_Rows, Dry_Window);
    C.Box(R.Wet_Col, R.Wet_Row, R.Wet_Col + R.Win_Cols, R.Wet_Row + R.Win_Rows, Wet_Window);
    C.Draw_Width = 1;
    C.Fill_Style = Old_Fill;
}

QString Grid_Label(const Layout_State& L, const Unit_Set& Units) {
    // Grid units times Unit_Length times the unit set's factor: unit length 1.5, factor 1 and
    // width 20 give 30.0.
    const double Unit = static_cast<double>(L.Unit_Length) * Units.Layout_Factor;
    const std::string Text = "&Grid Size: " + Format_Pattern(Unit * L.Lay_Width, "###0.0") +
                             Units.Dist_Mark + " x " +
                             Format_Pattern(Unit * L.Lay_Height, "###0.0") + Units.Dist_Mark +
                             ", 1 Unit = " + Format_Pattern(Unit, "0.0") + Units.Dist_Mark;
    return QString::fromStdString(Text);
}

} // namespace olpra
