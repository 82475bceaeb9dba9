/*
 * Checks the profile chart drawing and its mouse handling through a recording canvas, a scripted
 * dialog layer and a real picture box. Tests build fixed-width records from text plans, write them
 * to a profile file in a temporary folder, and draw mode 1 from a chosen line of that file; or
 * they fill State.Profile directly and draw mode 2 with no file. Assertions read back the recorded
 * lines and texts, the axis scales written into State.Settings, the plot edges in State.Chart, and
 * the logged beeps and messages. Mouse tests compare the composed picture with its base image to
 * find transient marks, while read-out tests need only the state.
 */
#include "profiles/profile_chart.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"
#include "profiles/chart_axes.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"

namespace olpra {
namespace {

using platform::Recorded_Op;

// Field texts for one record, as passed to Test_Info_Rec::Set. The defaults give 20 catchments of
// 250 each, 2 ft apart, so each test changes only the fields it is about.
struct Record_Plan {
    std::string Units_Code = " 4";
    std::string Catch_Spacing = Int_To_Str2(200); // 2 ft coded
    std::string Num_Catchments = "20";
    std::string Duration = "60"; // stored values are the rates themselves
    std::string Flow = "3.5";
    std::string Riser = "12";
    std::string Arc = "90";
    // Stored values of slots 1 upwards; slot 0 copies slot 1.
    std::vector<int> Slots = std::vector<int>(20, 250);
};

// Builds a record from a plan by setting each named field and then all 61 catch slots, 0 to 60.
// Slot K takes Slots[K - 1] and slot 0 takes Slots[0], so slot 0 always equals slot 1; slots past
// the end of the vector get 0. With the default plan, slots 0 to 20 hold 250 and slots 21 to 60
// hold 0.
Test_Info_Rec Make_Record(const Record_Plan& S) {
    Test_Info_Rec Rec;
    // Every byte starts as a space, so any field this function does not set is blank.
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Units_Code, S.Units_Code);
    Rec.Set(Test_Field::Catch_Spacing, S.Catch_Spacing);
    Rec.Set(Test_Field::Num_Catchments, S.Num_Catchments);
    Rec.Set(Test_Field::Test_Duration, S.Duration);
    Rec.Set(Test_Field::Flow_Rate, S.Flow);
    Rec.Set(Test_Field::Riser_Height, S.Riser);
    Rec.Set(Test_Field::Degree_Of_Arc, S.Arc);
    for (int K = 0; K <= 60; ++K) {
        const std::size_t I = K == 0 ? 0 : static_cast<std::size_t>(K - 1);
        const int V = I < S.Slots.size() ? S.Slots[I] : 0;
        // Each slot text is the number followed by a carriage return.
        Rec.Set_Catch_Slot(K, std::to_string(V) + "\r");
    }
    return Rec;
}

// A recording canvas, a profile file in a scratch folder and a state shown in
// English units; every message is scripted.
class Chart_Fixture : public testing::Test {
protected:
    // English units are the default for every test; cases that want metric change State.Units
    // themselves.
    Chart_Fixture() { Set_English_Units(State.Units); }

    // Writes the records to a fresh profile file and opens it.
    void Open_File(const std::vector<Test_Info_Rec>& Recs) {
        // Closing first lets a test loop rewrite the same path case after case.
        File.Close();
        const std::string Path = Dir.filePath(QStringLiteral("chart.prf")).toStdString();
        {
            // Truncation drops the previous case's records and binary mode keeps the bytes
            // unchanged. The inner scope closes the stream, flushing it, before the file is opened
            // for reading.
            std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
            for (const Test_Info_Rec& Rec : Recs) {
                Out.write(Rec.Bytes.data(), static_cast<std::streamsize>(Rec.Bytes.size()));
            }
        }
        // A failed open stops this helper with a fatal failure.
        ASSERT_TRUE(File.Open(Path));
    }
    void Open_File(const Record_Plan& Plan) { Open_File(std::vector{Make_Record(Plan)}); }

    Chart_Result Draw(int Line = 0) { return Draw_Profile(Canvas, 1, State, {&File, Line}); }
    // Mode 2 draws State.Profile as it stands, with no file.
    Chart_Result Draw_Mode2() { return Draw_Profile(Canvas, 2, State); }

    // Mode 2 data: slot 0 and slots 1 to N as given, 2 apart.
    void Set_Editor_Profile(const std::vector<float>& Slots_From_0, float Spacing = 2.0f) {
        // Clearing first keeps values from an earlier case out of the higher slots.
        State.Profile = {};
        for (std::size_t I = 0; I < Slots_From_0.size(); ++I) {
            State.Profile.Catch_Vals[I] = Slots_From_0[I];
        }
        // Element 0 is slot 0, so the catchment count is one less than the vector size: {0.9, 0.2,
        // 0.4, 0.3} gives 3.
        State.Profile.Num_Catch = static_cast<std::int16_t>(Slots_From_0.size() - 1);
        State.Profile.Catch_Spc = Spacing;
    }

    // Tick lengths are measured in these units. A major tick across the Y axis is Tx long and a
    // minor one Tx / 2; ticks across the X axis are Ty and Ty / 2 long. For the default record's X
    // axis of 50 the edges are -11 and 55, so Tx is 66 / 120 = 0.55.
    double Tx() const { return (State.Chart.Plot_Right - State.Chart.Plot_Left) / 120.0; }
    double Ty() const { return (State.Chart.Plot_Top - State.Chart.Plot_Bottom) / 30.0; }
    // The user scale runs y upward, so a text height can come out negative; the absolute value is
    // one line of text in chart units.
    double Line_H() const { return std::fabs(Canvas.Text_Height(QStringLiteral("1"))); }

