/*
 * Tests the sprinkler profile comparison: the four selection slots, the chart and legend drawn
 * onto recording canvases, the printed page and the comparison window. Make_Record turns a
 * Record_Plan of field strings into a fixed-width test record, so each test changes only the
 * fields it cares about. The fixture holds the program state, the slots and two recording
 * canvases. Fill puts records into slots and Draw runs Draw_Comparison, which also sets the axis
 * settings that the printing tests reuse. Messages and beeps go to a scripted dialog log, so
 * failures are checked without a real dialog.
 */
#include "profiles/profile_comparison.h"

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// Field values as the record stores them. The defaults give an English record of 20 cans, 2 ft
// apart, each storing 800, which is 0.8 in/hr.
struct Record_Plan {
    std::string Name = "Spray";
    std::string Model = "A";
    std::string Nozzle = "12";
    std::string Pressure = "40";
    std::string Units_Code = " 4";
    std::string Catch_Spacing = Int_To_Str2(200); // 2 ft coded
    std::string Num_Catchments = "20";
    std::string Duration = "60"; // stored values / 1000 are the rates
    std::string Flow = "5";
    std::string Riser = "12";
    std::string Arc = "360";
    int Stored = 800; // every can from slot 0 to the last
};

// Each field is written from the plan. Catch slots 0 through Count inclusive get Stored, so 20
// cans fill slots 0..20 and the rest get 0.
Test_Info_Rec Make_Record(const Record_Plan& P) {
    Test_Info_Rec Rec;
    // Blanks the whole record first, so any byte no field covers reads as a space rather than
    // leftover data.
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Sprinkler_Name, P.Name);
    Rec.Set(Test_Field::Sprinkler_Model, P.Model);
    Rec.Set(Test_Field::Nozzle_Size, P.Nozzle);
    Rec.Set(Test_Field::Base_Pressure, P.Pressure);
    Rec.Set(Test_Field::Units_Code, P.Units_Code);
    Rec.Set(Test_Field::Catch_Spacing, P.Catch_Spacing);
    Rec.Set(Test_Field::Num_Catchments, P.Num_Catchments);
    Rec.Set(Test_Field::Test_Duration, P.Duration);
    Rec.Set(Test_Field::Flow_Rate, P.Flow);
    Rec.Set(Test_Field::Riser_Height, P.Riser);
    Rec.Set(Test_Field::Degree_Of_Arc, P.Arc);
    // atoi gives -5 for "-5", so no slot is filled; "0" still fills slot 0.
    const int Count = std::atoi(P.Num_Catchments.c_str());
    // There are 61 slots, 0 to 60, so a count of 61 fills every one of them.
    for (int K = 0; K <= 60; ++K) {
        Rec.Set_Catch_Slot(K, std::to_string(K <= Count ? P.Stored : 0) + "\r");
    }
    return Rec;
}

// A metric record: 0.61 m apart, stored values / 10 are the rates in mm/hr.
Record_Plan Metric_Plan() {
    Record_Plan P;
    // Units code " 5" marks the record metric. 61 means 0.61 m, and 80 stored means 8 mm/hr.
    P.Units_Code = " 5";
    P.Catch_Spacing = Int_To_Str2(61);
    P.Stored = 80;
    P.Pressure = "300";
    P.Riser = "30";
    P.Flow = "20";
    return P;
}

// Counts only line ops whose colour matches exactly; texts and other kinds of op are ignored.
int Lines_In(const platform::Recording_Canvas& C, const QColor& Colour) {
    int N = 0;
    for (const Recorded_Op& Op : C.Ops()) {
        N += Op.What == Recorded_Op::Kind::Line && Op.Color == Colour ? 1 : 0;
    }
    return N;
}

class ProfileComparisonChart : public testing::Test {
protected:
    // Every test starts in English units unless it changes State.Units itself.
    ProfileComparisonChart() { Set_English_Units(State.Units); }

