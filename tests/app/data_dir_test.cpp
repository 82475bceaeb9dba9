/*
 * Tests the data folder dialog Data_Dir and the Defaults_Directory command built on it. Each
 * fixture test builds a temporary folder tree, puts a volume list of its own in force through
 * Scoped_Volumes, and resets a Shell_State and User_Settings pair to a fresh start.
 * platform::Scoped_Script records beeps, messages and input boxes and answers modal dialogs, so
 * Run_Defaults can hand the shown Data_Dir to a callback that works its controls. The tests then
 * check the listed, open and highlighted folders, the drive list, and what was written back to the
 * shell state and settings, including how often the save callback ran.
 */
#include "app/data_dir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {
namespace {

using platform::Msg_Icon;
using platform::Shown;

// Puts a volume list of the test's own in force for the life of the guard.
class Scoped_Volumes {
public:
    // The lambda captures Volumes by value, so the list outlives the constructor argument;
    // whatever source Set_Volume_Source hands back is kept for the destructor.
    explicit Scoped_Volumes(std::vector<Volume> Volumes)
        : Previous_(Set_Volume_Source([Volumes] { return Volumes; })) {}
    // Putting the earlier source back keeps one test's volumes out of later tests, including
    // DataDirVolumes, which reads Mounted_Volumes with no guard.
    ~Scoped_Volumes() { Set_Volume_Source(std::move(Previous_)); }
    // Copying is deleted so that only one guard restores the kept source.
    Scoped_Volumes(const Scoped_Volumes&) = delete;
    Scoped_Volumes& operator=(const Scoped_Volumes&) = delete;

private:
    // The source in force before this guard, moved back in on destruction.
    Volume_Source Previous_;
};

// sendEvent delivers the press synchronously, so the widget has reacted before this returns; no
// release event follows, and Text is the character the key would type.
void Press_Key(QWidget* Target, int Key, const QString& Text) {
    QKeyEvent Event(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(Target, &Event);
}

// Enter in the folder list, with the dialog on the screen so that its default
// button could take the key if the list let it through.
void Press_Enter(Data_Dir& Dialog) {
    Dialog.show();
    // The key goes to the folder list Dir1 rather than to the dialog, so a test can tell whether
    // the list consumed Enter or let it reach the default button.
    Press_Key(Dialog.Dir1, Qt::Key_Return, "\r");
}

// Walks Dir1's rows in step with Listed_Dirs, which assumes both give the rows in the same order.
// It emits itemDoubleClicked itself instead of simulating mouse clicks, and a path that is not
// listed fails the test without stopping it.
void Double_Click(Data_Dir& Dialog, const QString& Path) {
    for (int I = 0; I < Dialog.Dir1->count(); ++I) {
        if (Dialog.Listed_Dirs()[I] == Path) {
            emit Dialog.Dir1->itemDoubleClicked(Dialog.Dir1->item(I));
            return;
        }
    }
    ADD_FAILURE() << "not listed: " << Path.toStdString();
}

// The drive is looked up by its item data, the volume root, not by its shown text. ASSERT_GE
// returns from this helper only, so the caller goes on after a missing root. setCurrentIndex emits
// the combo box's change signals, as a user's choice would.
void Choose_Drive(Data_Dir& Dialog, const QString& Root) {
    const int Index = Dialog.Drive1->findData(Root);
    ASSERT_GE(Index, 0) << Root.toStdString();
    Dialog.Drive1->setCurrentIndex(Index);
}

// A folder tree in a temporary folder:
//   Top/Data/{Alpha, beta, Gamma, .hidden}   the data folder
//   Top/Other
//   Top/Vol/Inner                             a volume of its own in the
//                                             drive tests
//   Top/Vol2                                  beside it, on "/"
// The volumes are "/", Top/Vol and an offline drive that is not ready.
class Data_Dir_Test : public testing::Test {
protected:
    // Any failed ASSERT here stops the test before its body runs, so every test can rely on the
    // tree and the volume guard existing.
    void SetUp() override {
        ASSERT_TRUE(Temp.isValid());
        // ".hidden" lets the load test check that hidden folders are left out. The mix of cases
        // checks the case-blind sort: a case-sensitive sort would put beta after Gamma.
        for (const char* Sub : {"Data/Alpha", "Data/beta", "Data/Gamma", "Data/.hidden", "Other",
                                "Vol/Inner", "Vol2"}) {
            ASSERT_TRUE(QDir().mkpath(Temp.path() + '/' + Sub)) << Sub;
        }
        // The canonical path resolves any symbolic link in the temporary path, so expected paths
        // compare equal to the resolved paths the dialog reports.
        Top = QFileInfo(Temp.path()).canonicalFilePath();
        Data = Top + "/Data";
        Vol = Top + "/Vol";
        // The volume with false is the offline drive the tests treat as not ready, and its root
        // does not exist on disk. The optional lets the guard be built only once Vol is known.
        Volumes.emplace(std::vector<Volume>{
            {"/", {}, true}, {Vol, "Stick", true}, {"/olpra-offline", "Card", false}});
        Reset();
    }

    // The state of a fresh start: data folder and default folder both Data.
    void Reset() {
        // Both structures are rebuilt from defaults each time, so the looping tests start every
        // case from the same state.
        Shell = Shell_State();
        // Cur_Dir and Init_Dir start with a closing "/". After OK the tests expect Init_Dir
        // without one (Data/Alpha, not Data/Alpha/), which shows whether a value was rewritten or
        // left alone.
        Shell.Cur_Dir = (Data + '/').toStdString();
        // A nonzero start lets the OK test see it set to 0 and the cancel test see it set to
        // Dialog_Cancel.
        Shell.Dialog_Return = 5; // what a previous dialog left
        Settings = User_Settings();
        Settings.Init_Drive = "/";
        Settings.Init_Dir = (Data + '/').toStdString();
        // Counts calls of the save callback that Run_Defaults passes to Defaults_Directory.
        Saves = 0;
        // Emptying the log keeps beep and message counts per case inside the looping tests.
        Script->Clear_Log();
    }

    // Defaults > Directory..., with Act working the dialog while it is shown.
    void Run_Defaults(const std::function<void(Data_Dir&)>& Act) {
        // Act is captured by reference, which holds because Defaults_Directory shows the dialog
        // and returns within this call. The handler's return value, Dialog.result(), is the modal
        // result. The reference dynamic_cast throws std::bad_cast if the shown dialog is not a
        // Data_Dir.
        Script->On_Modal([&Act](QDialog& Shown_Dialog) {
            auto& Dialog = dynamic_cast<Data_Dir&>(Shown_Dialog);
            Act(Dialog);
            return Dialog.result();
        });
        // Main is the parent the placement check in the OK test measures against.
        Defaults_Directory(Shell, Settings, &Main, [this] { ++Saves; });
        EXPECT_TRUE(Script->All_Used());
    }

    // Converts to std::string so EXPECT_EQ compares like types with the std::string fields and
    // prints both sides readably.
    static std::string Std(const QString& Text) { return Text.toStdString(); }

    QTemporaryDir Temp;
    QString Top;
    QString Data;
    QString Vol;
    std::optional<Scoped_Volumes> Volumes;
    platform::Scoped_Script Script;
    // Moved to 200,100 in the OK test so that the dialog's position relative to it can be checked.
    QWidget Main;
    Shell_State Shell;
    User_Settings Settings;
    int Saves = 0;
};

using DataDirLoad = Data_Dir_Test;
using DataDirDefaults = Data_Dir_Test;
using DataDirNew = Data_Dir_Test;
using DataDirDrives = Data_Dir_Test;

// ---------------------------------------------------------------------------
// Loading and the folder list

TEST_F(DataDirLoad, ListsAncestorsThenSubfoldersOfTheDataFolder) {
    Data_Dir Dialog(Shell, Settings);
    EXPECT_EQ(Dialog.windowTitle(), "Data Directory");
    EXPECT_EQ(Dialog.Dir_Path(), Data);
    EXPECT_EQ(Dialog.Highlighted_Dir(), Data);
    EXPECT_EQ(Dialog.Drive(), "/");

    // Builds the ancestor chain of Data: for /tmp/x/Data it gives "/", "/tmp", "/tmp/x",
    // "/tmp/x/Data". The ternary stops "//tmp" from forming after the root.
    QStringList Expected{"/"};
    for (const QString& Part : Data.split('/', Qt::SkipEmptyParts)) {
        Expected << (Expected.back() == "/" ? "/" + Part : Expected.back() + '/' + Part);
    }
    // Subfolders sorted without regard to case; hidden ones left out.
    Expected << Data + "/Alpha" << Data + "/beta" << Data + "/Gamma";
    EXPECT_EQ(Dialog.Listed_Dirs(), Expected);
    // Loading an existing folder shows nothing.
    EXPECT_TRUE(Script->Log().empty());
}

TEST_F(DataDirLoad, ReportsAMissingDataFolderAndStaysPut) {
    // Top/Gone is never created, so the constructor meets a data folder that does not exist.
    const QString Gone = Top + "/Gone";
    Shell.Cur_Dir = Std(Gone + '/');
    Data_Dir Dialog(Shell, Settings);

    EXPECT_EQ(Script->Beeps(), 1);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Title, "OLPRA");
    EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_TRUE(Messages[0].Text.contains(Gone)) << Std(Messages[0].Text);
    // Which existing folder is opened instead is not pinned down, only that it exists and is not
    // the missing one.
    EXPECT_NE(Dialog.Dir_Path(), Gone);
    EXPECT_TRUE(QFileInfo(Dialog.Dir_Path()).isDir()) << Std(Dialog.Dir_Path());
}

TEST_F(DataDirLoad, SetDirPathRefusesAMissingFolder) {
    Data_Dir Dialog(Shell, Settings);
    const QStringList Before = Dialog.Listed_Dirs();
    // A missing folder, an empty string and a missing folder below an existing one must each
    // return false and leave the open folder and the list as they were.
    for (const QString& Path : {Top + "/Gone", QString(), Data + "/Alpha/Nothing"}) {
        EXPECT_FALSE(Dialog.Set_Dir_Path(Path)) << Std(Path);
        EXPECT_EQ(Dialog.Dir_Path(), Data);
        EXPECT_EQ(Dialog.Listed_Dirs(), Before);
    }
    // A closing "/" and a relative detour name the same folder.
    EXPECT_TRUE(Dialog.Set_Dir_Path(Data + "/Alpha/../Gamma/"));
    // The path comes back resolved, with no ".." and no closing "/".
    EXPECT_EQ(Dialog.Dir_Path(), Data + "/Gamma");
}

// ---------------------------------------------------------------------------
// Defaults > Directory...

struct Ok_Case {
    const char* Name;
    // Worked while the dialog is shown, before Cmd_Close ends it.
    std::function<void(Data_Dir&)> Act;
    QString Cur_Dir;  // relative to Data's parent
    QString Init_Dir; // likewise
};

// Each case acts, then clicks Cmd_Close, the button that accepts. Shell.Cur_Dir must become the
// folder opened in the dialog and Settings.Init_Dir the highlighted one; an empty relative path
// stands for Top itself.
TEST_F(DataDirDefaults, OkKeepsTheOpenFolderAndSavesTheHighlightedOne) {
    const Ok_Case Cases[] = {
        {"unchanged", [](Data_Dir&) {}, "Data", "Data"},
        {"highlighted only", [this](Data_Dir& D) { D.Highlight(Data + "/Alpha"); }, "Data",
         "Data/Alpha"},
        {"Enter opens the highlighted folder",
         [this](Data_Dir& D) {
             D.Highlight(Data + "/Alpha");
             Press_Enter(D);
         },
         "Data/Alpha", "Data/Alpha"},
        {"double-click opens", [this](Data_Dir& D) { Double_Click(D, Data + "/Gamma"); },
         "Data/Gamma", "Data/Gamma"},
        {"an ancestor opened",
         [this](Data_Dir& D) {
             // QFileInfo::path gives Data's parent, Top, which is why this case expects empty
             // relative paths.
             D.Highlight(QFileInfo(Data).path());
             Press_Enter(D);
         },
         "", ""},
        {"opened, then its parent highlighted",
         [this](Data_Dir& D) {
             D.Highlight(Data + "/beta");
             Press_Enter(D);
             // Highlighting without opening after beta was opened makes the two results differ:
             // beta for Cur_Dir, Data for Init_Dir.
             D.Highlight(Data);
         },
         "Data/beta", "Data"},
    };
    // Fixed screen metrics for the loop, at 144 dots per inch as the placement comment below uses.
    const platform::Fixed_Screen Screen(
        {144, 144, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)});
    Main.move(200, 100);
    for (const Ok_Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset();
        QPoint Placed;
        // Set from result() before closing, to prove that Enter in the list never accepts the
        // dialog by itself.
        bool Accepted_Early = false;
        Run_Defaults([&](Data_Dir& D) {
            // Read before Act, so it is where the dialog was first placed.
            Placed = D.pos();
            C.Act(D);
            Accepted_Early = D.result() == QDialog::Accepted;
            D.Cmd_Close->click();
        });
        const QString Cur = C.Cur_Dir.isEmpty() ? Top : Top + '/' + C.Cur_Dir;
        const QString Init = C.Init_Dir.isEmpty() ? Top : Top + '/' + C.Init_Dir;
        EXPECT_FALSE(Accepted_Early);
        EXPECT_EQ(Shell.Cur_Dir, Std(Cur + '/'));
        // Init_Dir is saved without a closing "/", while Cur_Dir keeps one.
        EXPECT_EQ(Settings.Init_Dir, Std(Init));
        EXPECT_EQ(Settings.Init_Drive, "/");
        // Replaces the 5 that Reset left.
        EXPECT_EQ(Shell.Dialog_Return, 0);
        EXPECT_EQ(Saves, 1);
        // 900 and 500 twips at 144 dots per inch.
        EXPECT_EQ(Placed, QPoint(290, 150));
        EXPECT_TRUE(Script->Messages().empty());
    }
}

