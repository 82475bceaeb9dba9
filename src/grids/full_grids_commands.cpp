// The grid window's commands on the selected file, and the plain work they
// rest on: listing grid files, the units a grid is shown in, the rates as
// text.
#include <QDir>
#include <QLatin1Char>
#include <QLatin1String>
#include <QListWidgetItem>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/scoped_restore.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_info.h"
#include "grids/read_grid.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "profiles/profiles_window.h"

#include <QAction>
#include <QListWidget>

namespace olpra {

namespace fs = std::filesystem;

namespace {

const QString Grid_Filter = QStringLiteral("Grid files (*.dta *.dtm)");

// True when the name ends in a dot and exactly three more characters, the first two of which are d
// and t in any case. For "grid.DTA" the dot is at 4 in a name of 8 characters, and 8 - 4 = 4, so
// the name passes. "a.dt" and "a.dtaa" fail the length test.
bool Grid_Extension(const std::string& Name) {
    const auto Dot = Name.rfind('.');
    if (Dot == std::string::npos || Name.size() - Dot != 4) {
        return false;
    }
    // The cast through unsigned char keeps bytes above 127 valid as arguments to std::tolower.
    const auto Lower = [](char C) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    };
    return Lower(Name[Dot + 1]) == 'd' && Lower(Name[Dot + 2]) == 't';
}

// A path chosen in a file dialog split into its folder (ending with a
// separator) and its name.
std::pair<std::string, std::string> Split_Chosen(const QString& Chosen) {
    const fs::path Path(Chosen.toStdString());
    std::string Folder = Path.parent_path().string();
    // A separator is added unless one is already there, so Folder + Name gives the path back.
    // "/data/g/a.dta" splits into "/data/g/" and "a.dta".
    if (Folder.empty() || Folder.back() != '/') {
        Folder += '/';
    }
    return {Folder, Path.filename().string()};
}

// Cmd_Open_Click and Edit_Grid_File share these settings. The dialog starts in Folder and offers
// grid files only. It adds the dta suffix to a bare name and accepts only a file that exists.
platform::File_Dialog_Options Grid_Open_Options(const std::string& Folder) {
    platform::File_Dialog_Options Options;
    Options.Title = QStringLiteral("Open");
    Options.Folder = QString::fromStdString(Folder);
    Options.Filter = Grid_Filter;
    Options.Default_Suffix = QStringLiteral("dta");
    Options.Must_Exist = true;
    return Options;
}

// Shows a warning box with one OK button. The beep is skipped only when Beep is false, and the
// title is read as Latin-1 text.
void Say(const QString& Text, const char* Title, bool Beep = true) {
    if (Beep) {
        platform::Ui().Beep();
    }
    platform::Ui().Message(Text, QString::fromLatin1(Title), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

} // namespace

// ---------------------------------------------------------------------------
// Plain work

Grid_File_List Grid_Files_In(const std::string& Folder) {
    Grid_File_List List;
    std::error_code Error;
    // An empty folder name means the current directory. The error_code overloads stop filesystem
    // failures from throwing. A folder that cannot be opened gives an empty list whose Error names
    // the failure and the folder.
    fs::directory_iterator It(fs::path(Folder.empty() ? std::string(".") : Folder), Error);
    if (Error) {
        List.Error = Error.message() + ": " + Folder;
        return List;
    }
    std::vector<std::string> Names;
    // A failure while stepping through the folder ends the scan. The names gathered so far are
    // kept and Error stays empty.
    for (; It != fs::directory_iterator(); It.increment(Error)) {
        if (Error) {
            break;
        }
        std::error_code Kind_Error;
        const std::string Name = It->path().filename().string();
        // Only regular files with a grid extension are kept. An entry whose type cannot be read is
        // skipped; it does not end the scan.
        if (It->is_regular_file(Kind_Error) && !Kind_Error && Grid_Extension(Name)) {
            Names.push_back(Name);
        }
    }
    // Names sort without regard to case. Names that differ only in case fall back to byte order,
    // so "A.dta" comes before "a.dta" and the order is the same on every listing.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        const int By_Case =
            QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive);
        return By_Case != 0 ? By_Case < 0 : A < B;
    });
    for (const std::string& Name : Names) {
        List.Names << QString::fromStdString(Name);
    }
    return List;
}

