/*
 * Implements what the report dialogs share: a sub-heading box held to Sub_Head_Limit typed
 * characters, a status line cleared on each showing and activation, and a Print button that is
 * disabled while a run is under way. An event filter on the box sends focus-in and typed
 * characters to the GotFocus and KeyPress handlers. Closing, Escape and Hide_Print_Dialog only
 * hide the dialog, saving the sub-heading into State first, and closing and Escape do nothing
 * while Running_ is set. Run_Print uses a QPointer to tell whether the dialog outlived the run.
 */
#include "reports/print_options_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>
#include <QString>
#include <QWidget>

#include <algorithm>

#include "common/cp1252.h"
#include "platform/dialogs.h"
#include "platform/running_command.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// The backspace character code, the one key still accepted once the sub-heading is full.
constexpr int Key_Back = 8;

} // namespace

Print_Options_Dialog::Print_Options_Dialog(Program_State& State, QWidget* Parent)
    : QDialog(Parent), State_(State) {
    // The small dialog font the twips layout is made for.
    QFont Form_Font(QStringLiteral("MS Sans Serif"));
    Form_Font.setPointSizeF(8.25);
    setFont(Form_Font);
    setSizeGripEnabled(false);
    Lbl_Sub_Head = new QLabel(QStringLiteral("S&ub-Heading for Printouts"), this);
    Txt_Sub_Head = new QLineEdit(this);
    Lbl_Sub_Head->setBuddy(Txt_Sub_Head);
    // The filter is what makes the typing limit and the selection on focus take effect.
    Txt_Sub_Head->installEventFilter(this);
    Cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    Cmd_Print->setDefault(true);
    connect(Cmd_Print, &QPushButton::clicked, this, [this] { Cmd_Print_Click(); });
}

Print_Options_Dialog::~Print_Options_Dialog() = default;

QRect Print_Options_Dialog::Twips(int Left, int Top, int Width, int Height) {
    return platform::Twips_To_Pixels(QRect(Left, Top, Width, Height));
}

void Print_Options_Dialog::Fit_Boxes(QGroupBox* Frame, std::initializer_list<QCheckBox*> Boxes) {
    int Frame_Width = Frame->width();
    for (QCheckBox* B : Boxes) {
        // A box only grows, to at least its size hint, and the frame then extends to 120 twips
        // past the right edge of the widest box.
        B->resize(std::max(B->width(), B->sizeHint().width()), B->height());
        Frame_Width =
            std::max(Frame_Width, B->geometry().right() + 1 + platform::Twips_To_Pixels_X(120));
    }
    Frame->resize(Frame_Width, Frame->height());
}

void Print_Options_Dialog::Form_Activate() {
    Status_Label()->clear();
}

void Print_Options_Dialog::Show_Status(const QString& Text) {
    Status_Label()->setText(Text);
    // Pending events are processed so the new text shows before the next step runs.
    QCoreApplication::processEvents();
}

std::string Print_Options_Dialog::Sub_Head_Text() const {
    // The reports get the text after Utf8_To_Cp1252 conversion, not the box's own string.
    return Utf8_To_Cp1252(Txt_Sub_Head->text().toStdString());
}

void Print_Options_Dialog::Txt_Sub_Head_KeyPress(int& Key_Ascii) {
    // With a selection the typed character replaces it, so only a full box with nothing selected
    // refuses the key, with a beep.
    if (Txt_Sub_Head->text().size() == Sub_Head_Limit && !Txt_Sub_Head->hasSelectedText() &&
        Key_Ascii != Key_Back) {
        platform::Ui().Beep();
        Key_Ascii = 0;
    }
}

void Print_Options_Dialog::Txt_Sub_Head_GotFocus() {
    if (!Select_On_Focus()) {
        return;
    }
    // Again after the click that gave the focus has placed the cursor.
    QPointer<QLineEdit> Box(Txt_Sub_Head);
    // The QPointer skips the queued call if the box is gone, and the focus check skips it if the
    // focus has already moved on.
    QMetaObject::invokeMethod(
        this,
        [Box] {
            if (!Box.isNull() && Box->hasFocus()) {
                Box->selectAll();
            }
        },
        Qt::QueuedConnection);
    // Selecting at once as well covers focus that arrives without a click.
    Txt_Sub_Head->selectAll();
}

void Print_Options_Dialog::Hide_Print_Dialog() {
    // Saved before hiding so the next report prints what was typed, even when the dialog is closed
    // rather than printed.
    State_.Reports.Report_Sub_Head = Sub_Head_Text();
    Txt_Sub_Head->setFocus();
    hide();
}

bool Print_Options_Dialog::Run_Print(const std::function<void()>& Run) {
    QPointer<Print_Options_Dialog> Self(this);
    // While set, closing and Escape do nothing and activation does not clear the status of the
    // step under way.
    Running_ = true;
    Cmd_Print->setEnabled(false);
    {
        // Nothing else starts or closes meanwhile.
        const platform::Running_Command Running(this);
        Run();
    }
    // A dialog destroyed during Run must not be touched, so Running_ and the button are left as
    // they are.
    if (Self.isNull()) {
        return false;
    }
    Running_ = false;
    Cmd_Print->setEnabled(true);
    return true;
}

bool Print_Options_Dialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Sub_Head) {
        if (Event->type() == QEvent::FocusIn) {
            Txt_Sub_Head_GotFocus();
        } else if (Event->type() == QEvent::KeyPress) {
            const QString Text = static_cast<QKeyEvent*>(Event)->text();
            // Typed characters and the erase key; control keys (a paste
            // among them) are not typing.
            if (Text.size() == 1) {
                const int Code = Text.at(0).unicode();
                // Only backspace and printable characters, DEL excluded, reach the limit check.
                if (Code == Key_Back || (Code >= 32 && Code != 127)) {
                    int Key_Ascii = Code;
                    Txt_Sub_Head_KeyPress(Key_Ascii);
                    if (Key_Ascii == 0) {
                        // Returning true swallows the key, so the box never sees it.
                        return true;
                    }
                }
            }
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void Print_Options_Dialog::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    Form_Activate();
    Txt_Sub_Head->setFocus();
}

void Print_Options_Dialog::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    // Skipped during a run so the step text stays visible when the window becomes active again.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !Running_) {
        Form_Activate();
    }
}

void Print_Options_Dialog::closeEvent(QCloseEvent* Event) {
    // Closing leaves without printing; a run under way finishes first.
    Event->ignore();
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

// Escape goes through reject, which hides the dialog without QDialog's own reject.
void Print_Options_Dialog::reject() {
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

} // namespace olpra