// Each case first opens Alpha and highlights it, so any close that saved would leave Alpha in
// Cur_Dir or Init_Dir.
TEST_F(DataDirDefaults, CancelEscAndCloseBoxChangeNothing) {
    const std::pair<const char*, std::function<void(Data_Dir&)>> Cases[] = {
        {"Cancel", [](Data_Dir& D) { D.Cmd_Cancel->click(); }},
        {"Esc", [](Data_Dir& D) { Press_Key(&D, Qt::Key_Escape, "\x1b"); }},
        {"close box", [](Data_Dir& D) { D.close(); }},
    };
    for (const auto& [Name, Close] : Cases) {
        SCOPED_TRACE(Name);
        Reset();
        // Close is copied in by name because C++17 lambdas cannot capture a structured binding.
        Run_Defaults([&, Close = Close](Data_Dir& D) {
            D.Highlight(Data + "/Alpha");
            Press_Enter(D);
            D.Highlight(Data + "/Alpha");
            Close(D);
            EXPECT_EQ(D.result(), QDialog::Rejected);
        });
        EXPECT_EQ(Shell.Dialog_Return, Dialog_Cancel);
        EXPECT_EQ(Shell.Cur_Dir, Std(Data + '/'));
        // Still carrying the closing "/" that Reset gave it, so nothing was written back.
        EXPECT_EQ(Settings.Init_Dir, Std(Data + '/'));
        EXPECT_EQ(Settings.Init_Drive, "/");
        // The save callback must not run on any way of cancelling.
        EXPECT_EQ(Saves, 0);
    }
}

