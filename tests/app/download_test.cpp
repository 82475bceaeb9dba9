/*
 * Tests the data download command and its helpers: reading the list file, building target paths
 * and addresses, editing the data address, and Download_Data run end to end. Test_Server is a
 * small HTTP/1.1 server on the loopback address. It answers fixed Responses by request path,
 * records each path, and can stay silent, cut a body short or stream with no end. Download_Test
 * gives each test a temporary data folder, a one-volume source, a scripted dialog layer and a
 * Program_State aimed at the server. Run answers the folder dialog and calls Download_Data, and
 * the tests then check the requests, the messages and the folder's contents.
 */
#include "app/download.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QChar>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data_dir.h"
#include "platform/dialogs.h"

namespace olpra {
namespace {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Msg_Result;
using platform::Shown;

// Converts to std::string so failures print readably and compare with std::string fields.
std::string Std(const QString& Text) {
    return Text.toStdString();
}

// ---------------------------------------------------------------------------
// A small HTTP/1.1 server on 127.0.0.1 that answers fixed responses by path.

struct Response {
    enum class Mode {
        Whole,   // the whole body
        Cut_Off, // half the announced body, then the connection is closed
        Silent,  // never answers
        Endless, // no length announced; sends until the client goes away
    };
    // Status and Reason form the status line, for example "404 Not Found".
    int Status = 200;
    QByteArray Reason = "OK";
    QByteArray Body;
    Mode How = Mode::Whole;
};

// The server is driven by the Qt event loop of the test's thread, so it answers only while the
// code under test spins that loop.
class Test_Server {
public:
    Test_Server() {
        QObject::connect(&Server_, &QTcpServer::newConnection, &Server_, [this] { Accept(); });
        // Port 0 lets the system pick a free port, which Base then reads back; SetUp checks that
        // listening succeeded.
        Server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    bool Listening() const { return Server_.isListening(); }
    QString Base() const { return "http://127.0.0.1:" + QString::number(Server_.serverPort()); }
    // QHash::insert replaces an earlier answer for the same path, which the looping tests rely on
    // to swap responses between cases.
    void Serve(const QByteArray& Path, Response Answer) { Responses_.insert(Path, Answer); }

    // The request paths, as sent, in order.
    std::vector<QByteArray> Requests;
    // The body bytes an endless answer has sent so far.
    qint64 Endless_Sent = 0;
    // An endless answer stops after this many bytes.
    static constexpr qint64 Endless_Limit = 256LL * 1024 * 1024;
    // Called with each request path before it is answered.
    std::function<void(const QByteArray&)> On_Request;

private:
    void Accept() {
        // Drains every pending connection. Server_ is the context object, so the read handlers are
        // dropped when the server is destroyed.
        while (QTcpSocket* Socket = Server_.nextPendingConnection()) {
            QObject::connect(Socket, &QTcpSocket::readyRead, &Server_,
                             [this, Socket] { Read(Socket); });
        }
    }

    // Bytes gather per socket until the blank line that ends the headers. The request line, such
    // as "GET /qov/good/a.prf HTTP/1.1", split on spaces gives the path as Words[1]; any request
    // body is ignored.
    void Read(QTcpSocket* Socket) {
        QByteArray& Buffer = Pending_[Socket];
        Buffer += Socket->readAll();
        // A header over 64 KiB aborts the connection rather than growing the buffer without bound.
        if (Buffer.size() > 64 * 1024) {
            Socket->abort();
            return;
        }
        if (!Buffer.contains("\r\n\r\n")) {
            return;
        }
        const QList<QByteArray> Words = Buffer.left(Buffer.indexOf("\r\n")).split(' ');
        // The buffer is dropped once the header is complete, so later bytes on the same socket
        // would start a new one.
        Pending_.remove(Socket);
        const QByteArray Path = Words.size() >= 2 ? Words[1] : QByteArray();
        Requests.push_back(Path);
        if (On_Request) {
            On_Request(Path);
        }
        // A path with no answer set gets a plain 404.
        const Response Answer = Responses_.value(
            Path, Response{404, "Not Found", "no such file", Response::Mode::Whole});
        if (Answer.How == Response::Mode::Silent) {
            // The socket stays open and nothing is written, so the client has to time out or give
            // up.
            return;
        }
        if (Answer.How == Response::Mode::Endless) {
            // No Content-Length is sent, so the client cannot know the size in advance.
            Socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Connection: close\r\n\r\n");
            // Writes a 64 KiB chunk whenever no more than 256 KiB waits unsent, and stops once the
            // socket is no longer connected. At Endless_Limit, 256 MiB, it disconnects. Each
            // bytesWritten signal calls it again, keeping the stream going.
            const auto More = [this, Socket] {
                if (Socket->state() != QAbstractSocket::ConnectedState ||
                    Socket->bytesToWrite() > 256 * 1024) {
                    return;
                }
                if (Endless_Sent >= Endless_Limit) {
                    Socket->disconnectFromHost();
                    return;
                }
                const QByteArray Chunk(64 * 1024, 'z');
                Endless_Sent += Socket->write(Chunk);
            };
            QObject::connect(Socket, &QTcpSocket::bytesWritten, &Server_, More);
            More();
            return;
        }
        // Content-Length still announces the full body, so a Cut_Off answer of 4000 bytes
        // announces 4000, sends 2000 and closes.
        const QByteArray Body = Answer.How == Response::Mode::Cut_Off
                                    ? Answer.Body.left(Answer.Body.size() / 2)
                                    : Answer.Body;
        Socket->write("HTTP/1.1 " + QByteArray::number(Answer.Status) + ' ' + Answer.Reason +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(Answer.Body.size()) + "\r\nConnection: close\r\n\r\n" +
                      Body);
        // disconnectFromHost closes only after the pending writes have gone out.
        Socket->disconnectFromHost();
    }

    QTcpServer Server_;
    QHash<QByteArray, Response> Responses_;
    // Partial headers, keyed by socket.
    QHash<QTcpSocket*, QByteArray> Pending_;
};

// Puts a volume list of the test's own in force for the life of the guard.
class Scoped_Volumes {
public:
    // The lambda holds its own copy of Volumes, and the source it replaces is kept for the
    // destructor.
    explicit Scoped_Volumes(std::vector<Volume> Volumes)
        : Previous_(Set_Volume_Source([Volumes] { return Volumes; })) {}
    // Puts the previous source back, so the test's volumes do not reach later tests.
    ~Scoped_Volumes() { Set_Volume_Source(std::move(Previous_)); }
    // Copying is deleted so that only one guard restores the kept source.
    Scoped_Volumes(const Scoped_Volumes&) = delete;
    Scoped_Volumes& operator=(const Scoped_Volumes&) = delete;

private:
    Volume_Source Previous_;
};

// ---------------------------------------------------------------------------
// The list file

struct List_Case {
    QByteArray Content;
    Data_List::Fault Error;
    QStringList Names;
    QStringList Refused;
};

TEST(DownloadList, ReadsNamesAndRefusesOthers) {
    using F = Data_List::Fault;
    // The header "Sprinkler Data Files" must be the first field and match exactly, case included;
    // spaces, CR LF and empty fields around names are dropped. Text of one byte or none gives
    // No_Data. Names with path separators, dot names, control characters or a colon are refused.
    // 255 ASCII bytes pass; 256 fail, as do 128 letters of code 0xE9, which take 2 × 128 = 256
    // bytes.
    const std::vector<List_Case> Cases = {
        {"Sprinkler Data Files,a.prf,b.dta", F::None, {"a.prf", "b.dta"}, {}},
        {"Sprinkler Data Files", F::None, {}, {}},
        {"Sprinkler Data Files\r\n", F::None, {}, {}},
        {" Sprinkler Data Files , a.prf\r\n, ,,b.dta,\r\n", F::None, {"a.prf", "b.dta"}, {}},
        {"Sprinkler Data Files,my file#1.prf", F::None, {"my file#1.prf"}, {}},
        {"sprinkler data files,a.prf", F::Not_Found, {}, {}},
        {"Sprinkler Data File,a.prf", F::Not_Found, {}, {}},
        {"a.prf,Sprinkler Data Files", F::Not_Found, {}, {}},
        {"S", F::No_Data, {}, {}},
        {"", F::No_Data, {}, {}},
        {"Sprinkler Data Files,../x.prf,/tmp/abs.prf,a/b.prf,a\nb.prf,..,.,c\\d.prf,ok.prf,e\tf",
         F::None,
         {"ok.prf"},
         {"../x.prf", "/tmp/abs.prf", "a/b.prf", "a\nb.prf", "..", ".", "c\\d.prf", "e\tf"}},
        // Names Qt reads as a resource, a drive or an address.
        {"Sprinkler Data Files,:evil.prf,C:x.prf,qrc:x.prf,file:x,a:b,ok.prf",
         F::None,
         {"ok.prf"},
         {":evil.prf", "C:x.prf", "qrc:x.prf", "file:x", "a:b"}},
        // At most 255 bytes as the file system stores it; Latin-1 letters
        // above 127 take two.
        {"Sprinkler Data Files," + QByteArray(255, 'n') + "," + QByteArray(256, 'l') + "," +
             QByteArray(128, '\xE9'),
         F::None,
         {QString(255, 'n')},
         {QString(256, 'l'), QString(128, QChar(0xE9))}},
    };
    for (const List_Case& Case : Cases) {
        SCOPED_TRACE(Case.Content.toStdString());
        const Data_List List = Parse_Data_List(Case.Content);
        EXPECT_EQ(List.Error, Case.Error);
        EXPECT_EQ(List.Names, Case.Names);
        EXPECT_EQ(List.Refused, Case.Refused);
    }
}

struct Path_Case {
    QString Folder;
    QString Name;
    std::optional<QString> Expected;
};

TEST(DownloadList, TargetPathLiesDirectlyInTheFolder) {
    // The folder must be absolute and is cleaned of "." and ".." parts; the name must stand as one
    // entry inside it. "...", being an ordinary name, passes, while ".", "..", empty, colon names,
    // separators and control characters give nullopt.
    const std::vector<Path_Case> Cases = {
        {"/data/sets", "a.prf", "/data/sets/a.prf"},
        {"/data/sets/", "a.prf", "/data/sets/a.prf"},
        {"/data/./x/../sets", "a b#1.prf", "/data/sets/a b#1.prf"},
        {"/", "a.prf", "/a.prf"},
        {"/data", "...", "/data/..."},
        {"/data", ":evil.prf", std::nullopt},
        {"/data", "..", std::nullopt},
        {"/data", ".", std::nullopt},
        {"/data", "", std::nullopt},
        {"/data", "../x.prf", std::nullopt},
        {"/data", "/abs.prf", std::nullopt},
        {"/data", "C:x.prf", std::nullopt},
        {"/data", "qrc:/x", std::nullopt},
        {"/data", "a\x01b", std::nullopt},
        {"data", "a.prf", std::nullopt},
        {"", "a.prf", std::nullopt},
        {":/data", "a.prf", std::nullopt},
    };
    for (const Path_Case& Case : Cases) {
        SCOPED_TRACE(Std(Case.Folder + " + " + Case.Name));
        EXPECT_EQ(Data_File_Path(Case.Folder, Case.Name), Case.Expected);
    }
}

// ---------------------------------------------------------------------------
// Addresses

struct Url_Case {
    QString Folder;
    QString Name;
    QString Expected;
};

TEST(DownloadUrl, AddsNameAsOneEncodedSegment) {
    // The name becomes one percent-encoded path segment: space to %20, # to %23, ? to %3F and % to
    // %25. A folder lacking its closing "/" is still treated as a folder, its query and fragment
    // are dropped, and a bare host gains "/".
    const std::vector<Url_Case> Cases = {
        {"http://127.0.0.1:8080/qov/good/", "a.prf", "http://127.0.0.1:8080/qov/good/a.prf"},
        {"http://127.0.0.1:8080/qov/good", "a.prf", "http://127.0.0.1:8080/qov/good/a.prf"},
        {"http://127.0.0.1/qov/good/", "my file.prf", "http://127.0.0.1/qov/good/my%20file.prf"},
        {"http://127.0.0.1/qov/good/", "#1.prf", "http://127.0.0.1/qov/good/%231.prf"},
        {"http://127.0.0.1/qov/good/", "a?b%c.prf", "http://127.0.0.1/qov/good/a%3Fb%25c.prf"},
        {"https://127.0.0.1/data%20sets/", "qov.lst", "https://127.0.0.1/data%20sets/qov.lst"},
        {"http://127.0.0.1/qov/?x=1#top", "a.prf", "http://127.0.0.1/qov/a.prf"},
        {"http://127.0.0.1", "a.prf", "http://127.0.0.1/a.prf"},
    };
    for (const Url_Case& Case : Cases) {
        SCOPED_TRACE(Std(Case.Folder + " + " + Case.Name));
        const std::optional<QUrl> Folder = Data_Folder_Url(Case.Folder);
        ASSERT_TRUE(Folder.has_value());
        EXPECT_EQ(Std(Data_File_Url(*Folder, Case.Name).toString(QUrl::FullyEncoded)),
                  Std(Case.Expected));
    }
}

TEST(DownloadUrl, RefusesOtherSchemes) {
    // Only http and https with a host pass: ftp, file, no scheme, empty, an empty host and
    // javascript are all refused.
    for (const char* Address : {"ftp://127.0.0.1/qov/good/", "file:///tmp/qov/", "127.0.0.1/qov/",
                                "", "http:///qov/", "javascript:alert(1)"}) {
        SCOPED_TRACE(Address);
        EXPECT_FALSE(Data_Folder_Url(QString::fromLatin1(Address)).has_value());
    }
}

// ---------------------------------------------------------------------------
// Editing the address

struct Edit_Case {
    std::optional<QString> Answer;
    std::string Expected;
    bool Refused;
};

TEST(DownloadEditUrl, TakesHttpAddressesOnly) {
    const std::string Old = "http://127.0.0.1/qov/good/";
    // Cancel, empty and blank answers keep the old address without a message; surrounding spaces
    // are trimmed; a non-http address is refused with one message and the old one kept.
    const std::vector<Edit_Case> Cases = {
        {std::nullopt, Old, false},
        {QString(), Old, false},
        {"   ", Old, false},
        {"https://127.0.0.1/qov/new/", "https://127.0.0.1/qov/new/", false},
        {" http://127.0.0.1:81/x/ ", "http://127.0.0.1:81/x/", false},
        {"ftp://127.0.0.1/qov/", Old, true},
        {"file:///tmp/qov/", Old, true},
        {"127.0.0.1/qov/", Old, true},
    };
    for (const Edit_Case& Case : Cases) {
        SCOPED_TRACE(Std(Case.Answer.value_or("<Cancel>")));
        // A fresh script per case keeps Log and Messages separate between cases.
        platform::Scoped_Script Script;
        Script->Answer_Input(Case.Answer);
        Program_State State;
        State.Settings.Data_URL = Old;
        Edit_Data_URL(State);
        EXPECT_EQ(State.Settings.Data_URL, Case.Expected);
        ASSERT_FALSE(Script->Log().empty());
        EXPECT_EQ(Script->Log()[0].What, Shown::Kind::Input);
        EXPECT_EQ(Std(Script->Log()[0].Text), "Enter URL for sprinkler data");
        EXPECT_EQ(Std(Script->Log()[0].Title), "URL for Sprinkler Data");
        EXPECT_EQ(Script->Messages().size(), Case.Refused ? 1U : 0U);
    }
}

// ---------------------------------------------------------------------------
// The download command against the test server

const QByteArray List_Path = "/qov/good/qov.lst";

class Download_Test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Temp.isValid());
        ASSERT_TRUE(Server.Listening());
        // Canonical so expected paths match the resolved folder path the command reports.
        Root = QFileInfo(Temp.path()).canonicalFilePath();
        Folder = Root + "/Data";
        ASSERT_TRUE(QDir().mkpath(Folder));
        Volumes.emplace(std::vector<Volume>{{"/", {}, true}});
        State.Shell.Cur_Dir = (Folder + '/').toStdString();
        State.Settings.Init_Drive = "/";
        State.Settings.Init_Dir = (Folder + '/').toStdString();
        State.Settings.Data_URL = Std(Server.Base() + "/qov/good/");
        // The label starts hidden. Run checks that it is hidden again afterwards, and the first
        // command test checks that it is shown while requests are served.
        Label.setVisible(false);
    }

