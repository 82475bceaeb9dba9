// A layout opened while the other unit system is chosen: the units are
// chosen from the main window's menu with no window open, the layout window
// is opened from the File menu and the layout from its own.  A layout whose
// heads tell the system they were placed in opens in that system and says
// so: its caption, drawing and evaluation are those of the layout opened in
// its own system.  One that cannot tell opens in the system chosen.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QString>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/tembrika.h"
#include "common/layout_state.h"
#include "common/state.h"
#include "layout/grid_frm.h"
#include "layout/layout_file.h"
#include "layout/sprinkler_list.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "profiles/profile_record.h"
#include "support/profile_fixtures.h"
#include "support/program_world.h"

namespace olpra {
namespace {

using test::Settle;
using test::World;

constexpr float Metres_Per_Foot = 0.3048f;

// A spray: Leg feet (units code " 4") or metres (" 5") at one catch can per
// foot or half metre, wettest at the head.
Test_Info_Rec Spray(const std::string& Code, int Cans, std::int16_t Spacing_Hundredths,
                    const std::string& Leg) {
    Test_Info_Rec R = test::Profile_Record();
    R.Set(Test_Field::Sprinkler_Name, "SPRAY");
    R.Set(Test_Field::Units_Code, Code);
    R.Set(Test_Field::Catch_Spacing, Int_To_Str2(Spacing_Hundredths));
    R.Set(Test_Field::Num_Catchments, std::to_string(Cans));
    R.Set(Test_Field::Leg_Length, Leg);
    for (int K = 0; K <= 60; ++K) {
        R.Set_Catch_Slot(K, std::to_string(K <= Cans ? 300 - 300 * K / (Cans + 1) : 0) + "\r");
    }
    return R;
}

// A 60 x 40 lawn of Unit_Length units, nothing blocked, in the placing
// phase, with full-circle heads of Record of sprays.prf and radius Radius
// every Across units across and Down units down.
std::string Lawn(float Unit_Length, std::int16_t Record, float Radius, float Across, float Down) {
    Layout_State Lay;
    Lay.Lay_Width = 60;
    Lay.Lay_Height = 40;
    Lay.Set_Point_Size = 10;
    Lay.Point_Size = 10;
    Lay.Divisions = 1;
    Lay.Unit_Length = Unit_Length;
    for (float Y = 0; Y <= 40; Y += Down) {
        for (float X = 0; X <= 60; X += Across) {
            Layout_Sprinkler H;
            H.X = X;
            H.Y = Y;
            H.Type_Index = Full_Circle;
            H.Shape1 = 0;
            H.Shape2 = Lay_Two_Pi;
            H.Profile_File = "sprays.prf";
            H.Record_No = Record;
            H.Radius = Radius;
            H.Run_Time_Pct = 100;
            H.Description = "SPRAY";
            Lay.Lay_Heads.push_back(H);
        }
    }
    Lay.Place_Phase = true;
    return Format_Layout_File(Layout_File_From(Lay));
}

// A 30 x 20 layout of half-metre units placed in metric units, all of metric
// data: full circles of the metric spray (record 2, 4 metres) and, between
// them, full strips of the metric strip grid (9 x 9 at half a metre, its
// head in the middle: 2 metres each way, reaching 2.25).  In_Feet: the same
// layout placed in English units, its lengths in feet.
std::string Metric_Data_Lawn(bool In_Feet = false) {
    const float Scale = In_Feet ? 1 / Metres_Per_Foot : 1.0f;
    Layout_State Lay;
    Lay.Lay_Width = 30;
    Lay.Lay_Height = 20;
    Lay.Set_Point_Size = 10;
    Lay.Point_Size = 10;
    Lay.Divisions = 1;
    Lay.Unit_Length = 0.5f * Scale;
    for (float Y = 0; Y <= 20; Y += 10) {
        for (float X = 0; X <= 30; X += 10) {
            Layout_Sprinkler H;
            H.X = X;
            H.Y = Y;
            H.Type_Index = Full_Circle;
            H.Shape2 = Lay_Two_Pi;
            H.Profile_File = "sprays.prf";
            H.Record_No = 2;
            H.Radius = 4 * Scale;
            H.Run_Time_Pct = 100;
            H.Description = "SPRAY";
            Lay.Lay_Heads.push_back(H);
        }
    }
    // Off the grid's lines, so that no layout line samples a strip's edge
    // exactly, where a rounding would take or leave the edge's catches.
    for (float X = 5.25f; X <= 25; X += 10) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = 5.25f;
        H.Type_Index = Full_Strip;
        H.Shape1 = -2;
        H.Shape2 = -2;
        H.Shape3 = 2;
        H.Shape4 = 2;
        H.Profile_File = "strips.dta";
        H.Radius = 2.25f * Scale;
        H.Run_Time_Pct = 100;
        H.Description = "STRIP";
        Lay.Lay_Heads.push_back(H);
    }
    Lay.Place_Phase = true;
    return Format_Layout_File(Layout_File_From(Lay));
}

// Every type's list offers the English spray, selected.
std::string Spray_List() {
    Layout_State Lay;
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        Lay.Spr_Lists[T] = {{"sprays.prf", 1}};
        Lay.Spr_List_Texts[T] = {"SPRAY"};
        Lay.Spr_Types[T].Sel_Index = 0;
    }
    return Format_Sprinkler_List(Sprinkler_List_From(Lay));
}