// A Folder that already ends in a separator gets no second one from the join.
std::string Grid_File_Path(const std::string& Folder, const std::string& Name) {
    return (fs::path(Folder) / Name).string();
}

// Returns the index of the first entry equal to Name ignoring case, or -1 when Name is empty or
// not found. Save_Orientation uses it to reuse the spelling of an existing file.
int Find_Grid_Entry(const QStringList& Names, const QString& Name) {
    if (Name.isEmpty()) {
        return -1;
    }
    for (int I = 0; I < Names.size(); ++I) {
        if (Names[I].compare(Name, Qt::CaseInsensitive) == 0) {
            return I;
        }
    }
    return -1;
}

// True only when the leading number of the type code is exactly 3 or 6.
bool Is_Audit_Code(const std::string& Grid_Type_Code) {
    const double Code = Leading_Number(Grid_Type_Code);
    return Code == 3 || Code == 6;
}

// Sets Units for the grid's type code and returns whether they are metric. A leading number above
// 4 forces metric units and resets the factors. Otherwise the current system decides: metric units
// keep their factors, and English units give false. Code "5" gives metric; code "2" under English
// units gives English and false.
bool Apply_Grid_Units(Unit_State& Units, const std::string& Grid_Type_Code) {
    const double Code = Leading_Number(Grid_Type_Code);
    if (Code > 4) {
        Set_Metric_Units(Units);
        Reset_Unit_Factors(Units);
        return true;
    }
    if (Units.Unit_System != English_System) {
        Set_Metric_Units(Units);
        return true;
    }
    Set_English_Units(Units);
    return false;
}

// Builds a rate table for the clipboard, one line per grid row. Every cell is followed by a tab,
// the last included, and each line ends in CRLF. The result is empty when the test time is not a
// positive finite number, since every rate divides by it; a NaN fails the Minutes > 0 test.
std::optional<QString> Grid_Data_Text(const Program_State& State) {
    const float Minutes = Grid_Test_Minutes(State.Cur_Test);
    if (!(Minutes > 0) || !std::isfinite(Minutes)) {
        return std::nullopt;
    }
    const Unit_Set& U = State.Units.Cur_Units;
    const std::string& Format = U.Depth_Format;
    QString Text;
    for (int R = 1; R <= State.Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= State.Grid.Grid_Cols; ++C) {
            const float V = State.Grid.Cur_Grid(R, C);
            // The head cell is written as * in place of a rate.
            if (V == Head_Marker) {
                Text += QLatin1Char('*');
            } else {
                // The value per minute is scaled to an hour, then from the storage scale into
                // display units. A value of 500 over 30 minutes, with Value_Round 1000 and
                // Depth_Factor 1, gives 500 / 30 * 60 / 1000 = 1.
                const auto Rate = static_cast<float>(static_cast<double>(V) / Minutes * 60.0 /
                                                     State.Units.Value_Round * U.Depth_Factor);
                Text += QString::fromStdString(Format_Pattern(Rate, Format));
            }
            Text += QLatin1Char('\t');
        }
        Text += QLatin1String("\r\n");
    }
    return Text;
}

// ---------------------------------------------------------------------------
// Commands

bool Full_Grids::Refuse_No_File(const char* Title) {
    if (!State_.Shell.Cur_File_Name.empty()) {
        return false;
    }
    Say(QStringLiteral("No file selected"), Title);
    return true;
}

void Full_Grids::Cmd_Open_Click() {
    const std::optional<QString> Chosen =
        platform::Ui().Open_File(Grid_Open_Options(State_.Shell.Cur_Dir));
    // Cancelling, an empty path, or a path with no file name leaves the window unchanged.
    if (!Chosen || Chosen->isEmpty()) {
        return;
    }
    const auto [Folder, Name] = Split_Chosen(*Chosen);
    if (Name.empty()) {
        return;
    }
    Show_File(Folder, Name);
}

