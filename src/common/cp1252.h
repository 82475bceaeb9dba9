// The text encoding of the program's files: Windows code page 1252, one byte
// per character.  Files and records are kept as raw bytes and decoded only
// for display; typed text is encoded back before it is stored.
#pragma once

#include <string>
#include <string_view>

namespace olpra {

// Decodes code page 1252 bytes into UTF-8.  The five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control
// characters of the same number, so that every byte survives a round trip.
std::string Cp1252_To_Utf8(std::string_view Bytes);

// Encodes UTF-8 text into code page 1252.  A character that the code page
// cannot hold, or a byte sequence that is not valid UTF-8, becomes
// Replacement.
std::string Utf8_To_Cp1252(std::string_view Text, char Replacement = '?');

} // namespace olpra
