/*
 * Routes every dialog the program shows through one replaceable Dialogs responder reached by Ui():
 * Qt_Dialogs shows real Qt boxes, while Scripted_Dialogs answers from queues filled beforehand and
 * logs each request. Install_Dialogs swaps the responder and hands back the previous one;
 * Scoped_Script does this for one scope and restores the old responder on destruction. Each real
 * dialog runs modally under a Front_Keeper, which notes the active child window and its focus
 * before and restores them after. Buttons_Of describes each message box's buttons once, and both
 * responders use it to pick default, escape and accepted answers.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QWidget>

#include <utility>

#include "platform/mdi_form.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace olpra::platform {

namespace {

std::unique_ptr<Dialogs>& Installed() {
    // Created on first use, so the real dialogs are in force until Install_Dialogs replaces them.
    static std::unique_ptr<Dialogs> Responder = std::make_unique<Qt_Dialogs>();
    return Responder;
}

QWidget* Parent_Window() {
    // Null when no window of the application is active; the dialogs then open without a parent.
    return QApplication::activeWindow();
}

// Gives the front back, when a dialog closes, to the child window that was
// in front when it opened, with its focus.  The window system hands the
// activation back to the main window, which puts the focus where its focus
// last was; a dialog during which that focus was lost (a control of the
// child hidden and shown again) would otherwise let the first child in the
// focus chain take the front and its menus.
class Front_Keeper {
public:
    explicit Front_Keeper(const QWidget* Parent) {
        // Only a main window of the MDI kind with an active child is tracked; otherwise Form_
        // stays null and the destructor does nothing.
        Main_ = qobject_cast<Mdi_Main_Window*>(Parent != nullptr ? Parent->window() : nullptr);
        if (Main_ == nullptr || Main_->Active_Child() == nullptr) {
            return;
        }
        Form_ = Main_->Active_Child();
        Sub_ = Form_->Sub_Window();
        QWidget* Focus = Main_->focusWidget();
        // The focus is remembered only when it lies inside the child's sub-window, so a focus
        // elsewhere in the main window is never handed back.
        if (Sub_ != nullptr && Focus != nullptr && Sub_->isAncestorOf(Focus)) {
            Focus_ = Focus;
        }
    }
    ~Front_Keeper() {
        // The QPointer members turn null if the window, child or sub-window was destroyed while
        // the dialog ran; nothing is restored then, nor for a hidden or detached sub-window.
        if (Main_ == nullptr || Form_ == nullptr || Sub_ == nullptr || Sub_->isHidden() ||
            Sub_->mdiArea() == nullptr) {
            return;
        }
        // The old focus widget is reused only if it can still take focus; otherwise the sub-window
        // itself gets it, and only then is the sub-window made active again.
        const bool Can_Take = Focus_ != nullptr && Focus_->isVisible() && Focus_->isEnabled() &&
                              Focus_->focusPolicy() != Qt::NoFocus && Sub_->isAncestorOf(Focus_);
        QWidget* Focus = Can_Take ? Focus_.data() : static_cast<QWidget*>(Sub_.data());
        Focus->setFocus(Qt::OtherFocusReason);
        if (Sub_->mdiArea()->activeSubWindow() != Sub_) {
            Sub_->mdiArea()->setActiveSubWindow(Sub_);
        }
    }
    Front_Keeper(const Front_Keeper&) = delete;
    Front_Keeper& operator=(const Front_Keeper&) = delete;

private:
    QPointer<Mdi_Main_Window> Main_;
    QPointer<Mdi_Form> Form_;
    QPointer<QMdiSubWindow> Sub_;
    QPointer<QWidget> Focus_;
};

QMessageBox::Icon Qt_Icon(Msg_Icon Icon) {
    switch (Icon) {
    case Msg_Icon::None:
        return QMessageBox::NoIcon;
    case Msg_Icon::Critical:
        return QMessageBox::Critical;
    case Msg_Icon::Question:
        return QMessageBox::Question;
    case Msg_Icon::Exclamation:
        return QMessageBox::Warning;
    case Msg_Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

struct Button_Set {
    std::vector<std::pair<QMessageBox::StandardButton, Msg_Result>> Buttons;
};

// The first pair of each set is the button Message makes the default and the answer First_Button
// gives an unanswered scripted box.
Button_Set Buttons_Of(Msg_Buttons Buttons) {
    using B = QMessageBox;
    switch (Buttons) {
    case Msg_Buttons::OK:
        return {{{B::Ok, Msg_Result::OK}}};
    case Msg_Buttons::OK_Cancel:
        return {{{B::Ok, Msg_Result::OK}, {B::Cancel, Msg_Result::Cancel}}};
    case Msg_Buttons::Abort_Retry_Ignore:
        return {{{B::Abort, Msg_Result::Abort},
                 {B::Retry, Msg_Result::Retry},
                 {B::Ignore, Msg_Result::Ignore}}};
    case Msg_Buttons::Yes_No_Cancel:
        return {
            {{B::Yes, Msg_Result::Yes}, {B::No, Msg_Result::No}, {B::Cancel, Msg_Result::Cancel}}};
    case Msg_Buttons::Yes_No:
        return {{{B::Yes, Msg_Result::Yes}, {B::No, Msg_Result::No}}};
    case Msg_Buttons::Retry_Cancel:
        return {{{B::Retry, Msg_Result::Retry}, {B::Cancel, Msg_Result::Cancel}}};
    }
    return {{{B::Ok, Msg_Result::OK}}};
}

// The answer of a box closed without a button: Cancel where there is one,
// else the only or last button.
Msg_Result Escape_Result(Msg_Buttons Buttons) {
    const Button_Set Set = Buttons_Of(Buttons);
    for (const auto& [Button, Result] : Set.Buttons) {
        if (Result == Msg_Result::Cancel) {
            return Result;
        }
    }
    // With no Cancel the last button answers: Ignore for Abort_Retry_Ignore, No for Yes_No, OK for
    // OK.
    return Set.Buttons.back().second;
}

Msg_Result First_Button(Msg_Buttons Buttons) {
    return Buttons_Of(Buttons).Buttons.front().second;
}

} // namespace

namespace {

std::function<QString()>& Data_Folder_Source() {
    static std::function<QString()> Source;
    return Source;
}

} // namespace

void Set_Data_Folder_Source(std::function<QString()> Source) {
    Data_Folder_Source() = std::move(Source);
}

// Tried in order: the folder the options name, a non-empty folder from the installed data-folder
// source, then the user's home folder.
QString Dialog_Start_Folder(const File_Dialog_Options& Options) {
    if (!Options.Folder.isEmpty()) {
        return Options.Folder;
    }
    if (Data_Folder_Source()) {
        const QString Data = Data_Folder_Source()();
        if (!Data.isEmpty()) {
            return Data;
        }
    }
    return QDir::homePath();
}

Dialogs& Ui() {
    return *Installed();
}

Msg_Result Ask_Save_Unsaved(const QString& What) {
    Ui().Beep();
    return Ui().Message(QStringLiteral("The current ") + What +
                            QStringLiteral(" has not been saved, save it now?"),
                        QStringLiteral("OLPRA"), Msg_Icon::Exclamation, Msg_Buttons::Yes_No_Cancel);
}

std::unique_ptr<Dialogs> Install_Dialogs(std::unique_ptr<Dialogs> Responder) {
    // The caller owns the returned responder; keeping it alive lets it be reinstalled later.
    std::unique_ptr<Dialogs> Previous = std::move(Installed());
    Installed() = std::move(Responder);
    return Previous;
}

// ---------------------------------------------------------------------------
// The platform's dialogs

Msg_Result Qt_Dialogs::Message(const QString& Text, const QString& Title, Msg_Icon Icon,
                               Msg_Buttons Buttons) {
    // Keep is declared before Box, so the box is destroyed first and the front is restored only
    // once it is gone.
    const Front_Keeper Keep(Parent_Window());
    QMessageBox Box(Qt_Icon(Icon), Title, Text, QMessageBox::NoButton, Parent_Window());
    const Button_Set Set = Buttons_Of(Buttons);
    for (const auto& [Button, Result] : Set.Buttons) {
        Box.addButton(Button);
    }
    Box.setDefaultButton(Set.Buttons.front().first);
    Box.exec();
    const auto* Clicked = Box.clickedButton();
    for (const auto& [Button, Result] : Set.Buttons) {
        if (Clicked == Box.button(Button)) {
            return Result;
        }
    }
    // No matching button was clicked, as when the box is closed by Escape or its window control:
    // the same answer Escape_Result gives.
    return Escape_Result(Buttons);
}

std::optional<QString> Qt_Dialogs::Input(const QString& Prompt, const QString& Title,
                                         const QString& Default,
                                         std::optional<QPoint> Position_Twips) {
    const Front_Keeper Keep(Parent_Window());
    QInputDialog Box(Parent_Window());
    Box.setWindowTitle(Title);
    Box.setLabelText(Prompt);
    Box.setTextValue(Default);
    if (Position_Twips) {
        Box.move(Twips_To_Pixels(*Position_Twips));
    }
    if (Box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Box.textValue();
}

void Qt_Dialogs::Beep() {
    QApplication::beep();
}

namespace {

std::optional<QString> Run_File_Dialog(const File_Dialog_Options& Options,
                                       QFileDialog::AcceptMode Mode, QFileDialog::FileMode Files) {
    const Front_Keeper Keep(Parent_Window());
    QFileDialog Box(Parent_Window(), Options.Title, Dialog_Start_Folder(Options), Options.Filter);
    Box.setAcceptMode(Mode);
    Box.setFileMode(Files);
    Box.setDefaultSuffix(Options.Default_Suffix);
    if (!Options.Confirm_Overwrite) {
        Box.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!Options.File_Name.isEmpty()) {
        Box.selectFile(Options.File_Name);
    }
    if (Options.Help) {
        // The platform's own dialogs have no help: the program's own does.
        Box.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* Buttons = Box.findChild<QDialogButtonBox*>()) {
            QPushButton* Help = Buttons->addButton(QDialogButtonBox::Help);
            QObject::connect(Help, &QPushButton::clicked, &Box, [&Options] { Options.Help(); });
        }
        // Parented to Box, so it is deleted with the dialog; the platform's help-contents key then
        // also calls Options.Help.
        auto* Key = new QShortcut(QKeySequence::HelpContents, &Box);
        QObject::connect(Key, &QShortcut::activated, &Box, [&Options] { Options.Help(); });
    }
    // An accepted dialog with no selection counts as cancelled; of several selected files only the
    // first is returned.
    if (Box.exec() != QDialog::Accepted || Box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Box.selectedFiles().front();
}

} // namespace

std::optional<QString> Qt_Dialogs::Open_File(const File_Dialog_Options& Options) {
    // Must_Exist limits an open dialog to existing files; a save dialog always accepts any name.
    return Run_File_Dialog(Options, QFileDialog::AcceptOpen,
                           Options.Must_Exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
}

std::optional<QString> Qt_Dialogs::Save_File(const File_Dialog_Options& Options) {
    return Run_File_Dialog(Options, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

std::optional<QString> Qt_Dialogs::Choose_Font(const QString& Family, bool Printer_Fonts) {
    // Printers here print through the same font system as the screen, so the
    // fonts a printer offers are the scalable fonts of the system.
    const Front_Keeper Keep(Parent_Window());
    QFontDialog Box(QFont(Family), Parent_Window());
    if (Printer_Fonts) {
        // Printer_Fonts only narrows the list to scalable fonts; only the chosen family comes
        // back, not its size or style.
        Box.setOption(QFontDialog::ScalableFonts, true);
    }
    if (Box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Box.selectedFont().family();
}

bool Qt_Dialogs::Printer_Setup() {
    const Front_Keeper Keep(Parent_Window());
    // The scope holds the shared printer and PDF file settings for the dialog's life; Accepted is
    // called on it only after the user accepts.
    Printer_Setup_Scope Scope(Shared_Printer(), Shared_Pdf_Files());
    QPrintDialog Box(&Shared_Printer(), Parent_Window());
    // The dialog sets the printer up; it prints nothing.
    if (auto* Buttons = Box.findChild<QDialogButtonBox*>()) {
        if (QPushButton* Ok = Buttons->button(QDialogButtonBox::Ok)) {
            Ok->setText(QStringLiteral("OK"));
        }
    }
    if (Box.exec() != QDialog::Accepted) {
        return false;
    }
    Scope.Accepted();
    return true;
}

int Qt_Dialogs::Run_Modal(QDialog& Dialog) {
    // A dialog with a parent of its own has that parent's window tracked rather than whichever
    // window is active.
    const Front_Keeper Keep(Dialog.parentWidget() != nullptr ? Dialog.parentWidget()
                                                             : Parent_Window());
    return Dialog.exec();
}

void Qt_Dialogs::Status(const QString& Text) {
    // The first top-level main window found shows the text; with none, the text is dropped.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (auto* Main = qobject_cast<Mdi_Main_Window*>(Window)) {
            Main->statusBar()->showMessage(Text);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The scripted responder

Scripted_Dialogs& Scripted_Dialogs::Answer(Msg_Result Result) {
    // Each Answer_ method appends to its own queue and returns the script, so answers chain:
    // Answer(Yes).Answer(No) answers two boxes in that order.
    Results_.push_back(Result);
    return *this;
}

Scripted_Dialogs& Scripted_Dialogs::Answer_Input(std::optional<QString> Text) {
    Inputs_.push_back(std::move(Text));
    return *this;
}

Scripted_Dialogs& Scripted_Dialogs::Answer_File(std::optional<QString> Path) {
    Files_.push_back(std::move(Path));
    return *this;
}

Scripted_Dialogs& Scripted_Dialogs::Answer_Font(std::optional<QString> Family) {
    Fonts_.push_back(std::move(Family));
    return *this;
}

Scripted_Dialogs& Scripted_Dialogs::Answer_Printer(bool Ok) {
    Printers_.push_back(Ok);
    return *this;
}

Scripted_Dialogs& Scripted_Dialogs::On_Modal(std::function<int(QDialog&)> Action) {
    Modals_.push_back(std::move(Action));
    return *this;
}

std::vector<Shown> Scripted_Dialogs::Messages() const {
    std::vector<Shown> Out;
    for (const Shown& S : Log_) {
        if (S.What == Shown::Kind::Message) {
            Out.push_back(S);
        }
    }
    return Out;
}

int Scripted_Dialogs::Beeps() const {
    int N = 0;
    for (const Shown& S : Log_) {
        N += S.What == Shown::Kind::Beep ? 1 : 0;
    }
    return N;
}

// True once every queued answer of every kind has been taken, so a test can see that none was left
// over.
bool Scripted_Dialogs::All_Used() const {
    return Results_.empty() && Inputs_.empty() && Files_.empty() && Fonts_.empty() &&
           Printers_.empty() && Modals_.empty();
}

// Takes the next answer of Queue into Answer; false when none is left.
template <typename T> static bool Pop(std::deque<T>& Queue, T& Answer) {
    // Answer is left untouched on an empty queue, so each caller's initial value stands.
    if (Queue.empty()) {
        return false;
    }
    Answer = std::move(Queue.front());
    Queue.pop_front();
    return true;
}

namespace {

std::function<void(const QString&)>& Refusal_Reporter() {
    // Null until On_Refused installs one; a refusal then falls back to the escape answer without a
    // report.
    static std::function<void(const QString&)> Report;
    return Report;
}

QString Button_Name(Msg_Result Result) {
    switch (Result) {
    case Msg_Result::OK:
        return QStringLiteral("OK");
    case Msg_Result::Cancel:
        return QStringLiteral("Cancel");
    case Msg_Result::Abort:
        return QStringLiteral("Abort");
    case Msg_Result::Retry:
        return QStringLiteral("Retry");
    case Msg_Result::Ignore:
        return QStringLiteral("Ignore");
    case Msg_Result::Yes:
        return QStringLiteral("Yes");
    case Msg_Result::No:
        return QStringLiteral("No");
    }
    return QStringLiteral("?");
}

} // namespace

std::function<void(const QString&)>
Scripted_Dialogs::On_Refused(std::function<void(const QString&)> Report) {
    return std::exchange(Refusal_Reporter(), std::move(Report));
}

Msg_Result Scripted_Dialogs::Message(const QString& Text, const QString& Title, Msg_Icon Icon,
                                     Msg_Buttons Buttons) {
    Log_.push_back({Shown::Kind::Message, Text, Title, Icon, Buttons, {}});
    Msg_Result Result = Msg_Result::OK;
    if (Pop(Results_, Result)) {
        QStringList Offered;
        for (const auto& [Button, Offers] : Buttons_Of(Buttons).Buttons) {
            // An answer is taken only when the box offers it; the buttons passed over are
            // collected for the refusal report.
            if (Offers == Result) {
                return Result;
            }
            Offered << Button_Name(Offers);
        }
        if (Refusal_Reporter()) {
            Refusal_Reporter()(QStringLiteral("The message box \"") + Text +
                               QStringLiteral("\" (") + Title + QStringLiteral(", ") +
                               Offered.join(QLatin1Char('/')) + QStringLiteral(") has no button ") +
                               Button_Name(Result) +
                               QStringLiteral(": the scripted answer is refused"));
        }
        // Scripting Cancel for a Yes_No box reports "(Yes/No) has no button Cancel" and returns
        // No.
        return Escape_Result(Buttons);
    }
    // With no answer queued, the unanswered count grows and the box's first button is returned.
    ++Unanswered_;
    return First_Button(Buttons);
}

std::optional<QString> Scripted_Dialogs::Input(const QString& Prompt, const QString& Title,
                                               const QString& Default, std::optional<QPoint>) {
    Log_.push_back(
        {Shown::Kind::Input, Prompt, Title, Msg_Icon::None, Msg_Buttons::OK_Cancel, Default});
    std::optional<QString> Text;
    if (Pop(Inputs_, Text)) {
        return Text;
    }
    ++Unanswered_;
    // An empty text rather than none, so the caller sees an accepted empty entry rather than a
    // cancel.
    return QString();
}

void Scripted_Dialogs::Beep() {
    Log_.push_back({Shown::Kind::Beep, {}, {}, {}, {}, {}});
}

std::optional<QString> Scripted_Dialogs::Open_File(const File_Dialog_Options& Options) {
    // The start folder is logged in the text field so a test can check where the dialog would
    // open.
    Log_.push_back({Shown::Kind::Open_File,
                    Dialog_Start_Folder(Options),
                    Options.Title,
                    {},
                    {},
                    Options.File_Name});
    // The help action is kept so a test can call it as the dialog's Help button would.
    File_Help_ = Options.Help;
    std::optional<QString> Path;
    // Open_File and Save_File share one queue of file answers, taken in call order.
    if (Pop(Files_, Path)) {
        return Path;
    }
    ++Unanswered_;
    return std::nullopt;
}

std::optional<QString> Scripted_Dialogs::Save_File(const File_Dialog_Options& Options) {
    Log_.push_back({Shown::Kind::Save_File,
                    Dialog_Start_Folder(Options),
                    Options.Title,
                    {},
                    {},
                    Options.File_Name});
    File_Help_ = Options.Help;
    std::optional<QString> Path;
    if (Pop(Files_, Path)) {
        return Path;
    }
    ++Unanswered_;
    return std::nullopt;
}

std::optional<QString> Scripted_Dialogs::Choose_Font(const QString& Family, bool) {
    Log_.push_back({Shown::Kind::Font, Family, {}, {}, {}, {}});
    std::optional<QString> Chosen;
    if (Pop(Fonts_, Chosen)) {
        return Chosen;
    }
    ++Unanswered_;
    return std::nullopt;
}

bool Scripted_Dialogs::Printer_Setup() {
    Log_.push_back({Shown::Kind::Printer_Setup, {}, {}, {}, {}, {}});
    bool Ok = false;
    if (Pop(Printers_, Ok)) {
        return Ok;
    }
    ++Unanswered_;
    return false;
}

int Scripted_Dialogs::Run_Modal(QDialog& Dialog) {
    Log_.push_back({Shown::Kind::Modal, Dialog.windowTitle(), {}, {}, {}, {}});
    std::function<int(QDialog&)> Action;
    if (Pop(Modals_, Action)) {
        return Action(Dialog);
    }
    ++Unanswered_;
    // The dialog is never shown; its current result is returned as it stands.
    return Dialog.result();
}

void Scripted_Dialogs::Status(const QString& Text) {
    Log_.push_back({Shown::Kind::Status, Text, {}, {}, {}, {}});
}

Scoped_Script::Scoped_Script() {
    auto Script = std::make_unique<Scripted_Dialogs>();
    // The raw pointer is taken before ownership moves into the installed slot, and stays valid
    // while the script is installed.
    Script_ = Script.get();
    Previous_ = Install_Dialogs(std::move(Script));
}

Scoped_Script::~Scoped_Script() {
    // Reinstalling the previous responder hands back the script, which is destroyed with the
    // discarded return value.
    Install_Dialogs(std::move(Previous_));
}

// ---------------------------------------------------------------------------

Hourglass::Hourglass() {
    // Override cursors stack, so each Hourglass pushes one wait cursor and its destructor pops it,
    // nested ones in reverse order.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace olpra::platform