// Starts entry of a new grid in the test information dialog. Orientation mode ends first. The grid
// becomes a cleared 0..61 square, the head and type code are reset, the current name is cleared
// and the file commands are disabled. Grid_Entry_Mode is 2 while the dialog runs and 0 again
// before Show_Grid.
void Full_Grids::New_Grid_File() {
    End_Orientation();
    Grid_State& G = State_.Grid;
    G.Grid_Entry_Mode = 2;
    G.Grid_Type_Code.clear();
    G.Head_Col = 0;
    G.Head_Row = 0;
    for (QAction* A : {Mnu_Copy, Mnu_Delete, Mnu_Overlap, Mnu_Print, Mnu_Save}) {
        Enable(A, false);
    }
    for (const char* Key :
         {"Save Grid File", "Copy Densogram", "Delete Grid File", "Overlap", "Print Grid File"}) {
        Enable(Buttons[QString::fromLatin1(Key)], false);
    }
    Pic_Densogram->Cls();
    G.Cur_Grid.Redim(0, 61, 0, 61);
    State_.Shell.Cur_File_Name.clear();
    {
        // The entry's storage scale is in force for the entry only.
        const Scoped_Units Keep(State_.Units);
        // The scale is 10 when the Metric menu item is ticked, else 1000. Keep restores the
        // earlier units when the block ends, so only the dialog runs under this scale.
        State_.Units.Value_Round = Mnu_Metric->isChecked() ? 10 : 1000;

        Grid_Entry_Hooks Hooks;
        Hooks.Parent = this;
        // A file saved from the dialog is shown through Show_File under its own folder and name.
        Hooks.Show_Saved_File = [this](const std::string& Folder, const std::string& Name) {
            Show_File(Folder, Name);
        };
        Run_Test_Info_Dialog(State_, "Sprinkler Test Information", Hooks);
    }
    G.Grid_Entry_Mode = 0;
    Show_Grid();
}

// With Edit false the list's selected entry is used. With Edit true a dialog asks for a file, the
// list moves to its folder if needed, and the file is selected. Either way the file is read with
// the third argument false, refused if it carries the protected mark, and opened in the dialog
// under the units of its type code. Grid_Entry_Mode is 1 during this and returns to 0 on every
// exit after the read.
void Full_Grids::Edit_Grid_File(bool Edit) {
    End_Orientation();
    if (!Edit) {
        const QListWidgetItem* Item = File1->currentRow() >= 0 ? File1->currentItem() : nullptr;
        State_.Shell.Cur_File_Name = Item != nullptr ? Item->text().toStdString() : std::string();
    } else {
        const std::optional<QString> Chosen =
            platform::Ui().Open_File(Grid_Open_Options(State_.Shell.Cur_Dir));
        if (!Chosen || Chosen->isEmpty()) {
            return;
        }
        const auto [Folder, Name] = Split_Chosen(*Chosen);
        // The list keeps its folder when the file lies in it, however the
        // dialog spelt the folder (names differ by case on this system);
        // either way the chosen file becomes the list's selected entry.
        std::error_code Error;
        // equivalent reports an error when either path does not exist, and that case counts as a
        // different folder.
        if (!fs::equivalent(fs::path(Folder), fs::path(Folder_), Error) || Error) {
            Set_Folder(Folder);
        }
        Fill_List(QString::fromStdString(Name), false);
        State_.Shell.Cur_File_Name = Name;
    }
    // An empty list selection, or a dialog choice without a name, ends here with a warning.
    if (State_.Shell.Cur_File_Name.empty()) {
        Say(QStringLiteral("No file selected"), "Grids");
        return;
    }
    State_.Grid.Grid_Entry_Mode = 1;
    // The edited grid keeps the storage scale of its own unit system.
    const std::string Path = Grid_File_Path(Folder_, State_.Shell.Cur_File_Name);
    if (!Read_Grid_File(Path, State_, false)) {
        State_.Grid.Grid_Entry_Mode = 0;
        return;
    }
    if (Carries_Protected_Mark(State_.Cur_Test)) {
        State_.Grid.Grid_Entry_Mode = 0;
        Say(QStringLiteral("Can not edit QOV files"), "OLPRA", false);
        Show_Grid();
        return;
    }
    {
        // The entry shows the file in its own units, for the entry only.
        const Scoped_Units Keep(State_.Units);
        // A leading number of 5 or more counts as metric here, and the factors are reset only for
        // metric units.
        const bool Metric = Leading_Number(State_.Grid.Grid_Type_Code) >= 5;
        if (Metric) {
            Set_Metric_Units(State_.Units);
            Reset_Unit_Factors(State_.Units);
        } else {
            Set_English_Units(State_.Units);
        }
        Show_Units(Metric);
        Tick_Units(Metric);

        Grid_Entry_Hooks Hooks;
        Hooks.Parent = this;
        Hooks.Show_Saved_File = [this](const std::string& Folder, const std::string& Name) {
            Show_File(Folder, Name);
        };
        // The dialog's title is the full path of the file.
        Run_Test_Info_Dialog(State_, Folder_ + State_.Shell.Cur_File_Name, Hooks);
    }
    State_.Grid.Grid_Entry_Mode = 0;
    Show_Grid();
}

