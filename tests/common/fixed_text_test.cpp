/*
 * Tests three helpers for fixed-width text: Pad_Field cuts or space-pads a string to an exact
 * width, Trim_Trailing_Blanks drops only trailing spaces, and Trim_Blanks strips spaces, tabs,
 * carriage returns and line feeds from both ends.
 */
#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace olpra {
namespace {

struct Pad_Case {
    std::string Text;
    std::size_t Width;
    std::string Expected;
};

TEST(Fixed_Text, PadFieldCutsOrPadsToTheWidth) {
    // The last case builds its strings with explicit lengths so the embedded zero byte survives;
    // padding counts it as an ordinary character.
    const Pad_Case Cases[] = {
        {"abc", 5, "abc  "}, {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},   {"", 2, "  "},
        {"abc", 0, ""},      {std::string("a\0b", 3), 4, std::string("a\0b ", 4)},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Pad_Field(C.Text, C.Width), C.Expected) << '"' << C.Text << "\" " << C.Width;
    }
}

struct Trim_Case {
    const char* Text;
    const char* Expected;
};

TEST(Fixed_Text, TrimTrailingBlanksRemovesOnlyTrailingBlanks) {
    const Trim_Case Cases[] = {
        {"ab  ", "ab"},     {"  ab", "  ab"}, {"a b ", "a b"}, {"ab\t", "ab\t"},
        {"ab \r", "ab \r"}, {"   ", ""},      {"", ""},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Trim_Trailing_Blanks(C.Text), C.Expected) << '"' << C.Text << '"';
    }
}

TEST(Fixed_Text, TrimBlanksRemovesBlanksTabsAndLineEnds) {
    // Vertical tab and form feed are not among the stripped characters, so the last case comes
    // back unchanged.
    const Trim_Case Cases[] = {
        {" \t\r\nab c\n\r\t ", "ab c"},
        {"x", "x"},
        {"  x", "x"},
        {"x\r\n", "x"},
        {" \t\r\n", ""},
        {"", ""},
        {"\vx\f", "\vx\f"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Trim_Blanks(C.Text), C.Expected) << '"' << C.Text << '"';
    }
}

} // namespace
} // namespace olpra
