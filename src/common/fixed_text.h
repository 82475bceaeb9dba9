// Fixed-width, blank-padded text fields, as records and text files hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace olpra {

// Left-aligns Text in a field of Width characters: a shorter text is padded
// with blanks, a longer one is cut to the width.
std::string Pad_Field(std::string_view Text, std::size_t Width);

// Text without its trailing blanks (only the blank character, as the
// fixed-width fields pad with it).
std::string_view Trim_Trailing_Blanks(std::string_view Text);

// Text without leading and trailing blanks, tabs, carriage returns and line
// feeds.
std::string_view Trim_Blanks(std::string_view Text);

} // namespace olpra
