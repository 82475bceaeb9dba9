// The data folder as the layout designer reads it: files named by a plain
// base name found ignoring letter case, and the text helpers the names and
// the records' blank- or NUL-padded fields need.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/test_info_rec.h"

namespace olpra {

// Text with its ASCII letters in upper case; other bytes are kept.
std::string Upper_Ascii(std::string Text);

// A padded field's text without trailing blanks and NULs.
std::string Trim_Field_Right(std::string_view Text);
// A padded field's text without leading blanks, trailing blanks and NULs.
std::string Trim_Field(std::string_view Text);

// The entry of Folder named Name, letter case ignored (an exact match
// first, then the first of the matching names in byte order).  Nothing when
// Name is not a plain base name or no regular file matches: a stored name
// never reaches outside the folder.
std::optional<std::filesystem::path> Find_Data_File(const std::string& Folder,
                                                    const std::string& Name);

// A name ending in ".PRF" in any case (trailing blanks and NULs ignored)
// names a profile file; any other name a grid file.
bool Is_Profile_Name(const std::string& Name);

// Reads the test record of the data file at Path: record Record_No (from 1)
// of a profile file, a record the end of the file cuts short completed with
// blanks; a grid file's record when the whole file is a valid grid file.
// False when the file, the record or the grid cannot be read.  Nothing
// shared is changed.
bool Read_Data_Record(const std::filesystem::path& Path, bool Profile, std::int32_t Record_No,
                      Test_Info_Rec& Rec);

} // namespace olpra
