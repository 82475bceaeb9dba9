// The working windows that the main window opens, made known to it.
#pragma once

#include "common/state.h"

namespace olpra {

class TEMBRIKA;

// Registers every working window that exists with the main window's File
// menu, start labels and command line.
void Register_Working_Windows(TEMBRIKA& Main, Program_State& State);

} // namespace olpra
