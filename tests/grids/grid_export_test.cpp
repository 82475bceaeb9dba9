// Saving catch data: the written matrix and its text, the text file, the
// workbook (unzipped and read back), the opening of the workbook, and the
// grid window's Save Catchment Data with the rates it hands the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChar>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_export.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

// A grid of Rows x Cols holding Values row by row.
Grid_State Make_Grid(int Rows, int Cols, const std::vector<float>& Values, int Mirror_Rows = 0,
                     int Mirror_Cols = 0) {
    Grid_State G;
    // The cell array spans indexes 0 to 61 on both axes whatever Rows and Cols are. Tests can
    // therefore raise the counts or the mirror flags later without going past what the array
    // holds.
    G.Cur_Grid.Redim(0, 61, 0, 61);
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Mirror_Rows = static_cast<std::int16_t>(Mirror_Rows);
    G.Mirror_Cols = static_cast<std::int16_t>(Mirror_Cols);
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            // Values is read row by row. For 3 rows by 4 columns, cell (2, 3) takes Values[(2 - 1)
            // * 4 + (3 - 1)] = Values[6]. Values must hold at least Rows * Cols entries, since the
            // index is not checked.
            G.Cur_Grid(R, C) = Values[static_cast<std::size_t>((R - 1) * Cols + (C - 1))];
        }
    }
    return G;
}

// The 3 x 4 grid of the mirror example: row r, column c holds 10 r + c.
Grid_State Three_By_Four(int Mirror_Rows, int Mirror_Cols) {
    std::vector<float> V;
    for (int R = 1; R <= 3; ++R) {
        for (int C = 1; C <= 4; ++C) {
            // 10 * R + C gives row 2, column 3 the value 23, so every written value names the cell
            // it came from, and mirrored output can be read at a glance.
            V.push_back(static_cast<float>(10 * R + C));
        }
    }
    return Make_Grid(3, 4, V, Mirror_Rows, Mirror_Cols);
}