// A saved folder that exists is shown even when its saved drive is gone or not ready; a saved
// folder that is gone falls back to the data folder, even with a ready saved drive. After
// Cmd_Close, Init_Drive is "/" in every case and Init_Dir is the folder shown.
TEST_F(DataDirDefaults, StartsAtTheSavedFolderOrElseTheDataFolder) {
    struct Start_Case {
        const char* Name;
        std::string Init_Drive;
        QString Init_Dir;
        QString Shown;
    };
    const Start_Case Cases[] = {
        {"saved folder", "/", Top + "/Other/", Top + "/Other"},
        {"saved folder gone", "/", Top + "/Gone/", Data},
        {"no saved folder", "/", "", Data},
        {"saved drive gone", "/media/nothing", Top + "/Other/", Top + "/Other"},
        {"saved drive not ready", "/olpra-offline", Top + "/Other/", Top + "/Other"},
        {"saved drive elsewhere, folder gone", Std(Vol), Top + "/Gone/", Data},
    };
    for (const Start_Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset();
        Settings.Init_Drive = C.Init_Drive;
        Settings.Init_Dir = Std(C.Init_Dir);
        QString Shown_Dir;
        Run_Defaults([&](Data_Dir& D) {
            Shown_Dir = D.Dir_Path();
            D.Cmd_Close->click();
        });
        EXPECT_EQ(Shown_Dir, C.Shown);
        EXPECT_EQ(Settings.Init_Dir, Std(C.Shown));
        EXPECT_EQ(Settings.Init_Drive, "/");
        // Only the dialog itself is logged: a missing saved folder or drive brings up no message.
        EXPECT_EQ(Script->Log().size(), 1u) << "nothing but the dialog is shown";
    }
}

