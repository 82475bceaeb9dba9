// The grid window: its file list, what it shows for each kind of grid, the
// units, and the commands on the selected file, with scripted dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLatin1Char>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/state.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/mdi_form.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// A small grid is shown refined: n points a side become 2n - 1.
constexpr int Refined(int N) {
    // Example: a 2 x 2 file is held as 3 x 3, and a 3-wide file as 5 wide. Refined(1) is 1, so a
    // one-row file stays one row, as the activation test expects.
    return 2 * N - 1;
}

namespace fs = std::filesystem;

// A grid file of Rows x Cols values (row by row) with its type code, test
// duration, testing facility and, for an audit, its audit record.
std::string Grid_Bytes(int Cols, int Rows, const std::string& Code,
                       const std::vector<std::string>& Values, const std::string& Minutes = "30",
                       const std::string& Facility = "Test field", const std::string& Audit = "") {
    // Pads a field with spaces to its fixed width. resize also cuts a longer value, so an
    // over-long Facility or Minutes is shortened, not widened.
    const auto Pad = [](std::string S, std::size_t Width) {
        S.resize(Width, ' ');
        return S;
    };
    // The first line holds the column count, the row count and a fixed third field. The type code
    // follows on its own line, and every line ends in CR LF.
    std::string Out = std::to_string(Cols) + "," + std::to_string(Rows) + ",2\r\n" + Code + "\r\n";
    // Ten fixed-width record fields. Minutes is the only one a caller varies; the rest are fixed
    // sample values.
    for (const std::string& Line :
         {Pad("R-1", 10), Pad("05/14/26", 8), Pad("", 40), Pad("ROTOR", 20), Pad("45", 9),
          Pad("3.5", 7), Pad(Minutes, 4), Pad("12", 4), Pad("2", 4), Pad("#8", 20)}) {
        Out += Line + "\r\n";
    }
    // Values go one per line, row by row. The caller supplies Cols x Rows of them, and no count is
    // checked here.
    for (const std::string& V : Values) {
        Out += V + "\r\n";
    }
    // Trailing fields come after the values, with Facility last. A line beginning with a time
    // follows, and for an audit grid the audit record is appended to that same line.
    for (const std::string& Line :
         {Pad("360", 4), Pad("1.5", 4), Pad("B2", 5), Pad(Facility, 20)}) {
        Out += Line + "\r\n";
    }
    Out += "07:45" + Audit + "\r\n";
    return Out;
}

// The 2 x 2 English grid of the copy example: 500 and the head, 250 and 0.
std::string Example_Grid(const std::string& Code = "2", const std::string& Minutes = "30") {
    // Code and Minutes are varied by the unit and duration tests. Read back in English units, this
    // grid copies as 1.000, *, 0.500 and 0.000.
    return Grid_Bytes(2, 2, Code, {"500", "9999", "250", "0"}, Minutes);
}

// Appended to the time line by Grid_Bytes. The kind test passes it for exactly the cases it
// expects not to be head grids.
const std::string Audit_Record = "30        40        0                  1";

