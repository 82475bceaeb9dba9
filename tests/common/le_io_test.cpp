/*
 * Checks a little-endian byte codec: Le_Writer appends 16- and 32-bit integers, floats, 64-bit
 * currency values, fixed-width text and length-prefixed text to one byte string with no padding
 * between fields, and Le_Reader reads them back in the same order. Each reader get returns an
 * optional; a read past the end empties the optional, sets a failure flag that stays set, and
 * leaves nothing remaining.
 */
#include "common/le_io.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace olpra {
namespace {

using namespace std::string_literals;

TEST(Le_Writer, WritesLittleEndianBytes) {
    struct Case {
        const char* Name;
        // Captureless lambdas in the table convert to this function pointer.
        void (*Write)(Le_Writer&);
        std::string Expected;
    };
    // Expected bytes use the s suffix so zero bytes stay in the string; the var text expectation
    // is split after "\x00" because the hex escape would otherwise swallow the letters a, b and c.
    // Negative values appear in two's complement, so -2 becomes FE FF.
    const Case Cases[] = {
        {"int16", [](Le_Writer& W) { W.Put_Int16(0x1234); }, "\x34\x12"s},
        {"negative int16", [](Le_Writer& W) { W.Put_Int16(-2); }, "\xFE\xFF"s},
        {"int32", [](Le_Writer& W) { W.Put_Int32(0x12345678); }, "\x78\x56\x34\x12"s},
        {"negative int32", [](Le_Writer& W) { W.Put_Int32(-256); }, "\x00\xFF\xFF\xFF"s},
        {"float", [](Le_Writer& W) { W.Put_Float(1.0f); }, "\x00\x00\x80\x3F"s},
        {"negative float", [](Le_Writer& W) { W.Put_Float(-2.5f); }, "\x00\x00\x20\xC0"s},
        {"currency", [](Le_Writer& W) { W.Put_Currency(0x0102030405060708); },
         "\x08\x07\x06\x05\x04\x03\x02\x01"s},
        {"negative currency", [](Le_Writer& W) { W.Put_Currency(-1); }, std::string(8, '\xFF')},
        {"padded text", [](Le_Writer& W) { W.Put_Fixed_Text("ab", 4); }, "ab  "s},
        {"cut text", [](Le_Writer& W) { W.Put_Fixed_Text("abcdef", 3); }, "abc"s},
        {"var text", [](Le_Writer& W) { W.Put_Var_Text("abc"); },
         "\x03\x00"s
         "abc"},
        {"empty var text", [](Le_Writer& W) { W.Put_Var_Text(""); }, "\x00\x00"s},
        {"fields in a row",
         [](Le_Writer& W) {
             // The three fields land back to back: 2 bytes, 2 bytes with one padding space, then 4
             // bytes, 8 in all.
             W.Put_Int16(1);
             W.Put_Fixed_Text("x", 2);
             W.Put_Int32(2);
         },
         "\x01\x00x \x02\x00\x00\x00"s},
    };
    for (const auto& C : Cases) {
        // A fresh writer per case keeps earlier bytes out of the comparison.
        Le_Writer W;
        C.Write(W);
        EXPECT_EQ(W.Bytes(), C.Expected) << C.Name;
    }
}

TEST(Le_Writer, CutsVarTextAt32767Bytes) {
    // At the limit and beyond it the text is cut to 32767 bytes, and the prefix FF 7F is 32767 in
    // little-endian order.
    for (const std::size_t Length : {32767u, 32768u, 40000u}) {
        Le_Writer W;
        W.Put_Var_Text(std::string(Length, 'a'));
        ASSERT_EQ(W.Bytes().size(), 2u + 32767u) << Length;
        EXPECT_EQ(W.Bytes().substr(0, 2), "\xFF\x7F"s) << Length;
    }
}

TEST(Le_Reader, ReadsBackWhatWasWritten) {
    // The longest var text that passes through uncut.
    const std::string Long_Text(32767, 'z');
    const float Tiny = std::numeric_limits<float>::denorm_min();
    Le_Writer W;
    W.Put_Int16(std::numeric_limits<std::int16_t>::min());
    W.Put_Int16(std::numeric_limits<std::int16_t>::max());
    W.Put_Int32(std::numeric_limits<std::int32_t>::min());
    W.Put_Int32(std::numeric_limits<std::int32_t>::max());
    // Equality cannot tell -0.0 from 0.0, so this value is checked by its bits after reading.
    W.Put_Float(-0.0f);
    W.Put_Float(Tiny);
    W.Put_Float(std::numeric_limits<float>::infinity());
    W.Put_Float(0.3048f);
    W.Put_Currency(std::numeric_limits<std::int64_t>::min());
    W.Put_Currency(std::numeric_limits<std::int64_t>::max());
    W.Put_Fixed_Text("ab", 4);
    // Bytes above 0x7F show that var text is carried as raw bytes.
    W.Put_Var_Text("\x80\xFF text");
    W.Put_Var_Text(Long_Text);
    W.Put_Var_Text("");

    Le_Reader R(W.Bytes());
    EXPECT_EQ(R.Get_Int16(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(R.Get_Int16(), std::numeric_limits<std::int16_t>::max());
    // Two 16-bit fields put the position at 4.
    EXPECT_EQ(R.Position(), 4u);
    EXPECT_EQ(R.Get_Int32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(R.Get_Int32(), std::numeric_limits<std::int32_t>::max());
    const auto Neg_Zero = R.Get_Float();
    ASSERT_TRUE(Neg_Zero);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*Neg_Zero), 0x80000000u);
    EXPECT_EQ(R.Get_Float(), Tiny);
    EXPECT_EQ(R.Get_Float(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(R.Get_Float(), 0.3048f);
    EXPECT_EQ(R.Get_Currency(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(R.Get_Currency(), std::numeric_limits<std::int64_t>::max());
    // Fixed text comes back with its padding; the reader does not trim it.
    EXPECT_EQ(R.Get_Fixed_Text(4), "ab  ");
    EXPECT_EQ(R.Get_Var_Text(), "\x80\xFF text");
    EXPECT_EQ(R.Get_Var_Text(), Long_Text);
    EXPECT_EQ(R.Get_Var_Text(), "");
    EXPECT_FALSE(R.Failed());
    EXPECT_EQ(R.Remaining(), 0u);
    EXPECT_EQ(R.Position(), W.Bytes().size());
}

TEST(Le_Reader, KeepsTheBitsOfANaN) {
    Le_Writer W;
    // NaN never compares equal, even to itself, so the value is built from its bits and checked by
    // them.
    W.Put_Float(std::bit_cast<float>(0x7FC12345u));
    Le_Reader R(W.Bytes());
    const auto Value = R.Get_Float();
    ASSERT_TRUE(Value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*Value), 0x7FC12345u);
}

TEST(Le_Reader, FailsOnAReadPastTheEndAndStaysFailed) {
    struct Case {
        const char* Name;
        std::string Bytes;
        bool (*Read)(Le_Reader&); // True when the read returned a value.
    };
    // Each case is at least one byte short; in the last, FF FF reads as a length of -1.
    const Case Cases[] = {
        {"int16 of 1 byte", "\x01"s, [](Le_Reader& R) { return R.Get_Int16().has_value(); }},
        {"int32 of 3 bytes", "\x01\x02\x03"s,
         [](Le_Reader& R) { return R.Get_Int32().has_value(); }},
        {"float of 2 bytes", "\x01\x02"s, [](Le_Reader& R) { return R.Get_Float().has_value(); }},
        {"currency of 7 bytes", std::string(7, '\x01'),
         [](Le_Reader& R) { return R.Get_Currency().has_value(); }},
        {"fixed text of 3 bytes", "abc"s,
         [](Le_Reader& R) { return R.Get_Fixed_Text(4).has_value(); }},
        {"var text without its length", "\x01"s,
         [](Le_Reader& R) { return R.Get_Var_Text().has_value(); }},
        {"var text longer than the bytes",
         "\x05\x00"
         "abc"s,
         [](Le_Reader& R) { return R.Get_Var_Text().has_value(); }},
        {"var text of negative length",
         "\xFF\xFF"
         "abc"s,
         [](Le_Reader& R) { return R.Get_Var_Text().has_value(); }},
    };
    for (const auto& C : Cases) {
        Le_Reader R(C.Bytes);
        EXPECT_FALSE(C.Read(R)) << C.Name;
        EXPECT_TRUE(R.Failed()) << C.Name;
        // After a failure the reader reports no bytes remaining, even where unread bytes were
        // given.
        EXPECT_EQ(R.Remaining(), 0u) << C.Name;
        // Later reads fail too, even those the bytes left would allow.
        EXPECT_FALSE(R.Get_Fixed_Text(0)) << C.Name;
        EXPECT_FALSE(R.Get_Fixed_Text(1)) << C.Name;
        EXPECT_TRUE(R.Failed()) << C.Name;
    }
}

TEST(Le_Reader, ReadsUpToTheLastByteWithoutFailing) {
    // 07 00 reads as 7, leaving one byte.
    const std::string Bytes = "\x07\x00\x09"s;
    Le_Reader R(Bytes);
    EXPECT_EQ(R.Get_Int16(), 7);
    EXPECT_EQ(R.Remaining(), 1u);
    EXPECT_EQ(R.Get_Fixed_Text(1), "\x09");
    // A zero-width read at the very end still succeeds; only a read needing bytes beyond the end
    // fails.
    EXPECT_EQ(R.Get_Fixed_Text(0), "");
    EXPECT_FALSE(R.Failed());
    EXPECT_FALSE(R.Get_Int16());
    EXPECT_TRUE(R.Failed());
}

} // namespace
} // namespace olpra
