#include "overlap/print_all_rpts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "common/cp1252.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

namespace {

constexpr int Key_Back = 8;

QRect Twips(int Left, int Top, int Width, int Height) {
    return platform::Twips_To_Pixels(QRect(Left, Top, Width, Height));
}

} // namespace

Print_All_Rpts::Print_All_Rpts(Program_State& State, QWidget* Parent)
    : QDialog(Parent), State_(State) {
    setWindowTitle(QStringLiteral("Print"));
    // The small dialog font the twips layout is made for.
    QFont Form_Font(QStringLiteral("MS Sans Serif"));
    Form_Font.setPointSizeF(8.25);
    setFont(Form_Font);
    setFixedSize(platform::Twips_To_Pixels_X(4440), platform::Twips_To_Pixels_Y(4860));
    setSizeGripEnabled(false);

    Lbl_Sub_Head = new QLabel(QStringLiteral("S&ub-Heading for Printouts"), this);
    Lbl_Sub_Head->setGeometry(Twips(240, 3240, 3975, 255));
    Txt_Sub_Head = new QLineEdit(this);
    Txt_Sub_Head->setGeometry(Twips(240, 3480, 3975, 285));
    Lbl_Sub_Head->setBuddy(Txt_Sub_Head);
    Txt_Sub_Head->installEventFilter(this);

    Frm_Prt_Option = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frm_Prt_Option->setGeometry(Twips(120, 120, 2175, 2895));
    const auto Box = [this](const char* Caption, int Top, int Width, int Height) {
        auto* B = new QCheckBox(QString::fromLatin1(Caption), Frm_Prt_Option);
        B->setGeometry(Twips(240, Top, Width, Height));
        return B;
    };
    Chk_Profile = Box("P&rofile", 360, 1095, 255);
    Chk_Grid_List = Box("&Grid Listing", 720, 1455, 255);
    Chk_Grid_Part = Box("&Grid Listing (Partial)", 1080, 1815, 255);
    Chk_Densogram = Box("&Densogram", 1440, 1335, 255);
    Chk_Histogram = Box("&Histogram", 1800, 1575, 255);
    Chk_Sld_Window = Box("&Sliding Window", 2160, 1815, 375);
    // A caption wider than its box in the fonts at hand widens the box, and
    // the frame with it, so that it shows whole.
    int Frame_Width = Frm_Prt_Option->width();
    for (QCheckBox* B : {Chk_Profile, Chk_Grid_List, Chk_Grid_Part, Chk_Densogram, Chk_Histogram,
                         Chk_Sld_Window}) {
        B->resize(std::max(B->width(), B->sizeHint().width()), B->height());
        Frame_Width =
            std::max(Frame_Width, B->geometry().right() + 1 + platform::Twips_To_Pixels_X(120));
    }
    Frm_Prt_Option->resize(Frame_Width, Frm_Prt_Option->height());

    Cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    Cmd_Print->setGeometry(Twips(3480, 4320, 735, 375));
    Cmd_Print->setDefault(true);
    connect(Cmd_Print, &QPushButton::clicked, this, [this] { Cmd_Print_Click(); });

    Lbl_Prt_Status = new QLabel(this);
    Lbl_Prt_Status->setGeometry(Twips(360, 3840, 3735, 375));

    // The keyboard goes from the sub-heading through the reports to Print;
    // the partial listing comes last.
    QWidget::setTabOrder(Txt_Sub_Head, Chk_Profile);
    QWidget::setTabOrder(Chk_Profile, Chk_Grid_List);
    QWidget::setTabOrder(Chk_Grid_List, Chk_Densogram);
    QWidget::setTabOrder(Chk_Densogram, Chk_Histogram);
    QWidget::setTabOrder(Chk_Histogram, Chk_Sld_Window);
    QWidget::setTabOrder(Chk_Sld_Window, Cmd_Print);
    QWidget::setTabOrder(Cmd_Print, Chk_Grid_Part);
}