    // The lines of the chart drawn last (since the picture was cleared).
    std::vector<Recorded_Op> Lines() const {
        // Only the ops after the last Clear count, because the fixture canvas keeps the ops of
        // every draw a test makes.
        std::vector<Recorded_Op> Out;
        for (const Recorded_Op& Op : Canvas.Ops()) {
            if (Op.What == Recorded_Op::Kind::Clear) {
                Out.clear();
            } else if (Op.What == Recorded_Op::Kind::Line) {
                Out.push_back(Op);
            }
        }
        return Out;
    }
    // Positions of the ticks across the Y axis that start Length left of it.
    std::vector<double> Y_Ticks(double Length) const {
        std::vector<double> Out;
        for (const Recorded_Op& L : Lines()) {
            // A Y tick is a horizontal line from x = -Length to the axis at x = 0. Matching the
            // start x separates major ticks from minor ones, and the axes themselves do not match.
            if (Near(L.A.x(), -Length) && Near(L.B.x(), 0) && Near(L.A.y(), L.B.y())) {
                Out.push_back(L.A.y());
            }
        }
        return Out;
    }
    // Positions of the ticks across the X axis that start Length below it.
    std::vector<double> X_Ticks(double Length) const {
        std::vector<double> Out;
        for (const Recorded_Op& L : Lines()) {
            // An X tick is the same shape turned upright: a vertical line from y = -Length up to
            // the axis. Positions come back in drawing order.
            if (Near(L.A.y(), -Length) && Near(L.B.y(), 0) && Near(L.A.x(), L.B.x())) {
                Out.push_back(L.A.x());
            }
        }
        return Out;
    }
    // Absolute tolerance of 1e-6 in chart units.
    static bool Near(double A, double B) { return std::fabs(A - B) < 1e-6; }

    // The right edge of a printed text.
    double Right_Of(const Recorded_Op& Op) const { return Op.A.x() + Canvas.Text_Width(Op.Text); }

    // Members are destroyed in reverse order, so File goes before the temporary folder that holds
    // its file.
    QTemporaryDir Dir;
    Profile_File File;
    Program_State State;
    platform::Recording_Canvas Canvas;
    // Scripts the replies to messages and logs each beep and message for the failure tests.
    platform::Scoped_Script Script;
};

// Positions are compared in drawing order; a size mismatch stops the check before any indexing.
void Expect_Positions(const std::vector<double>& Got, const std::vector<double>& Want) {
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t I = 0; I < Want.size(); ++I) {
        EXPECT_NEAR(Got[I], Want[I], 1e-5) << "tick " << I;
    }
}

// Multiples(0.05, 10) gives 0.05, 0.10 and so on up to 0.50. Zero is left out, matching the tests
// in which no tick is drawn at the origin.
std::vector<double> Multiples(double Step, int Count) {
    std::vector<double> Out;
    for (int N = 1; N <= Count; ++N) {
        Out.push_back(N * Step);
    }
    return Out;
}

// ---------------------------------------------------------------------------
// Axes

using ProfileChartAxes = Chart_Fixture;

// The line ends one spacing past the last catchment, and the X maximum is the next multiple of ten
// strictly above that end. For example, 20 × 2 ft ends at 21 × 2 = 42, giving 50. With 19 cans the
// end is 40, which still gives 50 rather than 40. With 4 cans 1.5 ft apart the end is 7.5, giving
// 10.
TEST_F(ProfileChartAxes, AutomaticXEndsAtTheNextMultipleOfTenBeyondTheLine) {
    struct Case {
        const char* Name;
        int Catchments;
        int Spacing_Hundredths;
        std::int16_t System;
        float Want_Max;
    };
    const Case Cases[] = {
        {"20 cans 2 ft apart end at 42", 20, 200, English_System, 50},
        {"19 cans 2 ft apart end exactly at 40", 19, 200, English_System, 50},
        {"4 cans 1.5 ft apart end at 7.5", 4, 150, English_System, 10},
        // 21 x 0.6096 m = 12.8 m: the spacing is converted before scaling.
        {"English data shown in metres", 20, 200, Metric_System, 20},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Record_Plan Plan;
        Plan.Num_Catchments = std::to_string(C.Catchments);
        // Coded the same way as the default, so 150 stands for 1.5 ft, as the case names state.
        Plan.Catch_Spacing = Int_To_Str2(static_cast<std::int16_t>(C.Spacing_Hundredths));
        // Resizing the slots keeps the last positive slot at the last catchment, since the draw
        // writes that slot back as the count.
        Plan.Slots.assign(static_cast<std::size_t>(C.Catchments), 250);
        State.Units.Unit_System = C.System;
        Open_File(Plan);
        ASSERT_TRUE(Draw().Drawn);
        // Written back as the scale drawn.
        EXPECT_FLOAT_EQ(State.Settings.X_Max, C.Want_Max);
        EXPECT_FLOAT_EQ(State.Settings.X_Major, 10.0f);
        EXPECT_FLOAT_EQ(State.Settings.X_Minor, 1.0f);
        // The label at the end of the X axis is the maximum as printed by QString::number, for
        // example "50", placed with its left edge at the maximum.
        const Recorded_Op* Label =
            Canvas.Find_Text(QString::number(static_cast<double>(C.Want_Max)));
        ASSERT_NE(Label, nullptr);
        EXPECT_NEAR(Label->A.x(), C.Want_Max, 1e-6);
    }
}