// Binary mode with truncation writes the bytes exactly as given. Rewriting a file in a test
// replaces it wholly, and the CR LF endings stay as written.
void Put(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The entry texts in their shown order, for comparison with an expected QStringList.
QStringList Entries(const QListWidget& List) {
    QStringList Out;
    for (int I = 0; I < List.count(); ++I) {
        Out << List.item(I)->text();
    }
    return Out;
}

// Each test gets its own temporary folder, program state in English units, and a Scoped_Script
// that answers dialogs and logs messages. The fixture owns Window, so a test can reset it and open
// a fresh window on rewritten files.
class GridWindow : public testing::Test {
protected:
    GridWindow() {
        // English is set before any window opens. Tests that need metric change Unit_System
        // themselves before calling Open.
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        // The trailing slash is kept because tests build paths as Folder + name. They also compare
        // Cur_Dir and List_Folder against this exact text.
        Folder = Dir.path().toStdString() + "/";
    }

    void Put_Grid(const std::string& Name, const std::string& Bytes) { Put(Folder + Name, Bytes); }

    // The window on Folder, loaded, with every later command's service in
    // place unless Bare.
    Full_Grids& Open(bool Bare = false) {
        // The window lists whatever Cur_Dir names. A test that reassigns Folder, to an empty or
        // missing folder, must do so before Open.
        State.Shell.Cur_Dir = Folder;
        Full_Grids_Services Services;
        // Each service only records its name in Calls, so the command tests can check which
        // service ran and how often. With Bare the services stay unset, for the test of commands
        // whose windows are not registered.
        if (!Bare) {
            Services.Grid_Overlap = [this](Full_Grids&) { Calls.push_back("overlap"); };
            Services.Modify_Orientation = [this](Full_Grids&) { Calls.push_back("modify"); };
            Services.Save_Catchment_Data = [this](Full_Grids&) { Calls.push_back("save"); };
            Services.Print_Grid = [this](Full_Grids&) { Calls.push_back("print"); };
        }
        Window = std::make_unique<Full_Grids>(State, Services);
        Window->show();
        // Form_Load lists the folder and reads the first entry. Every check in these tests starts
        // from this loaded state.
        Window->Form_Load();
        return *Window;
    }

    // The enabled state of the toolbar button stored under this key.
    bool Button_On(const char* Key) {
        return Window->Buttons.at(QString::fromLatin1(Key))->isEnabled();
    }
    bool Pressed(const char* Key) {
        return Window->Buttons.at(QString::fromLatin1(Key))->isChecked();
    }
    // Empty when no row is current. This is what the tests expect after a delete empties the list
    // or an open picks a file the list does not show.
    QString Selected() const {
        return Window->File1->currentRow() < 0 ? QString() : Window->File1->currentItem()->text();
    }
    std::vector<QString> Message_Texts() {
        std::vector<QString> Out;
        for (const auto& M : Script->Messages()) {
            Out.push_back(M.Text);
        }
        return Out;
    }

    // Members are destroyed in reverse order, so Window goes before the Script, State and
    // temporary folder it was built on and works in.
    QTemporaryDir Dir;
    std::string Folder;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Full_Grids> Window;
    std::vector<std::string> Calls;
};

// ---- The list -------------------------------------------------------------------

TEST_F(GridWindow, ListsRegularGridFilesSortedWithoutRegardToCaseAndShowsTheFirst) {
    Put_Grid("b.dta", Example_Grid());
    Put_Grid("A.DTM", Example_Grid());
    Put_Grid("c.Dtx", Example_Grid());
    // Names that only come close to a grid name: another extension, a two-letter one, a
    // four-letter one and one with no dot. None of them may be listed.
    for (const char* Other : {"c.txt", "d.dt", "e.dtaa", "fdta"}) {
        Put_Grid(Other, Example_Grid());
    }
    // A directory and a dangling link named like grid files must stay out too. Only regular files
    // are listed.
    fs::create_directory(Folder + "folder.dta");
    fs::create_symlink(Folder + "missing.dta", Folder + "broken.dta");

    Full_Grids& W = Open();
    EXPECT_EQ(Entries(*W.File1), (QStringList{"A.DTM", "b.dta", "c.Dtx"}));
    EXPECT_EQ(Selected(), QStringLiteral("A.DTM"));
    EXPECT_EQ(State.Shell.Cur_File_Name, "A.DTM");
    // The first entry, A.DTM, is read as the window loads. Its 2 x 2 grid is held as Refined(2),
    // that is 3 rows.
    EXPECT_EQ(State.Grid.Grid_Rows, Refined(2)) << "the first file is read";
    EXPECT_EQ(State.Spacing.Data_Source, Source_Full_Grid);
    // The caption shows the folder in lower case.
    EXPECT_EQ(W.Caption(), "Grids - " + QString::fromStdString(Folder).toLower());
    EXPECT_TRUE(Script->Messages().empty());
    for (const char* Key : {"Delete Grid File", "Overlap", "Modify Orientation", "Save Grid File",
                            "Print Grid File", "Copy Grid", "Copy Densogram"}) {
        EXPECT_TRUE(Button_On(Key)) << Key;
    }
    // Every file command is on once a file is shown: on the toolbar, in the main menu and in the
    // pop-up menu.
    for (QAction* A :
         {W.Mnu_Copy_Grid, W.Mnu_Copy, W.Mnu_Delete, W.Mnu_Overlap, W.Mnu_Print, W.Mnu_Save,
          W.Mnu_Modify, W.Mnu_PEdit, W.Mnu_PDelete, W.Mnu_POverlap, W.mnu_Pprint}) {
        EXPECT_TRUE(A->isEnabled()) << A->text().toStdString();
    }
    // The orientation mode's items wait for the mode.
    for (QAction* A : {W.Mnu_Reset, W.Mnu_SaveS, W.Mnu_Spin, W.Mnu_Clock, W.Mnu_CClock}) {
        EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
    }
}

TEST_F(GridWindow, AnEmptyFolderLeavesTheFileCommandsOff) {
    // The folder has a space in its name and holds only a text file, so the grid list is empty.
    Folder = Dir.path().toStdString() + "/Empty Grids/";
    fs::create_directory(Folder);
    Put_Grid("notes.txt", "x");
    Full_Grids& W = Open();
    EXPECT_EQ(W.File1->count(), 0);
    EXPECT_TRUE(State.Shell.Cur_File_Name.empty());
    EXPECT_EQ(W.Caption(), "Grids - " + QString::fromStdString(Folder).toLower());
    for (const char* Key : {"Delete Grid File", "Overlap", "Modify Orientation", "Save Grid File",
                            "Print Grid File", "Copy Grid", "Copy Densogram"}) {
        EXPECT_FALSE(Button_On(Key)) << Key;
    }
    for (QAction* A : {W.Mnu_PEdit, W.Mnu_PDelete, W.Mnu_POverlap, W.mnu_Pprint}) {
        EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
    }
    for (const char* Key : {"Open Grid File", "New Grid File", "Edit Grid File", "Printer Setup",
                            "Show Grid", "3D"}) {
        EXPECT_TRUE(Button_On(Key)) << Key;
    }
    // Cancel in the pop-up stays on even when nothing can be acted on.
    EXPECT_TRUE(W.Mnu_PCancel->isEnabled());
    // The commands that need a file say so.
    W.Mnu_Delete->setEnabled(true);
    W.Delete_Grid_File();
    W.Cmd_Copy_Grid_Click();
    // Both refusals give the same text under the Grid title.
    ASSERT_EQ(Script->Messages().size(), 2u);
    for (const auto& M : Script->Messages()) {
        EXPECT_EQ(M.Text, QStringLiteral("No file selected"));
        EXPECT_EQ(M.Title, QStringLiteral("Grid"));
    }
}

TEST_F(GridWindow, AFolderThatCannotBeListedIsReported) {
    // This folder is never created, so listing it fails.
    Folder = Dir.path().toStdString() + "/gone/";
    Full_Grids& W = Open();
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("OLPRA"));
    EXPECT_TRUE(Script->Messages()[0].Text.contains(QStringLiteral("gone")));
    // The failure comes with one beep as well as the message.
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_EQ(W.File1->count(), 0);
    EXPECT_FALSE(Button_On("Delete Grid File"));
    // Open stays on so the user can still choose another folder.
    EXPECT_TRUE(Button_On("Open Grid File"));
}

TEST_F(GridWindow, ADamagedFileIsReportedAndNothingIsShownOverTheLastGrid) {
    Put_Grid("a.dta", Example_Grid());
    // Only a header line and a type code, too little to be read as a grid.
    Put_Grid("b.dta", "2,2,2\r\n2\r\n");
    Full_Grids& W = Open();
    ASSERT_EQ(State.Grid.Grid_Rows, Refined(2));
    // Selecting the row reads its file at once, with no further command.
    W.File1->setCurrentRow(1);
    ASSERT_EQ(Script->Messages().size(), 1u) << "one message for one damaged file";
    EXPECT_TRUE(Script->Messages()[0].Text.endsWith(QStringLiteral(" is not a Grid file")));
    EXPECT_EQ(State.Shell.Cur_File_Name, "b.dta");
    EXPECT_EQ(State.Grid.Grid_Rows, Refined(2)) << "the grid read before stays";
}

