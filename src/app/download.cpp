/*
 * Fetches a list file from the web folder named in the settings, then each file it names into a
 * local folder the user picks. Download_Data checks the address with Data_Folder_Url and asks for
 * the folder with Choose_Folder. It then opens a Session, whose Fetch runs a nested event loop per
 * request so the window and the Cancel button keep working. Each name becomes an address through
 * Data_File_Url and a local path through Data_File_Path, is confirmed before it replaces a file,
 * fetched, and written through Store. Check_Fetch turns a failed outcome into a message and ends
 * the command; the hourglass Wait is reset before every message box and set again after it.
 */
#include "app/download.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPoint>
#include <QProgressDialog>
#include <QVariant>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/data_dir.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "profiles/profile_file.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Msg_Result;
using platform::Ui;

namespace {

const QString Title = QStringLiteral("OLPRA");

void Tell(const QString& Text) {
    Ui().Message(Text, Title, Msg_Icon::Exclamation, Msg_Buttons::OK);
}

// A name as it can be shown in a message: control characters become "?".
QString Visible(const QString& Name) {
    QString Shown = Name;
    for (QChar& Ch : Shown) {
        // Other_Control covers line ends and tabs, so a name such as "a\nb" is shown as "a?b" and
        // each refused name stays on its own line of the message.
        if (Ch.category() == QChar::Other_Control) {
            Ch = QLatin1Char('?');
        }
    }
    return Shown;
}

// The data-folder dialog at the saved default folder; the chosen folder, or
// no value after Cancel.  The choice becomes the default folder.
std::optional<QString> Choose_Folder(Program_State& State, QWidget* Main_Window) {
    // Cleared first so that only this dialog's answer is compared with Dialog_Cancel below.
    State.Shell.Dialog_Return = Dialog_Nothing;
    Data_Dir Dialog(State.Shell, State.Settings, Main_Window);
    const QString Loaded = Dialog.Dir_Path();
    Dialog.Set_Drive(QString::fromStdString(State.Settings.Init_Drive));
    // When the saved default folder cannot be set, the dialog goes back to the folder it loaded
    // with.
    if (!Dialog.Set_Dir_Path(QString::fromStdString(State.Settings.Init_Dir))) {
        Dialog.Set_Dir_Path(Loaded);
    }
    if (Main_Window != nullptr) {
        // pos() of a top-level window is already in screen coordinates; a child widget is mapped
        // to global coordinates first.
        const QPoint Corner =
            Main_Window->isWindow() ? Main_Window->pos() : Main_Window->mapToGlobal(QPoint(0, 0));
        Dialog.move(Corner + platform::Twips_To_Pixels(QPoint(900, 500)));
    }
    Ui().Run_Modal(Dialog);
    if (State.Shell.Dialog_Return == Dialog_Cancel) {
        return std::nullopt;
    }
    // The highlighted folder, not Dir_Path, is the choice, and it is stored only when the dialog
    // was not cancelled.
    State.Settings.Init_Dir = Dialog.Highlighted_Dir().toStdString();
    State.Settings.Init_Drive = Dialog.Drive().toStdString();
    return Dialog.Highlighted_Dir();
}

// One download: the network access, the progress dialog with its Cancel
// button and the progress label.
class Session {
public:
    Session(QWidget* Main_Window, QLabel* Label, const Download_Options& Options)
        : Label_(Label), Options_(Options),
          Progress_(std::make_unique<QProgressDialog>(Main_Window)) {
        Progress_->setWindowTitle(Title);
        Progress_->setWindowModality(Qt::ApplicationModal);
        // A range of 0 to 0 gives a busy indicator with no percentage; the dialog shows at once
        // and is neither closed nor reset by its value.
        Progress_->setRange(0, 0);
        Progress_->setMinimumDuration(0);
        Progress_->setAutoClose(false);
        Progress_->setAutoReset(false);
        // The handler sets the flag and aborts only the reply in flight. Between fetches Current_
        // is null, so the flag alone makes the next Fetch return Cancelled at once.
        QObject::connect(Progress_.get(), &QProgressDialog::canceled, Progress_.get(), [this] {
            Cancelled_ = true;
            if (Current_ != nullptr) {
                Current_->abort();
            }
        });
        Show(QStringLiteral("Downloading..."));
        if (Label_ != nullptr) {
            Label_->setVisible(true);
        }
        Progress_->show();
    }

