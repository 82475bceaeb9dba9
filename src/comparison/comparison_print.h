// The two printouts of the comparison window: the one-page economic analysis
// of the two chosen systems and a blank field-survey form for a catch-can
// test.  Both draw on a canvas (the printer, or a recorder in tests).
#pragma once

#include <string>

#include "common/compare_state.h"
#include "common/state.h"
#include "comparison/economics.h"
#include "platform/canvas.h"

namespace olpra {

// The configuration text of an entry: its type name ("Layout" for a layout;
// empty for a type without a name), " - " and its spacing text.
std::string Configuration_Text(const Compare_Entry& Entry);

// Prints the economic analysis page of Current against Optional with the
// figures of the last analysis, and ends the document.
void Print_Comparison(platform::Canvas& Printer, Program_State& State, const Compare_Entry& Current,
                      const Compare_Entry& Optional, const Economics& Figures);

// Prints the blank field-survey form and ends the document.
void Print_Audit_Form(platform::Canvas& Printer, Program_State& State);

} // namespace olpra
