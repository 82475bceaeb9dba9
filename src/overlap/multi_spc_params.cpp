#include "overlap/multi_spc_params.h"

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "overlap/multi_spc.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"

namespace olpra {

namespace {

constexpr int Key_Enter = 13;
constexpr int Key_Back = 8;
constexpr int Key_Up = 38;
constexpr int Key_Down = 40;
constexpr std::int16_t Run_Stopping = 1;
constexpr std::int16_t Run_Running = 2;
// Progress repaints at most this often.
constexpr qint64 Progress_Interval_Ms = 100;
// The longest the run lets waiting events run at a time.
constexpr int Event_Turn_Ms = 50;

const std::array<const char*, 9> Label_Captions{
    "Starting Distance Between &Heads", "Starting Distance Between &Laterals",
    "Starting &Offset Distance",        "&Increment for Heads",
    "I&ncrement for Laterals",          "In&crement for Offset",
    "&Ending Distance Between Heads",   "Ending Distance Between Late&rals",
    "Endin&g Offset Distance"};

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

} // namespace

Multi_Spc_Params::Multi_Spc_Params(Program_State& State, Multi_Spc_Params_Services Services_In,
                                   QWidget* Parent)
    : Mdi_Form(Parent), Services(std::move(Services_In)), State_(State) {
    setWindowTitle(QStringLiteral("Multiple Spacing"));
    Build();
    State_.Shell.Dialog_Return = Dialog_Nothing;
}

Multi_Spc_Params::~Multi_Spc_Params() {
    if (Running_) {
        State_.Shell.Dialog_Return = Dialog_Nothing;
    }
}

void Multi_Spc_Params::Build() {
    auto* Outer = new QVBoxLayout(this);
    Lbl_Radius = new QLabel(this);
    QFont Bold = Lbl_Radius->font();
    Bold.setBold(true);
    Lbl_Radius->setFont(Bold);
    Outer->addWidget(Lbl_Radius);

    Frm_Layout = new QGroupBox(QStringLiteral("Rectangular Spacing"), this);
    auto* Grid = new QGridLayout(Frm_Layout);
    for (int K = 0; K < 9; ++K) {
        auto* Label = new QLabel(QString::fromLatin1(Label_Captions[static_cast<std::size_t>(K)]),
                                 Frm_Layout);
        auto* Box = new QLineEdit(Frm_Layout);
        Box->setMaximumWidth(80);
        Label->setBuddy(Box);
        if (K % 3 == 2) {
            Box->setToolTip(QStringLiteral("Distance from left head"));
        }
        Box->installEventFilter(this);
        // Pasted or dropped text keeps only what the keys let through.
        platform::Filter_Box_Text(Box, [](QChar C) {
            return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || C == QLatin1Char('.');
        });
        Grid->addWidget(Label, K, 0);
        Grid->addWidget(Box, K, 1);
        Lbl_Params[static_cast<std::size_t>(K)] = Label;
        Txt_Params[static_cast<std::size_t>(K + 1)] = Box;
    }
    for (int K = 1; K < 9; ++K) {
        setTabOrder(Txt_Params[static_cast<std::size_t>(K)],
                    Txt_Params[static_cast<std::size_t>(K + 1)]);
    }
    Outer->addWidget(Frm_Layout);

    Lbl_Calc_Status = new QLabel(this);
    Lbl_Calc_Status->setMinimumWidth(260);
    Outer->addWidget(Lbl_Calc_Status);
    Chk_Iter = new QCheckBox(QStringLiteral("&Do All Iterations"), this);
    Chk_Iter->setToolTip(QStringLiteral(
        "Perform every possible combination of spacings between starting and ending spacings"));
    Outer->addWidget(Chk_Iter);

    // Calculate and Cancel share one place.
    auto* Buttons = new QGridLayout;
    Cmd_Begin = new QPushButton(QStringLiteral("C&alculate"), this);
    Cmd_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Buttons->addWidget(Cmd_Begin, 0, 0);
    Buttons->addWidget(Cmd_Cancel, 0, 0);
    Cmd_Cancel->hide();
    Outer->addLayout(Buttons);
    connect(Cmd_Begin, &QPushButton::clicked, this, [this] { Cmd_Begin_Click(); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, [this] { Cmd_Cancel_Click(); });
    setFocusProxy(nullptr);
    setFocusPolicy(Qt::StrongFocus);
}

// ---- Boxes ----------------------------------------------------------------

int Multi_Spc_Params::Broken_Limit(int Index, bool With_Width) const {
    const float V = Box_Number(Txt_Params[static_cast<std::size_t>(Index)]->text().toStdString());
    if (V > Upper_Spacing_Limit(State_)) {
        return 1;
    }
    const float Lower = Lower_Spacing_Limit(State_.Profile);
    if ((Index == 1 || Index == 2 || Index == 7 || Index == 8) && V < Lower) {
        return 2;
    }
    if (With_Width && Index == 3 && Spc_Type == Double_Row && V < Lower) {
        return 3;
    }
    return 0;
}

void Multi_Spc_Params::Refuse(int Index, int Limit) {
    platform::Ui().Beep();
    const std::string Message =
        Limit == 1 ? Upper_Limit_Message(State_) : MS_Lower_Limit_Message(State_);
    platform::Ui().Message(Q(Message), QStringLiteral("Profile"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    const bool Zero = Limit == 1 && Index % 3 == 0;
    QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Index)];
    Box->setText(Zero ? QStringLiteral("0") : Q(Float_Text(State_.Profile.Radius_Throw)));
}

void Multi_Spc_Params::Txt_Params_KeyPress(int Index, int& Key_Ascii) {
    QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Index)];
    if (Key_Ascii == Key_Enter) {
        if (const int Limit = Broken_Limit(Index, true)) {
            Refuse(Index, Limit);
            Key_Ascii = 0;
            Box->selectAll();
            return;
        }
    }
    const bool Digit = Key_Ascii >= '0' && Key_Ascii <= '9';
    if (!Digit && Key_Ascii != '.' && Key_Ascii != Key_Back && Key_Ascii != Key_Enter) {
        Key_Ascii = 0;
        return;
    }
    if (Key_Ascii != Key_Enter) {
        return;
    }
    Key_Ascii = 0;
    // Equilateral's laterals follow from the heads of the same group.
    const auto Derive = [this, Box](int Into) {
        const float V = Box_Number(Box->text().toStdString());
        Txt_Params[static_cast<std::size_t>(Into)]->setText(
            Q(Format_Pattern(V * 0.866025f, "##0.00")));
    };
    int Next = 0;
    const std::int16_t T = Spc_Type;
    switch (Index) {
    case 1:
        if (T == Equilateral) {
            Derive(2);
            Next = 4;
        } else {
            Next = 2;
        }
        break;
    case 2:
        Next = T == Offset || T == Double_Row ? 3 : 4;
        break;
    case 3:
        Next = 4;
        break;
    case 4:
        if (T == Equilateral) {
            Derive(5);
            Next = 7;
        } else {
            Next = 5;
        }
        break;
    case 5:
        Next = T == Offset ? 6 : 7;
        break;
    case 6:
        Next = 7;
        break;
    case 7:
        if (T == Equilateral) {
            Derive(8);
        } else {
            Next = 8;
        }
        break;
    case 8:
        Next = T == Offset ? 9 : 0;
        break;
    default:
        break;
    }
    if (Next != 0) {
        Focus_Param(Next);
    }
}