    ~Session() {
        if (Label_ != nullptr) {
            Label_->setVisible(false);
        }
    }

    // Not copyable: the Cancel handler captures this.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Show(const QString& Text) {
        if (Label_ != nullptr) {
            Label_->setText(Text);
        }
        Progress_->setLabelText(Text);
    }

    enum class Outcome { Ok, Failed, Timed_Out, Too_Large, Cancelled };
    struct Result {
        Outcome What = Outcome::Failed;
        QByteArray Body;
        QString Error; // status code and reason, or the network's own text
    };

    // Fetches a whole document, letting the window run meanwhile.  The body
    // is taken as it arrives; a reply that announces or delivers more than
    // the largest size taken is abandoned at once.
    Result Fetch(const QUrl& Url) {
        Result Got;
        if (Cancelled_) {
            Got.What = Outcome::Cancelled;
            return Got;
        }
        QNetworkRequest Request(Url);
        Request.setTransferTimeout(Options_.Transfer_Timeout_Ms);
        // The reply is owned here and deleted when Fetch returns, once the loop is done with it.
        std::unique_ptr<QNetworkReply> Reply(Manager_.get(Request));
        QNetworkReply* const Transfer = Reply.get();
        Current_ = Transfer;
        bool Too_Large = false;
        // Give_Up acts at most once; the abort makes the reply finish, which ends the loop below.
        const auto Give_Up = [&Too_Large, Transfer] {
            if (!Too_Large) {
                Too_Large = true;
                Transfer->abort();
            }
        };
        const qint64 Limit = Options_.Max_File_Bytes;
        // A Content-Length above the limit abandons the reply before any body arrives: with Limit
        // 16777216, a header of 20000000 gives up at once.
        QObject::connect(Transfer, &QNetworkReply::metaDataChanged, Transfer, [&, Transfer] {
            const QVariant Length = Transfer->header(QNetworkRequest::ContentLengthHeader);
            if (Length.isValid() && Length.toLongLong() > Limit) {
                Give_Up();
            }
        });
        QObject::connect(Transfer, &QNetworkReply::readyRead, Transfer, [&, Transfer] {
            if (Too_Large) {
                return;
            }
            // At most Limit + 1 - size bytes are read, so the body never exceeds Limit + 1 and one
            // byte over proves the file too large. With Limit 10 and 8 bytes held, up to 3 are
            // read; 11 > 10 gives up.
            Got.Body += Transfer->read(Limit + 1 - Got.Body.size());
            if (Got.Body.size() > Limit) {
                Give_Up();
            }
        });
        QEventLoop Loop;
        QObject::connect(Transfer, &QNetworkReply::finished, &Loop, &QEventLoop::quit);
        // A reply that has already finished would not emit finished again, so the loop would never
        // quit.
        if (!Transfer->isFinished()) {
            Loop.exec();
        }
        // Cleared before the reply is deleted, so Cancel never reaches a deleted reply.
        Current_ = nullptr;
        if (!Too_Large && Transfer->error() == QNetworkReply::NoError) {
            // Takes the bytes still buffered after the last readyRead, under the same cap.
            Got.Body += Transfer->read(Limit + 1 - Got.Body.size());
            Too_Large = Got.Body.size() > Limit;
        }
        // Cancel is checked first and the size second, because both abort the reply and so also
        // leave an error on it.
        if (Cancelled_) {
            Got.What = Outcome::Cancelled;
        } else if (Too_Large) {
            Got.What = Outcome::Too_Large;
        } else if (Transfer->error() == QNetworkReply::NoError) {
            Got.What = Outcome::Ok;
        } else if (Reply->error() == QNetworkReply::OperationCanceledError ||
                   Reply->error() == QNetworkReply::TimeoutError) {
            // Only the transfer time-out aborts a reply without Cancel.
            Got.What = Outcome::Timed_Out;
        } else {
            // An HTTP status gives text such as "404: Not Found"; with no status, the network's
            // own text is used.
            const QVariant Status = Transfer->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (Status.isValid()) {
                Got.Error =
                    QString::number(Status.toInt()) + ": " +
                    Transfer->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            } else {
                Got.Error = Transfer->errorString();
            }
        }
        // A failed fetch never hands on a partial body.
        if (Got.What != Outcome::Ok) {
            Got.Body.clear();
        }
        return Got;
    }

