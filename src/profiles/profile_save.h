// Building a profile record from the record editor's values and writing it
// into the profile file open in the profile window.  Nothing here needs the
// editor's widgets, so the record and the file operations can be checked on
// their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/state.h"
#include "common/test_info_rec.h"
#include "profiles/profile_file.h"

namespace olpra {

// Number of test-information boxes of the record editor, in this order:
// sprinkler name, model, nozzle, pressure, flow, arc, test duration, test
// date, riser height, minutes per revolution, set-screw setting, record
// number, test time, comment.
inline constexpr int Test_Info_Box_Count = 14;
inline constexpr int Box_Test_Date = 7;
inline constexpr int Box_Record_Number = 11;
inline constexpr int Box_Test_Time = 12;
// The catch-data boxes, numbered after the test-information boxes where a
// fault names one of them.
inline constexpr int Box_Num_Catch = 14;
inline constexpr int Box_Catch_Spacing = 15;
inline constexpr int Box_Catch_Amount = 16;

// What the editor holds when it saves.
struct Profile_Entry {
    // The boxes' texts as typed (UTF-8); the record holds them encoded.
    std::array<std::string, Test_Info_Box_Count> Texts;
    // Entry k: the amount of catch can k in the display depth unit.
    std::array<float, Max_Catch + 1> Catch_Vals{};
    int Num_Catch = 0;
    float Catch_Spc = 0;
    // Storage scale of depths: 1000 English (written as units code " 4"),
    // anything else metric (" 5").
    std::int16_t Depth_Round = 1000;
    std::string User_Created_Tag;
};

// The catchment spacing as a record codes it: whole hundredths of the
// distance unit (a half to the even neighbour) in a 16-bit number, so 0.00 to
// 327.67.  None for a spacing the record cannot hold.
std::optional<std::int16_t> Coded_Catch_Spacing(double Spacing);
inline constexpr double Max_Catch_Spacing = 327.67;

// A typed time (or date) as the record stores it: "hh:mm" on the 24-hour
// clock with the system's time separator; a text that is no time gives
// midnight.
std::string Record_Time_Text(const std::string& Typed);

// Why the entry cannot be saved: the box at fault (a test-information box,
// or one of the catch-data boxes above) and a sentence that names it.
struct Entry_Fault {
    int Box = 0;
    std::string Text;
};

// The first fault of the entry, none when it may be saved: a number box
// (pressure, flow, arc, duration, riser height, minutes per revolution)
// holding text that is no number, a test date that is no date in the order
// "mm/dd/yy", a catchment spacing beyond what the record holds
// (Max_Catch_Spacing), or a record that the profile loader refuses under
// Units (a duration or spacing that is not above 0, more than 60 catch cans,
// rates too large).  A blank number box is no fault.
std::optional<Entry_Fault> Profile_Entry_Fault(const Profile_Entry& Entry, const Unit_State& Units);

// Fills Rec from the entry; the separators keep what Rec held.  The test
// date is stored "mm/dd/yy" (Zero_Record_Date when it is blank or no date).
// The leg length is the catch count times the spacing as the record codes
// it (a spacing beyond the code is held at its nearer end), so a record
// saved again unchanged keeps its leg.  The texts
// are stored in code page 1252, one byte per character (a character that it
// cannot hold becomes "?"), cut to their fields.  Catch slot 0 repeats slot
// 1 and the slots after the last catch can hold 0.
void Build_Profile_Record(const Profile_Entry& Entry, Test_Info_Rec& Rec);

enum class Save_Mode {
    Append,    // after the last record
    Insert,    // before the record of the given line (line k = record k + 1)
    Overwrite, // over the record of the given line
};

struct Save_Result {
    bool Ok = false;
    // The list line (from 0) of the record written.
    int Line = -1;
    // Why it failed, for the message.
    std::string Error;
};

// Writes Rec into the open profile file.  The new content of the whole file
// is built first and replaces the file in one step, so a failure leaves the
// old file whole; afterwards the file is opened again for the profile
// window.  Bytes past the last record stay at the end of the file where they
// stay no record (Bytes_Past_Records), so Append and Insert add one record to
// the file's count.  Append
// and Insert add a record to Prof_Rec_Count and Prof_Rec_Numbers; Overwrite
// keeps the count.  Insert without a line appends; Overwrite without a line
// fails.  A file that is read-only, holds more records than a profile file
// can, or would pass that limit is refused (Profile_Write_Refusal).  Nothing
// of Open changes on failure.
Save_Result Write_Profile_Record(Open_Profile& Open, const Test_Info_Rec& Rec, Save_Mode Mode,
                                 int Line, const Profile_Replacer& Replace = Replace_File_Content);

} // namespace olpra
