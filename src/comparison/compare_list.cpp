/*
 * Keeps the comparison list one-based: element 0 is an empty placeholder, and after each function
 * the vector holds Compare_Count + 1 elements.
 */
#include "comparison/compare_list.h"

#include <cstdint>
#include <limits>

namespace olpra {

bool Append_Compare_Entry(Compare_State& List, const Compare_Entry& Entry) {
    // Stops at the largest 16-bit value so that the increment below cannot overflow the count.
    if (List.Compare_Count == std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    ++List.Compare_Count;
    // Grows the vector to hold the placeholder plus every entry, so that the new entry's index is
    // the new count.
    List.Compare_List.resize(static_cast<std::size_t>(List.Compare_Count) + 1);
    List.Compare_List[static_cast<std::size_t>(List.Compare_Count)] = Entry;
    return true;
}

void Clear_Compare_List(Compare_State& List) {
    List.Compare_Count = 0;
    List.Compare_List.assign(1, Compare_Entry{});
}

void Replace_Compare_List(Compare_State& List, const Compare_Entry& First,
                          const Compare_Entry& Second) {
    List.Compare_Count = 2;
    List.Compare_List.assign(3, Compare_Entry{});
    List.Compare_List[1] = First;
    List.Compare_List[2] = Second;
}

} // namespace olpra
