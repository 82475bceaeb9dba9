/*
 * Drives the axis scale dialogs the way a user would, through a scripted runner that stands in for
 * each modal dialog. Each action queued with On_Modal runs when the next modal dialog is shown, in
 * the order queued, and returns what the modal call gives back. Edit_Axis_Scale is the chart's
 * double-click and opens Profile_XYScale for the chosen axis. Cmd_Chg_Scale_Click and
 * Profile_Scale_Click first ask for the axis in Scale_XY, and Profile_Scale_Click also runs a save
 * callback. The checks read what was stored in State.Settings and State.Chart, the redraw and save
 * counts, and the messages, beeps and showings logged by the script.
 */
#include "profiles/axis_scaling.h"

#include <QApplication>
#include <QChar>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {
namespace {

using platform::Msg_Icon;
using platform::Shown;

void Send_Key(QWidget* Target, int Key, const QString& Text) {
    // Sent directly, so the widget handles the key before the call returns and no event loop is
    // needed.
    QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(Target, &Event);
}

// Types Text key by key, as the keyboard would.
void Type(QLineEdit* Box, const QString& Text) {
    for (const QChar C : Text) {
        // Qt's key codes for letters are the upper-case code points, so the code comes from the
        // upper-case form while the text keeps the character as typed.
        Send_Key(Box, C.toUpper().unicode(), QString(C));
    }
}

// Puts the dialog on the screen as the active window, so that focus moves
// report to the boxes as they would for the user.
void Show_Active(QDialog& Dialog) {
    Dialog.show();
    Dialog.activateWindow();
    QApplication::processEvents();
    // Inside a void helper the assertion only returns from the helper, but the failure is still
    // recorded.
    ASSERT_TRUE(Dialog.isActiveWindow());
}

// The user clicks into a box.
void Enter_Box(Profile_XYScale& Dialog, int Index) {
    // A mouse focus reason mimics a click into the box, which is what makes the dialog select
    // Custom and the whole text.
    Dialog.Txt_Tics[static_cast<std::size_t>(Index)]->setFocus(Qt::MouseFocusReason);
}

std::vector<std::string> Box_Texts(const Profile_XYScale& Dialog) {
    std::vector<std::string> Texts;
    // The boxes are in the order maximum, major unit, minor unit.
    for (const QLineEdit* Box : Dialog.Txt_Tics) {
        Texts.push_back(Box->text().toStdString());
    }
    return Texts;
}

int Focused_Box(const Profile_XYScale& Dialog) {
    // Gives the index of the box holding the focus, from 0 to 2, or -1 when none of the three has
    // it.
    for (int I = 0; I < 3; ++I) {
        if (QApplication::focusWidget() == Dialog.Txt_Tics[static_cast<std::size_t>(I)]) {
            return I;
        }
    }
    return -1;
}

// The X axis was last drawn automatically from 0 to 50 in steps of 10 and 1,
// the Y axis from 0 to 2.5 in steps of .5 and .1.
class Axis_Scaling_Test : public testing::Test {
protected:
    void SetUp() override {
        State.Settings.X_Max = 50;
        State.Settings.X_Major = 10;
        State.Settings.X_Minor = 1;
        State.Settings.Y_Max = 2.5f;
        State.Settings.Y_Major = 0.5f;
        State.Settings.Y_Minor = 0.1f;
        // With the X flag set the double-click edits the X axis.
        State.Chart.Edit_X_Axis = 1;
        // The size in pixels feeds the centring tests: 1500 x 1200 pixels.
        Main.resize(1500, 1200);
    }

    void Queue_Choice(std::function<void(Scale_XY&)> Act) {
        // The value returned stands for what the dialog's modal call returns: whatever result the
        // dialog's own buttons left, which stays Rejected if nothing accepted it.
        Script->On_Modal([Act](QDialog& Shown_Dialog) {
            // A reference cast throws std::bad_cast when another kind of dialog comes first, so a
            // wrong dialog order fails the test instead of passing silently.
            auto& Dialog = dynamic_cast<Scale_XY&>(Shown_Dialog);
            Act(Dialog);
            return Dialog.result();
        });
    }

    void Queue_Axis(std::function<void(Profile_XYScale&)> Act) {
        Script->On_Modal([Act](QDialog& Shown_Dialog) {
            auto& Dialog = dynamic_cast<Profile_XYScale&>(Shown_Dialog);
            Act(Dialog);
            return Dialog.result();
        });
    }