// The Y maximum is the smallest multiple of 0.5 not below the largest plotted value, with 0.5 as
// the least. A largest value of 1.0 stays 1.0, and 1.01 goes to 1.5. The major step is half the
// maximum and the minor step a tenth, while Data_Max keeps the largest plotted value itself.
TEST_F(ProfileChartAxes, AutomaticYIsTheSmallestHalfUnitHoldingTheLargestValue) {
    struct Case {
        const char* Name;
        std::vector<float> Slots_From_0;
        float Want_Max;
        float Want_Data_Max;
    };
    const Case Cases[] = {
        {"largest 1.0", {0.3f, 0.3f, 1.0f, 0.2f}, 1.0f, 1.0f},
        {"largest 1.01", {0.3f, 0.3f, 1.01f, 0.2f}, 1.5f, 1.01f},
        {"nothing positive", {0, 0, 0}, 0.5f, 0.0f},
        // Slot 0 is the sprinkler's own copy and is not plotted.
        {"slot 0 does not count", {3.0f, 0.2f, 0.6f}, 1.0f, 0.6f},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Set_Editor_Profile(C.Slots_From_0);
        // A value beyond the last catchment is not plotted either.
        State.Profile.Catch_Vals[static_cast<std::size_t>(State.Profile.Num_Catch) + 1] = 7.0f;
        ASSERT_TRUE(Draw_Mode2().Drawn);
        EXPECT_FLOAT_EQ(State.Settings.Y_Max, C.Want_Max);
        EXPECT_FLOAT_EQ(State.Settings.Y_Major, C.Want_Max / 2);
        EXPECT_FLOAT_EQ(State.Settings.Y_Minor, C.Want_Max / 10);
        EXPECT_FLOAT_EQ(State.Reports.Data_Max, C.Want_Data_Max);
    }
}

// Values up to 0.2 give a Y axis of 0.5. Two catchments 2 apart give a line ending at 6 and an X
// axis of 10.
TEST_F(ProfileChartAxes, AutomaticTicksReachTheEndOfEachAxis) {
    Set_Editor_Profile({0, 0.1f, 0.2f});
    ASSERT_TRUE(Draw_Mode2().Drawn);
    // Y axis of 0.5: minor every 0.05, major every 0.25 and once more at the
    // top.
    Expect_Positions(Y_Ticks(Tx() / 2), Multiples(0.05, 10));
    Expect_Positions(Y_Ticks(Tx()), {0.25, 0.5, 0.5});
    // X axis of 10: minor every 1, major every 10, nothing forced at the end.
    Expect_Positions(X_Ticks(Ty() / 2), Multiples(1, 10));
    Expect_Positions(X_Ticks(Ty()), {10});
}

// Setting X_Custom and Y_Custom to -1 chooses the custom scales. The far edges are 1.1 times each
// maximum, so 30 gives 33 and 2 gives 2.2.
TEST_F(ProfileChartAxes, CustomAxesAreDrawnAsSetAndKeepTheirValues) {
    Open_File(Record_Plan{});
    State.Settings.X_Custom = -1;
    State.Settings.X_Max = 30;
    State.Settings.X_Major = 10;
    State.Settings.X_Minor = 0;
    State.Settings.Y_Custom = -1;
    State.Settings.Y_Max = 2;
    State.Settings.Y_Major = 1;
    State.Settings.Y_Minor = 0;
    State.Reports.Data_Max = 7;
    ASSERT_TRUE(Draw().Drawn);

    EXPECT_FLOAT_EQ(State.Chart.Plot_Right, 33.0f);
    EXPECT_FLOAT_EQ(State.Chart.Plot_Top, 2.2f);
    // A minor step of 0 draws the minor ticks at the major step ...
    Expect_Positions(X_Ticks(Ty() / 2), {10, 20, 30});
    Expect_Positions(Y_Ticks(Tx() / 2), {1, 2});
    // ... and stays 0.
    EXPECT_EQ(State.Settings.X_Minor, 0.0f);
    EXPECT_EQ(State.Settings.Y_Minor, 0.0f);
    EXPECT_EQ(State.Settings.X_Max, 30.0f);
    EXPECT_EQ(State.Settings.Y_Max, 2.0f);
    // Data_Max is left alone when the Y axis was not scaled automatically.
    EXPECT_EQ(State.Reports.Data_Max, 7.0f);
}

// A major step of 0 leaves only the minor ticks, here every 5 up to 30.
TEST_F(ProfileChartAxes, ZeroMajorStepDrawsNoMajorTicks) {
    Open_File(Record_Plan{});
    State.Settings.X_Custom = -1;
    State.Settings.X_Max = 30;
    State.Settings.X_Major = 0;
    State.Settings.X_Minor = 5;
    ASSERT_TRUE(Draw().Drawn);
    EXPECT_TRUE(X_Ticks(Ty()).empty());
    Expect_Positions(X_Ticks(Ty() / 2), {5, 10, 15, 20, 25, 30});

    // Both steps 0: no ticks at all, and the draw still ends.
    State.Settings.X_Minor = 0;
    ASSERT_TRUE(Draw().Drawn);
    EXPECT_TRUE(X_Ticks(Ty()).empty() && X_Ticks(Ty() / 2).empty());
}

// Mode 2 scales automatically whatever the custom flags say. Twenty catchments 2 apart end at 42,
// giving an X axis of 50 and a right edge of 55. Values of 0.3 give a Y axis of 0.5 and a top of
// 0.55.
TEST_F(ProfileChartAxes, EditorChartIgnoresCustomAxesButKeepsThem) {
    State.Settings.X_Custom = -1;
    State.Settings.X_Max = 30;
    State.Settings.X_Major = 5;
    State.Settings.X_Minor = 0;
    State.Settings.Y_Custom = -1;
    State.Settings.Y_Max = 2;
    State.Settings.Y_Major = 1;
    State.Settings.Y_Minor = 0;
    Set_Editor_Profile(std::vector<float>(21, 0.3f)); // 20 catchments 2 apart
    ASSERT_TRUE(Draw_Mode2().Drawn);

    EXPECT_FLOAT_EQ(State.Chart.Plot_Right, 55.0f);
    EXPECT_FLOAT_EQ(State.Chart.Plot_Top, 0.55f);
    EXPECT_EQ(State.Settings.X_Max, 30.0f);
    EXPECT_EQ(State.Settings.X_Major, 5.0f);
    EXPECT_EQ(State.Settings.X_Minor, 0.0f);
    EXPECT_EQ(State.Settings.Y_Max, 2.0f);
    EXPECT_EQ(State.Settings.Y_Major, 1.0f);
    EXPECT_EQ(State.Settings.Y_Minor, 0.0f);
}

