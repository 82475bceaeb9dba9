// The user's preferences, as read from the settings store at start-up and
// written back by the commands that save them.
#pragma once

#include <cstdint>
#include <string>

namespace olpra {

// The settings that are also an input of every evaluation: a window that
// keeps its evaluation keeps these with it.
struct Evaluation_Settings {
    std::int16_t SC_Window_Pct = 5; // DEFAULTSC: SC window, 1 to 10 percent
};

struct User_Settings : Evaluation_Settings {
    // The SC window (percent) and the unit system the user chose last, in
    // whichever window: program-wide, as the choice of the user and not of
    // an evaluation.  The default SC window is written from it at exit, and
    // a window opened while none is open starts in them, whichever window
    // was active last, as does one opened from a window that shows no SC
    // window (no unit system) of its own.
    std::int16_t Chosen_SC_Window_Pct = 5;
    std::int16_t Chosen_Unit_System = 1;
    // Section "Units" (and SC_Window_Pct, DEFAULTSC).
    std::int16_t Unit_System = 1; // UNITS: the system the program starts in
    // Section "Scale": the profile chart's custom axes (flags 0 off, -1 on).
    std::int16_t X_Custom = 0;
    std::int16_t Y_Custom = 0;
    float X_Max = 0;
    float Y_Max = 0;
    float X_Major = 0;
    float Y_Major = 0;
    float X_Minor = 0;
    float Y_Minor = 0;
    // Section "Dir".
    std::string Init_Drive; // INITIALDRIVE: the volume of the default data folder
    std::string Init_Dir;   // INITIALDIR: the default data folder
    std::string Excel_Path; // EXCELPATH: folder of the spreadsheet program
    // Section "Color".
    std::int16_t Dens_Color = 0; // DENSCOLOR: print densograms in colour
    // Section "StartPos": the main window's placement, in twips.
    std::int32_t Start_Top = 0;
    std::int32_t Start_Left = 0;
    std::int32_t Start_Bottom = 0; // the height, not the bottom edge
    std::int32_t Start_Right = 0;  // the width, not the right edge
    std::int16_t Start_Place = 0;  // 0 normal, 1 minimised, 2 maximised
    // Section "FTPHost".
    std::string Data_URL; // FTPHOST: base address of the test-data download
    // Section "PrintFont".
    std::string Title_Font = "Times New Roman"; // MAIN
    std::string Body_Font = "Arial";            // SUB
    // Sections "Histogram" and "Densogram".
    bool Hist_Pct = true;        // PERCENT: histograms in percent
    bool Dens_Multi = true;      // TYPE: multi-colour densogram
    std::int16_t Distort_3D = 2; // 3D: distortion factor of the 3-D view
};

} // namespace olpra
