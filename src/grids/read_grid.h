// The grid reader as the windows use it: reads a grid file into the shared
// state, or tells the user why it could not (two beeps and the file's name
// followed by " is not a Grid file", or the failure's own text; title
// "Olpra").
#pragma once

#include <string>

#include "common/state.h"

namespace olpra {

// True when the file was read; on false the message has been shown and the
// shared state is as it was.
bool Read_Grid_File(const std::string& Path, Program_State& State, bool Rescale = true);

} // namespace olpra
