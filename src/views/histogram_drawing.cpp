/*
 * Draws the histogram picture and builds the texts of the histogram windows' statistics line and
 * read-outs. Draw_Histogram first asks Histogram_Drawable whether there is a count to scale by. If
 * there is not, it draws only the back wall, the ticks, one baseline and the front axes. Otherwise
 * it adds the bars, the labelled gridlines and the row of labels under the axis. The read-out
 * functions use the same guard as the drawing, so a picture without labels also gets no absolute
 * read-out.
 */
#include "views/histogram_drawing.h"

#include <cmath>

#include "common/numbers.h"

namespace olpra {

namespace {

// Half the width of a bar's front face, and the reach of a gridline piece on
// either side of a bar's slot.
constexpr double Half_Bar = 0.6;

float Count(const Histogram_Drawing& D, int K) {
    // A class beyond the vector counts 0, so a short Classes vector simply draws no bars for the
    // missing classes.
    return K >= 0 && static_cast<std::size_t>(K) < D.Classes.size()
               ? D.Classes[static_cast<std::size_t>(K)]
               : 0.0f;
}

void Centred(platform::Canvas& Pic, double X, double Top, const QString& Text) {
    Pic.Set_Current(X - Pic.Text_Width(Text) / 2, Top);
    Pic.Print(Text);
}

} // namespace

Histogram_Counts Whole_Class_Counts(const std::vector<float>& Hist_Classes) {
    Histogram_Counts Counts{};
    // Only classes 0 to 41 are copied, so entry 42 stays 0 and any longer input is cut off.
    for (std::size_t K = 0; K < 42 && K < Hist_Classes.size(); ++K) {
        Counts[K] = Round_To_Int16(Hist_Classes[K]);
    }
    return Counts;
}

bool Histogram_Drawable(const Histogram_Drawing& D) {
    if (!(D.Max > 0)) {
        return false;
    }
    if (D.Kind == Histogram_Kind::Absolute) {
        // The class width is Top / 41; it and the cell count must be positive, because both divide
        // the labels.
        return D.Cells > 0 && D.Top / 41.0f > 0.0f;
    }
    return true;
}

void Draw_Histogram(platform::Canvas& Pic, const Histogram_Drawing& D) {
    const bool Drawable = Histogram_Drawable(D);
    // Without a count to scale by, the frame alone over a vertical extent
    // of 1.
    const double M = Drawable ? static_cast<double>(D.Max) : 1.0 / 1.375;
    const double Margin = 0.15 * M;
    Pic.Cls();
    Pic.Fill_Style = platform::Fill_Mode::Transparent;
    Pic.Font_Transparent = true;
    Pic.Scale_Corners(-6, M + 1.5 * Margin, 89.75, -Margin);
    // E is the depth offset of the back wall, 1/80 of the picture's height; with M = 40 the height
    // is 55 and E = 0.6875.
    const double E = std::fabs(Pic.Scale_Height()) / 80.0;
    const double T = M + Margin / 2;

    // The back wall.
    Pic.Line(-1.25, E, -1.25, T + E);
    Pic.Line(-1.25, T + E, 85.75, T + E);
    Pic.Line(85.75, E, 85.75, T + E);

    // Ticks and bars.
    for (int K = 0; K < Histogram_Bars; ++K) {
        const double X = 2.0 * K;
        // The long ticks mark classes 0, 20 and 40, which the label row names.
        const bool Long_Tick = K == 0 || K == 20 || K == 40;
        Pic.Line(X, 0, X, Long_Tick ? -Margin / 2 : -Margin / 4);
        const double C = Count(D, K);
        if (!Drawable || !(C > 0)) {
            continue;
        }
        Draw_Histogram_Bar(Pic, K, C, E);
    }

    // Gridlines, hidden behind every taller bar, labelled at the right.
    const int Top_Line = Drawable ? static_cast<int>(Fix(M)) : 0;
    // The step aims at about six gridlines: M = 30 gives a step of 5 and lines at 0 to 30, while M
    // = 4 gives Fix(0.67) = 0, which is raised to 1.
    int Step = static_cast<int>(Fix(M / 6));
    if (Step < 1) {
        Step = 1;
    }
    for (int J = 0; J <= Top_Line; J += Step) {
        const double Y = J + E;
        Pic.Line(-1.25, Y, -Half_Bar, Y);
        for (int K = 0; K < Histogram_Bars; ++K) {
            // A piece of the line is drawn only in slots where the bar does not reach J, so the
            // line looks hidden behind taller bars.
            if (!Drawable || Count(D, K) <= static_cast<float>(J)) {
                Pic.Line(2.0 * K - 0.65, Y, 2.0 * K + 1.4, Y);
            }
        }
        Pic.Line(81.35, Y, 85.75, Y);
        // This diagonal joins the front axis at height J to the back wall's line at J + E.
        Pic.Line(-2, J, -1.25, Y);
        if (J != 0 && Drawable) {
            const QString Label = QString::fromStdString(
                D.Kind == Histogram_Kind::Deviation
                    ? Format_Pattern(J, "###0")
                    : Format_Pattern(static_cast<double>(J) / D.Cells, "#0.0%"));
            Pic.Set_Current(85 - Pic.Text_Width(Label), Y + Pic.Text_Height(Label));
            Pic.Print(Label);
        }
    }

    // The front axes.
    Pic.Line(-2, 0, -2, T);
    Pic.Line(-2, 0, 85, 0);
    Pic.Line(-2, T, -1.25, T + E);
    Pic.Line(85, 0, 85.75, E);
    if (!Drawable) {
        return;
    }

    // The label row under the axis: the ends and the middle of the classes,
    // with the direction marks between them.
    const double Row = -Margin / 2;
    QString Left, Right, Middle;
    if (D.Kind == Histogram_Kind::Deviation) {
        Left = QStringLiteral("-100%");
        Right = QStringLiteral("+100%");
        Middle = QStringLiteral("Mean");
    } else {
        const auto Rate = [&D](int K) {
            return QString::fromStdString(
                Format_Pattern(Absolute_Class_Rate(D.Top, K), D.Depth_Format));
        };
        Left = Rate(0);
        Right = Rate(40);
        Middle = Rate(20);
    }
    Centred(Pic, 0, Row, Left);
    // x = 80 is class 40, the last bar, and x = 40 is class 20, the middle class.
    Centred(Pic, 80, Row, Right);
    Centred(Pic, 40, Row, Middle);
    const double Ya = Row - Pic.Text_Height(Middle) / 2;
    Draw_Histogram_Arrows(Pic, Ya, 0.2 * Margin);
    Centred(Pic, 20, Row, QStringLiteral("Drier"));
    Centred(Pic, 60, Row, QStringLiteral("Wetter"));
}

std::string Histogram_Stats_Line(float Stat_Mean, const std::string& Depth_Format,
                                 const std::string& Rate_Unit, std::int16_t Assumed_Arc) {
    std::string Text =
        "Mean Application Rate: " + Format_Pattern(Stat_Mean, Depth_Format) + Rate_Unit;
    if (Assumed_Arc != 0) {
        Text += "    (Modified Arc)";
    }
    return Text;
}

std::optional<int> Histogram_Read_Out_Class(double X) {
    // Only a pointer in (0, 81) maps to a class: X = 5 gives 2.5, which rounds to 2, and X = 80.9
    // gives 40.45, which rounds to 40, so K stays within 0 to 40.
    if (!(X > 0) || !(X < 81)) {
        return std::nullopt;
    }
    return static_cast<int>(Round_Half_Even(X / 2));
}

std::string Deviation_Read_Out(const Histogram_Counts& Counts, int K) {
    return std::to_string(Counts[static_cast<std::size_t>(K)]);
}

std::optional<std::string> Absolute_Read_Out(const Histogram_Counts& Counts, int K, float Top,
                                             std::int32_t Cells, const std::string& Depth_Format) {
    // This is the same test as Histogram_Drawable's absolute guard, so the read-out is withheld
    // exactly when the picture has no rate labels.
    if (Cells <= 0 || !(Top / 41.0f > 0.0f)) {
        return std::nullopt;
    }
    return Format_Pattern(Absolute_Class_Rate(Top, K), Depth_Format) + " - " +
           Format_Pattern(static_cast<double>(Counts[static_cast<std::size_t>(K)]) / Cells,
                          "#0.0%");
}

} // namespace olpra
