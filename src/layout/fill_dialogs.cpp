/*
 * Runs the modal distance dialogs for the fill commands. Run_Fill_Frm and Run_ACDN_Frm clear
 * Lay_Cancel, fill the boxes from the shared Layout_State and show the dialog. Each OK handler
 * parses the boxes with Box_Single and refuses a distance of zero or less, keeping the dialog
 * open. Only then does it write the values back into the Layout_State and accept. Any other way of
 * closing sets Lay_Cancel, and the runners return its negation. The free helpers give the small
 * entry dialogs select-all on focus and a common centred layout.
 */
#include "layout/fill_dialogs.h"
#include "layout/layout_messages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include "common/numbers.h"
#include "platform/dialogs.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Ui;

namespace {

QString Distance_Text(float Value) {
    return QString::fromStdString(Format_Pattern(Value, "##0.0"));
}

void Refuse_Distance() {
    Layout_Warning("Must enter a distance");
}

// Both the main Return key and the keypad Enter count.
bool Is_Enter(QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) {
        return false;
    }
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

} // namespace

void Select_On_Focus(QDialog* Dialog, QLineEdit* Box, QEvent* Event) {
    if (Event->type() != QEvent::FocusIn) {
        return;
    }
    Box->selectAll();
    // A mouse click places the cursor after focus arrives, which drops the selection, so a queued
    // selectAll selects again once the click is handled.
    if (static_cast<QFocusEvent*>(Event)->reason() == Qt::MouseFocusReason) {
        QMetaObject::invokeMethod(
            Dialog, [Box] { Box->selectAll(); }, Qt::QueuedConnection);
    }
}

void Add_Centred_Button(QBoxLayout* Whole, QPushButton* Button) {
    auto* Row = new QHBoxLayout;
    Row->addStretch();
    Row->addWidget(Button);
    Row->addStretch();
    Whole->addLayout(Row);
}

void Lay_Out_One_Box(QDialog* Dialog, QLabel* Label, QLineEdit* Box, QPushButton* OK) {
    auto* Whole = new QVBoxLayout(Dialog);
    auto* Row = new QHBoxLayout;
    Row->addWidget(Label);
    Row->addWidget(Box);
    Whole->addLayout(Row);
    Add_Centred_Button(Whole, OK);
    Whole->setSizeConstraint(QLayout::SetFixedSize);
}

bool Box_Single(const QString& Text, float& Value) {
    // Leading_Number gives a double; it is narrowed to float and checked only after narrowing. A
    // result that is not finite is refused, and Value is then left unchanged.
    const double V = Leading_Number(Text.toStdString());
    const auto Single = static_cast<float>(V);
    if (!std::isfinite(Single)) {
        return false;
    }
    Value = Single;
    return true;
}

// ---------------------------------------------------------------------------
// Fill_Frm

Fill_Frm::Fill_Frm(Layout_State& Lay, QWidget* Parent) : QDialog(Parent), Lay_(Lay) {
    // The '&' gives Alt+D, and the buddy link sends that shortcut's focus into the box.
    Lbl_Fill = new QLabel("&Distance between Sprinkler Heads?", this);
    Txt_Fill = new QLineEdit(this);
    Txt_Fill->setMaximumWidth(80);
    Lbl_Fill->setBuddy(Txt_Fill);
    Cmd_OK = new QPushButton("OK", this);
    // As the default button, OK is clicked by Enter in the box.
    Cmd_OK->setDefault(true);
    Lay_Out_One_Box(this, Lbl_Fill, Txt_Fill, Cmd_OK);

    Txt_Fill->installEventFilter(this);
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
}

void Fill_Frm::Cmd_OK_Click() {
    float V = 0;
    // A failed parse and a distance of zero or less both keep the dialog open, with nothing
    // stored.
    if (!Box_Single(Txt_Fill->text(), V) || V <= 0) {
        Refuse_Distance();
        return;
    }
    // Only an exact "Fill Down" caption stores the down distance; any other caption stores the
    // across distance.
    if (windowTitle() == "Fill Down") {
        Lay_.Fill_Dist_Down = V;
    } else {
        Lay_.Fill_Dist_Across = V;
    }
    accept();
}

void Fill_Frm::reject() {
    Lay_.Lay_Cancel = true;
    QDialog::reject();
}

bool Fill_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Fill) {
        Select_On_Focus(this, Txt_Fill, Event);
    }
    // The filter never consumes an event, so the box still gets its focus and keys.
    return QDialog::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// ACDN_Frm