// What the user sees of an opened layout and of its evaluation.
struct Seen {
    std::string Caption; // the grid label
    QImage Drawing;      // the canvas after Open
    // The unit buttons: which one is pressed, and whether one is enabled.
    bool Metric_Pressed = false;
    bool Buttons_Enabled = false;
    float Type_Radius = 0; // what the full-circle tool places
    std::string Message;   // what Open said
    std::string Status;    // Done's statistics line and rates
    std::string Rates;
    QImage Densogram;
};

// Units > Chosen in the main window with every window closed, then the
// layout window from the File menu and Name of the lawn folder from its
// File menu, and Done.
Seen Open_As_A_User(World& W, const std::string& Name, std::int16_t Chosen) {
    const std::string Lawn_Folder = W.Data + "lawn/";
    // No save question: the layout is as it was opened.
    W.State.Layout.Lay_Saved = true;
    W.As(*W.Main, [&W] { W.Main->Close_All_Children(); });
    Settle();
    // The lawn lies in another folder than the one the user keeps.
    W.State.Shell.Cur_Dir = W.Data;
    W.As(*W.Main, [&W, Chosen] {
        (Chosen == Metric_System ? W.Main->Temp_Metric : W.Main->Temp_English)->trigger();
    });
    W.As(*W.Main, [&W] { W.Main->Mnu_Layout->trigger(); });
    Settle();
    Grid_Frm& F = W.Layout();
    W.Script->Clear_Log();
    W.Script->Answer_File(QString::fromStdString(Lawn_Folder + Name));
    W.As(F, [&F] { F.Mnu_Open->trigger(); });
    Settle();
    Seen S;
    for (const platform::Shown& M : W.Script->Messages()) {
        S.Message += M.Text.toStdString();
    }
    const Layout_State& L = W.State.Layout;
    EXPECT_TRUE(L.Layout_Open) << Name;
    EXPECT_EQ(L.Layout_File, Lawn_Folder + Name);
    S.Caption = F.Lbl_Grid->text().toStdString();
    S.Drawing = F.Pic_Grid->Composed_Image();
    S.Metric_Pressed = F.Buttons.at(QStringLiteral("Metric Units"))->isChecked();
    EXPECT_NE(S.Metric_Pressed, F.Buttons.at(QStringLiteral("English Units"))->isChecked());
    S.Buttons_Enabled = F.Buttons.at(QStringLiteral("Metric Units"))->isEnabled() ||
                        F.Buttons.at(QStringLiteral("English Units"))->isEnabled();
    S.Type_Radius = L.Spr_Types[Full_Circle].Radius;
    EXPECT_TRUE(F.Mnu_Done->isVisible());
    W.As(F, [&F] { F.Mnu_Done->trigger(); });
    Settle();
    EXPECT_TRUE(L.Dens_View) << Name;
    S.Status = F.Lbl_Xy[4]->text().toStdString();
    S.Rates = F.Lbl_Xy[1]->text().toStdString();
    S.Densogram = F.Pic_Grid->Composed_Image();
    return S;
}

