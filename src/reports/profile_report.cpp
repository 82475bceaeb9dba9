#include "reports/profile_report.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/scoped_restore.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

const QColor Grid_Green(0, 255, 0);

// The chart's share of the printable height, and where its top stands.
constexpr double Chart_Share = 0.1725;
constexpr double Chart_Top_Share = 0.4;

// No axis gets more ticks or labels than this, whatever its settings.
constexpr int Max_Steps = 5000;

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

// Calls Body for From, From + Step, ... while the value is at most To, the
// value accumulated in single precision as the axis values are kept.  A step
// of 0 or less (or not a number) gives no calls, and the count is bounded.
template <typename F> void For_Steps(float From, float To, float Step, F&& Body) {
    if (!(Step > 0) || !std::isfinite(Step)) {
        return;
    }
    int N = 0;
    for (float V = From; V <= To && N < Max_Steps; V += Step, ++N) {
        Body(V);
    }
}

// The minor step in use: the major one when no minor step is set.
float Minor_Step(float Minor, float Major) {
    return Minor == 0 ? Major : Minor;
}

// The label format of an axis whose major step is Step: whole numbers for a
// whole step, else as many decimals as Sample (the step in Pattern) shows.
std::string Label_Format(float Step, std::string_view Pattern) {
    if (Step == std::floor(Step)) {
        return "###0";
    }
    const std::string Sample = Format_Pattern(Step, Pattern);
    const std::size_t Point = Sample.find('.');
    const std::size_t Decimals = Point == std::string::npos ? 0 : Sample.size() - Point - 1;
    return "##0." + std::string(Decimals, '0');
}

QString Without_Leading_Blanks(const std::string& Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    return QString::fromStdString(First == std::string::npos ? std::string() : Text.substr(First));
}

// The axes of the printed chart.
struct Printed_Axes {
    Profile_Axis X;
    Profile_Axis Y;
};

// The axes in the settings: those of the chart drawn last.
Printed_Axes Settings_Axes(const Program_State& State) {
    const User_Settings& S = State.Settings;
    return {{S.X_Max, S.X_Major, S.X_Minor}, {S.Y_Max, S.Y_Major, S.Y_Minor}};
}

// The custom axes of the settings, else the axes the profile takes by
// itself.
Printed_Axes Own_Axes(const Program_State& State) {
    const User_Settings& S = State.Settings;
    const Radial_Profile& Prof = State.Profile;
    Printed_Axes A = Settings_Axes(State);
    const int Num_Catch = std::clamp<int>(Prof.Num_Catch, 0, Max_Catch);
    if (S.X_Custom == 0) {
        A.X = Auto_Distance_Axis(Num_Catch, Prof.Catch_Spc * State.Units.Cur_Units.Dist_Factor);
    }
    if (S.Y_Custom == 0) {
        float Data_Max = 0;
        A.Y = Auto_Rate_Axis(Prof.Catch_Vals, Num_Catch, Data_Max);
    }
    return A;
}