// ---------------------------------------------------------------------------
// Layout

using ProfileChartLayout = Chart_Fixture;

// The left edge is -0.22 of the X maximum, except in the metric editor, where it is -0.28. Right
// and top are 1.1 of each maximum, and the bottom is -0.25 of the Y maximum. With axes of 30 and
// 0.5 this gives a left edge of -6.6 (or -8.4), a right edge of 33, a top of 0.55 and a bottom of
// -0.125.
TEST_F(ProfileChartLayout, BoundsFollowTheAxesAndWidenForTheMetricEditor) {
    struct Case {
        const char* Name;
        std::int16_t Mode;
        bool Metric;
        float Left_Factor;
    };
    const Case Cases[] = {
        {"profile window, English", 1, false, -0.22f},
        {"profile window, metric", 1, true, -0.22f},
        {"editor, English", 2, false, -0.22f},
        {"editor, metric", 2, true, -0.28f},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Record_Plan Plan;
        // Twenty catchments 1 apart end at 21, so the X axis is 30.
        Plan.Catch_Spacing = Int_To_Str2(100);
        Plan.Units_Code = C.Metric ? " 5" : " 4";  // shown as stored: axis 30
        Plan.Slots.assign(20, C.Metric ? 2 : 250); // 0.2 mm/hr, 0.25 in/hr: axis 0.5
        Open_File(Plan);
        if (C.Mode == 2) {
            // Mode 2 reads only State, so a mode 1 draw must run first to fill it from the record.
            ASSERT_TRUE(Draw().Drawn); // leaves the record's units and profile
        }
        ASSERT_TRUE(Draw_Profile(Canvas, C.Mode, State, {&File, 0}).Drawn);
        const Chart_State& B = State.Chart;
        EXPECT_FLOAT_EQ(B.Plot_Left, C.Left_Factor * 30.0f);
        EXPECT_FLOAT_EQ(B.Plot_Right, 33.0f);
        EXPECT_FLOAT_EQ(B.Plot_Top, 0.55f);
        EXPECT_FLOAT_EQ(B.Plot_Bottom, -0.125f);
        // The picture's user scale is set to these edges, y upward.
        EXPECT_NEAR(Canvas.Scale_Left(), B.Plot_Left, 1e-6);
        EXPECT_NEAR(Canvas.Scale_Top(), B.Plot_Top, 1e-6);
        EXPECT_NEAR(Canvas.Scale_Left() + Canvas.Scale_Width(), B.Plot_Right, 1e-6);
        EXPECT_NEAR(Canvas.Scale_Top() + Canvas.Scale_Height(), B.Plot_Bottom, 1e-6);
    }
}

// Texts are anchored at their top-left corner, so a text centred on height c has A.y = c + H / 2.
// The Y caption sits one space in from the left edge, centred on the major tick 0.25. The Y value
// labels carry two decimals and end 1.5 Tx left of the axis. The X label "50" starts at its tick,
// Ty plus half a line below the axis. The X caption is centred on half the axis, 25, on the same
// row.
TEST_F(ProfileChartLayout, CaptionsAndValueLabelsStandAtTheirAxes) {
    Open_File(Record_Plan{}); // 20 cans 2 ft apart of 0.25 in/hr: axes 50 and 0.5
    ASSERT_TRUE(Draw().Drawn);
    const double H = Line_H();

    const Recorded_Op* Y_Caption = Canvas.Find_Text(QStringLiteral("In/Hr"));
    ASSERT_NE(Y_Caption, nullptr);
    EXPECT_NEAR(Y_Caption->A.x(), State.Chart.Plot_Left + Canvas.Text_Width(" "), 1e-6);
    EXPECT_NEAR(Y_Caption->A.y(), 0.25 + H / 2, 1e-6);

    struct Label {
        const char* Text;
        double Centre;
    };
    for (const Label& L : {Label{"0.50", 0.5}, Label{"0.25", 0.25}, Label{"0.00", 0.0}}) {
        SCOPED_TRACE(L.Text);
        const Recorded_Op* Op = Canvas.Find_Text(QString::fromLatin1(L.Text));
        ASSERT_NE(Op, nullptr);
        EXPECT_NEAR(Right_Of(*Op), -1.5 * Tx(), 1e-6);
        EXPECT_NEAR(Op->A.y(), L.Centre + H / 2, 1e-6);
    }

    const Recorded_Op* X_Label = Canvas.Find_Text(QStringLiteral("50"));
    ASSERT_NE(X_Label, nullptr);
    EXPECT_NEAR(X_Label->A.x(), 50.0, 1e-6);
    EXPECT_NEAR(X_Label->A.y(), -(Ty() + H / 2), 1e-6);

    const Recorded_Op* X_Caption = Canvas.Find_Text(QStringLiteral("Distance in Feet  "));
    ASSERT_NE(X_Caption, nullptr);
    EXPECT_NEAR((X_Caption->A.x() + Right_Of(*X_Caption)) / 2, 25.0, 1e-6);
    EXPECT_NEAR(X_Caption->A.y(), X_Label->A.y(), 1e-6);
}

// In the editor the Y caption names the depth unit and no info block is drawn, so there is no
// "Riser" label and no text starting with ": ".
TEST_F(ProfileChartLayout, EditorChartCaptionsTheDepthUnitAndHasNoInfoBlock) {
    struct Case {
        bool Metric;
        QString Y_Caption;
        QString X_Caption;
    };
    const Case Cases[] = {
        {false, QStringLiteral("Inches    "), QStringLiteral("Distance in Feet  ")},
        {true, QStringLiteral("Milimeters"), QStringLiteral("Distance in Meters")},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Y_Caption.toStdString());
        // A fresh canvas per case keeps the texts of the earlier case out of the search. The
        // English case must run first, because Set_Metric_Units is not undone between cases.
        platform::Recording_Canvas Fresh;
        if (C.Metric) {
            Set_Metric_Units(State.Units);
        }
        Set_Editor_Profile({0.5f, 0.5f, 0.4f});
        ASSERT_TRUE(Draw_Profile(Fresh, 2, State).Drawn);
        EXPECT_NE(Fresh.Find_Text(C.Y_Caption), nullptr);
        EXPECT_NE(Fresh.Find_Text(C.X_Caption), nullptr);
        for (const Recorded_Op& Op : Fresh.Texts()) {
            EXPECT_FALSE(Op.Text == QStringLiteral("Riser") || Op.Text.startsWith(": "))
                << Op.Text.toStdString();
        }
    }
}