TEST_F(GridWindow, AFileThatCannotBeReadShowsNothingAndTurnsItsCommandsOff) {
    Put_Grid("a.dta", Example_Grid());
    Put_Grid("b.dta", "2,2,2\r\n2\r\n");
    Full_Grids& W = Open();
    // True when every pixel of the composed picture equals the back colour, that is, nothing is
    // drawn on it.
    const auto Blank = [](const platform::Picture_Box& Pic) {
        const QImage I = Pic.Composed_Image();
        for (int Y = 0; Y < I.height(); ++Y) {
            for (int X = 0; X < I.width(); ++X) {
                if (I.pixelColor(X, Y) != Pic.Back_Color) {
                    return false;
                }
            }
        }
        return true;
    };
    // True when every cell is missing or holds empty text. A cell object whose text is empty
    // counts as empty.
    const auto Table_Empty = [&W] {
        for (int R = 0; R < W.Grid_APR->rowCount(); ++R) {
            for (int C = 0; C < W.Grid_APR->columnCount(); ++C) {
                if (W.Grid_APR->item(R, C) != nullptr &&
                    !W.Grid_APR->item(R, C)->text().isEmpty()) {
                    return false;
                }
            }
        }
        return true;
    };
    const std::vector<const char*> File_Buttons = {
        "Delete Grid File", "Overlap",   "Modify Orientation", "Save Grid File",
        "Print Grid File",  "Copy Grid", "Copy Densogram"};
    const std::vector<QAction*> File_Items = {
        W.Mnu_PEdit,  W.Mnu_PDelete, W.Mnu_POverlap, W.mnu_Pprint, W.Mnu_Copy_Grid, W.Mnu_Copy,
        W.Mnu_Delete, W.Mnu_Overlap, W.Mnu_Print,    W.Mnu_Save,   W.Mnu_Modify};

    // From the 3-D view, then from the table.
    for (const char* View : {"3D", "Show Grid"}) {
        SCOPED_TRACE(View);
        W.File1->setCurrentRow(0);
        // The button toggles, so it is clicked only when not already pressed.
        if (!Pressed(View)) {
            W.Toolbar1_ButtonClick(QString::fromLatin1(View));
        }
        ASSERT_FALSE(Table_Empty());
        // The log is cleared so only the message from this selection is counted.
        Script->Clear_Log();
        W.File1->setCurrentRow(1);
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(State.Shell.Cur_File_Name, "b.dta");
        // A screenshot is saved only when this environment variable names a folder. No check
        // depends on it.
        if (const char* Shots = std::getenv("OLPRA_SHOT_DIR")) {
            W.grab().save(QString::fromLocal8Bit(Shots) + "/grid_unreadable_" +
                          QString::fromLatin1(View).remove(QLatin1Char(' ')) + ".png");
        }
        EXPECT_TRUE(Blank(*W.Pic_Densogram));
        EXPECT_TRUE(Blank(*W.Pic_3d));
        EXPECT_TRUE(Blank(*W.Pic_Horz));
        EXPECT_TRUE(Table_Empty());
        for (const char* Key : File_Buttons) {
            EXPECT_FALSE(Button_On(Key)) << Key;
        }
        for (QAction* A : File_Items) {
            EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
        }
        // Turning a view on shows it empty, not the grid of a.dta.
        for (int Twice = 0; Twice < 2; ++Twice) {
            W.Toolbar1_ButtonClick(QStringLiteral("3D"));
            EXPECT_TRUE(Blank(*W.Pic_3d));
            W.Toolbar1_ButtonClick(QStringLiteral("Show Grid"));
            EXPECT_TRUE(Table_Empty());
        }
        // The print of the view that is shown prints nothing of a.dta.
        Calls.clear();
        // With nothing shown, printing must not reach the print service, so Calls stays empty.
        W.Print_Grid();
        EXPECT_TRUE(Calls.empty());
        // Both views are turned off so the next pass starts with neither pressed.
        if (Pressed("3D")) {
            W.Toolbar1_ButtonClick(QStringLiteral("3D"));
        }
        if (Pressed("Show Grid")) {
            W.Toolbar1_ButtonClick(QStringLiteral("Show Grid"));
        }
    }
    // A good file turns them on again.
    W.File1->setCurrentRow(0);
    // Selecting a.dta again turns every file command back on, on the buttons and in both menus.
    for (const char* Key : File_Buttons) {
        EXPECT_TRUE(Button_On(Key)) << Key;
    }
    for (QAction* A : File_Items) {
        EXPECT_TRUE(A->isEnabled()) << A->text().toStdString();
    }
}

// ---- What is shown for each kind of grid --------------------------------------------

TEST_F(GridWindow, KindAndUnitsFollowTheTypeCodeAndTheUnitSystem) {
    // Per case: the file's type code, the unit system in force, whether metric is shown, the
    // expected depth factor, and whether the grid counts as a head grid.
    struct Case {
        const char* Code;
        std::int16_t System;
        bool Metric;
        float Depth_Factor;
        bool Head;
    };
    // Example: code 2 under the metric system shows metric with depth factor 25.4, while code 5
    // under English shows metric with factor 1. The units shown therefore depend on both the code
    // and the system.
    const Case Cases[] = {
        {"2", English_System, false, 1.0f, true},  {"2", Metric_System, true, 25.4f, true},
        {"5", English_System, true, 1.0f, true},   {"6", English_System, true, 1.0f, false},
        {"3", English_System, false, 1.0f, false}, {"3", Metric_System, true, 25.4f, false},
        {"0", English_System, false, 1.0f, true},  {"9", Metric_System, true, 1.0f, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string("code ") + C.Code + " system " + std::to_string(C.System));
        // Codes 0 and 9 get an extra line after the time line, and non-head cases get the audit
        // record. The same file name is rewritten for every case.
        Put_Grid("g.dta",
                 Grid_Bytes(2, 2, C.Code, {"500", "250", "250", "0"}, "30", "Test field",
                            C.Head ? "" : Audit_Record) +
                     (C.Code == std::string("0") || C.Code == std::string("9") ? "1,1\r\n" : ""));
        // The system is set before Open. The check below that it is unchanged shows the window
        // changes only what it displays.
        State.Units.Unit_System = C.System;
        Full_Grids& W = Open();
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        EXPECT_EQ(Pressed("Metric Units"), C.Metric);
        EXPECT_EQ(Pressed("English Units"), !C.Metric);
        EXPECT_EQ(W.Mnu_Metric->isChecked(), C.Metric);
        EXPECT_EQ(W.Mnu_English->isChecked(), !C.Metric);
        // Value_Round is 10 when metric is shown and 1000 when English is shown.
        EXPECT_EQ(State.Units.Value_Round, C.Metric ? 10 : 1000);
        EXPECT_FLOAT_EQ(State.Units.Cur_Units.Depth_Factor, C.Depth_Factor);
        EXPECT_EQ(State.Units.Unit_System, C.System) << "showing a grid leaves the system";
        EXPECT_EQ(W.Is_Head_Grid(), C.Head);
        // A grid that is not a head grid turns Overlap into Stats on the button tip and in both
        // menus, and turns off the orientation change.
        EXPECT_EQ(W.Buttons.at("Overlap")->toolTip(), C.Head ? "Overlap" : "Stats");
        EXPECT_EQ(W.Mnu_Overlap->text(), C.Head ? "O&verlap" : "S&tats");
        EXPECT_EQ(W.Mnu_POverlap->text(), C.Head ? "O&verlap" : "S&tats");
        EXPECT_EQ(Button_On("Modify Orientation"), C.Head);
        EXPECT_EQ(W.Mnu_Modify->isEnabled(), C.Head);
        EXPECT_FLOAT_EQ(State.Profile.Test_Minutes, 30.0f);
        // The window is dropped so the next case's Open builds a fresh one on the rewritten file.
        Window.reset();
    }
}

