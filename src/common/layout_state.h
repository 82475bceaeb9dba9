// The layout designer's program-wide variables: one layout at a time (its
// grid, drawing and placed sprinklers), the six sprinkler types with their
// selection lists, the placement options and the layout's own evaluation
// results.  In memory a flag is a bool; the layout and list files store it
// as -1 (true) or 0 (false).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/array2d.h"
#include "common/test_info_rec.h"
#include "common/unit_set.h"

namespace olpra {

// Every angle of the layout designer is computed with this value of pi.
inline constexpr float Lay_Pi = 3.141593f;
inline constexpr float Lay_Two_Pi = 6.283186f;

// The six sprinkler types, numbered the same everywhere (list, tool, type).
inline constexpr int Spr_Type_Count = 6;
enum : std::int16_t {
    Quarter_Circle = 0,
    Half_Circle = 1,
    Variable_Arc = 2,
    Full_Circle = 3,
    Half_Strip = 4,
    Full_Strip = 5,
};
// Nominal arcs in degrees, by type.
inline constexpr std::array<std::int16_t, Spr_Type_Count> Type_Arcs{90, 180, 0, 360, 180, 360};

// Drawing tools (the polygon kinds).
enum : std::int16_t {
    Tool_Bordered_Polygon = 0,
    Tool_Polygon = 1,
    Tool_Line = 2,
};

// Shapes: radial types 0 to 3 keep the start (Shape1) and end (Shape2)
// angle in radians, a negative angle standing for its absolute value with a
// radius drawn to that end; strip types 4 and 5 keep the wetted rectangle's
// extents before the head (Shape1 across, Shape2 down, zero or negative)
// and after it (Shape3, Shape4, zero or positive), in the unit of the strip
// grid's catch spacing.
struct Spr_Type {
    float Shape1 = 0;
    float Shape2 = 0;
    float Shape3 = 0;
    float Shape4 = 0;
    float Rotation = 0; // degrees
    float Radius = 0;   // feet or metres
    // List index of the selected line, a whole number; -1 while none.
    float Sel_Index = -1;
    std::string Description;
    // The test record the selected line gave when it was selected: what the
    // heads placed from it are the test of.
    std::optional<Test_Info_Rec> Selected_Test;

    friend bool operator==(const Spr_Type&, const Spr_Type&) = default;
};

// The data source of one line of a selection list.
struct Spr_List_Entry {
    // Without folder; ".PRF" in any case: a profile file.  As the folder
    // lists it (UTF-8); the list file keeps it in Windows-1252.
    std::string File_Name;
    std::int16_t Record_No = 0; // record within a profile file

    friend bool operator==(const Spr_List_Entry&, const Spr_List_Entry&) = default;
};

// One placed sprinkler.
struct Layout_Sprinkler {
    float X = 0; // grid units from the left edge
    float Y = 0; // grid units from the top edge, growing downward
    std::int16_t Type_Index = 0;
    std::int16_t Rotation = 0; // whole degrees
    float Shape1 = 0;
    float Shape2 = 0;
    float Shape3 = 0;
    float Shape4 = 0;
    // The data file's name as the folder lists it (UTF-8); the layout file
    // keeps it in Windows-1252.
    std::string Profile_File;
    std::int16_t Record_No = 0;
    float Radius = 0;         // feet or metres
    float Run_Time_Pct = 100; // percent of the full-circle run time
    std::string Description;
    // The test record the head was placed with, as its data file held it
    // then; none until the window has read it (a head of a layout file is
    // the test its record holds when the window first reads it).  The
    // layout file does not keep it.
    std::optional<Test_Info_Rec> Placed_Test;

    friend bool operator==(const Layout_Sprinkler&, const Layout_Sprinkler&) = default;
};

// One report row per placed sprinkler.
struct Spr_Report_Rec {
    std::string Sprinkler_Name;  // 20 characters
    std::string Sprinkler_Model; // 5 characters
    std::string Nozzle_Size;     // 20 characters
    float Pressure = 0;          // as stored in the data
    float Arc = 0;               // degrees
    std::int16_t Profile_No = 0;
    std::int16_t Tested_Flag = 0;

    friend bool operator==(const Spr_Report_Rec&, const Spr_Report_Rec&) = default;
};

// A loose drawing point: Join is -1 when a line joins the point before it
// to this one, 0 when this one starts a new line.
struct Draw_Point {
    float X = 0;
    float Y = 0;
    float Join = 0;

    friend bool operator==(const Draw_Point&, const Draw_Point&) = default;
};

// One entry of the packed polygon list: a header (corner count, tool) or a
// corner (x, y).
struct Poly_Pair {
    float First = 0;
    float Second = 0;

