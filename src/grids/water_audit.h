// The water-audit dialog: the layout and spacings of the system that watered
// a grid without a head, kept as the grid's 40-character audit record.
#pragma once

#include <string>

#include "common/state.h"

class QWidget;

namespace olpra {

// Shows the dialog modally, its boxes and layout taken from Audit_Record of
// State when that is not empty.  OK sets Audit_Record and Spc_Type; closing
// it otherwise changes neither.  True after OK.
bool Run_Water_Audit(Program_State& State, QWidget* Entry_Window);

} // namespace olpra