    void Serve_List(const QByteArray& Content) { Server.Serve(List_Path, {200, "OK", Content}); }

    // File > Download Data..., with OK (or Cancel) in the folder dialog.
    void Run(bool Ok = true) {
        // Cmd_Close_Click is OK and Cmd_Cancel_Click is Cancel; the handler returns the resulting
        // result() as the modal result.
        Script->On_Modal([Ok](QDialog& Shown_Dialog) {
            auto& Dialog = dynamic_cast<Data_Dir&>(Shown_Dialog);
            if (Ok) {
                Dialog.Cmd_Close_Click();
            } else {
                Dialog.Cmd_Cancel_Click();
            }
            return Dialog.result();
        });
        Download_Data(State, &Main, &Label, Options);
        EXPECT_TRUE(Label.isHidden());
    }

    QStringList Message_Texts() {
        QStringList Texts;
        for (const Shown& Message : Script->Messages()) {
            Texts << Message.Text;
        }
        return Texts;
    }

    // "<missing>" for a file that cannot be opened, so a missing file differs from every body the
    // tests serve.
    QByteArray Content(const QString& Name) const {
        QFile File(Folder + '/' + Name);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }

    void Put(const QString& Name, const QByteArray& Bytes) const {
        QFile File(Folder + '/' + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }

    // Includes hidden and system entries, so leftover temporary or dot files would show up; the
    // names come back sorted.
    static QStringList Entries(const QString& Path) {
        return QDir(Path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir Temp;
    QString Root;
    QString Folder;
    std::optional<Scoped_Volumes> Volumes;
    Test_Server Server;
    platform::Scoped_Script Script;
    QWidget Main;
    QLabel Label{&Main};
    Program_State State;
    // Defaults unless a test sets Transfer_Timeout_Ms or Max_File_Bytes.
    Download_Options Options;
};

using DownloadCommand = Download_Test;
using DownloadErrors = Download_Test;

TEST_F(DownloadCommand, FetchesListedFilesIntoEmptyFolder) {
    Serve_List("Sprinkler Data Files,a.prf,b dta#1.prf\r\n");
    Server.Serve("/qov/good/a.prf", {200, "OK", "profile a\r\n"});
    // The space and the # in "b dta#1.prf" are requested as %20 and %23.
    Server.Serve("/qov/good/b%20dta%231.prf", {200, "OK", QByteArray("b\0data", 6)});
    QStringList Label_Seen;
    // Runs inside the server's read handler, while the command is waiting on a transfer, so it
    // sees the label as the command set it for that request.
    Server.On_Request = [this, &Label_Seen](const QByteArray&) {
        EXPECT_FALSE(Label.isHidden());
        Label_Seen << Label.text();
    };
    Run();

    EXPECT_EQ(Server.Requests,
              (std::vector<QByteArray>{List_Path, "/qov/good/a.prf", "/qov/good/b%20dta%231.prf"}));
    // "Downloading..." while the list is fetched, then one line per file address; the second shows
    // the space decoded and the # still encoded.
    EXPECT_EQ(Std(Label_Seen.join('|')),
              Std(QStringList{"Downloading...", "Downloading " + Server.Base() + "/qov/good/a.prf",
                              "Downloading " + Server.Base() + "/qov/good/b dta%231.prf"}
                      .join('|')));
    EXPECT_EQ(Content("a.prf"), "profile a\r\n");
    EXPECT_EQ(Content("b dta#1.prf"), QByteArray("b\0data", 6));
    // Exactly the two files: nothing else, such as a temporary copy, remains.
    EXPECT_EQ(Entries(Folder), (QStringList{"a.prf", "b dta#1.prf"}));
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Script->Unanswered(), 0);
    // The chosen folder becomes the default data folder.
    EXPECT_EQ(State.Settings.Init_Dir, Std(Folder));
    EXPECT_EQ(State.Settings.Init_Drive, "/");
}

struct Existing_Case {
    Msg_Result Answer;
    QByteArray A_After;
    bool B_Fetched;
};

TEST_F(DownloadCommand, AsksBeforeReplacingAFile) {
    // Yes replaces a.prf and goes on to b.dta; No keeps a.prf and goes on; Cancel stops before
    // b.dta.
    const std::vector<Existing_Case> Cases = {
        {Msg_Result::Yes, "new a", true},
        {Msg_Result::No, "old a", true},
        {Msg_Result::Cancel, "old a", false},
    };
    Serve_List("Sprinkler Data Files,a.prf,b.dta");
    Server.Serve("/qov/good/a.prf", {200, "OK", "new a"});
    Server.Serve("/qov/good/b.dta", {200, "OK", "new b"});
    for (const Existing_Case& Case : Cases) {
        SCOPED_TRACE(static_cast<int>(Case.Answer));
        // b.dta is removed each case, so only a.prf can raise the question.
        QFile::remove(Folder + "/b.dta");
        Put("a.prf", "old a");
        Script->Clear_Log();
        Script->Answer(Case.Answer);
        Run();
        const std::vector<Shown> Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1U);
        EXPECT_EQ(Std(Messages[0].Text),
                  Std("The file " + Folder + "/a.prf already exists, overwrite?"));
        EXPECT_EQ(Messages[0].Icon, Msg_Icon::Question);
        EXPECT_EQ(Messages[0].Buttons, Msg_Buttons::Yes_No_Cancel);
        EXPECT_EQ(Content("a.prf"), Case.A_After);
        EXPECT_EQ(Content("b.dta"), Case.B_Fetched ? QByteArray("new b") : QByteArray("<missing>"));
        EXPECT_TRUE(Script->All_Used());
    }
}

TEST_F(DownloadCommand, CancelKeepsFilesFetchedSoFar) {
    Serve_List("Sprinkler Data Files,x.prf,a.prf,b.dta");
    Server.Serve("/qov/good/x.prf", {200, "OK", "x"});
    // a.prf never gets an answer, so the command is still waiting on it when the click comes.
    Server.Serve("/qov/good/a.prf", {200, "OK", "a", Response::Mode::Silent});
    // A 20 s timeout against the 10 s check below shows that the cancel, not the timeout, ended
    // the run.
    Options.Transfer_Timeout_Ms = 20000;
    Server.On_Request = [this](const QByteArray& Path) {
        if (Path == "/qov/good/a.prf") {
            // A zero-delay timer runs the click only after this handler returns and the loop spins
            // again, while the progress dialog is up. The first button found in the
            // QProgressDialog under Main is taken as its cancel button.
            QTimer::singleShot(0, &Main, [this] {
                auto* Progress = Main.findChild<QProgressDialog*>();
                ASSERT_NE(Progress, nullptr);
                auto* Cancel = Progress->findChild<QPushButton*>();
                ASSERT_NE(Cancel, nullptr);
                Cancel->click();
            });
        }
    };
    QElapsedTimer Clock;
    Clock.start();
    Run();
    EXPECT_LT(Clock.elapsed(), 10000);
    EXPECT_EQ(Content("x.prf"), "x");
    EXPECT_EQ(Entries(Folder), QStringList{"x.prf"});
    // The last request was a.prf, so b.dta was never asked for after the cancel.
    EXPECT_EQ(Server.Requests.back(), "/qov/good/a.prf");
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(DownloadCommand, FolderDialogCancelledFetchesNothing) {
    Serve_List("Sprinkler Data Files,a.prf");
    const std::string Init_Dir = State.Settings.Init_Dir;
    Run(false);
    EXPECT_TRUE(Server.Requests.empty());
    EXPECT_TRUE(Script->Messages().empty());
    // A cancelled folder dialog does not write the default folder.
    EXPECT_EQ(State.Settings.Init_Dir, Init_Dir);
}

// Every hostile name is refused and nothing is written outside the data
// folder: not in the run's working folder (where a name that Qt reads as a
// resource path used to land), not in the folder above.
TEST_F(DownloadErrors, RefusesNamesThatLeaveTheFolder) {
    // The working folder is moved into Work, which is seeded with files named like the hostile
    // names, so anything written relative to it would change or add an entry there.
    const QString Work = Root + "/Work";
    ASSERT_TRUE(QDir().mkpath(Work));
    const QStringList Sentinels = {":evil.prf", "x.prf", "abs.prf", "b.prf", "file:x", "x"};
    for (const QString& Name : Sentinels) {
        QFile File(Work + '/' + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("keep " + Name.toLatin1());
    }
    const QString Previous_Current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Work));
    // The destructor restores the working folder even when an ASSERT leaves the test early.
    struct Restore {
        QString Path;
        ~Restore() { QDir::setCurrent(Path); }
    } Restore_Current{Previous_Current};

    // 300 letters plus ".prf" make 304 bytes, over the 255 taken.
    const QString Long_Name = QString(300, 'l') + ".prf";
    const QStringList Hostile = {":evil.prf",
                                 "../x.prf",
                                 "/abs.prf",
                                 Root + "/abs.prf",
                                 "a/b.prf",
                                 "a\\b.prf",
                                 "C:x.prf",
                                 "qrc:/x",
                                 ":/x",
                                 "file:x",
                                 "file:///tmp/x",
                                 "a\nb.prf",
                                 QString("a") + QChar(1) + "b.prf",
                                 QString("a") + QChar(0x7F) + "b.prf",
                                 ".",
                                 "..",
                                 Long_Name};
    Serve_List(("Sprinkler Data Files," + Hostile.join(',') + ",ok.prf").toLatin1());
    Server.Serve("/qov/good/ok.prf", {200, "OK", "ok"});
    // Each hostile name's address is served "EVIL", so a request for it would show in Requests and
    // a file written from it would hold EVIL.
    for (const QString& Name : Hostile) {
        Server.Serve(Data_File_Url(*Data_Folder_Url(Server.Base() + "/qov/good/"), Name)
                         .path(QUrl::FullyEncoded)
                         .toLatin1(),
                     {200, "OK", "EVIL"});
    }
    Run();

    // Only the list and ok.prf are requested; no hostile name is fetched.
    EXPECT_EQ(Server.Requests, (std::vector<QByteArray>{List_Path, "/qov/good/ok.prf"}));
    const QStringList Messages = Message_Texts();
    // One message lists the refused names, each in double quotes.
    ASSERT_EQ(Messages.size(), 1);
    for (const QString& Name : Hostile) {
        // Names with control characters or a newline are not searched for as written, since the
        // message does not show them raw.
        if (Name.contains(QChar(1)) || Name.contains(QChar(0x7F)) || Name.contains('\n')) {
            continue;
        }
        EXPECT_TRUE(Messages[0].contains("\"" + Name + "\"")) << Std(Name);
    }
    // A name with a control character appears with "?" in its place.
    EXPECT_TRUE(Messages[0].contains("\"a?b.prf\""));
    // Nothing appears beside Data and Work in the folder above.
    EXPECT_EQ(Entries(Root), (QStringList{"Data", "Work"}));
    EXPECT_EQ(Entries(Folder), QStringList{"ok.prf"});
    EXPECT_EQ(Entries(Work), [&] {
        QStringList Sorted = Sentinels;
        Sorted.sort();
        return Sorted;
    }());
    for (const QString& Name : Sentinels) {
        QFile File(Work + '/' + Name);
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        EXPECT_EQ(File.readAll(), "keep " + Name.toLatin1()) << Std(Name);
    }
}

struct List_Fault_Case {
    QByteArray Content;
    QString Message; // empty: none
};

TEST_F(DownloadErrors, ReportsListWithoutData) {
    // A list with only the header fetches nothing and shows nothing; a wrong header or an HTML
    // page gives "Data File not found"; a single byte gives "Document contained no data".
    const std::vector<List_Fault_Case> Cases = {
        {"Sprinkler Data Files\r\n", ""},
        {"sprinkler data files,a.prf", "Data File not found"},
        {"<html>Moved</html>", "Data File not found"},
        {"x", "Document contained no data"},
    };
    Server.Serve("/qov/good/a.prf", {200, "OK", "a"});
    for (const List_Fault_Case& Case : Cases) {
        SCOPED_TRACE(Case.Content.toStdString());
        Serve_List(Case.Content);
        Server.Requests.clear();
        Script->Clear_Log();
        Run();
        // A list that does not hold names fetches nothing after it.
        EXPECT_EQ(Server.Requests, std::vector<QByteArray>{List_Path});
        EXPECT_EQ(Message_Texts(),
                  Case.Message.isEmpty() ? QStringList() : QStringList{Case.Message});
        EXPECT_TRUE(Entries(Folder).isEmpty());
    }
}

struct Status_Case {
    QByteArray Failing_Path;
    int Status;
    QByteArray Reason;
};

TEST_F(DownloadErrors, ReportsServerErrorWithItsCode) {
    // The message carries "code: reason", such as "404: Not Found", but never the error page's
    // body, and comes with one beep. The run stops at the failing request, so b.dta is never
    // fetched after a.prf fails.
    const std::vector<Status_Case> Cases = {
        {"/qov/good/a.prf", 404, "Not Found"},
        {"/qov/good/a.prf", 500, "Internal Server Error"},
        {List_Path, 404, "Not Found"},
    };
    for (const Status_Case& Case : Cases) {
        SCOPED_TRACE(Case.Failing_Path.toStdString() + ' ' + std::to_string(Case.Status));
        Serve_List("Sprinkler Data Files,a.prf,b.dta");
        Server.Serve("/qov/good/a.prf", {200, "OK", "a"});
        Server.Serve("/qov/good/b.dta", {200, "OK", "b"});
        Server.Serve(Case.Failing_Path, {Case.Status, Case.Reason, "<html>error page</html>"});
        Server.Requests.clear();
        Script->Clear_Log();
        Run();
        const QStringList Messages = Message_Texts();
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QString::number(Case.Status) + ": " + Case.Reason))
            << Std(Messages[0]);
        EXPECT_FALSE(Messages[0].contains("error page"));
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(Server.Requests.back(), Case.Failing_Path);
        // No file is left behind, from the error page or otherwise.
        EXPECT_TRUE(Entries(Folder).isEmpty());
    }
}

