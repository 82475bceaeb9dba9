// Scaling the axes of the profile chart, one axis at a time.  Each axis is
// either automatic (the chart picks its maximum and tick steps at every draw
// and leaves them in the settings) or custom (a maximum, a major unit and a
// minor unit typed by the user).
//
// Two small modal dialogs serve this: Scale_XY ("Change Scale") asks which
// axis, Profile_XYScale ("Scale") edits the chosen one.  Three commands lead
// to them: the chart's double-click (Edit_Axis_Scale), the profile window's
// change-scale button (Cmd_Chg_Scale_Click) and the main window's Defaults >
// Profile Scaling... (Profile_Scale_Click).
//
// The axis chosen lives in Chart.Edit_X_Axis / Chart.Edit_Y_Axis and outlives
// the commands: a later double-click edits the same axis again.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <array>
#include <functional>

#include "common/state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace olpra {

// "Change Scale": which axis to scale.  X-Axis and Y-Axis record the choice
// and close; Cancel answers Dialog_Cancel through Dialog_Return.  Closing it
// any other way (close box, Esc) changes neither Dialog_Return nor the choice.
class Scale_XY : public QDialog {
    Q_OBJECT

public:
    explicit Scale_XY(Program_State& State, QWidget* Parent = nullptr);

    QPushButton* Cmd_X = nullptr;
    QPushButton* Cmd_Y = nullptr;
    QPushButton* Cmd_Cancel = nullptr;

    void Cmd_X_Click();
    void Cmd_Y_Click();
    void Cmd_Cancel_Click();

private:
    Program_State& State_;
};

// "Scale": the maximum, major unit and minor unit of one axis and whether the
// axis is automatic or custom.  The caller fills the boxes, sets the frame's
// caption and the options, shows it and reads it back after OK (which
// answers Dialog_OK through Dialog_Return).  There is no cancel button; the
// close box or Esc leave without an answer.
class Profile_XYScale : public QDialog {
    Q_OBJECT

public:
    explicit Profile_XYScale(Program_State& State, QWidget* Parent = nullptr);

    QGroupBox* Frm_Scale = nullptr;
    QLabel* Lbl_Max = nullptr;
    QLabel* Lbl_Major = nullptr;
    QLabel* Lbl_Minor = nullptr;
    // Maximum, major unit, minor unit, from top to bottom.
    std::array<QLineEdit*, 3> Txt_Tics{};
    QRadioButton* Opt_Auto = nullptr;
    QRadioButton* Opt_Custom = nullptr;
    QPushButton* Cmd_Close = nullptr;

    // OK.  A custom axis needs a maximum and a major unit above 0: anything
    // else is refused with a message and the dialog stays open.
    void Cmd_Close_Click();
    // Refills the boxes with the stored values of the axis being edited.
    void Opt_Auto_Click();
    // A box got the focus: Custom is selected and the box's whole text, so
    // that typing replaces it.
    void Txt_Tics_GotFocus(int Index);
    // Up moves to the box above, Down to the box below.
    void Txt_Tics_KeyDown(int Index, int Key);
    // A typed character (its ASCII code): Enter moves on to the next box;
    // only digits, "." and the erase key reach the box.  Returns whether the
    // key is let through.
    bool Txt_Tics_KeyPress(int Index, int Key_Ascii);

    // Neither option shown selected, until the user picks one or enters a
    // box.
    void Clear_Options();
    // The value of box Index: its leading number, 0 when empty.
    float Box_Value(int Index) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int Box_Index(const QObject* Watched) const;

    Program_State& State_;
    // The box entered by a click, whose text is selected once the button is
    // released.
    const QObject* Select_On_Release_ = nullptr;
};

// The chart's double-click (also run by the X and Y axis menu items): edits
// the axis chosen beforehand, X then Y, and after an OK stores its values and
// calls Redraw (which draws the chart anew and gives the record list the
// focus).  Nothing happens while the record list is empty.  The settings are
// not saved here.
void Edit_Axis_Scale(Program_State& State, bool Has_Records, QWidget* Main_Window,
                     const std::function<void()>& Redraw);

// The profile window's change-scale command: asks the axis, then edits it as
// the double-click does.
void Cmd_Chg_Scale_Click(Program_State& State, bool Has_Records, QWidget* Profile_Window,
                         QWidget* Main_Window, const std::function<void()>& Redraw);

// The main window's Defaults > Profile Scaling...: asks the axis, edits it
// and saves all settings, whether or not OK was pressed; no chart is drawn.
// Cancelling the axis question saves nothing.
void Profile_Scale_Click(Program_State& State, QWidget* Main_Window,
                         const std::function<void()>& Save_Settings);

} // namespace olpra