    // The chart's double-click with records listed.
    void Double_Click() {
        // True means the record list has entries; the callback only counts redraws.
        Edit_Axis_Scale(State, true, &Main, [this] { ++Redraws; });
    }

    int Modals_Shown() {
        int Count = 0;
        for (const Shown& S : Script->Log()) {
            // Message boxes are logged too and are left out of the count.
            Count += S.What == Shown::Kind::Modal ? 1 : 0;
        }
        return Count;
    }

    platform::Scoped_Script Script;
    Program_State State;
    QWidget Main;
    int Redraws = 0;
    // Counts calls of the save callback passed to Profile_Scale_Click.
    int Saves = 0;
};

using AxisScalingDialog = Axis_Scaling_Test;
using AxisScalingKeys = Axis_Scaling_Test;
using AxisScalingChangeScale = Axis_Scaling_Test;
using AxisScalingDefaults = Axis_Scaling_Test;

// ---------------------------------------------------------------------------
// The axis dialog and what OK stores

TEST_F(AxisScalingDialog, ShowsTheScaleLastDrawnAndOkKeepsItAutomatic) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), "Scale");
        EXPECT_EQ(Dialog.Frm_Scale->title(), "X-Axis");
        // The boxes show the last drawn values as plain numbers, and the automatic option is
        // selected since X_Custom is 0.
        EXPECT_EQ(Box_Texts(Dialog), (std::vector<std::string>{"50", "10", "1"}));
        EXPECT_TRUE(Dialog.Opt_Auto->isChecked());
        Dialog.Cmd_Close->click();
    });
    Double_Click();

    EXPECT_TRUE(Script->All_Used());
    // OK under Automatic leaves the flag at 0 and stores the shown values unchanged.
    EXPECT_EQ(State.Settings.X_Custom, 0);
    EXPECT_EQ(State.Settings.X_Max, 50);
    EXPECT_EQ(State.Settings.X_Major, 10);
    EXPECT_EQ(State.Settings.X_Minor, 1);
    // OK redraws once through the callback.
    EXPECT_EQ(Redraws, 1);
    // Once the dialog is closed the shared dialog return is back to nothing.
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
    EXPECT_EQ(State.Chart.Edit_X_Axis, 1); // the choice stays for next time
}

TEST_F(AxisScalingDialog, YAxisShowsItsOwnValuesWithoutLeadingZero) {
    State.Chart.Edit_X_Axis = 0;
    State.Chart.Edit_Y_Axis = 1;
    Queue_Axis([](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.Frm_Scale->title(), "Y-Axis");
        // Fractions are shown without the leading zero: 0.5 as ".5", 0.1 as ".1".
        EXPECT_EQ(Box_Texts(Dialog), (std::vector<std::string>{"2.5", ".5", ".1"}));
    });
    Double_Click();
    EXPECT_TRUE(Script->All_Used());
    // The action pressed no button, so the dialog returns Rejected and nothing is redrawn.
    EXPECT_EQ(Redraws, 0);
}

struct Ok_Case {
    const char* Name;
    bool Custom;                // pick Custom before typing
    std::vector<QString> Typed; // replaces the box's text; empty leaves it
    // -1 for a custom axis, 0 for an automatic one.
    std::int16_t Flag;
    float Max, Major, Minor;
};

class AxisScalingOk : public Axis_Scaling_Test, public testing::WithParamInterface<Ok_Case> {};