TEST_F(DownloadErrors, ReportsTimeOut) {
    Serve_List("Sprinkler Data Files,a.prf,b.dta");
    Server.Serve("/qov/good/a.prf", {200, "OK", "a", Response::Mode::Silent});
    Server.Serve("/qov/good/b.dta", {200, "OK", "b"});
    // 300 ms is reported as "0.3 seconds"; the 10 s check shows the timeout, not a long wait,
    // ended the run.
    Options.Transfer_Timeout_Ms = 300;
    QElapsedTimer Clock;
    Clock.start();
    Run();
    EXPECT_LT(Clock.elapsed(), 10000);
    const QStringList Messages = Message_Texts();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains("did not answer within 0.3 seconds")) << Std(Messages[0]);
    EXPECT_TRUE(Messages[0].contains("/qov/good/a.prf"));
    EXPECT_EQ(Server.Requests.back(), "/qov/good/a.prf");
    EXPECT_TRUE(Entries(Folder).isEmpty());
}

TEST_F(DownloadErrors, CutOffTransferKeepsOldFile) {
    Serve_List("Sprinkler Data Files,a.prf,b.dta");
    // 4000 bytes are announced and only 2000 arrive before the server closes.
    Server.Serve("/qov/good/a.prf", {200, "OK", QByteArray(4000, 'n'), Response::Mode::Cut_Off});
    Server.Serve("/qov/good/b.dta", {200, "OK", "b"});
    Put("a.prf", "old a");
    // Yes answers the overwrite question for a.prf, so the old file stays only because the
    // transfer was incomplete.
    Script->Answer(Msg_Result::Yes);
    Run();
    const QStringList Messages = Message_Texts();
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].startsWith("Could not download " + Server.Base() + "/qov/good/a.prf"))
        << Std(Messages[1]);
    EXPECT_EQ(Content("a.prf"), "old a");
    // b.dta is absent, so the run stopped after the failed transfer.
    EXPECT_EQ(Entries(Folder), QStringList{"a.prf"});
}