// The older format of a layout file of the current format without points
// or polygons: no version line, no description among a head's lines.
std::string Older_Format(const std::string& Bytes) {
    std::vector<std::string> Lines;
    for (std::size_t At = 0; At < Bytes.size();) {
        const std::size_t End = Bytes.find("\r\n", At);
        Lines.push_back(Bytes.substr(At, End - At + 2));
        At = End + 2;
    }
    // The version, the size, no points, no polygons with their one pair,
    // the head count, 13 lines a head and the phase.
    std::string Out = Lines[1] + Lines[2] + Lines[3] + Lines[4] + Lines[5];
    for (std::size_t I = 6; I + 1 < Lines.size(); ++I) {
        if ((I - 6) % 13 != 12) {
            Out += Lines[I];
        }
    }
    return Out + Lines.back();
}

void Put_Lawns(World& W) {
    const std::string Folder = W.Data + "lawn/";
    std::filesystem::create_directories(Folder);
    // 1: an English spray of 12 feet; 2: a metric spray of 4 metres; 3: an
    // English spray without a leg length, which gives no radius; 4: a spray
    // of 82 feet (24.99 metres) that another program put in place of a
    // spray of 25 feet.
    test::Write_Profile_File(Folder + "sprays.prf",
                             {Spray(" 4", 12, 100, "12"), Spray(" 5", 8, 50, "4"),
                              Spray(" 4", 12, 100, ""), Spray(" 4", 12, 100, "82")});
    test::Put(Folder + "strips.dta", test::Grid_File("5", 0.5f, "STRIP"));
    test::Put(Folder + Sprinkler_List_Name, Spray_List());
    // Made in English units: 1-foot units, the spray's 12 feet, heads 12 by
    // 10 feet apart.
    test::Put(Folder + "english.lyt", Lawn(1.0f, 1, 12, 12, 10));
    // Made in metric units: half-metre units, the spray's 3.66 metres,
    // heads 3.75 by 4 metres apart.
    test::Put(Folder + "metric.lyt", Lawn(0.5f, 1, 12 * Metres_Per_Foot, 7.5f, 8));
    test::Put(Folder + "older.lyt", Older_Format(Lawn(1.0f, 1, 12, 12, 10)));
    // Made in metric units of metric data alone.
    test::Put(Folder + "metric_data.lyt", Metric_Data_Lawn());
    test::Put(Folder + "metric_data_in_feet.lyt", Metric_Data_Lawn(true));
    // Data without a radius tell no system.
    test::Put(Folder + "untold.lyt", Lawn(1.0f, 3, 12, 6, 5));
    // Placed in English units with the 25-foot spray: its record replaced,
    // no head tells the system any longer.
    test::Put(Folder + "replaced.lyt", Lawn(1.0f, 4, 25, 12, 10));
}

std::string Name_Of(std::int16_t System) {
    return System == Metric_System ? "metric" : "English";
}