TEST_P(AxisScalingOk, StoresTheBoxesAndTheCustomFlag) {
    const Ok_Case& Case = GetParam();
    Queue_Axis([&Case](Profile_XYScale& Dialog) {
        if (Case.Custom) {
            Dialog.Opt_Custom->click();
        }
        for (std::size_t I = 0; I < Case.Typed.size(); ++I) {
            // Cleared, then typed key by key, so the box's key filter sees each character.
            Dialog.Txt_Tics[I]->clear();
            Type(Dialog.Txt_Tics[I], Case.Typed[I]);
        }
        Dialog.Cmd_Close->click();
    });
    Double_Click();

    EXPECT_TRUE(Script->All_Used());
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(State.Settings.X_Custom, Case.Flag);
    EXPECT_FLOAT_EQ(State.Settings.X_Max, Case.Max);
    EXPECT_FLOAT_EQ(State.Settings.X_Major, Case.Major);
    EXPECT_FLOAT_EQ(State.Settings.X_Minor, Case.Minor);
    EXPECT_EQ(Redraws, 1);
    // The Y axis was not chosen and is left alone.
    EXPECT_FLOAT_EQ(State.Settings.Y_Max, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(
    AxisScaling, AxisScalingOk,
    testing::Values(
        Ok_Case{"CustomTyped", true, {"80", "20", "5"}, -1, 80, 20, 5},
        Ok_Case{"CustomKeepsShownValues", true, {}, -1, 50, 10, 1},
        Ok_Case{"MinorZeroAccepted", true, {"80", "20", "0"}, -1, 80, 20, 0},
        Ok_Case{"EmptyMinorIsZero", true, {"80", "20", ""}, -1, 80, 20, 0},
        Ok_Case{"SecondPointEndsTheNumber", true, {"1.5.2", ".25", ".05"}, -1, 1.5f, 0.25f, 0.05f},
        // Automatic takes the numbers too; the next draw replaces them.
        Ok_Case{"AutomaticTakesTheBoxes", false, {"70", "0", ""}, 0, 70, 0, 0}),
    [](const testing::TestParamInfo<Ok_Case>& Info) { return std::string(Info.param.Name); });

struct Refused_Case {
    const char* Name;
    QString Max;
    QString Major;
};

class AxisScalingRefused : public Axis_Scaling_Test,
                           public testing::WithParamInterface<Refused_Case> {};

TEST_P(AxisScalingRefused, CustomNeedsMaximumAndMajorAboveZero) {
    const Refused_Case& Case = GetParam();
    Queue_Axis([this, &Case](Profile_XYScale& Dialog) {
        Dialog.Opt_Custom->click();
        // setText puts texts the key filter would not let through, such as an empty text.
        Dialog.Txt_Tics[0]->setText(Case.Max);
        Dialog.Txt_Tics[1]->setText(Case.Major);
        Dialog.Cmd_Close->click();
        // A refused OK leaves the dialog open and its result Rejected, with the dialog return
        // still at nothing.
        EXPECT_EQ(Dialog.result(), QDialog::Rejected);
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
        Dialog.reject(); // the user gives up
    });
    Double_Click();

    // The refusal beeps once and shows one exclamation message, titled like the dialog.
    EXPECT_EQ(Script->Beeps(), 1);
    ASSERT_EQ(Script->Messages().size(), 1u);
    const Shown Message = Script->Messages()[0];
    EXPECT_EQ(Message.Text, "The maximum and the major unit must be greater than 0.");
    EXPECT_EQ(Message.Title, "Scale");
    EXPECT_EQ(Message.Icon, Msg_Icon::Exclamation);
    // Nothing was stored and nothing redrawn, so the settings are still those from before.
    EXPECT_EQ(State.Settings.X_Custom, 0);
    EXPECT_EQ(State.Settings.X_Max, 50);
    EXPECT_EQ(State.Settings.X_Major, 10);
    EXPECT_EQ(Redraws, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AxisScaling, AxisScalingRefused,
    testing::Values(Refused_Case{"MaximumZero", "0", "10"}, Refused_Case{"MaximumEmpty", "", "10"},
                    Refused_Case{"MaximumOnlyPoint", ".", "10"},
                    Refused_Case{"MajorZero", "50", "0.0"}, Refused_Case{"MajorEmpty", "50", ""}),
    [](const testing::TestParamInfo<Refused_Case>& Info) { return std::string(Info.param.Name); });

TEST_F(AxisScalingDialog, RefusedValuesCanBeMendedAndAccepted) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        Dialog.Opt_Custom->click();
        // A major unit of 0 is refused first, then mended and accepted in the same showing.
        Dialog.Txt_Tics[1]->setText("0");
        Dialog.Cmd_Close->click();
        Dialog.Txt_Tics[1]->setText("25");
        Dialog.Cmd_Close->click();
    });
    Double_Click();
    // Only the first attempt produced a message; the second OK stores Custom and the new major
    // unit.
    EXPECT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(State.Settings.X_Custom, -1);
    EXPECT_EQ(State.Settings.X_Major, 25);
    EXPECT_EQ(Redraws, 1);
}

TEST_F(AxisScalingDialog, AutomaticAcceptsTheZerosOfAFreshStart) {
    // Fresh settings hold zeros everywhere; under Automatic OK takes them without the positive
    // check.
    State.Settings = User_Settings();
    Queue_Axis([](Profile_XYScale& Dialog) {
        EXPECT_EQ(Box_Texts(Dialog), (std::vector<std::string>{"0", "0", "0"}));
        Dialog.Cmd_Close->click();
    });
    Double_Click();
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Redraws, 1);
}

