#include "profiles/chart_axes.h"

#include <string_view>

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
    const double Blank = Pic.Text_Width(QStringLiteral(" "));
    const auto Y_Label = [&](double V, const QString& Text) {
        Print_At(Pic, -1.5 * Tx - Pic.Text_Width(Text), V + H / 2, Text);
    };
    const QString Middle = Formatted(Y_Max / 2, "#0.00");
    // The caption stands level with the middle value; where the two would
    // run into each other (a narrow margin, a wide value) it moves up to
    // halfway between the middle and the top value.
    const double Caption_Left = Chart.Plot_Left + Blank;
    const double Middle_Left = -1.5 * Tx - Pic.Text_Width(Middle);
    const bool Crowded = Caption_Left + Pic.Text_Width(Y_Caption) + Blank > Middle_Left;
    const double Caption_Level = Crowded ? 0.75 * Y_Max : Y_Max / 2;
    Print_At(Pic, Caption_Left, Caption_Level + H / 2, Y_Caption);
    Y_Label(Y_Max, Formatted(Y_Max, "#0.00"));
    Y_Label(Y_Max / 2, Middle);
    Y_Label(0, QStringLiteral("0.00"));
    const double Bottom_Texts = -(Ty + H / 2);
    Print_At(Pic, X_Max, Bottom_Texts, Formatted(X_Max, "###"));
    const QString X_Caption = QStringLiteral("Distance in") + Dist_Unit;
    Print_At(Pic, X_Max / 2 - Pic.Text_Width(X_Caption) / 2, Bottom_Texts, X_Caption);
    return H;
}

} // namespace olpra
