#include "reports/grid_listing_report.h"

#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The widest listing the font is fitted to, in twips (with a margin for the
// rounding of measured widths), and the font sizes it may take, in points.
constexpr double Fit_Width = 8000;
constexpr double Fit_Margin = 1e-6;
constexpr double Largest_Size = 10;
constexpr double Smallest_Size = 3;
constexpr double Size_Step = 0.25;
// The band at the top of the page kept for the header, how far the listing
// is moved left of the page's centre, and how far above the heading the
// title stands, in twips.
constexpr double Header_Band = 2800;
constexpr double Left_Shift = 360;
constexpr double Title_Rise = 400;

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

// Text placed at the right end of Width blanks (a longer text whole).
QString Right_Aligned(const QString& Text, int Width) {
    return Text.rightJustified(Width, QLatin1Char(' '));
}

// The title line: the value of one stored unit and the rate unit.  The
// depth format's own trailing blank is not part of the number, so one blank
// and the unit's leading blank separate the two.
QString Title_Text(const Unit_Set& U) {
    QString Unit = Format(1.0 / U.Depth_Round, U.Depth_Format);
    while (Unit.endsWith(QLatin1Char(' '))) {
        Unit.chop(1);
    }
    return QStringLiteral("Data Grid in ") + Unit + QStringLiteral(" ") +
           QString::fromStdString(U.Rate_Unit).toUpper();
}

void Listing_Body(platform::Canvas& P, Program_State& State) {
    const Grid_State& G = State.Grid;
    const Unit_Set& U = State.Units.Cur_Units;
    const int Rows = G.Grid_Rows;
    const int Cols = G.Grid_Cols;
    const int N = std::max(Rows, Cols);

    P.Scale_Default();

    // The largest quarter-point size at which N cells of "0000 " fit.
    const double Fs = Fit_Font_Size(P, Largest_Size, Smallest_Size, Size_Step, [&] {
        return P.Text_Width(QStringLiteral("0000 ")) * N <= Fit_Width + Fit_Margin;
    });
    P.Set_Font_Bold(false);
    const double S = P.Text_Width(QStringLiteral("0.000 "));
    const QSizeF Paper = P.Paper_Size_Twips();
    const double Wp = Paper.width();
    const double Hp = Paper.height();
    const double Y0 = (Hp - Header_Band - Rows * S) / 2 + Header_Band;
    const double X1 =
        std::max(0.0, Wp / 2 - (Cols * S + P.Text_Width(QStringLiteral("0000"))) / 2 - Left_Shift);
    const double X0 = X1 - P.Text_Width(QStringLiteral("00"));
    const double W3 = P.Text_Width(QStringLiteral("000"));
    const double Th = P.Text_Height(QStringLiteral("0"));

    // Title line.
    P.Set_Font_Size(12);
    P.Set_Font_Bold(true);
    const QString Title = Title_Text(U);
    P.Set_Current(Wp / 2 - P.Text_Width(Title) / 2 - Left_Shift, Y0 - Title_Rise);
    P.Print(Title, true);

    // Column heading and rules.
    P.Set_Font_Size(Fs);
    P.Set_Font_Bold(false);
    P.Set_Current_Y(Y0);
    for (int C = 1; C <= Cols; ++C) {
        P.Set_Current_X(X0 + C * S);
        P.Print(Right_Aligned(Format(C, "####"), 4), false);
    }
    P.Line(X0 + S, Y0 + Th, X0 + (Cols + 1) * S, Y0 + Th);
    P.Line(X0 + S, Y0 + Th, X0 + S, Y0 + Th + Rows * S);

    // Rows: the rate per hour in display units, left-aligned at the
    // column's x.  Without a usable duration there is no rate to print.
    const float Minutes = State.Profile.Test_Minutes;
    const bool Has_Rates = Minutes > 0 && std::isfinite(Minutes);
    const auto Value_Round = static_cast<float>(State.Units.Value_Round);
    double Y = Y0 + S;
    P.Set_Current_Y(Y);
    for (int R = 1; R <= Rows; ++R) {
        const QString Number = Right_Aligned(Format(R, "###"), 3);
        P.Set_Current_X(X0 + W3 - P.Text_Width(Number + QStringLiteral(" ")));
        P.Print(Number, false);
        for (int C = 1; C <= Cols; ++C) {
            P.Set_Current_X(X0 + C * S);
            if (!G.Cur_Grid.In_Bounds(R, C)) {
                continue;
            }
            const float V = G.Cur_Grid(R, C);
            if (V == Head_Marker) {
                P.Print(QStringLiteral("   *"), false);
            } else if (Has_Rates) {
                const float Rate = V / Minutes * 60.0f / Value_Round * U.Depth_Factor;
                P.Print(Format(Rate, U.Depth_Format), false);
            }
        }
        Y += S;
        P.Set_Current_Y(Y);
    }

    P.Set_Current_X(X0);
    P.Set_Font_Size(10);
    P.End_Doc();
}

} // namespace

void Print_Grid_Listing(platform::Canvas& Printer, Program_State& State) {
    try {
        Listing_Body(Printer, State);
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace olpra