TEST_F(GridWindow, TheMakersFilesKeepEveryCommandButThePopUpEdit) {
    // Both the upper-case and the mixed-case spelling of the facility count as the maker's files.
    for (const char* Facility : {"OLPRAREF lab", "olpraRef lab"}) {
        Put_Grid("ref.dta", Grid_Bytes(2, 2, "2", {"500", "9999", "250", "0"}, "30", Facility));
        Full_Grids& W = Open();
        EXPECT_FALSE(W.Mnu_PEdit->isEnabled()) << Facility;
        EXPECT_TRUE(W.Mnu_PDelete->isEnabled());
        EXPECT_TRUE(Button_On("Edit Grid File"));
        // Editing it anyway (a double click) is refused before any dialog.
        W.File1_DblClick();
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Can not edit QOV files"));
        EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("OLPRA"));
        // An entry mode still at 0 shows no edit began.
        EXPECT_EQ(State.Grid.Grid_Entry_Mode, 0);
        Script->Clear_Log();
        Window.reset();
    }
}

TEST_F(GridWindow, EditWithTheFileDialogSelectsTheChosenFile) {
    Put_Grid("a.dta", Example_Grid());
    Put_Grid("b.dta", Grid_Bytes(3, 1, "2", {"100", "9999", "100"}));
    // A second folder, with a space in its name, apart from the listed one.
    const std::string Other = Dir.path().toStdString() + "/Other Place/";
    fs::create_directory(Other);
    Put(Other + "c.dta", Example_Grid());
    Full_Grids& W = Open();
    ASSERT_EQ(Selected(), QStringLiteral("a.dta"));
    struct Case {
        std::string Chosen;
        std::string Folder;
        const char* Name;
    };
    // The list's folder, the same spelt otherwise, another folder.
    for (const Case& C :
         {Case{Folder + "b.dta", Folder, "b.dta"}, Case{Folder + "./a.dta", Folder, "a.dta"},
          Case{Other + "c.dta", Other, "c.dta"}}) {
        SCOPED_TRACE(C.Chosen);
        std::string Edited;
        // The file dialog is scripted to return the chosen path.
        Script->Answer_File(QString::fromStdString(C.Chosen));
        // The test information shows the chosen file; closing it ends the
        // edit.
        Script->On_Modal([&](QDialog&) {
            // Read while the dialog is open, the record number shows the chosen file was loaded
            // before the dialog appeared.
            Edited = State.Cur_Test.Get(Test_Field::Record_Number);
            EXPECT_EQ(State.Shell.Cur_File_Name, C.Name);
            EXPECT_EQ(Selected(), QString::fromLatin1(C.Name));
            return 0;
        });
        W.Mnu_Edit->trigger();
        EXPECT_FALSE(Edited.empty());
        // A file in another folder moves the list to that folder. './a.dta' still counts as the
        // list's own folder.
        EXPECT_EQ(W.List_Folder(), C.Folder);
        EXPECT_EQ(Selected(), QString::fromLatin1(C.Name));
        EXPECT_EQ(State.Shell.Cur_File_Name, C.Name);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(GridWindow, EditStopsAtAFileThatCannotBeRead) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // The file is damaged after the window has read it, so the edit's own read is the one that
    // fails.
    Put_Grid("a.dta", "2,2\r\n");
    W.Mnu_PEdit->trigger();
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_TRUE(Script->Messages()[0].Text.endsWith(QStringLiteral(" is not a Grid file")));
    EXPECT_EQ(State.Grid.Grid_Entry_Mode, 0);
    Script->Clear_Log();
    // Cancel in the file dialog of the menu's Edit ends quietly.
    Script->Answer_File(std::nullopt);
    // Cancel shows no message; the log holds only the file dialog.
    W.Mnu_Edit->trigger();
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Script->Log().size(), 1u);
}

TEST_F(GridWindow, TheUnitSwitchShowsTheGridInItsOwnUnits) {
    Put_Grid("e.dta", Example_Grid("2"));
    Put_Grid("m.dta", Example_Grid("5"));
    // The window starts metric while the first file is English-coded, so the switch can be tested
    // in both directions.
    State.Units.Unit_System = Metric_System;
    Set_Metric_Units(State.Units);
    Full_Grids& W = Open();
    ASSERT_EQ(Selected(), QStringLiteral("e.dta"));
    EXPECT_TRUE(Pressed("Metric Units"));

    // English chosen: the English grid in English units.
    W.Toolbar2_ButtonClick(QStringLiteral("English Units"));
    EXPECT_EQ(State.Units.Unit_System, English_System);
    EXPECT_TRUE(Pressed("English Units"));
    EXPECT_FALSE(Pressed("Metric Units"));
    EXPECT_TRUE(W.Mnu_English->isChecked());
    EXPECT_EQ(State.Units.Value_Round, 1000);

    // A metric grid stays metric under English units, English ticked.
    W.File1->setCurrentRow(1);
    // The menu keeps the system English, but the buttons follow the grid's metric kind. The menu
    // ticks follow the system chosen.
    W.Mnu_English->trigger();
    EXPECT_EQ(State.Units.Unit_System, English_System);
    EXPECT_TRUE(Pressed("Metric Units"));
    EXPECT_FALSE(Pressed("English Units"));
    EXPECT_TRUE(W.Mnu_English->isChecked());
    EXPECT_FALSE(W.Mnu_Metric->isChecked());

    // Metric chosen from the menu: the English grid in metric units.
    W.File1->setCurrentRow(0);
    W.Mnu_Metric->trigger();
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_TRUE(Pressed("Metric Units"));
    EXPECT_TRUE(W.Mnu_Metric->isChecked());
    // Back on the English grid under metric: the depth factor becomes 25.4.
    EXPECT_FLOAT_EQ(State.Units.Cur_Units.Depth_Factor, 25.4f);
    EXPECT_FLOAT_EQ(State.Grid.Cur_Grid(1, 1), 5.0f) << "read again, held at the metric scale";
}

