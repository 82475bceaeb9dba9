// A profile file held open for random access while the profile window shows
// it: records of 500 bytes, numbered from 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_stamp.h"
#include "common/read_only.h"
#include "common/test_info_rec.h"

namespace olpra {

class Profile_File {
public:
    // Opens Path for reading and writing; a name that does not exist is
    // created empty.  A file that cannot be written, or whose permissions
    // let no one write it, is opened for reading only.  False when the file
    // cannot be opened at all.
    bool Open(const std::filesystem::path& Path);
    void Close();
    bool Is_Open() const { return Stream_.is_open(); }
    // Whether the file was opened for reading only.
    bool Is_Read_Only() const { return Read_Only_; }
    // Whether the file at Path() is no longer as it was opened: another
    // program wrote or replaced it since.  The program's own writes open the
    // file again.
    bool Changed_Since_Open() const;
    const std::filesystem::path& Path() const { return Path_; }

    // The record count: the length over 500, halves to even.
    std::int32_t Record_Count();
    // Reads record Rec_No (from 1); a record the end of the file cuts short
    // is completed with blanks.  False when there is no such record.
    bool Read(std::int32_t Rec_No, Test_Info_Rec& Rec);

private:
    std::filesystem::path Path_;
    std::fstream Stream_;
    bool Read_Only_ = false;
    std::optional<File_Stamp> Opened_;
};

// The most records a profile file can hold: its record count is a 16-bit
// number.
inline constexpr std::int32_t Max_Profile_Records = 32767;

// Replaces the whole content of the file at Path in one step: the bytes go to
// a temporary file of a name of its own beside it ("<name>.olpra-" and six
// letters or digits), are flushed to the disk, take the file's permissions,
// and the temporary file is then renamed over the file.  A failure leaves the
// old file whole, and a reader sees either the old or the new content, also
// while another program replaces the same file.  A symbolic link is kept:
// the file it leads to is replaced.  A file that did not exist gets the
// permissions of any new file (read and write for all less the umask).  A
// file that may not be written (Read_Only_Refusal) is not replaced: Error
// then names it and says so.  Temporary files of this kind that an
// interrupted save left behind are removed once they are old enough not to
// belong to a save still running.  False (with the reason in Error) on
// failure.
bool Replace_File_Content(const std::filesystem::path& Path, const std::string& Bytes,
                          std::string& Error);

// The steps of Replace_File_Content, in order.  Part_Written comes once for
// every part of the content written to the temporary file.
enum class Replace_Step {
    Stale_Temps_Removed,
    Temp_Created,
    Part_Written,
    Flushed,
    Synced,
    Permissions_Set,
    Before_Rename,
    After_Rename,
};

// Called at each step of Replace_File_Content while set; null in the
// program.  Test programs set it to stop a replacement at a chosen step.
using Replace_Step_Hook = void (*)(Replace_Step Step);
void Set_Replace_Step_Hook(Replace_Step_Hook Hook);

// Writes the new content of a profile file over the old one; false, with the
// reason in Error, when the file could not be replaced.  Replace_File_Content
// unless a test puts a failing one in its place.
using Profile_Replacer = std::function<bool(const std::filesystem::path& Path,
                                            const std::string& Bytes, std::string& Error)>;

// Whether Name (a file name without folder) is a temporary file that
// Replace_File_Content makes for the file named Target_Name.
bool Is_Replacement_Temp_Name(const std::string& Name, const std::string& Target_Name);

// The whole content of the file at Path; false when it cannot be read.
bool Read_File_Content(const std::filesystem::path& Path, std::string& Bytes);

// The file open in the profile window and what the window knows of it.
struct Open_Profile {
    std::string Prof_File_Path; // empty while none is open
    Profile_File File;
    std::int16_t Prof_Rec_Count = 0;
    // Entry n: the Record_Number of record n without surrounding blanks;
    // entry 0 stays empty.
    std::vector<std::string> Prof_Rec_Numbers;
};

// Why the open profile file must not be changed in a way that adds Adding
// records (0 for overwriting or deleting): it is read-only ("<name> is
// read-only", as the file replacement says it), it holds more
// records than a profile file can (only its first records are listed), or
// the new records would take it past that limit.  Empty when the change may
// go ahead, or when no file is open.  The file is looked at afresh at every
// call.
std::string Profile_Write_Refusal(const Open_Profile& Open, std::int64_t Adding);

} // namespace olpra
