// Whether a file may be written: the one check every writer of the program
// makes before it replaces a file.
#pragma once

#include <filesystem>
#include <string>

namespace olpra {

// Whether the permissions of the file at Path let no one write it.  Such a
// file is treated as read-only also by a user whom the system would let
// write it (the superuser).
bool Marked_Read_Only(const std::filesystem::path& Path);

// The file that Path names, symbolic links followed (also a link whose
// target does not exist yet).
std::filesystem::path Link_Target(std::filesystem::path Path);

// Why the file at Path may not be replaced: "<name> is read-only" when it
// exists and its permissions let no one write it or keep this user from
// writing it; empty otherwise (also when it does not exist).  A symbolic
// link is judged by the file it leads to.
std::string Read_Only_Refusal(const std::filesystem::path& Path);

} // namespace olpra