TEST_F(GridWindow, ActivationReadsTheSelectedFileAgain) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    ASSERT_EQ(State.Grid.Grid_Cols, Refined(2));
    // Another window changed the shared grid and the file changed on disk.
    State.Grid.Grid_Rows = 7;
    State.Spacing.Data_Source = Source_Profile;
    Put_Grid("a.dta", Grid_Bytes(3, 1, "2", {"100", "9999", "100"}, "45"));
    // Activation rereads the file from disk. The source goes back to the full grid, and the 3 x 1
    // file gives 1 row, Refined(3) = 5 columns and 45 minutes.
    W.Form_Activate();
    EXPECT_EQ(State.Spacing.Data_Source, Source_Full_Grid);
    EXPECT_EQ(State.Grid.Grid_Rows, 1);
    EXPECT_EQ(State.Grid.Grid_Cols, Refined(3));
    EXPECT_FLOAT_EQ(State.Profile.Test_Minutes, 45.0f);
}

TEST_F(GridWindow, WhileANewGridIsEnteredNothingIsShown) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // A nonzero entry mode makes activation skip the read, so the 7 rows set by another window
    // stay.
    State.Grid.Grid_Entry_Mode = 2;
    State.Grid.Grid_Rows = 7;
    W.Form_Activate();
    EXPECT_EQ(State.Grid.Grid_Rows, 7);
    EXPECT_EQ(State.Shell.Cur_File_Name, "a.dta");
}

// ---- Views -------------------------------------------------------------------------

TEST_F(GridWindow, ShowGridSwitchesTheTableOverTheDensogram) {
    Put_Grid("a.dta", Example_Grid());
    Put_Grid("b.dta", Example_Grid());
    Full_Grids& W = Open();
    W.Toolbar1_ButtonClick(QStringLiteral("Show Grid"));
    EXPECT_TRUE(Pressed("Show Grid"));
    EXPECT_FALSE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Pic_Densogram->isHidden()) << "the densogram stays under the table";
    EXPECT_TRUE(W.Pic_3d->isHidden());
    // A second click toggles the table off again.
    W.Toolbar1_ButtonClick(QStringLiteral("Show Grid"));
    EXPECT_FALSE(Pressed("Show Grid"));
    EXPECT_TRUE(W.Grid_APR->isHidden());
    // Selecting another file puts the densogram back.
    W.Toolbar1_ButtonClick(QStringLiteral("Show Grid"));
    // Selecting another file turns Show Grid off even while it is pressed.
    W.File1->setCurrentRow(1);
    EXPECT_FALSE(Pressed("Show Grid"));
    EXPECT_TRUE(W.Grid_APR->isHidden());
}

TEST_F(GridWindow, TheDistortionBarStoresItsValue) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // The bar runs from 1 to 10 and starts at 2. Moving it writes Distort_3D into the settings at
    // once.
    EXPECT_EQ(W.HS_3D->minimum(), 1);
    EXPECT_EQ(W.HS_3D->maximum(), 10);
    EXPECT_EQ(W.HS_3D->value(), 2);
    W.HS_3D->setValue(7);
    EXPECT_EQ(State.Settings.Distort_3D, 7);
    // The orientation panel is there, hidden.
    EXPECT_TRUE(W.Pic_Mod->isHidden());
    EXPECT_EQ(W.Cmd_Spin->toolTip(), QStringLiteral("Rotate by entered number of degrees"));
}

// ---- Open and the pop-up -------------------------------------------------------------

TEST_F(GridWindow, OpenElsewhereSelectsTheChosenFile) {
    Put_Grid("a.dta", Example_Grid());
    const std::string Other = Dir.path().toStdString() + "/Other Place/";
    fs::create_directory(Other);
    Put(Other + "x.dta", Example_Grid());
    Put(Other + "y.dtm", Grid_Bytes(3, 1, "2", {"100", "9999", "100"}));
    // z.txt sits in the other folder but is not listed, for the last check.
    Put(Other + "z.txt", Example_Grid());
    Full_Grids& W = Open();

    // Cancel changes nothing.
    Script->Answer_File(std::nullopt);
    // Cancel on the toolbar's Open leaves the folder and the selection as they were.
    W.Toolbar1_ButtonClick(QStringLiteral("Open Grid File"));
    EXPECT_EQ(State.Shell.Cur_Dir, Folder);
    EXPECT_EQ(Selected(), QStringLiteral("a.dta"));

    Script->Answer_File(QString::fromStdString(Other + "y.dtm"));
    W.Mnu_Open->trigger();
    // The dialog's starting folder is logged, and it is the current folder.
    EXPECT_EQ(Script->Log().back().Text, QString::fromStdString(Folder)) << "starts in Cur_Dir";
    EXPECT_EQ(State.Shell.Cur_Dir, Other);
    EXPECT_EQ(W.List_Folder(), Other);
    EXPECT_EQ(W.Caption(), "Grids - " + QString::fromStdString(Other).toLower());
    EXPECT_EQ(Entries(*W.File1), (QStringList{"x.dta", "y.dtm"}));
    EXPECT_EQ(Selected(), QStringLiteral("y.dtm"));
    EXPECT_EQ(State.Shell.Cur_File_Name, "y.dtm");
    EXPECT_EQ(State.Grid.Grid_Cols, Refined(3));

    // A file the list does not show is not selected.
    Script->Answer_File(QString::fromStdString(Other + "z.txt"));
    W.Mnu_Open->trigger();
    // Opening a file the list does not show leaves no selection and no current file, and gives no
    // message.
    EXPECT_EQ(Selected(), QString());
    EXPECT_TRUE(State.Shell.Cur_File_Name.empty());
    EXPECT_TRUE(Script->Messages().empty());
    // Nothing of y.dtm is left to act on.
    EXPECT_FALSE(Button_On("Print Grid File"));
    EXPECT_FALSE(W.Mnu_Save->isEnabled());
}

