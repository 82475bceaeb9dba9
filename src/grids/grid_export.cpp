/*
 * Builds the matrix that both export forms write from the shared grid, formats each value as text,
 * and writes the matrix as Tab-separated text or as one worksheet of a new workbook through
 * libxlsxwriter. The workbook stores the number that each value's text reads back as, so the text
 * file and the workbook agree digit for digit. The Save Catchment Data command rereads the
 * selected file into the shared state and converts it in place to rates per hour. It then hands
 * that state to the export dialog. Once the file has been read, a guard object shows the file
 * again on every way out.
 */
#include "grids/grid_export.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <xlsxwriter.h>

#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "grids/read_grid.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// The size of the export dialog in twips; the grid window centres it.
constexpr int Dialog_Width_Twips = 3315;
// These are the same numbers the dialog gives to setFixedSize; the command below subtracts them
// from the screen size to centre the dialog.
constexpr int Dialog_Height_Twips = 2430;

} // namespace

Written_Matrix Grid_Written_Matrix(const Grid_State& Grid) {
    const Float_Grid& G = Grid.Cur_Grid;
    // Counts beyond the grid's bounds would read outside it: only what the
    // grid holds is written.
    const int R = std::clamp<int>(Grid.Grid_Rows, 0, std::max(0, G.Row_Hi()));
    const int C = std::clamp<int>(Grid.Grid_Cols, 0, std::max(0, G.Col_Hi()));
    Written_Matrix M;
    // With R = 3 and Mirror_Rows 2 there are 6 written rows; any other flag value leaves R.
    M.Rows = Grid.Mirror_Rows == 2 ? 2 * R : R;
    M.Cols = Grid.Mirror_Cols == 2 ? 2 * C : C;
    M.Values.reserve(static_cast<std::size_t>(M.Rows) * static_cast<std::size_t>(M.Cols));
    for (int I = 1; I <= M.Rows; ++I) {
        // With R = 3, written rows 4, 5 and 6 map to 2*3+1-I = 3, 2 and 1, so the edge row repeats
        // first.
        const int Row = I <= R ? I : 2 * R + 1 - I;
        for (int J = 1; J <= M.Cols; ++J) {
            const int Col = J <= C ? J : 2 * C + 1 - J;
            // Pushed row by row, so the value of written (I, J) lands at index (I-1)*Cols + (J-1),
            // which is where Written_Matrix::At looks.
            M.Values.push_back(G(Row, Col));
        }
    }
    return M;
}

std::string Export_Value_Text(float Value) {
    if (Value == 0) {
        return " 0"; // also -0
    }
    char Buf[40];
    // %.7G keeps seven significant digits, drops trailing zeros and switches to the exponent with
    // an upper-case E when the exponent is below -4 or at least 7: 12345678 gives "1.234568E+07".
    std::snprintf(Buf, sizeof Buf, "%.7G", static_cast<double>(Value));
    std::string Text(Buf);
    // "0.5" is written ".5", "-0.25" "-.25".
    if (Text.rfind("0.", 0) == 0) {
        Text.erase(0, 1);
    } else if (Text.rfind("-0.", 0) == 0) {
        Text.erase(1, 1);
    }
    // The blank stands where a minus sign would: 12.5 gives " 12.5" and -.25 stays as it is.
    if (Text.front() != '-') {
        Text.insert(0, 1, ' ');
    }
    return Text;
}

std::string Grid_Export_Text(const Grid_State& Grid) {
    const Written_Matrix M = Grid_Written_Matrix(Grid);
    std::string Out;
    for (int I = 1; I <= M.Rows; ++I) {
        for (int J = 1; J <= M.Cols; ++J) {
            Out += Export_Value_Text(M.At(I, J));
            // The blank and the Tab follow the last value of a row too, before the CR LF.
            Out += " \t";
        }
        Out += "\r\n";
    }
    return Out;
}

bool Write_Grid_Workbook(const Grid_State& Grid, const std::string& Path,
                         const std::string& Sheet_Name, std::string& Error) {
    lxw_workbook* Book = workbook_new(Path.c_str());
    if (Book == nullptr) {
        Error = "Cannot create the workbook " + Path;
        return false;
    }
    lxw_worksheet* Sheet = workbook_add_worksheet(Book, Sheet_Name.c_str());
    if (Sheet == nullptr) {
        // Closing releases the workbook even though nothing was written.
        workbook_close(Book);
        Error = "Cannot add the worksheet " + Sheet_Name;
        return false;
    }
    const Written_Matrix M = Grid_Written_Matrix(Grid);
    lxw_error Failure = LXW_NO_ERROR;
    // Both loops stop at the first failed cell; that failure is the one reported.
    for (int I = 1; I <= M.Rows && Failure == LXW_NO_ERROR; ++I) {
        for (int J = 1; J <= M.Cols && Failure == LXW_NO_ERROR; ++J) {
            // The number the text form shows: a cell holds 0.1, not the
            // single-precision neighbour of 0.1.
            const double Number = std::strtod(Export_Value_Text(M.At(I, J)).c_str(), nullptr);
            // Sheet rows and columns count from 0, matrix rows and columns from 1.
            Failure = worksheet_write_number(Sheet, static_cast<lxw_row_t>(I - 1),
                                             static_cast<lxw_col_t>(J - 1), Number, nullptr);
        }
    }
    // The file is put together on close, so a failed close is reported as well, unless a cell had
    // already failed.
    const lxw_error Closed = workbook_close(Book);
    if (Failure == LXW_NO_ERROR) {
        Failure = Closed;
    }
    if (Failure != LXW_NO_ERROR) {
        Error = std::string("The workbook could not be written: ") + lxw_strerror(Failure);
        return false;
    }
    return true;
}

