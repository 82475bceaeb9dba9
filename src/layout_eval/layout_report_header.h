// The parts that the layout reports share: the header (organisation and
// sub-heading), the table of the distinct sprinklers and the statistics
// block.  They draw on a canvas (the printer, or a recorder in tests) and
// read the layout's own results.
#pragma once

#include <cstdint>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// The organisation's name and the sub-heading, centred; clears Print_Err,
// or sets it after reporting a printer failure (the document ended).
// Leaves the printer in twips at the left edge below the sub-heading, in
// Title_Font at 10 points, not bold.
void Print_Layout_Header(platform::Canvas& Printer, Program_State& State);

// The numbered table of the distinct profiles at the current position, in
// the report scale (-5, 0)-(90, 75); nothing while Print_Err is set.
// Leaves the position two rows below the table, at the left edge.
void Print_Sprinkler_Table(platform::Canvas& Printer, const Program_State& State);

// The statistics block at the current position, in the report scale, for a
// coverage of Width x Height points at Grid_Refine points per unit.
void Print_Layout_Stats(platform::Canvas& Printer, const Program_State& State, std::int32_t Width,
                        std::int32_t Height, std::int16_t Grid_Refine);

} // namespace olpra
