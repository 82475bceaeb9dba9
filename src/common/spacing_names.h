// The names of the spacing types, as captions, lists, entries and reports
// show them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace olpra {

// The name of spacing type Type (1 Rectangular to 7 Double Row); an Offset
// spacing whose "Repeating" box is ticked (Repeat_Offset 1) is a "Repeating
// Offset".  Every caller passes its own evaluation's choice, so that no
// window's tick names another window's spacing.  Empty for any other code.
inline std::string Spc_Type_Name(std::int16_t Type, std::int16_t Repeat_Offset = 0) {
    static const std::array<const char*, 8> Names{
        "",       "Rectangular", "Triangular",  "Equilateral",
        "Offset", "Single Row",  "Single Head", "Double Row"};
    if (Type < 1 || Type > 7) {
        return {};
    }
    if (Type == 4 && Repeat_Offset == 1) {
        return "Repeating Offset";
    }
    return Names[static_cast<std::size_t>(Type)];
}

} // namespace olpra
