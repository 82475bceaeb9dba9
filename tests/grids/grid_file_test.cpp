// The grid file: its bytes as written, what reading them puts in the shared
// state, and the damaged files that are refused with nothing changed.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "common/state.h"
#include "grids/grid_file.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"

namespace olpra {
namespace {

using platform::Msg_Icon;
using platform::Scoped_Script;
using platform::Shown;

// ---- Small files written by hand ----------------------------------------------

std::string Lines(const std::vector<std::string>& All, const std::string& End = "\r\n") {
    // Each line gets End after it, the last one included, so {"a", "b"} becomes "a\r\nb\r\n". The
    // test at 542 passes "\n" to build a file with bare line feeds.
    std::string Out;
    for (const std::string& Line : All) {
        Out += Line + End;
    }
    return Out;
}

// The ten text lines before the values, at their fields' widths.
const std::vector<std::string> Head_Text = {
    "R-17      ",
    "05/14/26",
    "North lawn, after the nozzle change     ",
    "ROTOR               ",
    "45 psi   ",
    "3.5    ",
    "30  ",
    "12  ",
    "2   ",
    "#8 blue             ",
};
// The four text lines after the values.
std::vector<std::string> Tail_Text(const std::string& Arc = "360 ") {
    // The four fields are, in order, the degree of arc, the set screw setting, the sprinkler model
    // and the testing facility, at widths of 4, 4, 5 and 20 characters. Only the arc can be
    // changed, so the radius cases can give 90 or 180 degrees.
    return {Arc, "1.5 ", "B2   ", "Test field          "};
}
// This is exactly 40 characters, the audit record's full width. After the five-character time it
// makes the 45-character time line that the reader splits into a time and an audit record.
const std::string Audit_40 = "30        40        0                  2";

// A grid file of Cols x Rows values with the given type line, values, time
// line and, when not empty, head line.
std::string Grid_Text(const std::string& Size_Line, const std::string& Code,
                      const std::vector<std::string>& Values,
                      const std::string& Time_Line = "07:45", const std::string& Head_Line = "",
                      const std::string& Arc = "360 ") {
    // The order is the size line (columns, rows, spacing), the type code, the ten head lines, one
    // line per value, the four tail lines, the time line and an optional head line. That makes 17
    // lines plus one per value, plus one more when a head line is given.
    std::vector<std::string> All = {Size_Line, Code};
    All.insert(All.end(), Head_Text.begin(), Head_Text.end());
    All.insert(All.end(), Values.begin(), Values.end());
    for (const std::string& Line : Tail_Text(Arc)) {
        All.push_back(Line);
    }
    All.push_back(Time_Line);
    if (!Head_Line.empty()) {
        All.push_back(Head_Line);
    }
    return Lines(All);
}

// The file is read in binary mode, so "\r\n" comes back unchanged for the byte-for-byte
// comparisons.
std::string Content_Of(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The file is written in binary mode and truncated, so the exact bytes reach the disk with no
// line-end translation. Calling it again on the same path replaces the whole file.
void Put_File(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Only "\r\n" pairs are counted. A bare "\n", or a last line without a line end, adds nothing. The
// search resumes two bytes past each match, so "\r\n\r\n" counts as two.
int Line_Count(const std::string& Bytes) {
    int Count = 0;
    for (std::size_t At = Bytes.find("\r\n"); At != std::string::npos;
         At = Bytes.find("\r\n", At + 2)) {
        ++Count;
    }
    return Count;
}

// A refused parse is recorded as a non-fatal test failure, with the parser's reason. A default
// image is returned so the rest of the test still runs.
Grid_File_Image Parsed(const std::string& Bytes) {
    auto Result = Parse_Grid_File(Bytes);
    if (const auto* Failure = std::get_if<Grid_Parse_Failure>(&Result)) {
        ADD_FAILURE() << "refused: " << Failure->Reason;
        return {};
    }
    return std::get<Grid_File_Image>(Result);
}

// A shared state that a read has something to overwrite in every piece.
Program_State Busy_State() {
    // Every piece is set to a value that no test file produces, so a commit visibly overwrites it.
    // A refused read can then be compared against a second, fresh Busy_State. The 'x' fill lets a
    // test check that fields the grid file does not carry are left alone.
    Program_State S;
    S.Grid.Cur_Grid.Redim(0, 61, 0, 61, 7.0f);
    S.Grid.Grid_Rows = 4;
    S.Grid.Grid_Cols = 5;
    S.Grid.Head_Row = 2;
    S.Grid.Head_Col = 3;
    S.Grid.Grid_Type_Code = "5";
    S.Grid.Audit_Record = Audit_40;
    S.Cur_Test.Bytes.fill('x');
    S.Profile.Catch_Spc = 3;
    S.Profile.Radius_Throw = 33;
    S.Profile.Value_Divisor = 10;
    S.Reports.Data_Max = 77;
    S.Units.Cur_Units.Dist_Factor = 1.0f;
    return S;
}

// A head line: the row's print zone of 14 characters, then the column's.
std::string Zones(std::string Row, const std::string& Col) {
    // resize pads a short row zone with blanks, or cuts a long one, to exactly 14 characters.
    // Zones(" 1 ", " 2 ") gives " 1 " and 11 blanks, then " 2 ".
    Row.resize(14, ' ');
    return Row + Col;
}

// ---- The writer ---------------------------------------------------------------

TEST(GridFileWrite, WritesTheLayoutByteForByte) {
    // The state is built by hand and formatted, and the result must equal the text that Grid_Text
    // builds. The size line is columns, rows, spacing, so "3,2,1.5". Cells are written row by row,
    // so (1,1), (1,2) and (1,3) come before row 2.
    Program_State S;
    S.Grid.Cur_Grid.Redim(0, 61, 0, 61);
    S.Grid.Grid_Cols = 3;
    S.Grid.Grid_Rows = 2;
    S.Grid.Grid_Type_Code = "9";
    S.Grid.Head_Row = 1;
    S.Grid.Head_Col = 2;
    S.Grid.Audit_Record = "";
    S.Profile.Catch_Spc = 1.5f;
    S.Grid.Cur_Grid(1, 1) = 125;
    S.Grid.Cur_Grid(1, 2) = 12.5f;
    S.Grid.Cur_Grid(1, 3) = 0;
    S.Grid.Cur_Grid(2, 1) = 9999;
    S.Grid.Cur_Grid(2, 2) = 0.5f;
    S.Grid.Cur_Grid(2, 3) = 1234.5678f;
    S.Grid.Cur_Grid(3, 1) = 55; // beyond the grid: not written
    S.Cur_Test.Bytes.fill('#');
    const std::vector<std::string> Head = Head_Text;
    // These fields are listed in the same order as the ten lines of Head_Text. Setting them
    // pairwise puts each head line in the field the writer emits at that position.
    const Test_Field Before[] = {Test_Field::Record_Number, Test_Field::Test_Date,
                                 Test_Field::Comment,       Test_Field::Sprinkler_Name,
                                 Test_Field::Base_Pressure, Test_Field::Flow_Rate,
                                 Test_Field::Test_Duration, Test_Field::Riser_Height,
                                 Test_Field::Mins_Per_Rev,  Test_Field::Nozzle_Size};
    for (std::size_t I = 0; I < Head.size(); ++I) {
        S.Cur_Test.Set(Before[I], Head[I]);
    }
    S.Cur_Test.Set(Test_Field::Degree_Of_Arc, "180");
    S.Cur_Test.Set(Test_Field::Set_Screw_Setting, "1.5");
    S.Cur_Test.Set(Test_Field::Sprinkler_Model, "B2");
    S.Cur_Test.Set(Test_Field::Testing_Facility, "Test field");
    S.Cur_Test.Set(Test_Field::Test_Time, "07:45");

    // The expected text shows the number forms: 0.5 is written ".5" with no leading zero, and
    // 1234.5678f is written "1234.568". The arc "180" comes out padded to "180 ". Code 9 gets a
    // head line built from Head_Row 1 and Head_Col 2, and the empty audit record leaves the time
    // line as just "07:45".
    const std::string Expected =
        Grid_Text("3,2,1.5", "9", {"125", "12.5", "0", "9999", ".5", "1234.568"}, "07:45",
                  Zones(" 1 ", " 2 "), "180 ");
    EXPECT_EQ(Format_Grid_File(Grid_Image_From_State(S)), Expected);
}

// ---- The reader -----------------------------------------------------------------

TEST(GridFileRead, CommitsEverythingTheFileHolds) {
    Program_State S = Busy_State();
    // Values are row-major in a 3 by 2 grid. Row 1 holds 500, 250 and 0; row 2 holds 9999, .5 and
    // 0.5. The 9999 at row 2, column 1 is the head cell, and the audit record follows the time on
    // the same line.
    const std::string Bytes =
        Grid_Text("3,2,2", "2", {"500", "250", "0", "9999", ".5", "0.5"}, "07:45" + Audit_40);
    Commit_Grid_File(Parsed(Bytes), S);

    EXPECT_EQ(S.Grid.Grid_Cols, 3);
    EXPECT_EQ(S.Grid.Grid_Rows, 2);
    EXPECT_EQ(S.Grid.Grid_Type_Code, "2");
    EXPECT_EQ(S.Grid.Head_Row, 2);
    EXPECT_EQ(S.Grid.Head_Col, 1);
    EXPECT_EQ(S.Grid.Audit_Record, Audit_40);
    // Data_Max is 500, the largest value, with the 9999 head marker left out. The radius of 3
    // comes from a 3 by 2 grid at spacing 2 under a full 360-degree arc.
    EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, 2);
    EXPECT_FLOAT_EQ(S.Reports.Data_Max, 500);
    EXPECT_FLOAT_EQ(S.Profile.Radius_Throw, 3);
    EXPECT_EQ(S.Profile.Value_Divisor, 10); // the profile's own
    // Every cell outside the grid, row 0 and column 0 included, is 0.
    Float_Grid Expected;
    // The expected grid is built from zeros, so any cell the Busy_State left outside the 3 by 2
    // area would make the comparison fail.
    Expected.Redim(0, 61, 0, 61);
    Expected(1, 1) = 500;
    Expected(1, 2) = 250;
    Expected(2, 1) = 9999;
    Expected(2, 2) = 0.5f;
    Expected(2, 3) = 0.5f;
    EXPECT_TRUE(S.Grid.Cur_Grid == Expected);
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Comment), Head_Text[2]);
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Testing_Facility), "Test field          ");
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Test_Time), "07:45");
    // Under metric units an English file's values are held divided by 100;
    // the head's marker is not a value.
    S.Units.Unit_System = Metric_System;
    // The same bytes are committed again. Under metric units, 500 becomes 5 and 0.5 becomes 0.005,
    // while 9999 stays 9999 so the head can still be found.
    Commit_Grid_File(Parsed(Bytes), S);
    EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(1, 1), 5);
    EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(2, 1), 9999);
    EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(2, 3), 0.005f);
    EXPECT_FLOAT_EQ(S.Reports.Data_Max, 5);
    // Fields a grid file does not carry keep what they held.
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Leg_Length),
              std::string(S.Cur_Test.Get(Test_Field::Leg_Length).size(), 'x'));
}