TEST_F(GridWindow, ARightClickSelectsTheEntryUnderThePointerOnly) {
    Put_Grid("a.dta", Example_Grid());
    Put_Grid("b.dta", Grid_Bytes(3, 1, "2", {"100", "9999", "100"}));
    Full_Grids& W = Open();
    // The second entry's rectangle; its centre height falls on b.dta.
    const QRect Second = W.File1->visualItemRect(W.File1->item(1));
    // A right click at the second entry's height selects and reads b.dta and opens the pop-up.
    W.File1_Right_Click(Second.center().y(), QPoint(10, 10));
    EXPECT_EQ(Selected(), QStringLiteral("b.dta"));
    EXPECT_EQ(State.Grid.Grid_Cols, Refined(3));
    EXPECT_TRUE(W.Mnu_Popup->isVisible());
    W.Mnu_Popup->hide();

    // Three rows below the last entry no entry is hit. The selection stays on b.dta, yet the menu
    // still opens.
    W.File1_Right_Click(Second.bottom() + 3 * Second.height(), QPoint(10, 10));
    EXPECT_EQ(Selected(), QStringLiteral("b.dta"));
    EXPECT_TRUE(W.Mnu_Popup->isVisible()) << "the menu opens below the entries too";
    W.Mnu_Popup->hide();
    // Cancel does nothing.
    W.Mnu_PCancel->trigger();
    EXPECT_EQ(Selected(), QStringLiteral("b.dta"));
    EXPECT_TRUE(Script->Log().empty());
}

// ---- Commands -------------------------------------------------------------------------

TEST_F(GridWindow, CopyGridDataPutsTheRatesOnTheClipboard) {
    // Per case: the file, the unit system in force, and the exact clipboard text expected.
    struct Case {
        const char* Name;
        std::string File;
        std::int16_t System;
        QString Text;
    };
    // Example: under English the 500 cell copies as 1.000, 250 as 0.500 and the head as '*'. Under
    // metric the same cells copy as 25.4 and 12.7 to one decimal. A code-5 file copied under
    // English gives 25.4 for 127, and 9999.5 is not taken as the head. Every value is followed by
    // a space and a tab, and every row ends in CR LF.
    const Case Cases[] = {
        {"English in English", Example_Grid(), English_System,
         QStringLiteral("1.000 \t*\t\r\n0.500 \t0.000 \t\r\n")},
        {"English in metric", Example_Grid(), Metric_System,
         QStringLiteral("25.4 \t*\t\r\n12.7 \t0.0 \t\r\n")},
        {"metric in English", Grid_Bytes(2, 1, "5", {"127", "9999.5"}), English_System,
         QStringLiteral("25.4 \t1999.9 \t\r\n")},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Put_Grid("g.dta", C.File);
        State.Units.Unit_System = C.System;
        Full_Grids& W = Open();
        platform::Set_Clipboard_Text(QStringLiteral("before"));
        W.Toolbar1_ButtonClick(QStringLiteral("Copy Grid"));
        EXPECT_EQ(platform::Clipboard_Text(), C.Text);
        EXPECT_TRUE(Script->Messages().empty());
        Window.reset();
    }
}

TEST_F(GridWindow, CopyGridDataRefusesATestWithoutDuration) {
    // A zero, empty or non-numeric duration is refused with one message under the Grid title, and
    // the clipboard keeps its old text.
    for (const char* Minutes : {"0", "", "x"}) {
        SCOPED_TRACE(Minutes);
        Put_Grid("g.dta", Example_Grid("2", Minutes));
        Full_Grids& W = Open();
        platform::Set_Clipboard_Text(QStringLiteral("before"));
        W.Mnu_Copy_Grid->trigger();
        EXPECT_EQ(platform::Clipboard_Text(), QStringLiteral("before"));
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Title, QStringLiteral("Grid"));
        Script->Clear_Log();
        Window.reset();
    }
}

TEST_F(GridWindow, CopyDensogramTakesThePictureLessTwoPixels) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // The picture is resized and given a filled box, so the copy has drawn content to compare
    // pixel by pixel.
    W.Pic_Densogram->Set_Size(QSize(120, 90));
    W.Pic_Densogram->Filled_Box(150, 150, 900, 700, QColor(0, 0, 255));
    W.Mnu_Copy->trigger();
    const QImage Copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage Shown = W.Pic_Densogram->Composed_Image().convertToFormat(QImage::Format_RGB32);
    // The copy is two pixels smaller each way and matches the composed picture from its top-left
    // corner.
    ASSERT_EQ(Copied.size(), QSize(Shown.width() - 2, Shown.height() - 2));
    for (int Y = 0; Y < Copied.height(); ++Y) {
        for (int X = 0; X < Copied.width(); ++X) {
            ASSERT_EQ(Copied.pixel(X, Y), Shown.pixel(X, Y)) << X << "," << Y;
        }
    }
}

TEST_F(GridWindow, DeleteRemovesTheFileAndSelectsItsNeighbour) {
    struct Case {
        std::vector<std::string> Files;
        int Delete;
        QStringList Left;
        QString Selected;
    };
    // Example: deleting the first of three selects the new first, b.dta. Deleting the only file
    // leaves no selection and Delete off. Deleting c.dta, third of four, selects the entry before
    // it, b.dta.
    const Case Cases[] = {
        {{"a.dta", "b.dta", "c.dta"}, 0, {"b.dta", "c.dta"}, "b.dta"},
        {{"a.dta"}, 0, {}, ""},
        {{"a.dta", "b.dta", "c.dta", "d.dta"}, 2, {"a.dta", "b.dta", "d.dta"}, "b.dta"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Files.size());
        // The folder is emptied between cases, since all the cases share the fixture's one folder.
        for (const auto& Entry : fs::directory_iterator(Folder)) {
            fs::remove(Entry.path());
        }
        for (const std::string& Name : C.Files) {
            Put_Grid(Name, Example_Grid());
        }
        Full_Grids& W = Open();
        W.File1->setCurrentRow(C.Delete);
        const std::string Gone = C.Files[static_cast<std::size_t>(C.Delete)];
        // The confirmation is answered OK in advance, before the command raises it.
        Script->Answer(platform::Msg_Result::OK);
        W.Toolbar1_ButtonClick(QStringLiteral("Delete Grid File"));
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text,
                  QString::fromStdString("Verify delete of " + Folder + Gone));
        EXPECT_EQ(Script->Messages()[0].Buttons, platform::Msg_Buttons::OK_Cancel);
        EXPECT_FALSE(fs::exists(Folder + Gone));
        EXPECT_EQ(Entries(*W.File1), C.Left);
        EXPECT_EQ(Selected(), C.Selected);
        EXPECT_EQ(QString::fromStdString(State.Shell.Cur_File_Name), C.Selected);
        EXPECT_EQ(Button_On("Delete Grid File"), !C.Left.isEmpty());
        Script->Clear_Log();
        Window.reset();
    }
}

