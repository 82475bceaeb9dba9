#include "grids/grid_print_dialogs.h"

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

// A caption wider than its box in the fonts at hand widens the box, and the
// frame with it, so that it shows whole.
void Fit_Boxes(QGroupBox* Frame, std::initializer_list<QCheckBox*> Boxes) {
    int Frame_Width = Frame->width();
    for (QCheckBox* B : Boxes) {
        B->resize(std::max(B->width(), B->sizeHint().width()), B->height());
        Frame_Width =
            std::max(Frame_Width, B->geometry().right() + 1 + platform::Twips_To_Pixels_X(120));
    }
    Frame->resize(Frame_Width, Frame->height());
}

} // namespace

// ---------------------------------------------------------------------------
// What both dialogs share

Grid_Print_Dialog_Base::Grid_Print_Dialog_Base(Program_State& State, QWidget* Parent)
    : QDialog(Parent), State_(State) {
    // The small dialog font the twips layout is made for.
    QFont Form_Font(QStringLiteral("MS Sans Serif"));
    Form_Font.setPointSizeF(8.25);
    setFont(Form_Font);
    setSizeGripEnabled(false);
    Lbl_Sub_Head = new QLabel(QStringLiteral("S&ub-Heading for Printouts"), this);
    Txt_Sub_Head = new QLineEdit(this);
    Lbl_Sub_Head->setBuddy(Txt_Sub_Head);
    Txt_Sub_Head->installEventFilter(this);
    Cmd_Print = new QPushButton(QStringLiteral("&Print"), this);
    connect(Cmd_Print, &QPushButton::clicked, this, [this] { Cmd_Print_Click(); });
}

void Grid_Print_Dialog_Base::Form_Activate() {
    Status_Label()->clear();
}

void Grid_Print_Dialog_Base::Show_Status(const QString& Text) {
    Status_Label()->setText(Text);
    QCoreApplication::processEvents();
}

std::string Grid_Print_Dialog_Base::Sub_Head_Text() const {
    return Utf8_To_Cp1252(Txt_Sub_Head->text().toStdString());
}

void Grid_Print_Dialog_Base::Txt_Sub_Head_KeyPress(int& Key_Ascii) {
    if (Txt_Sub_Head->text().size() == Sub_Head_Limit && !Txt_Sub_Head->hasSelectedText() &&
        Key_Ascii != Key_Back) {
        platform::Ui().Beep();
        Key_Ascii = 0;
    }
}

void Grid_Print_Dialog_Base::Hide_Print_Dialog() {
    State_.Reports.Report_Sub_Head = Sub_Head_Text();
    Txt_Sub_Head->setFocus();
    hide();
}

bool Grid_Print_Dialog_Base::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_Sub_Head) {
        if (Event->type() == QEvent::FocusIn && Select_On_Focus()) {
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

void Grid_Print_Dialog_Base::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    Form_Activate();
    Txt_Sub_Head->setFocus();
}

void Grid_Print_Dialog_Base::changeEvent(QEvent* Event) {
    QDialog::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !Running_) {
        Form_Activate();
    }
}

void Grid_Print_Dialog_Base::closeEvent(QCloseEvent* Event) {
    // Closing leaves without printing; a run under way finishes first.
    Event->ignore();
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

void Grid_Print_Dialog_Base::reject() {
    if (!Running_) {
        Hide_Print_Dialog();
    }
}

// ---------------------------------------------------------------------------
// The grid file's print options

Print_Grid_File::Print_Grid_File(Program_State& State, QWidget* Parent)
    : Grid_Print_Dialog_Base(State, Parent) {
    setWindowTitle(QStringLiteral("Print"));
    setFixedSize(platform::Twips_To_Pixels_X(4230), platform::Twips_To_Pixels_Y(2985));

    Frame1 = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frame1->setGeometry(Twips(120, 120, 2175, 1095));
    Chk_Prt_Grid = new QCheckBox(QStringLiteral("Print &Grid"), Frame1);
    Chk_Prt_Grid->setGeometry(Twips(240, 360, 1455, 255));
    Chk_Prt_Dens = new QCheckBox(QStringLiteral("Print &Densogram"), Frame1);
    Chk_Prt_Dens->setGeometry(Twips(240, 720, 1695, 255));
    Fit_Boxes(Frame1, {Chk_Prt_Grid, Chk_Prt_Dens});
    for (QCheckBox* B : {Chk_Prt_Grid, Chk_Prt_Dens}) {
        B->installEventFilter(this);
    }

    Lbl_Sub_Head->setGeometry(Twips(120, 1320, 3975, 255));
    Txt_Sub_Head->setGeometry(Twips(120, 1560, 3975, 285));
    Lbl_Print_Status = new QLabel(this);
    Lbl_Print_Status->setGeometry(Twips(120, 1980, 3975, 255));
    Cmd_Print->setGeometry(Twips(3360, 2460, 735, 375));
    // Enter on a report box turns it over; elsewhere it presses Print.
    Cmd_Print->setDefault(true);

    QWidget::setTabOrder(Txt_Sub_Head, Chk_Prt_Grid);
    QWidget::setTabOrder(Chk_Prt_Grid, Chk_Prt_Dens);
    QWidget::setTabOrder(Chk_Prt_Dens, Cmd_Print);
}

void Print_Grid_File::Chk_KeyPress(QCheckBox* Box) {
    Box->setChecked(!Box->isChecked());
}

bool Print_Grid_File::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == Chk_Prt_Grid || Watched == Chk_Prt_Dens) && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Chk_KeyPress(static_cast<QCheckBox*>(Watched));
            return true;
        }
    }
    return Grid_Print_Dialog_Base::eventFilter(Watched, Event);
}