    void Fill(const std::vector<std::optional<Record_Plan>>& Plans) {
        for (std::size_t I = 0; I < Plans.size(); ++I) {
            if (Plans[I]) {
                Slots.Selected_Profiles[I] = Make_Record(*Plans[I]);
            }
        }
    }
    // Returns nullopt when the selection or the axes cannot be drawn; the undrawable cases below
    // rely on this.
    std::optional<Comparison_Curves> Draw() {
        return Draw_Comparison(*Chart, Legend.get(), State, Slots);
    }

    // Scripted dialogs whose log of messages, beeps and modal handlers the tests read and clear.
    platform::Scoped_Script Script;
    Program_State State;
    Comparison_Slots Slots;
    // Recording canvases keep every op, so loops that draw again need fresh ones or Find_Text
    // would match an earlier pass.
    void Fresh_Canvases() {
        Chart = std::make_unique<platform::Recording_Canvas>();
        Legend = std::make_unique<platform::Recording_Canvas>();
    }

    std::unique_ptr<platform::Recording_Canvas> Chart =
        std::make_unique<platform::Recording_Canvas>();
    std::unique_ptr<platform::Recording_Canvas> Legend =
        std::make_unique<platform::Recording_Canvas>();
};

// ---- The selection --------------------------------------------------------

TEST(ProfileComparisonSlots, AddFillsFourSlotsThenReplacesTheFirst) {
    // Five adds into four slots: the fifth wraps to slot 0, so nozzle 5 replaces nozzle 1 and
    // Next_Slot moves on to 1.
    Unit_State Units;
    Set_English_Units(Units);
    Comparison_Slots Slots;
    EXPECT_FALSE(Can_Display_Comparison(Slots));
    for (int I = 1; I <= 5; ++I) {
        Record_Plan P;
        P.Nozzle = std::to_string(I);
        Add_To_Comparison(Slots, Make_Record(P), Units.Cur_Units);
    }
    EXPECT_EQ(Slots.Lines, (QStringList{"Spray A 5 @ 40.0", "Spray A 2 @ 40.0", "Spray A 3 @ 40.0",
                                        "Spray A 4 @ 40.0"}));
    EXPECT_EQ(Slots.Shown_Line, 0);
    EXPECT_EQ(Slots.Next_Slot, 1);
    EXPECT_EQ(Slots.Selected_Profiles[0]->Get(Test_Field::Nozzle_Size).substr(0, 1), "5");
    EXPECT_TRUE(Can_Display_Comparison(Slots));

    Clear_Comparison(Slots);
    EXPECT_TRUE(Slots.Lines.isEmpty());
    EXPECT_EQ(Slots.Next_Slot, 0);
    EXPECT_FALSE(Slots.Selected_Profiles[0].has_value());
    EXPECT_FALSE(Can_Display_Comparison(Slots));
}

TEST(ProfileComparisonSlots, LineUsesThePressureFactorInForce) {
    Unit_State Units;
    Set_English_Units(Units);
    // 40 psi times 6.895 gives 275.8 kPa; the line shows one decimal in either system.
    EXPECT_EQ(Comparison_Line(Make_Record({}), Units.Cur_Units), "Spray A 12 @ 40.0");
    Set_Metric_Units(Units);
    EXPECT_EQ(Comparison_Line(Make_Record({}), Units.Cur_Units), "Spray A 12 @ 275.8");
}

// ---- The chart and its legend ---------------------------------------------

struct Axis_Case {
    int Cans;
    int Coded_Spacing; // spacing x 100
    float X_Max;
};

