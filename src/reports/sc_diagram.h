// The spacing diagram over the grid listing: dotted lines along the laterals
// and the edges of the spacing cell, reaching two cells beyond the listing on
// either side, and filled dots on the head positions.  Everything is drawn in
// twips of the printer's default coordinates, on the listing's own geometry.
#pragma once

#include <cstdint>

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// Where the listing stands: cell (i, j) of the printed rows and columns,
// counted from 1, has its text's top left corner at (X0 + j S, Y0 + i S).
struct Listing_Geometry {
    double S = 0;
    double X0 = 0;
    double Y0 = 0;
};

// What the diagram shows and of which pattern.
struct SC_Diagram_Inputs {
    Listing_Geometry Geo;
    int Grid_Rows = 0; // computed rows and columns, before mirror copies
    int Grid_Cols = 0;
    int Mr = 1; // mirror factors in use (1 for a partial listing)
    int Mc = 1;
    std::int16_t Part = 0;       // 1: the partial listing
    std::int16_t Source = 1;     // 1 profile or part circle, 2 full-circle grid
    std::int16_t Spc_Type = 1;   // the spacing type
    std::int16_t Chk_Offset = 0; // the "Repeating" box, 1 ticked
    double Head_Spc = 0;
    double Lat_Spc = 0;
    double Offset_Dist = 0;
    double Pattern_Width = 0;
};

// The radius of a head dot, in twips.
inline constexpr double Head_Dot_Radius = 40;

// The diagram of the one-page listing.  A position that would need a zero
// head spacing (or, for a double row, pattern width) to be found is left out.
// Leaves the fill style solid and the line style solid or dotted.
void Draw_SC_Diagram(platform::Canvas& Printer, const SC_Diagram_Inputs& In);

// The diagram of one half page of a tall full grid (no mirror copies): the
// upper half when Upper, else the lower half.  Part, Source and Chk_Offset
// play no part.
void Draw_SC_Diagram_Half(platform::Canvas& Printer, const SC_Diagram_Inputs& In, bool Upper);

} // namespace olpra