// ---- Through files --------------------------------------------------------------

TEST(GridFileWrite, LinesOfTheSmallestAndTheLargestGrid) {
    // Each case gives a grid size, a type code and the expected number of CRLF lines.
    struct Case {
        int Size;
        const char* Code;
        int Lines;
    };
    // The count is 17 plus the number of values, plus one for codes 0 and 9, which carry a head
    // line. A 1 by 1 grid gives 18, or 19 with a head line; a 60 by 60 grid gives 3617 or 3618.
    const Case Cases[] = {{1, "3", 18}, {1, "0", 19}, {60, "2", 3617}, {60, "9", 3618}};
    for (const Case& C : Cases) {
        Grid_File_Image Image;
        Image.Grid_Cols = Image.Grid_Rows = static_cast<std::int16_t>(C.Size);
        Image.Catch_Spc = 1;
        Image.Grid_Type_Code = C.Code;
        Image.Info.Bytes.fill(' ');
        Image.Values.assign(static_cast<std::size_t>(C.Size * C.Size), 3);
        const std::string Bytes = Format_Grid_File(Image);
        EXPECT_EQ(Line_Count(Bytes), C.Lines) << C.Size << " code " << C.Code;
    }
}

TEST(GridFileWrite, AFailedWriteLeavesTheOldFileWhole) {
    // This starts from an existing file holding the value 100, then writes an image that holds
    // 200.
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath("a.dta").toStdString();
    const std::string Old = Grid_Text("1,1,2", "3", {"100"});
    Put_File(Path, Old);
    Grid_File_Image Image = Parsed(Old);
    Image.Values[0] = 200;
    // This replacer leaves half the new bytes in a side file, fills in an error and reports
    // failure. The target must still hold every byte of the old file.
    const Profile_Replacer Fail_Half_Way = [](const std::filesystem::path& Target,
                                              const std::string& Bytes, std::string& Error) {
        std::filesystem::path Temp = Target;
        Temp += ".olpra-new";
        Put_File(Temp, Bytes.substr(0, Bytes.size() / 2));
        Error = "Disk full";
        return false;
    };
    EXPECT_EQ(Write_Grid_File(Path, Image, Fail_Half_Way), std::optional<std::string>("Disk full"));
    EXPECT_EQ(Content_Of(Path), Old);
    // With no replacer given, the write goes through and returns nullopt, and the file then holds
    // exactly what the formatter produces.
    EXPECT_EQ(Write_Grid_File(Path, Image), std::nullopt);
    EXPECT_EQ(Content_Of(Path), Format_Grid_File(Image));
}

