// What an evaluated layout shows: its statistics and scheduling
// coefficient, kept in the layout's own results, the texts of the status
// labels and the rate table, and the colours of its densogram cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/layout_state.h"
#include "common/unit_set.h"

namespace olpra {

// Whether the layout has a cell to count: one at 0 or above in rows 1 to
// Lay_Height and columns 1 to Lay_Width.
bool Has_Irrigated_Cells(const Layout_State& Lay);

// Whether the layout holds the figures of a finished evaluation: results
// computed in a unit set.  An evaluation that fails leaves none
// (Clear_Layout_Results), so that nothing shows or prints the figures of an
// earlier run as if they were this one's.
bool Has_Layout_Results(const Layout_State& Lay);
void Clear_Layout_Results(Layout_State& Lay);

// DU, CU and the minimum, mean and maximum rate of the layout's Cell_Map
// into Lay.Results, with Result_Units = Units; the SC results are cleared
// (Stat_SC -1, no window).
void Calc_Layout_Results(Layout_State& Lay, const Unit_Set& Units);

// The SC search for a window of Typed_Area square units, on the results of
// the last Calc_Layout_Results: the window, SC_Typed_Area, Lay_SC_Area and
// Stat_SC.
void Calc_Layout_SC_Results(Layout_State& Lay, float Typed_Area);

// "DU = 81% CU = 90%".
std::string Uniformity_Text(const Layout_Results& R);
// "DU = 81% CU = 90% SC = 1.4"; "DU = 81% CU = 90% No window fits" when
// the search found no window inside the irrigated area (its SC stays 0).
std::string SC_Status_Text(const Layout_Results& R);

// Whether the last SC search found no window wholly inside the irrigated
// area.
bool No_SC_Window_Fits(const Layout_Results& R);

// The SC window's area for the report's heading, in square units: the
// window the search used, or, when none fits, the area typed for it.
float SC_Heading_Area(const Layout_Results& R);
// "Appl Rate(In/Hr): Min 0.250 , Mean 0.500 , Max 0.750 ".
std::string Rate_Text(const Layout_Results& R, const Unit_Set& Units);

// A rate-table cell: the value over Depth_Round in Depth_Format, or "----"
// for a negative value.
std::string Rate_Cell_Text(std::int16_t Value, const Unit_Set& Units);

// The densogram view's read-out at the layout point (X, Y): the text of
// the point whose cell lies under it (each point's cell reaches half a
// unit either way; the margins hide the outer halves of the edge cells),
// as the rate table shows it.  Nothing when (X, Y) lies outside the drawn
// cells, 0 to Lay_Width across and 0 to Lay_Height down.
std::optional<std::string> Densogram_Read_Out(const Layout_State& Lay, double X, double Y);

// The multi-colour class (0 to 45) of a stored value: the rate in
// millimetres per hour, rounded (halves to even) and limited.
int Palette_Class(std::int16_t Value, const Unit_Set& Units);
// The blue-shade level (0 to 255) of a stored value under the largest
// value Max of the grid.
int Blue_Level(std::int16_t Value, std::int16_t Max);

// The densogram's pixels per unit for a slider value 0 to 10, and the
// slider's tip.
std::int16_t Densogram_Point_Size(int Slider_Value);
std::string Slider_Tip(int Slider_Value);

} // namespace olpra
