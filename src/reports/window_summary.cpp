#include "reports/window_summary.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

// A whole number of cells as plain digits.
QString Plain(float Value) {
    return QString::fromStdString(Float_Text(Value));
}

void Print_At(platform::Canvas& P, const QString& Text, double X) {
    P.Set_Current_X(X);
    P.Print(Text, false);
}

void Print_Right(platform::Canvas& P, const QString& Text, double X) {
    Print_At(P, Text, X - P.Text_Width(Text));
}

void Print_Centred(platform::Canvas& P, const QString& Text, double X) {
    Print_At(P, Text, X - P.Text_Width(Text) / 2);
}

// The coefficient of a window: the mean over the window's mean, 0 for a
// window without water.
float Window_SC(float Mean, float Window_Mean) {
    return Window_Mean > 0 ? Mean / Window_Mean : 0.0f;
}

// A window's mean as a share of the grid's mean; undefined for a dry grid.
QString Share_Of_Mean(float Window_Mean, float Mean) {
    return Mean == 0 ? QStringLiteral("N/A") : Format(Window_Mean / Mean, "##0%");
}

// Puts the scheduling coefficient and the SC window size back however the
// report ends: the page shows the 5 % window's figures, the program goes on
// with its own.
class Stats_Guard {
public:
    explicit Stats_Guard(Program_State& State)
        : State_(State), SC_(State.Stats.Stat_SC), Pct_(State.Settings.SC_Window_Pct) {}
    ~Stats_Guard() {
        State_.Stats.Stat_SC = SC_;
        State_.Settings.SC_Window_Pct = Pct_;
    }
    Stats_Guard(const Stats_Guard&) = delete;
    Stats_Guard& operator=(const Stats_Guard&) = delete;

private:
    Program_State& State_;
    float SC_;
    std::int16_t Pct_;
};

void Print_Block(platform::Canvas& P, const Program_State& State, std::size_t K, double Pct) {
    const Slide_Table_Array& T = State.Reports.Slide_Table;
    const Unit_Set& U = State.Units.Cur_Units;
    const std::string& Depth = U.Depth_Format;
    const QString Rate = QString::fromStdString(U.Rate_Unit);
    const float Mean = State.Stats.Stat_Mean;
    const float Dry = T[K][1];
    const float Wet = T[K][2];
    const float Cols = T[K][3];
    const float Rows = T[K][4];
    const double Y = 7.0 * static_cast<double>(K) + 20;

    P.Set_Current_Y(Y);
    P.Set_Font_Bold(true);
    Print_Centred(P, "Critical " + Format(Pct, "#0%") + " Window Size", 30);
    Print_Centred(P, QStringLiteral("Window Size"), 70);
    P.Set_Font_Bold(false);

    P.Set_Current_Y(Y + 1);
    Print_Centred(P, Plain(Cols), 70);

    P.Set_Current_Y(Y + 2);
    Print_At(P, "Mean" + Rate, 0);
    Print_At(P, QStringLiteral(": "), 17);
    Print_Right(P, Format(Mean, Depth), 23);
    Print_At(P, QStringLiteral("Sched. Coefficient"), 30);
    Print_At(P, QStringLiteral(":"), 50);
    Print_Right(P, Format(Window_SC(Mean, Dry), "#0.0"), 55);

    P.Set_Current_Y(Y + 3);
    Print_At(P, "Min Window" + Rate, 0);
    Print_At(P, QStringLiteral(":"), 17);
    Print_Right(P, Format(Dry, Depth), 23);
    Print_At(P, QStringLiteral("Min Window % of Mean"), 30);
    Print_At(P, QStringLiteral(":"), 50);
    Print_Right(P, Share_Of_Mean(Dry, Mean), 55);

    // The window figure: rows to the left of the box, the area inside it
    // with a raised 2.
    Print_Window_Figure_Numbers(P, State, Rows, Cols, Y);

    Print_At(P, "Max Window" + Rate, 0);
    Print_At(P, QStringLiteral(":"), 17);
    Print_Right(P, Format(Wet, Depth), 23);
    Print_At(P, QStringLiteral("Max Window % of Mean"), 30);
    Print_At(P, QStringLiteral(":"), 50);
    Print_Right(P, Share_Of_Mean(Wet, Mean), 55);

    Print_Window_Figure_Box(P, Y);
}

} // namespace

namespace {

void Summary_Page(platform::Canvas& Printer, Program_State& State, bool Typed_Box) {
    const Stats_Guard Keep(State);
    // The statistics box shows the 5 % window.
    State.Stats.Stat_SC = Window_SC(State.Stats.Stat_Mean, State.Reports.Slide_Table[2][1]);
    State.Settings.SC_Window_Pct = 5;
    Print_Report_Header(Printer, State, 1);
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        {
            std::optional<Typed_Spacing_Order> Typed;
            if (Typed_Box) {
                Typed.emplace(State.Spacing);
            }
            Print_Stats_Box(Printer, State);
        }
        const std::array<double, 3> Shares{0.01, 0.05, 0.1};
        for (std::size_t K = 1; K <= 3; ++K) {
            Print_Block(Printer, State, K, Shares[K - 1]);
        }
        Printer.Draw_Width = 1;
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    }
}

} // namespace

void Print_Window_Summary(platform::Canvas& Printer, Program_State& State) {
    Summary_Page(Printer, State, false);
}

void Print_Overlap_Window_Summary(platform::Canvas& Printer, Program_State& State) {
    Summary_Page(Printer, State, true);
}

} // namespace olpra