TEST(GridFileRead, ShowsWhyAFileWasNotRead) {
    QTemporaryDir Dir;
    const std::string Damaged = Dir.filePath("cut.dta").toStdString();
    // The first 60 bytes stop inside the head text, well before any values.
    Put_File(Damaged, Grid_Text("2,2,2", "2", {"1", "2", "3"}).substr(0, 60));
    struct Case {
        std::string Path;
        int Beeps;
        QString Text;
    };
    // A damaged file gives two beeps and a "not a Grid file" message. A file that is not there
    // gives one beep and a "File not found" message. Both messages show only the file name, not
    // the directory.
    const Case Cases[] = {
        {Damaged, 2, "cut.dta is not a Grid file"},
        {Dir.filePath("none.dta").toStdString(), 1, "File not found: none.dta"},
    };
    for (const Case& C : Cases) {
        Scoped_Script Script;
        Program_State S = Busy_State();
        // The test checks beeps and messages through Script. In both cases there must be exactly
        // one exclamation message titled "Olpra", and Grid_Rows must keep Busy_State's 4.
        EXPECT_FALSE(Read_Grid_File(C.Path, S));
        EXPECT_EQ(Script->Beeps(), C.Beeps) << C.Path;
        const std::vector<Shown> Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, C.Text);
        EXPECT_EQ(Messages[0].Title, "Olpra");
        EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
        EXPECT_EQ(S.Grid.Grid_Rows, 4);
    }
}

TEST(GridFileRead, AFileFarLargerThanAnyGridIsRefusedByItsSize) {
    // A good grid, its file grown with zero bytes after the lines a reader
    // takes (sparse, so that no disk space is used).
    QTemporaryDir Dir;
    // A good 2 by 2 grid is padded with zero bytes out to each size. Reading at exactly
    // Max_Grid_File_Bytes succeeds, which shows the bytes past the expected lines are ignored. One
    // byte more is refused, and so is a 200 MiB file.
    const std::string Path = Dir.filePath("big.dta").toStdString();
    struct Case {
        std::uintmax_t Size;
        bool Read;
    };
    const Case Cases[] = {
        {Max_Grid_File_Bytes, true},
        {Max_Grid_File_Bytes + 1, false},
        {std::uintmax_t{200} * 1024 * 1024, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Size);
        // The file is rewritten at each pass, because the previous resize_file has changed its
        // length.
        Put_File(Path, Grid_Text("2,2,2", "2", {"1", "2", "3", "4"}));
        std::filesystem::resize_file(Path, C.Size);
        Scoped_Script Script;
        Program_State S = Busy_State();
        EXPECT_EQ(Read_Grid_File(Path, S), C.Read);
        if (C.Read) {
            EXPECT_EQ(S.Grid.Grid_Rows, 2);
            EXPECT_TRUE(Script->Messages().empty());
        } else {
            EXPECT_EQ(S.Grid.Grid_Rows, 4) << "nothing is committed";
            ASSERT_EQ(Script->Messages().size(), 1u);
            EXPECT_EQ(Script->Messages()[0].Text, "big.dta is not a Grid file");
            EXPECT_EQ(Script->Beeps(), 2);
        }
    }
}