TEST_F(DownloadErrors, AReadOnlyFileIsNotReplacedAndTheRunStops) {
    // No write bit: refused whoever runs the program, the superuser too.
    Serve_List("Sprinkler Data Files,a.prf,b.dta");
    Server.Serve("/qov/good/a.prf", {200, "OK", "new a"});
    Server.Serve("/qov/good/b.dta", {200, "OK", "b"});
    Put("a.prf", "old a");
    const QString Path = Folder + "/a.prf";
    const std::filesystem::path Native(QFile::encodeName(Path).toStdString());
    // 0444 takes the write bit from everyone.
    std::filesystem::permissions(Native, std::filesystem::perms(0444));
    Script->Answer(Msg_Result::Yes);
    Run();
    const QStringList Messages = Message_Texts();
    ASSERT_EQ(Messages.size(), 2);
    // The second message names the path and says the file is read-only; the first was the
    // overwrite question.
    EXPECT_EQ(Std(Messages[1]), Std("Could not write " + Path + "\na.prf is read-only"));
    EXPECT_EQ(Content("a.prf"), "old a");
    // The file's permissions are left as they were, with no write bit added to get the new content
    // in.
    EXPECT_EQ(std::filesystem::status(Native).permissions(), std::filesystem::perms(0444));
    EXPECT_EQ(Entries(Folder), QStringList{"a.prf"});
}

