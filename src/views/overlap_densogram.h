// The overlap window's densogram command: evaluates the spacing that the
// window shows and opens a new densogram window drawn for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state.h"
#include "overlap/evaluation.h"
#include "platform/canvas.h"
#include "views/result_frm.h"

namespace olpra {

namespace platform {
class Hourglass;
class Mdi_Main_Window;
} // namespace platform

class Densogram_Frm;

// Checks and evaluates the spacing, then opens and draws a new densogram
// window.  Null when the command was refused; the reason was shown then.
Densogram_Frm* Show_Densogram(Program_State& State, const Overlap_Command_Inputs& Command,
                              const Result_Services& Services);

// Opens and draws a new densogram window for the evaluation the shared state
// holds (overlap, statistics and SC just computed from Source and Inputs):
// refines the pattern once as Slider asks (0 automatic, 1 to 10) and sizes
// its cells to the screen.  A pattern too wide for cells of 2 pixels is
// refused, or drawn with cells of 2 with Smallest_Cell_2; a pattern without
// water is refused.  Null when refused; the reason was shown then, after
// Wait was let go.
Densogram_Frm* Open_Densogram(Program_State& State, const Overlap_Source& Source,
                              const Overlap_Inputs& Inputs, int Slider,
                              const Result_Services& Services,
                              std::optional<platform::Hourglass>& Wait,
                              bool Smallest_Cell_2 = false);

} // namespace olpra
