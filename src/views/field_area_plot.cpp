/*
 * Draws the field-area plot and builds its statistics line and read-out point.
 * Draw_Field_Area_Plot takes values already sorted from the largest down, with entry 0 unused. It
 * sizes the frame with Plot_Top from the first plotted value, plots the dots while feeding them to
 * a degree-1 regression, and draws the fitted line, the grid and the labels. It returns the fitted
 * line to the caller.
 */
#include "views/field_area_plot.h"

#include <QColor>
#include <QString>

#include <array>
#include <cmath>

#include "common/numbers.h"
#include "engine/regression.h"
#include "platform/canvas.h"

namespace olpra {

float Plot_Top(float Largest) {
    // Written as a negated test so that a NaN also falls to the lowest top, 0.5, as does any value
    // below 0.5.
    if (!(Largest >= 0.5f)) {
        return 0.5f;
    }
    // K counts the half-steps passed: Largest 1.2 gives floor(0.7) + 1 = 1 and a top of 1.5, while
    // Largest 1.5 gives floor(1.0) + 1 = 2 and a top of 2.5, so the top stays strictly above.
    const double K = std::floor(static_cast<double>(Largest) - 0.5) + 1.0;
    return static_cast<float>(0.5 + K);
}

Plot_Line Draw_Field_Area_Plot(platform::Canvas& Pic, const std::vector<float>& Values) {
    Plot_Line Fit;
    // Entry 0 is not a point, so n is one less than the size; an empty vector gives -1 and returns
    // the zero line.
    const auto N_Points = static_cast<std::int64_t>(Values.size()) - 1;
    if (N_Points < 1) {
        return Fit;
    }
    const auto N = static_cast<double>(N_Points);
    // Values(1) is the largest because the values come sorted downward, so it alone sets the
    // frame's height.
    const float Y = Plot_Top(Values[1]);
    const double Top = Y;
    const QColor Blue(0, 0, 255);
    const QColor Green(0, 255, 0);

    Pic.Cls();
    Pic.Scale_Corners(-0.2 * N, 1.2 * Top, 1.2 * N, -0.2 * Top);
    Pic.Fill_Style = platform::Fill_Mode::Solid;
    Pic.Fill_Color = Blue;

    RegressionObject Regression;
    Regression.Degree(1);
    // The dot radius scales with n because the x range is 1.4 n wide; the labels use it as their
    // gap from the frame too.
    const double R = 0.008 * N;
    for (std::int64_t I = 1; I <= N_Points; ++I) {
        const auto V = static_cast<double>(Values[static_cast<std::size_t>(I)]);
        Pic.Circle(static_cast<double>(I), V, R, Blue);
        Regression.XYAdd(static_cast<double>(I), V);
    }
    // The fit is y = B + M x, with B as coefficient 0 and M as coefficient 1.
    Fit.B = static_cast<float>(Regression.Coeff(0));
    Fit.M = static_cast<float>(Regression.Coeff(1));

    Pic.Draw_Width = 2;
    Pic.Line(0, static_cast<double>(Fit.B), N,
             static_cast<double>(Fit.M * static_cast<float>(N) + Fit.B));
    Pic.Draw_Width = 1;

    // The relative application every 0.5, labelled left of the frame.
    for (float Level = 0; Level <= Y; Level += 0.5f) {
        const double L = Level;
        Pic.Line(0, L, N, L, Green);
        const QString Label = QString::fromStdString(Format_Pattern(L, "0.0"));
        Pic.Set_Current(-Pic.Text_Width(Label) - R, L + Pic.Text_Height(Label) / 2);
        Pic.Print(Label, false);
    }
    // The area every 20 %.
    for (float F = 0.2f; F <= 0.81f; F += 0.2f) {
        const double X = static_cast<double>(F) * N;
        Pic.Line(X, 0, X, Top, Green);
    }
    Pic.Fill_Style = platform::Fill_Mode::Transparent;
    Pic.Box(0, 0, N, Top);

    // The area labels share one line under the frame.
    const std::array<const char*, 6> Shares{"0%", "20%", "40%", "60%", "80%", "100%"};
    for (std::size_t K = 0; K < Shares.size(); ++K) {
        const QString Label = QString::fromLatin1(Shares[K]);
        const double At = K == 0 ? 0.0 : (K == 5 ? N : 0.2 * static_cast<double>(K) * N);
        // Only the first label sets the height, and the later ones keep it and move only in x.
        if (K == 0) {
            Pic.Set_Current_Y(-0.2 * Pic.Text_Height(Label));
        }
        Pic.Set_Current_X(At - Pic.Text_Width(Label) / 2);
        Pic.Print(Label, false);
    }
    const QString Title = QStringLiteral("Field Area");
    Pic.Set_Current(N / 2 - Pic.Text_Width(Title) / 2, -1.4 * Pic.Text_Height(Title));
    Pic.Print(Title, false);
    return Fit;
}

std::string Plot_Stats_Text(float Stat_Mean, const Unit_Set& Units, std::int16_t Assumed_Arc) {
    std::string Text = "Mean Application Rate: " +
                       Format_Pattern(static_cast<double>(Stat_Mean), Units.Depth_Format) +
                       Units.Rate_Unit;
    if (Assumed_Arc != 0) {
        Text += "    (Modified Arc)";
    }
    return Text;
}

std::optional<std::int32_t> Plot_Readout_Point(double X, std::int32_t Plot_Count) {
    // Only a pointer in (0, Plot_Count] has a point, so a pointer left of the frame or past its
    // last point hides the read-out.
    if (!(X > 0) || X > Plot_Count) {
        return std::nullopt;
    }
    return Round_To_Int32(X);
}

} // namespace olpra