TEST(Opened_Layout_Units, A_Layout_Opens_In_The_System_Its_Heads_Were_Placed_In) {
    struct Case {
        const char* File;
        std::int16_t Made_In;
        const char* Caption;
        float Radius;
    };
    const std::vector<Case> Cases = {
        {"english.lyt", English_System, "&Grid Size: 60.0' x 40.0', 1 Unit = 1.0'", 12},
        {"metric.lyt", Metric_System, "&Grid Size: 30.0M x 20.0M, 1 Unit = 0.5M",
         12 * Metres_Per_Foot},
        // Metric data are metric in a metric layout: never evaluated as
        // they stand under English units and labelled so.
        {"metric_data.lyt", Metric_System, "&Grid Size: 15.0M x 10.0M, 1 Unit = 0.5M",
         12 * Metres_Per_Foot},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        const std::int16_t Other = C.Made_In == Metric_System ? English_System : Metric_System;
        World W;
        Put_Lawns(W);
        const Seen Same = Open_As_A_User(W, C.File, C.Made_In);
        const Seen Crossed = Open_As_A_User(W, C.File, Other);

        // The same system: nothing said, the layout as it was made.
        EXPECT_EQ(Same.Message, "");
        EXPECT_EQ(Same.Caption, C.Caption);
        EXPECT_EQ(Same.Metric_Pressed, C.Made_In == Metric_System);
        EXPECT_FALSE(Same.Buttons_Enabled);
        EXPECT_FLOAT_EQ(Same.Type_Radius, C.Radius);
        EXPECT_EQ(Same.Status.rfind("DU = ", 0), 0U) << Same.Status;
        EXPECT_NE(Same.Status.rfind("DU = 0%", 0), 0U) << Same.Status;
        EXPECT_NE(Same.Rates.find(C.Made_In == Metric_System ? "(mm/Hr)" : "(In/Hr)"),
                  std::string::npos)
            << Same.Rates;

        // The other system chosen: opened in the layout's own, and said so.
        const std::string Made_In = Name_Of(C.Made_In) + " units";
        EXPECT_EQ(Crossed.Message, "This layout was made in " + Made_In +
                                       ": it is drawn and evaluated in " + Made_In +
                                       " while it is open.");
        EXPECT_EQ(Crossed.Caption, Same.Caption);
        EXPECT_EQ(Crossed.Metric_Pressed, Same.Metric_Pressed);
        EXPECT_FALSE(Crossed.Buttons_Enabled);
        // A head placed next throws as far as the ones it joins.
        EXPECT_FLOAT_EQ(Crossed.Type_Radius, C.Radius);
        EXPECT_TRUE(Crossed.Drawing == Same.Drawing) << "the drawing differs";
        EXPECT_EQ(Crossed.Status, Same.Status);
        EXPECT_EQ(Crossed.Rates, Same.Rates);
        EXPECT_TRUE(Crossed.Densogram == Same.Densogram) << "the densogram differs";

        // The choice made in the main window stays the program's.
        W.State.Layout.Lay_Saved = true;
        W.As(*W.Main, [&W] { W.Main->Close_All_Children(); });
        Settle();
        EXPECT_EQ(W.Evaluation_Of_Window(*W.Main).Units.Unit_System, Other);
    }
}

TEST(Opened_Layout_Units, A_Layout_Whose_Heads_Cannot_Tell_Opens_In_The_System_Chosen) {
    World W;
    Put_Lawns(W);
    for (const std::int16_t Chosen : {English_System, Metric_System}) {
        SCOPED_TRACE(Name_Of(Chosen));
        const Seen S = Open_As_A_User(W, "untold.lyt", Chosen);
        EXPECT_EQ(S.Message, "");
        const std::string Mark = Chosen == Metric_System ? "M" : "'";
        EXPECT_EQ(S.Caption,
                  "&Grid Size: 60.0" + Mark + " x 40.0" + Mark + ", 1 Unit = 1.0" + Mark);
        EXPECT_EQ(S.Metric_Pressed, Chosen == Metric_System);
        EXPECT_EQ(W.State.Layout.Lay_Unit_System, Chosen);
        EXPECT_EQ(S.Status.rfind("DU = ", 0), 0U) << S.Status;
    }
}

