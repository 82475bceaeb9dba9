#include "reports/sc_diagram.h"

#include <QColor>

#include <optional>

namespace olpra {

namespace {

using platform::Fill_Mode;
using platform::Line_Style;

// The positions of the diagram, in twips, over a listing of Cols printed
// columns (mirror copies included) and Rows printed rows.
class Diagram {
public:
    Diagram(platform::Canvas& P, const SC_Diagram_Inputs& In)
        : P_(P), In_(In), S_(In.Geo.S), X0_(In.Geo.X0), Y0_(In.Geo.Y0), Cols_(In.Grid_Cols * In.Mc),
          Rows_(In.Grid_Rows * In.Mr) {
        P_.Fill_Color = QColor(Qt::black);
    }

    double S() const { return S_; }
    double X0() const { return X0_; }
    double Y0() const { return Y0_; }
    int Cols() const { return Cols_; }
    int Rows() const { return Rows_; }

    // The left head position, a quarter cell left of the first column.
    double XL() const { return X0_ + 0.75 * S_; }
    // The right edge of the last printed column.
    double XR() const { return X0_ + (Cols_ + 1) * S_; }
    // The right edge of the computed columns (the seam of a mirror copy).
    double XS() const { return X0_ + (In_.Grid_Cols + 1) * S_; }
    // The point at distance T along a row, the printed width standing for the
    // head spacing; none without a head spacing.
    std::optional<double> X_At(double T) const {
        if (In_.Head_Spc == 0) {
            return std::nullopt;
        }
        return X0_ + 0.75 * S_ + Cols_ * S_ * T / In_.Head_Spc;
    }
    double YT() const { return Y0_ + 0.75 * S_; }
    double YB() const { return Y0_ + (Rows_ + 0.85) * S_; }
    double YM() const { return Y0_ + (In_.Grid_Rows / 2.0 * In_.Mr + 0.85) * S_; }