void Print_Chart(platform::Canvas& P, Program_State& State, const Printed_Axes& Axes) {
    const Radial_Profile& Prof = State.Profile;
    const Unit_Set& U = State.Units.Cur_Units;
    Chart_State& C = State.Chart;
    const float X_Max = Axes.X.Max;
    const float Y_Max = Axes.Y.Max;

    // Chart coordinates over the whole printable area, y upward.
    P.Scale_Default();
    C.Plot_Top = static_cast<float>(Y_Max + Chart_Top_Share * Y_Max / Chart_Share);
    C.Plot_Bottom = static_cast<float>(-(1 - Chart_Share - Chart_Top_Share) * Y_Max / Chart_Share);
    C.Plot_Left = -0.2f * X_Max;
    C.Plot_Right = 1.1f * X_Max;
    P.Scale(C.Plot_Left, C.Plot_Top, static_cast<double>(C.Plot_Right) - C.Plot_Left,
            -(static_cast<double>(C.Plot_Top) - C.Plot_Bottom));
    const double Tx = P.Scale_Width() / 70;
    const double Ty = -P.Scale_Height() / 150;

    // Grid lines and ticks: horizontal grid lines at every minor rate step,
    // vertical ones at every major distance step.
    For_Steps(Minor_Step(Axes.Y.Minor, Axes.Y.Major), Y_Max, Minor_Step(Axes.Y.Minor, Axes.Y.Major),
              [&](float Y) {
                  P.Line(-Tx / 2, Y, 0, Y);
                  P.Line(0, Y, X_Max, Y, Grid_Green);
              });
    For_Steps(Axes.Y.Major, Y_Max, Axes.Y.Major, [&](float Y) { P.Line(-Tx, Y, 0, Y); });
    P.Line(-Tx, Y_Max, 0, Y_Max);
    For_Steps(Minor_Step(Axes.X.Minor, Axes.X.Major), X_Max, Minor_Step(Axes.X.Minor, Axes.X.Major),
              [&](float X) { P.Line(X, -Ty / 2, X, 0); });
    For_Steps(Axes.X.Major, X_Max, Axes.X.Major, [&](float X) {
        P.Line(X, -Ty, X, 0);
        P.Line(X, 0, X, Y_Max, Grid_Green);
    });
    P.Box(0, 0, X_Max, Y_Max);

    // The profile line from the first catchment on; a segment that leaves
    // the chart is left out.
    const float D = Prof.Catch_Spc * U.Dist_Factor;
    const int Num_Catch = std::clamp<int>(Prof.Num_Catch, 0, Max_Catch);
    const auto& V = Prof.Catch_Vals;
    for (int I = 2; I <= Num_Catch; ++I) {
        const float X = static_cast<float>(I) * D;
        if (X <= X_Max && V[I - 1] <= Y_Max && V[I] <= Y_Max) {
            P.Line(static_cast<float>(I - 1) * D, V[I - 1], X, V[I]);
        }
    }
    const int M = Num_Catch < 2 ? 2 : Num_Catch + 1;
    if (static_cast<float>(M) * D <= X_Max) {
        const float Last = Num_Catch < 2 ? 0.0f : V[Num_Catch];
        P.Line(static_cast<float>(M - 1) * D, Last, static_cast<float>(M) * D, 0);
    }

    // Half a text line, in rate units.
    const double H = std::fabs(P.Text_Height(QStringLiteral("1"))) / 2;

    P.Set_Current(C.Plot_Left / 1.25, Y_Max / 2.0 + H);
    P.Print(Without_Leading_Blanks(U.Rate_Unit));

    // Rate labels, right-aligned 1.5 tick lengths left of the axis and
    // centred on their values.
    const std::string Y_Format = Label_Format(Axes.Y.Major, "###.###");
    For_Steps(0, Y_Max + 0.005f, Axes.Y.Major, [&](float Y) {
        const QString Label = Format(Y, Y_Format);
        P.Set_Current(-(1.5 * Tx + P.Text_Width(Label)), Y + H);
        P.Print(Label, false);
    });

    // Distance labels, centred under their values on one line.
    P.Set_Current_Y(-Ty - H);
    const std::string X_Format = Label_Format(Axes.X.Major, "##0.###");
    For_Steps(0, X_Max + 0.005f, Axes.X.Major, [&](float X) {
        const QString Label = Format(X, X_Format);
        P.Set_Current_X(X - P.Text_Width(Label) / 2);
        P.Print(Label, false);
    });

    const QString Title = QStringLiteral("Distance in") + QString::fromStdString(U.Dist_Unit);
    P.Set_Current(X_Max / 2.0 - P.Text_Width(Title) / 2, -Ty - 4 * H);
    P.Print(Title);
    P.Print(QString());
    const double Table_Y = P.Current_Y();

    // The frame round the whole chart moves the current position to its
    // corner; the table goes on below the distance title.
    P.Box(C.Plot_Left / 1.2, -8 * H, X_Max - C.Plot_Left / 2.4, Y_Max + 6 * H);
    P.Set_Current_Y(Table_Y);
}

