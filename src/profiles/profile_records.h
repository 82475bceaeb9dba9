// Copying, pasting and deleting whole records of the open profile file.  The
// records travel as their raw 500 bytes, so records of either unit system and
// the maker's reference records move unchanged.  The profile window keeps its
// file open; these functions close it, replace the whole file in one step and
// open it again, so a failure leaves the old file whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "profiles/profile_file.h"

namespace olpra {

// A record as its 500 characters, its fields not looked at.
using Profile_Raw_Rec = std::string;

// The copy buffer of the profile window: the copied records in the order of
// their lines.  It outlives the file they came from, so records copied from
// one file can be pasted into another.
struct Copied_Profiles {
    std::vector<Profile_Raw_Rec> Records;

    bool Empty() const { return Records.empty(); }
};

enum class Records_Status {
    Nothing_Done, // no file, no current line, Cancel, or nothing to paste
    Failed,       // the file could not be replaced: it is as it was, and the user was told
    Done,         // the file now holds the changed records
};

struct Records_Change {
    Records_Status Status = Records_Status::Nothing_Done;
    // The record count of the file afterwards.
    std::int16_t Record_Count = 0;
    // The list line to select when the file is listed again (-1: none).
    int Select_Index = -1;
};

// Empties Buffer, then copies into it the records of the open file whose list
// lines (from 0, line k for record k + 1) are in Selected_Lines, in file
// order.  Lines without a record are passed over.  Returns the number of
// records copied.
int Copy_Profile_Records(Open_Profile& Open, const std::vector<int>& Selected_Lines,
                         Copied_Profiles& Buffer);

// When the open file must not be changed in a way that adds Adding records
// (Profile_Write_Refusal), beeps, says why in a message titled "Profile" and
// returns true.
bool Refuse_Profile_Write(const Open_Profile& Open, std::int64_t Adding);

// Inserts the buffered records into the open file in front of the record of
// list line Current_Line, so that they become its records Current_Line + 1
// onwards.  With no current line (-1), or a line past the last record, or a
// file without a record, they go to the end; bytes past the last record stay
// at the end of the file where they stay no record (Bytes_Past_Records), so
// the file's count grows by the number of records pasted.  The buffer stays filled.  A file that
// may not take the records (Refuse_Profile_Write) is left as it is.  Select_Index is the line of
// the first pasted record.
Records_Change Paste_Profile_Records(Open_Profile& Open, const Copied_Profiles& Buffer,
                                     int Current_Line,
                                     const Profile_Replacer& Replace = Replace_File_Content);

// After the user confirms, removes the records of the selected list lines from
// the open file; the others close up in their old order.  With no open file
// or no current line it only beeps; a file that may not be changed
// (Refuse_Profile_Write) is refused before the question.  A file left without a record is cut to
// 1 byte, which counts no record.  Select_Index is Current_Line.
Records_Change Delete_Profile_Records(Open_Profile& Open, const std::vector<int>& Selected_Lines,
                                      int Current_Line,
                                      const Profile_Replacer& Replace = Replace_File_Content);

} // namespace olpra
