// The fills' distance dialogs: one distance for Fill Across or Fill Down,
// three values (across, down, offset) for Fill Across and Down.  Distances
// are in grid units.  A distance of 0 or less is refused and the dialog
// stays open; closing the window otherwise cancels the fill.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <QWidget>

#include <array>

#include "common/layout_state.h"

class QBoxLayout;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

// "Fill Across" / "Fill Down": stores into Fill_Dist_Down when its caption
// is exactly "Fill Down", into Fill_Dist_Across otherwise.
class Fill_Frm : public QDialog {
    Q_OBJECT

public:
    explicit Fill_Frm(Layout_State& Lay, QWidget* Parent = nullptr);

    QLabel* Lbl_Fill = nullptr;
    QLineEdit* Txt_Fill = nullptr;
    QPushButton* Cmd_OK = nullptr;

    void Cmd_OK_Click();
    // The close box or Escape: the fill is cancelled.
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    Layout_State& Lay_;
};

// "Fill Across and Down".
class ACDN_Frm : public QDialog {
    Q_OBJECT

public:
    explicit ACDN_Frm(Layout_State& Lay, QWidget* Parent = nullptr);

    std::array<QLabel*, 3> Lbl_Fill{};
    std::array<QLineEdit*, 3> Txt_Fill{};
    QPushButton* Cmd_OK = nullptr;

    void Cmd_OK_Click();
    // Enter in box 0 or 1 moves to the next box, in box 2 runs OK.
    void Txt_Fill_Enter(int Index);
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    Layout_State& Lay_;
};

// The numeric value of a box as a 32-bit float; no value when it is not
// finite as one.
bool Box_Single(const QString& Text, float& Value);

// ---- Shared by the layout's small entry dialogs

// Selects Box's whole text when Event gives it the focus; after a click,
// once more when the click has placed the cursor.
void Select_On_Focus(QDialog* Dialog, QLineEdit* Box, QEvent* Event);
// Adds to Whole a row holding Button alone, centred.
void Add_Centred_Button(QBoxLayout* Whole, QPushButton* Button);
// Lays Dialog out as Label and Box in a row above OK, centred, at a fixed
// size.
void Lay_Out_One_Box(QDialog* Dialog, QLabel* Label, QLineEdit* Box, QPushButton* OK);

// Shows Fill_Frm captioned Caption with the distance the caption names;
// true when OK stored a distance (Lay_Cancel is false), false when the
// dialog was closed otherwise (Lay_Cancel is set).
bool Run_Fill_Frm(Layout_State& Lay, const QString& Caption, QWidget* Parent);
// The same for ACDN_Frm.
bool Run_ACDN_Frm(Layout_State& Lay, QWidget* Parent);

} // namespace olpra
