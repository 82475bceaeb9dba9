/*
 * Prints the layout drawing page: the layout header and sprinkler table, then, in printer pixels,
 * the layout's unit grid with numbered lines, its polygons, drawn lines, sprinkler symbols and
 * profile numbers, and a grid-size caption. Layout_Geometry picks a whole number of dots per
 * layout unit and centres the grid below a band of height T that the header and table take.
 * Layout_Page draws in a fixed order, and its last step wipes that band white. Print_Layout
 * therefore prints the header and table a second time after the drawing, and turns any failure
 * into a report instead of letting it escape.
 */
#include "layout_eval/layout_drawing_report.h"

#include <QColor>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "common/numbers.h"
#include "layout/layout_records.h"
#include "layout_eval/layout_report_header.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Dark_Grey(128, 128, 128);
const QColor Dark_Blue(0, 0, 128);
const QColor Dark_Green(0, 128, 0);

// The report scale of the header's table: x from -5 to 90 across the
// printable area, y from 0 to 75 down it.
void Report_Scale(platform::Canvas& P) {
    P.Scale_Corners(-5, 0, 90, 75);
}

// Draws one layout on the canvas in pixel scale. The grid's top-left corner is (X0_, Y0_) and each
// layout unit is C_ dots. Width and height are taken as at least 1, so an empty layout still gets
// one cell.
class Layout_Page {
public:
    // Right and bottom grid edges follow from the geometry. For example, X0_ = 300, W_ = 40 and C_
    // = 30 put Xr_ at 1500.
    Layout_Page(platform::Canvas& P, const Program_State& State, double T)
        : P_(P), L_(State.Layout), W_(std::max(L_.Lay_Width, 1)), H_(std::max(L_.Lay_Height, 1)),
          Wp_(P.Scale_Width()), T_(T) {
        const Layout_Page_Geometry G = Layout_Geometry(Wp_, P.Scale_Height(), T, W_, H_);
        C_ = G.C;
        X0_ = G.X0;
        Y0_ = G.Y0;
        Xr_ = X0_ + W_ * C_;
        Yb_ = Y0_ + H_ * C_;
    }

    // Order matters: later steps paint over earlier ones, so symbols and numbers sit on top of the
    // grid and polygons. The caption step must come last, because it wipes the band above T.
    void Draw(const QString& Grid_Caption) {
        Grid();
        Polygons();
        Lines();
        Symbols();
        Profile_Numbers();
        Caption_And_Clean_Up(Grid_Caption);
    }

private:
    // Converts a layout coordinate in units to a dot position. Fractional unit coordinates land
    // between grid lines.
    double Dot_X(double X) const { return X0_ + C_ * X; }
    double Dot_Y(double Y) const { return Y0_ + C_ * Y; }

    // Only the last digit of D is printed, so callers pass I / 10 and I / 100 to get the tens and
    // hundreds digits.
    void Digit(int D, double X, double Y) {
        P_.Set_Current(X, Y);
        P_.Print(QString::number(D % 10), false);
    }

    // The number of vertical line I, reading downward digit by digit above
    // the grid and below it: its units digit, and the tens and hundreds on
    // every tenth line.
    void Column_Number(int I) {
        const double X = Dot_X(I) - Tw_ / 2;
        Digit(I, X, Y0_ - 2 * Th_);
        Digit(I, X, Yb_ + 3 * Th_);
        if (I == 0 || I % 10 != 0) {
            return;
        }
        Digit(I / 10, X, Y0_ - 3 * Th_);
        Digit(I / 10, X, Yb_ + 2 * Th_);
        if (I >= 100) {
            Digit(I / 100, X, Y0_ - 4 * Th_);
            Digit(I / 100, X, Yb_ + Th_);
        }
    }