// ---- Round trips ----------------------------------------------------------------

struct Code_Case {
    const char* Code;
    bool Audit;
};

class GridFileRoundTrip : public testing::TestWithParam<Code_Case> {};

TEST_P(GridFileRoundTrip, ReadsBackWhatWasWritten) {
    // Each case runs a 3 by 2 image through the formatter and back through the parser. The type
    // code and whether an audit record is present vary from case to case.
    const Code_Case& C = GetParam();
    Grid_File_Image Image;
    Image.Grid_Cols = 3;
    Image.Grid_Rows = 2;
    Image.Catch_Spc = 0.75f;
    Image.Grid_Type_Code = C.Code;
    Image.Info.Bytes.fill(' ');
    Image.Info.Set(Test_Field::Comment, "Caf\xE9 lawn"); // one byte a character
    Image.Info.Set(Test_Field::Test_Time, "18:05");
    // These values include 0.001f, 9998.9f and 99.99f. Back must equal Image exactly, so the
    // digits the writer emits must read back to the same float.
    Image.Values = {0, 0.001f, 12.5f, 9998.9f, 99.99f, 3000};
    const std::string Code = C.Code;
    // Codes 0 and 9 place the head by a trailing head line. Codes 2 and 5 mark it with a 9999
    // cell. Codes 3 and 6 have neither, so their head stays at 0,0.
    const bool Head_Line = Code == "0" || Code == "9";
    const bool Head_Cell = Code == "2" || Code == "5";
    // Index 4 of a row-major 3-column grid is row 2, column 2, which matches Head_Row 2 and
    // Head_Col 2 below.
    if (Head_Cell) {
        Image.Values[4] = 9999;
    }
    Image.Head_Row = Head_Cell || Head_Line ? 2 : 0;
    Image.Head_Col = Head_Cell ? 2 : Head_Line ? 3 : 0;
    Image.Audit_Record = C.Audit ? Audit_40 : "";

    const std::string Bytes = Format_Grid_File(Image);
    // The count is 17 fixed lines plus 6 values, plus one head line for codes 0 and 9.
    EXPECT_EQ(Line_Count(Bytes), 17 + 6 + (Head_Line ? 1 : 0));
    // The Latin-1 byte 0xE9 must appear unchanged in the output, one byte per character.
    EXPECT_NE(Bytes.find("\r\nCaf\xE9 lawn"), std::string::npos);
    const Grid_File_Image Back = Parsed(Bytes);
    EXPECT_EQ(Back.Grid_Cols, 3);
    EXPECT_EQ(Back.Grid_Rows, 2);
    EXPECT_EQ(Back.Catch_Spc, 0.75f);
    EXPECT_EQ(Back.Grid_Type_Code, Code);
    EXPECT_EQ(Back.Values, Image.Values);
    EXPECT_EQ(Back.Audit_Record, Image.Audit_Record);
    EXPECT_EQ(Back.Head_Row, Image.Head_Row);
    EXPECT_EQ(Back.Head_Col, Image.Head_Col);
    EXPECT_EQ(Back.Info, Image.Info);
    // Formatting the parsed image again must reproduce the original bytes exactly.
    EXPECT_EQ(Format_Grid_File(Back), Bytes);
}

INSTANTIATE_TEST_SUITE_P(Codes, GridFileRoundTrip,
                         testing::Values(Code_Case{"2", false}, Code_Case{"2", true},
                                         Code_Case{"3", false}, Code_Case{"3", true},
                                         Code_Case{"5", false}, Code_Case{"5", true},
                                         Code_Case{"6", false}, Code_Case{"6", true},
                                         Code_Case{"0", false}, Code_Case{"0", true},
                                         Code_Case{"9", false}, Code_Case{"9", true}));

TEST(GridFileWrite, NumbersAndTextFieldsTakeTheirFixedForm) {
    Grid_File_Image Image;
    Image.Grid_Cols = 5;
    Image.Grid_Rows = 1;
    Image.Catch_Spc = 2;
    Image.Grid_Type_Code = "2";
    // The image sets a head position, but the test expects no head line in the output, because the
    // type code is "2".
    Image.Head_Row = 1; // a code "2" file never has a head line
    Image.Head_Col = 4;
    Image.Info.Bytes.fill(' ');
    Image.Info.Set(Test_Field::Sprinkler_Name, "Rotor");
    Image.Info.Set(Test_Field::Test_Time, "07:45");
    Image.Values = {125, 12.5f, 0, 9999, 123.456789f};
    // An audit record shorter than its 40 characters is padded so that the
    // reader's last 40 characters are the record, not the time.
    Image.Audit_Record = "30        40";

    const std::string Bytes = Format_Grid_File(Image);
    // The first 12 bytes are the size line, the code line and the start of the blank record-number
    // field.
    EXPECT_EQ(Bytes.substr(0, 12), "5,1,2\r\n2\r\n  ");
    EXPECT_NE(Bytes.find("\r\nRotor               \r\n"), std::string::npos);
    // Values go one per line in row order, and 123.456789f is written as "123.4568".
    EXPECT_NE(Bytes.find("\r\n125\r\n12.5\r\n0\r\n9999\r\n123.4568\r\n"), std::string::npos);
    // The 12-character audit record is padded with 28 blanks to its 40 characters. The reader
    // takes the last 40 characters of the line, so it gets the padded record back rather than part
    // of the time.
    const std::string Last_Line = "07:45" + std::string("30        40") + std::string(28, ' ');
    EXPECT_EQ(Bytes.substr(Bytes.size() - Last_Line.size() - 2), Last_Line + "\r\n");
    EXPECT_EQ(Parsed(Bytes).Audit_Record, "30        40" + std::string(28, ' '));
}