TEST_F(ProfileComparisonChart, AutomaticXAxisHoldsTheLongestLeg) {
    // Leg lengths 40, 38.5 and 39 feet.
    for (const Axis_Case& C : {Axis_Case{20, 200, 50}, {11, 350, 40}, {13, 300, 50}}) {
        Record_Plan P;
        P.Num_Catchments = std::to_string(C.Cans);
        P.Catch_Spacing = Int_To_Str2(static_cast<std::int16_t>(C.Coded_Spacing));
        // Resetting the slots leaves only this case's record, so the axis follows its leg alone.
        Slots = {};
        Fill({P});
        ASSERT_TRUE(Draw());
        // Leg to maximum: 40 ft gives 50, 38.5 ft gives 40 and 39 ft gives 50.
        EXPECT_EQ(State.Settings.X_Max, C.X_Max) << C.Cans << " cans";
        EXPECT_EQ(State.Settings.X_Major, 10.0f);
        EXPECT_EQ(State.Settings.X_Minor, 1.0f);
    }
}

TEST_F(ProfileComparisonChart, AutomaticYAxisHoldsTheLargestRate) {
    Record_Plan Low;
    Low.Stored = 800;
    Record_Plan High;
    High.Stored = 1200;
    Fill({Low, High});
    ASSERT_TRUE(Draw());
    // The larger rate is 1200 / 1000 = 1.2 in/hr, and the axis reaches 1.5 with majors every 0.75.
    EXPECT_EQ(State.Settings.Y_Max, 1.5f);
    EXPECT_EQ(State.Settings.Y_Major, 0.75f);
    EXPECT_FLOAT_EQ(State.Reports.Data_Max, 1.2f);
    // Major ticks reach furthest left: at 0.75 and 1.5 (with the forced one
    // at the top).
    double Left_Most = 0;
    for (const Recorded_Op& Op : Chart->Ops()) {
        if (Op.What == Recorded_Op::Kind::Line) {
            Left_Most = std::min(Left_Most, Op.A.x());
        }
    }
    std::vector<double> Majors;
    for (const Recorded_Op& Op : Chart->Ops()) {
        if (Op.What == Recorded_Op::Kind::Line && Op.A.x() == Left_Most) {
            Majors.push_back(Op.A.y());
        }
    }
    // Three lines reach furthest left: 0.75, 1.5 and the forced top tick; only the first two are
    // checked.
    ASSERT_EQ(Majors.size(), 3u);
    EXPECT_NEAR(Majors[0], 0.75, 1e-6);
    EXPECT_NEAR(Majors[1], 1.5, 1e-6);
    EXPECT_NE(Chart->Find_Text("0.75"), nullptr);
    EXPECT_NE(Chart->Find_Text("1.50"), nullptr);
}

TEST_F(ProfileComparisonChart, SameRecordTwiceDrawsTwoCurves) {
    Fill({Record_Plan{}, Record_Plan{}});
    ASSERT_TRUE(Draw());
    // 20 cans: 19 segments each, no closing segment.
    EXPECT_EQ(Lines_In(*Chart, Comparison_Slot_Colour(1)), 19);
    EXPECT_GE(Lines_In(*Chart, Comparison_Slot_Colour(0)), 19);
    // The first slot's name follows a colon; the second slot's is printed bare. Both are padded to
    // a fixed width.
    EXPECT_NE(Legend->Find_Text(": Spray               "), nullptr);
    EXPECT_NE(Legend->Find_Text("Spray               "), nullptr);
}

struct Legend_Case {
    std::int16_t Unit_System;
    // The order in which the legend rows print these values.
    std::vector<QString> Values; // pressure, riser, radius, arc, flow
};

TEST_F(ProfileComparisonChart, LegendInEitherSystem) {
    const Legend_Case Cases[] = {
        {English_System, {"40.00psi", "12.0in", "41'", QStringLiteral("360°"), "5.00gpm"}},
        {Metric_System, {"275.80kPa", "30.5cm", "12M", QStringLiteral("360°"), "18.93lpm"}},
    };
    for (const Legend_Case& C : Cases) {
        // Only the system in force changes; the record stays English and is converted when drawn.
        State.Units.Unit_System = C.Unit_System;
        Fresh_Canvases();
        Slots = {};
        Fill({Record_Plan{}, Record_Plan{}});
        ASSERT_TRUE(Draw());
        for (const QString& V : C.Values) {
            EXPECT_NE(Legend->Find_Text(": " + V), nullptr) << V.toStdString();
            EXPECT_NE(Legend->Find_Text(V), nullptr) << V.toStdString();
        }
        // The bare pressure is the second slot's value, so it must carry slot 1's colour.
        const Recorded_Op* Second = Legend->Find_Text(C.Values[0]);
        ASSERT_NE(Second, nullptr);
        EXPECT_EQ(Second->Color, Comparison_Slot_Colour(1));
    }
}