struct Size_Case {
    const char* What;
    qint64 Limit;
    Response Answer;
    bool Stored;
};

// A reply larger than the largest size taken is reported and not stored,
// whether it announces its length or not; one of exactly that size is taken.
TEST_F(DownloadErrors, ReplyLargerThanTheLimitKeepsTheOldFile) {
    const qint64 Small = 100000;
    // A body of 100000 bytes under a limit of 100000 is stored; 100001 bytes, an endless body and
    // one byte over Max_Download_Bytes are each refused.
    const std::vector<Size_Case> Cases = {
        {"at the limit", Small, {200, "OK", QByteArray(Small, 'n')}, true},
        {"announced over the limit", Small, {200, "OK", QByteArray(Small + 1, 'n')}, false},
        {"endless, not announced", Small, {200, "OK", {}, Response::Mode::Endless}, false},
        {"over the default limit",
         Max_Download_Bytes,
         {200, "OK", QByteArray(Max_Download_Bytes + 1, 'n')},
         false},
    };
    for (const Size_Case& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Serve_List("Sprinkler Data Files,a.prf,b.dta");
        Server.Serve("/qov/good/a.prf", Case.Answer);
        Server.Serve("/qov/good/b.dta", {200, "OK", "b"});
        // Removing b.dta keeps the overwrite question to a.prf alone, answered Yes below.
        QFile::remove(Folder + "/b.dta");
        Put("a.prf", "old a");
        // Reset each case so the check below measures only this case's stream.
        Server.Endless_Sent = 0;
        Script->Clear_Log();
        Script->Answer(Msg_Result::Yes);
        Options.Max_File_Bytes = Case.Limit;
        QElapsedTimer Clock;
        Clock.start();
        Run();
        EXPECT_LT(Clock.elapsed(), 20000);
        const QStringList Messages = Message_Texts();
        if (Case.Stored) {
            EXPECT_EQ(Messages.size(), 1); // the overwrite question
            EXPECT_EQ(Content("a.prf"), Case.Answer.Body);
            EXPECT_EQ(Content("b.dta"), "b");
            continue;
        }
        ASSERT_EQ(Messages.size(), 2);
        EXPECT_TRUE(Messages[1].startsWith("File too large\n" + Server.Base() + "/qov/good/a.prf"))
            << Std(Messages[1]);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(Content("a.prf"), "old a");
        // b.dta was never fetched, so a size refusal stops the command.
        EXPECT_EQ(Entries(Folder), QStringList{"a.prf"}) << "the command ends there";
        // The transfer is given up once past the limit, not read to its end.
        EXPECT_LT(Server.Endless_Sent, 32 * 1024 * 1024);
    }
}

