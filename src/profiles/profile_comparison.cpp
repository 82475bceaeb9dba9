/*
 * Derives, draws and prints a comparison of up to four sprinkler profile records on one chart.
 * Add_To_Comparison fills the slots in turn and keeps a list line for each. Derive_Comparison
 * turns each filled record into a Profile_Curve in one shared unit system, which is metric when
 * any record or the chosen system is metric. Draw_Comparison and Print_Comparison both derive
 * first, then put each slot's unit set in force with Apply_Comparison_Units while drawing it. The
 * draw computes automatic axes and writes them to the settings; the print reuses the settings as
 * they stand. Multi_Profile_Frm draws once while it is built and sends Copy and Print to the
 * clipboard and Print_Comparison.
 */
#include "profiles/profile_comparison.h"

#include "profiles/chart_axes.h"

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/scoped_restore.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_loader.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// More ticks than this would be a solid bar; such a step draws none, so that
// every tick loop ends.

// Window geometry, twips.
constexpr double Client_Width = 9510;
// The legend gets what is left of the client height below the chart: 5130 - 600 - 2175 - 100 =
// 2255 twips.
constexpr double Client_Height = 5130;
constexpr double Pic_Left = 120;
constexpr double Pic_Top = 600;
constexpr double Pic_Width = 9255;
constexpr double Pic_Height = 2175;
constexpr double Legend_Gap = 100;
// Slot I's legend column starts at Pic_Left + 2200 × I, so slot 3's starts at 120 + 6600 = 6720
// twips.
constexpr double Column_Width = 2200;

// Reads each byte as one Latin-1 character; used for formatter output and unit strings, not for
// record text.
QString Q(std::string_view Text) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Record text goes through Cp1252_To_Utf8 and is then read as UTF-8, unlike Q, which reads raw
// bytes as Latin-1.
QString Stored(std::string_view Text) {
    return QString::fromStdString(Cp1252_To_Utf8(Text));
}

QString Formatted(double Value, std::string_view Pattern) {
    return Q(Format_Pattern(Value, Pattern));
}

double Number(const Test_Info_Rec& Rec, Test_Field Field) {
    return Leading_Number(Rec.Get(Field));
}

// Only spaces count as blanks; an empty or all-blank text gives an empty string, and "  x" gives
// "x".
QString Without_Leading_Blanks(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    return First == std::string_view::npos ? QString() : Q(Text.substr(First));
}

// "Can't display profile!" with the reason, when there is one, below it.
void Report_Failure(const std::string& Reason) {
    Chart_Result Failure;
    Failure.Failed = true;
    Failure.Reason = Reason;
    Report_Chart_Failure(Failure);
}