TEST_F(ProfileComparisonChart, MixedUnitsAreAllShownInMetric) {
    // English units chosen, but one record is metric: everything is metric.
    Fill({Record_Plan{}, Metric_Plan()});
    const std::optional<Comparison_Curves> Data = Draw();
    ASSERT_TRUE(Data);
    EXPECT_TRUE(Data->Show_Metric);
    // The English record's 0.8 in/hr and 2 ft become mm/hr and metres.
    EXPECT_NEAR(Data->Curves[0].Rates[1], 0.8 * 25.4, 1e-3);
    EXPECT_NEAR(Data->Curves[0].Axis_Length, 40 * 0.3048, 1e-4);
    EXPECT_NEAR(Data->Curves[0].Radius, 41 * 0.3048, 1e-4);
    // The metric record is read as stored: 80 / 10 = 8 mm/hr, and 20 cans at 0.61 m make 12.2 m.
    EXPECT_NEAR(Data->Curves[1].Rates[1], 8.0, 1e-5);
    EXPECT_NEAR(Data->Curves[1].Axis_Length, 20 * 0.61, 1e-4);

    // Slot 0's 40 psi is converted to 275.80 kPa; slot 1's 300 kPa and 30 cm are shown as stored.
    EXPECT_NE(Legend->Find_Text(": 275.80kPa"), nullptr);
    EXPECT_NE(Legend->Find_Text("300.00kPa"), nullptr);
    EXPECT_NE(Legend->Find_Text("30.0cm"), nullptr);
    EXPECT_NE(Chart->Find_Text("mm/Hr"), nullptr);
    EXPECT_NE(Chart->Find_Text("Distance in Meters"), nullptr);
    EXPECT_EQ(Chart->Find_Text("In/Hr"), nullptr);
    // The English curve stands at its converted rate.
    bool Found = false;
    for (const Recorded_Op& Op : Chart->Ops()) {
        // A segment of slot 0 starts at 20.32, so the curve is plotted in mm/hr rather than in/hr.
        if (Op.What == Recorded_Op::Kind::Line && Op.Color == Comparison_Slot_Colour(0) &&
            std::fabs(Op.A.y() - 20.32) < 1e-3) {
            Found = true;
        }
    }
    EXPECT_TRUE(Found);
    // Afterwards the units in force stand again, whole: no metric captions
    // with English factors, or the other way round.
    Unit_State English;
    // A fresh English state gives the expected factors, so the comparison checks every factor at
    // once.
    Set_English_Units(English);
    EXPECT_EQ(State.Units.Cur_Units, English.Cur_Units);
    EXPECT_EQ(State.Units.Value_Round, 1000);
    EXPECT_EQ(State.Units.Unit_System, English_System);
}

TEST_F(ProfileComparisonChart, EmptySlotIsSkipped) {
    Record_Plan None;
    // A count of 0 leaves slot 0 with no usable curve. Its legend rows, including "Mfg.", are left
    // out.
    None.Num_Catchments = "0";
    Fill({None, Record_Plan{}});
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Legend->Find_Text("Mfg."), nullptr);
    EXPECT_NE(Legend->Find_Text("40.00psi"), nullptr);
    EXPECT_EQ(Lines_In(*Chart, Comparison_Slot_Colour(1)), 19);
    // The axis follows slot 1 alone, whose 40 ft leg gives 50.
    EXPECT_EQ(State.Settings.X_Max, 50.0f);
}

