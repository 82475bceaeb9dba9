// The sliding-window view's computations and drawings: the scheduling
// coefficient of the current overlap pattern over windows of 1 %, 5 % and
// 10 % of one head-by-lateral spacing, each size drawn as a table of six
// values and a square naming the area the window covers.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// The three window sizes as fractions of one spacing's area, in 32-bit
// floats (0.01 so lies just below one hundredth).
inline constexpr std::array<float, 3> Slide_Fractions{0.01f, 0.05f, 0.1f};

// The width of one pattern cell along the distance between heads, Head_Spc
// over Mirror_Cols x Grid_Cols, in single precision; 0 without columns.
float Slide_Cell_Width(float Head_Spc, std::int16_t Mirror_Cols, std::int16_t Grid_Cols);

// The wanted cell count of a window of Fraction of one spacing area, the
// spacing counted in square cells of Slide_Cell_Width: (Head_Spc / c) x
// Lat_Spc / c x Fraction, rounded with halves to even; 0 when the cell width
// is 0.
std::int16_t Slide_Window_Cells(float Head_Spc, float Lat_Spc, std::int16_t Mirror_Cols,
                                std::int16_t Grid_Cols, float Fraction);

// Runs the SC search for window size I (1 to 3) over Grid as Spacing uses it
// (Single Row with its distances exchanged), leaving the results in Stats,
// and stores the driest and wettest means and the window's columns and rows
// in items 1 to 4 of Table's row I.
void Compute_Slide_Size(const Grid_State& Grid, const Spacing_Inputs& Spacing,
                        const Test_Info_Rec& Cur_Test, Stat_Results& Stats,
                        Slide_Table_Array& Table, int I);

// "Critical 1% Window Size" for the fraction 0.01.
QString Slide_Frame_Caption(float Fraction);

// The values one table shows.
struct Slide_Table_Values {
    float Mean = 0;
    float SC = 0;
    float Dry_Mean = 0;
    float Wet_Mean = 0;
};

// The twelve texts of one table in the order they are printed: for each row
// (mean, driest window, wettest window) the left label, the left value, the
// right label and the right value.  The "% of Mean" values read "N/A" when
// the mean is 0.
std::array<QString, 12> Slide_Table_Texts(const Slide_Table_Values& Values, const Unit_Set& Units);

// Draws one table on Pic, scaled from x = 1 (left) to 5 (right) and y = 1
// (top) to 4 (bottom): labels from x = 1 and 3, values ending at x = 2.8 and
// 4.8; the SC ends where a "%" after it would, so that its last digit lines
// up with the percentages below it.  Nothing else is drawn or cleared.
void Draw_Slide_Table(platform::Canvas& Pic, const Slide_Table_Values& Values,
                      const Unit_Set& Units);

// "16M ²": the area of a window of Rows x Cols cells of width Cell_Width, in
// whole square units.
QString Slide_Area_Text(float Cell_Width, int Rows, int Cols, const std::string& Dist_Mark);

// Clears Pic and prints Text once, centred in its default scale.
void Draw_Slide_Area(platform::Canvas& Pic, const QString& Text);

} // namespace olpra