Print_All_Rpts::~Print_All_Rpts() = default;

void Print_All_Rpts::Form_Activate() {
    Lbl_Prt_Status->clear();
}

void Print_All_Rpts::Show_Status(const QString& Text) {
    Lbl_Prt_Status->setText(Text);
    QCoreApplication::processEvents();
}

void Print_All_Rpts::Txt_Sub_Head_GotFocus() {
    // After the click that gave the focus has placed the cursor.
    QPointer<QLineEdit> Box(Txt_Sub_Head);
    QMetaObject::invokeMethod(
        this,
        [Box] {
            if (!Box.isNull() && Box->hasFocus()) {
                Box->selectAll();
            }
        },
        Qt::QueuedConnection);
    Txt_Sub_Head->selectAll();
}

void Print_All_Rpts::Txt_Sub_Head_KeyPress(int& Key_Ascii) {
    if (Txt_Sub_Head->text().size() == Sub_Head_Limit && !Txt_Sub_Head->hasSelectedText() &&
        Key_Ascii != Key_Back) {
        platform::Ui().Beep();
        Key_Ascii = 0;
    }
}

void Print_All_Rpts::Hide_Print_Dialog() {
    State_.Reports.Report_Sub_Head = Utf8_To_Cp1252(Txt_Sub_Head->text().toStdString());
    Txt_Sub_Head->setFocus();
    hide();
}

void Print_All_Rpts::Cmd_Print_Click() {
    if (Running_) {
        return;
    }
    Overlap_Print_Run Run;
    Run.Reports.Profile = Chk_Profile->isChecked();
    Run.Reports.Grid_List = Chk_Grid_List->isChecked();
    Run.Reports.Grid_Part = Chk_Grid_Part->isChecked();
    Run.Reports.Densogram = Chk_Densogram->isChecked();
    Run.Reports.Histogram = Chk_Histogram->isChecked();
    Run.Reports.Sld_Window = Chk_Sld_Window->isChecked();
    Run.Sub_Head = Utf8_To_Cp1252(Txt_Sub_Head->text().toStdString());
    if (Services.Read_Overlap) {
        Run.Command = Services.Read_Overlap();
    }
    Run.Make_Printer = Services.Make_Printer;
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    // The run lets events in after every step: Print waits meanwhile.
    QPointer<Print_All_Rpts> Self(this);
    Running_ = true;
    Cmd_Print->setEnabled(false);
    const Overlap_Print_End End = Run_Overlap_Print(State_, Run);
    if (Self.isNull()) {
        return;
    }
    Running_ = false;
    Cmd_Print->setEnabled(true);
    if (End == Overlap_Print_End::Nothing_Ticked) {
        return;
    }
    Hide_Print_Dialog();
}

bool Print_All_Rpts::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Sub_Head) {
        if (Event->type() == QEvent::FocusIn) {
            Txt_Sub_Head_GotFocus();
        } else if (Event->type() == QEvent::KeyPress) {
            const QString Text = static_cast<QKeyEvent*>(Event)->text();
            // Typed characters and the erase key; control keys (a paste
            // among them) are not typing.
            if (Text.size() == 1) {
                const int Code = Text.at(0).unicode();
                if (Code == Key_Back || (Code >= 32 && Code != 127)) {
                    int Key_Ascii = Code;
                    Txt_Sub_Head_KeyPress(Key_Ascii);
                    if (Key_Ascii == 0) {
                        return true;
                    }
                }
            }
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void Print_All_Rpts::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    Form_Activate();
    Txt_Sub_Head->setFocus();
}

void Print_All_Rpts::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !Running_) {
        Form_Activate();
    }
}

void Print_All_Rpts::closeEvent(QCloseEvent* Event) {
    // Closing leaves without printing; a run under way finishes first.
    Event->ignore();
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

void Print_All_Rpts::reject() {
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

} // namespace olpra
