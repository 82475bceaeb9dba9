// The grid file: its bytes as written, what reading them puts in the shared
// state, and the damaged files that are refused with nothing changed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
    return {Arc, "1.5 ", "B2   ", "Test field          "};
}
const std::string Audit_40 = "30        40        0                  2";

// A grid file of Cols x Rows values with the given type line, values, time
// line and, when not empty, head line.
std::string Grid_Text(const std::string& Size_Line, const std::string& Code,
                      const std::vector<std::string>& Values,
                      const std::string& Time_Line = "07:45", const std::string& Head_Line = "",
                      const std::string& Arc = "360 ") {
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

std::string Content_Of(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void Put_File(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

int Line_Count(const std::string& Bytes) {
    int Count = 0;
    for (std::size_t At = Bytes.find("\r\n"); At != std::string::npos;
         At = Bytes.find("\r\n", At + 2)) {
        ++Count;
    }
    return Count;
}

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
    Row.resize(14, ' ');
    return Row + Col;
}

// ---- The writer ---------------------------------------------------------------

TEST(GridFileWrite, WritesTheLayoutByteForByte) {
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

    const std::string Expected =
        Grid_Text("3,2,1.5", "9", {"125", "12.5", "0", "9999", ".5", "1234.568"}, "07:45",
                  Zones(" 1 ", " 2 "), "180 ");
    EXPECT_EQ(Format_Grid_File(Grid_Image_From_State(S)), Expected);
}

// ---- The reader -----------------------------------------------------------------

TEST(GridFileRead, CommitsEverythingTheFileHolds) {
    Program_State S = Busy_State();
    const std::string Bytes =
        Grid_Text("3,2,2", "2", {"500", "250", "0", "9999", ".5", "0.5"}, "07:45" + Audit_40);
    Commit_Grid_File(Parsed(Bytes), S);

    EXPECT_EQ(S.Grid.Grid_Cols, 3);
    EXPECT_EQ(S.Grid.Grid_Rows, 2);
    EXPECT_EQ(S.Grid.Grid_Type_Code, "2");
    EXPECT_EQ(S.Grid.Head_Row, 2);
    EXPECT_EQ(S.Grid.Head_Col, 1);
    EXPECT_EQ(S.Grid.Audit_Record, Audit_40);
    EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, 2);
    EXPECT_FLOAT_EQ(S.Reports.Data_Max, 500);
    EXPECT_FLOAT_EQ(S.Profile.Radius_Throw, 3);
    EXPECT_EQ(S.Profile.Value_Divisor, 10); // the profile's own
    // Every cell outside the grid, row 0 and column 0 included, is 0.
    Float_Grid Expected;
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
    // Fields a grid file does not carry keep what they held.
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Leg_Length),
              std::string(S.Cur_Test.Get(Test_Field::Leg_Length).size(), 'x'));
}

// ---- Through files --------------------------------------------------------------

TEST(GridFileWrite, LinesOfTheSmallestAndTheLargestGrid) {
    struct Case {
        int Size;
        const char* Code;
        int Lines;
    };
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
    QTemporaryDir Dir;
    const std::string Path = Dir.filePath("a.dta").toStdString();
    const std::string Old = Grid_Text("1,1,2", "3", {"100"});
    Put_File(Path, Old);
    Grid_File_Image Image = Parsed(Old);
    Image.Values[0] = 200;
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
    EXPECT_EQ(Write_Grid_File(Path, Image), std::nullopt);
    EXPECT_EQ(Content_Of(Path), Format_Grid_File(Image));
}

TEST(GridFileRead, ShowsWhyAFileWasNotRead) {
    QTemporaryDir Dir;
    const std::string Damaged = Dir.filePath("cut.dta").toStdString();
    Put_File(Damaged, Grid_Text("2,2,2", "2", {"1", "2", "3"}).substr(0, 60));
    struct Case {
        std::string Path;
        int Beeps;
        QString Text;
    };
    const Case Cases[] = {
        {Damaged, 2, "cut.dta is not a Grid file"},
        {Dir.filePath("none.dta").toStdString(), 1, "File not found: none.dta"},
    };
    for (const Case& C : Cases) {
        Scoped_Script Script;
        Program_State S = Busy_State();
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

} // namespace
} // namespace olpra
