// The printed 3-D view of a densogram window: one page with the report
// header, the statistics box (not for Single Head) and, below them, the
// relief of the window's value table over a green base, with the sprinkler
// markers and the driest (red) and wettest (yellow, dashed) SC windows.
//
// The relief is the screen's (three_d.h) in a coordinate system fitted to
// the page: x from -4 at the left edge to 0.2 N_r + N_c + 4 at the right
// edge, y from Yt at the top to Yb at the bottom, where E is the printable
// height in drawing units for a relief 0.4 x N_r / N_c of the page's width
// deep, Yt = -0.3 E and Yb = Yt + E (each rounded, halves to even).  The
// top 30 % of the page is so left to the header.  The relief is not fitted
// to the distortion factor: with a large factor a high value near the last
// column may run past the right edge.
#pragma once

#include <QColor>

#include <optional>

#include "common/state.h"
#include "platform/canvas.h"
#include "views/three_d.h"

namespace olpra {

// The base on paper, a lighter green than on the screen.
inline const QColor Printed_Base_Colour(0, 120, 20);

// The page's coordinate system for a table of Cols x Rows on a printable
// area of Width x Height device pixels: left, top, right, bottom.  None when
// the table or the area is empty.
struct Printed_Relief_Scale {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};
std::optional<Printed_Relief_Scale> Printed_Relief_Scale_For(int Cols, int Rows, double Width,
                                                             double Height);

// The radius of the head markers, in x units, on paper Paper_Width twips
// wide printed at Dpi_X dots per inch.
double Printed_Marker_Radius(int Cols, double Paper_Width_Twips, double Dpi_X);

// Prints the page and ends the document.  Marks are the window's own
// evaluation (spacing as typed, source, SC windows); they become the shared
// spacing inputs before the statistics box, which so shows the spacing as
// the window does.  Factor is the distortion factor (1 to 10).  The surface
// and the frame are 4 pixels wide; an all-dry table prints a flat white
// mesh; Single Head has no SC windows, its frame drawn again over the
// surface.
//
// Failures: when the header fails the report stops there (Print_Err set,
// the document ended by the header).  A printer failure later on, or a
// printer without a printable area, is reported as the header does
// ("Printer Error", document ended, Print_Err set).
void Print_3D_View(platform::Canvas& Printer, Program_State& State, const Relief_Table& Table,
                   const Relief_Marks& Marks, int Factor);

} // namespace olpra