// ---------------------------------------------------------------------------
// New

TEST_F(DataDirNew, CreatesTheSubfolderAndOpensIt) {
    // A leading "/" in the answer still makes a subfolder of the open folder.
    for (const QString& Answer : {QString("Sub"), QString("/Sub")}) {
        SCOPED_TRACE(Std(Answer));
        Reset();
        // Folders live on disk and Reset leaves the disk alone, so the previous case's Sub is
        // removed first.
        QDir(Data + "/Sub").removeRecursively();
        Data_Dir Dialog(Shell, Settings);
        Script->Answer_Input(Answer);
        Dialog.Cmd_New_Click();

        ASSERT_EQ(Script->Log().size(), 1u);
        EXPECT_EQ(Script->Log()[0].What, Shown::Kind::Input);
        EXPECT_EQ(Script->Log()[0].Text, "Enter new sub directory for " + Data);
        EXPECT_EQ(Script->Log()[0].Title, "Create New Data Directory");
        EXPECT_TRUE(QFileInfo(Data + "/Sub").isDir());
        EXPECT_EQ(Dialog.Dir_Path(), Data + "/Sub");
        EXPECT_EQ(Dialog.Highlighted_Dir(), Data + "/Sub");
        // New writes the new folder to Settings.Init_Dir at once, without a closing "/", while
        // Shell.Cur_Dir waits for OK.
        EXPECT_EQ(Settings.Init_Dir, Std(Data + "/Sub"));
        EXPECT_EQ(Shell.Cur_Dir, Std(Data + '/')) << "only OK changes the data folder";
    }
}