// ---- What a read puts in the shared state ------------------------------------

struct Read_Case {
    const char* Name;
    std::string Bytes;
    // In these cases, 1 stands for English units and 2 for metric. Rescale is passed as the third
    // argument to Commit_Grid_File.
    std::int16_t Unit_System;
    bool Rescale;
    float Dist_Factor;
    // Expected
    float Cell_1_1;
    // This is the cell at (Grid_Rows, Grid_Cols) after the commit.
    float Cell_Last; // the last cell of the last row
    std::int16_t Head_Row;
    std::int16_t Head_Col;
    float Data_Max;
    float Radius_Throw;
    std::string Time;
    std::string Audit;
};

std::vector<std::string> Repeated(int Count, const std::string& Value) {
    return std::vector<std::string>(static_cast<std::size_t>(Count), Value);
}

std::vector<std::string> With(std::vector<std::string> Values, std::size_t At,
                              const std::string& Value) {
    // Values is taken by value, so the vector passed in is left unchanged.
    Values[At] = Value;
    return Values;
}

const std::string Five_To_Forty = "0123456789012345678901234567890123456789";

std::vector<Read_Case> Read_Cases() {
    // In a 5-column grid, index 13 lies in row 13 / 5 + 1 = 3 and column 13 % 5 + 1 = 4, which is
    // the expected head position of (3, 4).
    const auto Grid_4x5 = With(Repeated(20, "500"), 13, "9999"); // head at (3, 4)
    return {
        // An English file under metric units: its radius in metres whatever
        // factors another file left in force.
        {"english file under metric units divided by 100", Grid_Text("5,4,2", "2", Grid_4x5), 2,
         true, 1.0f, 5, 5, 3, 4, 5, 1.524f, "07:45", ""},
        {"english file under english units as stored", Grid_Text("5,4,2", "2", Grid_4x5), 1, true,
         1.0f, 500, 500, 3, 4, 500, 5, "07:45", ""},
        {"no rescale keeps the stored values", Grid_Text("5,4,2", "2", Grid_4x5), 2, false, 1.0f,
         500, 500, 3, 4, 500, 1.524f, "07:45", ""},
        {"metric file in metres under factors left by an English file",
         Grid_Text("5,4,2", "5", Grid_4x5), 2, true, 0.3048f, 500, 500, 3, 4, 500, 5, "07:45", ""},
        {"metric file never divided", Grid_Text("5,4,2", "5", Grid_4x5), 2, true, 1.0f, 500, 500, 3,
         4, 500, 5, "07:45", ""},
        {"head line over a head cell",
         Grid_Text("6,5,2", "0", With(Repeated(30, "500"), 15, "9999"), "07:45", "5 6"), 1, true,
         1.0f, 500, 500, 5, 6, 500, 6, "07:45", ""},
        {"the last of several head cells", Grid_Text("2,2,2", "2", {"9999", "1", "9999", "2"}), 1,
         true, 1.0f, 9999, 2, 2, 1, 2, 2, "07:45", ""},
        {"no head cell", Grid_Text("2,2,2", "2", {"1", "2", "3", "4"}), 1, true, 1.0f, 1, 4, 0, 0,
         4, 2, "07:45", ""},
        {"nothing wet", Grid_Text("2,1,2", "3", {"0", "-4"}), 1, true, 1.0f, 0, -4, 0, 0, 0, 2,
         "07:45", ""},
        {"radius of a full circle", Grid_Text("20,16,2", "3", Repeated(320, "1")), 1, true, 1.0f, 1,
         1, 0, 0, 1, 20, "07:45", ""},
        {"radius of a quarter circle",
         Grid_Text("20,16,2", "3", Repeated(320, "1"), "07:45", "", "90  "), 1, true, 1.0f, 1, 1, 0,
         0, 1, 40, "07:45", ""},
        {"radius over the rows", Grid_Text("16,20,2", "3", Repeated(320, "1"), "07:45", "", "180 "),
         1, true, 1.0f, 1, 1, 0, 0, 1, 20, "07:45", ""},
        {"radius in metres", Grid_Text("20,16,2", "3", Repeated(320, "1")), 2, true, 0.3048f, 0.01f,
         0.01f, 0, 0, 0.01f, 6.096f, "07:45", ""},
        {"time line of 45 characters", Grid_Text("1,1,2", "3", {"1"}, "07:45" + Five_To_Forty), 1,
         true, 1.0f, 1, 1, 0, 0, 1, 1, "07:45", Five_To_Forty},
        {"time line of 20 characters", Grid_Text("1,1,2", "3", {"1"}, "07:45abcdefghijklmno"), 1,
         true, 1.0f, 1, 1, 0, 0, 1, 1, "07:45", "07:45abcdefghijklmno"},
        {"time line of 50 characters", Grid_Text("1,1,2", "3", {"1"}, "07:45ABCDE" + Five_To_Forty),
         1, true, 1.0f, 1, 1, 0, 0, 1, 1, "07:45", Five_To_Forty},
        {"short time line", Grid_Text("1,1,2", "3", {"1"}, "7:4"), 1, true, 1.0f, 1, 1, 0, 0, 1, 1,
         "7:4  ", ""},
        {"code 9 and a blank reads no head line",
         Grid_Text("2,1,2", "9 ", {"1", "2"}, "07:45", "garbage"), 1, true, 1.0f, 1, 2, 0, 0, 2, 2,
         "07:45", ""},
        {"61 rows", Grid_Text("1,61,2", "3", Repeated(61, "3")), 1, true, 1.0f, 3, 3, 0, 0, 3, 61,
         "07:45", ""},
        {"items with blanks and a leading zero",
         Grid_Text(" 2 , 1,  1.5  ", "3", {"  0.5", ".5  "}), 1, true, 1.0f, 0.5f, 0.5f, 0, 0, 0.5f,
         1.5f, "07:45", ""},
        {"items separated by blanks", Grid_Text("2 1 1.5", "3", {"1e2", "+2.5E-1"}), 1, true, 1.0f,
         100, 0.25f, 0, 0, 100, 1.5f, "07:45", ""},
        {"lines after the expected ones", Grid_Text("1,1,2", "3", {"1"}) + "more\r\n9,9\r\n", 1,
         true, 1.0f, 1, 1, 0, 0, 1, 1, "07:45", ""},
        {"no line end after the last line",
         Grid_Text("1,1,2", "0", {"1"}, "07:45", " 1             1 ")
             .substr(0, Grid_Text("1,1,2", "0", {"1"}, "07:45", " 1             1 ").size() - 2),
         1, true, 1.0f, 1, 1, 1, 1, 1, 1, "07:45", ""},
    };
}

