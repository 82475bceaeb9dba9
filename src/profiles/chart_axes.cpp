#include "profiles/chart_axes.h"

#include "common/numbers.h"

namespace olpra {

double Draw_Axis_Texts(platform::Canvas& Pic, const Chart_State& Chart, const Axis& X,
                       const Axis& Y, const QString& Y_Caption, const QString& Dist_Unit) {
    const double X_Max = X.Max;
    const double Y_Max = Y.Max;
    const double Tx = (static_cast<double>(Chart.Plot_Right) - Chart.Plot_Left) / 120.0;
    const double Ty = (static_cast<double>(Chart.Plot_Top) - Chart.Plot_Bottom) / 30.0;
    const auto Formatted = [](double V, std::string_view Pattern) {
        return QString::fromStdString(Format_Pattern(V, Pattern));
    };
    // Texts are placed by their top-left corners; y grows upward.
    const double H = std::fabs(Pic.Text_Height(QStringLiteral("1")));
    Print_At(Pic, Chart.Plot_Left + Pic.Text_Width(QStringLiteral(" ")), Y_Max / 2 + H / 2,
             Y_Caption);
    const auto Y_Label = [&](double V, const QString& Text) {
        Print_At(Pic, -1.5 * Tx - Pic.Text_Width(Text), V + H / 2, Text);
    };
    Y_Label(Y_Max, Formatted(Y_Max, "#0.00"));
    Y_Label(Y_Max / 2, Formatted(Y_Max / 2, "#0.00"));
    Y_Label(0, QStringLiteral("0.00"));
    const double Bottom_Texts = -(Ty + H / 2);
    Print_At(Pic, X_Max, Bottom_Texts, Formatted(X_Max, "###"));
    const QString X_Caption = QStringLiteral("Distance in") + Dist_Unit;
    Print_At(Pic, X_Max / 2 - Pic.Text_Width(X_Caption) / 2, Bottom_Texts, X_Caption);
    return H;
}

} // namespace olpra