TEST_F(ProfileComparisonChart, NothingSelectedDrawsDefaultAxes) {
    ASSERT_TRUE(Draw());
    // With every slot empty the axes fall back to 10 by 0.5, and there is neither a legend nor a
    // message.
    EXPECT_EQ(State.Settings.X_Max, 10.0f);
    EXPECT_EQ(State.Settings.Y_Max, 0.5f);
    EXPECT_TRUE(Legend->Texts().empty());
    EXPECT_TRUE(Script->Messages().empty());
}

struct Undrawable_Case {
    const char* What;
    Record_Plan Plan;
    bool Custom_X_Of_Zero;
    // Expected text after the heading and blank line; record failures name the slot they came
    // from.
    std::string Reason; // below "Can't display profile!"
};

std::vector<Undrawable_Case> Undrawable_Cases() {
    Record_Plan No_Time;
    No_Time.Duration = "0";
    Record_Plan Too_Many;
    Too_Many.Num_Catchments = "61";
    Record_Plan Negative;
    Negative.Num_Catchments = "-5";
    // Every bad record goes into the second slot, hence "Profile 2".
    const auto In_Slot_2 = [](Load_Status S) { return "Profile 2: " + Load_Status_Text(S); };
    return {
        {"no test duration", No_Time, false, In_Slot_2(Load_Status::Bad_Duration)},
        {"61 cans", Too_Many, false, In_Slot_2(Load_Status::Too_Many_Catchments)},
        {"negative can count", Negative, false, In_Slot_2(Load_Status::Negative_Catchments)},
        {"custom X maximum of 0", Record_Plan{}, true, Axis_Failure_Text()},
    };
}

// Exactly one message and one beep: a failure must be reported once, not once per slot or per
// step.
void Expect_Failure_Said(const platform::Scripted_Dialogs& Script, const Undrawable_Case& C) {
    ASSERT_EQ(Script.Messages().size(), 1u);
    EXPECT_EQ(Script.Messages()[0].Text.toStdString(), "Can't display profile!\n\n" + C.Reason);
    EXPECT_EQ(Script.Messages()[0].Title, "PROFILE");
    EXPECT_EQ(Script.Beeps(), 1);
}

TEST_F(ProfileComparisonChart, UndrawableRecordOrAxisSaysSo) {
    for (const Undrawable_Case& C : Undrawable_Cases()) {
        SCOPED_TRACE(C.What);
        Fresh_Canvases();
        Slots = {};
        Script->Clear_Log();
        // The record that cannot be drawn stands in the second slot.
        Fill({Record_Plan{}, C.Plan});
        // -1 selects the custom X maximum and 0 the automatic one; the maximum is 0 in both cases.
        State.Settings.X_Custom = C.Custom_X_Of_Zero ? -1 : 0;
        State.Settings.X_Max = 0;
        EXPECT_FALSE(Draw());
        Expect_Failure_Said(*Script, C);
        // No black lines means no axes were drawn, on top of the empty legend.
        EXPECT_EQ(Lines_In(*Chart, Qt::black), 0);
        EXPECT_TRUE(Legend->Texts().empty());
    }
}

// The box a recorded text covers, in the canvas's user units (y upward).
QRectF Text_Box(const platform::Canvas& C, const Recorded_Op& Op) {
    // The box hangs below the text's anchor by its height; fabs keeps the height positive whatever
    // sign Text_Height gives.
    const double W = C.Text_Width(Op.Text);
    const double H = std::fabs(C.Text_Height(Op.Text));
    return {Op.A.x(), Op.A.y() - H, W, H};
}

