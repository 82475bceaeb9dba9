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
class Mdi_Main_Window;
}

class Densogram_Frm;

// Checks and evaluates the spacing, then opens and draws a new densogram
// window.  Null when the command was refused; the reason was shown then.
Densogram_Frm* Show_Densogram(Program_State& State, const Overlap_Command_Inputs& Command,
                              const Result_Services& Services);

} // namespace olpra