// Labels and values stand in four rows stepping down one line at a time from the Y maximum. Every
// value starts at one colon column, and every label ends there. Twenty-two cans 2 ft apart give a
// radius of 45 ft, shown as 14 m in metric.
TEST_F(ProfileChartLayout, InfoBlockShowsRiserRadiusArcAndFlowWithAlignedColons) {
    struct Case {
        std::int16_t System;
        QString Values[4];
    };
    const Case Cases[] = {
        {English_System,
         {QStringLiteral(": 12.0in"), QStringLiteral(": 45'"), QStringLiteral(": 90°"),
          QStringLiteral(": 3.50gpm")}},
        // 30.48 cm, 13.716 m, 13.2475 l/min.
        {Metric_System,
         {QStringLiteral(": 30.5cm"), QStringLiteral(": 14M"), QStringLiteral(": 90°"),
          QStringLiteral(": 13.25lpm")}},
    };
    const QString Labels[4] = {QStringLiteral("Riser"), QStringLiteral("Radius"),
                               QStringLiteral("Arc"), QStringLiteral("Flow")};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.System);
        platform::Recording_Canvas Fresh;
        Record_Plan Plan; // last can at 22 x 2 ft: radius 44 + 1 ft
        Plan.Num_Catchments = "22";
        Plan.Slots.assign(22, 250);
        State.Units.Unit_System = C.System;
        Open_File(Plan);
        ASSERT_TRUE(Draw_Profile(Fresh, 1, State, {&File, 0}).Drawn);

        const double X_Max = State.Settings.X_Max;
        const double Y_Max = State.Settings.Y_Max;
        const double H = std::fabs(Fresh.Text_Height(QStringLiteral("1")));
        // The label column starts at X_Max minus the width of the whole text "Radius: " plus the
        // riser value. The colon column follows one "Radius" width later, so the riser value ends
        // at X_Max.
        const double Colon_X = X_Max -
                               Fresh.Text_Width(QStringLiteral("Radius: ") + C.Values[0].mid(2)) +
                               Fresh.Text_Width(QStringLiteral("Radius"));
        for (int K = 0; K < 4; ++K) {
            SCOPED_TRACE(Labels[K].toStdString());
            const Recorded_Op* Label = Fresh.Find_Text(Labels[K]);
            const Recorded_Op* Value = Fresh.Find_Text(C.Values[K]);
            ASSERT_NE(Label, nullptr);
            ASSERT_NE(Value, nullptr);
            EXPECT_NEAR(Value->A.x(), Colon_X, 1e-6);
            EXPECT_NEAR(Label->A.x(), Colon_X - Fresh.Text_Width(QStringLiteral("Radius")), 1e-6);
            // Row K is centred at Y_Max - K × H; adding H / 2 converts that centre to the top-left
            // anchor.
            EXPECT_NEAR(Label->A.y(), Y_Max - K * H + H / 2, 1e-6);
            EXPECT_NEAR(Value->A.y(), Label->A.y(), 1e-6);
        }
        // The riser line ends at the end of the X axis.
        const Recorded_Op* Riser = Fresh.Find_Text(C.Values[0]);
        EXPECT_NEAR(Riser->A.x() + Fresh.Text_Width(Riser->Text), X_Max, 1e-6);
    }
}

// The first catchment plots at one spacing and each later one a spacing further on; the line then
// closes to the ground one spacing past the last catchment. Three catchments 2 apart plot at 2, 4
// and 6, and the line closes at (8, 0). With one catchment or none, a single flat segment from 2
// to 4 at height 0 is expected.
TEST_F(ProfileChartLayout, ProfileLineStartsAtTheFirstCatchmentAndClosesToTheGround) {
    struct Segment {
        double X1, Y1, X2, Y2;
    };
    struct Case {
        const char* Name;
        std::vector<float> Slots_From_0;
        std::vector<Segment> Want;
    };
    const Case Cases[] = {
        {"three catchments",
         {0.9f, 0.2f, 0.4f, 0.3f},
         {{2, 0.2, 4, 0.4}, {4, 0.4, 6, 0.3}, {6, 0.3, 8, 0}}},
        {"one catchment", {0.9f, 0.2f}, {{2, 0, 4, 0}}},
        {"none", {0.9f}, {{2, 0, 4, 0}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        platform::Recording_Canvas Fresh;
        Set_Editor_Profile(C.Slots_From_0);
        ASSERT_TRUE(Draw_Profile(Fresh, 2, State).Drawn);
        // Everything but the axes and the ticks (which touch an axis
        // squarely) is the profile line.
        std::vector<Recorded_Op> Profile;
        for (const Recorded_Op& L : Fresh.Ops()) {
            // Vertical lines are the Y axis and the X ticks, and lines ending at x = 0 are the Y
            // ticks. The X axis, from 0 to 10, passes this filter and comes first.
            const bool Axis_Or_Tick = Near(L.A.x(), L.B.x()) || Near(L.B.x(), 0);
            if (L.What == Recorded_Op::Kind::Line && !Axis_Or_Tick) {
                Profile.push_back(L);
            }
        }
        ASSERT_EQ(Profile.size(), C.Want.size() + 1); // and the X axis
        EXPECT_TRUE(Near(Profile[0].A.x(), 0) && Near(Profile[0].B.x(), 10));
        for (std::size_t I = 0; I < C.Want.size(); ++I) {
            const Recorded_Op& L = Profile[I + 1];
            const Segment& W = C.Want[I];
            EXPECT_NEAR(L.A.x(), W.X1, 1e-5);
            EXPECT_NEAR(L.A.y(), W.Y1, 1e-5);
            EXPECT_NEAR(L.B.x(), W.X2, 1e-5);
            EXPECT_NEAR(L.B.y(), W.Y2, 1e-5);
        }
    }
}

// ---------------------------------------------------------------------------
// Reading the record

using ProfileChartRecord = Chart_Fixture;

// Fifteen positive slots with a zero at slot 10 show that the count written back is the last
// positive slot, 15, not the number of positive slots, 14. State.Profile keeps the stored count of
// 20.
TEST_F(ProfileChartRecord, CatchCountInMemoryBecomesTheLastPositiveSlot) {
    Record_Plan Plan;
    Plan.Slots.assign(20, 0);
    for (std::size_t I = 0; I < 15; ++I) {
        Plan.Slots[I] = 250;
    }
    Plan.Slots[9] = 0; // a gap does not end the leg
    const Test_Info_Rec Written = Make_Record(Plan);
    Open_File(std::vector{Written});

    const Chart_Result R = Draw();
    ASSERT_TRUE(R.Drawn);
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Num_Catchments), "15 ");
    EXPECT_EQ(State.Profile.Num_Catch, 20);
    // The record as read, before the rewrite.
    ASSERT_TRUE(R.As_Read.has_value());
    EXPECT_EQ(*R.As_Read, Written);
    // The rewrite touches nothing else.
    Test_Info_Rec Expected = Written;
    // Set pads "15" just as the draw did, so this field is the only difference from the written
    // record.
    Expected.Set(Test_Field::Num_Catchments, "15");
    EXPECT_EQ(State.Cur_Test, Expected);
}