// Reads in binary so the "\r\n" line ends reach the comparison unchanged. A file that cannot be
// opened gives an empty string, which then fails the caller's comparison.
std::string Read_All(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Truncates and writes the bytes exactly as given. It serves both for files the dialog must find
// already there and for the shell script of the opening test.
void Put(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// ---- The written matrix and its text ---------------------------------------

TEST(GridExportText, ValuesAreWrittenWithSevenDigitsNoLeadingZeroAndABlankBeforeThePositive) {
    // Each pair is a value and the text expected for it. Positives get a leading blank and
    // negatives a minus. A zero before the point is dropped (0.5 gives " .5"). At most seven
    // significant digits are kept (2/3 gives " .6666667"), and exponent form is used beyond them
    // (12345678 gives " 1.234568E+07"). Negative zero comes out as " 0".
    const std::vector<std::pair<float, std::string>> Cases = {
        {9999.0f, " 9999"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {12.5f, " 12.5"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {0.1f, " .1"},
        {-3.0f, "-3"},
        {1.0f, " 1"},
        {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"},
        {0.00001f, " 1E-05"},
        {0.0123f, " .0123"},
        {2.0f / 3.0f, " .6666667"},
    };
    for (const auto& [Value, Text] : Cases) {
        // Streaming Value into the failure message names the case that failed.
        EXPECT_EQ(Export_Value_Text(Value), Text) << Value;
    }
}

TEST(GridExportText, TheMirroredThreeByFourGridIsWrittenByteForByte) {
    // With both flags at 2, the 3 x 4 grid becomes 6 x 8. Each row is followed by its own reverse
    // (… 14, 14, 13 …), and the three rows are then repeated bottom-up, so the 31 row appears
    // twice in the middle. Every value is followed by a blank and a tab, and each line ends in
    // "\r\n".
    const std::string Expected = " 11 \t 12 \t 13 \t 14 \t 14 \t 13 \t 12 \t 11 \t\r\n"
                                 " 21 \t 22 \t 23 \t 24 \t 24 \t 23 \t 22 \t 21 \t\r\n"
                                 " 31 \t 32 \t 33 \t 34 \t 34 \t 33 \t 32 \t 31 \t\r\n"
                                 " 31 \t 32 \t 33 \t 34 \t 34 \t 33 \t 32 \t 31 \t\r\n"
                                 " 21 \t 22 \t 23 \t 24 \t 24 \t 23 \t 22 \t 21 \t\r\n"
                                 " 11 \t 12 \t 13 \t 14 \t 14 \t 13 \t 12 \t 11 \t\r\n";
    EXPECT_EQ(Grid_Export_Text(Three_By_Four(2, 2)), Expected);
}

TEST(GridExportText, OnlyAFlagOfTwoMirrorsItsDirection) {
    struct Case {
        int Mirror_Rows, Mirror_Cols;
        int Rows, Cols;
        std::vector<float> Last_Row;
    };
    // Flags of 0 or 1 leave the grid at 3 x 4, ending in 31..34. A row flag of 2 gives 6 rows
    // whose last is the first row, 11..14. A column flag of 2 gives 8 columns, with 31..34
    // followed by 34..31.
    const std::vector<Case> Cases = {
        {0, 0, 3, 4, {31, 32, 33, 34}},
        {1, 1, 3, 4, {31, 32, 33, 34}},
        {2, 0, 6, 4, {11, 12, 13, 14}},
        {1, 2, 3, 8, {31, 32, 33, 34, 34, 33, 32, 31}},
    };
    for (const Case& C : Cases) {
        // Written_Matrix is read 1-based through At, as the loop from 1 to M.Cols shows.
        const Written_Matrix M = Grid_Written_Matrix(Three_By_Four(C.Mirror_Rows, C.Mirror_Cols));
        ASSERT_EQ(M.Rows, C.Rows) << C.Mirror_Rows << "," << C.Mirror_Cols;
        ASSERT_EQ(M.Cols, C.Cols) << C.Mirror_Rows << "," << C.Mirror_Cols;
        std::vector<float> Last;
        for (int J = 1; J <= M.Cols; ++J) {
            Last.push_back(M.At(M.Rows, J));
        }
        EXPECT_EQ(Last, C.Last_Row) << C.Mirror_Rows << "," << C.Mirror_Cols;
    }
    // The head marker and fractions go out as they stand.
    const Grid_State Odd = Make_Grid(1, 3, {9999.0f, 0.5f, -0.25f});
    // With both flags left at 0, a one-row grid is written unmirrored. Each value is written as
    // its own text followed by " \t".
    EXPECT_EQ(Grid_Export_Text(Odd), " 9999 \t .5 \t-.25 \t\r\n");
}

TEST(GridExportText, CountsBeyondTheGridWriteOnlyWhatItHolds) {
    Grid_State G = Make_Grid(1, 1, {7.0f});
    // Redim shrinks the array to indexes 0..2, filled with 1. The counts of 60 set below then
    // claim far more than the array holds, and the written matrix is expected to stop at 2 x 2.
    G.Cur_Grid.Redim(0, 2, 0, 2, 1.0f);
    G.Grid_Rows = 60;
    G.Grid_Cols = 60;
    const Written_Matrix M = Grid_Written_Matrix(G);
    EXPECT_EQ(M.Rows, 2);
    EXPECT_EQ(M.Cols, 2);
}

// ---- The workbook -----------------------------------------------------------------

// The cells of a sheet of the workbook at Path: reference ("B3") to number.
std::map<QString, double> Sheet_Cells(const QString& Path, int Sheet = 1) {
    // Runs the external unzip tool with -p to print one worksheet part to standard output, so the
    // tool must be on the PATH. Only cells with a <v> element are collected. A later match with
    // the same reference overwrites an earlier one.
    QProcess Unzip;
    Unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), Path,
                                          QStringLiteral("xl/worksheets/sheet%1.xml").arg(Sheet)});
    // The wait is up to 20 seconds. A failure is recorded, but the function still parses whatever
    // output it got.
    EXPECT_TRUE(Unzip.waitForFinished(20000));
    EXPECT_EQ(Unzip.exitCode(), 0) << Unzip.readAllStandardError().toStdString();
    const QString Xml = QString::fromUtf8(Unzip.readAllStandardOutput());
    std::map<QString, double> Cells;
    static const QRegularExpression Cell(
        QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*>\\s*<v>([^<]*)</v>"));
    for (auto It = Cell.globalMatch(Xml); It.hasNext();) {
        const auto Match = It.next();
        // Cell values are taken as numbers; text that does not parse becomes 0.
        Cells[Match.captured(1)] = Match.captured(2).toDouble();
    }
    return Cells;
}

QString Cell_Name(int Row, int Col) {
    QString Letters;
    // Column letters are built in bijective base 26. Column 28: (27 % 26) gives 'B', then C = 27 /
    // 26 = 1 gives 'A', so "AB". Column 26 gives 'Z' and stops because 25 / 26 is 0.
    for (int C = Col; C > 0; C = (C - 1) / 26) {
        Letters.prepend(QChar('A' + (C - 1) % 26));
    }
    return Letters + QString::number(Row);
}

// Every cell of the matrix, and nothing else, as the number its text shows.
void Expect_Sheet_Holds(const QString& Path, const Grid_State& Grid) {
    // Each cell is compared with the number parsed from its written text, not with the raw float,
    // so the sheet must hold the seven-digit rounding. The size check rules out extra cells.
    const Written_Matrix M = Grid_Written_Matrix(Grid);
    const std::map<QString, double> Cells = Sheet_Cells(Path);
    EXPECT_EQ(Cells.size(), static_cast<std::size_t>(M.Rows * M.Cols));
    for (int I = 1; I <= M.Rows; ++I) {
        for (int J = 1; J <= M.Cols; ++J) {
            const auto Found = Cells.find(Cell_Name(I, J));
            ASSERT_NE(Found, Cells.end()) << Cell_Name(I, J).toStdString();
            // std::stod skips the leading blank and accepts both " .5" and " 1.234568E+07".
            EXPECT_EQ(Found->second, std::stod(Export_Value_Text(M.At(I, J))))
                << Cell_Name(I, J).toStdString();
        }
    }
}

TEST(GridWorkbook, TheSheetHoldsTheWrittenMatrixAsNumbers) {
    QTemporaryDir Dir;
    // The first case mirrors to 6 x 8, which is 48 cells. The second becomes 2 x 6 by its column
    // flag and includes a value that is written in exponent form.
    const Grid_State Cases[] = {
        Three_By_Four(2, 2),
        Make_Grid(2, 3, {9999.0f, 0.5f, -0.25f, 0.1f, 0.0f, 12345678.0f}, 0, 2),
    };
    int N = 0;
    for (const Grid_State& G : Cases) {
        // N is raised before use, so the files are book1.xlsx and book2.xlsx.
        const QString Path = Dir.filePath(QStringLiteral("book%1.xlsx").arg(++N));
        std::string Error;
        ASSERT_TRUE(Write_Grid_Workbook(G, Path.toStdString(), "Sheet1", Error)) << Error;
        Expect_Sheet_Holds(Path, G);
    }
    // A folder that does not exist: the reason, no file.
    std::string Error;
    // Writing into a subfolder that does not exist must fail and fill Error with a reason.
    EXPECT_FALSE(Write_Grid_Workbook(Cases[0], Dir.filePath("none/book.xlsx").toStdString(),
                                     "Sheet1", Error));
    EXPECT_FALSE(Error.empty());
}

// ---- Opening the workbook ----------------------------------------------------------

TEST(GridWorkbook, AConfiguredProgramGetsTheFileAsItsOneArgument) {
    QTemporaryDir Dir;
    const QString Out = Dir.filePath("args.txt");
    const QString Program = Dir.filePath("sheet program");
    // The script prints its argument count and first argument into a .part file and then renames
    // it. The polling loop below therefore never reads a half-written args.txt. The blank in
    // "sheet program" checks that a program path with a blank still runs as one program.
    Put(Program.toStdString(), "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + Out.toStdString() +
                                   ".part'\nmv '" + Out.toStdString() + ".part' '" +
                                   Out.toStdString() + "'\n");
    // Owner execute permission is what lets Names_Executable accept the script.
    QFile::setPermissions(Program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(Names_Executable(Program.toStdString()));
    // A name a shell would split and act on.
    const QString Workbook = Dir.filePath("grid; touch hacked.xlsx");

    // The program may finish after this call returns, hence the polling that follows.
    ASSERT_TRUE(Open_Workbook_File(Program, Workbook));
    QElapsedTimer Clock;
    Clock.start();
    // Polls every 20 ms for up to 10 seconds. If the file never appears, Read_All gives an empty
    // string and the next check fails.
    while (!QFile::exists(Out) && Clock.elapsed() < 10000) {
        QThread::msleep(20);
    }
    // "1" proves exactly one argument was passed, and the name comes through whole, semicolon and
    // blanks included.
    EXPECT_EQ(Read_All(Out.toStdString()), "1\n" + Workbook.toStdString() + "\n");
    // If the name had gone through a shell, the part after the semicolon would have run and made
    // this file.
    EXPECT_FALSE(QFile::exists(Dir.filePath("hacked.xlsx")));
}

TEST(GridWorkbook, OnlyAnExecutableFileIsTakenForTheProgram) {
    QTemporaryDir Dir;
    // Written without execute permission, so it is a plain file.
    const QString Plain = Dir.filePath("plain");
    Put(Plain.toStdString(), "x");
    // An empty setting, the folder with and without a trailing slash, a plain file and a missing
    // path must all be rejected.
    for (const QString& Setting :
         {QString(), Dir.path(), Dir.path() + "/", Plain, Dir.filePath("missing")}) {
        EXPECT_FALSE(Names_Executable(Setting.toStdString())) << Setting.toStdString();
    }
}

// ---- The dialog -----------------------------------------------------------------

class ExportDialog : public testing::Test {
protected:
    // Folder keeps its trailing slash, which later tests rely on when building paths and messages.
    // A separate scratch folder is made for the dialog to build workbooks in.
    ExportDialog() {
        Folder = Dir.path().toStdString() + "/";
        State.Shell.Cur_Dir = Folder;
        State.Grid = Three_By_Four(2, 2);
        State.Settings.Excel_Path = Folder; // a folder: the desktop opens the file
        Scratch = Dir.filePath("scratch");
        QDir().mkpath(Scratch);
    }

    // The dialog with a counted settings save; the desktop's opener is
    // Desktop, which records and launches nothing.
    Save_Grid_Excel& Make(const QString& Name = {}) {
        // Save_Settings only counts its calls. Replace is handed over only when a test has set
        // one, so otherwise the services keep their own.
        Grid_Export_Services S;
        S.Save_Settings = [this] { ++Saves; };
        S.Scratch_Folder = Scratch;
        if (Replace) {
            S.Replace = Replace;
        }
        // Assigning destroys any dialog built by an earlier Make in the same test.
        Dialog = std::make_unique<Save_Grid_Excel>(State, S);
        Dialog->Txt_File_Name->setText(Name);
        // Every finished signal appends its result, so Closed shows both whether the dialog closed
        // and how often.
        QObject::connect(Dialog.get(), &QDialog::finished,
                         [this](int Result) { Closed.push_back(Result); });
        return *Dialog;
    }

    QStringList Scratch_Left() const {
        // Lists files and folders left in the scratch folder, without . and ..
        return QDir(Scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    std::vector<QString> Message_Texts() {
        std::vector<QString> Out;
        // Only the message texts are kept, for tests that check nothing else.
        for (const auto& M : Script->Messages()) {
            Out.push_back(M.Text);
        }
        return Out;
    }

    // Declared first, so it exists before the constructor body uses it and is removed only after
    // the dialog and the other members are destroyed.
    QTemporaryDir Dir;
    std::string Folder;
    QString Scratch;
    Program_State State;
    // Takes the answers the tests queue for message boxes and file dialogs, and logs what was
    // shown and the beeps.
    platform::Scoped_Script Script;
    // Opened records each path handed to the desktop. Answers gives, in turn, whether each open
    // succeeds.
    platform::Scoped_Desktop_Recorder Desktop;
    std::unique_ptr<Save_Grid_Excel> Dialog;
    // Counts Save_Settings calls, so a test can tell whether a chosen program was stored.
    int Saves = 0;
    // Stays empty unless a test sets it before Make.
    Profile_Replacer Replace;
    std::vector<int> Closed;
};

// The bytes every text export of the fixture's grid must produce, since the fixture always holds
// Three_By_Four(2, 2).
const std::string Mirrored_Text = Grid_Export_Text(Three_By_Four(2, 2));

TEST_F(ExportDialog, HasItsCaptionControlsAndButtons) {
    Save_Grid_Excel& D = Make();
    EXPECT_EQ(D.windowTitle(), QStringLiteral("Save Grid"));
    EXPECT_EQ(D.Txt_File_Name->toolTip(), QStringLiteral("File name to save grid data to"));
    EXPECT_EQ(D.Cmd_Open->text(), QStringLiteral("..."));
    EXPECT_EQ(D.Cmd_Open->toolTip(), QStringLiteral("Browse"));
    // Buttons maps each caption to its action, and each tooltip repeats its caption.
    ASSERT_EQ(D.Buttons.size(), 2u);
    for (const char* Key : {"Save File", "Create Excel Worksheet"}) {
        ASSERT_TRUE(D.Buttons.count(QString::fromLatin1(Key))) << Key;
        EXPECT_EQ(D.Buttons.at(QString::fromLatin1(Key))->toolTip(), QString::fromLatin1(Key));
    }
}

TEST_F(ExportDialog, SaveFileWritesTheNamedFileAndCloses) {
    Make(QString::fromStdString(Folder + "grid.txt"));
    // A name with an extension is written as given, with no message, and the dialog closes with
    // Accepted.
    Dialog->Buttons.at(QStringLiteral("Save File"))->trigger();
    EXPECT_EQ(Read_All(Folder + "grid.txt"), Mirrored_Text);
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ExportDialog, EnterInTheNameBoxWritesTheFile) {
    Make(QStringLiteral("typed.txt")); // a bare name lies in the data folder
    // Return in the name box must act like Save File.
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Dialog->Txt_File_Name, &Press);
    EXPECT_EQ(Read_All(Folder + "typed.txt"), Mirrored_Text);
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
}

TEST_F(ExportDialog, AnExistingFileIsReplacedOnlyAfterYes) {
    const std::string Path = Folder + "old.txt";
    // Runs No, then Yes. Each pass rewrites the old file, clears the logs and builds a fresh
    // dialog, so the passes do not affect each other.
    for (const auto Answer : {platform::Msg_Result::No, platform::Msg_Result::Yes}) {
        Put(Path, "old content\r\n");
        Closed.clear();
        Script->Clear_Log();
        Script->Answer(Answer);
        Make(QString::fromStdString(Path));
        Dialog->Export_Text_File();
        ASSERT_EQ(Script->Messages().size(), 1u);
        const platform::Shown Asked = Script->Messages()[0];
        EXPECT_EQ(Asked.Text,
                  QString::fromStdString("File " + Path + " already exists!, Overwrite?"));
        EXPECT_EQ(Asked.Title, QStringLiteral("Grid"));
        EXPECT_EQ(Asked.Buttons, platform::Msg_Buttons::Yes_No);
        EXPECT_EQ(Asked.Icon, platform::Msg_Icon::None);
        // The question comes with one beep.
        EXPECT_EQ(Script->Beeps(), 1);
        if (Answer == platform::Msg_Result::No) {
            EXPECT_EQ(Read_All(Path), "old content\r\n");
            EXPECT_TRUE(Closed.empty()) << "the dialog stays open";
        } else {
            EXPECT_EQ(Read_All(Path), Mirrored_Text);
            EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
        }
    }
}

TEST_F(ExportDialog, AFailedWriteLeavesTheOldFileWholeAndTheDialogOpen) {
    const std::string Path = Folder + "old.txt";
    struct Case {
        std::string Error;
        QString Message;
    };
    // A "Cannot write in" reason is shown as "Disk Full or Access Denied", the same as that text
    // itself. Any other reason is shown as it stands.
    const std::vector<Case> Cases = {
        {"Cannot write in " + Folder, QStringLiteral("Disk Full or Access Denied")},
        {"Disk Full or Access Denied", QStringLiteral("Disk Full or Access Denied")},
        {"Input/output error", QStringLiteral("Input/output error")},
    };
    for (const Case& C : Cases) {
        Put(Path, "old content\r\n");
        Closed.clear();
        Script->Clear_Log();
        Script->Answer(platform::Msg_Result::Yes);
        Replace = [&C](const fs::path&, const std::string&, std::string& Error) {
            Error = C.Error;
            return false;
        };
        Make(QString::fromStdString(Path));
        Dialog->Export_Text_File();
        EXPECT_EQ(Read_All(Path), "old content\r\n");
        EXPECT_TRUE(Closed.empty());
        // The first message is the overwrite question, answered Yes. The second is the failure.
        ASSERT_EQ(Script->Messages().size(), 2u);
        EXPECT_EQ(Script->Messages()[1].Text, C.Message);
        EXPECT_EQ(Script->Messages()[1].Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Script->Messages()[1].Icon, platform::Msg_Icon::Exclamation);
    }
}

TEST_F(ExportDialog, ANameThatIsNoFileOrLiesInNoFolderIsRefused) {
    // The folder alone and the folder plus ".." name no file. For a missing subfolder, the message
    // names that folder without a trailing slash.
    const std::vector<std::pair<std::string, QString>> Cases = {
        {Folder, QStringLiteral("Bad File Name!")}, // the grid window's folder, not completed
        {Folder + "..", QStringLiteral("Bad File Name!")},
        {Folder + "missing/grid.txt",
         QString::fromStdString("Path " + Folder + "missing not found!")},
    };
    for (const auto& [Name, Message] : Cases) {
        Closed.clear();
        Script->Clear_Log();
        Make(QString::fromStdString(Name));
        Dialog->Export_Text_File();
        EXPECT_EQ(Message_Texts(), std::vector<QString>{Message}) << Name;
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_TRUE(Closed.empty()) << Name;
    }
    // Refusing the name must not create the folder it named.
    EXPECT_FALSE(fs::exists(Folder + "missing"));
}

TEST_F(ExportDialog, AnEmptyNameAsksForOneAndCancelWritesNothing) {
    Make();
    // With an empty box, Export_Text_File opens a save-file dialog. The nullopt answer cancels it,
    // so nothing is written and the dialog stays open.
    Script->Answer_File(std::nullopt);
    Dialog->Export_Text_File();
    EXPECT_TRUE(Closed.empty());
    ASSERT_EQ(Script->Log().size(), 1u);
    EXPECT_EQ(Script->Log()[0].What, platform::Shown::Kind::Save_File);

    fs::create_directory(Folder + "sub");
    const std::string Chosen = Folder + "sub/picked.txt";
    // The second pass picks a file in a subfolder. The file is written and Cur_Dir moves to that
    // folder with a trailing slash, but the box keeps its empty text.
    Script->Answer_File(QString::fromStdString(Chosen));
    Dialog->Export_Text_File();
    EXPECT_EQ(Read_All(Chosen), Mirrored_Text);
    EXPECT_TRUE(Dialog->Txt_File_Name->text().isEmpty()) << "the box keeps its empty text";
    EXPECT_EQ(State.Shell.Cur_Dir, Folder + "sub/");
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
}

// The overlap window's Save Grid opens the dialog with an empty box, and the
// name comes from the save dialog; the grid window's fills the box with its
// folder for a name to be typed after it.  Either way a name without an
// extension gets the text file's, and the user is told where the file is; a
// name with an extension of its own is written as given, without a word.
TEST_F(ExportDialog, ANameWithoutAnExtensionGetsTheTextFilesAndTheUserIsToldWhere) {
    struct Case {
        const char* What;
        std::string Box;                   // what the box holds
        std::optional<std::string> Chosen; // the save dialog's answer, if asked
        std::string Written;               // the file written, in the folder
        bool Told;
    };
    const Case Cases[] = {
        {"chosen in the save dialog", "", Folder + "pattern", "pattern.txt", true},
        {"chosen with its own extension", "", Folder + "pattern.dat", "pattern.dat", false},
        {"typed after the folder", Folder + "rates", std::nullopt, "rates.txt", true},
        {"typed bare", "bare", std::nullopt, "bare.txt", true},
        {"typed with the extension", Folder + "typed.txt", std::nullopt, "typed.txt", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Closed.clear();
        Script->Clear_Log();
        if (C.Chosen) {
            Script->Answer_File(QString::fromStdString(*C.Chosen));
        }
        Make(QString::fromStdString(C.Box));
        Dialog->Export_Text_File();
        const std::string Path = Folder + C.Written;
        EXPECT_EQ(Read_All(Path), Mirrored_Text);
        EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
        const std::vector<platform::Shown> Shown = Script->Messages();
        if (C.Told) {
            // Cutting off ".txt" checks that no file was also made under the bare name.
            EXPECT_FALSE(fs::exists(Path.substr(0, Path.size() - 4)));
            ASSERT_EQ(Shown.size(), 1u);
            EXPECT_EQ(Shown[0].Text, QString::fromStdString("The grid is saved in " + Path));
            EXPECT_EQ(Shown[0].Title, QStringLiteral("OLPRA"));
            EXPECT_EQ(Shown[0].Icon, platform::Msg_Icon::Information);
        } else {
            EXPECT_TRUE(Shown.empty());
        }
    }
    // The file with the extension is the one asked about before it is
    // replaced.
    Closed.clear();
    Script->Clear_Log();
    // The old pattern.txt is the file the question must name, not "pattern" as typed.
    Put(Folder + "pattern.txt", "old content\r\n");
    Script->Answer(platform::Msg_Result::No);
    Make(QString::fromStdString(Folder + "pattern"));
    Dialog->Export_Text_File();
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text,
              QString::fromStdString("File " + Folder + "pattern.txt already exists!, Overwrite?"));
    EXPECT_EQ(Read_All(Folder + "pattern.txt"), "old content\r\n");
    EXPECT_TRUE(Closed.empty());
}

TEST_F(ExportDialog, BrowsePutsTheChosenNameInTheBoxAndWrites) {
    // The box holds only the folder. Browsing answers with a full name, which goes into the box
    // and is written at once.
    Make(QString::fromStdString(Folder));
    Script->Answer_File(QString::fromStdString(Folder + "browsed.txt"));
    Dialog->Cmd_Open->click();
    EXPECT_EQ(Dialog->Txt_File_Name->text(), QString::fromStdString(Folder + "browsed.txt"));
    EXPECT_EQ(Read_All(Folder + "browsed.txt"), Mirrored_Text);
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
    // Cancel in the browse dialog does nothing more.
    Closed.clear();
    Make(QStringLiteral("kept"));
    Script->Answer_File(std::nullopt);
    // Cmd_Open_Click is called directly, the same path as clicking the button. A cancel leaves the
    // box and everything else alone.
    Dialog->Cmd_Open_Click();
    EXPECT_EQ(Dialog->Txt_File_Name->text(), QStringLiteral("kept"));
    EXPECT_TRUE(Closed.empty());
    EXPECT_FALSE(fs::exists(Folder + "kept"));
}

TEST_F(ExportDialog, TheWorksheetIsWrittenUnderTheTypedNameInTheDialogsFolderAndOpened) {
    fs::create_directory(Folder + "sub");
    // The data folder is elsewhere: a bare name lies in the folder the
    // dialog shows.
    State.Shell.Cur_Dir = Folder + "sub/";
    // The extension check ignores case, so "GRID3.XLSX" is kept. ".xls" in either case is replaced
    // by lower-case ".xlsx". Any other extension, such as ".txt", has ".xlsx" appended. Relative
    // names resolve against the folder the dialog shows.
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"grid", "grid.xlsx"},
        {"grid two.xlsx", "grid two.xlsx"},
        {"GRID3.XLSX", "GRID3.XLSX"},
        {"grid.txt", "grid.txt.xlsx"},
        {"sub/inner", "sub/inner.xlsx"},
        {Folder + "sub/full", "sub/full.xlsx"},
        // The older extension is replaced, not added to.
        {"plot2.xls", "plot2.xlsx"},
        {"PLOT3.XLS", "PLOT3.xlsx"},
    };
    // Sheet_Count starts at 1, as the refusal test shows, and each written workbook raises it by
    // one.
    int Count = 1;
    for (const auto& [Typed, Written] : Cases) {
        SCOPED_TRACE(Typed);
        Closed.clear();
        Desktop.Opened.clear();
        Make();
        // The dialog's folder is set to Folder, while Cur_Dir points at sub/, so the test can tell
        // which one names are resolved against.
        Dialog->Show_Folder(Folder);
        Dialog->Txt_File_Name->setText(QString::fromStdString(Typed));
        Dialog->Buttons.at(QStringLiteral("Create Excel Worksheet"))->trigger();
        const QString Path = QString::fromStdString(Folder + Written);
        ASSERT_TRUE(QFile::exists(Path));
        Expect_Sheet_Holds(Path, State.Grid);
        EXPECT_EQ(Desktop.Opened, std::vector<QString>{Path});
        EXPECT_EQ(State.Shell.Sheet_Count, ++Count);
        EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
        EXPECT_TRUE(Script->Messages().empty());
    }
    EXPECT_TRUE(Scratch_Left().isEmpty()) << "nothing is left where the workbook was made";
    // Only the root's files are listed. Six of the eight cases land there; the two in sub/ are not
    // counted, and the scratch folder is not a file.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 6) << "the named files alone";
}

TEST_F(ExportDialog, BadNamesAndMissingFoldersAreRefusedByBothExports) {
    const std::vector<std::pair<std::string, QString>> Cases = {
        {Folder, QStringLiteral("Bad File Name!")}, // the grid window's folder, not completed
        {"..", QStringLiteral("Bad File Name!")},
        {"a:b", QStringLiteral("Bad File Name!")},
        {"a*b", QStringLiteral("Bad File Name!")},
        {"a?b", QStringLiteral("Bad File Name!")},
        {"a\\b", QStringLiteral("Bad File Name!")},
        {"a|b", QStringLiteral("Bad File Name!")},
        {"a<b>", QStringLiteral("Bad File Name!")},
        {"a\"b", QStringLiteral("Bad File Name!")},
        {"line\nbreak", QStringLiteral("Bad File Name!")},
        {"tab\tname", QStringLiteral("Bad File Name!")},
        {"missing/grid", QString::fromStdString("Path " + Folder + "missing not found!")},
    };
    // Every case runs through both buttons, each with a fresh dialog.
    for (const char* Key : {"Save File", "Create Excel Worksheet"}) {
        for (const auto& [Name, Message] : Cases) {
            SCOPED_TRACE(std::string(Key) + ": " + Name);
            Closed.clear();
            Script->Clear_Log();
            Make(QString::fromStdString(Name));
            Dialog->Buttons.at(QString::fromLatin1(Key))->trigger();
            EXPECT_EQ(Message_Texts(), std::vector<QString>{Message});
            EXPECT_EQ(Script->Beeps(), 1);
            EXPECT_TRUE(Closed.empty());
        }
    }
    // Nothing was written, nothing opened, and the sheet count did not move.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Desktop.Opened.empty());
    EXPECT_EQ(State.Shell.Sheet_Count, 1);
}

TEST_F(ExportDialog, AnExistingWorkbookIsReplacedOnlyAfterYes) {
    const std::string Path = Folder + "old.xlsx";
    for (const auto Answer : {platform::Msg_Result::No, platform::Msg_Result::Yes}) {
        Put(Path, "old content");
        Closed.clear();
        Script->Clear_Log();
        Script->Answer(Answer);
        // "old" resolves to old.xlsx in Folder, and the question must name the full path.
        Make(QStringLiteral("old"));
        Dialog->Export_Worksheet();
        ASSERT_EQ(Script->Messages().size(), 1u);
        const platform::Shown Asked = Script->Messages()[0];
        EXPECT_EQ(Asked.Text,
                  QString::fromStdString("File " + Path + " already exists!, Overwrite?"));
        EXPECT_EQ(Asked.Title, QStringLiteral("Grid"));
        EXPECT_EQ(Asked.Buttons, platform::Msg_Buttons::Yes_No);
        if (Answer == platform::Msg_Result::No) {
            EXPECT_EQ(Read_All(Path), "old content");
            EXPECT_TRUE(Closed.empty()) << "the dialog stays open";
            EXPECT_TRUE(Desktop.Opened.empty());
        } else {
            Expect_Sheet_Holds(QString::fromStdString(Path), State.Grid);
            EXPECT_EQ(Desktop.Opened, std::vector<QString>{QString::fromStdString(Path)});
            EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
        }
    }
}

TEST_F(ExportDialog, AnEmptyNameAsksForAWorkbookName) {
    Make();
    Script->Answer_File(std::nullopt);
    Dialog->Export_Worksheet();
    EXPECT_TRUE(Closed.empty());
    EXPECT_TRUE(Desktop.Opened.empty());

    // The chosen name has no extension, so ".xlsx" is added.
    Script->Answer_File(QString::fromStdString(Folder + "picked"));
    Dialog->Export_Worksheet();
    EXPECT_EQ(Desktop.Opened, std::vector<QString>{QString::fromStdString(Folder + "picked.xlsx")});
    Expect_Sheet_Holds(QString::fromStdString(Folder + "picked.xlsx"), State.Grid);
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
}

TEST_F(ExportDialog, AFailedOpenAsksForTheProgramAndYesSavesTheChoice) {
    // Not an executable: the desktop is asked again, and opens it.
    const QString Program = QString::fromStdString(Folder + "calc");
    // The first open fails, so the user is asked. Yes then picks Program, which is no executable,
    // so the desktop is tried again and succeeds. Opened therefore lists the workbook twice, and
    // the choice is stored and saved once.
    Desktop.Answers = {false, true};
    Script->Answer(platform::Msg_Result::Yes).Answer_File(Program);
    Make(QStringLiteral("grid"));
    Dialog->Export_Worksheet();
    ASSERT_EQ(Script->Messages().size(), 1u);
    const platform::Shown Asked = Script->Messages()[0];
    const QString Book = QString::fromStdString(Folder + "grid.xlsx");
    // The workbook is written before the question, which says where.
    EXPECT_EQ(Asked.Text, "The worksheet is saved as " + Book +
                              "\nNo program is set to open .xlsx files. Choose the spreadsheet "
                              "program?");
    EXPECT_EQ(Asked.Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Asked.Icon, platform::Msg_Icon::Question);
    EXPECT_EQ(Asked.Buttons, platform::Msg_Buttons::Yes_No);
    EXPECT_EQ(State.Settings.Excel_Path, Program.toStdString());
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(Desktop.Opened, (std::vector<QString>{Book, Book}));
    EXPECT_EQ(State.Shell.Sheet_Count, 2);
    EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
}

TEST_F(ExportDialog, WhenNothingOpensTheWorkbookTheUserIsToldWhereItIs) {
    const QString Book = QString::fromStdString(Folder + "grid.xlsx");
    for (const bool Picks_Nothing : {false, true}) {
        SCOPED_TRACE(Picks_Nothing ? "Yes, then no program chosen" : "No");
        // Removing the workbook keeps an overwrite question out of the second pass.
        fs::remove(Book.toStdString());
        Closed.clear();
        Script->Clear_Log();
        // One failed open leads to the question about the program.
        Desktop.Answers = {false};
        if (Picks_Nothing) {
            Script->Answer(platform::Msg_Result::Yes).Answer_File(std::nullopt);
        } else {
            Script->Answer(platform::Msg_Result::No);
        }
        Make(QStringLiteral("grid.xlsx"));
        Dialog->Export_Worksheet();
        // The one question has said where the workbook is.
        const std::vector<platform::Shown> Shown = Script->Messages();
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_TRUE(Shown[0].Text.startsWith("The worksheet is saved as " + Book + "\n"))
            << Shown[0].Text.toStdString();
        // Every queued answer was consumed: the No, or the Yes and the cancelled file dialog.
        EXPECT_TRUE(Script->All_Used());
        Expect_Sheet_Holds(Book, State.Grid);
        // Nothing chosen means the setting keeps its folder and is not saved.
        EXPECT_EQ(State.Settings.Excel_Path, Folder);
        EXPECT_EQ(Saves, 0);
        EXPECT_EQ(Closed, std::vector<int>{QDialog::Accepted});
    }
    // The count rises on each pass, even when no program opens the workbook.
    EXPECT_EQ(State.Shell.Sheet_Count, 3);
}

TEST_F(ExportDialog, AWorkbookThatCannotBeWrittenIsReportedWithItsNameAndNotOpened) {
    struct Case {
        const char* What;
        QString Folder;
        QString Scratch;
        std::string Reason;
    };
    // Even the super-user cannot make a file in /proc.
    const std::vector<Case> Cases = {
        {"unwritable folder", QStringLiteral("/proc/"), Scratch, "Cannot write in /proc"},
        {"no scratch folder", QString::fromStdString(Folder), Dir.filePath("none"),
         "Cannot make a scratch folder in " + Dir.filePath("none").toStdString()},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Closed.clear();
        Script->Clear_Log();
        // Set before Make, because Make copies Scratch into the services.
        Scratch = C.Scratch;
        Make();
        Dialog->Show_Folder(C.Folder.toStdString());
        Dialog->Txt_File_Name->setText(QStringLiteral("grid"));
        Dialog->Export_Worksheet();
        const QString Book = C.Folder + QStringLiteral("grid.xlsx");
        ASSERT_EQ(Script->Messages().size(), 1u);
        const platform::Shown Told = Script->Messages()[0];
        // Checked with startsWith because the message may go on after the reason.
        EXPECT_TRUE(Told.Text.startsWith(QStringLiteral("The worksheet could not be saved as ") +
                                         Book + QStringLiteral(": ") +
                                         QString::fromStdString(C.Reason)))
            << Told.Text.toStdString();
        EXPECT_EQ(Told.Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Told.Icon, platform::Msg_Icon::Exclamation);
        EXPECT_FALSE(QFile::exists(Book));
        EXPECT_TRUE(Desktop.Opened.empty());
        EXPECT_EQ(State.Shell.Sheet_Count, 1);
        EXPECT_TRUE(Closed.empty()) << "the dialog stays open for another name";
    }
}

// ---- Save Catchment Data --------------------------------------------------------

// A grid file of one row with its type code and test duration.
std::string Grid_File(const std::string& Code, const std::vector<std::string>& Values,
                      const std::string& Minutes) {
    // resize pads with blanks or cuts to Width, giving each header line its fixed width.
    const auto Pad = [](std::string S, std::size_t Width) {
        S.resize(Width, ' ');
        return S;
    };
    // The first line starts with the number of values, and the second line is the type code.
    std::string Out = std::to_string(Values.size()) + ",1,2\r\n" + Code + "\r\n";
    // Ten fixed-width lines follow, with Minutes, the test duration, seventh and padded to 4.
    for (const std::string& Line :
         {Pad("R-1", 10), Pad("05/14/26", 8), Pad("", 40), Pad("ROTOR", 20), Pad("45", 9),
          Pad("3.5", 7), Pad(Minutes, 4), Pad("12", 4), Pad("2", 4), Pad("#8", 20)}) {
        Out += Line + "\r\n";
    }
    // One value per line, in the order given.
    for (const std::string& V : Values) {
        Out += V + "\r\n";
    }
    // Four more fixed-width lines and a time line close the file.
    for (const std::string& Line : {Pad("360", 4), Pad("1.5", 4), Pad("B2", 5), Pad("Field", 20)}) {
        Out += Line + "\r\n";
    }
    Out += "07:45\r\n";
    return Out;
}

class SaveCatchmentData : public testing::Test {
protected:
    SaveCatchmentData() { Folder = Dir.path().toStdString() + "/"; }

    // The grid window on Folder, with its own Save Catchment Data; the
    // export dialog reports what it was handed and closes.
    void Run(const std::string& Bytes, bool Metric_Units) {
        // Each Run writes a.dta afresh and opens a new window before exporting.
        Open_Window(Bytes, Metric_Units);
        Export();
    }

    void Open_Window(const std::string& Bytes, bool Metric_Units) {
        Put(Folder + "a.dta", Bytes);
        // The unit set is made to match the chosen system, so the window's units agree with its
        // flag.
        State.Units.Unit_System = Metric_Units ? Metric_System : English_System;
        if (Metric_Units) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        State.Shell.Cur_Dir = Folder;
        // Replacing Window destroys any window from an earlier pass.
        Window = std::make_unique<Full_Grids>(State, Full_Grids_Services{});
        Window->show();
        Window->Form_Load();
    }

    void Export() {
        Script->Clear_Log();
        // The modal hook stands in for showing the dialog. It records the title, the name in the
        // box, the centre, the first grid row and the mirror flags as they are at that moment, and
        // returns 0, so the dialog's own code never runs.
        Script->On_Modal([this](QDialog& D) {
            Handed_Title = D.windowTitle();
            if (auto* Export = qobject_cast<Save_Grid_Excel*>(&D)) {
                Handed_Name = Export->Txt_File_Name->text();
            }
            Handed_Centre = D.frameGeometry().center();
            for (int C = 1; C <= State.Grid.Grid_Cols; ++C) {
                Handed.push_back(State.Grid.Cur_Grid(1, C));
            }
            Handed_Mirrors = {State.Grid.Mirror_Rows, State.Grid.Mirror_Cols};
            return 0;
        });
        Window->Mnu_Save->trigger();
    }

    QTemporaryDir Dir;
    std::string Folder;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Full_Grids> Window;
    QString Handed_Title;
    QString Handed_Name;
    QPoint Handed_Centre;
    std::vector<float> Handed;
    // -1 cannot be a mirror flag, so it shows the dialog was never reached.
    std::pair<int, int> Handed_Mirrors{-1, -1};
};

TEST_F(SaveCatchmentData, HandsTheRatesPerHourInTheFilesOwnUnits) {
    struct Case {
        const char* What;
        std::string Code;
        std::vector<std::string> Values;
        std::string Minutes;
        bool Metric_Units;
        std::vector<float> Rates;
    };
    // The English file's 500 over 30 minutes is expected as 1.0, and the metric file's 254 over 60
    // minutes as 25.4. 9999 and 0 pass unchanged. The window's own unit system does not change the
    // result, as the crossed cases show.
    const std::vector<Case> Cases = {
        {"metric file, 60 minutes", "5", {"254", "9999"}, "60", true, {25.4f, 9999.0f}},
        {"English file", "2", {"500", "9999"}, "30", false, {1.0f, 9999.0f}},
        {"English file under metric units", "2", {"500", "9999"}, "30", true, {1.0f, 9999.0f}},
        {"metric file under English units", "5", {"254", "0"}, "60", false, {25.4f, 0.0f}},
        {"English audit", "3", {"250", "125"}, "15", false, {1.0f, 0.5f}},
        {"metric audit", "6", {"100", "50"}, "60", true, {10.0f, 5.0f}},
    };
    for (const Case& C : Cases) {
        Handed.clear();
        Run(Grid_File(C.Code, C.Values, C.Minutes), C.Metric_Units);
        EXPECT_EQ(Handed_Title, QStringLiteral("Save Grid")) << C.What;
        ASSERT_EQ(Handed.size(), C.Rates.size()) << C.What;
        for (std::size_t I = 0; I < Handed.size(); ++I) {
            EXPECT_FLOAT_EQ(Handed[I], C.Rates[I]) << C.What << " value " << I;
        }
        EXPECT_TRUE(Script->Messages().empty()) << C.What;
    }
}

TEST_F(SaveCatchmentData, TheDialogOpensCentredOnTheListsFolderUnmirrored) {
    // A 1280 x 1024 screen whose work area is 40 pixels shorter.
    const platform::Fixed_Screen Screen({96, 96, QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984)});
    // These flags are set before the export, and the dialog must still see 0, 0.
    State.Grid.Mirror_Rows = 2;
    State.Grid.Mirror_Cols = 2;
    Run(Grid_File("2", {"500", "9999"}, "30"), false);
    EXPECT_EQ(Handed_Name, QString::fromStdString(Folder));
    EXPECT_EQ(Handed_Mirrors, std::make_pair(0, 0));
    // The expected centre is (640, 512), the centre of the full screen, within 2 pixels.
    EXPECT_LE(std::abs(Handed_Centre.x() - 640), 2);
    EXPECT_LE(std::abs(Handed_Centre.y() - 512), 2);
}

// What the window shows of its grid: the value table, the 3-D view's table
// and the densogram's read-out over every cell.
struct Shown_Texts {
    // Table is read row by row, and Readouts cell by cell from (1, 1).
    std::vector<QString> Table;
    std::vector<QString> Readouts;
    bool operator==(const Shown_Texts&) const = default;
};

Shown_Texts Texts_Shown(Full_Grids& W, bool Three_D) {
    Shown_Texts Out;
    const QString View = Three_D ? QStringLiteral("3D") : QStringLiteral("Show Grid");
    // The same toolbar button is pressed before the table is read and once more after it, in both
    // the before and after reads, so their results compare like with like.
    W.Toolbar1_ButtonClick(View);
    for (int R = 0; R < W.Grid_APR->rowCount(); ++R) {
        for (int C = 0; C < W.Grid_APR->columnCount(); ++C) {
            const QTableWidgetItem* Item = W.Grid_APR->item(R, C);
            Out.Table.push_back(Item != nullptr ? Item->text() : QString());
        }
    }
    W.Toolbar1_ButtonClick(View);
    const Program_State& S = W.State();
    for (int R = 1; R <= S.Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= S.Grid.Grid_Cols; ++C) {
            // Cells without a read-out are recorded as "-".
            Out.Readouts.push_back(Dens_Readout_Text(S, R, C).value_or(QStringLiteral("-")));
        }
    }
    return Out;
}

TEST_F(SaveCatchmentData, TheWindowShowsTheFileAgainAfterTheExport) {
    for (const bool Metric_Units : {false, true}) {
        SCOPED_TRACE(Metric_Units ? "metric units" : "English units");
        Handed.clear();
        // 600 over 60 minutes in an English file is expected as 0.6 in the export.
        Open_Window(Grid_File("2", {"600", "9999", "300"}, "60"), Metric_Units);
        const Shown_Texts Table_Before = Texts_Shown(*Window, false);
        const Shown_Texts View_Before = Texts_Shown(*Window, true);
        ASSERT_FALSE(Table_Before.Table.empty());
        Export();
        ASSERT_FALSE(Handed.empty()) << "the export got the rates";
        EXPECT_FLOAT_EQ(Handed[0], 0.6f);
        // Afterwards the window shows the file, not the rates it exported.
        EXPECT_EQ(Texts_Shown(*Window, false), Table_Before);
        EXPECT_EQ(Texts_Shown(*Window, true), View_Before);
    }
}

TEST_F(SaveCatchmentData, AZeroDurationOrAnUnreadableFileStopsBeforeTheDialog) {
    // A duration of 0 must stop the export before any dialog, with a message.
    Run(Grid_File("2", {"500", "9999"}, "0"), false);
    EXPECT_TRUE(Handed_Title.isEmpty());
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text,
              QStringLiteral("The test duration is 0 or missing: no rates to save"));
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Grid"));

    // The file is damaged after the window showed it.
    Put(Folder + "a.dta", "3,1,2\r\n2\r\n");
    Script->Clear_Log();
    Window->Mnu_Save->trigger();
    EXPECT_TRUE(Handed_Title.isEmpty());
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("a.dta is not a Grid file"));
}

} // namespace
} // namespace olpra
