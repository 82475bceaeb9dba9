#include "common/cp1252.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace olpra {

namespace {

// Characters of the bytes 0x80 to 0x9F.  The five bytes the code page leaves
// undefined stand for the control characters of the same number.
constexpr std::array<char32_t, 32> High_Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char32_t Decode_Byte(unsigned char Byte) {
    return Byte >= 0x80 && Byte <= 0x9F ? High_Controls[Byte - 0x80] : char32_t{Byte};
}

void Append_Utf8(std::string& Out, char32_t C) {
    const auto Put = [&Out](std::uint32_t Unit) {
        Out.push_back(static_cast<char>(static_cast<unsigned char>(Unit)));
    };
    const auto Code = static_cast<std::uint32_t>(C);
    if (Code < 0x80) {
        Put(Code);
    } else if (Code < 0x800) {
        Put(0xC0 | (Code >> 6));
        Put(0x80 | (Code & 0x3F));
    } else {
        // Every character of the code page lies in the Basic Multilingual
        // Plane.
        Put(0xE0 | (Code >> 12));
        Put(0x80 | ((Code >> 6) & 0x3F));
        Put(0x80 | (Code & 0x3F));
    }
}

// The byte that holds C, or -1 when the code page has none.
int Encode_Char(char32_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) {
        return static_cast<int>(C);
    }
    for (std::size_t I = 0; I < High_Controls.size(); ++I) {
        if (High_Controls[I] == C) {
            return static_cast<int>(0x80 + I);
        }
    }
    return -1;
}

// Decodes one UTF-8 character starting at Text[Pos] and advances Pos past
// it.  An ill-formed sequence returns -1 and advances past its longest start
// that could still have been well formed (at least one byte), so that each
// broken sequence counts once and the next character is not swallowed.
std::int32_t Next_Char(std::string_view Text, std::size_t& Pos) {
    const auto Byte = [&Text](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(Pos++);
    if (Lead < 0x80) {
        return Lead;
    }
    int Trail_Count = 0;
    std::uint32_t Code = 0;
    unsigned char Low = 0x80;  // Range of the first trail byte, which rules
    unsigned char High = 0xBF; // out overlong forms, surrogates and > U+10FFFF.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Trail_Count = 1;
        Code = Lead & 0x1Fu;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Trail_Count = 2;
        Code = Lead & 0x0Fu;
        Low = Lead == 0xE0 ? 0xA0 : 0x80;
        High = Lead == 0xED ? 0x9F : 0xBF;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Trail_Count = 3;
        Code = Lead & 0x07u;
        Low = Lead == 0xF0 ? 0x90 : 0x80;
        High = Lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int I = 0; I < Trail_Count; ++I) {
        if (Pos >= Text.size() || Byte(Pos) < Low || Byte(Pos) > High) {
            return -1;
        }
        Code = (Code << 6) | (Byte(Pos++) & 0x3Fu);
        Low = 0x80;
        High = 0xBF;
    }
    return static_cast<std::int32_t>(Code);
}

} // namespace

std::string Cp1252_To_Utf8(std::string_view Bytes) {
    std::string Out;
    Out.reserve(Bytes.size());
    for (const char B : Bytes) {
        Append_Utf8(Out, Decode_Byte(static_cast<unsigned char>(B)));
    }
    return Out;
}

std::string Utf8_To_Cp1252(std::string_view Text, char Replacement) {
    std::string Out;
    Out.reserve(Text.size());
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        const std::int32_t C = Next_Char(Text, Pos);
        const int Byte = C < 0 ? -1 : Encode_Char(static_cast<char32_t>(C));
        Out.push_back(Byte < 0 ? Replacement : static_cast<char>(static_cast<unsigned char>(Byte)));
    }
    return Out;
}

} // namespace olpra