// With every slot zero the count stays 20. Radius_Throw is 1 for an English record shown in
// English, and 0.3048 whenever either the record's units code or the display is metric.
TEST_F(ProfileChartRecord, AllZeroRecordKeepsItsCountAndThrowsOneFoot) {
    struct Case {
        const char* Name;
        std::string Units_Code;
        std::int16_t System;
        float Want_Radius;
    };
    const Case Cases[] = {
        {"English", " 4", English_System, 1.0f},
        {"English shown in metric", " 4", Metric_System, 0.3048f},
        {"metric", " 5", English_System, 0.3048f},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Record_Plan Plan;
        Plan.Units_Code = C.Units_Code;
        Plan.Slots.assign(20, 0);
        State.Units.Unit_System = C.System;
        Open_File(Plan);
        ASSERT_TRUE(Draw().Drawn);
        EXPECT_EQ(State.Cur_Test.Get(Test_Field::Num_Catchments), "20 ");
        EXPECT_FLOAT_EQ(State.Profile.Radius_Throw, C.Want_Radius);
    }
}

// Line -1 selects nothing: there is no drawing, no clear and no message, and Cur_Test is
// unchanged.
TEST_F(ProfileChartRecord, NoSelectedLineDrawsNothingAndSaysNothing) {
    Open_File(Record_Plan{});
    const Test_Info_Rec Before = State.Cur_Test;
    const Chart_Result R = Draw(-1);
    EXPECT_FALSE(R.Drawn);
    EXPECT_FALSE(R.As_Read.has_value());
    EXPECT_TRUE(Canvas.Ops().empty());
    EXPECT_TRUE(Script->Log().empty());
    EXPECT_EQ(State.Cur_Test, Before);
}

// ---------------------------------------------------------------------------
// Failures

using ProfileChartFailure = Chart_Fixture;

// One beep and "Can't display profile!", with Reason below it when given.
void Expect_One_Failure_Message(const platform::Scripted_Dialogs& Script,
                                const std::string& Reason = {}) {
    EXPECT_EQ(Script.Beeps(), 1);
    const auto Messages = Script.Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text.toStdString(),
              "Can't display profile!" + (Reason.empty() ? "" : "\n\n" + Reason));
    // The title, icon and buttons are the same for every failure.
    EXPECT_EQ(Messages[0].Title, QStringLiteral("PROFILE"));
    EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::None);
    EXPECT_EQ(Messages[0].Buttons, platform::Msg_Buttons::OK);
}

