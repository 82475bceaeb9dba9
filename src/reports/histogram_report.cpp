#include "reports/histogram_report.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The classes drawn as bars: 0 to 40, class k at x = 2k.  The absolute
// histogram's class 41 is counted but neither drawn nor tabled.
constexpr int Bars = 41;
// Half the width of a bar's front face and the depth of its sides in x.
constexpr double Half_Bar = 0.6;
constexpr double Depth_X = 0.75;

// What the two charts do differently.
struct Chart_Text {
    // The scale's top, in multiples of the largest count (the bottom stays
    // at -0.5 of it): 2 leaves the upper part of the page to the header and
    // statistics box, 3 also to the class table.
    double Top_Factor = 2;
    // The label of the grid level J (never asked for level 0).
    std::function<QString(int J)> Level_Label;
    // Under bars 0, 40 and 20.
    QString Left, Right, Middle;
    // The title's top above the back wall's offset, in multiples of it.
    double Title_Depths = 1;
};

QString Text_Of(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

float Class_Count(const Program_State& State, int K) {
    const std::vector<float>& C = State.Hist.Hist_Classes;
    return K >= 0 && static_cast<std::size_t>(K) < C.size() ? C[static_cast<std::size_t>(K)] : 0.0f;
}

void Print_Centred(platform::Canvas& P, const QString& Text, double X, double Top) {
    P.Set_Current(X - P.Text_Width(Text) / 2, Top);
    P.Print(Text, false);
}

// The 3-D bar chart of the classes with its back wall, grid levels, class
// axis row and title, in a scale of its own: x from -18 to 102 (bar k at
// 2k), counts upward from -0.5 H to Top_Factor x H.  Ends the document.
void Print_Chart(platform::Canvas& P, const Program_State& State, const Chart_Text& Text) {
    const float Max = State.Hist.Hist_Max;
    // Without a count there is nothing to scale by: the frame over an
    // extent of 1, with no levels above the axis.
    const bool Counted = Max > 0 && std::isfinite(Max);
    const double H = Counted ? static_cast<double>(Max) : 1.0;

    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 1;
    P.Scale(-18, Text.Top_Factor * H, 120, -(Text.Top_Factor + 0.5) * H);
    const double Dy = std::fabs(P.Scale_Height() * 0.00625);
    const double T = 0.1 * H;
    const double Wall_Top = 1.05 * H + Dy;
    const double Wall_Left = -2 + Depth_X;
    const double Wall_Right = 85 + Depth_X;

    // The back wall.
    P.Line(Wall_Left, Dy, Wall_Left, Wall_Top);
    P.Line(Wall_Left, Wall_Top, Wall_Right, Wall_Top);
    P.Line(Wall_Right, Dy, Wall_Right, Wall_Top);

    // Tick marks and bars: back edges, receding edges, then the face.
    for (int K = 0; K < Bars; ++K) {
        const double X = 2.0 * K;
        const bool Long_Tick = K == 0 || K == 20 || K == 40;
        P.Line(X, 0, X, Long_Tick ? -T / 2 : -T / 4);
        const double V = Class_Count(State, K);
        if (!(V > 0)) {
            continue;
        }
        Draw_Histogram_Bar(P, K, V, Dy);
    }

    // Grid levels on the back wall, left out behind the bars taller than
    // the level, labelled at the right with their bottoms on the line.
    int Step = static_cast<int>(Fix(H / 6));
    if (Step < 1) {
        Step = 1;
    }
    const double Last_Level = Counted ? Round_Half_Even(H) : 0;
    for (int J = 0; J <= Last_Level; J += Step) {
        const double Y = J + Dy;
        P.Line(Wall_Left, Y, -Half_Bar, Y);
        for (int K = 0; K < Bars; ++K) {
            if (Class_Count(State, K) <= static_cast<float>(J)) {
                P.Line(2.0 * K - 0.65, Y, 2.0 * K + 1.4, Y);
            }
        }
        P.Line(81.35, Y, Wall_Right, Y);
        P.Line(-2, J, Wall_Left, Y);
        if (J != 0) {
            const QString Label = Text.Level_Label(J);
            P.Set_Current(85 - P.Text_Width(Label), Y + P.Text_Height(Label));
            P.Print(Label, false);
        }
    }

    // The front frame.
    P.Line(-2, 0, -2, 1.05 * H);
    P.Line(-2, 0, 85, 0);
    P.Line(-2, 1.05 * H, Wall_Left, Wall_Top);
    P.Line(85, 0, Wall_Right, Dy);

    // The class axis row: its ends and middle, "Drier" and "Wetter" with
    // their arrows between them.
    const double Row = -T / 2;
    Print_Centred(P, Text.Left, 0, Row);
    Print_Centred(P, Text.Right, 80, Row);
    Print_Centred(P, Text.Middle, 40, Row);
    const double Ya = Row - P.Text_Height() / 2;
    Draw_Histogram_Arrows(P, Ya, 0.2 * T);
    Print_Centred(P, QStringLiteral("Drier"), 20, Row);
    Print_Centred(P, QStringLiteral("Wetter"), 60, Row);

    P.Set_Font_Bold(true);
    Print_Centred(P, QStringLiteral("Frequency Distribution"), 40, H + T + Text.Title_Depths * Dy);
}

// The table of the absolute classes: four columns of "rate = share",
// classes 0 to 10, 11 to 21, 22 to 32 and 33 to 40, one page unit a row.
void Print_Class_Table(platform::Canvas& P, const Program_State& State) {
    const Hist_State& Hist = State.Hist;
    const std::string& Depth = State.Units.Cur_Units.Depth_Format;
    double Y = P.Current_Y() + 6;
    for (int Row = 1; Row <= 11; ++Row) {
        P.Set_Current_Y(Y);
        for (int C = 0; C <= 3; ++C) {
            const int K = 11 * C + Row - 1;
            if (K > 40) {
                continue;
            }
            const QString Label = Text_Of(Absolute_Class_Rate(Hist.Hist_Top, K), Depth);
            P.Set_Font_Bold(true);
            P.Set_Current_X(19 * C + 12 - P.Text_Width(Label));
            P.Print(Label + QStringLiteral(" = "), false);
            const QString Share =
                Text_Of(static_cast<double>(Class_Count(State, K)) / Hist.Hist_Cells, "#0.0%");
            P.Set_Font_Bold(false);
            P.Set_Current_X(19 * C + 19 - P.Text_Width(Share));
            P.Print(Share, false);
        }
        Y += 1;
    }
}

} // namespace

