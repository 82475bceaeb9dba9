/*
 * Builds and trims blank-padded text fields. Padding cuts or fills to an exact width, and trimming
 * returns views into the caller's text without copying it.
 */
#include "common/fixed_text.h"

namespace olpra {

std::string Pad_Field(std::string_view Text, std::size_t Width) {
    // Cutting before resizing keeps the result exactly Width long either way: "ab" at width 4
    // gives "ab  ", and "abcdef" gives "abcd".
    std::string Field(Text.substr(0, Width));
    Field.resize(Width, ' ');
    return Field;
}

std::string_view Trim_Trailing_Blanks(std::string_view Text) {
    const std::size_t Last = Text.find_last_not_of(' ');
    return Last == std::string_view::npos ? std::string_view{} : Text.substr(0, Last + 1);
}

std::string_view Trim_Blanks(std::string_view Text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const std::size_t First = Text.find_first_not_of(Blanks);
    if (First == std::string_view::npos) {
        return {};
    }
    const std::size_t Last = Text.find_last_not_of(Blanks);
    return Text.substr(First, Last - First + 1);
}

} // namespace olpra