TEST_F(GridWindow, DeleteCancelledOrFailedChangesNothing) {
    Put_Grid("a.dta", Example_Grid());
    Put_Grid("b.dta", Example_Grid());
    Full_Grids& W = Open();
    Script->Answer(platform::Msg_Result::Cancel);
    // A key press on the list that raises the delete confirmation; answered Cancel, it must leave
    // the file and the selection.
    W.File1_KeyDown(46);
    EXPECT_TRUE(fs::exists(Folder + "a.dta"));
    EXPECT_EQ(Selected(), QStringLiteral("a.dta"));
    Script->Clear_Log();

    // The file went behind the window's back: the failure is told and the
    // list and the selection stay.
    fs::remove(Folder + "a.dta");
    Script->Answer(platform::Msg_Result::OK);
    W.Mnu_PDelete->trigger();
    // Two messages: the confirmation, then the failure report.
    ASSERT_EQ(Script->Messages().size(), 2u);
    EXPECT_TRUE(Script->Messages()[1].Text.startsWith(
        QString::fromStdString("Could not delete " + Folder + "a.dta")));
    EXPECT_EQ(Entries(*W.File1), (QStringList{"a.dta", "b.dta"}));
    EXPECT_EQ(State.Shell.Cur_File_Name, "a.dta");
    EXPECT_TRUE(fs::exists(Folder + "b.dta"));
}

TEST_F(GridWindow, OpenersOfMissingWindowsStayOffTheWindowsOwnCommandsAreOn) {
    Put_Grid("a.dta", Example_Grid());
    // With Bare no service is set, yet the window's own file commands are still on.
    Full_Grids& W = Open(true);
    // The menus that open other windows stay off, since this test registers no working windows.
    for (QAction* A : {W.Mnu_Layout, W.Mnu_RQK, W.Mnu_Single}) {
        EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
    }
    for (const char* Key : {"Overlap", "Modify Orientation", "Save Grid File", "Print Grid File",
                            "Copy Grid", "Copy Densogram", "Delete Grid File"}) {
        EXPECT_TRUE(Button_On(Key)) << Key;
    }
    for (QAction* A :
         {W.Mnu_Overlap, W.Mnu_POverlap, W.Mnu_Modify, W.Mnu_Save, W.Mnu_Print, W.mnu_Pprint}) {
        EXPECT_TRUE(A->isEnabled()) << A->text().toStdString();
    }
}

TEST_F(GridWindow, CommandsOfLaterPartsGoThroughTheirServices) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // Both mirror counts are made nonzero to show that the commands run below set them back to 0.
    State.Grid.Mirror_Rows = 2;
    State.Grid.Mirror_Cols = 2;
    W.Toolbar1_ButtonClick(QStringLiteral("Overlap"));
    W.Mnu_POverlap->trigger();
    // The key is matched without regard to case, as lower-case 'modify orientation' reaches the
    // modify service. The unknown key after it adds nothing to Calls.
    W.Toolbar1_ButtonClick(QStringLiteral("modify orientation"));
    W.Mnu_Save->trigger();
    W.Toolbar1_ButtonClick(QStringLiteral("Print Grid File"));
    W.mnu_Pprint->trigger();
    W.Toolbar1_ButtonClick(QStringLiteral("No Such Key"));
    EXPECT_EQ(Calls,
              (std::vector<std::string>{"overlap", "overlap", "modify", "save", "print", "print"}));
    EXPECT_EQ(State.Grid.Mirror_Rows, 0);
    EXPECT_EQ(State.Grid.Mirror_Cols, 0);
    // Printer setup.
    Script->Answer_Printer(false);
    W.Toolbar1_ButtonClick(QStringLiteral("Printer Setup"));
    W.Mnu_Print_Set->trigger();
    ASSERT_EQ(Script->Log().size(), 2u);
    EXPECT_EQ(Script->Log()[0].What, platform::Shown::Kind::Printer_Setup);
}

TEST_F(GridWindow, NewGridTurnsTheFileCommandsOffUntilAFileIsShown) {
    Put_Grid("a.dta", Example_Grid());
    Full_Grids& W = Open();
    // New Grid ends with entry mode 0 and the selected file shown again, so the file commands are
    // on once more.
    W.Toolbar1_ButtonClick(QStringLiteral("New Grid File"));
    EXPECT_EQ(State.Grid.Grid_Entry_Mode, 0);
    EXPECT_EQ(State.Shell.Cur_File_Name, "a.dta") << "the selected file is shown again";
    EXPECT_EQ(State.Grid.Grid_Rows, Refined(2));
    EXPECT_TRUE(Button_On("Delete Grid File"));
    EXPECT_TRUE(W.Mnu_Print->isEnabled());
}

// ---- The main window -------------------------------------------------------------------