// A layout whose heads' data give radii but tell no system any longer
// opens in the system chosen and says so; the radius it keeps is given as
// its bare figure, which may be feet or metres, never as "25.0M" for the 25
// feet it was placed with, and never as the radius it has now.
TEST(Opened_Layout_Units, A_Layout_Whose_Heads_No_Longer_Tell_Says_So) {
    World W;
    Put_Lawns(W);
    for (const std::int16_t Chosen : {English_System, Metric_System}) {
        SCOPED_TRACE(Name_Of(Chosen));
        const Seen S = Open_As_A_User(W, "replaced.lyt", Chosen);
        EXPECT_EQ(W.State.Layout.Lay_Unit_System, Chosen);
        EXPECT_EQ(S.Metric_Pressed, Chosen == Metric_System);
        EXPECT_EQ(S.Message.rfind("The unit system this layout was made in cannot be told from "
                                  "its heads' data: it is drawn and evaluated in " +
                                      Name_Of(Chosen) +
                                      " units, the units chosen, while it is open.\n\n",
                                  0),
                  0U)
            << S.Message;
        const std::string Change = Chosen == Metric_System
                                       ? "placed with 25.00 (feet or meters), now 24.99M"
                                       : "placed with 25.0 (feet or meters), now 82.0'";
        EXPECT_NE(
            S.Message.find("head 1 at X = 0.0, Y = 0.0 (sprays.prf, record 4): " + Change + "\n"),
            std::string::npos)
            << S.Message;
        EXPECT_EQ(S.Message.find("placed with 25.0M"), std::string::npos) << S.Message;
        EXPECT_EQ(S.Message.find("placed with 25.0'"), std::string::npos) << S.Message;
    }
}

// The three numbers of a rate line.
std::vector<float> Rates_Of(const std::string& Rates) {
    std::vector<float> Numbers;
    for (const char* Key : {"Min ", "Mean ", "Max "}) {
        const std::size_t At = Rates.find(Key);
        EXPECT_NE(At, std::string::npos) << Rates;
        Numbers.push_back(At == std::string::npos ? 0
                                                  : std::stof(Rates.substr(At + std::strlen(Key))));
    }
    return Numbers;
}

// Metric data placed while English units were in force are converted
// wholly: the radius to feet, the rates to inches per hour.  The layout is
// the metric one in feet and gives its rates divided by 25.4, labelled so.
TEST(Opened_Layout_Units, Metric_Data_In_An_English_Layout_Are_Evaluated_In_English_Units) {
    World W;
    Put_Lawns(W);
    const Seen Metric = Open_As_A_User(W, "metric_data.lyt", Metric_System);
    const Seen English = Open_As_A_User(W, "metric_data_in_feet.lyt", English_System);
    EXPECT_EQ(English.Message, "");
    EXPECT_FALSE(English.Metric_Pressed);
    EXPECT_EQ(English.Caption, "&Grid Size: 49.2' x 32.8', 1 Unit = 1.6'");
    EXPECT_EQ(Metric.Rates.rfind("Appl Rate(mm/Hr): ", 0), 0U) << Metric.Rates;
    EXPECT_EQ(English.Rates.rfind("Appl Rate(In/Hr): ", 0), 0U) << English.Rates;
    const std::vector<float> Mm = Rates_Of(Metric.Rates);
    const std::vector<float> In = Rates_Of(English.Rates);
    for (std::size_t I = 0; I < Mm.size(); ++I) {
        EXPECT_GT(Mm[I], 0) << Metric.Rates;
        // Tenths of a millimetre against thousandths of an inch, each
        // rounded at every head's addition.
        EXPECT_NEAR(In[I] * 25.4f, Mm[I], 0.25f) << Metric.Rates << " / " << English.Rates;
    }
    EXPECT_EQ(English.Status, Metric.Status);
    // The metric spray placed in English units throws its metres in feet.
    const Layout_State& L = W.State.Layout;
    ASSERT_GE(L.Lay_Head_Count(), 1);
    EXPECT_FLOAT_EQ(L.Lay_Heads[1].Radius, 4 / Metres_Per_Foot);
}