// The catchments in four columns, running down the first column first; the
// table starts where the chart's texts ended.
void Print_Catch_Table(platform::Canvas& P, const Program_State& State) {
    const Radial_Profile& Prof = State.Profile;
    const Unit_Set& U = State.Units.Cur_Units;
    P.Set_Font_Bold(false);
    P.Scale_Corners(-5, 0, 90, 76);
    const float D = Prof.Catch_Spc * U.Dist_Factor;
    const int Num_Catch = std::clamp<int>(Prof.Num_Catch, 0, Max_Catch);
    const int Rows = (Num_Catch + 3) / 4;
    const std::string_view Dist_Format = State.Units.Value_Round == 10 ? "##0.00" : "##0.0";
    const QString Mark = QString::fromStdString(U.Dist_Mark);
    for (int R = 1; R <= Rows; ++R) {
        for (int Col = 0; Col < 4; ++Col) {
            const int K = Rows * Col + R;
            if (K > Num_Catch) {
                continue;
            }
            P.Set_Current_X(20 * Col + 7);
            P.Print(Format(static_cast<float>(K) * D, Dist_Format) + Mark, false);
            P.Set_Current_X(20 * Col + 12);
            P.Print(QStringLiteral("="), false);
            P.Set_Current_X(20 * Col + 14);
            P.Print(Format(Prof.Catch_Vals[K], U.Depth_Format), false);
        }
        P.Print(QString());
    }
}

void Print_Body(platform::Canvas& P, Program_State& State, const Printed_Axes& Axes) {
    const QString Radius = QStringLiteral("Sprinkler Radius of Throw per ASAE Standard S398.1: ") +
                           Format(State.Profile.Radius_Throw, "##0") +
                           QString::fromStdString(State.Units.Cur_Units.Dist_Unit);
    P.Set_Current_Y(28);
    P.Set_Current_X(40 - P.Text_Width(Radius) / 2);
    P.Print(Radius);

    // A chart without extent cannot be scaled; the table then follows the
    // radius line.
    const float X_Max = Axes.X.Max;
    const float Y_Max = Axes.Y.Max;
    if (X_Max > 0 && Y_Max > 0 && std::isfinite(X_Max) && std::isfinite(Y_Max)) {
        Print_Chart(P, State, Axes);
    }
    Print_Catch_Table(P, State);

    P.Scale_Default();
    P.New_Page();
}

} // namespace

Profile_Axis Auto_Distance_Axis(int Num_Catch, float Step) {
    const double Line_End = (Num_Catch + 1) * static_cast<double>(Step);
    return {static_cast<float>(10.0 * (Fix(Line_End / 10.0) + 1.0)), 10.0f, 1.0f};
}

Profile_Axis Auto_Rate_Axis(const std::array<float, Max_Catch + 1>& Values, int Num_Catch,
                            float& Data_Max) {
    Data_Max = 0;
    for (int I = 1; I <= std::min(Num_Catch, Max_Catch); ++I) {
        Data_Max = std::max(Data_Max, Values[static_cast<std::size_t>(I)]);
    }
    const float Max = std::max(0.5f, 0.5f * std::ceil(Data_Max / 0.5f));
    return {Max, Max / 2.0f, Max / 10.0f};
}

namespace {

void Print_Page(platform::Canvas& Printer, Program_State& State, const Printed_Axes& Axes) {
    Print_Report_Header(Printer, State, 0);
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        Print_Body(Printer, State, Axes);
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    }
}

} // namespace

void Print_Profile_Report(platform::Canvas& Printer, Program_State& State) {
    Print_Page(Printer, State, Settings_Axes(State));
}

void Print_Own_Profile_Report(platform::Canvas& Printer, Program_State& State) {
    Print_Page(Printer, State, Own_Axes(State));
}

bool Print_Profile_Run(platform::Canvas& Printer, Program_State& State, int Count,
                       const std::function<bool(int Index)>& Prepare_Record) {
    platform::Hourglass Wait;
    State.Reports.Print_Err = false;
    Printer.Name_Documents(QStringLiteral("profile-report"));
    // The records print as they are stored: an arc that the overlap window
    // assumes for its own evaluation is not theirs.
    const Scoped_Restore<std::int16_t> Kept_Arc(State.Reports.Assumed_Arc);
    State.Reports.Assumed_Arc = 0;
    for (int I = 0; I < Count; ++I) {
        if (!Prepare_Record(I)) {
            continue;
        }
        Print_Profile_Report(Printer, State);
        if (State.Reports.Print_Err) {
            // The failure has been reported and the document ended.
            return false;
        }
    }
    try {
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
        return false;
    }
    return true;
}

} // namespace olpra
