/*
 * Tests the grid-size dialog and the checks behind it. A table of typed entries goes through
 * Check_Grid_Size and is compared with the expected refusal message and the box to focus.
 * Store_Grid_Size then writes an accepted verdict back into a Layout_State. The dialog tests share
 * the fixture's layout, a counter that the canvas-sizing callback increments, and a Scoped_Script
 * whose recorded message boxes and beeps show what the user saw. The last part drives the layout
 * window's grid-size menu command, with a scripted handler acting on the modal dialog.
 */
#include "layout/grid_size.h"
#include "layout/grid_size_check.h"

#include <QApplication>
#include <QChar>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLatin1Char>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/state.h"
#include "platform/dialogs.h"

namespace olpra {
namespace {

// A layout with content: one head, so that it may only grow.
Layout_State With_Content(int W, int H) {
    Layout_State L;
    L.Lay_Width = W;
    L.Lay_Height = H;
    // One default-constructed head is enough for the checks to treat the layout as having content.
    // Empty_Growing below has the same size without a head, and that is the only difference
    // between the two.
    L.Lay_Heads.emplace_back();
    return L;
}

// Each case gives the raw entry (width, height, point size, divisions, ratio index), the layout it
// is checked against, the unit system, the expected message and the expected focus box. The entry
// holds plain numbers, so pasted values such as -5 or 1e9 reach the check unfiltered.
TEST(GridSizeCheck, RefusalsAndAcceptanceTable) {
    struct Case {
        const char* Name;
        Grid_Size_Entry Entry;
        Layout_State Layout;
        std::int16_t System;
        const char* Message; // empty: accepted
        Grid_Size_Focus Focus;
    };
    // Four layouts separate the size rules. While placing, width and height are frozen. A resize
    // of a layout with heads may only grow. A resize with no heads may shrink. With Grid_Resize
    // false, any size passes.
    Layout_State Placing = With_Content(50, 40);
    Placing.Place_Phase = true;
    Placing.Grid_Resize = true;
    Layout_State Growing = With_Content(50, 40);
    Growing.Grid_Resize = true;
    Layout_State Empty_Growing;
    Empty_Growing.Lay_Width = 50;
    Empty_Growing.Lay_Height = 40;
    Empty_Growing.Grid_Resize = true;
    const Layout_State New_Layout = With_Content(50, 40); // Grid_Resize false

    using F = Grid_Size_Focus;
    // The messages are held in named strings so that the table's const char* members point at
    // storage that lives through the whole loop.
    const std::string Div_Msg = "Divisions can only be 0.1, 0.5, or 1.0!";
    const std::string Point_Msg = "Point size must be between 6 and 15!";
    // The point-size limit is the integer part of 2000 over the point size: 2000 / 11 = 181.8
    // gives 181, and 2000 / 15 = 133.3 gives 133. At point 10 the general 200 x 200 limit applies
    // instead. Zero and negative sizes share one message. Refusals that come from the layout's
    // state focus no box.
    const Case Cases[] = {
        {"200 x 200 at 10", {200, 200, 10, 1.0, 0}, {}, English_System, "", F::None},
        {"200 at 11",
         {200, 200, 11, 1.0, 0},
         {},
         English_System,
         "Maximum grid size for a point size of 11 is 181 x 181",
         F::Width},
        {"182 at 11",
         {182, 10, 11, 1.0, 0},
         {},
         English_System,
         "Maximum grid size for a point size of 11 is 181 x 181",
         F::Width},
        {"height only too tall",
         {10, 182, 11, 1.0, 0},
         {},
         English_System,
         "Maximum grid size for a point size of 11 is 181 x 181",
         F::Height},
        {"181 at 11", {181, 181, 11, 1.0, 0}, {}, English_System, "", F::None},
        {"133 at 15", {133, 133, 15, 1.0, 0}, {}, English_System, "", F::None},
        {"134 at 15",
         {134, 133, 15, 1.0, 0},
         {},
         English_System,
         "Maximum grid size for a point size of 15 is 133 x 133",
         F::Width},
        {"zero width",
         {0, 5, 10, 1.0, 0},
         {},
         English_System,
         "Can't have a zero value!",
         F::Width},
        {"zero height",
         {5, 0, 10, 1.0, 0},
         {},
         English_System,
         "Can't have a zero value!",
         F::Height},
        {"pasted -5",
         {-5, 10, 10, 1.0, 0},
         {},
         English_System,
         "Can't have a zero value!",
         F::Width},
        {"pasted 1e9 width",
         {1e9, 10, 10, 1.0, 0},
         {},
         English_System,
         "Maximum grid size is 200 x 200",
         F::Width},
        {"too tall only",
         {10, 201, 10, 1.0, 0},
         {},
         English_System,
         "Maximum grid size is 200 x 200",
         F::Height},
        {"pasted 1e9 point",
         {10, 10, 1e9, 1.0, 0},
         {},
         English_System,
         Point_Msg.c_str(),
         F::Point},
        {"point 5", {10, 10, 5, 1.0, 0}, {}, English_System, Point_Msg.c_str(), F::Point},
        {"point 16", {10, 10, 16, 1.0, 0}, {}, English_System, Point_Msg.c_str(), F::Point},
        {"pasted divisions 0.25",
         {10, 10, 10, 0.25, 0},
         {},
         English_System,
         Div_Msg.c_str(),
         F::Divisions},
        {"divisions 0.5", {10, 10, 10, 0.5, 0}, {}, English_System, "", F::None},
        {"divisions 0.1", {10, 10, 10, 0.1, 0}, {}, English_System, "", F::None},
        {"divisions beyond a float",
         {10, 10, 10, 1e300, 0},
         {},
         English_System,
         Div_Msg.c_str(),
         F::Divisions},
        {"content 50 x 40 -> 60 x 40", {60, 40, 10, 1.0, 0}, Growing, English_System, "", F::None},
        {"content 50 x 40 -> 49 x 40",
         {49, 40, 10, 1.0, 0},
         Growing,
         English_System,
         "Grid Size cannot be reduced, only expanded!",
         F::None},
        {"no content may shrink", {49, 40, 10, 1.0, 0}, Empty_Growing, English_System, "", F::None},
        {"a new layout may be any size",
         {10, 10, 10, 1.0, 0},
         New_Layout,
         English_System,
         "",
         F::None},
        {"placing: size frozen",
         {60, 40, 10, 1.0, 0},
         Placing,
         English_System,
         "Grid Size cannot be changed!",
         F::None},
        {"placing: point and ratio change",
         {50, 40, 12, 0.5, 2},
         Placing,
         English_System,
         "",
         F::None},
    };
    // SCOPED_TRACE prefixes every failure with the case name. Accepted must agree with whether the
    // message is empty, so a refusal with no text also fails.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Grid_Size_Verdict V = Check_Grid_Size(C.Entry, C.Layout, C.System);
        EXPECT_EQ(V.Accepted, std::string(C.Message).empty());
        EXPECT_EQ(V.Message, C.Message);
        EXPECT_EQ(V.Focus, C.Focus);
    }
}

TEST(GridSizeCheck, StoresWhatItAccepted) {
    Layout_State L;
    L.Unit_Length = 1.0f;
    // The verdict carries the rounded values. Width 30.4 becomes 30, point 12 fills both point
    // fields, and metric ratio index 2 gives a unit length of 1.5.
    const auto V = Check_Grid_Size({30.4, 20.5, 12, 0.5, 2}, L, Metric_System);
    ASSERT_TRUE(V.Accepted);
    // Store_Grid_Size writes the verdict's values into L, which the assertions below read back.
    Store_Grid_Size(V, L);
    EXPECT_EQ(L.Lay_Width, 30);
    EXPECT_EQ(L.Lay_Height, 20); // halves to even
    EXPECT_EQ(L.Point_Size, 12);
    EXPECT_EQ(L.Set_Point_Size, 12);
    EXPECT_EQ(L.Divisions, 0.5f);
    EXPECT_EQ(L.Unit_Length, 1.5f); // metric 1:3
}

TEST(GridSizeCheck, UnitLengthOfNoRatioIsKeptUnlessOneIsChosen) {
    Layout_State L;
    L.Unit_Length = 1.3f;
    // Ratio_Index_For returns -1 when the unit length matches nothing in that system's list.
    // English 3.0 is index 2, metric 2.5 is index 4, and metric has no 3.0.
    EXPECT_EQ(Ratio_Index_For(1.3f, English_System), -1);
    EXPECT_EQ(Ratio_Index_For(3.0f, English_System), 2);
    EXPECT_EQ(Ratio_Index_For(2.5f, Metric_System), 4);
    EXPECT_EQ(Ratio_Index_For(3.0f, Metric_System), -1);
    // With ratio index -1, the verdict keeps the layout's own 1.3, so an unlisted unit length
    // survives. Index 4 replaces it with the English list's 5.0.
    EXPECT_EQ(Check_Grid_Size({10, 10, 10, 1.0, -1}, L, English_System).Unit_Length, 1.3f);
    EXPECT_EQ(Check_Grid_Size({10, 10, 10, 1.0, 4}, L, English_System).Unit_Length, 5.0f);
}

TEST(GridSizeCheck, LargestSizeIsTheIntegerPartOf2000OverPoint) {
    EXPECT_EQ(Max_Grid_For_Point(11), 181);
    EXPECT_EQ(Max_Grid_For_Point(10), 200);
    EXPECT_EQ(Max_Grid_For_Point(15), 133);
    // 2000 / 6 = 333.3 gives 333. The function itself does not cap at 200; the table shows that
    // cap coming from the check.
    EXPECT_EQ(Max_Grid_For_Point(6), 333);
}

// The dialog on its own, over a layout and a counter of canvas sizings.
struct Dialog_Fixture : ::testing::Test {
    Layout_State L;
    // Counts the calls the dialog makes to the callback handed over in Open, that is, each canvas
    // sizing it asks for.
    int Sized = 0;
    platform::Scoped_Script Script;