TEST_F(DataDirNew, ReportsABadNameAndChangesNothing) {
    struct Bad_Case {
        QString Answer;
        QString Must_Not_Exist; // relative to Top
    };
    // Existing names (with or without a leading "/"), names that climb out of Data, a lone "/",
    // and a nested name each count as bad. Must_Not_Exist checks that nothing was created: Data/No
    // catches a first level made before the second failed.
    const Bad_Case Cases[] = {
        {"Alpha", ""},
        {"/Gamma", ""},
        {"../Escape", "Escape"},
        {"Sub/../../Escape", "Escape"},
        {"/", ""},
        {"No/Such", "Data/No"},
    };
    for (const Bad_Case& C : Cases) {
        SCOPED_TRACE(Std(C.Answer));
        Reset();
        Data_Dir Dialog(Shell, Settings);
        // Highlighting beta lets the test check that a refused name leaves the highlight alone
        // too.
        Dialog.Highlight(Data + "/beta");
        const QStringList Before = Dialog.Listed_Dirs();
        Script->Answer_Input(C.Answer);
        Dialog.Cmd_New_Click();

        EXPECT_EQ(Script->Beeps(), 1);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Title, "OLPRA");
        EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
        EXPECT_EQ(Dialog.Dir_Path(), Data);
        EXPECT_EQ(Dialog.Highlighted_Dir(), Data + "/beta");
        EXPECT_EQ(Dialog.Listed_Dirs(), Before);
        EXPECT_EQ(Settings.Init_Dir, Std(Data + '/'));
        if (!C.Must_Not_Exist.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(Top + '/' + C.Must_Not_Exist));
        }
    }
}

TEST_F(DataDirNew, WithoutAnswerDoesNothing) {
    for (const std::optional<QString>& Answer :
         {std::optional<QString>(QString()), std::optional<QString>()}) {
        SCOPED_TRACE(Answer ? "empty" : "Cancel");
        Reset();
        Data_Dir Dialog(Shell, Settings);
        const QStringList Before = Dialog.Listed_Dirs();
        Script->Answer_Input(Answer);
        Dialog.Cmd_New_Click();

        // Only the input box is logged: an empty answer draws no beep or message.
        EXPECT_EQ(Script->Log().size(), 1u) << "the input box only";
        EXPECT_EQ(Dialog.Dir_Path(), Data);
        EXPECT_EQ(Dialog.Listed_Dirs(), Before);
        EXPECT_EQ(Settings.Init_Dir, Std(Data + '/'));
    }
}