TEST_F(ProfileChartFailure, UnreadableRecordLeavesThePreviousChart) {
    struct Case {
        const char* Name;
        Record_Plan Plan;
        int Line = 1;
        std::optional<Load_Status> Refusal; // none: no reason is given
        const char* Slot_5 = nullptr;       // the raw text of slot 5, when given
    };
    std::vector<Case> Cases(9);
    Cases[0].Name = "test duration 0";
    Cases[0].Plan.Duration = "0";
    Cases[0].Refusal = Load_Status::Bad_Duration;
    Cases[1].Name = "negative test duration";
    Cases[1].Plan.Duration = "-5";
    Cases[1].Refusal = Load_Status::Bad_Duration;
    Cases[2].Name = "61 catchments";
    Cases[2].Plan.Num_Catchments = "61";
    Cases[2].Refusal = Load_Status::Too_Many_Catchments;
    Cases[3].Name = "coded spacing 0";
    Cases[3].Plan.Catch_Spacing = Int_To_Str2(0);
    Cases[3].Refusal = Load_Status::Bad_Spacing;
    Cases[4].Name = "coded spacing negative";
    Cases[4].Plan.Catch_Spacing = std::string("\x80\x10", 2);
    Cases[4].Refusal = Load_Status::Bad_Spacing;
    Cases[5].Name = "no such record";
    Cases[5].Line = 5;
    Cases[6].Name = "negative catch count";
    Cases[6].Plan.Num_Catchments = "-5";
    Cases[6].Refusal = Load_Status::Negative_Catchments;
    Cases[7].Name = "a slot beyond a float";
    Cases[7].Slot_5 = "9e99";
    Cases[7].Refusal = Load_Status::Bad_Rates;
    Cases[8].Name = "a duration so short the rates overflow";
    Cases[8].Plan.Duration = "1e-9";
    // 9e30 fits in a float, but with a duration of 1e-9 the rate computed from it does not.
    Cases[8].Slot_5 = "9e30";
    Cases[8].Refusal = Load_Status::Bad_Rates;

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script->Clear_Log();
        Test_Info_Rec Bad = Make_Record(C.Plan);
        if (C.Slot_5 != nullptr) {
            // The raw text is written without the trailing carriage return that Make_Record adds.
            Bad.Set_Catch_Slot(5, C.Slot_5);
        }
        Open_File(std::vector{Make_Record(Record_Plan{}), Bad});
        ASSERT_TRUE(Draw(0).Drawn);
        // A snapshot of what the successful draw left, compared again after the failure.
        const std::size_t Ops_Before = Canvas.Ops().size();
        const Test_Info_Rec Test_Before = State.Cur_Test;
        const Radial_Profile Profile_Before = State.Profile;

        const Chart_Result R = Draw(C.Line);
        EXPECT_FALSE(R.Drawn);
        EXPECT_TRUE(R.Failed);
        // The message carries the status text, or only the headline when there is no refusal.
        const std::string Reason = C.Refusal ? Load_Status_Text(*C.Refusal) : std::string();
        EXPECT_EQ(R.Reason, Reason);
        Expect_One_Failure_Message(*Script, Reason);
        // Not even cleared: the previous chart stays with the data behind it.
        EXPECT_EQ(Canvas.Ops().size(), Ops_Before);
        EXPECT_EQ(State.Cur_Test, Test_Before);
        EXPECT_EQ(State.Profile.Num_Catch, Profile_Before.Num_Catch);
        EXPECT_EQ(State.Profile.Catch_Vals, Profile_Before.Catch_Vals);
        EXPECT_EQ(State.Profile.Catch_Spc, Profile_Before.Catch_Spc);
    }
}

// Custom maxima of 0 or below are refused with the axis failure text. The file is opened once,
// since only the settings change between cases.
TEST_F(ProfileChartFailure, AxisWithoutRangeIsRefused) {
    struct Case {
        const char* Name;
        float X_Max;
        float Y_Max;
    };
    const Case Cases[] = {
        {"X maximum 0", 0, 1},
        {"Y maximum negative", 50, -1},
    };
    Open_File(Record_Plan{});
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Clearing the log lets each case count only its own beep and message.
        Script->Clear_Log();
        State.Settings.X_Custom = -1;
        State.Settings.X_Max = C.X_Max;
        State.Settings.X_Major = 10;
        State.Settings.Y_Custom = -1;
        State.Settings.Y_Max = C.Y_Max;
        State.Settings.Y_Major = 1;
        EXPECT_FALSE(Draw().Drawn);
        Expect_One_Failure_Message(*Script, Axis_Failure_Text());
    }
}

// A catch count above 60 in the editor is refused with the headline alone.
TEST_F(ProfileChartFailure, EditorProfileWithMoreThanSixtyCatchmentsIsRefused) {
    Set_Editor_Profile({0.1f, 0.1f});
    State.Profile.Num_Catch = 61;
    EXPECT_FALSE(Draw_Mode2().Drawn);
    Expect_One_Failure_Message(*Script);
}

// ---------------------------------------------------------------------------
// Mouse

class ProfileChartMouse : public Chart_Fixture {
protected:
    // Draws the default record into a real, shown 440 × 330 picture box and keeps its image, so
    // tests can tell marks apart from the chart.
    void SetUp() override {
        Pic = std::make_unique<platform::Picture_Box>();
        Pic->resize(440, 330);
        Pic->show();
        Open_File(Record_Plan{}); // axes 50 (minor 1) and 0.5 (minor 0.05)
        ASSERT_TRUE(Draw_Profile(*Pic, 1, State, {&File, 0}).Drawn);
        Chart_Image = Pic->Image();
    }