    friend bool operator==(const Poly_Pair&, const Poly_Pair&) = default;
};

// What the layout's last evaluation found, kept for the layout's own
// repaints, read-outs and reports; no other window changes it.
struct Layout_Results {
    float Stat_Mean = 0;
    float Stat_Min = 0;
    float Stat_Max = 0;
    float Stat_DU = 0;
    float Stat_CU = 0;
    // -1 while none was computed for the view shown, 0 when the search found
    // no window wholly inside the irrigated area.
    float Stat_SC = -1;
    // The window's extent in cells (Win_Rows 0 while no window was found)
    // and the zero-based first column and row of the driest and the wettest
    // window.
    std::int16_t Win_Rows = 0;
    std::int16_t Win_Cols = 0;
    std::int16_t Dry_Col = 0;
    std::int16_t Dry_Row = 0;
    std::int16_t Wet_Col = 0;
    std::int16_t Wet_Row = 0;
    // The SC window's size as the SC dialog took it (square feet or metres)
    // and the area of the window the search used: its cells times the
    // square of one unit's length.
    float SC_Typed_Area = 0;
    float Lay_SC_Area = 0;
};

struct Layout_State {
    // ---- The six types and their lists --------------------------------------
    std::array<Spr_Type, Spr_Type_Count> Spr_Types{};
    // Row t holds the sources of the lines of type t's list, in list order.
    std::array<std::vector<Spr_List_Entry>, Spr_Type_Count> Spr_Lists{};
    // The display texts of the lines, parallel to Spr_Lists.
    std::array<std::vector<std::string>, Spr_Type_Count> Spr_List_Texts{};
    // Every list holds at most List_Max + 1 lines.
    std::int16_t List_Max = 0;

    // ---- The grid ------------------------------------------------------------
    std::int32_t Lay_Width = 0; // grid units, 1 to 200; 0 before the first layout
    std::int32_t Lay_Height = 0;
    float Unit_Length = 1.0f; // feet or metres per grid unit
    // The layout window's own unit system, 1 English or 2 metric: the
    // program's at the window's load, changed only by the window's own unit
    // switch and by Open, which takes the system an opened layout's heads
    // were placed in.  The window labels, evaluates and prints in it,
    // whatever another window switched the program's units to since.
    std::int16_t Lay_Unit_System = 1;
    std::int16_t Point_Size = 10;    // canvas pixels per grid unit, 6 to 15
    std::int16_t Set_Point_Size = 0; // the layout's own point size
    std::int16_t Border_Units = 3;   // canvas margin in grid units
    float Divisions = 1.0f;          // snapping step: 0.1, 0.5 or 1.0

    // ---- The drawing ------------------------------------------------------------
    // Points 1 to Num_Pts(); entry 0 is never used.
    std::vector<Draw_Point> Draw_Pts = std::vector<Draw_Point>(1);
    int Num_Pts() const { return static_cast<int>(Draw_Pts.size()) - 1; }
    // The closed polygons packed one after another from index 0: a header
    // (n, tool), then n + 1 corners, the last repeating the first.  With no
    // polygon it holds the single pair at index 0, which nothing reads.
    std::vector<Poly_Pair> Poly_Info = std::vector<Poly_Pair>(1);
    std::int16_t Num_Poly = 0;

    // ---- Coverage: indexed (x, y), x from -1 to Lay_Width + 1 and y from -1
    // to Lay_Height + 1; -1 outside the irrigated area or blocked.
    Array2D<std::int16_t> Cell_Map;

    // ---- The placed sprinklers: 1 to Lay_Head_Count(); entry 0 is unused.
    std::vector<Layout_Sprinkler> Lay_Heads = std::vector<Layout_Sprinkler>(1);
    int Lay_Head_Count() const { return static_cast<int>(Lay_Heads.size()) - 1; }
    // Report rows, row i for Lay_Heads[i]; row 0 unused.
    std::vector<Spr_Report_Rec> Head_Info = std::vector<Spr_Report_Rec>(1);
    // The number of distinct profiles the last evaluation met; a head's
    // Profile_No counts them.
    std::int16_t Num_Profiles = 0;
    // The head the pointer tool picked; -1 when none.
    std::int16_t Picked_Head = -1;

    // ---- Phases and the layout's file --------------------------------------------
    bool Layout_Open = false;
    bool Place_Phase = false;
    bool Dens_View = false;
    bool Lay_Saved = false;
    bool Lay_Cancel = false;
    // The grid-size dialog changes the open layout's grid.
    bool Grid_Resize = false;
    // The coverage copy of the reports is at print resolution.
    bool Lay_Refined = false;
    std::string Layout_File; // full path; empty for a layout never saved
    // The data folder of the layout window: its list file holds the lists,
    // and the lists' lines and the placed heads name data files there.  The
    // shared data folder at the window's load; only the window's own folder
    // commands (Data Directory, Open of a layout in another folder) change
    // it, whatever other windows make the shared data folder since.
    std::string Lay_Dir;

    // ---- Placement options and fills ------------------------------------------
    bool Outside_Place = false;
    bool Auto_Rotate = true;
    std::int16_t Rot_Degree = 0;
    std::int16_t Cur_Spr_Type = 0;
    std::int16_t Cur_Type_Arc = 90;
    float Fill_Dist_Across = 0; // grid units
    float Fill_Dist_Down = 0;
    float Offset_Dist = 0;
    // The heads the fills placed, for Backup.
    std::int16_t Fill_Count = 0;
    std::int16_t Last_Step_Fill = 0;
    // Where the last head was placed by a press.
    float Last_Place_X = 0;
    float Last_Place_Y = 0;

    // ---- Search -------------------------------------------------------------
    std::int16_t Srch_Type = 0;
    std::int16_t Srch_Arc = 90;
    bool Srch_Grids = false;
    bool Srch_Profiles = false;
    bool Srch_All_Arcs = false;

    // ---- The layout's own evaluation results ----------------------------------
    Layout_Results Results;
    // The unit set the results were computed in.
    Unit_Set Result_Units;
    // The printed densogram numbers the heads.
    bool Identify_Heads = false;
};

} // namespace olpra