    std::unique_ptr<Grid_Size> Open(std::int16_t System = English_System) {
        // The dialog works on the fixture's L itself, which is why the tests read its stores back
        // from L.
        return std::make_unique<Grid_Size>(L, System, [this] { ++Sized; });
    }
};

TEST_F(Dialog_Fixture, LoadShowsTheLayoutsValues) {
    L.Lay_Width = 30;
    L.Lay_Height = 20;
    // Loading replaces this with Set_Point_Size, as the check on L.Point_Size below shows.
    L.Point_Size = 6; // the densogram's size
    L.Set_Point_Size = 12;
    L.Divisions = 0.5f;
    L.Unit_Length = 2.0f;
    auto D = Open();
    EXPECT_EQ(D->Txt_Grid->text(), "30");
    EXPECT_EQ(D->Txt_Grid1->text(), "20");
    EXPECT_EQ(D->Cmb_Point->currentText(), "12");
    EXPECT_EQ(L.Point_Size, 12); // restored, even if cancelled
    EXPECT_EQ(D->Cmb_Div->currentText(), "0.5");
    EXPECT_EQ(D->Cmb_Spc->currentText(), "1:2");
    EXPECT_EQ(D->Cmb_Point->count(), 10);

    // A layout with zero width and height loads blank boxes rather than "0". A unit length found
    // in no ratio list leaves the ratio box with no current index, matching Ratio_Index_For's -1.
    // The dialog here gets an empty callback.
    Layout_State Fresh;
    Fresh.Unit_Length = 1.7f;
    Grid_Size New(Fresh, English_System, {});
    EXPECT_TRUE(New.Txt_Grid->text().isEmpty());
    EXPECT_TRUE(New.Txt_Grid1->text().isEmpty());
    EXPECT_EQ(New.Cmb_Spc->currentIndex(), -1);
}

TEST_F(Dialog_Fixture, CancelAndClosingChangeNothingButLayCancel) {
    L.Lay_Width = 30;
    L.Lay_Height = 20;
    const Layout_State Before = L;
    // Way 0 clicks Cancel and Way 1 closes the shown window. Lay_Cancel is cleared before each
    // pass so that the second pass proves closing sets it on its own. The typed 99 must never
    // reach L, and no sizing may be requested.
    for (int Way = 0; Way < 2; ++Way) {
        L.Lay_Cancel = false;
        auto D = Open();
        D->Txt_Grid->setText("99");
        if (Way == 0) {
            D->Cmd_Cancel->click();
        } else {
            D->show();
            D->close();
        }
        EXPECT_TRUE(L.Lay_Cancel) << Way;
        EXPECT_EQ(L.Lay_Width, Before.Lay_Width);
        EXPECT_EQ(Sized, 0);
    }
}

TEST_F(Dialog_Fixture, OkStoresAndSizesTheCanvas) {
    // Metric system with ratio index 2 gives a unit length of 1.5, and ".5" typed without a
    // leading zero is accepted as 0.5 divisions.
    auto D = Open(Metric_System);
    D->Txt_Grid->setText("40");
    D->Txt_Grid1->setText("25");
    D->Cmb_Point->setEditText("8");
    D->Cmb_Div->setEditText(".5");
    D->Cmb_Spc->setCurrentIndex(2);
    D->Cmd_OK->click();
    EXPECT_TRUE(D->Stored());
    EXPECT_FALSE(L.Lay_Cancel);
    EXPECT_EQ(Sized, 1);
    EXPECT_EQ(L.Lay_Width, 40);
    EXPECT_EQ(L.Lay_Height, 25);
    EXPECT_EQ(L.Point_Size, 8);
    EXPECT_EQ(L.Set_Point_Size, 8);
    EXPECT_EQ(L.Divisions, 0.5f);
    EXPECT_EQ(L.Unit_Length, 1.5f);
    // An accepted entry shows no message box at all.
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(Dialog_Fixture, RefusalBeepsShowsTheMessageAndResetsTheBox) {
    L.Lay_Width = 30;
    L.Lay_Height = 20;
    L.Divisions = 0.1f;
    auto D = Open();
    // 0.25 is refused with one beep and one exclamation box titled OLPRA, and the divisions box
    // returns to the layout's 0.1.
    D->Cmb_Div->setEditText("0.25");
    D->Cmd_OK->click();
    EXPECT_FALSE(D->Stored());
    EXPECT_EQ(Sized, 0);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, "Divisions can only be 0.1, 0.5, or 1.0!");
    EXPECT_EQ(Script->Messages()[0].Title, "OLPRA");
    EXPECT_EQ(Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_EQ(D->Cmb_Div->currentText(), "0.1");

    D->Cmb_Div->setEditText("1.0");
    // A point size of 40 is refused in turn. Its box goes back to 10, and the width of 30 shows
    // nothing was stored.
    D->Cmb_Point->setEditText("40");
    D->Cmd_OK->click();
    EXPECT_EQ(D->Cmb_Point->currentText(), "10");
    EXPECT_EQ(L.Lay_Width, 30);
}

TEST_F(Dialog_Fixture, KeyRules) {
    auto D = Open();
    // Width and height: digits and erase only; Enter moves or confirms.
    EXPECT_TRUE(D->Txt_Grid_KeyPress('7'));
    // A KeyPress handler returns true when the key may go into the box. 8 is backspace; 13 is
    // Enter, which returns false so it is not inserted.
    EXPECT_TRUE(D->Txt_Grid_KeyPress(8));
    EXPECT_FALSE(D->Txt_Grid_KeyPress('-'));
    EXPECT_FALSE(D->Txt_Grid_KeyPress('e'));
    EXPECT_FALSE(D->Txt_Grid_KeyPress(13));
    EXPECT_FALSE(D->Txt_Grid1_KeyPress('.'));
    // Point size: 1 to 9, at most two characters unless selected.
    D->Cmb_Point->setEditText("1");
    // The length limit applies only when no text is selected, so each text set here is deselected
    // before a key is tried.
    D->Cmb_Point->lineEdit()->deselect();
    EXPECT_TRUE(D->Cmb_Point_KeyPress('2'));
    EXPECT_FALSE(D->Cmb_Point_KeyPress('0'));
    D->Cmb_Point->setEditText("12");
    D->Cmb_Point->lineEdit()->deselect();
    EXPECT_FALSE(D->Cmb_Point_KeyPress('3'));
    EXPECT_TRUE(D->Cmb_Point_KeyPress(8));
    D->Cmb_Point->lineEdit()->selectAll();
    // With the whole text selected, a third character is allowed, because it replaces the
    // selection.
    EXPECT_TRUE(D->Cmb_Point_KeyPress('9'));
    // Divisions: 1 to 9 and the point, at most three characters.
    D->Cmb_Div->setEditText(".");
    D->Cmb_Div->lineEdit()->deselect();
    EXPECT_TRUE(D->Cmb_Div_KeyPress('5'));
    EXPECT_FALSE(D->Cmb_Div_KeyPress('0'));
    D->Cmb_Div->setEditText("1.0");
    D->Cmb_Div->lineEdit()->deselect();
    EXPECT_FALSE(D->Cmb_Div_KeyPress('1'));
}

// Posts a key press and its release to W and lets them run, as the
// keyboard delivers them.
void Post_Key(QWidget* W, int Key, Qt::KeyboardModifiers Modifiers, const QString& Text) {
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyPress, Key, Modifiers, Text));
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyRelease, Key, Modifiers, Text));
    // processEvents runs both posted events before returning, so the caller can read the box right
    // after. Posting, rather than calling the KeyPress methods, sends the keys through the
    // widgets' own handling, shortcuts included.
    QCoreApplication::processEvents();
}