TEST_F(AxisScalingDialog, ClosingWithoutOkStoresNothingAndDoesNotRedraw) {
    State.Settings.X_Custom = -1;
    Queue_Axis([](Profile_XYScale& Dialog) {
        // A stored custom flag opens the chart's dialog with Custom selected.
        EXPECT_TRUE(Dialog.Opt_Custom->isChecked());
        Dialog.Opt_Auto->click();
        Dialog.Txt_Tics[0]->setText("99");
        // Rejecting, as the close box does, throws away both the option change and the typed text.
        Dialog.reject(); // close box
    });
    Double_Click();
    EXPECT_EQ(State.Settings.X_Custom, -1);
    EXPECT_EQ(State.Settings.X_Max, 50);
    EXPECT_EQ(Redraws, 0);
}

TEST_F(AxisScalingDialog, EscapeInABoxClosesWithoutOk) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        Enter_Box(Dialog, 0);
        Type(Dialog.Txt_Tics[0], "75");
        // Escape typed inside a box closes the whole dialog without OK, dropping the typed "75".
        Send_Key(Dialog.Txt_Tics[0], Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(Dialog.isVisible());
    });
    Double_Click();
    EXPECT_EQ(State.Settings.X_Max, 50);
    EXPECT_EQ(Redraws, 0);
}

TEST_F(AxisScalingDialog, EnteringABoxSelectsCustomAndTheWholeText) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        // Opening the dialog puts no focus in a box, so Automatic stays selected.
        EXPECT_TRUE(Dialog.Opt_Auto->isChecked()); // opening put no focus in a box
        Enter_Box(Dialog, 1);
        EXPECT_TRUE(Dialog.Opt_Custom->isChecked());
        // Entering the box selects Custom and the whole text, so the next key replaces it.
        EXPECT_EQ(Dialog.Txt_Tics[1]->selectedText(), "10");
        Type(Dialog.Txt_Tics[1], "5");
        EXPECT_EQ(Dialog.Txt_Tics[1]->text(), "5");
        Dialog.Cmd_Close->click();
    });
    Double_Click();
    EXPECT_EQ(State.Settings.X_Custom, -1);
    EXPECT_EQ(State.Settings.X_Major, 5);
}

// A click into a box and Ctrl+A select its whole text, as in the other boxes,
// even after the cursor was moved within the text.
TEST_F(AxisScalingDialog, ClickAndSelectAllSelectTheWholeText) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        QLineEdit* Box = Dialog.Txt_Tics[0];
        // The click lands near the right end, where a plain click would put the cursor at the end
        // of the text; the whole text must still be selected.
        const QPointF Inside(Box->width() - 4, Box->height() / 2.0);
        const QPointF Global = Box->mapToGlobal(Inside);
        // The click gives the focus, then the box places its cursor.
        Enter_Box(Dialog, 0);
        for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent Click(Type, Inside, Global, Qt::LeftButton,
                              Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(Box, &Click);
        }
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Box);
        EXPECT_TRUE(Dialog.Opt_Custom->isChecked());
        EXPECT_EQ(Box->selectedText(), "50");

        // End moves the cursor and drops the selection.
        Send_Key(Box, Qt::Key_End, {});
        EXPECT_EQ(Box->selectedText(), "");
        // Ctrl+A carries the control character as text and must still select everything rather
        // than be filtered out as a typed character.
        QKeyEvent Select_All(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
        QCoreApplication::sendEvent(Box, &Select_All);
        EXPECT_EQ(Box->selectedText(), "50");
        EXPECT_EQ(Box->text(), "50");
        // Typing over the selection replaces "50" with "7".
        Type(Box, "7");
        EXPECT_EQ(Box->text(), "7");
        Dialog.reject();
    });
    Double_Click();
}

TEST_F(AxisScalingDialog, AutomaticRefillsTheBoxesAndLeavesTheFocusOnTheOption) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        Enter_Box(Dialog, 0);
        Type(Dialog.Txt_Tics[0], "80");
        Dialog.Txt_Tics[2]->setText("3");
        Dialog.Opt_Auto->setFocus(Qt::MouseFocusReason);
        Dialog.Opt_Auto->click();
        // Automatic puts back the last drawn values, throwing away "80" and "3".
        EXPECT_EQ(Box_Texts(Dialog), (std::vector<std::string>{"50", "10", "1"}));
        EXPECT_TRUE(Dialog.Opt_Auto->isChecked());
        // The focus stays on the option and is not moved back into a box, so Custom is not
        // selected again by the focus.
        EXPECT_EQ(QApplication::focusWidget(), Dialog.Opt_Auto);
        // Custom only selects the option.
        Dialog.Opt_Custom->click();
        EXPECT_EQ(Box_Texts(Dialog), (std::vector<std::string>{"50", "10", "1"}));
    });
    Double_Click();
}

