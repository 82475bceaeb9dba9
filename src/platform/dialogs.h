// Message boxes, input boxes, beeps, the common file, font and printer
// dialogs, modal showing of the program's own dialogs, the status line, and
// the hourglass.
//
// Every window asks through Ui(), so that a test can install a scripted
// responder that answers in order and records what was shown.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace olpra::platform {

enum class Msg_Icon { None, Critical, Question, Exclamation, Information };
enum class Msg_Buttons { OK, OK_Cancel, Abort_Retry_Ignore, Yes_No_Cancel, Yes_No, Retry_Cancel };
enum class Msg_Result { OK, Cancel, Abort, Retry, Ignore, Yes, No };

struct File_Dialog_Options {
    QString Title;
    QString Folder;         // where the dialog starts
    QString File_Name;      // proposed name
    QString Filter;         // "Profiles (*.prf);;All files (*)"
    QString Default_Suffix; // without the dot
    // Open only: whether the file must exist already.
    bool Must_Exist = true;
    // Save only: whether the dialog itself asks before a file is replaced
    // (false when the caller asks its own question).
    bool Confirm_Overwrite = true;
    // When set, the dialog offers Help (a button and F1), which runs this.
    std::function<void()> Help;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Msg_Result Message(const QString& Text, const QString& Title, Msg_Icon Icon,
                               Msg_Buttons Buttons) = 0;
    // An input box.  Cancel gives no value.  Position is the box's top-left
    // corner on the screen in twips, when given.
    virtual std::optional<QString> Input(const QString& Prompt, const QString& Title,
                                         const QString& Default,
                                         std::optional<QPoint> Position_Twips = {}) = 0;
    virtual void Beep() = 0;
    // Cancel gives no value.
    virtual std::optional<QString> Open_File(const File_Dialog_Options& Options) = 0;
    virtual std::optional<QString> Save_File(const File_Dialog_Options& Options) = 0;
    // The font dialog, starting at Family; gives the chosen family, or no
    // value after Cancel.  Printer_Fonts lists the fonts a printer offers.
    virtual std::optional<QString> Choose_Font(const QString& Family, bool Printer_Fonts) = 0;
    // The printer setup dialog of the shared printer; false after Cancel.
    virtual bool Printer_Setup() = 0;
    // Shows one of the program's own dialogs modally and returns its result
    // code.
    virtual int Run_Modal(QDialog& Dialog) = 0;
    // Shows Text in the main window's status line.
    virtual void Status(const QString& Text) = 0;
};

// The data folder, asked of Source, is where a file dialog starts when its
// caller names no folder of its own; the program sets it at start-up.
void Set_Data_Folder_Source(std::function<QString()> Source);

// The folder a file dialog with Options starts in: Options.Folder, else the
// data folder, else the user's home folder (never the folder the program
// happens to run in).
QString Dialog_Start_Folder(const File_Dialog_Options& Options);

// The responder in force.
Dialogs& Ui();

// Beeps and asks whether the unsaved What ("file", "record", "grid") is to be
// saved: "The current <What> has not been saved, save it now?", Yes, No or
// Cancel, titled "OLPRA".
Msg_Result Ask_Save_Unsaved(const QString& What);

// Puts a responder in force for the rest of the run (the program installs the
// real dialogs at start-up); returns the one it replaces.
std::unique_ptr<Dialogs> Install_Dialogs(std::unique_ptr<Dialogs> Responder);

// The dialogs of the platform, shown over the active window.
class Qt_Dialogs : public Dialogs {
public:
    Msg_Result Message(const QString& Text, const QString& Title, Msg_Icon Icon,
                       Msg_Buttons Buttons) override;
    std::optional<QString> Input(const QString& Prompt, const QString& Title,
                                 const QString& Default,
                                 std::optional<QPoint> Position_Twips) override;
    void Beep() override;
    std::optional<QString> Open_File(const File_Dialog_Options& Options) override;
    std::optional<QString> Save_File(const File_Dialog_Options& Options) override;
    std::optional<QString> Choose_Font(const QString& Family, bool Printer_Fonts) override;
    bool Printer_Setup() override;
    int Run_Modal(QDialog& Dialog) override;
    void Status(const QString& Text) override;
};