    // The number of horizontal line J, left and right of the grid.
    void Row_Number(int J) {
        // Row digits run left to right: hundreds, tens, units. On the left they end 3 Tw_ before
        // the grid; on the right they start one Tw_ after it.
        const double Y = Dot_Y(J) - Th_ / 2;
        Digit(J, X0_ - 3 * Tw_, Y);
        Digit(J, Xr_ + 3 * Tw_, Y);
        if (J == 0 || J % 10 != 0) {
            return;
        }
        Digit(J / 10, X0_ - 4 * Tw_, Y);
        Digit(J / 10, Xr_ + 2 * Tw_, Y);
        if (J >= 100) {
            Digit(J / 100, X0_ - 5 * Tw_, Y);
            Digit(J / 100, Xr_ + Tw_, Y);
        }
    }

    // Tw_ and Th_ are measured at size 4 here. The profile circles and caption box reuse them, so
    // Grid must run before those steps.
    void Grid() {
        P_.Set_Font_Size(4);
        P_.Draw_Style = platform::Line_Style::Dot;
        P_.Draw_Width = 1;
        P_.Fill_Style = platform::Fill_Mode::Transparent;
        P_.Fore_Color = Black;
        Tw_ = P_.Text_Width(QStringLiteral("0"));
        Th_ = P_.Text_Height(QStringLiteral("0"));

        Column_Number(0);
        for (int I = 1; I <= W_; ++I) {
            P_.Line(Dot_X(I), Y0_, Dot_X(I), Yb_, Black);
            Column_Number(I);
        }
        Row_Number(0);
        for (int J = 1; J <= H_; ++J) {
            P_.Line(X0_, Dot_Y(J), Xr_, Dot_Y(J), Black);
            Row_Number(J);
        }
        P_.Box(X0_, Y0_, Xr_, Yb_, Black);
    }

    // The blocked areas and outlines, corners on whole dots.
    void Polygons() {
        P_.Draw_Style = platform::Line_Style::Solid;
        P_.Draw_Width = 4;
        P_.Fill_Color = Dark_Grey;
        // Each record is a header pair (corner count, tool kind) followed by its corners in layout
        // units. The next record starts N + 2 pairs later.
        const std::vector<Poly_Pair>& Info = L_.Poly_Info;
        std::size_t Header = 0;
        for (int Poly = 1; Poly <= L_.Num_Poly; ++Poly) {
            if (Header >= Info.size()) {
                break;
            }
            const double N_Value = Round_Half_Even(Info[Header].First);
            const std::int16_t Kind = Round_To_Int16(Info[Header].Second);
            // A count that the list cannot hold ends the drawing of polygons
            // rather than reading past it.
            if (!(N_Value >= 0) || N_Value + 1 >= static_cast<double>(Info.size() - Header)) {
                break;
            }
            const auto N = static_cast<std::size_t>(N_Value);
            std::vector<QPointF> Corners;
            Corners.reserve(N);
            for (std::size_t I = 0; I < N; ++I) {
                const Poly_Pair& Corner = Info[Header + 1 + I];
                Corners.emplace_back(Round_Half_Even(Dot_X(Corner.First)),
                                     Round_Half_Even(Dot_Y(Corner.Second)));
            }
            // A Tool_Polygon is filled grey with no outline, and a Tool_Bordered_Polygon is filled
            // and outlined. Any other kind is drawn as an outline only.
            const bool Blocked = Kind == Tool_Bordered_Polygon || Kind == Tool_Polygon;
            P_.Fill_Style = Blocked ? platform::Fill_Mode::Solid : platform::Fill_Mode::Transparent;
            P_.Draw_Style = Kind == Tool_Polygon ? platform::Line_Style::Invisible
                                                 : platform::Line_Style::Solid;
            if (!Corners.empty()) {
                P_.Polygon(Corners, Black);
            }
            Header += N + 2;
        }
        P_.Fill_Style = platform::Fill_Mode::Transparent;
    }

    void Lines() {
        P_.Draw_Style = platform::Line_Style::Solid;
        P_.Draw_Width = 4;
        for (int K = 2; K <= L_.Num_Pts(); ++K) {
            const Draw_Point& A = L_.Draw_Pts[static_cast<std::size_t>(K - 1)];
            const Draw_Point& Z = L_.Draw_Pts[static_cast<std::size_t>(K)];
            // A point whose Join is 0 starts a new stroke and is not connected to the point before
            // it. Ends are rounded to whole dots like the polygon corners.
            if (Z.Join != 0) {
                P_.Line(Round_Half_Even(Dot_X(A.X)), Round_Half_Even(Dot_Y(A.Y)),
                        Round_Half_Even(Dot_X(Z.X)), Round_Half_Even(Dot_Y(Z.Y)), Black);
            }
        }
    }

