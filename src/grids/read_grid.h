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

struct Grid_Load_Failure;

// Tells the user why a grid file was not read, as Read_Grid_File does.
void Report_Grid_Load_Failure(const Grid_Load_Failure& Failure);

} // namespace olpra