TEST_F(ProfileComparisonChart, RateCaptionKeepsClearOfTheValues) {
    struct Case {
        double Points;
        bool Moved_Up; // the caption leaves the middle of the axis
    };
    Record_Plan P = Metric_Plan();
    // Stored 510 / 10 = 51 mm/hr, so Y_Max is 51 and the middle label reads 25.50.
    P.Stored = 510; // 51 mm/hr: the middle value reads 25.50
    for (const Case& C : {Case{10, false}, Case{20, true}}) {
        SCOPED_TRACE(C.Points);
        Fresh_Canvases();
        Slots = {};
        Fill({P});
        Chart->Set_Font_Size(C.Points);
        ASSERT_TRUE(Draw());
        ASSERT_EQ(State.Settings.Y_Max, 51.0f);
        const Recorded_Op* Caption = Chart->Find_Text("mm/Hr");
        ASSERT_NE(Caption, nullptr);
        const QRectF Caption_Box = Text_Box(*Chart, *Caption);
        for (const char* Value : {"51.00", "25.50", "0.00"}) {
            const Recorded_Op* Label = Chart->Find_Text(Value);
            ASSERT_NE(Label, nullptr) << Value;
            EXPECT_FALSE(Caption_Box.intersects(Text_Box(*Chart, *Label))) << Value;
        }
        // At 10 points the caption fits at mid-axis. At 20 points it must rise above 60% of 51
        // (30.6) to avoid the labels.
        EXPECT_EQ(Caption_Box.center().y() > 51.0 * 0.6, C.Moved_Up);
    }
}

TEST_F(ProfileComparisonChart, LegendColonsStandClearOfEveryLabel) {
    Fill({Record_Plan{}});
    ASSERT_TRUE(Draw());
    double Colon_X = -1;
    for (const QString& Label : Comparison_Legend_Labels()) {
        const Recorded_Op* Op = Legend->Find_Text(Label);
        ASSERT_NE(Op, nullptr) << Label.toStdString();
        // The value with its colon is printed on the same row.
        std::optional<Recorded_Op> Value;
        for (const Recorded_Op& T : Legend->Texts()) {
            // The value is the text that starts with ": " and sits on the label's row.
            if (T.A.y() == Op->A.y() && T.Text.startsWith(": ")) {
                Value = T;
            }
        }
        ASSERT_TRUE(Value.has_value()) << Label.toStdString();
        if (Colon_X < 0) {
            Colon_X = Value->A.x();
        }
        // All values share one colon column, and it lies past the widest label plus a space.
        EXPECT_EQ(Value->A.x(), Colon_X) << Label.toStdString();
        EXPECT_GE(Value->A.x(), Op->A.x() + Legend->Text_Width(Label + " ")) << Label.toStdString();
    }
}

TEST_F(ProfileComparisonChart, PressureIsConvertedOnceForListAndLegend) {
    Record_Plan P;
    P.Pressure = "30";
    Unit_State Metric;
    Set_Metric_Units(Metric);
    // 30 psi is 206.85 kPa; each place rounds it only by its own pattern.
    EXPECT_EQ(Comparison_Line(Make_Record(P), Metric.Cur_Units), "Spray A 12 @ 206.9");
    EXPECT_EQ(Comparison_Legend_Values(Make_Record(P), Profile_Curve{}, Metric.Cur_Units)[3],
              "206.85kPa");
}

// ---- The printed page -----------------------------------------------------

class ProfileComparisonPrint : public ProfileComparisonChart {
protected:
    ProfileComparisonPrint() {
        // The organisation name prints as the heading line, which Tops_Of finds by its exact text.
        State.Reports.Org_Name = "Test Lab";
        State.Settings.Dens_Color = -1;
    }
    // Draws first, so that the axes are those the window leaves.
    void Print() {
        ASSERT_TRUE(Draw());
        Print_Comparison(Printer, State, Slots);
    }
    // The y of every printed text equal to Text, in print order.
    std::vector<double> Tops_Of(const QString& Text) const {
        std::vector<double> Tops;
        for (const Recorded_Op& Op : Printer.Texts()) {
            if (Op.Text == Text) {
                Tops.push_back(Op.A.y());
            }
        }
        return Tops;
    }