void Print_Histogram(platform::Canvas& Printer, Program_State& State) {
    Print_Report_Page(Printer, State, [&] {
        Chart_Text Text;
        Text.Top_Factor = 2;
        const bool Decimals = State.Hist.Hist_Max < 50;
        Text.Level_Label = [Decimals](int J) { return Text_Of(J, Decimals ? "#0.0" : "###0"); };
        Text.Left = QStringLiteral("-100%");
        Text.Right = QStringLiteral("+100%");
        Text.Middle = QStringLiteral("Mean");
        Text.Title_Depths = 1;
        Print_Chart(Printer, State, Text);
    });
}

void Print_Histogram_Classes(platform::Canvas& Printer, Program_State& State) {
    Print_Report_Page(Printer, State, [&] {
        Print_Class_Table(Printer, State);
        const Hist_State& Hist = State.Hist;
        const std::string& Depth = State.Units.Cur_Units.Depth_Format;
        Chart_Text Text;
        Text.Top_Factor = 3;
        const std::int32_t Cells = Hist.Hist_Cells;
        Text.Level_Label = [Cells](int J) {
            return Text_Of(static_cast<double>(J) / Cells, "#0.0%");
        };
        Text.Left = Text_Of(0, Depth);
        Text.Right = Text_Of(Absolute_Class_Rate(Hist.Hist_Top, 40), Depth);
        Text.Middle = Text_Of(Absolute_Class_Rate(Hist.Hist_Top, 20), Depth);
        Text.Title_Depths = 2;
        Print_Chart(Printer, State, Text);
    });
}

QColor Histogram_Shade(int K) {
    const float Step = 255.0f / 41.0f;
    const int G = static_cast<int>(
        Round_Half_Even(static_cast<double>(255.0f - static_cast<float>(K) * Step)));
    return QColor(G, G, 255);
}

void Draw_Histogram_Bar(platform::Canvas& P, int K, double V, double Dy) {
    const double X = 2.0 * K;
    const double Back = X + Half_Bar + Depth_X;
    P.Line(Back, Dy, Back, V + Dy);
    P.Line(X - Half_Bar + Depth_X, V + Dy, Back, V + Dy);
    P.Line(X - Half_Bar, V, X - Half_Bar + Depth_X, V + Dy);
    P.Line(X + Half_Bar, V, Back, V + Dy);
    P.Line(X + Half_Bar, 0, Back, Dy);
    P.Filled_Box(X - Half_Bar, 0, X + Half_Bar, V, Histogram_Shade(K));
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Box(X - Half_Bar, 0, X + Half_Bar, V, P.Fore_Color);
}

void Draw_Histogram_Arrows(platform::Canvas& P, double Ya, double Head) {
    P.Line(24, Ya, 32, Ya);
    P.Line(48, Ya, 55, Ya);
    P.Line(6, Ya, 9, Ya + Head);
    P.Line(6, Ya, 9, Ya - Head);
    P.Line(74, Ya, 71, Ya + Head);
    P.Line(74, Ya, 71, Ya - Head);
    P.Line(6, Ya, 16, Ya);
    P.Line(65.5, Ya, 74, Ya);
}

float Absolute_Class_Rate(float Top, int K) {
    return Top / 41.0f * static_cast<float>(K);
}

} // namespace olpra