class GridFileReadCases : public testing::TestWithParam<Read_Case> {};

TEST_P(GridFileReadCases, SetsTheSharedGrid) {
    const Read_Case& C = GetParam();
    Program_State S = Busy_State();
    S.Units.Unit_System = C.Unit_System;
    S.Units.Cur_Units.Dist_Factor = C.Dist_Factor;
    Commit_Grid_File(Parsed(C.Bytes), S, C.Rescale);
    EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(1, 1), C.Cell_1_1);
    // The last cell is read at the committed row and column counts.
    EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(S.Grid.Grid_Rows, S.Grid.Grid_Cols), C.Cell_Last);
    EXPECT_EQ(S.Grid.Head_Row, C.Head_Row);
    EXPECT_EQ(S.Grid.Head_Col, C.Head_Col);
    EXPECT_FLOAT_EQ(S.Reports.Data_Max, C.Data_Max);
    EXPECT_FLOAT_EQ(S.Profile.Radius_Throw, C.Radius_Throw);
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Test_Time), C.Time);
    EXPECT_EQ(S.Grid.Audit_Record, C.Audit);
    // No case changes Value_Divisor; it keeps Busy_State's 10.
    EXPECT_EQ(S.Profile.Value_Divisor, 10);
}

INSTANTIATE_TEST_SUITE_P(Files, GridFileReadCases, testing::ValuesIn(Read_Cases()),
                         [](const testing::TestParamInfo<Read_Case>& Info) {
                             // googletest parameter names may contain only letters, digits and
                             // underscores, so every other character becomes '_'. The cases' names
                             // must therefore stay distinct after this mapping.
                             std::string Name = Info.param.Name;
                             for (char& Ch : Name) {
                                 if (!std::isalnum(static_cast<unsigned char>(Ch))) {
                                     Ch = '_';
                                 }
                             }
                             return Name;
                         });

TEST(GridFileRead, TextLinesAreFittedToTheirFieldsInBytes) {
    std::string Bytes = Grid_Text("1,1,2", "3", {"1"});
    // A comment longer than its 40 bytes is cut; a short name padded.
    const std::string Long_Comment = "\xE9" + std::string(45, 'c');
    Bytes.replace(Bytes.find(Head_Text[2]), Head_Text[2].size(), Long_Comment);
    Bytes.replace(Bytes.find(Head_Text[3]), Head_Text[3].size(), "R\xE9");
    const Grid_File_Image Image = Parsed(Bytes);
    EXPECT_EQ(Image.Info.Get(Test_Field::Comment), Long_Comment.substr(0, 40));
    EXPECT_EQ(Image.Info.Get(Test_Field::Sprinkler_Name), "R\xE9" + std::string(18, ' '));
}

TEST(GridFileRead, BareLineFeedsReadAsCarriageReturnLineFeeds) {
    std::vector<std::string> All = {"3,1,2", "0"};
    All.insert(All.end(), Head_Text.begin(), Head_Text.end());
    for (const char* Line : {"1", "2", "9999"}) {
        All.emplace_back(Line);
    }
    for (const std::string& Line : Tail_Text()) {
        All.push_back(Line);
    }
    All.push_back("07:45" + Audit_40);
    All.push_back(Zones(" 1 ", " 2 "));
    // The file written with bare "\n" line ends must parse the same as one with "\r\n". Formatting
    // the result must then give the CRLF version.
    const Grid_File_Image From_Lf = Parsed(Lines(All, "\n"));
    EXPECT_EQ(From_Lf.Grid_Cols, 3);
    EXPECT_EQ(From_Lf.Audit_Record, Audit_40);
    EXPECT_EQ(From_Lf.Head_Col, 2);
    EXPECT_EQ(Format_Grid_File(From_Lf), Lines(All));
}

