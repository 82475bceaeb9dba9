// The three ways the comparison list changes: an entry appended, the list
// cleared, the list replaced by the two entries of a comparison file.
#pragma once

#include "common/compare_state.h"

namespace olpra {

// Appends Entry as entry Compare_Count + 1; false (nothing changed) when the
// list already holds the most entries its 16-bit count can number.
bool Append_Compare_Entry(Compare_State& List, const Compare_Entry& Entry);

// Empties the list: no entries, only the empty entry 0.
void Clear_Compare_List(Compare_State& List);

// The list becomes exactly First and Second, as entries 1 and 2.
void Replace_Compare_List(Compare_State& List, const Compare_Entry& First,
                          const Compare_Entry& Second);

} // namespace olpra