    platform::Recording_Canvas Printer;
};

TEST_F(ProfileComparisonPrint, PrintStacksBoxesPerSlot) {
    Record_Plan None;
    None.Num_Catchments = "0";
    // The empty middle slot gets no box, so only slots 1 and 3 are printed and numbered.
    Fill({Record_Plan{}, None, Record_Plan{}});
    Print();
    const std::vector<double> Boxes = Tops_Of("Sprinkler Name");
    ASSERT_EQ(Boxes.size(), 2u);
    // Consecutive boxes stand 16 units apart.
    EXPECT_NEAR(Boxes[1] - Boxes[0], 16, 1e-6);
    // One set of heading lines, printed at the same place for each box.
    const std::vector<double> Heads = Tops_Of("Test Lab");
    ASSERT_EQ(Heads.size(), 2u);
    EXPECT_EQ(Heads[0], Heads[1]);

    EXPECT_NE(Printer.Find_Text(" 1"), nullptr);
    EXPECT_NE(Printer.Find_Text(" 3"), nullptr);
    EXPECT_EQ(Printer.Find_Text(" 2"), nullptr);
    const QString Radius = ") Sprinkler Radius of Throw per ASAE Standard S398.1: 41 Feet  ";
    EXPECT_NE(Printer.Find_Text("1" + Radius), nullptr);
    EXPECT_NE(Printer.Find_Text("3" + Radius), nullptr);
    EXPECT_EQ(Printer.Find_Text("2" + Radius), nullptr);
    // Slot 2 prints in its colour, under a green grid.
    EXPECT_EQ(Lines_In(Printer, Comparison_Slot_Colour(2)), 20);
    EXPECT_GT(Lines_In(Printer, QColor(0, 255, 0)), 0);
    EXPECT_FALSE(Printer.Document_Open());
    EXPECT_FALSE(State.Reports.Print_Err);
    // After printing, the current test is the last record printed, the one in slot 2.
    EXPECT_EQ(State.Cur_Test, *Slots.Selected_Profiles[2]);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ProfileComparisonPrint, PrintLabelsFollowTheMajorStep) {
    Record_Plan Low;
    Record_Plan High;
    High.Stored = 1200;
    Fill({Low, High});
    Print();
    // Y labels follow the 0.75 major step to 1.50; X labels include 0, 10 and 50.
    for (const char* Label : {"0.00", "0.75", "1.50", "0", "10", "50", "In/Hr"}) {
        EXPECT_NE(Printer.Find_Text(Label), nullptr) << Label;
    }
}

TEST_F(ProfileComparisonPrint, PrintOfMixedUnitsIsMetric) {
    Fill({Record_Plan{}, Metric_Plan()});
    Print();
    int Metres = 0;
    for (const Recorded_Op& Op : Printer.Texts()) {
        if (Op.Text.contains("Radius of Throw")) {
            EXPECT_TRUE(Op.Text.endsWith(" Meters")) << Op.Text.toStdString();
            ++Metres;
        }
    }
    // Both radius lines are in metres; 41 ft becomes 12 Meters.
    EXPECT_EQ(Metres, 2);
    EXPECT_NE(Printer.Find_Text("1) Sprinkler Radius of Throw per ASAE Standard S398.1: 12 Meters"),
              nullptr);
    EXPECT_NE(Printer.Find_Text("mm/Hr"), nullptr);
    Unit_State English;
    Set_English_Units(English);
    EXPECT_EQ(State.Units.Cur_Units, English.Cur_Units) << "the units in force stand again";
    EXPECT_EQ(State.Units.Value_Round, 1000);
}

