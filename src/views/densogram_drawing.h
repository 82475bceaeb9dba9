// The densogram: the picture of one overlapped application-rate pattern.
// Every computed cell is painted in the colour of its rate (blue shades, or
// one class of the 46-colour palette per millimetre per hour), the mirrored
// parts of the pattern are copied strip by strip, the laterals and heads are
// marked over it, the driest and wettest SC windows are outlined, and the
// multi-colour densogram gets its legend.  Used by every command that opens
// a densogram window.
#pragma once

#include <QColor>

class QTableWidget;

#include <array>
#include <cstdint>
#include <string>

#include "common/state.h"
#include "reports/densogram_report.h"
#include "reports/report_frame.h"

namespace olpra {

namespace platform {
class Canvas;
class Picture_Box;
} // namespace platform

inline const QColor Head_Colour(2, 96, 12);
inline const QColor Driest_Colour(255, 0, 0);
inline const QColor Wettest_Colour(0, 128, 128);

// Whether a grid value is a rate in inches per hour: English data shown in
// English units.
bool Rates_In_Inches(float Depth_Factor, std::int16_t Value_Round);

// The multi-colour class of a rate: its millimetres per hour rounded (halves
// to even), 45 for anything above 44.5, 0 for nothing or less.
int Rate_Class(float Value, float Depth_Factor, std::int16_t Value_Round);

// The blue shade of a value: (K, K, 255) with K = 255 - Dens_Scale x value
// rounded (halves to even), at least 0.
QColor Blue_Shade(float Value, float Dens_Scale);

// Everything the drawing reads, taken from the evaluation when the drawing
// starts.
struct Densogram_Drawing {
    const Grid_State* Grid = nullptr;        // the pattern as drawn (refined or not)
    const Spacing_Inputs* Spacing = nullptr; // distances as the pattern uses them
    const Stat_Results* Stats = nullptr;     // SC windows, in unrefined cells
    int Cell = 6;                            // c: pixels per cell, even, at least 2
    // The data kind the marks follow: 1 for a profile and for every
    // part-circle source, 2 for a full-circle grid.
    std::int16_t Draw_Source = Source_Profile;
    // The data kind of the evaluation (profile or grid).
    std::int16_t Saved_Source = Source_Profile;
    std::int16_t Chk_Offset = 0; // the "Repeating" box
    float Arc = 360;             // the sprinkler's arc in degrees
    // Single Head of a grid: the head's cell in the pattern as drawn (after
    // a refinement, the refined cell of the head's cell).
    std::int16_t Head_Row = 0;
    std::int16_t Head_Col = 0;
    bool Multi = true;
    const std::array<std::uint32_t, 46>* Palette = nullptr;
    float Depth_Factor = 1;
    std::int16_t Value_Round = 1000;
    std::string Depth_Format = "0.000 ";
    float Data_Max = 0; // the largest value of the pattern, above 0

    // Picture quantities.
    int Width() const;  // W: the whole pattern, mirrored copies included
    int Height() const; // H
    int Refine() const { return Grid->Grid_Refine; }
};

// The size the densogram picture needs: the pattern, two cells of margin on
// every side and two pixels of border.
int Densogram_Picture_Width(const Densogram_Drawing& D);
int Densogram_Picture_Height(const Densogram_Drawing& D);

// Sizes the picture, sets its user scale (the pattern from (0, 0), one unit
// per pixel, a margin of two cells around it) and clears it to white.
void Prepare_Densogram_Picture(platform::Picture_Box& Pic, const Densogram_Drawing& D);

// The computed cells, each filling exactly its own c x c pixels, cell (i, j)
// from ((j - 1) c, (i - 1) c) to (j c - 1, i c - 1).  Returns Dens_Scale
// (255 / Data_Max).
float Draw_Densogram_Cells(platform::Canvas& Pic, const Densogram_Drawing& D);

// The mirrored parts: cell-wide strips of the picture, on the cells' own
// boundaries, copied in reverse order across the pattern's right edge, then
// cell-high strips across its bottom edge, so that every pixel of a mirrored
// cell has its source cell's colour.  The column and row at each seam appear
// twice.
void Mirror_Densogram(platform::Picture_Box& Pic, const Densogram_Drawing& D);

// The dotted laterals and the head dots of the spacing type (Single Head has
// none here).
void Draw_Laterals_And_Heads(platform::Canvas& Pic, const Densogram_Drawing& D);

// The driest (red) and wettest (dark cyan) SC windows, 2 pixels wide, and
// their keys.  Single Head has none: its driest key is only cleared.
void Draw_SC_Windows(platform::Canvas& Pic, platform::Picture_Box& Pic_SC,
                     platform::Picture_Box& Pic_SCHigh, const Densogram_Drawing& D);

// The frame of a key picture, 4 units inside its edge, 2 pixels wide.
void Draw_Key_Frame(platform::Picture_Box& Key, const QColor& Colour);

// The multi-colour legend: three columns of fifteen classes, 37 by 17
// pixels each, labelled with the class's rate in display units.
void Draw_Legend(platform::Picture_Box& Pic_Clrs, const Densogram_Drawing& D);

// The legend text of class K: its rate in display units in the depth format.
std::string Legend_Label(int K, const Densogram_Drawing& D);

// Single Head: the part of a part-circle pattern outside the sprinkler's arc
// whitened, then the head dot.
void Draw_Single_Head(platform::Canvas& Pic, const Densogram_Drawing& D);

// The whole drawing, in order; the picture keeps it as its persistent image.
// Returns Dens_Scale.
float Draw_Densogram(platform::Picture_Box& Pic, platform::Picture_Box& Pic_SC,
                     platform::Picture_Box& Pic_SCHigh, platform::Picture_Box& Pic_Clrs,
                     const Densogram_Drawing& D);

// The statistics line of an overlap evaluation: CU, DU, the mean rate and the
// SC; for single and double rows with a full-circle record of known flow the
// share of the theoretical rate that the pattern holds; the arc note.
std::string Densogram_Stats_Line(const Program_State& State);

// The value table: every cell of the whole pattern in the depth format, the
// mirrored copies written from the computed cells (the column and row next
// to each seam repeat), rows and columns numbered in the headers.  A
// part-circle Single Head shows 0 outside its arc and at its centre.
void Fill_Value_Table(QTableWidget& Table, const Grid_State& G, const std::string& Depth_Format,
                      std::int16_t Spc_Type, float Arc);

} // namespace olpra