void Multi_Spc_Params::Txt_Params_KeyDown(int Index, int Key) {
    const auto On = [this](int I) { return Txt_Params[static_cast<std::size_t>(I)]->isEnabled(); };
    int To = 0;
    if (Key == Key_Up && Index >= 2) {
        To = Index - 1;
        for (int Skips = 0; Skips < 2 && To > 1 && !On(To); ++Skips) {
            --To;
        }
    } else if (Key == Key_Down && Index <= 8) {
        To = Index + 1;
        for (int Skips = 0; Skips < 2 && To != 9 && !On(To); ++Skips) {
            ++To;
        }
        for (int Back = 0; Back < 2 && !On(To); ++Back) {
            --To;
        }
    }
    if (To >= 1 && To != Index) {
        Txt_Params[static_cast<std::size_t>(To)]->setFocus(Qt::OtherFocusReason);
        Txt_Params_GotFocus(To);
    }
}

void Multi_Spc_Params::Txt_Params_GotFocus(int Index) {
    QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Index)];
    if (Caret_At_End_) {
        Caret_At_End_ = false;
        Box->deselect();
        Box->setCursorPosition(static_cast<int>(Box->text().size()));
        return;
    }
    Box->selectAll();
}

void Multi_Spc_Params::Txt_Params_LostFocus(int Index, const QWidget* Now_Focus) {
    // Calculate and Cancel take the focus without the limits: a search can
    // be started, or stopped, whatever a box holds.  Only a move to another
    // control of this dialog tests the box: the focus leaving for another
    // window, or for the dialog itself as it is shown, does not.
    if (Now_Focus == Cmd_Begin || Now_Focus == Cmd_Cancel || Running_ || Now_Focus == nullptr ||
        Now_Focus == this || Now_Focus == Txt_Params[static_cast<std::size_t>(Index)] ||
        !isAncestorOf(Now_Focus)) {
        return;
    }
    if (const int Limit = Broken_Limit(Index, false)) {
        Refuse(Index, Limit);
        QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Index)];
        Box->setFocus(Qt::OtherFocusReason);
        Box->selectAll();
    }
}