void Print_Grid_File::closeEvent(QCloseEvent* Event) {
    if (!Running_) {
        State_.Shell.Dialog_Return = 2;
    }
    Grid_Print_Dialog_Base::closeEvent(Event);
}

void Print_Grid_File::Cmd_Print_Click() {
    if (Running_) {
        return;
    }
    Grid_File_Print_Run Run;
    Run.Grid = Chk_Prt_Grid->isChecked();
    Run.Densogram = Chk_Prt_Dens->isChecked();
    Run.Sub_Head = Sub_Head_Text();
    Run.Grid_Path = Grid_Path;
    Run.Make_Printer = Services.Make_Printer;
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    // The run lets events in after every step: Print waits meanwhile.
    QPointer<Print_Grid_File> Self(this);
    Running_ = true;
    Cmd_Print->setEnabled(false);
    Run_Grid_File_Print(State_, Run);
    if (Self.isNull()) {
        return;
    }
    Running_ = false;
    Cmd_Print->setEnabled(true);
    Hide_Print_Dialog();
}

// ---------------------------------------------------------------------------
// The audit's reports

Print_Grid_Opts::Print_Grid_Opts(Program_State& State, QWidget* Parent)
    : Grid_Print_Dialog_Base(State, Parent) {
    setWindowTitle(QStringLiteral("Grid"));
    setFixedSize(platform::Twips_To_Pixels_X(4230), platform::Twips_To_Pixels_Y(3945));

    Lbl_Sub_Head->setGeometry(Twips(120, 2280, 3975, 255));
    Txt_Sub_Head->setGeometry(Twips(120, 2520, 3975, 285));
    Frm_Prt_Option = new QGroupBox(QStringLiteral("Print Reports"), this);
    Frm_Prt_Option->setGeometry(Twips(120, 120, 2175, 1935));
    const auto Box = [this](const char* Caption, int Top, int Width, int Height) {
        auto* B = new QCheckBox(QString::fromLatin1(Caption), Frm_Prt_Option);
        B->setGeometry(Twips(240, Top, Width, Height));
        return B;
    };
    Chk_Grid_List = Box("&Grid Listing", 360, 1455, 255);
    Chk_Densogram = Box("&Densogram", 720, 1335, 255);
    Chk_Histogram = Box("&Histogram", 1080, 1575, 255);
    Chk_Sld_Window = Box("&Sliding Window", 1440, 1815, 375);
    Fit_Boxes(Frm_Prt_Option, {Chk_Grid_List, Chk_Densogram, Chk_Histogram, Chk_Sld_Window});

    Cmd_Print->setGeometry(Twips(3360, 3480, 735, 375));
    Cmd_Print->setDefault(true);
    Lbl_Prt_Status = new QLabel(this);
    Lbl_Prt_Status->setGeometry(Twips(120, 3000, 3975, 255));

    QWidget::setTabOrder(Txt_Sub_Head, Chk_Grid_List);
    QWidget::setTabOrder(Chk_Grid_List, Chk_Densogram);
    QWidget::setTabOrder(Chk_Densogram, Chk_Histogram);
    QWidget::setTabOrder(Chk_Histogram, Chk_Sld_Window);
    QWidget::setTabOrder(Chk_Sld_Window, Cmd_Print);
}

void Print_Grid_Opts::Cmd_Print_Click() {
    if (Running_) {
        return;
    }
    Audit_Print_Run Run;
    Run.Reports.Grid_List = Chk_Grid_List->isChecked();
    Run.Reports.Densogram = Chk_Densogram->isChecked();
    Run.Reports.Histogram = Chk_Histogram->isChecked();
    Run.Reports.Sld_Window = Chk_Sld_Window->isChecked();
    Run.Sub_Head = Sub_Head_Text();
    Run.Grid_Path = Grid_Path;
    Run.Make_Printer = Services.Make_Printer;
    Run.Status = [this](const QString& Text) { Show_Status(Text); };
    Run.Print = Services.Reports;

    QPointer<Print_Grid_Opts> Self(this);
    Running_ = true;
    Cmd_Print->setEnabled(false);
    const Grid_Print_End End = Run_Audit_Print(State_, Run);
    if (Self.isNull()) {
        return;
    }
    Running_ = false;
    Cmd_Print->setEnabled(true);
    if (End == Grid_Print_End::Nothing_Ticked) {
        return;
    }
    Hide_Print_Dialog();
}

} // namespace olpra