// Beeps and shows the printer's error text, then tries to end the document. A second failure from
// End_Doc is swallowed, so the user sees one message. Print_Err is set last so callers can tell
// that the print was abandoned.
void Report_Printer_Error(platform::Canvas& Printer, Program_State& State) {
    platform::Ui().Beep();
    platform::Ui().Message(Printer_Error_Text(Printer), QStringLiteral("OLPRA"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    try {
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        // The job is abandoned already; there is nothing more to report.
    }
    State.Reports.Print_Err = true;
}

// The same from 0 on, up to Max + Slack; at least 0 is visited.
template <typename F> void For_Each_Label(double Step, double Max, double Slack, F&& Draw) {
    // 0 is drawn here first. The limit Max + Slack lets a tick that lands a little above Max
    // through rounding still be labelled.
    Draw(0.0);
    For_Each_Tick(Step, Max + Slack, std::forward<F>(Draw));
}

// A curve is empty when its slot was never filled or its record has no catch cans;
// Derive_Comparison leaves Catch_Count at 0 in both cases.
bool Is_Empty(const Profile_Curve& Curve) {
    return Curve.Catch_Count == 0;
}

// The axes of the chart: the custom settings, or values that hold every
// filled slot; automatic values are written back to the settings.
std::pair<Axis, Axis> Comparison_Axes(Program_State& State, const Comparison_Curves& Data) {
    User_Settings& S = State.Settings;
    // A minor step of 0 means none was set, so the major step takes its place and the tick loops
    // never get a zero step.
    Axis X{S.X_Max, S.X_Major, S.X_Minor == 0.0f ? S.X_Major : S.X_Minor};
    Axis Y{S.Y_Max, S.Y_Major, S.Y_Minor == 0.0f ? S.Y_Major : S.Y_Minor};
    if (S.X_Custom == 0) {
        // One distance unit beyond the longest leg, up to a multiple of 10;
        // an empty slot counts as a leg of 0, so the axis is at least 10.
        double Longest = 0;
        for (const Profile_Curve& C : Data.Curves) {
            // Example: Axis_Length 23 gives (23 + 1) / 10 = 2.4, Fix keeps 2, plus 1 is 3, so the
            // axis is 30. Axis_Length 9 gives 10 / 10 = 1, so the axis is 20.
            Longest = std::max(
                Longest, 10.0 * (Fix((static_cast<double>(C.Axis_Length) + 1.0) / 10.0) + 1.0));
        }
        // Automatic X ticks fall every 10 units (major) and every 1 unit (minor).
        X = {static_cast<float>(Longest), 10.0f, 1.0f};
        S.X_Max = X.Max;
        S.X_Major = X.Major;
        S.X_Minor = X.Minor;
    }
    if (S.Y_Custom == 0) {
        float Data_Max = 0;
        for (const Profile_Curve& C : Data.Curves) {
            // Rates 1 to Catch_Count hold the catches; element 0 is never part of a curve.
            for (int J = 1; J <= C.Catch_Count; ++J) {
                Data_Max = std::max(Data_Max, C.Rates[static_cast<std::size_t>(J)]);
            }
        }
        // The smallest multiple of 0.5 that holds the largest rate.
        const float Max = std::max(0.5f, 0.5f * std::ceil(Data_Max / 0.5f));
        Y = {Max, Max / 2.0f, Max / 10.0f};
        S.Y_Max = Y.Max;
        S.Y_Major = Y.Major;
        S.Y_Minor = Y.Minor;
        // Data_Max is recorded only when the Y axis is automatic.
        State.Reports.Data_Max = Data_Max;
    }
    return {X, Y};
}

// Rejects zero, negatives, NaN (which fails V > 0) and infinities. A zero maximum would give the
// chart no width or height to scale.
bool Positive_Finite(float V) {
    return V > 0.0f && std::isfinite(V);
}

// Leaves the shared state as a draw of the comparison does: slot 3's record
// current, with its duration and storage scale.
void Leave_Last_Slot(Program_State& State, const Comparison_Slots& Slots) {
    // Slot 3 is taken whether it is filled or not; when it is empty, a default-built record
    // becomes current.
    const Test_Info_Rec Last = Slots.Selected_Profiles.back().value_or(Test_Info_Rec{});
    State.Cur_Test = Last;
    State.Profile.Test_Minutes = static_cast<float>(Number(Last, Test_Field::Test_Duration));
    const std::string_view Code = Last.Get(Test_Field::Units_Code);
    // A code whose leading number is 5, or the exact text " 2", gives divisor 10; every other code
    // gives 1000.
    const bool Metric_Storage = Leading_Number(Code) == 5.0 || Code == " 2";
    State.Profile.Value_Divisor = Metric_Storage ? 10 : 1000;
}

// The label format of an axis whose major step is Major: whole numbers, or
// as many decimals as the step shows in Probe.
std::string Label_Pattern(float Major, std::string_view Probe) {
    // A whole major step, such as 10, gives labels without decimals.
    if (Major == static_cast<float>(Fix(static_cast<double>(Major)))) {
        return "###0";
    }
    // Decimals counts the characters after the point in the formatted step. Text ending in ".25"
    // gives 2 and the pattern "##0.00"; text without a point gives "##0.".
    const std::string Text = Format_Pattern(static_cast<double>(Major), Probe);
    const std::size_t Point = Text.find('.');
    const std::size_t Decimals = Point == std::string::npos ? 0 : Text.size() - Point - 1;
    return "##0." + std::string(Decimals, '0');
}

} // namespace

QString Comparison_Line(const Test_Info_Rec& Rec, const Unit_Set& Units) {
    // Trailing blanks are trimmed so fixed-width fields leave no gaps. The pressure here has one
    // decimal, against two in the legend.
    const auto Part = [&Rec](Test_Field F) { return Stored(Trim_Trailing_Blanks(Rec.Get(F))); };
    return Part(Test_Field::Sprinkler_Name) + ' ' + Part(Test_Field::Sprinkler_Model) + ' ' +
           Part(Test_Field::Nozzle_Size) + QStringLiteral(" @ ") +
           Q(Pressure_Text(Rec, Units, "##0.0"));
}

void Add_To_Comparison(Comparison_Slots& Slots, const Test_Info_Rec& Current_Record,
                       const Unit_Set& Units_In_Force) {
    // A Next_Slot outside 0 to 3 is treated as the nearest slot, so the array index stays in
    // range.
    const int Slot = std::clamp(Slots.Next_Slot, 0, Comparison_Slot_Count - 1);
    Slots.Selected_Profiles[static_cast<std::size_t>(Slot)] = Current_Record;
    const QString Line = Comparison_Line(Current_Record, Units_In_Force);
    // Lines only grows by appending. After a Clear, slots fill from 0 one at a time, so the
    // appended line's index matches its slot, and a wrapped Add replaces the slot's line.
    if (Slot < Slots.Lines.size()) {
        Slots.Lines[Slot] = Line;
    } else {
        Slots.Lines.append(Line);
    }
    // Points at the line just written: the slot's own index, or the last line when the line was
    // appended at a lower index.
    Slots.Shown_Line = static_cast<int>(std::min<qsizetype>(Slot, Slots.Lines.size() - 1));
    // Example: after slot 3, (3 + 1) % 4 = 0, so the fifth record added overwrites the first.
    Slots.Next_Slot = (Slot + 1) % Comparison_Slot_Count;
}

void Clear_Comparison(Comparison_Slots& Slots) {
    Slots = Comparison_Slots{};
}

bool Can_Display_Comparison(const Comparison_Slots& Slots) {
    return !Slots.Lines.isEmpty();
}

std::optional<Comparison_Curves> Derive_Comparison(const Comparison_Slots& Slots,
                                                   const Unit_State& Units, std::string* Refusal) {
    Comparison_Curves Data;
    // One unit system for all: metric as soon as any slot is shown in metric.
    Data.Show_Metric = Units.Unit_System != English_System;
    for (const auto& Rec : Slots.Selected_Profiles) {
        if (Rec && Is_Metric_Record(*Rec)) {
            Data.Show_Metric = true;
        }
    }

    // The derivation picks each record's set by the chosen system; asking
    // for metric gives English records the metric set too.
    Unit_State Work = Units;
    // The working copy has On_Units_Ticked cleared, so the derivation cannot reach that callback
    // through it; Units itself is never written.
    Work.On_Units_Ticked = nullptr;
    Work.Unit_System = Data.Show_Metric ? Metric_System : English_System;

    for (std::size_t I = 0; I < Data.Curves.size(); ++I) {
        Profile_Curve& C = Data.Curves[I];
        const auto& Rec = Slots.Selected_Profiles[I];
        if (!Rec) {
            continue;
        }
        // Flow and the metric flag are set even for a record without catch cans; only its curve
        // stays empty.
        const double Count = Number(*Rec, Test_Field::Num_Catchments);
        C.Is_Metric = Is_Metric_Record(*Rec);
        C.Flow = static_cast<float>(Number(*Rec, Test_Field::Flow_Rate));
        // The count is rounded first, so a field reading 0.4 also counts as no catch cans.
        if (Round_To_Int16(Count) == 0) {
            continue;
        }
        Radial_Profile P;
        const Load_Status Status = Derive_Radial_Profile(*Rec, Work, P);
        // The first slot that fails stops the whole derivation and later slots are not tried.
        // Refusal numbers the slot from 1, e.g. "Profile 2: " followed by the loader's text.
        if (Status != Load_Status::Ok) {
            if (Refusal != nullptr) {
                *Refusal = "Profile " + std::to_string(I + 1) + ": " + Load_Status_Text(Status);
            }
            return std::nullopt;
        }
        C.Rates = P.Catch_Vals;
        C.Spacing = P.Catch_Spc;
        C.Catch_Count = P.Num_Catch;
        C.Axis_Length = P.Leg_Extent;
        C.Radius = P.Radius_Throw;
    }
    return Data;
}

void Apply_Comparison_Units(Unit_State& Units, const Comparison_Curves& Data, int Slot) {
    // English display puts the English set in force for every slot, whatever its record holds.
    if (!Data.Show_Metric) {
        Set_English_Units(Units);
        return;
    }
    Set_Metric_Units(Units);
    // Under metric display, a metric record gets its factors reset, while an English record keeps
    // the factors of the metric set.
    if (Data.Curves[static_cast<std::size_t>(Slot)].Is_Metric) {
        Reset_Unit_Factors(Units);
    }
}

QColor Comparison_Slot_Colour(int Slot) {
    // Slot 0, and any number outside 1 to 3, is black.
    switch (Slot) {
    case 1:
        return {255, 0, 0};
    case 2:
        return {0, 100, 0};
    case 3:
        return {0, 0, 255};
    default:
        return {0, 0, 0};
    }
}

std::array<QString, 8> Comparison_Legend_Labels() {
    return {QStringLiteral("Mfg."),     QStringLiteral("Model"), QStringLiteral("Nozzle"),
            QStringLiteral("Pressure"), QStringLiteral("Riser"), QStringLiteral("Radius"),
            QStringLiteral("Arc"),      QStringLiteral("Flow")};
}

std::array<QString, 8> Comparison_Legend_Values(const Test_Info_Rec& Rec,
                                                const Profile_Curve& Curve, const Unit_Set& Units) {
    // Scales a numeric field by a unit factor; e.g. a field reading 12 with factor 0.5 gives 6.
    const auto Times = [&Rec](Test_Field F, float Factor) {
        return Number(Rec, F) * static_cast<double>(Factor);
    };
    // Name, model and nozzle keep their trailing blanks here, unlike in Comparison_Line. The
    // radius comes from the derived curve, so it is already in display units.
    return {
        Stored(Rec.Get(Test_Field::Sprinkler_Name)),
        Stored(Rec.Get(Test_Field::Sprinkler_Model)),
        Stored(Rec.Get(Test_Field::Nozzle_Size)),
        Q(Pressure_Text(Rec, Units, "##0.00")) + Q(Units.Press_Unit),
        Formatted(Times(Test_Field::Riser_Height, Units.Riser_Factor), "##0.0") +
            Q(Units.Riser_Unit).toLower(),
        Formatted(static_cast<double>(Curve.Radius), "##0") + Q(Units.Dist_Mark),
        Formatted(Number(Rec, Test_Field::Degree_Of_Arc), "##0") + QChar(0x00B0),
        Formatted(Times(Test_Field::Flow_Rate, Units.Flow_Factor), "##0.00") +
            Q(Units.Flow_Unit).toLower(),
    };
}

std::optional<Comparison_Curves> Draw_Comparison(platform::Canvas& Chart, platform::Canvas* Legend,
                                                 Program_State& State,
                                                 const Comparison_Slots& Slots) {
    // Each slot is drawn in its display set; the units in force stand again
    // afterwards, with their factors, whatever set the last slot needed.
    const Scoped_Units Keep_Units(State.Units);
    std::string Refusal;
    const std::optional<Comparison_Curves> Derived =
        Derive_Comparison(Slots, State.Units, &Refusal);
    // The chart is cleared before the failure message so no earlier drawing stays on it; the
    // legend is left untouched.
    if (!Derived) {
        Chart.Cls();
        Report_Failure(Refusal);
        return std::nullopt;
    }
    const Comparison_Curves& Data = *Derived;
    Chart.Cls();

    const auto [X, Y] = Comparison_Axes(State, Data);
    // An axis failure still leaves slot 3's record current, as a finished draw does. A refused
    // derivation above does not.
    if (!Positive_Finite(X.Max) || !Positive_Finite(Y.Max)) {
        Leave_Last_Slot(State, Slots);
        Report_Failure(Axis_Failure_Text());
        return std::nullopt;
    }
    Chart_State& B = State.Chart;
    // Margins around the data: 15% of X_Max on the left, 10% on the right, 10% of Y_Max above and
    // 25% below. Example: X_Max 30 and Y_Max 1.5 give x from -4.5 to 33 and y from -0.375 to 1.65.
    B.Plot_Left = -0.15f * X.Max;
    B.Plot_Right = 1.1f * X.Max;
    B.Plot_Top = 1.1f * Y.Max;
    B.Plot_Bottom = -0.25f * Y.Max;
    Chart.Scale_Corners(B.Plot_Left, B.Plot_Top, B.Plot_Right, B.Plot_Bottom);

    Draw_Axes(Chart, B, X, Y);

    // The curves from the first catch can on; no closing segment.
    for (int I = 0; I < Comparison_Slot_Count; ++I) {
        // Each slot's units go in force before its spacing is scaled, because Dist_Factor differs
        // between a metric record and an English record shown in metric.
        Apply_Comparison_Units(State.Units, Data, I);
        const Profile_Curve& C = Data.Curves[static_cast<std::size_t>(I)];
        // Catch J sits at J × S, so catch 1 is one spacing from the origin.
        const double S =
            static_cast<double>(C.Spacing) * static_cast<double>(State.Units.Cur_Units.Dist_Factor);
        const auto Rate = [&C](int J) {
            return static_cast<double>(C.Rates[static_cast<std::size_t>(J)]);
        };
        // Starting at J = 2 joins catch 1 to catch 2 first. A curve with one catch draws no line,
        // and an empty curve draws nothing.
        for (int J = 2; J <= C.Catch_Count; ++J) {
            Chart.Line((J - 1) * S, Rate(J - 1), J * S, Rate(J), Comparison_Slot_Colour(I));
        }
    }

    const Unit_Set& U = State.Units.Cur_Units;
    // The captions use the unit set left by the last pass of the loop, which is slot 3's.
    Draw_Axis_Texts(Chart, B, X, Y, Without_Leading_Blanks(U.Rate_Unit), Q(U.Dist_Unit));

    if (Legend != nullptr) {
        Legend->Scale_Default();
        // R is one text line; legend row K sits K × R below the legend's top.
        const double R = Legend->Text_Height(QStringLiteral("0"));
        // The colons stand one blank after the longest label.
        const double W = Legend->Text_Width(QStringLiteral("Pressure "));
        const std::array<QString, 8> Labels = Comparison_Legend_Labels();
        const QColor Old_Colour = Legend->Fore_Color;
        for (int I = 0; I < Comparison_Slot_Count; ++I) {
            Apply_Comparison_Units(State.Units, Data, I);
            const Profile_Curve& C = Data.Curves[static_cast<std::size_t>(I)];
            // Columns keep their fixed positions by slot, so an empty slot leaves its column
            // blank.
            if (Is_Empty(C)) {
                continue;
            }
            Legend->Fore_Color = Comparison_Slot_Colour(I);
            const std::array<QString, 8> Values = Comparison_Legend_Values(
                *Slots.Selected_Profiles[static_cast<std::size_t>(I)], C, State.Units.Cur_Units);
            const double Left = Pic_Left + Column_Width * I;
            for (std::size_t K = 0; K < Values.size(); ++K) {
                const double Top = static_cast<double>(K) * R;
                // Only column 0 prints the labels and colons; the other columns print their values
                // at the same offset W. When slot 0 is empty, no labels are printed at all.
                if (I == 0) {
                    Print_At(*Legend, Left, Top, Labels[K]);
                    Print_At(*Legend, Left + W, Top, QStringLiteral(": ") + Values[K]);
                } else {
                    Print_At(*Legend, Left + W, Top, Values[K]);
                }
            }
        }
        Legend->Fore_Color = Old_Colour;
    }
    // Done after the legend, so on success the state ends as slot 3's, just as on the axis
    // failure.
    Leave_Last_Slot(State, Slots);
    return Data;
}

void Print_Comparison(platform::Canvas& Printer, Program_State& State,
                      const Comparison_Slots& Slots) {
    const Scoped_Units Keep_Units(State.Units);
    std::string Refusal;
    const std::optional<Comparison_Curves> Derived =
        Derive_Comparison(Slots, State.Units, &Refusal);
    const User_Settings& Set = State.Settings;
    // Both checks run before any header or line goes to Printer. The print does not compute axes;
    // it relies on the settings as the last draw left them.
    if (!Derived) {
        Report_Failure(Refusal);
        return;
    }
    if (!Positive_Finite(Set.X_Max) || !Positive_Finite(Set.Y_Max)) {
        Report_Failure(Axis_Failure_Text());
        return;
    }
    const Comparison_Curves& Data = *Derived;
    const auto At = [&Data](int I) -> const Profile_Curve& {
        return Data.Curves[static_cast<std::size_t>(I)];
    };

    // The boxes of the filled slots stand one below the other, 8 lines
    // apart, under one set of heading lines.
    for (int I = 0; I < Comparison_Slot_Count; ++I) {
        if (Is_Empty(At(I))) {
            continue;
        }
        // Each header is printed with its own slot's record current and its own units in force;
        // Cur_Test keeps the last filled slot's record.
        State.Cur_Test = *Slots.Selected_Profiles[static_cast<std::size_t>(I)];
        Apply_Comparison_Units(State.Units, Data, I);
        Print_Report_Header(Printer, State, static_cast<std::int16_t>(8 * I));
        // The header that failed has already reported the error, so the print simply stops.
        if (State.Reports.Print_Err) {
            return;
        }
    }

    try {
        const double X_Max = Set.X_Max;
        const double Y_Max = Set.Y_Max;
        // The chart takes the band from 0.6 to 0.7725 of the page height,
        // y = Y_Max at its top and 0 at its foot.
        Printer.Scale_Default();
        const double Page_H = Printer.Scale_Height();
        // K is data units per page unit, chosen so that Y_Max spans 0.1725 of the page. Example:
        // page height 10000 and Y_Max 1.5 give K ≈ 0.00087, a top of about 6.72 and a bottom of
        // about -1.98.
        const double K = Y_Max / (0.1725 * Page_H);
        Chart_State& B = State.Chart;
        B.Plot_Top = static_cast<float>(Y_Max + 0.6 * Page_H * K);
        B.Plot_Bottom = static_cast<float>(-0.2275 * Page_H * K);
        // X runs from -20% of X_Max to 110%, which leaves more room on the left than the screen
        // chart's 15%.
        B.Plot_Left = static_cast<float>(-0.2 * X_Max);
        B.Plot_Right = static_cast<float>(1.1 * X_Max);
        // Bottom minus Top is negative, so the height passed to Scale makes y grow upward.
        Printer.Scale(B.Plot_Left, B.Plot_Top, static_cast<double>(B.Plot_Right) - B.Plot_Left,
                      static_cast<double>(B.Plot_Bottom) - B.Plot_Top);

        // Tick lengths are 1/70 of the width and 1/150 of the height in data units; minor ticks
        // are half as long.
        const double Tx = (static_cast<double>(B.Plot_Right) - B.Plot_Left) / 70.0;
        const double Ty = (static_cast<double>(B.Plot_Top) - B.Plot_Bottom) / 150.0;
        const double X_Minor = Set.X_Minor == 0.0f ? Set.X_Major : Set.X_Minor;
        const double Y_Minor = Set.Y_Minor == 0.0f ? Set.Y_Major : Set.Y_Minor;
        const QColor Grid(0, 255, 0);
        // Minor Y ticks also draw green grid lines across the plot, and major X ticks draw
        // vertical ones.
        For_Each_Tick(Y_Minor, Y_Max, [&](double V) {
            Printer.Line(-Tx / 2, V, 0, V);
            Printer.Line(0, V, X_Max, V, Grid);
        });
        For_Each_Tick(Set.Y_Major, Y_Max, [&](double V) { Printer.Line(-Tx, V, 0, V); });
        // The top of the Y axis always gets a major tick, whatever the step.
        Printer.Line(-Tx, Y_Max, 0, Y_Max);
        For_Each_Tick(X_Minor, X_Max, [&](double V) { Printer.Line(V, -Ty / 2, V, 0); });
        For_Each_Tick(Set.X_Major, X_Max, [&](double V) {
            Printer.Line(V, -Ty, V, 0);
            Printer.Line(V, 0, V, Y_Max, Grid);
        });
        Printer.Box(0, 0, X_Max, Y_Max);

        // Curves, left out where they leave the axes, numbered below their
        // ends.
        const double Saved_Size = Printer.Font().Size;
        // The curve numbers are printed in size 8; the earlier size is set back after the loop.
        Printer.Set_Font_Size(8);
        for (int I = 0; I < Comparison_Slot_Count; ++I) {
            Apply_Comparison_Units(State.Units, Data, I);
            const Profile_Curve& C = At(I);
            if (Is_Empty(C)) {
                continue;
            }
            const QColor Colour = Set.Dens_Color != 0 ? Comparison_Slot_Colour(I) : QColor(0, 0, 0);
            const int N = C.Catch_Count;
            const double S = static_cast<double>(C.Spacing) *
                             static_cast<double>(State.Units.Cur_Units.Dist_Factor);
            const auto Rate = [&C](int J) {
                return static_cast<double>(C.Rates[static_cast<std::size_t>(J)]);
            };
            // The cast to float rounds Xv, so a point within float rounding of X_Max counts as
            // inside.
            const auto Inside = [X_Max](double Xv) { return static_cast<float>(Xv) <= X_Max; };
            for (int J = 2; J <= N; ++J) {
                // A segment off the chart is left out, not clipped, which leaves a gap in the
                // curve.
                if (Inside(J * S) && Rate(J - 1) <= Y_Max && Rate(J) <= Y_Max) {
                    Printer.Line((J - 1) * S, Rate(J - 1), J * S, Rate(J), Colour);
                }
            }
            // Closes the curve down to 0 one spacing past the last catch when that point is
            // inside. A one-catch curve gets a flat line at 0 from S to 2S instead.
            if (Inside((N + 1) * S)) {
                if (N >= 2) {
                    Printer.Line(N * S, Rate(N), (N + 1) * S, 0, Colour);
                } else {
                    Printer.Line(S, 0, 2 * S, 0, Colour);
                }
            }
            const QString Number_Text = QStringLiteral(" ") + QString::number(I + 1);
            // The number is centred on one digit width below the closing point (N + 1) × S, and it
            // is printed even when that point lies past X_Max.
            Print_At(Printer, (N + 1) * S - Printer.Text_Width(QStringLiteral("0")) / 2, -Ty / 2,
                     Number_Text);
        }
        Printer.Set_Font_Size(Saved_Size);

        const Unit_Set& U = State.Units.Cur_Units;
        // fabs keeps H positive whichever way the scale's y runs.
        const double H = std::fabs(Printer.Text_Height(QStringLiteral("1"))) / 2;
        Print_At(Printer, B.Plot_Left / 1.25, Y_Max / 2 + H, Without_Leading_Blanks(U.Rate_Unit));

        const std::string Y_Pattern = Label_Pattern(Set.Y_Major, "###.###");
        // The slack of 0.005 keeps a label at the top of the axis when the steps add up to
        // slightly more than Y_Max.
        For_Each_Label(Set.Y_Major, Y_Max, 0.005, [&](double V) {
            const QString Text = Formatted(V, Y_Pattern);
            // Y labels are right-aligned 1.5 tick lengths left of the axis and raised by half a
            // line; X labels are centred under their ticks.
            Print_At(Printer, -1.5 * Tx - Printer.Text_Width(Text), V + H, Text);
        });
        const std::string X_Pattern = Label_Pattern(Set.X_Major, "##0.###");
        For_Each_Label(Set.X_Major, X_Max, 0.005, [&](double V) {
            const QString Text = Formatted(V, X_Pattern);
            Print_At(Printer, V - Printer.Text_Width(Text) / 2, -(Ty + H), Text);
        });
        // No blank is added after "Distance in", so any space has to come from Dist_Unit itself.
        const QString X_Caption = QStringLiteral("Distance in") + Q(U.Dist_Unit);
        Printer.Set_Current(X_Max / 2 - Printer.Text_Width(X_Caption) / 2, -(Ty + 4 * H));
        Printer.Print(X_Caption, true);
        Printer.Box(B.Plot_Left / 1.2, -8 * H, X_Max - B.Plot_Left / 2.4, Y_Max + 6 * H);

        // The radius lines start at 9 half-heights below the axis, under the frame's foot at -8H.
        Printer.Set_Current_Y(-9 * H);
        for (int I = 0; I < Comparison_Slot_Count; ++I) {
            if (Is_Empty(At(I))) {
                continue;
            }
            Printer.Set_Current_X(0);
            Printer.Print(QString::number(I + 1) +
                          QStringLiteral(") Sprinkler Radius of Throw per ASAE Standard S398.1: ") +
                          Formatted(static_cast<double>(At(I).Radius), "##0") + Q(U.Dist_Unit));
        }
        // The default scale is put back before the document ends.
        Printer.Scale_Default();
        Printer.End_Doc();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Error(Printer, State);
    }
}

Multi_Profile_Frm::Multi_Profile_Frm(Program_State& State, const Comparison_Slots& Slots,
                                     Comparison_Printer Make_Printer, QWidget* Parent)
    : QDialog(Parent), State_(State), Slots_(Slots), Make_Printer_(std::move(Make_Printer)) {
    setWindowTitle(QStringLiteral("Profile Comparison"));
    QFont Window_Font(QStringLiteral("Arial"));
    Window_Font.setPointSizeF(8.25);
    setFont(Window_Font);

    auto* Menu_Bar = new QMenuBar(this);
    QMenu* Mnu_Command = Menu_Bar->addMenu(QStringLiteral("&Command"));
    Mnu_Copy = Mnu_Command->addAction(QStringLiteral("&Copy to Clipboard"));
    Mnu_Print = Mnu_Command->addAction(QStringLiteral("&Print"));
    Mnu_Close = Mnu_Command->addAction(QStringLiteral("C&lose"));
    connect(Mnu_Copy, &QAction::triggered, this, [this] { Copy_Comparison_Chart(); });
    connect(Mnu_Print, &QAction::triggered, this, [this] { Print_Comparison_Page(); });
    connect(Mnu_Close, &QAction::triggered, this, &QDialog::reject);

    Toolbar1 = new QToolBar(this);
    // Each button's key serves as its object name, tool tip and status tip. The key is captured by
    // value and dispatched through Comparison_Toolbar_Click, so a button and its menu item end in
    // the same method.
    const struct {
        QString Key;
        QStyle::StandardPixmap Icon;
    } Buttons[] = {{QStringLiteral("Copy to Clipboard"), QStyle::SP_DialogSaveButton},
                   {QStringLiteral("Print"), QStyle::SP_FileDialogDetailedView}};
    for (const auto& Button : Buttons) {
        QAction* A = Toolbar1->addAction(style()->standardIcon(Button.Icon), Button.Key);
        A->setObjectName(Button.Key);
        A->setToolTip(Button.Key);
        A->setStatusTip(Button.Key);
        connect(A, &QAction::triggered, this,
                [this, Key = Button.Key] { Comparison_Toolbar_Click(Key); });
    }

    Pic_Prof = new platform::Picture_Box(this);
    Pic_Prof->Back_Color = Qt::white;
    // The chart box has a fixed size of 9255 × 2175 twips, converted to pixels.
    const QSize Pic_Size(platform::Twips_To_Pixels_X(Pic_Width),
                         platform::Twips_To_Pixels_Y(Pic_Height));
    Pic_Prof->Set_Size(Pic_Size);
    Pic_Prof->setFixedSize(Pic_Size);

    // The legend is written on the window itself, below the chart.
    Pic_Legend = new platform::Picture_Box(this);
    Pic_Legend->Back_Color = palette().color(QPalette::Window);
    const QSize Legend_Size(
        platform::Twips_To_Pixels_X(Client_Width),
        platform::Twips_To_Pixels_Y(Client_Height - Pic_Top - Pic_Height - Legend_Gap));
    Pic_Legend->Set_Size(Legend_Size);
    Pic_Legend->setFixedSize(Legend_Size);

    auto* Layout = new QVBoxLayout(this);
    Layout->setMenuBar(Menu_Bar);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(Toolbar1);
    // This gap puts the chart's top Pic_Top twips below the top of the client area, counting the
    // toolbar's height.
    Layout->addSpacing(platform::Twips_To_Pixels_Y(Pic_Top) - Toolbar1->sizeHint().height());
    auto* Pic_Row = new QHBoxLayout;
    Pic_Row->addSpacing(platform::Twips_To_Pixels_X(Pic_Left));
    Pic_Row->addWidget(Pic_Prof);
    Pic_Row->addStretch();
    Layout->addLayout(Pic_Row);
    Layout->addSpacing(platform::Twips_To_Pixels_Y(Legend_Gap));
    Layout->addWidget(Pic_Legend);
    // SetFixedSize sizes the dialog exactly to its contents.
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the screen.
    const QRect Screen = platform::Metrics().Screen;
    // The dialog is centred on the nominal client size from the twip constants.
    const QSize Client(platform::Twips_To_Pixels_X(Client_Width),
                       platform::Twips_To_Pixels_Y(Client_Height));
    move(Screen.x() + (Screen.width() - Client.width()) / 2,
         Screen.y() + (Screen.height() - Client.height()) / 2);

    // Both boxes are cleared here because Draw_Comparison clears only the chart.
    Pic_Prof->Cls();
    Pic_Legend->Cls();
    // When the draw fails, its message has already been shown; Drawn_ just records the outcome.
    Drawn_ = Draw_Comparison(*Pic_Prof, Pic_Legend, State_, Slots_).has_value();
}

Multi_Profile_Frm::~Multi_Profile_Frm() = default;

void Multi_Profile_Frm::Comparison_Toolbar_Click(const QString& Key) {
    if (Key == QStringLiteral("Copy to Clipboard")) {
        Copy_Comparison_Chart();
    } else if (Key == QStringLiteral("Print")) {
        Print_Comparison_Page();
    }
}

void Multi_Profile_Frm::Copy_Comparison_Chart() {
    // Only the chart box is copied; the legend is not part of the picture.
    platform::Copy_Picture_To_Clipboard(*Pic_Prof);
}

void Multi_Profile_Frm::Print_Comparison_Page() {
    // A fresh canvas is made for each print, from Make_Printer_ when one was given, or else the
    // system printer opened with the window title and the current directory.
    std::unique_ptr<platform::Canvas> Printer =
        Make_Printer_
            ? Make_Printer_()
            : platform::Open_Printer(windowTitle(), QString::fromStdString(State_.Shell.Cur_Dir));
    Print_Comparison(*Printer, State_, Slots_);
}

void Display_Comparison(Program_State& State, Comparison_Slots& Slots, QWidget* Parent,
                        Comparison_Printer Make_Printer) {
    // The window is built, and so drawn, before Run_Modal shows it, and it is destroyed when this
    // function returns.
    Multi_Profile_Frm Frm(State, Slots, std::move(Make_Printer), Parent);
    platform::Ui().Run_Modal(Frm);
}

} // namespace olpra