// ---------------------------------------------------------------------------
// Keys in the boxes

struct Move_Case {
    const char* Name;
    int From;
    int Key;
    QString Text;
    int To;
};

class AxisScalingMoves : public Axis_Scaling_Test, public testing::WithParamInterface<Move_Case> {};

TEST_P(AxisScalingMoves, MovesBetweenTheBoxes) {
    const Move_Case& Case = GetParam();
    Queue_Axis([this, &Case](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        Enter_Box(Dialog, Case.From);
        const std::vector<std::string> Before = Box_Texts(Dialog);
        // The key goes straight to the box that was entered.
        Send_Key(Dialog.Txt_Tics[static_cast<std::size_t>(Case.From)], Case.Key, Case.Text);
        EXPECT_EQ(Focused_Box(Dialog), Case.To);
        // Moving between boxes changes no text.
        EXPECT_EQ(Box_Texts(Dialog), Before);
        const QLineEdit* Now = Dialog.Txt_Tics[static_cast<std::size_t>(Case.To)];
        // The box reached has its whole text selected.
        EXPECT_EQ(Now->selectedText(), Now->text());
        // Enter is no OK.
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
        // Closed without OK, so nothing is stored or redrawn.
        Dialog.reject();
    });
    Double_Click();
    EXPECT_EQ(Redraws, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AxisScaling, AxisScalingMoves,
    testing::Values(Move_Case{"UpFromMajor", 1, Qt::Key_Up, {}, 0},
                    Move_Case{"UpFromMinor", 2, Qt::Key_Up, {}, 1},
                    Move_Case{"UpInMaximumStays", 0, Qt::Key_Up, {}, 0},
                    Move_Case{"DownFromMaximum", 0, Qt::Key_Down, {}, 1},
                    Move_Case{"DownFromMajor", 1, Qt::Key_Down, {}, 2},
                    Move_Case{"DownInMinorStays", 2, Qt::Key_Down, {}, 2},
                    Move_Case{"EnterFromMaximum", 0, Qt::Key_Return, "\r", 1},
                    Move_Case{"EnterFromMajor", 1, Qt::Key_Enter, "\r", 2},
                    Move_Case{"EnterInMinorDoesNothing", 2, Qt::Key_Return, "\r", 2}),
    [](const testing::TestParamInfo<Move_Case>& Info) { return std::string(Info.param.Name); });

TEST_F(AxisScalingKeys, OnlyDigitsPointAndEraseReachTheBox) {
    Queue_Axis([](Profile_XYScale& Dialog) {
        QLineEdit* Box = Dialog.Txt_Tics[0];
        Box->clear();
        Type(Box, "a1-2 ,x.5e+");
        // Letters, minus, blank, comma, "e" and "+" are dropped, leaving the digits and the point.
        EXPECT_EQ(Box->text(), "12.5");
        Type(Box, ".");
        EXPECT_EQ(Box->text(), "12.5."); // a second point is not prevented
        Send_Key(Box, Qt::Key_Backspace, "\b");
        // The two backspaces take off the second point and the "5".
        Send_Key(Box, Qt::Key_Backspace, "\b");
        EXPECT_EQ(Box->text(), "12.");
        // Editing keys that type nothing still work.
        Send_Key(Box, Qt::Key_Home, {});
        // Home, then Delete, removes the leading "1".
        Send_Key(Box, Qt::Key_Delete, {});
        EXPECT_EQ(Box->text(), "2.");
        // No pasting of other text.
        QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
        // Ctrl+V leaves the text as it was.
        QCoreApplication::sendEvent(Box, &Paste);
        EXPECT_EQ(Box->text(), "2.");
        // The filter can also be asked directly, by box index and character: 'A' is refused, '7'
        // let through.
        EXPECT_EQ(Dialog.Txt_Tics_KeyPress(0, 'A'), false);
        EXPECT_EQ(Dialog.Txt_Tics_KeyPress(2, '7'), true);
    });
    Double_Click();
}

// ---------------------------------------------------------------------------
// The chart's double-click and the profile window's change-scale command

TEST_F(AxisScalingChangeScale, EmptyRecordListOpensNothing) {
    // False means no records are listed: no dialog is shown at all, not even a message.
    Edit_Axis_Scale(State, false, &Main, [this] { ++Redraws; });
    EXPECT_TRUE(Script->Log().empty());
    EXPECT_EQ(Redraws, 0);
}

TEST_F(AxisScalingChangeScale, NoAxisChosenOpensNothing) {
    State.Chart.Edit_X_Axis = 0;
    // Only the X flag is cleared; the Y flag keeps the value Program_State starts with, and no
    // dialog opens.
    Double_Click();
    EXPECT_TRUE(Script->Log().empty());
}

struct Choice_Case {
    const char* Name;
    bool Choose_X; // else Y
    std::int16_t Edit_X;
    std::int16_t Edit_Y;
    const char* Caption;
};

class AxisScalingChoice : public Axis_Scaling_Test,
                          public testing::WithParamInterface<Choice_Case> {};

TEST_P(AxisScalingChoice, ButtonChoosesTheAxisThatIsThenEditedAndRedrawn) {
    const Choice_Case& Case = GetParam();
    // Start from the other axis chosen before.
    State.Chart.Edit_X_Axis = Case.Choose_X ? 0 : 1;
    State.Chart.Edit_Y_Axis = Case.Choose_X ? 1 : 0;
    Queue_Choice([&Case](Scale_XY& Dialog) {
        EXPECT_EQ(Dialog.windowTitle(), "Change Scale");
        (Case.Choose_X ? Dialog.Cmd_X : Dialog.Cmd_Y)->click();
    });
    Queue_Axis([&Case](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.Frm_Scale->title(), Case.Caption);
        Dialog.Cmd_Close->click();
    });
    QWidget Profiles;
    // The profile window is passed along with the main window; it matters for where Scale_XY is
    // placed.
    Cmd_Chg_Scale_Click(State, true, &Profiles, &Main, [this] { ++Redraws; });

    EXPECT_TRUE(Script->All_Used());
    EXPECT_EQ(Modals_Shown(), 2);
    // The choice leaves exactly one axis flagged.
    EXPECT_EQ(State.Chart.Edit_X_Axis, Case.Edit_X);
    EXPECT_EQ(State.Chart.Edit_Y_Axis, Case.Edit_Y);
    EXPECT_EQ(Redraws, 1);
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
}