// ---------------------------------------------------------------------------
// Drives

TEST_F(DataDirDrives, ANotReadyDriveIsReportedAndTheSavedDriveComesBack) {
    struct Drive_Case {
        const char* Name;
        std::string Init_Drive;
        QString Drive; // the drive list afterwards
        QString Dir;   // the folder list afterwards
    };
    // Choosing the offline drive always beeps and reports it. The drive list then goes back to the
    // saved drive if that one is ready and listed, opening its root, and to "/" with Data
    // otherwise.
    const Drive_Case Cases[] = {
        {"saved drive is the open one", "/", "/", Data},
        {"saved drive is another", Std(Vol), Vol, Vol},
        {"saved drive is the one not ready", "/olpra-offline", "/", Data},
        {"no saved drive", "", "/", Data},
    };
    for (const Drive_Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset();
        Settings.Init_Drive = C.Init_Drive;
        Data_Dir Dialog(Shell, Settings);
        // The combo box route, unlike Set_Drive below, reports a drive that is not ready.
        Choose_Drive(Dialog, "/olpra-offline");

        EXPECT_EQ(Script->Beeps(), 1);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, "Device /olpra-offline Unavailable");
        EXPECT_EQ(Messages[0].Title, "Grid");
        EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
        EXPECT_EQ(Dialog.Drive(), C.Drive);
        EXPECT_EQ(Dialog.Dir_Path(), C.Dir);
    }
}

TEST_F(DataDirDrives, TheListsFollowEachOther) {
    Data_Dir Dialog(Shell, Settings);

    // Choosing a volume opens its root; the list starts at that root.
    Choose_Drive(Dialog, Vol);
    EXPECT_EQ(Dialog.Dir_Path(), Vol);
    // The list starts at the volume's root, with no ancestors above it.
    EXPECT_EQ(Dialog.Listed_Dirs(), QStringList({Vol, Vol + "/Inner"}));

    ASSERT_TRUE(Dialog.Set_Dir_Path(Vol + "/Inner"));
    EXPECT_EQ(Dialog.Drive(), Vol);
    EXPECT_EQ(Dialog.Listed_Dirs(), QStringList({Vol, Vol + "/Inner"}));

    // Back and forth: each volume reopens the folder last open on it.
    Choose_Drive(Dialog, "/");
    EXPECT_EQ(Dialog.Dir_Path(), Data);
    Choose_Drive(Dialog, Vol);
    EXPECT_EQ(Dialog.Dir_Path(), Vol + "/Inner");

    // Opening a folder elsewhere moves the drive list along; Vol2 only
    // begins like the volume's root.
    ASSERT_TRUE(Dialog.Set_Dir_Path(Top + "/Vol2"));
    EXPECT_EQ(Dialog.Drive(), "/");
    EXPECT_TRUE(Dialog.Set_Drive(Vol));
    EXPECT_EQ(Dialog.Dir_Path(), Vol + "/Inner");
    // Set_Drive returns false for a drive that is not ready and for one not listed, leaves the
    // drive as it was, and shows nothing, as the empty log confirms.
    EXPECT_FALSE(Dialog.Set_Drive("/olpra-offline"));
    EXPECT_FALSE(Dialog.Set_Drive("/media/nothing"));
    EXPECT_EQ(Dialog.Drive(), Vol);
    EXPECT_TRUE(Script->Log().empty());
}

TEST(DataDirVolumes, RootFirstThenByRootPath) {
    // Reads the real volume list, since no guard is in force in this test.
    const std::vector<Volume> Volumes = Mounted_Volumes();
    ASSERT_FALSE(Volumes.empty());
    EXPECT_EQ(Volumes.front().Root, "/");
    // Checks that the entries after the root are in ascending order; the loop runs only when there
    // are at least three.
    for (std::size_t I = 1; I + 1 < Volumes.size(); ++I) {
        EXPECT_LT(Volumes[I].Root, Volumes[I + 1].Root);
    }
}

} // namespace
} // namespace olpra