// One thing the program showed or asked, as a scripted responder recorded it.
struct Shown {
    enum class Kind {
        Message,
        Input,
        Beep,
        Open_File,
        Save_File,
        Font,
        Printer_Setup,
        Modal,
        Status
    };
    Kind What = Kind::Message;
    // Message, prompt or status text; the dialog's window title for Modal;
    // the folder a file dialog starts in (Dialog_Start_Folder).
    QString Text;
    QString Title; // box title, or file dialog title
    Msg_Icon Icon = Msg_Icon::None;
    Msg_Buttons Buttons = Msg_Buttons::OK;
    QString File_Name; // the name a file dialog proposes, an input box's default
};

// A responder for tests: answers from queues in order and records everything
// shown.  An unanswered question takes the first button (OK, Yes, Abort,
// Retry), an empty input, Cancel of a common dialog or the dialog's own
// result, and counts in Unanswered().  An answer that is none of the box's
// buttons is refused: the box answers as if closed without a button, and the
// refusal, naming the box, goes to the reporter set with On_Refused.
class Scripted_Dialogs : public Dialogs {
public:
    // Where refusals go from now on (a test program fails the running test
    // with each); returns the reporter it replaces.
    static std::function<void(const QString&)>
    On_Refused(std::function<void(const QString&)> Report);

    Scripted_Dialogs& Answer(Msg_Result Result);
    // An input box answered with Text; no value answers Cancel.
    Scripted_Dialogs& Answer_Input(std::optional<QString> Text);
    // A file, font or printer dialog answered with a value; no value (or
    // false) answers Cancel.
    Scripted_Dialogs& Answer_File(std::optional<QString> Path);
    Scripted_Dialogs& Answer_Font(std::optional<QString> Family);
    Scripted_Dialogs& Answer_Printer(bool Ok);
    // What to do while a dialog of the program's own is shown modally: the
    // function acts on it (clicks, types) and returns the result code.
    Scripted_Dialogs& On_Modal(std::function<int(QDialog&)> Action);

    const std::vector<Shown>& Log() const { return Log_; }
    // The Help of the last file dialog shown, when it offered one.
    const std::function<void()>& File_Help() const { return File_Help_; }
    std::vector<Shown> Messages() const;
    int Beeps() const;
    int Unanswered() const { return Unanswered_; }
    // Whether every queued answer was used.
    bool All_Used() const;
    void Clear_Log() { Log_.clear(); }

    Msg_Result Message(const QString& Text, const QString& Title, Msg_Icon Icon,
                       Msg_Buttons Buttons) override;
    std::optional<QString> Input(const QString& Prompt, const QString& Title,
                                 const QString& Default,
                                 std::optional<QPoint> Position_Twips) override;
    void Beep() override;
    std::optional<QString> Open_File(const File_Dialog_Options& Options) override;
    std::optional<QString> Save_File(const File_Dialog_Options& Options) override;
    std::optional<QString> Choose_Font(const QString& Family, bool Printer_Fonts) override;
    bool Printer_Setup() override;
    int Run_Modal(QDialog& Dialog) override;
    void Status(const QString& Text) override;

private:
    std::deque<Msg_Result> Results_;
    std::deque<std::optional<QString>> Inputs_;
    std::deque<std::optional<QString>> Files_;
    std::deque<std::optional<QString>> Fonts_;
    std::deque<bool> Printers_;
    std::deque<std::function<int(QDialog&)>> Modals_;
    std::vector<Shown> Log_;
    std::function<void()> File_Help_;
    int Unanswered_ = 0;
};

// Installs a scripted responder for the life of a test and puts the previous
// one back afterwards.
class Scoped_Script {
public:
    Scoped_Script();
    ~Scoped_Script();
    Scoped_Script(const Scoped_Script&) = delete;
    Scoped_Script& operator=(const Scoped_Script&) = delete;
    Scripted_Dialogs& operator*() { return *Script_; }
    Scripted_Dialogs* operator->() { return Script_; }

private:
    Scripted_Dialogs* Script_;
    std::unique_ptr<Dialogs> Previous_;
};

// The hourglass: a wait cursor for the life of the guard, whatever way the
// work ends.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace olpra::platform