INSTANTIATE_TEST_SUITE_P(AxisScaling, AxisScalingChoice,
                         testing::Values(Choice_Case{"X", true, 1, 0, "X-Axis"},
                                         Choice_Case{"Y", false, 0, 1, "Y-Axis"}),
                         [](const testing::TestParamInfo<Choice_Case>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST_F(AxisScalingChangeScale, CancelEditsNothing) {
    // Cancel ends after the first dialog and leaves the earlier choice and the chart alone.
    Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_Cancel->click(); });
    QWidget Profiles;
    Cmd_Chg_Scale_Click(State, true, &Profiles, &Main, [this] { ++Redraws; });
    EXPECT_EQ(Modals_Shown(), 1);
    EXPECT_EQ(State.Chart.Edit_X_Axis, 1);
    EXPECT_EQ(Redraws, 0);
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
}

TEST_F(AxisScalingChangeScale, CloseBoxKeepsTheEarlierChoice) {
    // The close box of Scale_XY is not a cancel: the axis dialog still opens, for the axis chosen
    // before.
    Queue_Choice([](Scale_XY& Dialog) { Dialog.reject(); });
    Queue_Axis([](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.Frm_Scale->title(), "X-Axis");
        Dialog.reject();
    });
    QWidget Profiles;
    Cmd_Chg_Scale_Click(State, true, &Profiles, &Main, [this] { ++Redraws; });
    EXPECT_TRUE(Script->All_Used());
    EXPECT_EQ(State.Chart.Edit_X_Axis, 1);
    EXPECT_EQ(State.Chart.Edit_Y_Axis, 0);
    EXPECT_EQ(Redraws, 0);
}

// ---------------------------------------------------------------------------
// Defaults > Profile Scaling...

TEST_F(AxisScalingDefaults, CancelSavesNothing) {
    // Both flags are clear before Cancel and stay clear, and the save callback never runs.
    State.Chart.Edit_X_Axis = 0;
    Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_Cancel->click(); });
    Profile_Scale_Click(State, &Main, [this] { ++Saves; });
    EXPECT_EQ(Modals_Shown(), 1);
    EXPECT_EQ(Saves, 0);
    EXPECT_EQ(State.Chart.Edit_X_Axis, 0);
    EXPECT_EQ(State.Chart.Edit_Y_Axis, 0);
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
}