// Deletes the current file after an OK/Cancel question that names its path. It then selects a
// neighbouring entry in the refreshed list.
void Full_Grids::Delete_Grid_File() {
    if (Refuse_No_File("Grid")) {
        return;
    }
    const std::string Path = Grid_File_Path(Folder_, State_.Shell.Cur_File_Name);
    platform::Ui().Beep();
    if (platform::Ui().Message(QStringLiteral("Verify delete of ") + QString::fromStdString(Path),
                               QStringLiteral("Grid"), platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK_Cancel) != platform::Msg_Result::OK) {
        return;
    }
    // Only the listed regular file goes; anything else is refused as it is.
    std::error_code Error;
    // symlink_status does not follow links, so a link is refused and its target is not removed. A
    // missing file also fails this test and is reported.
    const bool Regular = fs::is_regular_file(fs::symlink_status(Path, Error));
    bool Removed = false;
    if (Regular && !Error) {
        Removed = fs::remove(Path, Error) && !Error;
    }
    if (!Removed) {
        // The reason is the system's message when there is one, otherwise the fixed text.
        const std::string Reason =
            Error ? Error.message() : std::string("No such file or not a regular file");
        Say(QStringLiteral("Could not delete ") + QString::fromStdString(Path) +
                QStringLiteral(": ") + QString::fromStdString(Reason),
            "Grid", false);
        return;
    }
    // Selects the entry above the deleted one. Deleting row 3 of 5 selects row 2 of the 4 left.
    // Deleting row 0 selects the new row 0. An emptied list gets row -1.
    int Remembered = File1->currentRow() - 1;
    Fill_List({}, false);
    State_.Shell.Cur_File_Name.clear();
    if (File1->count() > 0 && Remembered < 0) {
        Remembered = 0;
    }
    if (Remembered >= File1->count()) {
        Remembered = File1->count() - 1;
    }
    // Filling_ is raised around the row change, and the explicit Show_Grid call that follows shows
    // the grid.
    Filling_ = true;
    File1->setCurrentRow(Remembered);
    Filling_ = false;
    Show_Grid();
}