void Multi_Spc_Params::Focus_Param(int Index) {
    QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Index)];
    Caret_At_End_ = true;
    Box->setFocus(Qt::OtherFocusReason);
    if (Caret_At_End_) {
        // The box had the focus already, or no window takes it: no focus
        // event came.
        Txt_Params_GotFocus(Index);
    }
}

bool Multi_Spc_Params::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    const auto Found = std::find(Txt_Params.begin() + 1, Txt_Params.end(), Watched);
    if (Found == Txt_Params.end()) {
        return Mdi_Form::eventFilter(Watched, Event);
    }
    const int Index = static_cast<int>(Found - Txt_Params.begin());
    if (Type == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) {
            Txt_Params_KeyDown(Index, Key->key() == Qt::Key_Up ? Key_Up : Key_Down);
            return true;
        }
        int Ascii = 0;
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            Ascii = Key_Enter;
        } else if (Key->key() == Qt::Key_Backspace) {
            Ascii = Key_Back;
        } else if (Key->text().size() == 1 && Key->text()[0].unicode() >= 32 &&
                   (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            Ascii = Key->text()[0].unicode();
        }
        if (Ascii != 0) {
            Txt_Params_KeyPress(Index, Ascii);
            return Ascii == 0;
        }
    } else if (Type == QEvent::FocusIn) {
        Txt_Params_GotFocus(Index);
    } else if (Type == QEvent::FocusOut) {
        // A menu opened over the box (the main window's menu bar clicked,
        // or the box's own menu) or another window activated takes the
        // focus for a while only: the box is not left.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::PopupFocusReason && Reason != Qt::MenuBarFocusReason &&
            Reason != Qt::ActiveWindowFocusReason) {
            Txt_Params_LostFocus(Index, QApplication::focusWidget());
        }
    }
    return Mdi_Form::eventFilter(Watched, Event);
}

void Multi_Spc_Params::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Cmd_Cancel->isVisible()) {
        Cmd_Cancel_Click();
        return;
    }
    Mdi_Form::keyPressEvent(Event);
}

void Multi_Spc_Params::focusInEvent(QFocusEvent* Event) {
    Mdi_Form::focusInEvent(Event);
    if (Txt_Params[1]->isEnabled()) {
        Txt_Params[1]->setFocus(Qt::OtherFocusReason);
    }
}

// ---- The search -----------------------------------------------------------

void Multi_Spc_Params::Set_Running(bool On) {
    if (On == Running_) {
        return;
    }
    Running_ = On;
    if (On) {
        // Only this dialog, its frame with it, takes input meanwhile; its
        // close box asks the search to stop, and so does a close of the
        // main window, which is carried out once the search has stopped.
        QWidget* Frame = Sub_Window() != nullptr ? static_cast<QWidget*>(Sub_Window())
                                                 : static_cast<QWidget*>(this);
        Run_Lock_ = std::make_unique<platform::Running_Command>(this, Frame);
        // The overlap window's close waits as well, stops the search and
        // is carried out once it has stopped.
        Run_Lock_->Hold_Closes_Of(Services.For_Window);
        Run_Lock_->On_Close_Held = [this] { State_.Shell.Dialog_Return = Run_Stopping; };
    } else {
        Run_Lock_.reset();
    }
    Frm_Layout->setEnabled(!On);
    Chk_Iter->setEnabled(!On && Spc_Type != Equilateral);
    Cmd_Begin->setVisible(!On);
    Cmd_Cancel->setVisible(On);
    if (On) {
        Cmd_Cancel->setFocus(Qt::OtherFocusReason);
    }
}

void Multi_Spc_Params::Close_Dialog() {
    if (QMdiSubWindow* Sub = Sub_Window()) {
        Sub->close();
    } else {
        close();
    }
}

