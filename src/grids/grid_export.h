// Saving catch data: the grid window's Save Catchment Data (the selected
// file's rates per hour) and the export dialog that writes the shared grid
// as Tab-separated text or into a new workbook for the spreadsheet program.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QShowEvent>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/state.h"
#include "profiles/profile_file.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

namespace olpra {

class Full_Grids;

// ---- Plain parts of the export ----------------------------------------------

// The matrix an export writes: rows 1 to Grid_Rows and columns 1 to
// Grid_Cols of Cur_Grid as the values stand (the head marker included),
// doubled in a direction whose mirror flag is 2 by the mirror image of the
// rows (columns), which begins with a copy of the edge: written row R + 1
// is row R, written row 2R is row 1.
struct Written_Matrix {
    int Rows = 0;
    int Cols = 0;
    std::vector<float> Values; // row by row

    float At(int Row, int Col) const { // from 1
        return Values[static_cast<std::size_t>((Row - 1) * Cols + (Col - 1))];
    }
};
Written_Matrix Grid_Written_Matrix(const Grid_State& Grid);

// A value as an export writes it: at most seven significant digits, "." as
// the decimal point, no zero before the point of a value below 1 in
// magnitude (".5", "-.25"), a blank before a value that is not negative
// (" 12.5"), and the exponent form ("1.234568E+07", "1E-05") for a
// magnitude that fixed form cannot show in seven digits.
std::string Export_Value_Text(float Value);

// The bytes of the text file: one line per written row, each value's text
// followed by a blank and a Tab, each line ended by CR LF.
std::string Grid_Export_Text(const Grid_State& Grid);

// Writes the written matrix as numbers (each the number of its text form)
// into the worksheet Sheet_Name of a new workbook at Path, cell (i, j) of
// the matrix in row i and column j of the sheet.  False, with the reason in
// Error, when the workbook could not be written.
bool Write_Grid_Workbook(const Grid_State& Grid, const std::string& Path,
                         const std::string& Sheet_Name, std::string& Error);

// The bytes of a workbook of one worksheet Sheet_Name holding the written
// matrix as Write_Grid_Workbook writes it; the workbook is put together in a
// file of its own in Scratch_Folder, which is removed afterwards.  False,
// with the reason in Error, when it could not be made.
bool Grid_Workbook_Bytes(const Grid_State& Grid, const std::string& Sheet_Name,
                         const QString& Scratch_Folder, std::string& Bytes, std::string& Error);

// Whether Program names an executable file (the spreadsheet program to
// start with the workbook); false for an empty setting or a folder.
bool Names_Executable(const std::string& Program);

// Opens File with Program when it names an executable (started with File
// as its one argument, no shell between), else with the desktop's program
// for the file's type (platform::Open_With_Desktop).  True when it was
// started.
bool Open_Workbook_File(const QString& Program, const QString& File);

// What the export dialog asks of the rest of the program; a test puts its
// own functions in their place.
struct Grid_Export_Services {
    // Writes every user setting; Shell.Save_Settings of the state unless
    // set.
    std::function<void()> Save_Settings;
    // Writes the text file or the workbook over the old one in one step.
    Profile_Replacer Replace = Replace_File_Content;
    // Where a workbook is put together before it replaces the file; the
    // user's temporary folder when empty.
    QString Scratch_Folder;
};

// ---- The export dialog --------------------------------------------------------

class Save_Grid_Excel : public QDialog {
    Q_OBJECT
public:
    Save_Grid_Excel(Program_State& State, Grid_Export_Services Services, QWidget* Parent = nullptr);

    // Puts Folder into the file-name box; a name typed without a folder lies
    // there.
    void Show_Folder(const std::string& Folder);

    // ---- Controls --------------------------------------------------------
    QLabel* Lbl_File_Name;
    QLineEdit* Txt_File_Name;
    QPushButton* Cmd_Open;
    QToolBar* Toolbar1;
    // The toolbar's buttons by key: "Save File", "Create Excel Worksheet".
    std::map<QString, QAction*> Buttons;

    // ---- Handlers -----------------------------------------------------------
    // Writes the text file named in the box (asking for a name when the box
    // is empty; ".txt" added to a name without an extension, and then the
    // user told where the file is); the dialog closes once the file is
    // written.
    void Export_Text_File();
    // Writes the workbook named in the box (".xlsx" added when the name
    // lacks it; asking for a name when the box is empty) and opens it with
    // the spreadsheet program, or says where it is when no program opens
    // it; the dialog closes once the file is written.
    void Export_Worksheet();
    // Browse: the save dialog, then the text export to the chosen file.
    void Cmd_Open_Click();
    void Toolbar1_ButtonClick(const QString& Key);

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The save dialog from the dialog's starting point; the chosen name
    // becomes the starting point and its folder Cur_Dir.  It offers text
    // files and adds ".txt", or (Workbook) workbooks and adds ".xlsx".
    std::optional<QString> Ask_File_Name(bool Workbook = false);
    // The file an export writes, and whether its extension was added to the
    // name the user gave.
    struct Export_Target {
        QString Path;
        bool Extension_Added = false;
    };
    // The file the box names for an export: asks for a name when the box is
    // empty, lays a name without a folder in the dialog's folder, adds the
    // export's extension (Workbook: ".xlsx" when the name lacks it; text:
    // ".txt" when the name has no extension at all), refuses a bad name or a
    // missing folder and asks before an existing file is replaced.  None
    // when the export goes no further (the user was told or cancelled).
    std::optional<Export_Target> File_To_Write(bool Workbook);
    // Beep and the message (exclamation icon, title "OLPRA").
    void Complain(const QString& Text);
    void Focus_Name_Box();
    // Opens File, asking for the spreadsheet program while the opening
    // fails; false when the user gave up.
    bool Open_With_Spreadsheet(const QString& File);
    // The folder a name without one lies in: the folder shown when the
    // dialog opened, else the data folder.
    QString Base_Folder() const;

    Program_State& State_;
    Grid_Export_Services Services_;
    // Where the save dialog starts: the folder when the dialog became
    // active, then the last file chosen in it.
    QString Start_Point_;
    bool Chosen_ = false;
    QString Folder_;
};

// Shows the export dialog modally with its top-left corner at Position_Twips
// on the screen and Folder in its file-name box.
void Run_Save_Grid_Excel(Program_State& State, const std::string& Folder, QPoint Position_Twips,
                         QWidget* Parent, Grid_Export_Services Services);

// ---- The grid window's command -------------------------------------------------

// The rates per hour of the grid just read (without the rescale): every
// value but the head marker 9999 divided by the test duration in minutes,
// times 60, divided by the file's own storage scale (1000 for an English
// type code, 10 for a metric one).  False, with nothing changed, when the
// duration is not above 0.
bool Convert_Grid_To_Rates(Grid_State& Grid, float Test_Minutes);

// The grid window's Save Catchment Data (a file is selected, the mirror
// factors set to 0 by the window): reads the selected file, turns it into
// rates per hour in the file's own units and shows the export dialog centred
// on the screen with the list's folder in its file-name box.  A reader
// failure or a test duration of 0 stops it before the dialog.
void Save_Catchment_Data_Command(Full_Grids& Window);
void Save_Catchment_Data_Command(Full_Grids& Window, Grid_Export_Services Services);

// The export dialog ("Save Grid"), shown modally with its top-left corner at
// Position_Twips on the screen; it writes Cur_Grid of State.  Folder: the
// folder its file-name box starts from.
void Run_Save_Grid_Excel(Program_State& State, const std::string& Folder, QPoint Position_Twips,
                         QWidget* Parent);

} // namespace olpra
