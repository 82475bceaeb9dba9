// What tells one content of a file from the next: its size and the time of
// its last change, so that a window sees that another program wrote the
// file since the window read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace olpra {

struct File_Stamp {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Written{};

    friend bool operator==(const File_Stamp&, const File_Stamp&) = default;
};

// The stamp of the file at Path; nothing when it cannot be looked at.
inline std::optional<File_Stamp> Stamp_Of(const std::filesystem::path& Path) {
    std::error_code Ec;
    File_Stamp Stamp;
    Stamp.Size = std::filesystem::file_size(Path, Ec);
    if (Ec) {
        return std::nullopt;
    }
    Stamp.Written = std::filesystem::last_write_time(Path, Ec);
    if (Ec) {
        return std::nullopt;
    }
    return Stamp;
}

} // namespace olpra