    void Dotted() { P_.Draw_Style = Line_Style::Dot; }
    void Solid() {
        P_.Draw_Style = Line_Style::Solid;
        P_.Fill_Style = Fill_Mode::Solid;
    }
    // A line across the listing at Y, two cells beyond it on either side.
    void Across(double Y) { P_.Line(X0_ - S_, Y, X0_ + (Cols_ + 3) * S_, Y); }
    // The same line with a gap where it would cross the listing's numbers.
    void Across_Broken(double Y) {
        P_.Line(X0_ - S_, Y, XL(), Y);
        P_.Line(X0_ + (Cols_ + 1) * S_, Y, X0_ + (Cols_ + 3) * S_, Y);
    }
    void Line(double X1, double Y1, double X2, double Y2) { P_.Line(X1, Y1, X2, Y2); }
    void Dot(double X, double Y) { P_.Circle(X, Y, Head_Dot_Radius); }
    void Dot(std::optional<double> X, double Y) {
        if (X) {
            Dot(*X, Y);
        }
    }

private:
    platform::Canvas& P_;
    const SC_Diagram_Inputs& In_;
    double S_, X0_, Y0_;
    int Cols_, Rows_;
};

bool Spaced_Type(std::int16_t Type) {
    return Type == Triangular || Type == Equilateral || Type == Offset;
}

} // namespace

void Draw_SC_Diagram(platform::Canvas& Printer, const SC_Diagram_Inputs& In) {
    Diagram D(Printer, In);
    const std::int16_t Type = In.Spc_Type;
    const double S = D.S();
    D.Dotted();

    if (Type == Double_Row && In.Pattern_Width != 0) {
        // The two laterals, placed in the pattern's width.
        const double A = (In.Pattern_Width - In.Lat_Spc) / 2;
        const double B = A + In.Lat_Spc;
        const double K = D.Rows() * S / In.Pattern_Width;
        const double Ya = D.Y0() + K * A + 0.5 * S;
        const double Yd = D.Y0() + K * B + S;
        D.Across(Ya);
        D.Across(Yd);
        D.Solid();
        D.Dot(D.X_At(In.Offset_Dist), Ya);
        if (In.Offset_Dist == 0) {
            D.Dot(D.XR(), Ya);
        }
        D.Dot(D.XL(), Yd);
        D.Dot(D.XR(), Yd);
    }

    if (Type >= Rectangular && Type <= Offset) {
        // A partial rectangular listing shows only its top edge.
        const bool Top_Only = In.Part != 0 && Type == Rectangular;
        D.Across(D.YT());
        if (!Top_Only) {
            D.Across(D.YB());
        }
        D.Solid();
        if (In.Source != Source_Profile) {
            if (In.Chk_Offset == 1 && Type == Offset) {
                // Repeating offset: every lateral shifted once more.
                D.Dot(D.XL(), D.YT());
                D.Dot(D.XS(), D.YT());
                D.Dot(D.X_At(In.Offset_Dist), D.YM());
                double E = 2 * In.Offset_Dist;
                if (E > In.Head_Spc) {
                    E -= In.Head_Spc;
                }
                D.Dot(D.X_At(E), D.YB());
            } else {
                D.Dot(D.X_At(In.Offset_Dist), D.YT());
                D.Dot(D.X_At(In.Offset_Dist), D.YB());
            }
            if (Type == Rectangular) {
                D.Dot(D.XR(), D.YT());
                D.Dot(D.XR(), D.YB());
            }
        } else {
            D.Dot(D.XL(), D.YT());
            if (!Top_Only) {
                if (In.Part == 0 || Type == Offset) {
                    D.Dot(D.XR(), D.YT());
                    D.Dot(D.X_At(In.Offset_Dist), D.YB());
                }
                if (In.Part == 1 && (Type == Triangular || Type == Equilateral)) {
                    D.Dot(D.XR(), D.YB());
                }
                if (Type == Rectangular || (Type == Offset && In.Offset_Dist == 0)) {
                    D.Dot(D.XR(), D.YB());
                }
            }
        }
    }

    if (Type == Single_Row && In.Source == Source_Profile) {
        // The lateral along the seam of the mirrored pattern.
        D.Line(D.XS(), D.Y0() - S, D.XS(), D.Y0() + (D.Rows() + 3) * S);
        D.Solid();
        D.Dot(D.XS(), D.YT());
        if (In.Part == 0) {
            D.Dot(D.XS(), D.YB());
        }
    } else if (Type == Single_Row) {
        // The lateral through the middle of the grid, broken around the
        // numbers of a middle column.
        const double Xm = D.X0() + (In.Grid_Cols / 2.0 + 1) * S;
        const double Top = D.Y0() - 0.6 * S;
        const double Bottom = D.Y0() + (D.Rows() + 2.2) * S;
        if (In.Grid_Cols % 2 == 0) {
            D.Line(Xm, Top, Xm, Bottom);
        } else {
            D.Line(Xm, Top, Xm, D.YT());
            D.Line(Xm, D.YB(), Xm, Bottom);
        }
        D.Solid();
        D.Dot(Xm, D.YT());
        D.Dot(Xm, D.YB());
    }

    if (Spaced_Type(Type) && In.Source != Source_Profile) {
        // The middle lateral of a full grid, broken around the numbers of a
        // middle row.
        D.Dotted();
        if (In.Grid_Rows % 2 == 0) {
            D.Across(D.YM());
        } else {
            D.Across_Broken(D.YM());
        }
        D.Solid();
        if (In.Chk_Offset == 0) {
            D.Dot(D.XL(), D.YM());
            D.Dot(D.XS(), D.YM());
        }
    }

    if (Type == Single_Head && In.Source == Source_Profile) {
        // The centre of the mirrored pattern; the line style stays dotted.
        Printer.Fill_Style = Fill_Mode::Solid;
        D.Dot(D.XS(), D.Y0() + (In.Grid_Rows + 0.85) * S);
    }
}

void Draw_SC_Diagram_Half(platform::Canvas& Printer, const SC_Diagram_Inputs& In, bool Upper) {
    SC_Diagram_Inputs Plain = In;
    Plain.Mr = 1;
    Plain.Mc = 1;
    Diagram D(Printer, Plain);
    const double S = D.S();
    const int Rows = In.Grid_Rows;
    const int H = Rows / 2;
    const bool Even = Rows % 2 == 0;
    D.Dotted();
    if (Upper) {
        const double Y_Last = D.Y0() + (H + 0.85) * S;
        D.Across(D.YT());
        if (Even) {
            D.Across(Y_Last);
        }
        D.Solid();
        D.Dot(D.XL(), D.YT());
        D.Dot(D.XS(), D.YT());
        if (Even) {
            D.Dot(D.X_At(In.Offset_Dist), Y_Last);
        }
    } else {
        const double Y_Last = D.Y0() + (Rows - H + 0.85) * S;
        if (Even) {
            D.Across(D.YT());
        } else {
            // The middle row of the grid opens this page.
            D.Across_Broken(D.Y0() + S);
        }
        D.Across(Y_Last);
        D.Solid();
        D.Dot(D.XL(), Y_Last);
        D.Dot(D.XS(), Y_Last);
        if (Even) {
            D.Dot(D.X_At(In.Offset_Dist), D.YT());
        }
    }
}

} // namespace olpra
