#include "layout/rot_frm.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/numbers.h"
#include "layout/fill_dialogs.h"
#include "platform/dialogs.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Ui;

Rot_Frm::Rot_Frm(Layout_State& Lay, QWidget* Parent) : QDialog(Parent), Lay_(Lay) {
    setWindowTitle("Rotation");
    Lbl_Rot = new QLabel("&Degree to Rotate?", this);
    Txt_Fill = new QLineEdit(this);
    Txt_Fill->setMaximumWidth(80);
    Txt_Fill->setToolTip("Sprinkler rotation on right mouse click");
    Lbl_Rot->setBuddy(Txt_Fill);
    Cmd_OK = new QPushButton("OK", this);
    Cmd_OK->setDefault(true);

    auto* Whole = new QVBoxLayout(this);
    auto* Row = new QHBoxLayout;
    Row->addWidget(Lbl_Rot);
    Row->addWidget(Txt_Fill);
    Whole->addLayout(Row);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Cmd_OK);
    Buttons->addStretch();
    Whole->addLayout(Buttons);
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    Txt_Fill->installEventFilter(this);
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    Show_Step();
}

void Rot_Frm::Show_Step() {
    Txt_Fill->setText(QString::number(Lay_.Rot_Degree));
    Txt_Fill->selectAll();
}

void Rot_Frm::Cmd_OK_Click() {
    float V = 0;
    if (Box_Single(Txt_Fill->text(), V) && V > 0 && V <= 360) {
        Lay_.Rot_Degree = Round_To_Int16(V);
        accept();
        return;
    }
    Ui().Beep();
    Ui().Message("Must enter a value between 0 - 360", "OLPRA", Msg_Icon::Exclamation,
                 Msg_Buttons::OK);
    Show_Step();
}

bool Rot_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Fill && Event->type() == QEvent::FocusIn) {
        Txt_Fill->selectAll();
        if (static_cast<QFocusEvent*>(Event)->reason() == Qt::MouseFocusReason) {
            QMetaObject::invokeMethod(
                this, [this] { Txt_Fill->selectAll(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void Run_Rot_Frm(Layout_State& Lay, QWidget* Parent) {
    Rot_Frm Dialog(Lay, Parent);
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
