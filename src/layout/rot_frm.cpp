/*
 * Builds the Rotation dialog over the layout state's Rot_Degree. The box is filled with the step
 * in force when the dialog opens and again after a refused entry. OK writes an accepted entry back
 * and closes the dialog.
 */
#include "layout/rot_frm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "common/numbers.h"
#include "layout/fill_dialogs.h"
#include "layout/layout_messages.h"
#include "platform/dialogs.h"

namespace olpra {

Rot_Frm::Rot_Frm(Layout_State& Lay, QWidget* Parent) : QDialog(Parent), Lay_(Lay) {
    setWindowTitle("Rotation");
    Lbl_Rot = new QLabel("&Degree to Rotate?", this);
    Txt_Fill = new QLineEdit(this);
    Txt_Fill->setMaximumWidth(80);
    Txt_Fill->setToolTip("Sprinkler rotation on right mouse click");
    Lbl_Rot->setBuddy(Txt_Fill);
    Cmd_OK = new QPushButton("OK", this);
    Cmd_OK->setDefault(true);
    Lay_Out_One_Box(this, Lbl_Rot, Txt_Fill, Cmd_OK);

    // Sends the box's events through eventFilter below, which hands them to Select_On_Focus and
    // then to the dialog's own filtering.
    Txt_Fill->installEventFilter(this);
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    Show_Step();
}

void Rot_Frm::Show_Step() {
    Txt_Fill->setText(QString::number(Lay_.Rot_Degree));
    // With the whole text selected, the next keystroke replaces the shown step instead of adding
    // to it.
    Txt_Fill->selectAll();
}

void Rot_Frm::Cmd_OK_Click() {
    float V = 0;
    // The bounds are checked on the entry as typed, before rounding: 360 is taken, while 0 and
    // 360.5 are refused.
    if (Box_Single(Txt_Fill->text(), V) && V > 0 && V <= 360) {
        Lay_.Rot_Degree = Round_To_Int16(V);
        accept();
        return;
    }
    Layout_Warning("Must enter a value between 0 - 360");
    Show_Step();
}

bool Rot_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Fill) {
        Select_On_Focus(this, Txt_Fill, Event);
    }
    return QDialog::eventFilter(Watched, Event);
}

void Run_Rot_Frm(Layout_State& Lay, QWidget* Parent) {
    Rot_Frm Dialog(Lay, Parent);
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