// A unit system chosen while a layout is open, from the layout's own Units
// menu or from the main window's, is refused: the layout stays drawn and
// evaluated in its system, and its controls say so.  With no layout open the
// main window's choice goes through the window's own switch, so that its
// buttons and its evaluation change together.
TEST(Opened_Layout_Units, The_Units_Stay_The_Open_Layouts_And_Follow_A_Choice_Before_It) {
    World W;
    Put_Lawns(W);
    const Seen Opened = Open_As_A_User(W, "english.lyt", English_System);
    Grid_Frm& F = W.Layout();
    const auto Agrees = [&W, &F](std::int16_t System) {
        const bool Metric = System == Metric_System;
        EXPECT_EQ(W.State.Layout.Lay_Unit_System, System);
        EXPECT_EQ(W.Evaluation_Of_Window(F).Units.Unit_System, System);
        EXPECT_EQ(F.Buttons.at(QStringLiteral("Metric Units"))->isChecked(), Metric);
        EXPECT_EQ(F.Buttons.at(QStringLiteral("English Units"))->isChecked(), !Metric);
        EXPECT_EQ(F.Mnu_Metric->isChecked(), Metric);
        EXPECT_EQ(F.Mnu_English->isChecked(), !Metric);
    };
    W.As(F, [&F] { F.Mnu_Metric->trigger(); });
    Settle();
    Agrees(English_System);
    W.As(*W.Main, [&W] { W.Main->Temp_Metric->trigger(); });
    Settle();
    Agrees(English_System);
    EXPECT_EQ(F.Lbl_Grid->text().toStdString(), Opened.Caption);
    EXPECT_EQ(F.Lbl_Xy[4]->text().toStdString(), Opened.Status);

    // A new layout window, nothing open in it yet.
    W.State.Layout.Lay_Saved = true;
    W.As(*W.Main, [&W] { W.Main->Close_All_Children(); });
    Settle();
    W.As(*W.Main, [&W] { W.Main->Temp_English->trigger(); });
    W.As(*W.Main, [&W] { W.Main->Mnu_Layout->trigger(); });
    Settle();
    Grid_Frm& New = W.Layout();
    W.As(*W.Main, [&W] { W.Main->Temp_Metric->trigger(); });
    Settle();
    const bool Metric_Pressed = New.Buttons.at(QStringLiteral("Metric Units"))->isChecked();
    EXPECT_TRUE(Metric_Pressed);
    EXPECT_TRUE(New.Mnu_Metric->isChecked());
    EXPECT_EQ(W.Evaluation_Of_Window(New).Units.Unit_System, Metric_System);
    EXPECT_EQ(W.State.Layout.Lay_Unit_System, Metric_System);
}

// A file of the older format gets its heads' descriptions from their data,
// in the system it opens in.
TEST(Opened_Layout_Units, An_Older_Layouts_Descriptions_Are_In_Its_Own_System) {
    World W;
    Put_Lawns(W);
    const Seen S = Open_As_A_User(W, "older.lyt", Metric_System);
    EXPECT_NE(S.Message.find("made in English units"), std::string::npos) << S.Message;
    const Layout_State& L = W.State.Layout;
    ASSERT_EQ(L.Lay_Head_Count(), 30);
    std::set<std::string> Descriptions;
    for (int H = 1; H <= L.Lay_Head_Count(); ++H) {
        Descriptions.insert(L.Lay_Heads[static_cast<std::size_t>(H)].Description);
    }
    EXPECT_EQ(Descriptions, std::set<std::string>{"SPRAY B2 #8 @ 50.0 psi"});
}

} // namespace
} // namespace olpra