void Post_Text(QWidget* W, const QString& Text) {
    for (const QChar C : Text) {
        // Only digits and the period are mapped to key codes, which is all the cases type. Each
        // character also travels as the event's text.
        const int Key = C == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_0 + (C.unicode() - '0');
        Post_Key(W, Key, Qt::NoModifier, QString(C));
    }
}

// Ctrl+A selects a box's whole text wherever its cursor stands, and a box
// whose text is as long as it may be takes typing over a selection.
TEST_F(Dialog_Fixture, CtrlASelectsAllAndTypingReplacesASelectionAtTheLimit) {
    L.Lay_Width = 200;
    L.Lay_Height = 150;
    L.Set_Point_Size = 12;
    L.Divisions = 0.5f;
    auto D = Open();
    // The window must be shown and active for focus and posted keys to reach the boxes;
    // processEvents lets it come up.
    D->show();
    D->activateWindow();
    QApplication::processEvents();
    struct Case {
        const char* Name;
        // For the combo boxes, keys go to the combo while the text is read from its line edit,
        // which is why the case keeps both.
        QWidget* Box; // the box that takes the keys
        QLineEdit* Edit;
        const char* Before;
        const char* Typed;
        const char* After;
    } Cases[] = {
        {"width", D->Txt_Grid, D->Txt_Grid, "200", "45", "45"},
        {"height", D->Txt_Grid1, D->Txt_Grid1, "150", "9", "9"},
        {"points", D->Cmb_Point, D->Cmb_Point->lineEdit(), "12", "8", "8"},
        {"divisions", D->Cmb_Div, D->Cmb_Div->lineEdit(), "0.5", ".1", ".1"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        K.Box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(K.Edit->text(), K.Before);
        K.Edit->deselect();
        // The cursor is placed inside the text so that the test shows Ctrl+A selects the whole
        // text, not just from the cursor.
        K.Edit->setCursorPosition(1);
        // The event carries the control character a keyboard produces for Ctrl+A.
        Post_Key(K.Box, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        EXPECT_EQ(K.Edit->selectedText(), K.Before);
        EXPECT_EQ(K.Edit->text(), K.Before);
        Post_Text(K.Box, QString::fromLatin1(K.Typed));
        EXPECT_EQ(K.Edit->text(), K.After);
        // At the limit and not selected, a digit is still refused.
        K.Edit->setText(QString::fromLatin1(K.Before));
        K.Edit->deselect();
        // end(false) moves the cursor to the end without selecting, so the limit applies to the
        // next digit.
        K.Edit->end(false);
        Post_Text(K.Box, QStringLiteral("1"));
        EXPECT_EQ(K.Edit->text(), K.Before);
    }
}

TEST_F(Dialog_Fixture, EnterInTheHeightBoxRunsOk) {
    auto D = Open();
    D->Txt_Grid->setText("12");
    D->Txt_Grid1->setText("9");
    // Enter in the height box returns false and runs OK, so 12 x 9 is stored without a click.
    EXPECT_FALSE(D->Txt_Grid1_KeyPress(13));
    EXPECT_TRUE(D->Stored());
    EXPECT_EQ(L.Lay_Width, 12);
    EXPECT_EQ(L.Lay_Height, 9);
}

} // namespace
} // namespace olpra

