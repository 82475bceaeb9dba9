// A profile file held open for random access while the profile window shows
// it: records of 500 bytes, numbered from 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/test_info_rec.h"

namespace olpra {

class Profile_File {
public:
    // Opens Path for reading and writing; a name that does not exist is
    // created empty.  False when the file cannot be opened.
    bool Open(const std::filesystem::path& Path);
    void Close();
    bool Is_Open() const { return Stream_.is_open(); }
    const std::filesystem::path& Path() const { return Path_; }

    // The record count: the length over 500, halves to even.
    std::int32_t Record_Count();
    // Reads record Rec_No (from 1); a record the end of the file cuts short
    // is completed with blanks.  False when there is no such record.
    bool Read(std::int32_t Rec_No, Test_Info_Rec& Rec);

private:
    std::filesystem::path Path_;
    std::fstream Stream_;
};

// Replaces the whole content of the file at Path in one step: the bytes go to
// a temporary file beside it, which is then renamed over it, so a failure
// leaves the old file whole.  False (with the reason in Error) on failure.
bool Replace_File_Content(const std::filesystem::path& Path, const std::string& Bytes, std::string& Error);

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

} // namespace olpra