void Multi_Spc_Params::Show_Refusal(const MS_Run_Refusal& Refusal) {
    State_.Shell.Dialog_Return = Dialog_Nothing;
    Set_Running(false);
    platform::Ui().Beep();
    platform::Ui().Message(Q(Refusal.Message), QStringLiteral("Profile"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    QLineEdit* Box = Txt_Params[static_cast<std::size_t>(Refusal.Focus_Box)];
    if (Refusal.Select_All) {
        Box->setFocus(Qt::OtherFocusReason);
        Box->selectAll();
    } else {
        Focus_Param(Refusal.Focus_Box);
    }
}

void Multi_Spc_Params::Cmd_Begin_Click() {
    if (Running_) {
        return;
    }
    MS_Run_Inputs Run;
    Overlap_Command_Inputs Overlap;
    if (Services.Read_Overlap) {
        Overlap = Services.Read_Overlap();
    }
    // The dialog runs the spacing type its overlap window asked it for: a
    // window that has gone over to another type since (another record
    // allows it no more) is not searched under the old one.
    if (Services.Read_Overlap && State_.Spacing.Spc_Type != Spc_Type) {
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("The overlap window no longer shows this spacing type: choose "
                           "Multiple Spacings there again."),
            QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        Close_Dialog();
        return;
    }
    Run.Walk.Spc_Type = Spc_Type;
    Run.Walk.All_Iterations = Chk_Iter->isChecked();
    Run.Walk.Offset_Box = Box_Number(Overlap.Boxes[3]);
    for (int K = 1; K <= 9; ++K) {
        Run.Walk.Params[static_cast<std::size_t>(K)] =
            Box_Number(Txt_Params[static_cast<std::size_t>(K)]->text().toStdString());
    }
    Run.Source = Overlap.Source;
    Run.Inputs = Overlap.Inputs;
    Run.Settings = Overlap.Settings;
    Run.Slider = Overlap.Slider;

    // The walk's own refusals need no data.
    if (Plan_MS_Walk(Run.Walk).Refusal) {
        Show_Refusal(*Check_MS_Run(State_, Run.Walk).Refusal);
        return;
    }

    QPointer<Multi_Spc_Params> Self(this);
    Set_Running(true);
    State_.Shell.Dialog_Return = Run_Running;
    Lbl_Calc_Status->clear();

    // The overlap window's evaluation, whatever another window put in force
    // since, for this run only: the results window takes it over, and what
    // was in force before comes back when the run is over.
    std::optional<MS_Run_Scope> Borrowed(std::in_place, State_);
    if (auto Error = Load_MS_Data(State_, Run.Source, Run.Settings, Services.Results.Read_Grid)) {
        Borrowed.reset();
        Set_Running(false);
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Error), QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        Close_Dialog();
        return;
    }

    Progress_Clock_.invalidate();
    // One pass of the event loop may serve only some of the sources with
    // work waiting (a timer that is due can hold back a click); the run
    // lets them all have their turn, for a bounded time.
    const auto Let_Events_Run = [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, Event_Turn_Ms);
    };
    const auto On_Step = [this, &Self, &Let_Events_Run](int, int, const std::string& Progress) {
        Let_Events_Run();
        if (Self.isNull() || State_.Shell.Dialog_Return == Run_Stopping) {
            return false;
        }
        if (!Progress_Clock_.isValid() || Progress_Clock_.elapsed() >= Progress_Interval_Ms) {
            Lbl_Calc_Status->setText(Q(Progress));
            Progress_Clock_.start();
            Let_Events_Run();
        }
        return !Self.isNull() && State_.Shell.Dialog_Return != Run_Stopping;
    };
    MS_Run_Result Result = Run_Multi_Spacing(State_, Run, On_Step);
    if (Self.isNull()) {
        return;
    }
    if (Result.What != MS_Run_Result::Outcome::Done) {
        Borrowed.reset();
    }
    switch (Result.What) {
    case MS_Run_Result::Outcome::Refused:
        Show_Refusal(*Result.Refusal);
        return;
    case MS_Run_Result::Outcome::Failed:
        Set_Running(false);
        platform::Ui().Beep();
        platform::Ui().Message(Q(Result.Failure), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        break;
    case MS_Run_Result::Outcome::Stopped:
        Set_Running(false);
        break;
    case MS_Run_Result::Outcome::Done:
        Set_Running(false);
        // The window is captioned and listed in the run's units and record.
        Show_Multi_Spc(State_, Services.Results, std::move(Result.Search));
        Borrowed.reset();
        break;
    }
    if (!Self.isNull()) {
        Close_Dialog();
    }
}

void Multi_Spc_Params::Cmd_Cancel_Click() {
    if (State_.Shell.Dialog_Return == Dialog_Nothing && !Running_) {
        Close_Dialog();
        return;
    }
    State_.Shell.Dialog_Return = Run_Stopping;
}

bool Multi_Spc_Params::Query_Unload() {
    if (Running_) {
        // The close box asks the search to stop; the search closes the
        // dialog when it has.
        State_.Shell.Dialog_Return = Run_Stopping;
        return false;
    }
    return true;
}

void Multi_Spc_Params::Form_Unload() {
    Unloaded_ = true;
    State_.Shell.Dialog_Return = Dialog_Nothing;
}

} // namespace olpra
