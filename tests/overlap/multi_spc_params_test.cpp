/*
 * Tests the multiple-spacing parameter dialog on its own, without a main window. Open builds a
 * dialog for one spacing type, enables only the boxes that type offers, fills them with an
 * accepted value, and shows and activates it so focus can be read. Enter and arrow keys go
 * straight to the dialog's key handlers, and the tests check which box takes the focus, which
 * limits Enter and leaving a box enforce, and which characters typing and pasting keep. They also
 * check that a refused Begin keeps the dialog while Cancel closes it. Messages and beeps are read
 * back from the scoped script's log.
 */
#include "overlap/multi_spc_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"

namespace olpra {
namespace {

class MultiSpcParams : public testing::Test {
protected:
    MultiSpcParams() {
        Set_English_Units(State.Units);
        // 2 ft between cans: spacings up to 200 ft; a radius of 40 ft.
        State.Profile.Catch_Spc = 2.0f;
        // The limit cases below expect a refused box to be reset to 40, the same number as this
        // radius; Offset's box 6 is reset to 0 instead.
        State.Profile.Radius_Throw = 40;
    }

    // Makes a new dialog on each call, destroying the one made before, and sets its spacing type
    // after construction. Only slots 1 to 9 of Txt_Params are used. The dialog has to be shown and
    // has to be the active window before setFocus can move the application's focus widget, which
    // Focused reads.
    Multi_Spc_Params& Open(std::int16_t Type) {
        Dialog = std::make_unique<Multi_Spc_Params>(State, Multi_Spc_Params_Services{});
        Dialog->Spc_Type = Type;
        // The boxes the launcher disables for the type.
        for (int K = 1; K <= 9; ++K) {
            Dialog->Txt_Params[static_cast<std::size_t>(K)]->setEnabled(MS_Box_Offered(Type, K));
            // Values every limit accepts: leaving a box empty is refused.
            Dialog->Txt_Params[static_cast<std::size_t>(K)]->setText(QStringLiteral("50"));
        }
        Dialog->show();
        QApplication::setActiveWindow(Dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
        return *Dialog;
    }
    QLineEdit* Box(int K) const { return Dialog->Txt_Params[static_cast<std::size_t>(K)]; }
    // Returns the number of the box holding the application's focus, or 0 when the focus is on
    // none of the nine, such as on a button or on nothing.
    int Focused() const {
        for (int K = 1; K <= 9; ++K) {
            if (QApplication::focusWidget() == Box(K)) {
                return K;
            }
        }
        return 0;
    }
    // Passes key code 13 by reference to the box's key handler; the result tells whether the
    // handler cleared the code to 0, which the tests take as the key having been handled.
    bool Enter(int K) {
        int Key = 13;
        Dialog->Txt_Params_KeyPress(K, Key);
        return Key == 0;
    }

    // Declared first, so by the language's reverse order of destruction it outlives State and the
    // dialog.
    platform::Scoped_Script Script;
    Program_State State;
    std::unique_ptr<Multi_Spc_Params> Dialog;
};

// Enter in box From sends the focus to To, the next box the type offers, so Rectangular passes
// over 3 and 6 and Equilateral goes 1, 4, 7. In the type's last offered box the focus stays, as
// with Rectangular 8, Offset 9 and Equilateral 7.
TEST_F(MultiSpcParams, EnterMovesByBoxAndType) {
    struct Case {
        std::int16_t Type;
        int From;
        int To;
    };
    const std::vector<Case> Cases{
        {Rectangular, 1, 2}, {Rectangular, 2, 4}, {Rectangular, 4, 5}, {Rectangular, 5, 7},
        {Rectangular, 7, 8}, {Rectangular, 8, 8}, {Offset, 2, 3},      {Offset, 3, 4},
        {Offset, 5, 6},      {Offset, 6, 7},      {Offset, 8, 9},      {Offset, 9, 9},
        {Double_Row, 2, 3},  {Double_Row, 3, 4},  {Double_Row, 5, 7},  {Double_Row, 8, 8},
        {Equilateral, 1, 4}, {Equilateral, 4, 7}, {Equilateral, 7, 7},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Type) + " box " + std::to_string(C.From));
        Open(C.Type);
        for (int K = 1; K <= 9; ++K) {
            Box(K)->setText(QStringLiteral("50"));
        }
        Box(C.From)->setFocus();
        EXPECT_TRUE(Enter(C.From));
        EXPECT_EQ(Focused(), C.To);
        // 50 is within every box's limits, so no message is shown.
        EXPECT_TRUE(Script->Messages().empty());
    }
    // Equilateral's laterals follow the heads of the same group; the caret
    // goes after the text of the box reached.
    Open(Equilateral);
    Box(1)->setText(QStringLiteral("30"));
    Box(4)->setText(QStringLiteral("8"));
    Box(7)->setText(QStringLiteral("40"));
    Box(1)->setFocus();
    Enter(1);
    // Enter in box 1 writes its lateral: 30 times the square root of 3 over 2, about 0.866, gives
    // 25.98.
    EXPECT_EQ(Box(2)->text(), QStringLiteral("25.98"));
    EXPECT_EQ(Focused(), 4);
    // The caret sits after the one character of 8, with nothing selected.
    EXPECT_FALSE(Box(4)->hasSelectedText());
    EXPECT_EQ(Box(4)->cursorPosition(), 1);
    Enter(4);
    // 8 times 0.866 gives 6.93 in box 5.
    EXPECT_EQ(Box(5)->text(), QStringLiteral("6.93"));
    Enter(7);
    // 40 gives 34.64; box 7 is Equilateral's last box, so the focus stays there.
    EXPECT_EQ(Box(8)->text(), QStringLiteral("34.64"));
    EXPECT_EQ(Focused(), 7);
}

// Key 40 moves to the next enabled box and 38 to the one before, passing over disabled boxes; at
// the first or last enabled box the focus stays, as with Rectangular 1 going up and 8 going down.
TEST_F(MultiSpcParams, ArrowsSkipDisabledBoxes) {
    struct Case {
        std::int16_t Type;
        int From;
        int Key;
        int To;
    };
    const std::vector<Case> Cases{
        {Rectangular, 2, 40, 4}, {Equilateral, 1, 40, 4}, {Equilateral, 4, 38, 1},
        {Rectangular, 8, 40, 8}, {Rectangular, 1, 38, 1}, {Offset, 8, 40, 9},
        {Double_Row, 3, 40, 4},  {Double_Row, 4, 38, 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Type) + " box " + std::to_string(C.From));
        Open(C.Type);
        Box(C.From)->setFocus();
        Dialog->Txt_Params_KeyDown(C.From, C.Key);
        EXPECT_EQ(Focused(), C.To);
    }
}

