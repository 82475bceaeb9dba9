#include "grids/grid_overlap.h"

#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <variant>

#include "common/evaluation_in_force.h"
#include "common/numbers.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "grids/grid_print.h"
#include "grids/read_grid.h"
#include "grids/water_audit.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// The audit report dialog's outer size, twips.
constexpr double Audit_Dialog_Width = 4560;
constexpr double Audit_Dialog_Height = 3795;

void Refuse(const char* Text, const char* Title) {
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromLatin1(Text), QString::fromLatin1(Title),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

// Characters First to First + 9 (from 1) of Record; shorter when the record
// ends before.
std::string Audit_Field(const std::string& Record, std::size_t First) {
    return First - 1 < Record.size() ? Record.substr(First - 1, 10) : std::string();
}

} // namespace

Audit_Layout Parse_Audit_Record(const std::string& Audit_Record, const Unit_Set& Shown) {
    Audit_Layout L;
    L.Head_Spc = Audit_Distance_Shown(Audit_Field(Audit_Record, 1), Shown);
    L.Lat_Spc = Audit_Distance_Shown(Audit_Field(Audit_Record, 11), Shown);
    L.Offset_Dist = Audit_Distance_Shown(Audit_Field(Audit_Record, 21), Shown);
    L.Spc_Type = Round_To_Int16(Leading_Number(Audit_Field(Audit_Record, 31)));
    return L;
}

bool Is_Reoriented_Grid_Name(const std::string& Name) {
    std::string Upper = Name;
    std::transform(Upper.begin(), Upper.end(), Upper.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Upper.find(".DTM") != std::string::npos;
}

QPoint Audit_Dialog_Position_Twips(double Window_Width_Twips, double Screen_Height_Twips) {
    const double Left = (Window_Width_Twips - Audit_Dialog_Width) / 2;
    const double Top = (Screen_Height_Twips - Audit_Dialog_Height) / 2;
    return QPoint(static_cast<int>(Round_Half_Even(std::max(0.0, Left))),
                  static_cast<int>(Round_Half_Even(std::max(0.0, Top))));
}

void Grid_Overlap_Command(Full_Grids& Window, const Grid_Overlap_Services& Services,
                          const Grid_Print_Services& Print) {
    Program_State& State = Window.State();
    Grid_State& G = State.Grid;
    const bool Head_Grid = Window.Is_Head_Grid();
    // The radius of the grid last shown, before the file is read again.
    if (Head_Grid && State.Profile.Radius_Throw <= 1.0f) {
        Refuse("Radius is too small", "Overlap");
        return;
    }
    const std::string& Name = State.Shell.Cur_File_Name;
    if (Name.empty()) {
        Refuse("No file selected", "Grid");
        return;
    }
    const std::string Folder = Window.List_Folder();
    const std::string Path = Grid_File_Path(Folder, Name);
    // The file is judged as read before it goes into the shared grid, so
    // that a refusal leaves the grid the window shows.  A file that cannot
    // be read has been reported: nothing is handed on from a grid of another
    // file.
    auto Read = Read_Grid_Image(Path);
    if (const auto* Failure = std::get_if<Grid_Load_Failure>(&Read)) {
        Report_Grid_Load_Failure(*Failure);
        return;
    }
    const Grid_File_Image& Image = std::get<Grid_File_Image>(Read);

    bool Overlap_It = !Is_Audit_Code(Image.Grid_Type_Code);
    if (Head_Grid && Leading_Number(Image.Info.Get(Test_Field::Degree_Of_Arc)) != 360) {
        // A part circle overlaps only from its re-oriented copy.
        if (!Is_Reoriented_Grid_Name(Name)) {
            Refuse("This file will need to be modified for overlaps", "Grid");
            return;
        }
        Overlap_It = true;
    }

    if (Overlap_It) {
        if (Image.Head_Col == 0 || Image.Head_Row == 0) {
            Refuse("Grid file does not contain a head location", "Grid");
            return;
        }
        if (!Services.Show_Overlap) {
            return;
        }
        // The overlap window takes the file as read for its own evaluation;
        // this window goes on showing its grid as it was.
        Kept_Evaluation Shown = Evaluation_Of(State);
        Commit_Grid_File(Image, State);
        State.Shell.Dialog_Return = Dialog_Init_Overlap;
        Services.Show_Overlap(Folder, Name);
        Exchange_Evaluation(State, Shown);
        return;
    }

    if (Image.Audit_Record.empty()) {
        Refuse("No audit information was entered", "Grid");
        return;
    }
    Commit_Grid_File(Image, State);
    // The reports print in the units the window shows this grid in; the
    // record's distances, typed in the file's units, are converted to them.
    Apply_Grid_Units(State.Units, G.Grid_Type_Code);
    const Audit_Layout Layout = Parse_Audit_Record(G.Audit_Record, State.Units.Cur_Units);
    Spacing_Inputs& S = State.Spacing;
    S.Spc_Type = Layout.Spc_Type;
    S.Head_Spc = Layout.Head_Spc;
    S.Lat_Spc = Layout.Lat_Spc;
    S.Offset_Dist = Layout.Offset_Dist;

    const QWidget* Frame = Window.Sub_Window() != nullptr
                               ? static_cast<const QWidget*>(Window.Sub_Window())
                               : static_cast<const QWidget*>(&Window);
    const QPoint Position = Audit_Dialog_Position_Twips(
        platform::Pixels_To_Twips_X(Frame->width()),
        platform::Pixels_To_Twips_Y(platform::Metrics().Screen.height()));
    if (Services.Print_Grid_Opts) {
        Services.Print_Grid_Opts(State, Path, &Window, Position);
    } else {
        Run_Print_Grid_Opts(State, Path, &Window, Position, Print);
    }
    Window.Show_Grid();
}

} // namespace olpra