// ---- Damaged files ----------------------------------------------------------------

struct Damage_Case {
    const char* Name;
    std::string Bytes;
};

std::vector<Damage_Case> Damage_Cases() {
    // Good is a valid code 9 file with the head line "1 2". Each cut below refers to a string
    // whose first occurrence in Good is where the cut is meant to fall.
    const std::string Good = Grid_Text("2,2,2", "9", {"1", "2", "3", "4"}, "07:45", "1 2");
    // Cut_Before keeps Good up to, but not including, the first occurrence of Text.
    const auto Cut_Before = [&](const std::string& Text) {
        return Good.substr(0, Good.find(Text));
    };
    return {
        {"empty file", ""},
        {"only the size line", "2,2,2\r\n"},
        {"two items on the size line and nothing after", "2,2\r\n"},
        {"cut in the values", Cut_Before("3\r\n")},
        {"cut inside a value line", Cut_Before("3\r\n") + "   "},
        {"cut before the trailer", Cut_Before(Tail_Text()[0])},
        {"cut before the time line", Cut_Before("07:45")},
        {"cut before the head line", Cut_Before("1 2\r\n")},
        {"head line with one item", Cut_Before("1 2\r\n") + "1\r\n"},
        {"columns 0", Grid_Text("0,2,2", "3", {"1", "2", "3", "4"})},
        {"columns -1", Grid_Text("-1,2,2", "3", {"1", "2", "3", "4"})},
        {"columns 62", Grid_Text("62,1,2", "3", Repeated(62, "1"))},
        {"rows 62", Grid_Text("1,62,2", "3", Repeated(62, "1"))},
        {"rows 40000", Grid_Text("1,40000,2", "3", Repeated(62, "1"))},
        {"rows 0", Grid_Text("1,0,2", "3", {})},
        {"a value abc", Grid_Text("2,2,2", "3", {"1", "abc", "3", "4"})},
        {"a value nan", Grid_Text("2,2,2", "3", {"1", "nan", "3", "4"})},
        {"a value inf", Grid_Text("2,2,2", "3", {"1", "inf", "3", "4"})},
        {"a value 1e999", Grid_Text("2,2,2", "3", {"1", "1e999", "3", "4"})},
        {"a value too large for a float", Grid_Text("2,2,2", "3", {"1", "1e39", "3", "4"})},
        {"a value with a tail", Grid_Text("2,2,2", "3", {"1", "12abc", "3", "4"})},
        {"an empty value line", Grid_Text("2,2,2", "3", {"1", "", "3", "4"})},
        {"a lone point", Grid_Text("2,2,2", "3", {"1", ".", "3", "4"})},
        {"a count abc", Grid_Text("abc,2,2", "3", {"1", "2", "3", "4"})},
        {"spacing 0", Grid_Text("2,2,0", "3", {"1", "2", "3", "4"})},
        {"spacing -2", Grid_Text("2,2,-2", "3", {"1", "2", "3", "4"})},
        {"spacing nan", Grid_Text("2,2,nan", "3", {"1", "2", "3", "4"})},
        {"head row beyond the rows", Grid_Text("2,2,2", "9", {"1", "2", "3", "4"}, "07:45", "3 1")},
        {"head column beyond the columns",
         Grid_Text("2,2,2", "0", {"1", "2", "3", "4"}, "07:45", "1 3")},
        {"negative head row", Grid_Text("2,2,2", "0", {"1", "2", "3", "4"}, "07:45", "-1 1")},
        {"head line not a number", Grid_Text("2,2,2", "0", {"1", "2", "3", "4"}, "07:45", "a b")},
    };
}

class GridFileDamaged : public testing::TestWithParam<Damage_Case> {};

TEST_P(GridFileDamaged, IsRefusedWithNothingChanged) {
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath("g.dta").toStdString();
    Put_File(Path, GetParam().Bytes);
    // S is switched to metric units, so a partial commit would also show up as rescaled values.
    // Because S then no longer matches a fresh Busy_State, it is compared against one piece by
    // piece.
    Program_State S = Busy_State();
    S.Units.Unit_System = Metric_System;
    const Program_State Before = Busy_State();

    Scoped_Script Script;
    EXPECT_FALSE(Read_Grid_File(Path, S));
    EXPECT_EQ(Script->Beeps(), 2);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, "g.dta is not a Grid file");

    // After the refused read, every piece of state a commit touches must equal the untouched
    // Busy_State.
    EXPECT_TRUE(S.Grid.Cur_Grid == Before.Grid.Cur_Grid);
    EXPECT_EQ(S.Grid.Grid_Rows, Before.Grid.Grid_Rows);
    EXPECT_EQ(S.Grid.Grid_Cols, Before.Grid.Grid_Cols);
    EXPECT_EQ(S.Grid.Head_Row, Before.Grid.Head_Row);
    EXPECT_EQ(S.Grid.Head_Col, Before.Grid.Head_Col);
    EXPECT_EQ(S.Grid.Grid_Type_Code, Before.Grid.Grid_Type_Code);
    EXPECT_EQ(S.Grid.Audit_Record, Before.Grid.Audit_Record);
    EXPECT_EQ(S.Cur_Test.Raw(), Before.Cur_Test.Raw());
    EXPECT_EQ(S.Profile.Catch_Spc, Before.Profile.Catch_Spc);
    EXPECT_EQ(S.Profile.Radius_Throw, Before.Profile.Radius_Throw);
    EXPECT_EQ(S.Profile.Value_Divisor, Before.Profile.Value_Divisor);
    EXPECT_EQ(S.Reports.Data_Max, Before.Reports.Data_Max);
}

