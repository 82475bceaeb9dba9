// The comparison list: the systems offered to the system comparison, in the
// order in which they were added.  It lives in memory only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace olpra {

// The System_Type of an entry that comes from a layout.
inline constexpr std::int16_t Layout_System_Type = 6;

struct Compare_Entry {
    // The name the system is shown under, in code page 1252 like the record
    // fields it is made of.
    std::string Description;
    std::string Spacing_Text;   // "40.0 x 35.0", or the layout's extent
    float SC = 0;               // scheduling coefficient, two decimals
    std::string SC_Window_Text; // " (5%)", or the layout's window area
    std::int16_t System_Type = 0;
    // An Offset entry whose "Repeating" box was ticked: 1.  Kept in memory
    // only (the comparison file stores the type alone), for the entry's
    // configuration name.
    std::int16_t Repeat_Offset = 0;

    bool operator==(const Compare_Entry&) const = default;
};

struct Compare_State {
    // Entries 1 to Compare_Count; entry 0 exists once anything was added and
    // stays empty.  No element at all before the first change.
    std::vector<Compare_Entry> Compare_List;
    std::int16_t Compare_Count = 0;
};

} // namespace olpra
