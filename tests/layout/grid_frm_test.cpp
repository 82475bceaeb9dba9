// The layout window's frame: load, the phases' control states, Set_Mode,
// the toolbars by key, the unit switch, the toggles, the entry boxes,
// closing and the main window's ways of showing it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "grid_frm_fixture.h"
#include "grids/full_grids.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

using test::Grid_Frm_Fixture;

// Adds lookups of toolbar buttons by key, key typing into entry boxes, and a check of a phase's
// whole control table.
class GridFrm : public Grid_Frm_Fixture {
protected:
    // Buttons.at throws for an unknown key, so a wrong key fails the test rather than reading a
    // null button.
    bool Button_On(const char* Key) {
        return Window->Buttons.at(QString::fromLatin1(Key))->isEnabled();
    }
    bool Pressed(const char* Key) {
        return Window->Buttons.at(QString::fromLatin1(Key))->isChecked();
    }
    // Types Key into Box through the window's key handling; true when the
    // box took it.
    static bool Type(QLineEdit* Box, int Key, const QString& Text) {
        // The press goes straight to the box, so any filter on it sees the key exactly as a user's
        // key would reach it.
        const QString Before = Box->text();
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
        QApplication::sendEvent(Box, &Press);
        // Return changes no text, so it is counted as taken. Any other key counts only if it
        // changed the text, which means a filtered key and an accepted key that changes nothing
        // look the same.
        return Box->text() != Before || Key == Qt::Key_Return;
    }
    static bool Type(QLineEdit* Box, char C) {
        // Only '/' and digits get their own key codes; every other character, '.' included, goes
        // as Qt::Key_A carrying the real character as text. A filter that passes '.' or refuses
        // 'a' must therefore decide by the text. Example: '7' becomes Qt::Key_0 + 7, which is
        // Qt::Key_7.
        return Type(Box,
                    C == '/'                 ? Qt::Key_Slash
                    : (C >= '0' && C <= '9') ? Qt::Key_0 + (C - '0')
                                             : Qt::Key_A,
                    QString(QChar(C)));
    }
    // Every row of Phase agrees with the window, and every name is a control.
    void Expect_Phase(Layout_Phase Phase, const char* Label) {
        // Phase_Control_Of gives the state a name ends with in that phase, so a name listed twice
        // is checked against its final row. A missing result fails the ASSERT. Shown or Enabled
        // left empty means the phase leaves that side alone, and it is not checked.
        for (const Phase_Control_State& Row : Phase_Controls(Phase)) {
            const auto Final = Phase_Control_Of(Phase, Row.Name);
            ASSERT_TRUE(Final);
            if (Final->Shown) {
                EXPECT_EQ(Window->Control_Shown(Row.Name), *Final->Shown)
                    << Label << ": " << Row.Name << " shown";
            }
            if (Final->Enabled) {
                EXPECT_EQ(Window->Control_Enabled(Row.Name), *Final->Enabled)
                    << Label << ": " << Row.Name << " enabled";
            }
        }
    }
};

// ---- Load ------------------------------------------------------------------------

TEST_F(GridFrm, LoadLeavesTheNoLayoutStateWithTheDrawingSettings) {
    // Values that differ from load's defaults, so the resets below are visible: Point_Size 14 goes
    // back to 10, and Auto_Rotate false comes back on.
    State.Layout.Auto_Rotate = false;
    State.Layout.Point_Size = 14;
    State.Layout.Lay_Width = 20;
    State.Layout.Lay_Height = 15;
    Open();
    const Layout_State& L = State.Layout;
    Expect_Phase(Layout_Phase::Load, "load");

    EXPECT_FALSE(L.Layout_Open);
    EXPECT_EQ(L.Point_Size, 10);
    EXPECT_EQ(L.Border_Units, 3);
    EXPECT_EQ(L.Divisions, 1.0f);
    EXPECT_EQ(L.Unit_Length, 1.0f);
    EXPECT_EQ(L.Srch_Arc, 90);
    EXPECT_EQ(L.Picked_Head, -1);
    EXPECT_EQ(L.Num_Pts(), 0);
    EXPECT_EQ(L.Poly_Info.size(), 1u);
    // These match the arc box's rule of the start angle in degrees times π/180 minus 2π. Type 0
    // starts as the arc for 90 degrees would (-3π/2), and type 2 ends at -π/2.
    EXPECT_FLOAT_EQ(L.Spr_Types[0].Shape1, -4.712389f);
    EXPECT_FLOAT_EQ(L.Spr_Types[2].Shape2, -1.570796f);

    // Automatic rotation always starts on.
    EXPECT_TRUE(L.Auto_Rotate);
    EXPECT_TRUE(Window->Mnu_Rotate[1]->isChecked());
    EXPECT_TRUE(Pressed("Auto Rotate"));
    EXPECT_TRUE(Pressed("English Units"));
    EXPECT_FALSE(Pressed("Metric Units"));
    EXPECT_TRUE(Window->Mnu_English->isChecked());

    // The nine commands on a layout and Copy Densogram are off; the rest on.
    for (const char* Off :
         {"Edit Grid", "Change Heads", "Run Time", "Backup", "Fill Across", "Fill Down",
          "Fill Across Down", "Degree", "Save Layout File", "Copy Densogram"}) {
        EXPECT_FALSE(Button_On(Off)) << Off;
    }
    for (const char* On : {"New Layout File", "Open Layout File", "Data Directory",
                           "Edit Sprinklers", "Printer Setup", "RQK", "English Units",
                           "Metric Units", "Auto Rotate", "Outside Place"}) {
        EXPECT_TRUE(Button_On(On)) << On;
    }
    // The Command menu with Anchor and Draw Sprinklers; Done and SC hidden.
    EXPECT_TRUE(Window->Mnu_Command->menuAction()->isVisible());
    EXPECT_TRUE(Window->Mnu_Anchor->isVisible());
    EXPECT_TRUE(Window->Mnu_Draw_Spr->isVisible());
    EXPECT_FALSE(Window->Mnu_Done->isVisible());
    EXPECT_FALSE(Window->Mnu_SC->isVisible());
    EXPECT_FALSE(Window->Mnu_Tool->menuAction()->isVisible());
    EXPECT_FALSE(Window->Mnu_Fill->menuAction()->isVisible());
    EXPECT_FALSE(Window->Mnu_Exit[1]->isVisible());
    for (QWidget* W :
         {static_cast<QWidget*>(Window->Pic_Grid), Window->Pic_ToolBar,
          static_cast<QWidget*>(Window->HScroll1), static_cast<QWidget*>(Window->VScroll1),
          Window->Pic_Gray[0], Window->Pic_Gray[1], Window->Pic_Gray[2],
          static_cast<QWidget*>(Window->Frm_Sprs)}) {
        EXPECT_FALSE(W->isVisible()) << W->metaObject()->className();
    }
    // The toolbars along the top row.
    EXPECT_EQ(Window->Toolbar1->geometry().top(), 0);
    // At the 900-pixel width Open() sets, Toolbar3, Toolbar4 and Toolbar2 sit at fixed x along the
    // top row. Pic_ToolBar lies below them from y 28, 24 high.
    EXPECT_EQ(Window->Toolbar3->geometry().left(), 470);
    EXPECT_EQ(Window->Toolbar4->geometry().left(), 502);
    EXPECT_EQ(Window->Toolbar2->geometry().left(), 535);
    EXPECT_EQ(Window->Pic_ToolBar->geometry().top(), 28);
    EXPECT_EQ(Window->Pic_ToolBar->height(), 24);
}