    void Symbol(const Layout_Sprinkler& S) {
        if (!Head_Has_Data(S)) {
            return;
        }
        const double Cx = Dot_X(S.X);
        const double Cy = Dot_Y(S.Y);
        const float Theta = static_cast<float>(S.Rotation) * Lay_Pi / 180.0f;
        // Radii and strip sizes are divided by Unit_Length, so a zero or negative length skips
        // every sized symbol.
        const bool Unit_Ok = L_.Unit_Length > 0;
        switch (S.Type_Index) {
        case Quarter_Circle:
        case Half_Circle:
        case Variable_Arc: {
            if (!Unit_Ok) {
                return;
            }
            // Both angles negative: the arc gets a radius to each end.
            float Start = Theta + S.Shape1;
            float End = Theta + S.Shape2;
            if (Start >= 0) {
                Start -= Lay_Two_Pi;
            }
            if (End >= 0) {
                End -= Lay_Two_Pi;
            }
            // The radius goes from length to units to dots. A radius of 6 with Unit_Length 2 and
            // C_ 30 gives 90 dots.
            P_.Circle(Cx, Cy, S.Radius / L_.Unit_Length * C_, Dark_Blue, Start, End);
            return;
        }
        case Full_Circle:
            if (Unit_Ok) {
                P_.Circle(Cx, Cy, S.Radius / L_.Unit_Length * C_, Dark_Blue);
            }
            return;
        case Half_Strip:
        case Full_Strip: {
            if (!Unit_Ok) {
                return;
            }
            const double Cos_T = std::cos(static_cast<double>(Theta));
            const double Sin_T = std::sin(static_cast<double>(Theta));
            const double U = L_.Unit_Length;
            // A corner of the wetted rectangle, turned about the head.
            const auto Corner = [&](float Across, float Down) {
                const double Ux = Across / U;
                const double Vy = Down / U;
                return QPointF(Dot_X(S.X + Ux * Cos_T - Vy * Sin_T),
                               Dot_Y(S.Y + Ux * Sin_T + Vy * Cos_T));
            };
            // Shape1 and Shape3 are offsets across, and Shape2 and Shape4 offsets down, before the
            // turn by Rotation.
            const QPointF C1 = Corner(S.Shape1, S.Shape2);
            const QPointF C2 = Corner(S.Shape1, S.Shape4);
            const QPointF C3 = Corner(S.Shape3, S.Shape2);
            const QPointF C4 = Corner(S.Shape3, S.Shape4);
            // Edges run C1, C2, C4, C3, so they trace the rectangle's outline rather than crossing
            // its diagonals.
            P_.Line(C1.x(), C1.y(), C2.x(), C2.y(), Dark_Blue);
            P_.Line(C2.x(), C2.y(), C4.x(), C4.y(), Dark_Blue);
            P_.Line(C4.x(), C4.y(), C3.x(), C3.y(), Dark_Blue);
            P_.Line(C3.x(), C3.y(), C1.x(), C1.y(), Dark_Blue);
            return;
        }
        default:
            return;
        }
    }

    void Symbols() {
        P_.Fill_Style = platform::Fill_Mode::Transparent;
        P_.Draw_Width = 1;
        P_.Draw_Style = platform::Line_Style::Solid;
        for (int K = 1; K <= L_.Lay_Head_Count(); ++K) {
            Symbol(L_.Lay_Heads[static_cast<std::size_t>(K)]);
        }
    }