TEST(GridWindowInProgram, AGridFileOnTheCommandLineOpensTheWindowWithItSelected) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString() + "/";
    Put(Folder + "a.dta", Example_Grid());
    Put(Folder + "b.dta", Grid_Bytes(3, 1, "2", {"100", "9999", "100"}));
    // A fixed screen from the fixtures, so the arrangement checks below do not depend on the
    // machine's display.
    platform::Fixed_Screen Fixed(test::Screen_640());
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program.Program_Folder = Folder;
    Program.Program_Drive = "/";
    Program_State State;
    platform::Memory_Settings_Store Store;
    // Settings read from the empty store supply the defaults.
    Read_Settings(State.Settings, Store, Program);
    AboutBox About;
    TEMBRIKA Main(State, Store, Program, QString());
    // Registering the working windows is what turns the main window's grid entries on.
    Register_Working_Windows(Main, State);
    EXPECT_TRUE(Main.Full_Grids_Sub->isEnabled());
    EXPECT_TRUE(Main.Lbl_Cmd[1]->isEnabled());
    // The command line names B.DTA, yet the window selects b.dta, so the file is matched without
    // regard to case.
    Main.MDIForm_Load({QStringLiteral("olpra"), QString::fromStdString(Folder + "B.DTA")}, &About);

    Full_Grids* Grids = nullptr;
    // The last Full_Grids child found is kept.
    for (platform::Mdi_Form* F : Main.Children()) {
        if (auto* W = dynamic_cast<Full_Grids*>(F)) {
            Grids = W;
        }
    }
    ASSERT_NE(Grids, nullptr);
    EXPECT_EQ(Grids->File1->currentItem()->text(), QStringLiteral("b.dta"));
    EXPECT_EQ(State.Shell.Cur_File_Name, "b.dta");
    EXPECT_EQ(State.Grid.Grid_Cols, Refined(3));
    EXPECT_TRUE(Script->Messages().empty());

    // The window exists once; from it the profile window opens.
    Main.Full_Grids_Sub->trigger();
    // Triggering the entry again does not add a second grid window.
    EXPECT_EQ(Main.Children().size(), 1u);
    Grids->Mnu_Single->trigger();
    EXPECT_EQ(Main.Children().size(), 2u);

    // The Window menu arranges the children side by side.
    Grids->Mnu_Arrange[1]->trigger();
    const auto Subs = Main.Mdi_Area()->subWindowList();
    ASSERT_EQ(Subs.size(), 2);
    EXPECT_EQ(Subs[0]->geometry().top(), Subs[1]->geometry().top());
    // Each the full height, or all as tall as their controls need.
    EXPECT_EQ(Subs[0]->height(), Subs[1]->height());
    // Example: with a viewport 400 high and controls needing 300 and 450, both subwindows are 450
    // tall.
    EXPECT_EQ(Subs[0]->height(),
              std::max({Main.Mdi_Area()->viewport()->height(), Subs[0]->minimumSizeHint().height(),
                        Subs[1]->minimumSizeHint().height()}));

    Grids->Mnu_Close->trigger();
    // Closing deletes the window later, so posted deletes are flushed before the children are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Main.Children().size(), 1u);
    // The remaining children close before the local state they use goes out of scope.
    Main.Close_All_Children();
}

// A file that cannot be read is said once for each time it is selected, not
// again whenever the grid window comes back to the front.
TEST(GridWindowInProgram, AnUnreadableFileIsSaidOncePerSelection) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString() + "/";
    Put(Folder + "a.dta", Example_Grid());
    // An empty file, which cannot be read as a grid.
    Put(Folder + "empty.dta", "");
    platform::Fixed_Screen Fixed(test::Screen_640());
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program.Program_Folder = Folder;
    Program.Program_Drive = "/";
    Program_State State;
    platform::Memory_Settings_Store Store;
    Read_Settings(State.Settings, Store, Program);
    State.Shell.Cur_Dir = Folder;
    AboutBox About;
    TEMBRIKA Main(State, Store, Program, QString());
    Register_Working_Windows(Main, State);
    Main.MDIForm_Load({QStringLiteral("olpra"), QString::fromStdString(Folder + "a.dta")}, &About);
    Main.show();
    // The main window is made active so subwindow activation reaches the grid window as it does in
    // use.
    QApplication::setActiveWindow(&Main);
    Full_Grids* Grids = nullptr;
    for (platform::Mdi_Form* F : Main.Children()) {
        // The first Full_Grids child found is kept.
        Grids = Grids != nullptr ? Grids : dynamic_cast<Full_Grids*>(F);
    }
    ASSERT_NE(Grids, nullptr);
    Grids->Mnu_Single->trigger();
    ASSERT_EQ(Main.Children().size(), 2u);
    QMdiSubWindow* Grid_Sub = Grids->Sub_Window();
    QMdiSubWindow* Other_Sub = nullptr;
    for (QMdiSubWindow* Sub : Main.Mdi_Area()->subWindowList()) {
        // The other subwindow is the profile window opened just above.
        Other_Sub = Sub != Grid_Sub ? Sub : Other_Sub;
    }
    // A real mouse click on the entry, after bringing the grid window to the front, so the
    // selection goes through the list's own signals.
    const auto Select = [Grids](const QString& Name) {
        Grids->Sub_Window()->mdiArea()->setActiveSubWindow(Grids->Sub_Window());
        const auto Found = Grids->File1->findItems(Name, Qt::MatchExactly);
        ASSERT_EQ(Found.size(), 1);
        const QRect Item = Grids->File1->visualItemRect(Found[0]);
        QTest::mouseClick(Grids->File1->viewport(), Qt::LeftButton, {}, Item.center());
    };
    // Switching to the other subwindow and back twice, with events processed each time, activates
    // the grid window again.
    const auto Back_And_Forth = [&Main, Grid_Sub, Other_Sub] {
        for (int I = 0; I < 2; ++I) {
            Main.Mdi_Area()->setActiveSubWindow(Other_Sub);
            Main.Mdi_Area()->setActiveSubWindow(Grid_Sub);
            QApplication::processEvents();
        }
    };
    // Counts only the exact unreadable-file message for empty.dta.
    const auto Said = [&Script] {
        int N = 0;
        for (const auto& M : Script->Messages()) {
            N += M.Text == QStringLiteral("empty.dta is not a Grid file") ? 1 : 0;
        }
        return N;
    };
    Script->Clear_Log();
    Select(QStringLiteral("empty.dta"));
    EXPECT_EQ(Said(), 1);
    Back_And_Forth();
    EXPECT_EQ(Said(), 1) << "activation says nothing again";
    // After the failed read no grid is shown.
    EXPECT_FALSE(Grids->Grid_Shown());

    // Selected again, it is said again, once.
    Select(QStringLiteral("a.dta"));
    // Reading a.dta shows a grid again, so the second selection of empty.dta is a fresh one.
    EXPECT_TRUE(Grids->Grid_Shown());
    Select(QStringLiteral("empty.dta"));
    EXPECT_EQ(Said(), 2);
    Back_And_Forth();
    EXPECT_EQ(Said(), 2);
    // The unreadable file stays selected through the activations.
    EXPECT_EQ(Grids->File1->currentItem()->text(), QStringLiteral("empty.dta"));
    Main.Close_All_Children();
}

} // namespace
} // namespace olpra