TEST_F(GridFrm, LoadInMetricStartsWithHalfMetreUnits) {
    State.Units.Unit_System = Metric_System;
    Set_Metric_Units(State.Units);
    Open();
    // Metric starts with half-metre drawing units, against 1.0 in English units.
    EXPECT_EQ(State.Layout.Unit_Length, 0.5f);
    EXPECT_TRUE(Pressed("Metric Units"));
    EXPECT_FALSE(Pressed("English Units"));
    EXPECT_TRUE(Window->Mnu_Metric->isChecked());
    EXPECT_FALSE(Window->Mnu_English->isChecked());
}

TEST_F(GridFrm, ToolbarButtonsCarryTheirTipsInCreationOrder) {
    Open();
    const std::vector<std::pair<const char*, const char*>> Expected = {
        {"New Layout File", "Create a new layout file"},
        {"Open Layout File", "Open an existing layout file"},
        {"Save Layout File", "Save the current layout file"},
        {"Data Directory", "Change the data directory"},
        {"Edit Sprinklers", "Load sprinklers into selection list"},
        {"Edit Grid", "Change layout characteristics"},
        {"Change Heads", "Change individual heads"},
        {"Run Time", "Modify run times"},
        {"Backup", "Undo last step"},
        {"Fill Across", "Fill in sprinklers across"},
        {"Fill Down", "Fill in sprinklers down"},
        {"Fill Across Down", "Fill in sprinklers across and down"},
        {"Degree", "Set degree of rotation"},
        {"Printer Setup", "Printer setup"},
        {"Copy Densogram", "Copy densogram to clipboard"},
        {"RQK", "Comparison list"},
    };
    const QList<QAction*> Actions = Window->Toolbar1->actions();
    // Toolbar1 holds exactly the 16 listed actions in this order. The other four keys in Buttons
    // (English Units, Metric Units, Auto Rotate, Outside Place) are not on it, which makes the
    // count of 20 below.
    ASSERT_EQ(Actions.size(), static_cast<qsizetype>(Expected.size()));
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        EXPECT_EQ(Actions[static_cast<qsizetype>(I)],
                  Window->Buttons.at(QString::fromLatin1(Expected[I].first)));
        EXPECT_EQ(Actions[static_cast<qsizetype>(I)]->toolTip(),
                  QString::fromLatin1(Expected[I].second));
        EXPECT_FALSE(Actions[static_cast<qsizetype>(I)]->icon().isNull());
    }
    EXPECT_EQ(Window->Buttons.size(), 20u);
}

// ---- Phases ------------------------------------------------------------------------

