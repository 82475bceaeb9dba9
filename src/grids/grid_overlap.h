// The grid window's Overlap command: a grid around one head goes to the
// overlap window, a water audit to its report dialog.
#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>

#include "common/state.h"

class QWidget;

namespace olpra {

class Full_Grids;
struct Grid_Print_Services;

struct Grid_Overlap_Services {
    // Opens the overlap window on the grid file Name in Folder.
    std::function<void(const std::string& Folder, const std::string& Name)> Show_Overlap;
    // The audit report dialog of the grid at Grid_Path, shown modally at
    // Position_Twips on the screen; Run_Print_Grid_Opts when empty.
    std::function<void(Program_State& State, const std::string& Grid_Path, QWidget* Parent,
                       QPoint Position_Twips)>
        Print_Grid_Opts;
};

// The command (a file is selected).
void Grid_Overlap_Command(Full_Grids& Window, const Grid_Overlap_Services& Services,
                          const Grid_Print_Services& Print);

// ---- Plain parts of the command --------------------------------------------

// The layout and distances of a water audit, as its record holds them:
// characters 1 to 10 the distance between heads, 11 to 20 between laterals,
// 21 to 30 the offset, 31 to 40 the layout code.  The distances, typed in
// the grid file's own units, come in the display units Shown.
struct Audit_Layout {
    std::int16_t Spc_Type = 0;
    float Head_Spc = 0;
    float Lat_Spc = 0;
    float Offset_Dist = 0;
};
Audit_Layout Parse_Audit_Record(const std::string& Audit_Record, const Unit_Set& Shown);

// Whether a part-circle head grid may be overlapped from this file: only a
// re-oriented copy, whose name holds ".DTM" in any case.
bool Is_Reoriented_Grid_Name(const std::string& Name);

// Where the audit report dialog goes, in twips on the screen: its left edge
// half the grid window's width less the dialog's below the screen's left,
// its top centring it on the screen's height.  Never left of or above the
// screen's corner.
QPoint Audit_Dialog_Position_Twips(double Window_Width_Twips, double Screen_Height_Twips);

} // namespace olpra