struct Defaults_Case {
    const char* Name;
    bool Press_Ok;
    std::int16_t Flag_After;
    float Max_After;
};

class AxisScalingDefaultsSave : public Axis_Scaling_Test,
                                public testing::WithParamInterface<Defaults_Case> {};

TEST_P(AxisScalingDefaultsSave, SavesWhetherOrNotOkWasPressed) {
    const Defaults_Case& Case = GetParam();
    // The Y button chooses the Y axis for the dialog that follows.
    Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_Y->click(); });
    Queue_Axis([&Case](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.Frm_Scale->title(), "Y-Axis");
        Dialog.Opt_Custom->click();
        Dialog.Txt_Tics[0]->setText("4");
        if (Case.Press_Ok) {
            Dialog.Cmd_Close->click();
        } else {
            Dialog.reject();
        }
    });
    // 99 shows whether the save ran at all; when it runs it records the Y flag at that moment.
    std::int16_t Flag_When_Saved = 99;
    Profile_Scale_Click(State, &Main, [&] {
        ++Saves;
        Flag_When_Saved = State.Settings.Y_Custom;
    });
    EXPECT_TRUE(Script->All_Used());
    EXPECT_EQ(Saves, 1);
    // The save runs once either way: after OK with Custom and a maximum of 4, after a close
    // without OK with the old values.
    EXPECT_EQ(Flag_When_Saved, Case.Flag_After);
    EXPECT_FLOAT_EQ(State.Settings.Y_Max, Case.Max_After);
    // The X axis, not chosen, is untouched.
    EXPECT_EQ(State.Settings.X_Max, 50);
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
}

INSTANTIATE_TEST_SUITE_P(AxisScaling, AxisScalingDefaultsSave,
                         testing::Values(Defaults_Case{"Ok", true, -1, 4},
                                         Defaults_Case{"ClosedWithoutOk", false, 0, 2.5f}),
                         [](const testing::TestParamInfo<Defaults_Case>& Info) {
                             return std::string(Info.param.Name);
                         });

// How the options open: the double-click shows a custom axis as Custom, the
// Defaults menu shows neither option selected.
struct Options_Case {
    const char* Name;
    bool From_Defaults;
    std::int16_t Flag;
    bool Auto;
    bool Custom;
};

class AxisScalingOptions : public Axis_Scaling_Test,
                           public testing::WithParamInterface<Options_Case> {};

TEST_P(AxisScalingOptions, OpenFromTheCustomFlag) {
    const Options_Case& Case = GetParam();
    // The flag decides how the options open.
    State.Settings.X_Custom = Case.Flag;
    if (Case.From_Defaults) {
        Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_X->click(); });
    }
    Queue_Axis([&Case](Profile_XYScale& Dialog) {
        EXPECT_EQ(Dialog.Opt_Auto->isChecked(), Case.Auto);
        EXPECT_EQ(Dialog.Opt_Custom->isChecked(), Case.Custom);
        Dialog.Cmd_Close->click();
    });
    if (Case.From_Defaults) {
        Profile_Scale_Click(State, &Main, [this] { ++Saves; });
    } else {
        Double_Click();
    }
    EXPECT_TRUE(Script->All_Used());
    // OK with no option selected keeps the axis custom.
    EXPECT_EQ(State.Settings.X_Custom, Case.Flag);
}

INSTANTIATE_TEST_SUITE_P(AxisScaling, AxisScalingOptions,
                         testing::Values(Options_Case{"ChartAutomatic", false, 0, true, false},
                                         Options_Case{"ChartCustom", false, -1, false, true},
                                         Options_Case{"DefaultsAutomatic", true, 0, true, false},
                                         Options_Case{"DefaultsCustom", true, -1, false, false}),
                         [](const testing::TestParamInfo<Options_Case>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST_F(AxisScalingDefaults, NoOptionShownUntilABoxIsEntered) {
    State.Settings.X_Custom = -1;
    Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_X->click(); });
    Queue_Axis([](Profile_XYScale& Dialog) {
        Show_Active(Dialog);
        EXPECT_FALSE(Dialog.Opt_Auto->isChecked());
        EXPECT_FALSE(Dialog.Opt_Custom->isChecked());
        // Entering the minor box selects Custom, as on the chart's dialog.
        Enter_Box(Dialog, 2);
        EXPECT_TRUE(Dialog.Opt_Custom->isChecked());
        Dialog.Opt_Auto->click();
        EXPECT_TRUE(Dialog.Opt_Auto->isChecked());
        EXPECT_FALSE(Dialog.Opt_Custom->isChecked());
        Dialog.Cmd_Close->click();
    });
    Profile_Scale_Click(State, &Main, [this] { ++Saves; });
    // Automatic chosen before OK clears the flag, and the save runs once.
    EXPECT_EQ(State.Settings.X_Custom, 0);
    EXPECT_EQ(Saves, 1);
}