TEST_F(MultiSpcParams, LimitsOnEnterAndOnLeavingABox) {
    struct Case {
        int Box;
        const char* Typed;
        std::int16_t Type;
        const char* Message; // empty: accepted
        const char* After;
    };
    // 250 exceeds the 200 ft upper limit; 4 in box 1 is below the 6.0 ft lower limit while 5
    // passes; box 4 takes 4; box 3 refuses 4 for Double_Row but takes it for Offset.
    const std::vector<Case> Cases{
        {4, "250", Rectangular, "Spacing limited to 200 feet  ", "40"},
        {6, "250", Offset, "Spacing limited to 200 feet  ", "0"},
        {1, "4", Rectangular, "Spacing limited to 6.0 feet  ", "40"},
        {1, "5", Rectangular, "", "5"},
        {4, "4", Rectangular, "", "4"},
        {3, "4", Double_Row, "Spacing limited to 6.0 feet  ", "40"},
        {3, "4", Offset, "", "4"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Typed) + " in box " + std::to_string(C.Box));
        Open(C.Type);
        // Clears what was logged while Open filled and showed the dialog, so only this Enter's
        // message is counted.
        Script->Clear_Log();
        Box(C.Box)->setText(QString::fromLatin1(C.Typed));
        Box(C.Box)->setFocus();
        Enter(C.Box);
        const auto Shown = Script->Messages();
        if (std::string(C.Message).empty()) {
            EXPECT_TRUE(Shown.empty());
        } else {
            ASSERT_EQ(Shown.size(), 1u);
            EXPECT_EQ(Shown[0].Text.toStdString(), C.Message);
            EXPECT_EQ(Shown[0].Title, QStringLiteral("Profile"));
            EXPECT_EQ(Script->Beeps(), 1);
            // A refusal beeps once, keeps the focus in the box and selects its whole reset text,
            // so the next keys typed replace it.
            EXPECT_EQ(Focused(), C.Box);
            EXPECT_EQ(Box(C.Box)->selectedText(), Box(C.Box)->text());
        }
        EXPECT_EQ(Box(C.Box)->text().toStdString(), C.After);
    }
    // Leaving a box tests the upper and lower limits, but not a Double Row
    // pattern width; a button taking the focus tests nothing.
    Open(Double_Row);
    Script->Clear_Log();
    Box(3)->setText(QStringLiteral("4"));
    // Box 3 holds the 4 that Enter refuses for Double_Row above, yet leaving it for box 4 raises
    // nothing.
    Dialog->Txt_Params_LostFocus(3, Box(4));
    Box(1)->setText(QStringLiteral("4"));
    Dialog->Txt_Params_LostFocus(1, Dialog->Cmd_Begin);
    Dialog->Txt_Params_LostFocus(1, Dialog->Cmd_Cancel);
    // Nor does the focus leaving for another window, or for the dialog
    // itself as the main window shows it.
    QWidget Elsewhere;
    Dialog->Txt_Params_LostFocus(1, &Elsewhere);
    Dialog->Txt_Params_LostFocus(1, nullptr);
    Dialog->Txt_Params_LostFocus(1, Dialog.get());
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Box(1)->text(), QStringLiteral("4"));
    // A checkbox is not one of the dialog's buttons, so leaving box 1 for it does test the lower
    // limit: the 4 is refused, the box is reset to 40 and the focus is put back.
    Dialog->Txt_Params_LostFocus(1, Dialog->Chk_Iter);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Box(1)->text(), QStringLiteral("40"));
    EXPECT_EQ(Focused(), 1);
}