TEST_F(GridFrm, EachPhaseSetsItsControls) {
    Open();
    Setup_Layout(20, 15);
    // The Enabled lists reuse this struct, and there its Shown field holds the expected enabled
    // state (see the loop further down).
    struct Expect {
        const char* Name;
        bool Shown;
    };
    struct Case {
        Layout_Phase Phase;
        const char* Label;
        std::vector<Expect> Shown;
        std::vector<Expect> Enabled;
    };
    // Names take three forms: a control's name, "Name(n)" for element n of a control array, or
    // "Button:" followed by a Buttons key.
    const std::vector<Case> Cases = {
        {Layout_Phase::Drawing,
         "drawing",
         {{"Cmd_Spr", true},
          {"Img_Tools(2)", true},
          {"Img_Tools(3)", false},
          {"Cmd_Close", false},
          {"Slider1", false},
          {"Mnu_Spr(2)", true},
          {"Mnu_Spr(3)", false},
          {"Mnu_Fill", false},
          {"Mnu_Done", false},
          {"Lbl_Grid", true},
          {"Pic_XY", true},
          {"Mnu_Units", false}},
         {{"Button:Backup", true},
          {"Button:Edit Grid", true},
          {"Button:Fill Across", false},
          {"Button:Degree", false},
          {"Button:Copy Densogram", false},
          {"Button:English Units", false},
          {"Button:Metric Units", false},
          {"mnu_Ad_Comp", false}}},
        {Layout_Phase::Placing,
         "placing",
         {{"Cmd_Spr", false},
          {"Img_Tools(0)", true},
          {"Img_Tools(7)", true},
          {"Cmd_Close", true},
          {"Cmd_SC", false},
          {"Mnu_Spr(2)", false},
          {"Mnu_Spr(3)", true},
          {"Mnu_Spr(10)", true},
          {"Mnu_Fill", true},
          {"Mnu_Done", true},
          {"Mnu_Draw_Spr", false},
          {"Pic_XY", true}},
         {{"Button:Fill Across", true},
          {"Button:Degree", true},
          {"Button:Copy Densogram", false},
          {"Mnu_Run_Time", true},
          {"mnu_Ad_Comp", false}}},
        {Layout_Phase::Densogram,
         "densogram",
         {{"Img_Tools(0)", false},
          {"Cmd_Clear", true},
          {"Cmd_Close", false},
          {"Cmd_SC", true},
          {"Cmd_Grid", true},
          {"Slider1", true},
          {"Pic_XY", false},
          {"Lbl_Grid", false},
          {"Lbl_Xy(1)", true},
          {"Mnu_Edit", false},
          {"Mnu_Tool", false},
          {"Mnu_Command", true},
          {"Mnu_Anchor", false},
          {"Mnu_SC", true},
          {"Mnu_Exit(1)", true}},
         {{"Button:Backup", true},
          {"Button:Copy Densogram", true},
          {"Button:Edit Grid", false},
          {"Button:Run Time", false},
          {"Button:Fill Down", false},
          {"Button:Metric Units", false}}},
    };
    // The phases are applied one after another to the same window, each on top of the last. Each
    // must therefore set every control it lists, whatever the phase before left.
    for (const Case& C : Cases) {
        Window->Apply_Phase(static_cast<int>(C.Phase));
        Expect_Phase(C.Phase, C.Label);
        for (const Expect& E : C.Shown) {
            EXPECT_EQ(Window->Control_Shown(E.Name), E.Shown) << C.Label << ": " << E.Name;
        }
        for (const Expect& E : C.Enabled) {
            EXPECT_EQ(Window->Control_Enabled(E.Name), E.Shown) << C.Label << ": " << E.Name;
        }
        // The strip's row: each button right of the one before it.
        const auto Right_Of = [](const QWidget* W) { return W->x() + W->width(); };
        const Grid_Frm& F = *Window;
        // The strip has one row per phase. Placing puts Clear after the last drawing tool,
        // Img_Tools[7]. The densogram starts at x 0 with Clear. Drawing, the only other case here,
        // puts Clear after Place sprinklers.
        switch (C.Phase) {
        case Layout_Phase::Placing:
            EXPECT_EQ(F.Cmd_Clear->x(), Right_Of(F.Img_Tools[7])) << C.Label;
            EXPECT_EQ(F.Cmd_Close->x(), Right_Of(F.Cmd_Clear)) << C.Label;
            break;
        case Layout_Phase::Densogram:
            EXPECT_EQ(F.Cmd_Clear->x(), 0) << C.Label;
            EXPECT_EQ(F.Cmd_SC->x(), Right_Of(F.Cmd_Clear)) << C.Label;
            EXPECT_EQ(F.Cmd_Grid->x(), Right_Of(F.Cmd_SC)) << C.Label;
            EXPECT_EQ(F.Cmd_Compare->x(), Right_Of(F.Cmd_Grid)) << C.Label;
            break;
        default:
            EXPECT_EQ(F.Cmd_Clear->x(), Right_Of(F.Cmd_Spr)) << C.Label;
            EXPECT_EQ(F.Cmd_Close->x(), Right_Of(F.Cmd_Clear)) << C.Label;
            // The drawing tools and Place sprinklers do not overlap.
            EXPECT_GE(F.Cmd_Spr->x(), Right_Of(F.Img_Tools[2])) << C.Label;
            break;
        }
    }
}

TEST_F(GridFrm, TheWayIntoTheDensogramStaysOffUntilLayoutsAreEvaluated) {
    Open();
    Setup_Layout(20, 15);
    Window->Apply_Phase(static_cast<int>(Layout_Phase::Placing));
    EXPECT_TRUE(Window->Control_Shown("Cmd_Close"));
    EXPECT_TRUE(Window->Mnu_Done->isVisible());
    // Grid_Frm::Evaluation_Built decides whether the way into the densogram can be used. Close and
    // Done are shown in placing either way, but enabled only when it is set.
    EXPECT_EQ(Window->Cmd_Close->isEnabled(), Grid_Frm::Evaluation_Built);
    EXPECT_EQ(Window->Mnu_Done->isEnabled(), Grid_Frm::Evaluation_Built);
}

TEST_F(GridFrm, EveryPhaseNameIsAControl) {
    Open();
    for (const Layout_Phase Phase :
         {Layout_Phase::Load, Layout_Phase::Mode_Settings, Layout_Phase::Drawing,
          Layout_Phase::Placing, Layout_Phase::Densogram}) {
        for (const Phase_Control_State& Row : Phase_Controls(Phase)) {
            // A name the window does not know would be skipped silently.
            EXPECT_TRUE(Window->Control_Known(Row.Name)) << Row.Name;
        }
    }
    // Indices past the highest used (Img_Tools up to 7, Mnu_Spr up to 10) are unknown as well. All
    // three queries answer false for an unknown name.
    for (const char* Unknown : {"Cmd_Nothing", "Img_Tools(8)", "Button:Nothing", "Mnu_Spr(11)"}) {
        EXPECT_FALSE(Window->Control_Known(Unknown)) << Unknown;
        EXPECT_FALSE(Window->Control_Shown(Unknown)) << Unknown;
        EXPECT_FALSE(Window->Control_Enabled(Unknown)) << Unknown;
    }
}

