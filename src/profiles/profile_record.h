// Profile files: 500-character test records, numbered from 1, with no header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/test_info_rec.h"

namespace olpra {

// The coded catchment spacing of records in units codes " 4" and " 5": the
// spacing x 100 as an unsigned 16-bit number, high byte first.
// N must lie in 0..32767.
std::string Int_To_Str2(std::int16_t N);

// Reads a coded spacing back: first byte x 256 + last byte, taken as a
// 16-bit signed number, divided by 100.  A first byte of 128 or more, which
// no writer produces, gives a negative spacing.
float Str2_To_Value(std::string_view S);

// Number of records in a profile file of the given length: the length over
// 500, rounded to the nearest whole number with halves to even (1 and 250
// bytes hold none, 750 bytes count two).
std::int32_t Profile_Record_Count(std::uintmax_t File_Size);

// The bytes of a file's Content past its last counted record, as they stay
// behind the New_Count records that a change leaves in the file.  None when
// the file counts no record (its bytes are what deleting every record
// left), and none when behind New_Count records they would count as one
// more: exactly half a record, which behind an odd count rounds up to a
// record of its own.  A record written there would have overwritten them.
std::string Bytes_Past_Records(const std::string& Content, std::int32_t New_Count);

enum class Record_Read_Status {
    Ok,
    Cannot_Open,
    No_Such_Record,
};

// Reads record Rec_No (from 1) of the profile file at Path.  A record that
// the end of the file cuts short is completed with blanks.  On failure Rec
// is left unchanged.
Record_Read_Status Read_Profile_Record(const std::filesystem::path& Path, std::int32_t Rec_No,
                                       Test_Info_Rec& Rec);

} // namespace olpra