INSTANTIATE_TEST_SUITE_P(Files, GridFileDamaged, testing::ValuesIn(Damage_Cases()),
                         [](const testing::TestParamInfo<Damage_Case>& Info) {
                             std::string Name = Info.param.Name;
                             for (char& Ch : Name) {
                                 if (!std::isalnum(static_cast<unsigned char>(Ch))) {
                                     Ch = '_';
                                 }
                             }
                             return Name;
                         });

// ---- Writer refusals and the whole path through files --------------------------

TEST(GridFileWrite, RefusesWhatCouldNotBeReadBack) {
    struct Case {
        const char* Name;
        int Rows;
        int Cols;
        float Spacing;
        float Value;
        std::int16_t Head_Row;
    };
    // Each case must be refused by Write_Grid_File with an error, and no file may be left at Path.
    const Case Cases[] = {
        {"no rows", 0, 3, 1, 1, 0},
        {"61 rows", 61, 3, 1, 1, 0},
        {"61 columns", 3, 61, 1, 1, 0},
        {"negative columns", 3, -2, 1, 1, 0},
        {"spacing 0", 3, 3, 0, 1, 0},
        {"value not a number", 3, 3, 1, NAN, 0},
        {"infinite value", 3, 3, 1, INFINITY, 0},
        {"head beyond the rows", 3, 3, 1, 1, 4},
    };
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath("w.dta").toStdString();
    for (const Case& C : Cases) {
        Grid_File_Image Image;
        Image.Grid_Rows = static_cast<std::int16_t>(C.Rows);
        Image.Grid_Cols = static_cast<std::int16_t>(C.Cols);
        Image.Catch_Spc = C.Spacing;
        Image.Grid_Type_Code = "9";
        Image.Head_Row = C.Head_Row;
        Image.Info.Bytes.fill(' ');
        // Values stays empty when the rows or columns are not positive, so the image's own counts
        // are what make the write fail.
        if (C.Rows > 0 && C.Cols > 0) {
            Image.Values.assign(static_cast<std::size_t>(C.Rows * C.Cols), C.Value);
        }
        EXPECT_NE(Write_Grid_File(Path, Image), std::nullopt) << C.Name;
        // Every case is refused, so Path never exists. This check therefore holds for every case,
        // not only the first.
        EXPECT_FALSE(std::filesystem::exists(Path)) << C.Name;
    }
}

TEST(GridFileRead, ASavedGridReadsBackIntoTheSameState) {
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath("Round.DTA").toStdString();
    Program_State S;
    S.Units.Cur_Units.Dist_Factor = 1.0f;
    S.Grid.Cur_Grid.Redim(0, 61, 0, 61);
    S.Grid.Grid_Rows = 60;
    S.Grid.Grid_Cols = 60;
    for (int Row = 1; Row <= 60; ++Row) {
        for (int Col = 1; Col <= 60; ++Col) {
            // Each value, (Row × 61 + Col) / 8, is an exact multiple of 1/8 below 466, so it is
            // exactly representable as a float. That is what lets the whole-grid comparison
            // require exact equality after the round trip.
            S.Grid.Cur_Grid(Row, Col) = static_cast<float>(Row * 61 + Col) / 8.0f;
        }
    }
    S.Grid.Cur_Grid(30, 31) = 9999;
    S.Grid.Head_Row = 30;
    S.Grid.Head_Col = 31;
    // Code 5 marks the head with the 9999 cell at (30, 31) and has no head line. So the count is
    // 17 + 3600 = 3617 lines.
    S.Grid.Grid_Type_Code = "5";
    S.Profile.Catch_Spc = 0.5f;
    S.Cur_Test.Bytes.fill(' ');
    // The literal is split after "\xDF" so that the 'e' is not read as another hex digit of the
    // escape.
    S.Cur_Test.Set(Test_Field::Testing_Facility, "Stra\xDF"
                                                 "e 4");
    S.Cur_Test.Set(Test_Field::Test_Time, "12:30");
    ASSERT_EQ(Write_Grid_File(Path, Grid_Image_From_State(S)), std::nullopt);
    EXPECT_EQ(Line_Count(Content_Of(Path)), 3617);

    Program_State Back = Busy_State();
    // Back is blanked first because fields a grid file does not carry keep their old value.
    // Busy_State's 'x' fill would otherwise make Raw() differ.
    Back.Cur_Test.Bytes.fill(' ');
    Scoped_Script Script;
    ASSERT_TRUE(Read_Grid_File(Path, Back));
    // An empty log means the read gave no beep and showed no message.
    EXPECT_TRUE(Script->Log().empty());
    EXPECT_TRUE(Back.Grid.Cur_Grid == S.Grid.Cur_Grid);
    EXPECT_EQ(Back.Grid.Head_Row, 30);
    EXPECT_EQ(Back.Grid.Head_Col, 31);
    EXPECT_EQ(Back.Cur_Test.Raw(), S.Cur_Test.Raw());
    // Data_Max is the value at (60, 60), (3660 + 60) / 8 = 465, which is the largest cell when the
    // 9999 head marker is left out.
    EXPECT_FLOAT_EQ(Back.Reports.Data_Max, (60 * 61 + 60) / 8.0f);
    EXPECT_FLOAT_EQ(Back.Profile.Radius_Throw, 15);
}

} // namespace
} // namespace olpra
