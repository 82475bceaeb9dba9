/*
 * Decides whether a file may be replaced. Read_Only_Refusal follows symbolic links with
 * Link_Target and hands the target to Is_Read_Only_File. That check first needs the file to exist,
 * then tests the permission bits through Marked_Read_Only, and on Unix-like systems also asks the
 * system about write access. A missing file is never refused.
 */
#include "common/read_only.h"

#include <cerrno>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace olpra {

namespace {

// The write bits of all three classes; a file with none of them set counts as read-only even for
// the superuser.
constexpr auto Any_Write = std::filesystem::perms::owner_write |
                           std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;

// Whether the file at Path exists and may not be written: its permissions
// let no one write it, or they keep this user from writing it.
bool Is_Read_Only_File(const std::filesystem::path& Path) {
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec)) {
        return false;
    }
    if (Marked_Read_Only(Path)) {
        return true;
    }
#if defined(__unix__) || defined(__APPLE__)
    // AT_EACCESS tests with the effective user and group IDs; only EACCES refuses, so any other
    // failure of the call does not.
    return ::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
#else
    return false;
#endif
}

} // namespace

bool Marked_Read_Only(const std::filesystem::path& Path) {
    std::error_code Ec;
    const auto Status = std::filesystem::status(Path, Ec);
    // A failed status, such as for a missing file, gives false.
    return !Ec && std::filesystem::exists(Status) &&
           (Status.permissions() & Any_Write) == std::filesystem::perms::none;
}

std::filesystem::path Link_Target(std::filesystem::path Path) {
    // At most 40 hops, so a loop of links ends; the path reached by then is returned.
    for (int Hop = 0; Hop < 40; ++Hop) {
        std::error_code Ec;
        if (!std::filesystem::is_symlink(Path, Ec)) {
            break;
        }
        const std::filesystem::path Next = std::filesystem::read_symlink(Path, Ec);
        if (Ec) {
            break;
        }
        // A relative target is taken from the link's own folder.
        Path = Next.is_absolute() ? Next : Path.parent_path() / Next;
    }
    return Path.lexically_normal();
}

std::string Read_Only_Refusal(const std::filesystem::path& Path) {
    // The message names the path as given, not the file it leads to.
    return Is_Read_Only_File(Link_Target(Path)) ? Path.filename().string() + " is read-only"
                                                : std::string();
}

} // namespace olpra