    // Each head's profile number in a white circle; a head the last
    // evaluation gave no row carries 0.
    void Profile_Numbers() {
        P_.Fill_Style = platform::Fill_Mode::Solid;
        P_.Fill_Color = White;
        P_.Set_Font_Size(5);
        for (int K = 1; K <= L_.Lay_Head_Count(); ++K) {
            const Layout_Sprinkler& S = L_.Lay_Heads[static_cast<std::size_t>(K)];
            const std::size_t Row = static_cast<std::size_t>(K);
            // The circle's radius of 0.75 Th_ comes from the size 4 grid text, while the number
            // inside is printed at size 5.
            const int Number = Row < L_.Head_Info.size() ? L_.Head_Info[Row].Profile_No : 0;
            const double Cx = Dot_X(S.X);
            const double Cy = Dot_Y(S.Y);
            P_.Circle(Cx, Cy, 0.75 * Th_, Dark_Green);
            const QString Text = QString::number(Number);
            P_.Fore_Color = Black;
            P_.Set_Current(Cx - P_.Text_Width(Text) / 2, Cy - Th_ / 2);
            P_.Print(Text, false);
        }
    }

    // The grid-size caption under the drawing, and the band above the
    // table's end wiped of whatever the drawing reached into.
    void Caption_And_Clean_Up(const QString& Grid_Caption) {
        // The caption's first character is dropped.
        const QString Text = Grid_Caption.mid(1);
        const double Yc = Yb_ + 7.5 * Th_;
        P_.Set_Font_Size(12);
        P_.Set_Font_Bold(true);
        const double Width = P_.Text_Width(Text);
        const double Xc = Wp_ / 2 - Width / 2;
        P_.Filled_Box(Xc, Yc, Xc + Width, Yc + 3 * Th_, White);
        // Clears everything the drawing reached above T. Print_Layout then prints the header and
        // table again over this band.
        P_.Filled_Box(0, 0, Wp_, T_, White);
        P_.Set_Current(Xc, Yc);
        P_.Print(Text, false);
        P_.Set_Font_Bold(false);
    }

    platform::Canvas& P_;
    const Layout_State& L_;
    int W_;
    int H_;
    double Wp_;
    double T_;
    int C_ = 1;
    double X0_ = 0;
    double Y0_ = 0;
    double Xr_ = 0;
    double Yb_ = 0;
    double Tw_ = 0;
    double Th_ = 0;
};

} // namespace

// The dots per unit C is the whole-number fit of the width and of the height, each leaving 600 for
// margins, and the smaller of the two is used. Values above 60 become 60, values 31 to 59 become
// 30, and values below 1 become 1. For example, Wp 4800 and W 40 give 105, while Hp 6000, T 1200
// and H 50 give 84, so C is 60. A fit of 45 gives 30.
Layout_Page_Geometry Layout_Geometry(double Wp, double Hp, double T, int W, int H) {
    W = std::max(W, 1);
    H = std::max(H, 1);
    const double A = (Wp - 600) / W;
    const double B = (Hp - T - 600) / H;
    double C = std::trunc(A);
    if (B < C) {
        C = std::trunc(B);
    }
    if (C > 60) {
        C = 60;
    }
    if (C > 30 && C < 60) {
        C = 30;
    }
    // A page too small for the layout still draws it, one dot a unit.
    Layout_Page_Geometry G;
    G.C = C < 1 ? 1 : static_cast<int>(C);
    G.X0 = (Wp - W * G.C) / 2;
    G.Y0 = (Hp - T - H * G.C) / 2 + T;
    return G;
}

void Print_Layout(platform::Canvas& Printer, Program_State& State, const QString& Grid_Caption) {
    Print_Layout_Header(Printer, State);
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        Report_Scale(Printer);
        Print_Sprinkler_Table(Printer, State);
        Printer.Scale_Pixels();
        // T is the canvas's current y after the table, read once pixel scale is set, so the grid
        // starts below the table.
        Layout_Page Page(Printer, State, Printer.Current_Y());
        Page.Draw(Grid_Caption);

        // The header and the table again, over the wiped band.
        Printer.Scale_Default();
        Print_Layout_Header(Printer, State);
        if (State.Reports.Print_Err) {
            return;
        }
        Report_Scale(Printer);
        Print_Sprinkler_Table(Printer, State);
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace olpra