TEST_F(ProfileComparisonPrint, UnprintableSelectionSaysWhyAndPrintsNothing) {
    for (const Undrawable_Case& C : Undrawable_Cases()) {
        SCOPED_TRACE(C.What);
        Slots = {};
        Fill({Record_Plan{}, C.Plan});
        State.Settings.X_Custom = C.Custom_X_Of_Zero ? -1 : 0;
        // Record cases get a valid X maximum of 50, so only the record can fail.
        State.Settings.X_Max = C.Custom_X_Of_Zero ? 0.0f : 50.0f;
        State.Settings.X_Major = 10;
        Script->Clear_Log();
        platform::Recording_Canvas Page;
        Print_Comparison(Page, State, Slots);
        Expect_Failure_Said(*Script, C);
        // A failure found before printing leaves the page untouched, with no op recorded and no
        // document opened.
        EXPECT_TRUE(Page.Ops().empty());
        EXPECT_FALSE(Page.Document_Open());
    }
}

TEST_F(ProfileComparisonPrint, PrinterFailureStopsWithOneMessage) {
    Fill({Record_Plan{}, Record_Plan{}});
    ASSERT_TRUE(Draw());
    platform::Recording_Canvas Whole;
    Print_Comparison(Whole, State, Slots);
    // One clean run gives the op count, from which the failure points below are chosen.
    const int Total = static_cast<int>(Whole.Ops().size());
    ASSERT_GT(Total, 20);

    // In the first header, in the second, in the chart and in the last line.
    for (const int At : {1, Total / 4, Total / 2, Total - 2}) {
        platform::Recording_Canvas Failing;
        // Makes op number At fail, so printing stops part way at a chosen point.
        Failing.Fail_At(At);
        Script->Clear_Log();
        // Print_Err is cleared before each run, so the check below sees only this run's result.
        State.Reports.Print_Err = false;
        Print_Comparison(Failing, State, Slots);
        const std::vector<platform::Shown> Said = Script->Messages();
        ASSERT_EQ(Said.size(), 1u) << "failure at " << At;
        EXPECT_EQ(Said[0].Text, "Printer Error");
        EXPECT_EQ(Said[0].Title, "OLPRA");
        EXPECT_EQ(Said[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_TRUE(State.Reports.Print_Err);
        EXPECT_FALSE(Failing.Document_Open());
        // Printing stops at the failure and does not go on to draw the rest.
        EXPECT_LT(Failing.Ops().size(), Whole.Ops().size());
    }
}

// ---- The window -----------------------------------------------------------

TEST_F(ProfileComparisonChart, WindowDrawsCopiesAndPrints) {
    Fill({Record_Plan{}});
    bool Printed = false;
    bool Shown = false;
    // Handles the modal dialog. Dialogs other than the comparison window are answered with 0 and
    // left alone.
    Script->On_Modal([&](QDialog& D) {
        auto* Frm = dynamic_cast<Multi_Profile_Frm*>(&D);
        if (Frm == nullptr) {
            return 0;
        }
        Shown = true;
        EXPECT_EQ(Frm->windowTitle(), "Profile Comparison");
        EXPECT_TRUE(Frm->Drawn());
        Frm->Comparison_Toolbar_Click("Copy to Clipboard");
        const QImage Copy = QGuiApplication::clipboard()->image();
        // The copied image is two pixels narrower and two shorter than the picture box's image.
        EXPECT_EQ(Copy.width(), Frm->Pic_Prof->Image().width() - 2);
        EXPECT_EQ(Copy.height(), Frm->Pic_Prof->Image().height() - 2);
        Frm->Comparison_Toolbar_Click("Print");
        // An unknown button name must do nothing and raise no message.
        Frm->Comparison_Toolbar_Click("Nothing");
        return 0;
    });
    // The printer factory sets Printed, which shows the Print button asked for a printer canvas.
    Display_Comparison(State, Slots, nullptr, [&]() -> std::unique_ptr<platform::Canvas> {
        auto C = std::make_unique<platform::Recording_Canvas>();
        Printed = true;
        return C;
    });
    EXPECT_TRUE(Shown);
    EXPECT_TRUE(Printed);
    EXPECT_TRUE(Script->Messages().empty());
}

} // namespace
} // namespace olpra
