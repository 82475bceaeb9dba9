// The grid file: one full-grid catch-can test as plain text (Windows-1252,
// CR LF).  Line 1 the column count, the row count and the catchment spacing;
// line 2 the type code; ten test-information lines; one catch value a line,
// row by row; four more test-information lines; the test time followed by
// the 40-character water-audit record when there is one; and, for the codes
// "0" and "9" (head between catchments), the head's row and column.
//
// The codec is plain C++: Parse_Grid_File checks the whole file before
// anything is committed to the shared state, Format_Grid_File makes the
// bytes that Write_Grid_File puts in place of the old file in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/state.h"
#include "common/test_info_rec.h"
#include "profiles/profile_file.h"

namespace olpra {

// The most rows or columns a grid file may announce when read (the shared
// grid holds rows and columns 0 to 61) and when written.
inline constexpr int Max_Read_Grid_Size = 61;
inline constexpr int Max_Written_Grid_Size = 60;

// Everything a grid file holds, as bytes where the file holds text.
struct Grid_File_Image {
    std::int16_t Grid_Cols = 0;
    std::int16_t Grid_Rows = 0;
    float Catch_Spc = 0; // feet or metres by the type code's unit system
    std::string Grid_Type_Code;
    // The fifteen test-information fields of a grid file (Record_Number,
    // Test_Date, Comment, Sprinkler_Name, Base_Pressure, Flow_Rate,
    // Test_Duration, Riser_Height, Mins_Per_Rev, Nozzle_Size, Degree_Of_Arc,
    // Set_Screw_Setting, Sprinkler_Model, Testing_Facility, Test_Time) at
    // their full widths; the other fields of the record are blank.
    Test_Info_Rec Info;
    // Row by row from row 1, each row from column 1: Grid_Rows x Grid_Cols
    // values, depth x storage scale of the file's unit system, 9999 for the
    // head's cell.
    std::vector<float> Values;
    std::string Audit_Record; // empty, or 40 characters
    // The head: for "0" and "9" from the last line, otherwise the last cell
    // holding 9999; 0 and 0 when there is none.
    std::int16_t Head_Row = 0;
    std::int16_t Head_Col = 0;

    float Value(int Row, int Col) const {
        return Values[static_cast<std::size_t>((Row - 1) * Grid_Cols + (Col - 1))];
    }
};

// The test duration in minutes of a grid's test record: the leading number
// of Test_Duration, held within a single's range so that no infinity enters
// the rates; 0 when there is none.
float Grid_Test_Minutes(const Test_Info_Rec& Rec);

// The fifteen fields a grid file carries, in no particular order.
const std::vector<Test_Field>& Grid_File_Fields();

// True when the type code's leading number is 5 or more (a metric file).
bool Metric_Grid_Code(const std::string& Grid_Type_Code);

// Parses the bytes of a grid file (lines ending CR LF or LF alone; text
// lines taken whole and fitted to their fields' widths in bytes; numbers read
// as comma-separated items: leading blanks skipped, each ending at a comma, a
// blank or the line end).  On failure the reason: "not a grid file" for
// every damage (an early end, counts outside 1..61, an item that is not a
// finite number, a spacing of 0 or less, a head line outside 0..rows,
// 0..cols).  Values are as stored (no rescaling).  Lines after the expected
// ones are ignored.
struct Grid_Parse_Failure {
    std::string Reason;
};
std::variant<Grid_File_Image, Grid_Parse_Failure> Parse_Grid_File(const std::string& Bytes);

// Puts a parsed file into the shared state as the grid reader does: the
// grid (Cur_Grid re-dimensioned 0..61 x 0..61, zero-filled, then the
// values), its counts, type code, head, audit record, the fifteen fields of
// Cur_Test, Catch_Spc of Profile, Data_Max and Radius_Throw (in the file's
// own display distance unit: metres for a metric file, feet for an English
// one while Unit_System is English, else metres).  An English file read while Unit_System is metric
// and Rescale is on has its values but 9999 divided by 100 (thousandths of
// an inch become the metric storage scale's tenths); the profile's own
// Value_Divisor is left alone.
void Commit_Grid_File(const Grid_File_Image& Image, Program_State& State, bool Rescale = true);

// Why a grid file was not read: Damaged when its content is not a grid
// file's, otherwise it could not be opened or read.  Message is what to show:
// the file's name (without its folder) followed by " is not a Grid file", or
// the reason.
struct Grid_Load_Failure {
    bool Damaged = false;
    std::string Message;
};

// The most bytes a grid file may hold to be read at all.  The largest grid
// written by the program takes well under 100 KB; even with every one of
// its 61 x 61 values padded to a line of a thousand characters it stays
// under this size, so a larger file cannot be a grid file and is refused
// before it is read.
inline constexpr std::uintmax_t Max_Grid_File_Bytes = 4 * 1024 * 1024;

// Reads and checks the whole file at Path without committing it anywhere;
// on failure what Try_Load_Grid_File would report.  A file larger than
// Max_Grid_File_Bytes is damaged without being read.
std::variant<Grid_File_Image, Grid_Load_Failure> Read_Grid_Image(const std::string& Path);

// Reads the whole file at Path and commits it when it is a good grid file.
// On failure the shared state is untouched.
std::optional<Grid_Load_Failure> Try_Load_Grid_File(const std::string& Path, Program_State& State,
                                                    bool Rescale = true);

// Reads and commits the grid file at Path.  Nothing when it was read; else
// the message to show: the file's name followed by " is not a Grid file" for
// a damaged file, or the reason it could not be opened.  On failure the
// shared state is untouched.
std::optional<std::string> Load_Grid_File(const std::string& Path, Program_State& State,
                                          bool Rescale = true);

// The bytes of a grid file for Image.
std::string Format_Grid_File(const Grid_File_Image& Image);

// The image of the shared grid as the save of an entered grid writes it:
// Cur_Grid rows 1..Grid_Rows, columns 1..Grid_Cols, Catch_Spc of Profile,
// Grid_Type_Code, Audit_Record, Head_Row and Head_Col, the fifteen fields of
// Cur_Test.
Grid_File_Image Grid_Image_From_State(const Program_State& State);

// Writes Image to Path, replacing an existing file in one step.  Nothing on
// success; else the reason (then the old file is whole).  Sizes outside
// 1..60 are refused, and so is what the reader would refuse (a value that is
// not a finite number, a spacing of 0 or less, a head line outside the
// grid), so that no saved grid becomes unreadable.  A non-empty audit record
// is written at its 40 characters.
std::optional<std::string> Write_Grid_File(const std::string& Path, const Grid_File_Image& Image,
                                           const Profile_Replacer& Replace = Replace_File_Content);

} // namespace olpra