    bool Cancelled() const { return Cancelled_; }
    int Timeout_Ms() const { return Options_.Transfer_Timeout_Ms; }
    qint64 Max_File_Bytes() const { return Options_.Max_File_Bytes; }

private:
    QLabel* Label_;
    Download_Options Options_;
    std::unique_ptr<QProgressDialog> Progress_;
    QNetworkAccessManager Manager_;
    // The reply in flight, or null between fetches; read by the Cancel handler.
    QNetworkReply* Current_ = nullptr;
    // Once set it stays set for the rest of the session.
    bool Cancelled_ = false;
};

// Reports a fetch that did not succeed; false when the command is to end.
bool Check_Fetch(const Session::Result& Got, const Session& Transfers, const QUrl& Url,
                 std::optional<platform::Hourglass>& Wait) {
    const QString Address = Url.toDisplayString();
    if (Got.What != Session::Outcome::Ok) {
        // The hourglass goes before any message and also on Cancel, so the pointer is normal while
        // the box shows.
        Wait.reset();
    }
    switch (Got.What) {
    case Session::Outcome::Ok:
        return true;
    case Session::Outcome::Cancelled:
        return false;
    case Session::Outcome::Timed_Out:
        Ui().Beep();
        // With 30000 ms the text reads "30 seconds".
        Tell("The server did not answer within " +
             QString::number(Transfers.Timeout_Ms() / 1000.0) + " seconds while downloading " +
             Address + ".");
        return false;
    case Session::Outcome::Failed:
        Ui().Beep();
        Tell("Could not download " + Address + "\n" + Got.Error);
        return false;
    case Session::Outcome::Too_Large:
        Ui().Beep();
        // Precision 0 in base 1024: 16777216 bytes is shown as "16 MB".
        Tell("File too large\n" + Address + " is larger than " +
             QLocale::c().formattedDataSize(Transfers.Max_File_Bytes(), 0,
                                            QLocale::DataSizeTraditionalFormat) +
             "; it is not stored.");
        return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Stores Body as Path through the whole-file replacement every writer of
// the program uses: a file that may not be written is refused and kept as
// it is.  Reports a failure.
bool Store(const QString& Path, const QByteArray& Body, std::optional<platform::Hourglass>& Wait) {
    std::string Error;
    // The path is put in the file system's encoding; the body is copied byte for byte with its
    // size, so zero bytes are kept. Error is filled on failure and read back in the local
    // encoding.
    if (Replace_File_Content(std::filesystem::path(QFile::encodeName(Path).toStdString()),
                             std::string(Body.constData(), static_cast<std::size_t>(Body.size())),
                             Error)) {
        return true;
    }
    Wait.reset();
    Ui().Beep();
    Tell("Could not write " + QDir::toNativeSeparators(Path) + "\n" +
         QString::fromLocal8Bit(Error.c_str()));
    return false;
}

} // namespace

bool Is_Plain_File_Name(const QString& Name) {
    // Length is counted in encoded bytes: with a UTF-8 file system, 100 characters of three bytes
    // each are 300 bytes and are refused.
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..") ||
        QFile::encodeName(Name).size() > Max_File_Name_Bytes) {
        return false;
    }
    for (const QChar Ch : Name) {
        if (Ch == QLatin1Char('/') || Ch == QLatin1Char('\\') || Ch == QLatin1Char(':') ||
            Ch.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

std::optional<QString> Data_File_Path(const QString& Folder, const QString& Name) {
    if (!Is_Plain_File_Name(Name) || Folder.startsWith(QLatin1Char(':')) ||
        !QDir::isAbsolutePath(Folder)) {
        return std::nullopt;
    }
    // cleanPath drops "." and ".." parts and a trailing "/", and one "/" is put back:
    // "/data/tests/" becomes "/data/tests/", and "/" stays "/".
    QString Root = QDir::cleanPath(Folder);
    if (!Root.endsWith(QLatin1Char('/'))) {
        Root += QLatin1Char('/');
    }
    const QString Path = Root + Name;
    // Whatever the name, the file must lie directly in the folder.
    const QFileInfo Info(Path);
    // For Folder "/data" and Name "a.dat", the file's folder "/data" equals the cleaned root
    // "/data" and the name comes back unchanged, so the path is returned.
    if (QDir::cleanPath(Info.absolutePath()) != QDir::cleanPath(Root) || Info.fileName() != Name) {
        return std::nullopt;
    }
    return Path;
}

Data_List Parse_Data_List(const QByteArray& Content) {
    Data_List List;
    if (Content.size() <= 1) {
        List.Error = Data_List::Fault::No_Data;
        return List;
    }
    // Only commas separate items, so line ends stay inside items until trimmed: "Sprinkler Data
    // Files,\r\na.dat, b.dat,," gives the header, "a.dat", "b.dat" and two empty items that are
    // skipped.
    const QStringList Items = QString::fromLatin1(Content).split(QLatin1Char(','));
    // split always yields at least one item, so front() exists.
    if (Items.front().trimmed() != QLatin1String(Data_List_Header)) {
        List.Error = Data_List::Fault::Not_Found;
        return List;
    }
    for (qsizetype I = 1; I < Items.size(); ++I) {
        const QString Item = Items[I].trimmed();
        if (Item.isEmpty()) {
            continue;
        }
        (Is_Plain_File_Name(Item) ? List.Names : List.Refused).append(Item);
    }
    return List;
}

std::optional<QUrl> Data_Folder_Url(const QString& Data_URL) {
    QUrl Url(Data_URL.trimmed());
    // An address such as "http:/x" is valid but has no host and is refused.
    if (!Url.isValid() || Url.host().isEmpty() ||
        (Url.scheme() != QLatin1String("http") && Url.scheme() != QLatin1String("https"))) {
        return std::nullopt;
    }
    // A query left here would be sent with every file request.
    Url.setQuery(QString());
    Url.setFragment(QString());
    return Url;
}

QUrl Data_File_Url(const QUrl& Folder, const QString& Name) {
    QString Path = Folder.path(QUrl::FullyEncoded);
    if (!Path.endsWith(QLatin1Char('/'))) {
        Path += QLatin1Char('/');
    }
    Path += QString::fromLatin1(QUrl::toPercentEncoding(Name));
    QUrl Url = Folder;
    Url.setPath(Path, QUrl::TolerantMode);
    return Url;
}

void Download_Data(Program_State& State, QWidget* Main_Window, QLabel* Progress_Label,
                   Download_Options Options) {
    // The window runs during the transfers; a second download waits for the
    // first (the progress dialog is modal, this only guards the gap).
    static bool Running = false;
    // A call while a download runs is refused with a beep.
    if (Running) {
        Ui().Beep();
        return;
    }
    const QString Configured = QString::fromStdString(State.Settings.Data_URL);
    const std::optional<QUrl> Folder_Url = Data_Folder_Url(Configured);
    if (!Folder_Url) {
        Tell("The address for data \"" + Configured +
             "\" is not an http or https address.\nSet it under Defaults > URL for Data...");
        return;
    }
    // The folder is asked for before any transfer; Cancel ends the command with nothing fetched.
    const std::optional<QString> Folder = Choose_Folder(State, Main_Window);
    if (!Folder) {
        return;
    }

    // Set only after both checks, and cleared by Reset on every return below.
    Running = true;
    struct Reset_Running {
        ~Reset_Running() { Running = false; }
    } Reset;
    Session Transfers(Main_Window, Progress_Label, Options);
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();

    const QUrl List_Url = Data_File_Url(*Folder_Url, QLatin1String(Data_List_Name));
    const Session::Result List_Got = Transfers.Fetch(List_Url);
    if (!Check_Fetch(List_Got, Transfers, List_Url, Wait)) {
        return;
    }
    const Data_List List = Parse_Data_List(List_Got.Body);
    if (List.Error != Data_List::Fault::None) {
        Wait.reset();
        Tell(List.Error == Data_List::Fault::No_Data ? QStringLiteral("Document contained no data")
                                                     : QStringLiteral("Data File not found"));
        return;
    }
    // Refused names are reported once; the accepted names are still fetched.
    if (!List.Refused.isEmpty()) {
        Wait.reset();
        QString Text = QStringLiteral("The data list names files that cannot be stored in a "
                                      "folder; they are skipped:");
        for (const QString& Name : List.Refused) {
            Text += "\n\"" + Visible(Name) + "\"";
        }
        Tell(Text);
        Wait.emplace();
    }

    // Names are fetched in list order; any failure returns and keeps the files stored so far.
    for (const QString& Name : List.Names) {
        const QUrl Url = Data_File_Url(*Folder_Url, Name);
        Transfers.Show("Downloading " + Url.toDisplayString());
        const std::optional<QString> Target = Data_File_Path(*Folder, Name);
        // No path when the chosen folder is not absolute or the file would land outside it; this
        // ends the command.
        if (!Target) {
            Wait.reset();
            Ui().Beep();
            Tell("Could not write \"" + Visible(Name) + "\" into the folder " +
                 QDir::toNativeSeparators(*Folder));
            return;
        }
        const QString& Path = *Target;
        // Asked before the fetch, so No costs no transfer: Yes goes on to fetch, No skips the
        // name, Cancel ends the command.
        if (QFileInfo::exists(Path)) {
            Wait.reset();
            const Msg_Result Answer = Ui().Message(
                "The file " + QDir::toNativeSeparators(Path) + " already exists, overwrite?", Title,
                Msg_Icon::Question, Msg_Buttons::Yes_No_Cancel);
            if (Answer == Msg_Result::Cancel) {
                return;
            }
            if (Answer == Msg_Result::No) {
                Wait.emplace();
                continue;
            }
            Wait.emplace();
        }
        const Session::Result Got = Transfers.Fetch(Url);
        // Store runs only after a successful fetch, since the checks are evaluated left to right.
        if (!Check_Fetch(Got, Transfers, Url, Wait) || !Store(Path, Got.Body, Wait)) {
            return;
        }
    }
}

void Edit_Data_URL(Program_State& State) {
    const std::optional<QString> Answer = Ui().Input(
        QStringLiteral("Enter URL for sprinkler data"), QStringLiteral("URL for Sprinkler Data"),
        QString::fromStdString(State.Settings.Data_URL), QPoint(100, 100));
    if (!Answer) {
        return;
    }
    const QString Text = Answer->trimmed();
    if (Text.isEmpty()) {
        return;
    }
    // The text is checked but stored as typed and trimmed; its query and fragment are dropped at
    // each use.
    if (!Data_Folder_Url(Text)) {
        Tell("\"" + Text +
             "\" is not an http or https address.\nThe address for data is left as it was.");
        return;
    }
    State.Settings.Data_URL = Text.toStdString();
}

} // namespace olpra
