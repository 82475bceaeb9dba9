#include "reports/field_area_report.h"

#include <QColor>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/numbers.h"
#include "engine/regression.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);

// The most labelled value lines the plot draws, its axis line included.
constexpr double Most_Value_Lines = 50;

// Prints Text with its top-left corner at (X, Y).
void Print_At(platform::Canvas& P, const QString& Text, double X, double Y) {
    P.Set_Current(X, Y);
    P.Print(Text, false);
}

// The plot below the header: dots, fitted line, grid, frame and labels, in
// a scale of cell ranks across and relative values upwards.
void Print_Plot(platform::Canvas& P, const std::vector<float>& Values) {
    const auto N = static_cast<std::int32_t>(Values.size() - 1);
    const double Top_Value = Values[1];
    // The top of the value axis: the first of 0.5, 1.5, 2.5, ... above the
    // largest value (exact: a float less a half is exact in a double).
    const double Y_Top = Top_Value < 0.5 ? 0.5 : 0.5 + std::floor(Top_Value - 0.5) + 1;
    const double Nd = N;
    P.Scale(-0.2 * Nd, 2 * Y_Top, 1.4 * Nd, -2.5 * Y_Top);
    const double R = 0.008 * Nd;

    P.Fill_Style = platform::Fill_Mode::Solid;
    P.Fill_Color = Blue;
    RegressionObject Fit;
    Fit.Degree(1);
    for (std::int32_t I = 1; I <= N; ++I) {
        const double V = Values[static_cast<std::size_t>(I)];
        P.Circle(I, V, R, Blue);
        Fit.XYAdd(I, V);
    }
    const auto A0 = static_cast<float>(Fit.Coeff(0));
    const auto A1 = static_cast<float>(Fit.Coeff(1));

    P.Draw_Width = 2;
    P.Line(0, A0, Nd, Nd * A1 + A0);
    P.Draw_Width = 1;

    // Value lines every half of the mean, labelled just left of the axis
    // with their bottoms on the line.  A few very wet cells can lift the top
    // far above the mean: the step then grows by whole halves until no more
    // than Most_Value_Lines lines fit below the top.
    const double Step = 0.5 * (std::floor(Y_Top / 0.5 / Most_Value_Lines) + 1);
    for (int K = 0; Step * K <= Y_Top; ++K) {
        const double Y = Step * K;
        P.Line(0, Y, Nd, Y, Green);
        const QString Label = QString::fromStdString(Format_Pattern(Y, "0.0"));
        Print_At(P, Label, -R - P.Text_Width(Label), Y + P.Text_Height(Label));
    }
    for (const double F : {0.2, 0.4, 0.6, 0.8}) {
        P.Line(F * Nd, 0, F * Nd, Y_Top, Green);
    }
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Box(0, 0, Nd, Y_Top);

    // The area axis: its labels a fifth of a line below it, the caption
    // below them.
    const double Row = -0.2 * P.Text_Height();
    const std::array<const char*, 6> Shares{"0%", "20%", "40%", "60%", "80%", "100%"};
    for (std::size_t K = 0; K < Shares.size(); ++K) {
        const QString Label = QString::fromLatin1(Shares[K]);
        Print_At(P, Label, 0.2 * static_cast<double>(K) * Nd - P.Text_Width(Label) / 2, Row);
    }
    const QString Caption = QStringLiteral("Field Area");
    Print_At(P, Caption, Nd / 2 - P.Text_Width(Caption) / 2, -1.4 * P.Text_Height(Caption));
}

} // namespace

void Print_Distribution_Curve(platform::Canvas& Printer, Program_State& State) {
    Print_Report_Page(Printer, State, [&] {
        // A grid without cells (or without a usable mean) has nothing to
        // plot; the page keeps its header and box.
        const std::vector<float>& Values = State.Hist.Hist_Classes;
        if (Values.size() >= 2 && std::isfinite(Values[1])) {
            Print_Plot(Printer, State.Hist.Hist_Classes);
        }
    });
}

} // namespace olpra