// Copies the selected grid's rates as text. The file is read with the read's default arguments,
// then Apply_Grid_Units sets the shared units to those of its type code. Those units stay in force
// after the copy.
void Full_Grids::Cmd_Copy_Grid_Click() {
    End_Orientation();
    const QListWidgetItem* Item = File1->currentRow() >= 0 ? File1->currentItem() : nullptr;
    State_.Shell.Cur_File_Name = Item != nullptr ? Item->text().toStdString() : std::string();
    if (Refuse_No_File("Grid")) {
        return;
    }
    if (!Read_Grid_File(Grid_File_Path(Folder_, State_.Shell.Cur_File_Name), State_)) {
        return;
    }
    // The units of this grid, as the window shows it.
    Apply_Grid_Units(State_.Units, State_.Grid.Grid_Type_Code);
    const std::optional<QString> Text = Grid_Data_Text(State_);
    if (!Text) {
        // Show_Grid follows on both paths, after the read has replaced the shared grid.
        Say(QStringLiteral("The test duration is 0 or missing: no rates to copy"), "Grid");
        Show_Grid();
        return;
    }
    platform::Set_Clipboard_Text(*Text);
    Show_Grid();
}

void Full_Grids::Copy_Grid_Densogram() {
    platform::Copy_Picture_To_Clipboard(*Pic_Densogram);
}

void Full_Grids::Grid_Overlap() {
    // Nothing happens when the service is absent. The file check comes second, so no warning is
    // shown in that case.
    if (!Services_.Grid_Overlap || Refuse_No_File("Grid")) {
        return;
    }
    // The command reads the file into the shared grid.
    End_Orientation();
    Services_.Grid_Overlap(*this);
}

void Full_Grids::Modify_Orientation() {
    if (!Services_.Modify_Orientation || Refuse_No_File("Grid")) {
        return;
    }
    Services_.Modify_Orientation(*this);
}

void Full_Grids::Save_Catchment_Data() {
    if (!Services_.Save_Catchment_Data) {
        return;
    }
    // The mirror counts are cleared before the file check, so a refused export still leaves them
    // at 0.
    State_.Grid.Mirror_Rows = 0;
    State_.Grid.Mirror_Cols = 0;
    if (Refuse_No_File("Grid")) {
        return;
    }
    // The export puts rates into the shared grid; it shows the file again
    // when it is done.
    End_Orientation();
    Services_.Save_Catchment_Data(*this);
}

void Full_Grids::Print_Grid() {
    if (!Services_.Print_Grid || Refuse_No_File("Grid")) {
        return;
    }
    // Nothing of another file is printed under this one's name.
    if (!Grid_Shown_) {
        return;
    }
    End_Orientation();
    Services_.Print_Grid(*this);
}

// Records the choice in Settings and in the shared units, then ticks the matching menu item. The
// grid is redrawn only when a list entry is selected. Both menu items and Take_Unit_System come
// through here.
void Full_Grids::Switch_Units(bool Metric) {
    // The user's choice, whichever way it came.
    State_.Settings.Chosen_Unit_System = Metric ? Metric_System : English_System;
    Show_Units(Metric);
    if (Metric) {
        Set_Metric_Units(State_.Units);
        State_.Units.Unit_System = Metric_System;
    } else {
        Set_English_Units(State_.Units);
        State_.Units.Unit_System = English_System;
    }
    if (File1->currentRow() >= 0) {
        Show_Grid();
    }
    Tick_Units(Metric);
}

void Full_Grids::Mnu_English_Click() {
    Switch_Units(false);
}

void Full_Grids::Mnu_Metric_Click() {
    Switch_Units(true);
}

// Any value other than Metric_System means English, and the result is always true.
bool Full_Grids::Take_Unit_System(std::int16_t System) {
    Switch_Units(System == Metric_System);
    return true;
}

void Full_Grids::Mnu_Print_Set_Click() {
    platform::Ui().Printer_Setup();
}

void Full_Grids::Mnu_Arrange_Click(int Index) {
    // Only indexes 0 to 3 are mapped through Window_Menu_Codes. Any other index, or no main
    // window, does nothing.
    if (Services_.Main != nullptr && Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void Full_Grids::Mnu_Close_Click() {
    // Closes the MDI subwindow that hosts this window when there is one, otherwise the window
    // itself.
    if (QWidget* Sub = Sub_Window()) {
        Sub->close();
    } else {
        close();
    }
}

} // namespace olpra