ACDN_Frm::ACDN_Frm(Layout_State& Lay, QWidget* Parent) : QDialog(Parent), Lay_(Lay) {
    static constexpr std::array<const char*, 3> Captions{
        "&Horizontal Distance between Sprinklers:", "&Vertical Distance between Sprinklers:",
        "Offset &Distance:"};
    auto* Boxes = new QGridLayout;
    for (std::size_t I = 0; I < 3; ++I) {
        Lbl_Fill[I] = new QLabel(Captions[I], this);
        Txt_Fill[I] = new QLineEdit(this);
        Txt_Fill[I]->setMaximumWidth(80);
        Lbl_Fill[I]->setBuddy(Txt_Fill[I]);
        Txt_Fill[I]->installEventFilter(this);
        Boxes->addWidget(Lbl_Fill[I], static_cast<int>(I), 0);
        Boxes->addWidget(Txt_Fill[I], static_cast<int>(I), 1);
    }
    // Enter walks through the boxes, so OK is no default button.
    Cmd_OK = new QPushButton("OK", this);
    // Neither flag is set, so Enter in a box does not click OK; eventFilter handles Enter instead.
    Cmd_OK->setAutoDefault(false);
    Cmd_OK->setDefault(false);

    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Boxes);
    Add_Centred_Button(Whole, Cmd_OK);
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
}

void ACDN_Frm::Cmd_OK_Click() {
    float Across = 0;
    float Down = 0;
    float Offset = 0;
    // The && chain stops at the first box that does not parse, and the later values stay 0.
    const bool Read = Box_Single(Txt_Fill[0]->text(), Across) &&
                      Box_Single(Txt_Fill[1]->text(), Down) &&
                      Box_Single(Txt_Fill[2]->text(), Offset);
    // The offset may be any finite value, including zero or negative; only the two spacings must
    // be positive.
    if (!Read || Down <= 0 || Across <= 0) {
        Refuse_Distance();
        return;
    }
    Lay_.Fill_Dist_Across = Across;
    Lay_.Fill_Dist_Down = Down;
    Lay_.Offset_Dist = Offset;
    accept();
}

void ACDN_Frm::Txt_Fill_Enter(int Index) {
    if (Index < 2) {
        Txt_Fill[static_cast<std::size_t>(Index + 1)]->setFocus(Qt::TabFocusReason);
    } else {
        // Enter in the last box behaves like clicking OK, including the refusal.
        Cmd_OK_Click();
    }
}

void ACDN_Frm::reject() {
    Lay_.Lay_Cancel = true;
    QDialog::reject();
}

bool ACDN_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    for (std::size_t I = 0; I < 3; ++I) {
        if (Watched != Txt_Fill[I]) {
            continue;
        }
        Select_On_Focus(this, Txt_Fill[I], Event);
        // The Enter key press is consumed so that the dialog itself does not react to it as well.
        if (Is_Enter(Event)) {
            Txt_Fill_Enter(static_cast<int>(I));
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------

bool Run_Fill_Frm(Layout_State& Lay, const QString& Caption, QWidget* Parent) {
    // Lay_Cancel is cleared first, so only this dialog's own reject or unaccepted result can set
    // it.
    Lay.Lay_Cancel = false;
    Fill_Frm Dialog(Lay, Parent);
    Dialog.setWindowTitle(Caption);
    Dialog.Txt_Fill->setText(
        Distance_Text(Caption == "Fill Down" ? Lay.Fill_Dist_Down : Lay.Fill_Dist_Across));
    Dialog.Txt_Fill->selectAll();
    platform::Ui().Run_Modal(Dialog);
    // This check also catches a close that did not pass through reject.
    if (Dialog.result() != QDialog::Accepted) {
        Lay.Lay_Cancel = true;
    }
    return !Lay.Lay_Cancel;
}

bool Run_ACDN_Frm(Layout_State& Lay, QWidget* Parent) {
    Lay.Lay_Cancel = false;
    ACDN_Frm Dialog(Lay, Parent);
    Dialog.setWindowTitle("Fill Across and Down");
    Dialog.Txt_Fill[0]->setText(Distance_Text(Lay.Fill_Dist_Across));
    Dialog.Txt_Fill[1]->setText(Distance_Text(Lay.Fill_Dist_Down));
    Dialog.Txt_Fill[2]->setText(Distance_Text(Lay.Offset_Dist));
    Dialog.Txt_Fill[0]->selectAll();
    platform::Ui().Run_Modal(Dialog);
    if (Dialog.result() != QDialog::Accepted) {
        Lay.Lay_Cancel = true;
    }
    return !Lay.Lay_Cancel;
}

} // namespace olpra