// ---- The grid-size command of the layout window ------------------------------

#include "layout/grid_frm_fixture.h"

#include <QLabel>

#include <cstdint>
#include <memory>
#include <string>

namespace olpra {
namespace {

class Grid_Size_Command : public test::Grid_Frm_Fixture {};

TEST_F(Grid_Size_Command, CancelOrCloseRedrawsNothing) {
    Grid_Frm& F = Open();
    Setup_Layout(30, 20, 10);
    const QImage Before = F.Pic_Grid->Image();
    const QString Label = F.Lbl_Grid->text();
    // Way 0 clicks Cancel, Way 1 shows and closes the dialog, and Way 2 returns 0 without touching
    // a button. All three must leave the layout, canvas image and label as they were, set
    // Lay_Cancel and clear Grid_Resize.
    for (int Way = 0; Way < 3; ++Way) {
        Script->On_Modal([Way](QDialog& D) {
            auto& G = static_cast<Grid_Size&>(D);
            G.Txt_Grid->setText("50");
            if (Way == 0) {
                G.Cmd_Cancel->click();
            } else if (Way == 1) {
                G.show();
                G.close();
            }
            // Way 2: the dialog ends without any button.
            return 0;
        });
        F.Mnu_Grid_Size_Click();
        EXPECT_TRUE(State.Layout.Lay_Cancel) << Way;
        EXPECT_FALSE(State.Layout.Grid_Resize) << Way;
        EXPECT_EQ(State.Layout.Lay_Width, 30) << Way;
        EXPECT_EQ(F.Pic_Grid->Image(), Before) << Way;
        EXPECT_EQ(F.Lbl_Grid->text(), Label) << Way;
    }
}

TEST_F(Grid_Size_Command, OkResizesRedrawsAndLabels) {
    Grid_Frm& F = Open();
    Setup_Layout(30, 20, 10);
    // The cell map is given bounds one past each edge of the 30 x 20 layout, so the test can see
    // it regrown to 41 by 26 for 40 x 25.
    State.Layout.Cell_Map.Redim(-1, 31, -1, 21, 0);
    Script->On_Modal([](QDialog& D) {
        auto& G = static_cast<Grid_Size&>(D);
        G.Txt_Grid->setText("40");
        G.Txt_Grid1->setText("25");
        G.Cmb_Point->setEditText("8");
        G.Cmd_OK->click();
        return 1;
    });
    F.Mnu_Grid_Size_Click();
    const Layout_State& L = State.Layout;
    EXPECT_FALSE(L.Lay_Cancel);
    EXPECT_FALSE(L.Grid_Resize);
    EXPECT_EQ(L.Lay_Width, 40);
    EXPECT_EQ(L.Border_Units, 4);
    // With 4 border units on each side at point 8, the canvas is (40 + 8) x 8 by (25 + 8) x 8
    // pixels, and the widget and its image must match.
    EXPECT_EQ(F.Pic_Grid->size(), QSize(8 * 48, 8 * 33));
    EXPECT_EQ(F.Pic_Grid->Image().size(), QSize(8 * 48, 8 * 33));
    EXPECT_FALSE(F.Pic_Grid->isHidden());
    EXPECT_FALSE(F.Pic_Grid->Auto_Redraw);
    EXPECT_EQ(F.Lbl_Grid->text(), "&Grid Size: 40.0' x 25.0', 1 Unit = 1.0'");
    EXPECT_EQ(L.Cell_Map.Row_Hi(), 41);
    EXPECT_EQ(L.Cell_Map.Col_Hi(), 26);
    // The new area is drawn: white inside, grey margin.
    EXPECT_EQ(F.Pic_Grid->Image().pixel(8 * 4 + 3, 8 * 4 + 3) | 0xff000000u, 0xffffffffu);
    EXPECT_EQ(F.Pic_Grid->Image().pixel(2, 2) | 0xff000000u, 0xff808080u);
}

} // namespace
} // namespace olpra