// Minus signs and letters are dropped as they are typed. A second point still gets through, giving
// 30.5., and backspace still erases.
TEST_F(MultiSpcParams, OnlyDigitsPointsAndEraseAreTyped) {
    Open(Rectangular);
    Box(1)->setFocus();
    QTest::keyClicks(Box(1), QStringLiteral("-3a0.5.x"));
    EXPECT_EQ(Box(1)->text(), QStringLiteral("30.5."));
    QTest::keyClick(Box(1), Qt::Key_Backspace);
    EXPECT_EQ(Box(1)->text(), QStringLiteral("30.5"));
}

// Text pasted or dropped into a box keeps only what the keys could type.
TEST_F(MultiSpcParams, PastedTextKeepsOnlyWhatTheKeysCouldType) {
    Open(Offset);
    struct Case {
        int Box;
        const char* Pasted;
        const char* Kept;
    };
    // A leading minus, the exponent letter, a comma, blanks and the unit are dropped, so 1e9
    // becomes 19 and 1,5 ft becomes 15; points are kept even when repeated.
    for (const Case& C : {Case{3, "-50", "50"}, Case{9, "1e9", "19"}, Case{1, "1,5 ft", "15"},
                          Case{6, " 2.5.", "2.5."}}) {
        SCOPED_TRACE(C.Pasted);
        QLineEdit* B = Box(C.Box);
        B->setFocus();
        B->selectAll();
        B->insert(QString::fromLatin1(C.Pasted)); // what a paste or a drop does
        EXPECT_EQ(B->text().toStdString(), C.Kept);
    }
    // Through the clipboard and the paste key as well.
    QApplication::clipboard()->setText(QStringLiteral("-12.5e3"));
    Box(4)->setFocus();
    Box(4)->selectAll();
    QTest::keyClick(Box(4), Qt::Key_V, Qt::ControlModifier);
    // The minus and the e of -12.5e3 are dropped, leaving 12.53.
    EXPECT_EQ(Box(4)->text(), QStringLiteral("12.53"));
}

// With both increments 0, Begin is refused with No Increments and the focus goes to box 4. The
// dialog stays, with Begin shown, Cancel hidden, its boxes still enabled and Dialog_Return
// unchanged; calling Cancel's handler then hides it.
TEST_F(MultiSpcParams, CancelAtRestClosesAndRefusalsKeepTheDialog) {
    Open(Rectangular);
    QPointer<Multi_Spc_Params> Kept(Dialog.get());
    Box(1)->setText(QStringLiteral("30"));
    Box(4)->setText(QStringLiteral("0"));
    Box(5)->setText(QStringLiteral("0"));
    Box(7)->setText(QStringLiteral("40"));
    Script->Clear_Log();
    Dialog->Cmd_Begin_Click();
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("No Increments"));
    EXPECT_EQ(Focused(), 4);
    EXPECT_TRUE(Dialog->Cmd_Begin->isVisible());
    EXPECT_FALSE(Dialog->Cmd_Cancel->isVisible());
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
    EXPECT_TRUE(Box(1)->isEnabled());
    Dialog->Cmd_Cancel_Click();
    EXPECT_FALSE(Dialog->isVisible());
}

} // namespace
} // namespace olpra