TEST_F(GridFrm, SetModeResetsTheDrawingSettingsAndNothingElse) {
    Open();
    Setup_Layout(30, 20, 12);
    Layout_State& L = State.Layout;
    // A state as the densogram leaves it.
    Window->Apply_Phase(static_cast<int>(Layout_Phase::Densogram));
    L.Place_Phase = true;
    L.Dens_View = true;
    L.Lay_Refined = true;
    L.Results.Stat_SC = 87.5f;
    L.Results.Win_Rows = 4;
    L.Results.Win_Cols = 5;
    // A small map full of 7s. Set_Mode must both resize it and zero it.
    L.Cell_Map.Redim(-1, 5, -1, 5, 7);
    Window->Cur_Tool = 6;
    Window->Tool_Pic_Base = 3;
    Window->Cmd_Clear->setProperty("Tag", QStringLiteral("1"));
    Window->Mnu_Clear->setText(QStringLiteral("&Print"));
    Window->Lbl_Xy[4]->setText(QStringLiteral("Mean 1.2"));
    Window->Pic_ToolBar->hide();

    Window->Set_Mode();

    EXPECT_EQ(L.Cell_Map.Row_Lo(), -1);
    // The map spans one cell beyond the layout on each side: width 30 gives rows -1..31, and
    // height 20 gives columns -1..21.
    EXPECT_EQ(L.Cell_Map.Row_Hi(), 31);
    EXPECT_EQ(L.Cell_Map.Col_Lo(), -1);
    EXPECT_EQ(L.Cell_Map.Col_Hi(), 21);
    for (int X = -1; X <= 31; ++X) {
        for (int Y = -1; Y <= 21; ++Y) {
            ASSERT_EQ(L.Cell_Map(X, Y), 0) << X << "," << Y;
        }
    }
    // -1 is the Stat_SC value Set_Mode leaves in place of a computed one.
    EXPECT_EQ(L.Results.Stat_SC, -1.0f);
    EXPECT_EQ(L.Results.Win_Rows, 0);
    EXPECT_EQ(L.Results.Win_Cols, 0);
    EXPECT_FALSE(L.Lay_Refined);
    // The phase flags are the caller's.
    EXPECT_TRUE(L.Place_Phase);
    EXPECT_TRUE(L.Dens_View);
    EXPECT_EQ(Window->Cur_Tool, 0);
    EXPECT_EQ(Window->Tool_Pic_Base, 0);
    // With point size 12, the canvas starts 12 in from the left. Its top is Border_Units × 12 +
    // 20, which is 3 × 12 + 20 = 56 with the 3 border units load sets.
    EXPECT_EQ(Window->Canvas_Left, 12.0f);
    EXPECT_EQ(Window->Canvas_Top, static_cast<float>(L.Border_Units * 12 + 20));
    EXPECT_EQ(Window->Cmd_Clear->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_EQ(Window->Cmd_Clear->toolTip(), QStringLiteral("Clear all drawing"));
    EXPECT_EQ(Window->Mnu_Clear->text(), QStringLiteral("&Clear"));
    EXPECT_TRUE(Window->Lbl_Xy[4]->text().isEmpty());
    EXPECT_EQ(Window->Cmd_Anchor->toolTip(), QStringLiteral("Anchor polygon tool"));
    // 9301 is the topic F1 on the anchor asks for in the help test at the end.
    EXPECT_EQ(Window->Cmd_Anchor->property("Help_Context").toInt(), 9301);
    EXPECT_EQ(Window->Mnu_Anchor->text(), QStringLiteral("&Anchor"));
    EXPECT_EQ(Window->Pic_Grid->Draw_Style, platform::Line_Style::Dot);
    EXPECT_EQ(Window->Img_Tools[0]->toolTip(), QStringLiteral("Blocking tool with border"));
    EXPECT_EQ(Window->Img_Tools[2]->toolTip(), QStringLiteral("Line drawing tool"));
    // Clear lies right of Place sprinklers, Show densogram right of Clear.
    EXPECT_EQ(Window->Cmd_Clear->x(), Window->Cmd_Spr->x() + Window->Cmd_Spr->width());
    EXPECT_EQ(Window->Cmd_Close->x(), Window->Cmd_Clear->x() + Window->Cmd_Clear->width());
    // Nothing of the layout is shown by Set_Mode itself.
    EXPECT_TRUE(Window->Pic_ToolBar->isHidden());
    Expect_Phase(Layout_Phase::Mode_Settings, "Set_Mode");
    EXPECT_FALSE(Window->Mnu_Fill->menuAction()->isVisible());
    EXPECT_FALSE(Window->Pic_Clrs->isVisible());
}

// ---- Toolbars ------------------------------------------------------------------------

TEST_F(GridFrm, ToolbarOneDispatchesByKeyInAnyCase) {
    Open();
    struct Case {
        const char* Key;
        const char* Call; // what the services saw, or "" for nothing
        bool Printer;
        bool Frame;
    };
    // Keys match in any letter case, but spaces count: "RQK " does nothing. "English Units"
    // belongs to Toolbar2, so Toolbar1 ignores it.
    const std::vector<Case> Cases = {
        {"RQK", "comparison", false, false},  {"rqk", "comparison", false, false},
        {"printer setup", "", true, false},   {"PRINTER SETUP", "", true, false},
        {"Edit Sprinklers", "", false, true}, {"edit SPRINKLERS", "", false, true},
        {"Nothing", "", false, false},        {"RQK ", "", false, false},
        {"English Units", "", false, false},
    };
    for (const Case& C : Cases) {
        Calls.clear();
        Script->Clear_Log();
        // Frm_Sprs is hidden before each case, so its visibility afterwards shows only this call's
        // effect.
        Window->Frm_Sprs->hide();
        Window->Toolbar1_ButtonClick(QString::fromLatin1(C.Key));
        // Only the first service call is compared; an empty log stands for "".
        EXPECT_EQ(Calls.empty() ? std::string() : Calls.front(), C.Call) << C.Key;
        bool Printer = false;
        for (const auto& Shown : Script->Log()) {
            Printer = Printer || Shown.What == platform::Shown::Kind::Printer_Setup;
        }
        EXPECT_EQ(Printer, C.Printer) << C.Key;
        EXPECT_EQ(Window->Frm_Sprs->isVisible(), C.Frame) << C.Key;
    }
    // The buttons themselves reach the dispatcher.
    Calls.clear();
    Window->Buttons.at(QStringLiteral("RQK"))->trigger();
    EXPECT_EQ(Calls, std::vector<std::string>{"comparison"});
}

TEST_F(GridFrm, UnitSwitchSetsUnitsButtonsAndMenus) {
    Open();
    struct Step {
        const char* How; // a toolbar key, or "menu English" / "menu Metric"
        bool Metric;
    };
    // The steps cover keys in mixed case and the menu entries, and repeat each system once, so
    // choosing the system already in force must leave it unchanged.
    const std::vector<Step> Steps = {
        {"Metric Units", true},   {"metric units", true}, {"menu English", false},
        {"ENGLISH UNITS", false}, {"menu Metric", true},  {"English Units", false},
    };
    for (const Step& S : Steps) {
        const QString How = QString::fromLatin1(S.How);
        if (How == QLatin1String("menu English")) {
            Window->Mnu_English->trigger();
        } else if (How == QLatin1String("menu Metric")) {
            Window->Mnu_Metric->trigger();
        } else {
            Window->Toolbar2_ButtonClick(How);
        }
        EXPECT_EQ(State.Units.Unit_System, S.Metric ? Metric_System : English_System) << S.How;
        EXPECT_EQ(State.Layout.Unit_Length, S.Metric ? 0.5f : 1.0f) << S.How;
        // Value_Round switches with the system: 10 in metric, 1000 in English.
        EXPECT_EQ(State.Units.Value_Round, S.Metric ? 10 : 1000) << S.How;
        EXPECT_EQ(Pressed("Metric Units"), S.Metric) << S.How;
        EXPECT_EQ(Pressed("English Units"), !S.Metric) << S.How;
        EXPECT_EQ(Window->Mnu_Metric->isChecked(), S.Metric) << S.How;
        EXPECT_EQ(Window->Mnu_English->isChecked(), !S.Metric) << S.How;
    }
    // A button pressed again by the user shows the system in force.
    Window->Buttons.at(QStringLiteral("English Units"))->trigger();
    EXPECT_TRUE(Pressed("English Units"));
    EXPECT_FALSE(Pressed("Metric Units"));
    // The switch does not mark a layout unsaved.
    EXPECT_FALSE(State.Layout.Lay_Saved);
}

TEST_F(GridFrm, TogglesFlipFlagCheckMarkAndButton) {
    Open();
    struct Case {
        const char* Label;
        std::function<void()> Click;
        bool Layout_State::*Flag;
        QAction* Menu;
        const char* Button;
    };
    // Case order matters, because the state carries over from one case to the next. Each case runs
    // two rounds, which brings its flag back to where it started. Toolbar3 and Toolbar4 toggle
    // whatever key they get, an empty one included.
    const std::vector<Case> Cases = {
        {"Toolbar3, any key", [this] { Window->Toolbar3_ButtonClick(QStringLiteral("x")); },
         &Layout_State::Auto_Rotate, Window->Mnu_Rotate[1], "Auto Rotate"},
        {"Auto Rotate button",
         [this] { Window->Buttons.at(QStringLiteral("Auto Rotate"))->trigger(); },
         &Layout_State::Auto_Rotate, Window->Mnu_Rotate[1], "Auto Rotate"},
        {"Auto Rotate menu", [this] { Window->Mnu_Rotate[1]->trigger(); },
         &Layout_State::Auto_Rotate, Window->Mnu_Rotate[1], "Auto Rotate"},
        {"Toolbar4, any key", [this] { Window->Toolbar4_ButtonClick(QString()); },
         &Layout_State::Outside_Place, Window->Mnu_Outside, "Outside Place"},
        {"Outside button",
         [this] { Window->Buttons.at(QStringLiteral("Outside Place"))->trigger(); },
         &Layout_State::Outside_Place, Window->Mnu_Outside, "Outside Place"},
        {"Outside menu", [this] { Window->Mnu_Outside->trigger(); }, &Layout_State::Outside_Place,
         Window->Mnu_Outside, "Outside Place"},
    };
    for (const Case& C : Cases) {
        for (int Round = 0; Round < 2; ++Round) {
            const bool Before = State.Layout.*C.Flag;
            C.Click();
            const bool After = State.Layout.*C.Flag;
            EXPECT_EQ(After, !Before) << C.Label;
            EXPECT_EQ(C.Menu->isChecked(), After) << C.Label;
            EXPECT_EQ(Pressed(C.Button), After) << C.Label;
        }
    }
}

// ---- Entry boxes -------------------------------------------------------------------------

TEST_F(GridFrm, ArcBoxFiltersKeysWithItsLimit) {
    Open();
    QLineEdit* Arc = Window->Txt_Arc;
    struct Case {
        const char* Text;
        bool Selected;
        char Key;
        bool Taken;
    };
    // The first number is held to 360 on the text the key would make: "36" + '0' gives 360 and is
    // taken, "36" + '1' gives 361 and is refused, "35" + '9' gives 359. '/' passes even after 360,
    // and digits after it are taken. Selected text is replaced, so "999" selected + '7' is just
    // "7". Letters and '.' are always refused.
    const std::vector<Case> Cases = {
        {"", false, '9', true},     {"36", false, '0', true},   {"36", false, '1', false},
        {"360", false, '0', false}, {"360", false, '5', false}, {"360", false, '/', true},
        {"360", true, '5', true},   {"999", true, '7', true},   {"12", false, '/', true},
        {"12", false, 'a', false},  {"12", true, 'a', false},   {"", false, '.', false},
        {"12/", false, '5', true},  {"35", false, '9', true},
    };
    for (const Case& C : Cases) {
        Arc->setText(QString::fromLatin1(C.Text));
        if (C.Selected) {
            Arc->selectAll();
        } else {
            Arc->deselect();
            // With nothing selected and the cursor at the end, the key appends.
            Arc->end(false);
        }
        EXPECT_EQ(Type(Arc, C.Key), C.Taken) << C.Text << " + " << C.Key;
    }
    // The erase key always passes.
    Arc->setText(QStringLiteral("360"));
    Arc->end(false);
    EXPECT_TRUE(Type(Arc, Qt::Key_Backspace, QStringLiteral("\b")));
    EXPECT_EQ(Arc->text(), QStringLiteral("36"));
}

TEST_F(GridFrm, ArcBoxSetsTheVariableArcStart) {
    Open();
    struct Case {
        const char* Text;
        float Start;
    };
    // The start is the number before any '/' in degrees, times π/180, minus 2π. For example, "180"
    // gives π − 2π = −π, and "12/5" gives 12° ≈ 0.20944 − 6.283185 ≈ −6.073746. Text with no
    // number, or no text, gives −2π.
    for (const Case& C : std::vector<Case>{{"abc", -6.283186f},
                                           {"90", -4.712389f},
                                           {"180", -3.141593f},
                                           {"360", 0.0f},
                                           {"12/5", Variable_Arc_Start(12)},
                                           {"", -6.283186f}}) {
        // The 99 is a value no case expects, so a setter that did not run cannot pass.
        State.Layout.Spr_Types[2].Shape1 = 99;
        // Set twice so the change runs even when the text is the same.
        Window->Txt_Arc->setText(QStringLiteral("x"));
        Window->Txt_Arc->setText(QString::fromLatin1(C.Text));
        EXPECT_NEAR(State.Layout.Spr_Types[2].Shape1, C.Start, 1e-6) << C.Text;
    }
    EXPECT_FLOAT_EQ(Variable_Arc_Start(12), -6.073746f);
}

TEST_F(GridFrm, CoordinateBoxesTakeNumbersAndEnterMovesToY) {
    Open();
    Setup_Layout(20, 15);
    // Focus moves only within the active window, so the window is made active before the Enter
    // checks below.
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    QLineEdit* X = Window->Txt_XY[0];
    QLineEdit* Y = Window->Txt_XY[1];
    struct Case {
        char Key;
        bool Taken;
    };
    // Digits and '.' are taken; letters, '/' and '-' are refused. Only '-' and '.' get their own
    // key codes, so for '5' the box must decide by the text.
    for (const Case& C :
         std::vector<Case>{{'5', true}, {'.', true}, {'a', false}, {'/', false}, {'-', false}}) {
        X->clear();
        EXPECT_EQ(Type(X,
                       C.Key == '-'   ? Qt::Key_Minus
                       : C.Key == '.' ? Qt::Key_Period
                                      : Qt::Key_A,
                       QString(QChar(C.Key))),
                  C.Taken)
            << C.Key;
    }
    X->setText(QStringLiteral("4"));
    X->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(X->hasFocus());
    // Enter in X moves focus to Y and leaves X's text as it was.
    Type(X, Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_TRUE(Y->hasFocus());
    EXPECT_EQ(X->text(), QStringLiteral("4"));
    // Enter in Y anchors (the drawing's command) and returns to X.
    Type(Y, Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_TRUE(X->hasFocus());
}

// ---- Other commands ----------------------------------------------------------------------

TEST_F(GridFrm, MenusReachTheirServices) {
    Open();
    Window->Mnu_Single->trigger();
    Window->Mnu_Full_Grid->trigger();
    Window->Mnu_Compare->trigger();
    Window->Mnu_About->trigger();
    // Help items 1 to 5 pass their own index to Show_Help, which gives "help 1" to "help 5".
    for (int I = 1; I <= 5; ++I) {
        Window->Mnu_Help[static_cast<std::size_t>(I)]->trigger();
    }
    EXPECT_EQ(Calls, (std::vector<std::string>{"profiles", "grids", "comparison", "about", "help 1",
                                               "help 2", "help 3", "help 4", "help 5"}));
    // Printer setup is not one of the services; it shows up in the script's log as a Printer_Setup
    // dialog.
    Window->Mnu_Printer_Set->trigger();
    ASSERT_FALSE(Script->Log().empty());
    EXPECT_EQ(Script->Log().back().What, platform::Shown::Kind::Printer_Setup);
}

TEST_F(GridFrm, EditSprinklersShowsTheFrameAndFocusesTheToolsList) {
    Open();
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    // A current tool and a search type set before Edit Sprinklers.
    Window->Cur_Tool = 4;
    State.Layout.Srch_Type = 0;
    Window->Mnu_Edit_Spr->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Window->Frm_Sprs->isVisible());
    // A disabled list is passed over.
    Window->Cmb_Sprs[1]->setEnabled(false);
    // Img_Sprs_Click(1) normally moves focus to list 1; while that list is disabled, focus must
    // not reach it.
    Window->Img_Sprs_Click(1);
    QApplication::processEvents();
    EXPECT_FALSE(Window->Cmb_Sprs[1]->hasFocus());
}

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(GridFrm, ClosingAsksOnlyForAnUnsavedShownLayout) {
    Open();
    // No layout: no question.
    EXPECT_TRUE(Window->Query_Unload());
    EXPECT_TRUE(Script->Messages().empty());

    Setup_Layout(20, 15);
    State.Layout.Lay_Saved = true;
    EXPECT_TRUE(Window->Query_Unload());
    EXPECT_TRUE(Script->Messages().empty());

    State.Layout.Lay_Saved = false;
    // Cancel refuses the close. The question comes as one Yes/No/Cancel message with an
    // exclamation icon and a single beep.
    Script->Answer(platform::Msg_Result::Cancel);
    EXPECT_FALSE(Window->Query_Unload());
    ASSERT_EQ(Script->Messages().size(), 1u);
    const auto Asked = Script->Messages().front();
    EXPECT_EQ(Asked.Text, QStringLiteral("The current file has not been saved, save it now?"));
    EXPECT_EQ(Asked.Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Asked.Icon, platform::Msg_Icon::Exclamation);
    EXPECT_EQ(Asked.Buttons, platform::Msg_Buttons::Yes_No_Cancel);
    EXPECT_EQ(Script->Beeps(), 1);

    // No closes without saving, so Query_Unload allows it.
    Script->Answer(platform::Msg_Result::No);
    EXPECT_TRUE(Window->Query_Unload());
}

TEST_F(GridFrm, CloseLayoutReturnsToTheNoLayoutState) {
    Open();
    Setup_Layout(20, 15);
    EXPECT_TRUE(Window->Mnu_Exit[1]->isVisible());
    // The unit buttons are off while a layout is open, and come back on once it is closed.
    EXPECT_FALSE(Button_On("Metric Units"));

    // Refused: everything stays.
    Script->Answer(platform::Msg_Result::Cancel);
    Window->Mnu_Exit[1]->trigger();
    EXPECT_TRUE(Window->Pic_Grid->isVisible());
    EXPECT_TRUE(State.Layout.Layout_Open);

    // The strip's close button: a saved layout closes without a question.
    State.Layout.Lay_Saved = true;
    // Grid_APR is shown so that closing the layout must hide it along with the rest.
    Window->Grid_APR->show();
    Script->Clear_Log();
    Window->Cmd_X->click();
    EXPECT_TRUE(Script->Messages().empty());
    for (QWidget* W :
         {static_cast<QWidget*>(Window->Pic_Grid), Window->Pic_ToolBar,
          static_cast<QWidget*>(Window->HScroll1), static_cast<QWidget*>(Window->VScroll1),
          Window->Pic_Gray[0], Window->Pic_Gray[1], Window->Pic_Gray[2],
          static_cast<QWidget*>(Window->Grid_APR)}) {
        EXPECT_FALSE(W->isVisible()) << W->metaObject()->className();
    }
    EXPECT_FALSE(State.Layout.Layout_Open);
    EXPECT_FALSE(Window->Mnu_Exit[1]->isVisible());
    EXPECT_TRUE(Button_On("Metric Units"));
    EXPECT_TRUE(Button_On("English Units"));
    // The layout's data stay; closing the window now asks nothing.
    EXPECT_EQ(State.Layout.Lay_Width, 20);
    State.Layout.Lay_Saved = false;
    EXPECT_TRUE(Window->Query_Unload());
    EXPECT_TRUE(Script->Messages().empty());
}

// ---- In the program --------------------------------------------------------------------------

struct Program {
    // INITDIR is stored before Read_Settings runs, so the settings read point at the temporary
    // folder. The default arguments hold only the program name, so no file opens at start.
    explicit Program(const QStringList& Arguments = {QStringLiteral("olpra")}) {
        Store.Save_Setting(QStringLiteral("OLPRA"), QStringLiteral("INITDIR"),
                           Dir.path() + QStringLiteral("/"));
        Program_Folder_Info Info;
        Info.Program_Folder = Dir.path().toStdString();
        Info.Program_Drive = "/";
        Read_Settings(State.Settings, Store, Info);
        Main = std::make_unique<TEMBRIKA>(State, Store, Info, QString());
        // Registering the working windows lets Mnu_Layout and the other items create their child
        // windows.
        Register_Working_Windows(*Main, State);
        Main->resize(1000, 760);
        Main->show();
        Main->MDIForm_Load(Arguments, &About);
    }
    // The children are closed while every member still lives; the destructor body runs before any
    // member is destroyed.
    ~Program() { Main->Close_All_Children(); }

    // Returns the last Grid_Frm among the children, or nullptr when there is none.
    Grid_Frm* Layout() const {
        Grid_Frm* Found = nullptr;
        for (platform::Mdi_Form* F : Main->Children()) {
            if (auto* W = dynamic_cast<Grid_Frm*>(F)) {
                Found = W;
            }
        }
        return Found;
    }

    QTemporaryDir Dir;
    // While the Program lives, the program sees the screen test::Screen_640() describes.
    platform::Fixed_Screen Fixed{test::Screen_640()};
    platform::Scoped_Script Script;
    Program_State State;
    platform::Memory_Settings_Store Store;
    AboutBox About;
    std::unique_ptr<TEMBRIKA> Main;
};

TEST(GridFrmInProgram, TheLayoutItemAndItsStartLabelShowTheWindowOnce) {
    // Both ways in, the menu item and start label 2, are checked, each in a fresh Program.
    for (const bool By_Label : {false, true}) {
        Program P;
        EXPECT_TRUE(P.Main->Mnu_Layout->isEnabled());
        EXPECT_TRUE(P.Main->Lbl_Cmd[2]->isEnabled());
        if (By_Label) {
            P.Main->Lbl_Cmd_Click(2);
        } else {
            P.Main->Mnu_Layout->trigger();
        }
        Grid_Frm* Window = P.Layout();
        ASSERT_NE(Window, nullptr) << By_Label;
        EXPECT_EQ(Window->windowTitle(), QStringLiteral("Layout"));
        EXPECT_EQ(P.State.Shell.Open_Child_Count, 1);
        // It fills the main window's working area.
        EXPECT_EQ(Window->Sub_Window()->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(Window->Sub_Window()->size(), P.Main->Mdi_Area()->viewport()->size());
        // A second request brings back the same window rather than adding one.
        P.Main->Mnu_Layout->trigger();
        EXPECT_EQ(P.Main->Children().size(), 1u);
        // From it the other windows open, and the grid window leads back.
        Window->Mnu_Full_Grid->trigger();
        EXPECT_EQ(P.Main->Children().size(), 2u);
    }
}

// Whatever the main window's size, the layout window opens inside its
// working area: frame, title bar and close box in sight, no scrolling; and
// it stays inside when the main window shrinks after it opened (as when
// the window manager places the main window only then).
TEST(GridFrmInProgram, TheWindowOpensInsideTheWorkingArea) {
    struct Case {
        QSize Opened_At;
        QSize Then;
    } Cases[] = {{{1000, 760}, {1000, 760}}, {{800, 600}, {800, 600}},  {{640, 480}, {640, 480}},
                 {{520, 400}, {520, 400}},   {{1000, 760}, {640, 480}}, {{800, 600}, {780, 520}}};
    for (const Case& K : Cases) {
        const QSize Size = K.Then;
        SCOPED_TRACE(std::to_string(K.Opened_At.width()) + " x " +
                     std::to_string(K.Opened_At.height()) + ", then " +
                     std::to_string(Size.width()) + " x " + std::to_string(Size.height()));
        Program P;
        P.Main->resize(K.Opened_At);
        QApplication::processEvents();
        P.Main->Mnu_Layout->trigger();
        QApplication::processEvents();
        P.Main->resize(Size);
        QApplication::processEvents();
        Grid_Frm* Window = P.Layout();
        ASSERT_NE(Window, nullptr);
        QMdiArea* Area = P.Main->Mdi_Area();
        const QRect Viewport = Area->viewport()->rect();
        EXPECT_TRUE(Viewport.contains(Window->Sub_Window()->geometry()))
            << Window->Sub_Window()->geometry().width() << " x "
            << Window->Sub_Window()->geometry().height() << " in " << Viewport.width() << " x "
            << Viewport.height();
        EXPECT_FALSE(Area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(Area->verticalScrollBar()->isVisible());
        // Only when OLPRA_SHOT_DIR is set is a picture of the main window saved, named by the
        // opening width and the final width.
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            P.Main->grab().save(QString::fromLocal8Bit(Dir) +
                                QStringLiteral("/layout_in_main_%1_%2.png")
                                    .arg(K.Opened_At.width())
                                    .arg(Size.width()));
        }
    }
}

TEST(GridFrmInProgram, TheOtherWindowsLeadToItAndItsWindowMenuArranges) {
    Program P;
    P.Main->Mnu_Layout->trigger();
    Grid_Frm* Window = P.Layout();
    ASSERT_NE(Window, nullptr);
    Window->Mnu_Full_Grid->trigger();
    Window->Mnu_Single->trigger();
    ASSERT_EQ(P.Main->Children().size(), 3u);
    for (platform::Mdi_Form* F : P.Main->Children()) {
        QAction* Layout_Item = nullptr;
        if (auto* Grids = dynamic_cast<Full_Grids*>(F)) {
            Layout_Item = Grids->Mnu_Layout;
        } else if (auto* Single = dynamic_cast<Profiles*>(F)) {
            Layout_Item = Single->Mnu_Layout;
        } else {
            continue;
        }
        // Each other window's Layout item must bring up the existing layout window, not open
        // another.
        ASSERT_TRUE(Layout_Item->isEnabled());
        Layout_Item->trigger();
        EXPECT_EQ(P.Main->Active_Child(), Window);
        EXPECT_EQ(P.Main->Children().size(), 3u);
    }
    // "Tile &Vertically": side by side, each the full height, or all as
    // tall as the tallest that its controls need (the area scrolls).
    Window->Mnu_Arrange[1]->trigger();
    const auto Subs = P.Main->Mdi_Area()->subWindowList();
    ASSERT_EQ(Subs.size(), 3);
    // The expected height is the viewport's height, or any child's minimum height if larger.
    int Row_Height = P.Main->Mdi_Area()->viewport()->height();
    for (const QMdiSubWindow* Sub : Subs) {
        Row_Height = std::max(Row_Height, Sub->minimumSizeHint().height());
    }
    for (const QMdiSubWindow* Sub : Subs) {
        EXPECT_EQ(Sub->geometry().top(), 0);
        EXPECT_EQ(Sub->height(), Row_Height);
    }
}

TEST(GridFrmInProgram, ALayoutPathOnTheCommandLineShowsTheWindow) {
    QTemporaryDir Files;
    const std::string Path = Files.path().toStdString() + "/Yard.lyt";
    // An empty file is enough: the window must show for the path without a readable layout.
    std::ofstream(Path, std::ios::binary) << "";
    Program P({QStringLiteral("olpra"), QString::fromStdString(Path)});
    Grid_Frm* Window = P.Layout();
    ASSERT_NE(Window, nullptr);
    // The current folder becomes the file's folder, ending in '/'.
    EXPECT_EQ(P.State.Shell.Cur_Dir, Files.path().toStdString() + "/");
    EXPECT_TRUE(Window->isVisible());
    // Opened once: a later Open asks for its file.
    EXPECT_TRUE(P.State.Shell.Startup_File.empty());
}

TEST(GridFrmInProgram, ARefusedClosingKeepsTheWindowAndTheProgram) {
    Program P;
    P.Main->Mnu_Layout->trigger();
    Grid_Frm* Window = P.Layout();
    ASSERT_NE(Window, nullptr);
    Layout_State& L = P.State.Layout;
    L.Lay_Width = 10;
    L.Lay_Height = 10;
    L.Layout_Open = true;
    L.Lay_Saved = false;
    Window->Set_Mode();
    Window->Pic_Grid->show();

    P.Script->Answer(platform::Msg_Result::Cancel);
    // Mnu_Exit[2] closes the whole window, while Mnu_Exit[1] closes only the layout. Cancel to the
    // save question refuses it.
    Window->Mnu_Exit[2]->trigger();
    // Runs any pending deferred deletions, so a window scheduled for deletion is gone before
    // P.Layout() looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(P.Layout(), Window);
    EXPECT_EQ(P.State.Shell.Open_Child_Count, 1);

    P.Script->Answer(platform::Msg_Result::Cancel);
    // The main window's close fails when the unsaved layout window refuses.
    EXPECT_FALSE(P.Main->close());
    EXPECT_EQ(P.Layout(), Window);
    EXPECT_EQ(P.State.Shell.Open_Child_Count, 1);

    // No closes without saving, which removes the window and brings the open-child count to 0.
    P.Script->Answer(platform::Msg_Result::No);
    Window->Mnu_Exit[2]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(P.Layout(), nullptr);
    EXPECT_EQ(P.State.Shell.Open_Child_Count, 0);
}

// ---- Help of the anchor button and of the Open dialog -------------------------------

TEST_F(GridFrm, F1OnTheAnchorAndHelpInTheOpenDialogShowTheirTopics) {
    Open();
    Setup_Layout(10, 5);
    const auto F1 = [this] {
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(Window->Cmd_Anchor, &Press);
    };
    // F1 on the anchor asks for the topic in its Help_Context property, which Set_Mode set to 9301
    // (first call).
    F1();
    // The placing phase's anchor places a sprinkler: its own topic.
    Window->Cmd_Anchor->setProperty("Help_Context", 9302);
    F1();
    State.Layout.Lay_Saved = true; // no save question first
    // No file name comes back, so the Open dialog is cancelled, and only its help callback is
    // used.
    Script->Answer_File(std::nullopt);
    Window->Mnu_Open_Click();
    ASSERT_FALSE(Script->Log().empty());
    ASSERT_EQ(Script->Log().back().What, platform::Shown::Kind::Open_File);
    ASSERT_TRUE(Script->File_Help());
    // The Open dialog's help asks for topic 9100.
    Script->File_Help()();
    EXPECT_EQ(Calls, (std::vector<std::string>{"help 9301", "help 9302", "help 9100"}));
}

} // namespace
} // namespace olpra