bool Grid_Workbook_Bytes(const Grid_State& Grid, const std::string& Sheet_Name,
                         const QString& Scratch_Folder, std::string& Bytes, std::string& Error) {
    // The XXXXXX becomes a unique name; QTemporaryDir removes the folder and the workbook in it
    // when Scratch goes out of scope, after the bytes are read.
    const QTemporaryDir Scratch(Scratch_Folder + QStringLiteral("/olpra-book-XXXXXX"));
    if (!Scratch.isValid()) {
        Error = "Cannot make a scratch folder in " +
                QFile::encodeName(Scratch_Folder).toStdString() + ": " +
                Scratch.errorString().toStdString();
        return false;
    }
    const std::string Path =
        QFile::encodeName(Scratch.filePath(QStringLiteral("book.xlsx"))).toStdString();
    if (!Write_Grid_Workbook(Grid, Path, Sheet_Name, Error)) {
        return false;
    }
    // The bytes go back to the caller, whose replacer writes them over the target in one step.
    if (!Read_File_Content(Path, Bytes)) {
        Error = "Cannot read the workbook back from " + Path;
        return false;
    }
    return true;
}

bool Names_Executable(const std::string& Program) {
    if (Program.empty()) {
        return false;
    }
    const QFileInfo Info(QFile::decodeName(Program.c_str()));
    // False for a folder or a missing path, as isFile checks both.
    return Info.isFile() && Info.isExecutable();
}

bool Open_Workbook_File(const QString& Program, const QString& File) {
    if (Names_Executable(QFile::encodeName(Program).toStdString())) {
        // The file as the program's one argument: nothing in it is read by
        // a shell.
        return QProcess::startDetached(Program, {File});
    }
    return platform::Open_With_Desktop(File);
}

bool Convert_Grid_To_Rates(Grid_State& Grid, float Test_Minutes) {
    if (!(Test_Minutes > 0) || !std::isfinite(Test_Minutes)) {
        return false;
    }
    // For a metric type code, 500 over a 30-minute test gives 500 / 30 * 60 / 10 = 100; for an
    // English one the same catch gives 1.
    const double Scale = Metric_Grid_Code(Grid.Grid_Type_Code) ? 10.0 : 1000.0;
    Float_Grid& G = Grid.Cur_Grid;
    // Limits the loops to what the grid holds; a grid with no rows or columns is left untouched.
    const int R = std::min<int>(Grid.Grid_Rows, G.Row_Hi());
    const int C = std::min<int>(Grid.Grid_Cols, G.Col_Hi());
    for (int Row = 1; Row <= R; ++Row) {
        for (int Col = 1; Col <= C; ++Col) {
            float& V = G(Row, Col);
            // The head marker stays 9999, so the exported matrix still shows the head.
            if (V != Head_Marker) {
                V = static_cast<float>(static_cast<double>(V) / Test_Minutes * 60.0 / Scale);
            }
        }
    }
    return true;
}

void Save_Catchment_Data_Command(Full_Grids& Window, Grid_Export_Services Services) {
    Program_State& State = Window.State();
    // The mirror flags are cleared before any return, so every later export of this grid is
    // written unmirrored.
    State.Grid.Mirror_Rows = 0;
    State.Grid.Mirror_Cols = 0;
    if (State.Shell.Cur_File_Name.empty()) {
        return; // the window has refused already
    }
    // The values as stored, whatever units are in force: each file is
    // exported in its own units.
    if (!Read_Grid_File(Grid_File_Path(Window.List_Folder(), State.Shell.Cur_File_Name), State,
                        false)) {
        return;
    }
    // The shared grid holds the file as stored, then its rates: the window
    // shows the file again afterwards on every way out, or its table, 3-D
    // view, prints and read-outs would take the rates for catches.
    struct Show_Again {
        Full_Grids& Window;
        // It runs on every return below, including after the modal dialog closes.
        ~Show_Again() { Window.Show_Grid(); }
    } const Again{Window};
    // A duration of 0, a negative one or one that is not finite leaves the grid in stored units
    // and stops here.
    if (!Convert_Grid_To_Rates(State.Grid, Grid_Test_Minutes(State.Cur_Test))) {
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("The test duration is 0 or missing: no rates to save"),
            QStringLiteral("Grid"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    const platform::Screen_Metrics Screen = platform::Metrics();
    // Run_Save_Grid_Excel converts the position back to pixels, so the screen size is taken in
    // twips to centre the dialog.
    const double Width = platform::Pixels_To_Twips_X(Screen.Screen.width());
    const double Height = platform::Pixels_To_Twips_Y(Screen.Screen.height());
    const QPoint Corner(static_cast<int>((Width - Dialog_Width_Twips) / 2),
                        static_cast<int>((Height - Dialog_Height_Twips) / 2));
    // The dialog runs modally, so the guard shows the file again only after it closes.
    Run_Save_Grid_Excel(State, Window.List_Folder(), Corner, &Window, std::move(Services));
}

void Save_Catchment_Data_Command(Full_Grids& Window) {
    // Empty services: Replace falls back to Replace_File_Content, the state's own Save_Settings is
    // used, and the user's temporary folder holds the workbook.
    Save_Catchment_Data_Command(Window, {});
}

void Run_Save_Grid_Excel(Program_State& State, const std::string& Folder, QPoint Position_Twips,
                         QWidget* Parent) {
    Run_Save_Grid_Excel(State, Folder, Position_Twips, Parent, {});
}

} // namespace olpra
