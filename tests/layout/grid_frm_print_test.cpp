// The layout window's print command: Clear in the densogram view opens the
// report dialog, whose run prints on the window's printer with the window's
// grid-size caption.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

#include "grid_frm_fixture.h"
#include "layout/layout_canvas.h"
#include "layout_eval/evaluated_layout.h"
#include "layout_eval/frm_print.h"
#include "layout_eval/sc_frm.h"
#include "platform/recording_canvas.h"
#include "support/kept_recorder.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

using test::Kept_Recorder;

using Kind = platform::Recorded_Op::Kind;

// Same as Grid_Frm_Fixture, except that every printer the window asks for writes into Printed, and
// each request is counted.
class GridFrmPrint : public test::Grid_Frm_Fixture {
protected:
    // The window, loaded, with its prints going to the recorder.
    Grid_Frm& Open_Recorded() {
        // Open() would build fresh services from Make_Services(), whose printer factory comes from
        // the empty Make_Printer member. The services are therefore taken here and their factory
        // replaced before the window is made.
        Grid_Frm_Services S = Make_Services();
        // Each call adds one to Printers_Made and hands out a new Kept_Recorder over the same
        // Printed vector. Ops from successive print runs pile up in Printed, and Printers_Made
        // counts the runs that asked for a printer.
        S.Make_Printer = [this]() -> std::unique_ptr<platform::Canvas> {
            ++Printers_Made;
            return std::make_unique<Kept_Recorder>(Printed);
        };
        Window = std::make_unique<Grid_Frm>(State, S);
        Window->resize(900, 700);
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    // A window in the drawing phase on a 20 x 10 layout, whose state test::Set_Evaluated_Layout
    // then fills as an evaluated layout.
    Grid_Frm& Open_Evaluated() {
        Open_Recorded();
        Setup_Layout(20, 10);
        test::Set_Evaluated_Layout(State);
        return *Window;
    }

    // Needs an exact match on a Text op; a string that is only part of a printed text does not
    // count.
    bool Printed_Text(const QString& Text) const {
        for (const auto& Op : Printed) {
            if (Op.What == Kind::Text && Op.Text == Text) {
                return true;
            }
        }
        return false;
    }

    std::vector<platform::Recorded_Op> Printed;
    int Printers_Made = 0;
};

TEST_F(GridFrmPrint, ClearInTheDensogramViewShowsAFreshDialogThatPrintsWithTheWindowsCaption) {
    Grid_Frm& F = Open_Evaluated();
    // Set_Mode puts Tag back to "0", where Clear means clearing the drawing. With "1" the Clear
    // click goes to the print dialog instead.
    F.Cmd_Clear->setProperty("Tag", QStringLiteral("1"));
    int Shown = 0;
    // Returning 0 when the cast fails lets the script go on, so a wrong dialog is reported by the
    // EXPECT rather than by a crash.
    const auto Act = [&](QDialog& D) {
        ++Shown;
        auto* Dialog = dynamic_cast<Frm_Print*>(&D);
        EXPECT_TRUE(Dialog);
        if (!Dialog) {
            return 0;
        }
        EXPECT_EQ(Dialog->parentWidget(), &F);
        // Every showing starts clear: the dialog keeps nothing.
        for (QCheckBox* Box : Dialog->Chk_Prnt) {
            EXPECT_FALSE(Box->isChecked());
        }
        EXPECT_TRUE(Dialog->Txt_Heading->text().isEmpty());
        // One box ticked and a heading typed, so the heading can be searched for among the
        // recorded ops after the print.
        Dialog->Chk_Prnt[4]->setChecked(true);
        Dialog->Txt_Heading->setText(QStringLiteral("Back yard"));
        Dialog->Cmd_Print->click();
        return Dialog->result();
    };
    // Each Cmd_Clear_Click shows one modal dialog, and the two queued handlers answer them in
    // order.
    Script->On_Modal(Act).On_Modal(Act);
    F.Cmd_Clear_Click();
    F.Cmd_Clear_Click();
    // Two showings and two printers: each print run asks for its own printer.
    EXPECT_EQ(Shown, 2);
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_TRUE(Printed_Text(QStringLiteral("Back yard")));
    // The caption without its access key.
    const QString Caption = Grid_Label(State.Layout, State.Units.Cur_Units);
    ASSERT_TRUE(Caption.startsWith(QLatin1Char('&')));
    EXPECT_TRUE(Printed_Text(Caption.mid(1))) << Caption.toStdString();
}

// Printing leaves the densogram view's commands as they were: SC, the grid
// listing, the comparison entry and the size slider work on afterwards.
TEST_F(GridFrmPrint, PrintingKeepsTheViewsCommands) {
    // The fixture sets Cur_Dir to Data_Folder, so the profile is written where the layout looks
    // for ROTOR.PRF.
    test::Write_Profile_File(Data_Folder + "ROTOR.PRF", {test::Profile_Record()});
    Grid_Frm& F = Open_Recorded();
    // Small enough that the densogram print refines the grid.
    Setup_Layout(20, 10);
    Layout_State& L = State.Layout;
    // The profile's record 1 becomes the only full-circle entry, and it is selected, so
    // Cmd_Spr_Click has a type to place.
    L.Spr_Lists[Full_Circle] = {{"ROTOR.PRF", 1}};
    L.Spr_List_Texts[Full_Circle] = {"ROTOR"};
    L.Spr_Types[Full_Circle].Sel_Index = 0;
    F.Cmd_Spr_Click();
    ASSERT_TRUE(L.Place_Phase);
    // Two full-circle heads (Shape2 = 2π) at x 5 and 15, y 5. With radius 40 each covers the whole
    // 20 x 10 layout. Setup_Layout left one empty slot in Lay_Heads, so after these two pushes
    // Lay_Head_Count() is 2.
    for (const float X : {5.0f, 15.0f}) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = 5;
        H.Type_Index = Full_Circle;
        H.Shape2 = 6.2831853f;
        H.Profile_File = "ROTOR.PRF";
        H.Record_No = 1;
        H.Radius = 40;
        L.Lay_Heads.push_back(H);
    }
    ASSERT_EQ(L.Lay_Head_Count(), 2);
    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);
    // Queues an answer for the next modal: the SC dialog gets Area typed into its window box, then
    // OK, and reports Accepted.
    const auto Answer_SC = [this](const QString& Area) {
        Script->On_Modal([Area](QDialog& D) {
            auto& Dialog = dynamic_cast<SC_Frm&>(D);
            Dialog.Txt_Window->setText(Area);
            Dialog.Cmd_OK_Click();
            return static_cast<int>(QDialog::Accepted);
        });
    };
    Answer_SC(QStringLiteral("16"));
    F.Cmd_SC_Click();
    ASSERT_FALSE(F.Cmd_Compare->isHidden());

    Script->On_Modal([](QDialog& D) {
        auto& Dialog = dynamic_cast<Frm_Print&>(D);
        for (QCheckBox* Box : Dialog.Chk_Prnt) {
            Box->setChecked(true);
        }
        Dialog.Cmd_Print->click();
        return Dialog.result();
    });
    // The print is reached through the menu here, not the button. Lay_Refined set afterwards shows
    // that the print refined the grid.
    F.Mnu_Clear->trigger();
    ASSERT_EQ(Printers_Made, 1);
    ASSERT_TRUE(L.Lay_Refined);

    for (QWidget* W :
         std::initializer_list<QWidget*>{F.Cmd_SC, F.Cmd_Grid, F.Cmd_Compare, F.Slider1}) {
        SCOPED_TRACE(W->objectName().toStdString() + " " + W->toolTip().toStdString());
        EXPECT_FALSE(W->isHidden());
        EXPECT_TRUE(W->isEnabled());
    }
    EXPECT_TRUE(F.Mnu_SC->isVisible());
    EXPECT_TRUE(F.Mnu_SC->isEnabled());

    // The SC runs on the layout's own grid again, as before the print.
    const Layout_Results Before = L.Results;
    Answer_SC(QStringLiteral("16"));
    F.Cmd_SC_Click();
    EXPECT_EQ(L.Results.Stat_SC, Before.Stat_SC);
    EXPECT_EQ(L.Results.Dry_Col, Before.Dry_Col);
    EXPECT_EQ(L.Results.Wet_Col, Before.Wet_Col);
}

} // namespace
} // namespace olpra
