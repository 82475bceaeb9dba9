/*
 * Drives the scheduling coefficient window dialog through QTest key presses and button clicks. It
 * checks the captions by unit code and the key filter on the area box. It also checks that OK
 * refuses any area above the product of the last two constructor arguments. Beeps and messages
 * land in the Scoped_Script log, and Ask_SC_Window runs the dialog through the On_Modal handler,
 * giving the area only when the dialog was accepted.
 */
#include "layout_eval/sc_frm.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace olpra {
namespace {

using platform::Msg_Icon;
using platform::Scoped_Script;

TEST(SCFrm, CaptionsInBothUnits) {
    // Unit code 1 gives square feet in the label and 2 square metres; the box starts empty.
    SC_Frm English(1, 50, 40);
    EXPECT_EQ(English.windowTitle(), "Scheduling Coefficient");
    EXPECT_EQ(English.Lbl_Window->text(), "&Window Size (sq ft):");
    EXPECT_EQ(English.Cmd_OK->text(), "OK");
    EXPECT_TRUE(English.Txt_Window->text().isEmpty());
    SC_Frm Metric(2, 50, 40);
    EXPECT_EQ(Metric.Lbl_Window->text(), "&Window Size (sq M):");
}

TEST(SCFrm, TypingTakesDigitsAndPointsUpToFiveCharacters) {
    struct Case {
        const char* Typed;
        const char* Text;
    };
    const Case Cases[] = {
        {"12345", "12345"}, {"123456", "12345"}, {"1a2 b-3", "123"},
        {"1.5.", "1.5."},   {"99,9", "999"},
    };
    for (const Case& C : Cases) {
        SC_Frm F(1, 50, 40);
        QTest::keyClicks(F.Txt_Window, C.Typed);
        EXPECT_EQ(F.Txt_Window->text().toStdString(), C.Text) << C.Typed;
    }

    // The erase key still works on a full box, and the box takes a key again.
    SC_Frm F(1, 50, 40);
    QTest::keyClicks(F.Txt_Window, "12345");
    QTest::keyClick(F.Txt_Window, Qt::Key_Backspace);
    EXPECT_EQ(F.Txt_Window->text(), "1234");
    QTest::keyClicks(F.Txt_Window, "9");
    EXPECT_EQ(F.Txt_Window->text(), "12349");
    // Key code 8 is accepted with five characters in the box, a digit is not.
    EXPECT_TRUE(F.Txt_Window_KeyPress(8));
    EXPECT_FALSE(F.Txt_Window_KeyPress('0'));
}

TEST(SCFrm, OKAcceptsAnAreaUpToTheLayoutsSize) {
    // 2000 is exactly 50 times 40 and is still taken; 12x, set directly and so not filtered, is
    // read by its leading number, as std::stof reads it.
    for (const char* Text : {"0.01", "2000", "1500.", "12x"}) {
        Scoped_Script Script;
        SC_Frm F(1, 50, 40);
        F.Txt_Window->setText(Text);
        F.Cmd_OK->click();
        ASSERT_TRUE(F.Accepted_Area.has_value()) << Text;
        EXPECT_FLOAT_EQ(*F.Accepted_Area, std::stof(Text)) << Text;
        EXPECT_EQ(F.result(), QDialog::Accepted) << Text;
        EXPECT_TRUE(Script->Log().empty()) << Text;
    }
}

TEST(SCFrm, OKRefusesAnAreaOutsideTheLayoutAndStaysOpen) {
    // Above 2000, zero, an empty box and text without a number are each refused with a beep, then
    // the message, and the box is cleared.
    for (const char* Text : {"2000.1", "0", "", ".", "..5"}) {
        Scoped_Script Script;
        SC_Frm F(1, 50, 40);
        F.Txt_Window->setText(Text);
        F.Cmd_OK->click();
        EXPECT_FALSE(F.Accepted_Area.has_value()) << Text;
        EXPECT_NE(F.result(), QDialog::Accepted) << Text;
        EXPECT_TRUE(F.Txt_Window->text().isEmpty()) << Text;
        ASSERT_EQ(Script->Log().size(), 2u) << Text;
        EXPECT_EQ(Script->Log()[0].What, platform::Shown::Kind::Beep);
        const platform::Shown& M = Script->Log()[1];
        EXPECT_EQ(M.Text, "Invalid window size");
        EXPECT_EQ(M.Title, "OLPRA");
        EXPECT_EQ(M.Icon, Msg_Icon::Exclamation);
    }
}

TEST(SCFrm, AskGivesTheAreaOnlyWhenOKTookIt) {
    Scoped_Script Script;
    Script->On_Modal([](QDialog& D) {
        auto& F = dynamic_cast<SC_Frm&>(D);
        EXPECT_EQ(F.Lbl_Window->text(), "&Window Size (sq M):");
        QTest::keyClicks(F.Txt_Window, "2001");
        F.Cmd_OK->click(); // refused: more than 50 x 40
        // The refused 2001 left the box empty, so 99 is typed into a clear box.
        QTest::keyClicks(F.Txt_Window, "99");
        F.Cmd_OK->click();
        return F.result();
    });
    EXPECT_EQ(Ask_SC_Window(2, 50, 40, nullptr), std::optional<float>(99.0f));

    // Enter in the box presses OK.
    Script->On_Modal([](QDialog& D) {
        auto& F = dynamic_cast<SC_Frm&>(D);
        F.show();
        QTest::keyClicks(F.Txt_Window, "100");
        QTest::keyClick(F.Txt_Window, Qt::Key_Return);
        return F.result();
    });
    EXPECT_EQ(Ask_SC_Window(1, 50, 40, nullptr), std::optional<float>(100.0f));

    // Typed, then closed without OK.
    Script->On_Modal([](QDialog& D) {
        auto& F = dynamic_cast<SC_Frm&>(D);
        QTest::keyClicks(F.Txt_Window, "100");
        // Rejecting discards the typed 100.
        F.reject();
        return F.result();
    });
    EXPECT_EQ(Ask_SC_Window(1, 50, 40, nullptr), std::nullopt);
}

} // namespace
} // namespace olpra