TEST_F(DownloadErrors, ListLargerThanTheLimitFetchesNothing) {
    Options.Max_File_Bytes = 1000;
    // The list is over 2000 bytes against a limit of 1000.
    Serve_List("Sprinkler Data Files,a.prf," + QByteArray(2000, 'x'));
    Server.Serve("/qov/good/a.prf", {200, "OK", "a"});
    Run();
    EXPECT_EQ(Server.Requests, std::vector<QByteArray>{List_Path});
    const QStringList Messages = Message_Texts();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith("File too large")) << Std(Messages[0]);
    EXPECT_TRUE(Entries(Folder).isEmpty());
}

TEST_F(DownloadErrors, RefusesNonHttpAddress) {
    State.Settings.Data_URL = "ftp://127.0.0.1/qov/good/";
    // Called directly rather than through Run, since the command is expected to refuse before any
    // folder dialog.
    Download_Data(State, &Main, &Label, Options);
    EXPECT_EQ(Message_Texts().size(), 1);
    for (const Shown& Item : Script->Log()) {
        // No modal is logged, so the folder dialog was never shown.
        EXPECT_NE(Item.What, Shown::Kind::Modal);
    }
    EXPECT_TRUE(Server.Requests.empty());
}

} // namespace
} // namespace olpra
