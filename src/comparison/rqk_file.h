// Comparison files (*.rqk): the three typed economic figures and the two
// systems picked, in a small binary, little-endian file.  A 32-byte header
// ("VERSION2" and three currency values), then the current and the optional
// system, each as three length-prefixed texts, a float SC and a 16-bit type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/compare_state.h"
#include "comparison/economics.h"
#include "profiles/profile_file.h"

namespace olpra {

struct Rqk_Header {
    Currency Annual_Cost = 0;
    Currency Replacement_Cost = 0;
    Currency Interest_Rate = 0; // percent, as typed
};

struct Comparison_File {
    Rqk_Header Header;
    Compare_Entry Current;
    Compare_Entry Optional;
};

// The file's bytes; no value (with the reason in Error) when a text is too
// long for its 16-bit length field.
std::optional<std::string> Encode_Comparison(const Comparison_File& File, std::string& Error);

// The file read from its bytes, validated whole: the version mark, every
// length against the bytes left, the system types, the end of the file.  No
// value, with the reason, for a file that is not a sound comparison file:
// it is empty, too short (also where an entry is cut off), of another
// version, not a comparison file at all, entry 1 or 2 (the current or the
// optional system) is damaged, or it goes on after its second entry.
struct Comparison_Read {
    std::optional<Comparison_File> File;
    std::string Message;
};
Comparison_Read Decode_Comparison(std::string_view Bytes);

// Reads and decodes the file at Path; the message of a file that is refused
// names the file and the reason ("costs.rqk cannot be opened: it is too
// short."), that of a file that cannot be read the reason.
Comparison_Read Read_Comparison_File(const std::filesystem::path& Path);

// Writes the file whole through Replace; false with the reason in Error.
bool Write_Comparison_File(const std::filesystem::path& Path, const Comparison_File& File,
                           std::string& Error,
                           const Profile_Replacer& Replace = Replace_File_Content);

// A currency amount as the cost boxes show it after opening a file: the
// shortest decimal text, without grouping (1500, 7.5, -2.25).
std::string Currency_Box_Text(Currency Value);

} // namespace olpra
