// "Rotation": the whole degrees one right click turns the next sprinkler of
// a type.  An entry above 0 and at most 360 is taken (rounded, halves to
// even); anything else is refused and the step in force shown again.
// Closing the window otherwise keeps the step.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "common/layout_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

class Rot_Frm : public QDialog {
    Q_OBJECT

public:
    explicit Rot_Frm(Layout_State& Lay, QWidget* Parent = nullptr);

    QLabel* Lbl_Rot = nullptr;
    QLineEdit* Txt_Fill = nullptr;
    QPushButton* Cmd_OK = nullptr;

    void Cmd_OK_Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Show_Step();

    Layout_State& Lay_;
};

// Shows the dialog modally.
void Run_Rot_Frm(Layout_State& Lay, QWidget* Parent);

} // namespace olpra
