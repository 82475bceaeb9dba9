/*
 * Tests conversion between the single-byte code page and UTF-8 in both directions through
 * Cp1252_To_Utf8 and Utf8_To_Cp1252. Paired tables are checked each way, a string of all 256 bytes
 * must survive a round trip, and a separate table fixes how the encoder replaces what it cannot
 * represent.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>

namespace olpra {
namespace {

using namespace std::string_literals;

// The characters of the bytes 0x80 to 0x9F, written out independently of the
// table in the code.
// clang-format off
const char* const High_Chars[32] = {
    /* 0x80 */ "€", "\u0081", "‚", "ƒ", "„", "…", "†", "‡",
    /* 0x88 */ "ˆ", "‰", "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
    /* 0x90 */ "\u0090", "‘", "’", "“", "”", "•", "–", "—",
    /* 0x98 */ "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ",
};
// clang-format on

TEST(Cp1252, DecodesTheHighControlRange) {
    for (int I = 0; I < 32; ++I) {
        // Byte 0x80 + I, so I = 0 gives 0x80 and I = 31 gives 0x9F; the hex in the message names
        // the failing byte.
        const std::string Byte(1, static_cast<char>(0x80 + I));
        EXPECT_EQ(Cp1252_To_Utf8(Byte), High_Chars[I]) << "byte 0x" << std::hex << 0x80 + I;
        EXPECT_EQ(Utf8_To_Cp1252(High_Chars[I]), Byte) << "byte 0x" << std::hex << 0x80 + I;
    }
}

struct Text_Case {
    std::string Bytes;
    std::string Utf8;
};

TEST(Cp1252, DecodesAndEncodesText) {
    const Text_Case Cases[] = {
        {"", ""},
        {"plain ASCII 0-9 ~", "plain ASCII 0-9 ~"},
        {"a\0b\x7F"s, "a\0b\x7F"s},
        {"\xA0", "\u00A0"},
        {"\xB0"
         "C",
         "°C"},
        {"Caf\xE9 \x80"
         "5",
         "Café €5"},
        {"\xC4\xD6\xDC\xDF", "ÄÖÜß"},
        {"\xFF", "ÿ"},
    };
    // Each pair must hold both ways, so the empty string and the embedded NUL must also pass
    // through unchanged.
    for (const auto& C : Cases) {
        EXPECT_EQ(Cp1252_To_Utf8(C.Bytes), C.Utf8) << C.Utf8;
        EXPECT_EQ(Utf8_To_Cp1252(C.Utf8), C.Bytes) << C.Utf8;
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string All;
    // All 256 byte values in order, so a round trip that drops or merges any byte changes the
    // result.
    for (int B = 0; B < 256; ++B) {
        All.push_back(static_cast<char>(B));
    }
    const std::string Utf8 = Cp1252_To_Utf8(All);
    EXPECT_EQ(Utf8_To_Cp1252(Utf8), All);
}

struct Replace_Case {
    const char* Name;
    std::string Utf8;
    std::string Expected;
};

TEST(Cp1252, ReplacesWhatItCannotEncode) {
    const Replace_Case Cases[] = {
        // Valid characters the code page does not hold: one each.
        {"Chinese", "a中b", "a?b"},
        {"emoji", "\xF0\x9F\x98\x80", "?"},
        {"Latin Extended", "Ā", "?"},
        {"C1 control whose byte is the euro sign", "\u0080", "?"},
        {"C1 control whose byte is a quote", "\u0091", "?"},
        // Bytes that are not UTF-8.
        {"lone continuation byte", "\x80", "?"},
        {"invalid lead byte",
         "a\xFF"
         "b",
         "a?b"},
        {"sequence cut at the end", "a\xC3", "a?"},
        {"sequence cut before a character",
         "\xE2\x82"
         "x",
         "?x"},
        {"sequence cut before another", "\xE2\x82\xC3\xA9", "?\xE9"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three-byte", "\xE0\x80\xAF", "???"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Utf8_To_Cp1252(C.Utf8), C.Expected) << C.Name;
    }
    // The second argument replaces the default '?', so the CJK character and the stray 0x80 byte
    // each become '_'.
    EXPECT_EQ(Utf8_To_Cp1252("a中\x80", '_'), "a__");
}

} // namespace
} // namespace olpra