    // Whether a transient mark shows about the chart point (X, Y).
    bool Marked_At(double X, double Y) const {
        // R, one 140th of the plot width, is taken as a mark's reach. The search square covers
        // that distance in pixels, rounded up, plus 2 pixels of slack.
        const double R = (State.Chart.Plot_Right - State.Chart.Plot_Left) / 140.0;
        const QPointF C = Pic->To_Device({X, Y});
        const int Reach = static_cast<int>(std::ceil(Pic->To_Device_Dx(R))) + 2;
        const QImage Shown = Pic->Composed_Image();
        const QImage& Base = Pic->Image();
        for (int Dy = -Reach; Dy <= Reach; ++Dy) {
            for (int Dx = -Reach; Dx <= Reach; ++Dx) {
                const int Px = static_cast<int>(C.x()) + Dx;
                const int Py = static_cast<int>(C.y()) + Dy;
                // Pixels off the picture are skipped.
                if (Base.valid(Px, Py) &&
                    (Shown.pixel(Px, Py) | 0xff000000u) != (Base.pixel(Px, Py) | 0xff000000u)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Any difference between the composed image and the base image means a transient mark is
    // showing.
    bool Any_Mark() const { return Pic->Composed_Image() != Pic->Image(); }

    std::unique_ptr<platform::Picture_Box> Pic;
    QImage Chart_Image;
};

// Presses on the X axis band, from just below it to just above it, choose the X axis. Presses left
// of the axis or at the origin choose the Y axis. Presses in the plot area or below the band
// choose neither. Marks show at the origin for either axis and at the far end of the chosen axis.
TEST_F(ProfileChartMouse, PressChoosesTheAxisUnderThePointerAndMarksItsEnds) {
    struct Case {
        const char* Name;
        double X, Y;
        std::int16_t Want_X, Want_Y;
    };
    // Presses in turn, each clearing the marks of the one before.
    const Case Cases[] = {
        {"on the X axis", 25, 0.01, 1, 0},
        {"in the plot area", 25, 0.3, 0, 0},
        {"near the origin", 0.5, 0.02, 0, 1},
        {"on the Y axis", -0.5, 0.4, 0, 1},
        {"at the end of the X axis", 50, -0.04, 1, 0},
        {"below the X axis band", 25, -0.06, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Chart_Mouse_Down(*Pic, State, C.X, C.Y, true);
        EXPECT_EQ(State.Chart.Edit_X_Axis, C.Want_X);
        EXPECT_EQ(State.Chart.Edit_Y_Axis, C.Want_Y);
        // Each press leaves Auto_Redraw on.
        EXPECT_TRUE(Pic->Auto_Redraw);
        // Marks stay out of the chart's own image.
        EXPECT_EQ(Pic->Image(), Chart_Image);
        const bool Any = C.Want_X || C.Want_Y;
        EXPECT_EQ(Marked_At(0, 0), Any);
        EXPECT_EQ(Marked_At(50, 0), C.Want_X == 1);
        EXPECT_EQ(Marked_At(0, 0.5), C.Want_Y == 1);
        EXPECT_EQ(Any_Mark(), Any);
    }
    // A repaint removes the marks but not the choice.
    Chart_Mouse_Down(*Pic, State, 25, 0, true);
    Pic->Refresh();
    EXPECT_FALSE(Any_Mark());
    EXPECT_EQ(State.Chart.Edit_X_Axis, 1);
}

// Without records a press changes no choice and marks nothing, so the preset Edit_Y_Axis of 1
// survives.
TEST_F(ProfileChartMouse, PressWithoutRecordsDoesNothing) {
    State.Chart.Edit_Y_Axis = 1;
    Chart_Mouse_Down(*Pic, State, 25, 0, false);
    EXPECT_EQ(State.Chart.Edit_X_Axis, 0);
    EXPECT_EQ(State.Chart.Edit_Y_Axis, 1);
    EXPECT_FALSE(Any_Mark());
}

// ---------------------------------------------------------------------------
// Catch read-out

class ProfileChartReadout : public testing::Test {
protected:
    // The read-out works on state alone, so the plot edges are set by hand. Slots 4 to 59 stay
    // zero and slot 60 holds 0.75 to test the far end.
    ProfileChartReadout() {
        Set_English_Units(State.Units);
        State.Profile.Catch_Spc = 2;
        State.Profile.Num_Catch = 3;
        auto& V = State.Profile.Catch_Vals;
        V[0] = 0.25f;
        V[1] = 0.25f;
        V[2] = 0.5f;
        V[3] = 0.125f;
        V[60] = 0.75f;
        State.Chart.Plot_Left = -44;
        State.Chart.Plot_Right = 220;
        State.Chart.Plot_Top = 0.5f;
        State.Chart.Plot_Bottom = -0.125f;
    }
    Program_State State;
};

TEST_F(ProfileChartReadout, ShowsTheNearestCatchmentInsideThePositiveQuadrant) {
    using Kind = Chart_Readout::Kind;
    struct Case {
        const char* Name;
        double X, Y;
        Kind Want;
        const char* Text;
    };
    const Case Cases[] = {
        {"first half spacing shows slot 0", 0.9, 0.1, Kind::Show, "0.250 "},
        {"k = 1.5 rounds to 2", 3.0, 0.1, Kind::Show, "0.500 "},
        {"k = 2.5 rounds to 2", 5.0, 0.1, Kind::Show, "0.500 "},
        {"beyond the last catchment", 7.0, 0.1, Kind::Show, "0.000 "},
        {"k = 59.5 rounds to 60", 119.0, 0.1, Kind::Show, "0.750 "},
        {"k = 60", 120.0, 0.1, Kind::Hide, ""},
        {"left of the Y axis", -1, 0.1, Kind::Hide, ""},
        {"on the Y axis", 0, 0.1, Kind::Hide, ""},
        {"on the X axis", 3, 0, Kind::Hide, ""},
        {"at the top edge", 3, 0.5, Kind::Hide, ""},
        {"at the right edge", 220, 0.1, Kind::Hide, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Chart_Readout R = Chart_Mouse_Move(State, C.X, C.Y, true);
        EXPECT_EQ(R.What, C.Want);
        if (C.Want == Kind::Show) {
            EXPECT_EQ(R.Text, QString::fromLatin1(C.Text));
        }
    }
}

// Slot 0 holds 3.0 so that a missing conversion would show. Dividing 0.7 by 2 would give 0.35 and
// slot 0, whereas 0.7 m / 0.6096 m ≈ 1.15 gives slot 1.
TEST_F(ProfileChartReadout, CountsSpacingsInTheRecordsOwnDistanceUnit) {
    // English data shown in metres: 0.7 m is 1.15 spacings of 2 ft.
    Set_Metric_Units(State.Units);
    State.Profile.Catch_Vals[0] = 3.0f;
    State.Profile.Catch_Vals[1] = 12.7f;
    const Chart_Readout R = Chart_Mouse_Move(State, 0.7, 0.1, true);
    EXPECT_EQ(R.What, Chart_Readout::Kind::Show);
    EXPECT_EQ(R.Text, QStringLiteral("12.7 "));
}

// With no records, or with a spacing of 0, the read-out asks to keep the current label and gives
// no text.
TEST_F(ProfileChartReadout, KeepsTheLabelWithoutRecordsOrSpacing) {
    EXPECT_EQ(Chart_Mouse_Move(State, 3, 0.1, false).What, Chart_Readout::Kind::Keep);
    State.Profile.Catch_Spc = 0;
    const Chart_Readout R = Chart_Mouse_Move(State, 3, 0.1, true);
    EXPECT_EQ(R.What, Chart_Readout::Kind::Keep);
    EXPECT_TRUE(R.Text.isEmpty());
}

} // namespace
} // namespace olpra