// ---------------------------------------------------------------------------
// Where the dialogs appear (at 96 dpi: 15 twips a pixel)

class AxisScalingPlaces : public Axis_Scaling_Test {
protected:
    void SetUp() override {
        Axis_Scaling_Test::SetUp();
        platform::Screen_Metrics Metrics;
        // A fixed 1920 x 1080 screen with no task bar; at the default resolution a pixel is 15
        // twips.
        Metrics.Screen = QRect(0, 0, 1920, 1080);
        Metrics.Work_Area = Metrics.Screen;
        // Kept in the fixture, so the fixed screen lasts until the test ends.
        Screen.emplace(Metrics);
        Main.move(100, 50);
    }

    // Queues actions that note where each dialog stands: X in "Change
    // Scale", then OK in as many axis dialogs.
    void Record_Places(int Axis_Dialogs) {
        Queue_Choice([this](Scale_XY& Dialog) {
            // The position is noted before the button ends the dialog.
            Places.push_back(Dialog.pos());
            Dialog.Cmd_X->click();
        });
        for (int I = 0; I < Axis_Dialogs; ++I) {
            Queue_Axis([this](Profile_XYScale& Dialog) {
                Places.push_back(Dialog.pos());
                Dialog.Cmd_Close->click();
            });
        }
    }

    std::optional<platform::Fixed_Screen> Screen;
    std::vector<QPoint> Places;
};

TEST_F(AxisScalingPlaces, DoubleClickCentresByTheMainWindowSize) {
    // 1500 x 1200 pixels = 22500 x 18000 twips.
    Queue_Axis([this](Profile_XYScale& Dialog) { Places.push_back(Dialog.pos()); });
    Double_Click();
    State.Chart.Edit_X_Axis = 0;
    State.Chart.Edit_Y_Axis = 1;
    Queue_Axis([this](Profile_XYScale& Dialog) { Places.push_back(Dialog.pos()); });
    Double_Click();
    // X: ((22500 - 3165) / 2, (18000 - 2000) / 2); Y: top (18000 - 3165) / 2.
    EXPECT_EQ(Places, (std::vector<QPoint>{{645, 533}, {645, 495}}));
}

TEST_F(AxisScalingPlaces, ChangeScaleCentresOverTheScreen) {
    Record_Places(1);
    QWidget Profiles;
    Profiles.resize(900, 600);
    Cmd_Chg_Scale_Click(State, true, &Profiles, &Main, [this] { ++Redraws; });
    ASSERT_GE(Places.size(), 2u);
    // Scale_XY is centred across the screen by the profile window's width of 900 pixels: (1920 -
    // 900) / 2 = 510, at a fixed top of 33.
    EXPECT_EQ(Places[0], QPoint((1920 - 900) / 2, 33));
    // The axis dialog that follows stands where the double-click would put it.
    EXPECT_EQ(Places[1], QPoint(645, 533));
}

TEST_F(AxisScalingPlaces, DefaultsBesideTheMainWindowCorner) {
    Record_Places(1);
    Profile_Scale_Click(State, &Main, [this] { ++Saves; });
    // The X dialog at +1000/+500 twips, the Y dialog at +1500/+500.
    State.Chart.Edit_X_Axis = 0;
    State.Chart.Edit_Y_Axis = 1;
    Queue_Choice([](Scale_XY& Dialog) { Dialog.Cmd_Y->click(); });
    Queue_Axis([this](Profile_XYScale& Dialog) { Places.push_back(Dialog.pos()); });
    Profile_Scale_Click(State, &Main, [this] { ++Saves; });
    // From Main at 100,50: 100 + 1000 / 15 rounds to 167 and 50 + 500 / 15 to 83; Scale_XY stands
    // where the X dialog does, and the Y dialog at 100 + 1500 / 15 = 200.
    EXPECT_EQ(Places, (std::vector<QPoint>{{167, 83}, {167, 83}, {200, 83}}));
}

} // namespace
} // namespace olpra
