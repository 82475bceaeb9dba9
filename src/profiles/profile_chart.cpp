/*
 * Draws the profile chart and reacts to the mouse over it. In Mode 1, Draw_Profile first reads and
 * derives the selected record through Read_And_Derive, and only then clears the picture. It picks
 * each axis as automatic or custom, refuses a maximum that is not a finite positive number, and
 * writes automatic values back into the settings. It then sets the bounds in State.Chart and hands
 * a self-contained Chart_Picture to Draw_Chart_Picture, which can redraw it later without touching
 * state. The mouse handlers rely on the bounds and settings left by the last draw, and
 * Chart_Mouse_Down sets Edit_X_Axis and Edit_Y_Axis, which the scaling commands then read.
 */
#include "profiles/profile_chart.h"

#include "profiles/chart_axes.h"

#include <QChar>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "profiles/profile_loader.h"
#include "reports/profile_report.h"

namespace olpra {

namespace {

// A step so small that it would draw more ticks than this draws none: at
// the chart's size they would be a solid bar, and the draw must end.

QString Q(std::string_view Text) {
    // Each byte becomes one character, and the length is passed explicitly, so the view need not
    // be null-terminated.
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString Formatted(double Value, std::string_view Pattern) {
    return Q(Format_Pattern(Value, Pattern));
}

QString Without_Leading_Blanks(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    // Text that is empty or all blanks gives an empty QString.
    return First == std::string_view::npos ? QString() : Q(Text.substr(First));
}

// The custom values of an axis; a minor step of 0 means the major step.
Axis Custom_Axis(float Max, float Major, float Minor) {
    // Example: Max 100, Major 20, Minor 0 gives a minor step of 20, so the minor ticks fall on the
    // major ones.
    return {Max, Major, Minor == 0.0f ? Major : Minor};
}

// Reads the selected record and derives its profile into State.  On failure
// State is left as it was.
bool Read_And_Derive(Program_State& State, const Chart_Record& Source, Chart_Result& Result) {
    // Selected_Line at the int32 maximum would overflow the + 1 below.
    if (Source.File == nullptr || !Source.File->Is_Open() ||
        Source.Selected_Line >= std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    // Reading into a copy leaves Cur_Test untouched unless every step below succeeds.
    Test_Info_Rec Rec = State.Cur_Test;
    if (!Source.File->Read(static_cast<std::int32_t>(Source.Selected_Line) + 1, Rec)) {
        return false;
    }
    // Stored before the derive, so the caller has the record even when the loader refuses it.
    Result.As_Read = Rec;

    const Load_Status Status = Derive_Radial_Profile(Rec, State.Units, State.Profile);
    if (Status != Load_Status::Ok) {
        Result.Reason = Load_Status_Text(Status);
        return false;
    }
    // The record in memory names the last catchment holding a positive
    // value as its catch count; the file and Num_Catch keep the count read.
    for (int I = Max_Catch; I >= 0; --I) {
        if (State.Profile.Catch_Vals[static_cast<std::size_t>(I)] > 0.0f) {
            Rec.Set(Test_Field::Num_Catchments, std::to_string(I));
            break;
        }
    }
    State.Cur_Test = Rec;
    return true;
}

void Draw_Info_Block(platform::Canvas& Pic, const Chart_Picture& Chart, double H) {
    const Unit_Set& U = Chart.Units;
    const Test_Info_Rec& Rec = Chart.Record;
    // The riser value taken from the record string, multiplied by the unit factor of the unit set
    // in force.
    const double Riser =
        Leading_Number(Rec.Get(Test_Field::Riser_Height)) * static_cast<double>(U.Riser_Factor);
    const double Arc = Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc));
    const double Flow =
        Leading_Number(Rec.Get(Test_Field::Flow_Rate)) * static_cast<double>(U.Flow_Factor);

    // Same order as Labels, one line each.
    const QString Values[4] = {
        Formatted(Riser, "##0.0") + Q(U.Riser_Unit).toLower(),
        Formatted(static_cast<double>(Chart.Profile.Radius_Throw), "##0") + Q(U.Dist_Mark),
        Formatted(Arc, "##0") + QChar(0x00B0),
        Formatted(Flow, "##0.00") + Q(U.Flow_Unit).toLower(),
    };
    const QString Labels[4] = {QStringLiteral("Riser"), QStringLiteral("Radius"),
                               QStringLiteral("Arc"), QStringLiteral("Flow")};

    // The colons stand under each other and the riser line ends at the end
    // of the X axis.
    const double Big_W = Pic.Text_Width(QStringLiteral("Radius: ") + Values[0]);
    const double Small_W = Pic.Text_Width(QStringLiteral("Radius"));
    const double Left = static_cast<double>(Chart.X.Max) - Big_W;
    for (int K = 0; K < 4; ++K) {
        // The first line's top lies half a text height above Y.Max, and each later line sits one
        // text height lower, since y grows upward.
        const double Top = static_cast<double>(Chart.Y.Max) - K * H + H / 2;
        Print_At(Pic, Left, Top, Labels[K]);
        Print_At(Pic, Left + Small_W, Top, QStringLiteral(": ") + Values[K]);
    }
}

} // namespace

QString Failure_Text(const Chart_Result& Result) {
    QString Text = QStringLiteral("Can't display profile!");
    if (!Result.Reason.empty()) {
        Text += QStringLiteral("\n\n") + QString::fromStdString(Result.Reason);
    }
    return Text;
}

void Report_Chart_Failure(const Chart_Result& Result) {
    platform::Ui().Beep();
    platform::Ui().Message(Failure_Text(Result), QStringLiteral("PROFILE"),
                           platform::Msg_Icon::None, platform::Msg_Buttons::OK);
}

Chart_Result Draw_Profile(platform::Canvas& Pic, std::int16_t Mode, Program_State& State,
                          const Chart_Record& Source) {
    Chart_Result Result;
    const bool Record_Mode = Mode == 1;
    // Only the first reason is kept, so a default empty reason never hides a loader reason set
    // earlier; each call returns a copy of Result.
    const auto Fail = [&Result, &Source](std::string Reason = {}) {
        Result.Failed = true;
        if (Result.Reason.empty()) {
            Result.Reason = std::move(Reason);
        }
        if (Source.Report_Failure) {
            Report_Chart_Failure(Result);
        }
        return Result;
    };

    if (Record_Mode) {
        // No selection: every flag stays false and the picture is not touched.
        if (Source.Selected_Line < 0) {
            return Result;
        }
        if (!Read_And_Derive(State, Source, Result)) {
            return Fail();
        }
    }

    // Clearing only after a successful read is what keeps the previous chart on screen when
    // reading fails.
    Pic.Cls();
    Result.Cleared = true;

    const Radial_Profile& P = State.Profile;
    const Unit_Set& U = State.Units.Cur_Units;
    User_Settings& S = State.Settings;
    const int N = P.Num_Catch;
    // Fails with an empty reason after the picture was wiped, so Cleared is true and the picture
    // stays blank.
    if (N < 0 || N > Max_Catch) {
        return Fail();
    }

    // Distance between neighbouring catchments on the chart.
    const float Step = Record_Mode ? P.Catch_Spc * U.Dist_Factor : P.Catch_Spc;

    // Mode 2 ignores the custom flags and always scales automatically.
    const bool X_Auto = !Record_Mode || S.X_Custom == 0;
    const bool Y_Auto = !Record_Mode || S.Y_Custom == 0;
    Axis X = Custom_Axis(S.X_Max, S.X_Major, S.X_Minor);
    Axis Y = Custom_Axis(S.Y_Max, S.Y_Major, S.Y_Minor);
    if (X_Auto) {
        const Profile_Axis Auto = Auto_Distance_Axis(N, Step);
        X = {Auto.Max, Auto.Major, Auto.Minor};
    }
    float Data_Max = 0;
    if (Y_Auto) {
        const Profile_Axis Auto = Auto_Rate_Axis(P.Catch_Vals, N, Data_Max);
        Y = {Auto.Max, Auto.Major, Auto.Minor};
    }
    // A NaN maximum fails the > 0 test; infinity needs the isfinite check.
    if (!(X.Max > 0.0f) || !std::isfinite(X.Max) || !(Y.Max > 0.0f) || !std::isfinite(Y.Max)) {
        return Fail(Axis_Failure_Text());
    }
    // Depends on the custom flag, not on X_Auto, so an editor chart drawn on automatic axes never
    // overwrites a custom axis's stored values.
    if (S.X_Custom == 0) {
        S.X_Max = X.Max;
        S.X_Major = X.Major;
        S.X_Minor = X.Minor;
    }
    if (S.Y_Custom == 0) {
        S.Y_Max = Y.Max;
        S.Y_Major = Y.Major;
        S.Y_Minor = Y.Minor;
    }
    if (Y_Auto) {
        State.Reports.Data_Max = Data_Max;
    }

    // Copies the profile, units and record, so the picture no longer depends on State.
    Chart_Picture Chart{Record_Mode, P, U, State.Cur_Test, Step, X, Y, {}};
    // The editor's metric chart leaves more room for its wider captions.
    const bool Wide_Left = !Record_Mode && U.Spc_Choice1 != 1.0f;
    Chart_State& C = State.Chart;
    // Example: X.Max 50 gives left -11 (or -14 when wide) and right 55; Y.Max 2 gives top 2.2 and
    // bottom -0.5, which leaves room for the ticks and texts.
    C.Plot_Left = (Wide_Left ? -0.28f : -0.22f) * X.Max;
    C.Plot_Right = 1.1f * X.Max;
    C.Plot_Top = 1.1f * Y.Max;
    C.Plot_Bottom = -0.25f * Y.Max;
    Chart.Bounds = C;
    Draw_Chart_Picture(Pic, Chart);
    Result.Drawn = true;
    Result.Picture = std::move(Chart);
    return Result;
}

void Draw_Chart_Picture(platform::Canvas& Pic, const Chart_Picture& Chart) {
    // Clears again so that a redraw on its own starts from a blank picture.
    Pic.Cls();
    const Chart_State& C = Chart.Bounds;
    const Axis& X = Chart.X;
    const Axis& Y = Chart.Y;
    // Top above bottom makes y grow upward in chart units.
    Pic.Scale_Corners(C.Plot_Left, C.Plot_Top, C.Plot_Right, C.Plot_Bottom);

    Draw_Axes(Pic, C, X, Y);

    // The profile line from the first catchment on (slot 0 copies slot 1),
    // closed to the ground one spacing beyond the last.
    const Radial_Profile& P = Chart.Profile;
    const Unit_Set& U = Chart.Units;
    const int N = P.Num_Catch;
    const auto Slot = [&P](int I) { return P.Catch_Vals[static_cast<std::size_t>(I)]; };
    const double S_X = Chart.Step;
    for (int I = 2; I <= N; ++I) {
        Pic.Line((I - 1) * S_X, Slot(I - 1), I * S_X, Slot(I));
    }
    if (N >= 2) {
        Pic.Line(N * S_X, Slot(N), (N + 1) * S_X, 0);
    } else {
        // With fewer than two catchments only a flat ground segment is drawn, and no catchment
        // value appears.
        Pic.Line(S_X, 0, 2 * S_X, 0);
    }

    const QString Y_Caption =
        Chart.Record_Mode ? Without_Leading_Blanks(U.Rate_Unit) : Q(U.Depth_Unit);
    const double H = Draw_Axis_Texts(Pic, C, X, Y, Y_Caption, Q(U.Dist_Unit));

    if (Chart.Record_Mode) {
        Draw_Info_Block(Pic, Chart, H);
    }
}

void Chart_Mouse_Down(platform::Picture_Box& Pic, Program_State& State, double X, double Y,
                      bool Has_Records) {
    if (!Has_Records) {
        return;
    }
    const User_Settings& S = State.Settings;
    const Chart_State& C = State.Chart;
    // Mark radius is 1/140 of the chart's width.
    const double R = (static_cast<double>(C.Plot_Right) - C.Plot_Left) / 140.0;
    const double X_Max = S.X_Max;
    const double Y_Max = S.Y_Max;
    const double X_Minor = S.X_Minor;
    const double Y_Minor = S.Y_Minor;

    // Marks are transient: a repaint of the picture removes them.
    Pic.Auto_Redraw = false;
    Pic.Fill_Color = Qt::white;
    // White, white-filled circles over all three axis ends wipe the marks of an earlier press.
    Pic.Circle(0, Y_Max, R, QColor(Qt::white));
    Pic.Circle(X_Max, 0, R, QColor(Qt::white));
    Pic.Circle(0, 0, R, QColor(Qt::white));
    Pic.Refresh();

    State.Chart.Edit_X_Axis = 0;
    State.Chart.Edit_Y_Axis = 0;
    // The X axis is tested first and leaves out its first minor step, so a
    // press near the origin chooses the Y axis.
    if (X_Minor <= X && X <= X_Max && -Y_Minor < Y && Y < Y_Minor) {
        Pic.Circle(0, 0, R);
        Pic.Circle(X_Max, 0, R);
        State.Chart.Edit_X_Axis = 1;
    } else if (-X_Minor < X && X < X_Minor && -Y_Minor <= Y && Y <= Y_Max) {
        Pic.Circle(0, 0, R);
        Pic.Circle(0, Y_Max, R);
        State.Chart.Edit_Y_Axis = 1;
    }
    // Restores persistent drawing for later draws.
    Pic.Auto_Redraw = true;
}

Chart_Readout Chart_Mouse_Move(const Program_State& State, double X, double Y, bool Has_Records) {
    return Chart_Mouse_Move(State.Profile, State.Chart, State.Units.Cur_Units, X, Y, Has_Records);
}

Chart_Readout Chart_Mouse_Move(const Radial_Profile& P, const Chart_State& C, const Unit_Set& U,
                               double X, double Y, bool Has_Records) {
    Chart_Readout Out;
    // A spacing of 0 would divide by zero below.
    if (!Has_Records || P.Catch_Spc == 0.0f) {
        return Out;
    }
    // The pointer's distance from the sprinkler in catchment spacings.
    const double K = X / static_cast<double>(U.Dist_Factor) / static_cast<double>(P.Catch_Spc);
    // !(K >= 0.0) also catches a NaN from a zero Dist_Factor.
    if (X <= 0 || Y <= 0 || X >= C.Plot_Right || Y >= C.Plot_Top || !(K >= 0.0) || K >= Max_Catch) {
        Out.What = Chart_Readout::Kind::Hide;
        return Out;
    }
    // K is below Max_Catch here, so the nearest slot is at most Max_Catch.
    const auto I = static_cast<std::size_t>(Round_Half_Even(K));
    Out.What = Chart_Readout::Kind::Show;
    // The min keeps the index within Catch_Vals' last slot, Max_Catch.
    Out.Text = Formatted(static_cast<double>(P.Catch_Vals[std::min<std::size_t>(I, Max_Catch)]),
                         U.Depth_Format);
    return Out;
}

} // namespace olpra
