// The sprinkler list file: its exact form, round trips, the refusal of
// damaged files, and the names it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/units.h"
#include "grids/grid_file.h"
#include "layout/data_folder.h"
#include "layout/layout_file.h"
#include "layout/layout_model.h"
#include "layout/layout_run_times.h"
#include "layout/parsed_image.h"
#include "layout/sprinkler_list.h"
#include "layout/sprinkler_source.h"
#include "platform/dialogs.h"
#include "profiles/test_files.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// Shorthand used by every test below for bytes that must be accepted.
Sprinkler_List_Image Parsed(const std::string& Bytes) {
    return test::Parsed_Image(Parse_Sprinkler_List(Bytes));
}

// Builds a file with List_Max 5, all six lists empty, then the options line. Each empty list is a
// count of 0 and a selection of -1. The default options "0,-1,0" are what the writer puts down for
// Outside_Place false, Auto_Rotate true and Rot_Degree 0, as the first test shows; a true flag is
// written as -1.
std::string Empty_Lists(const std::string& Options = "0,-1,0") {
    std::string S = "5\r\n";
    // One list per sprinkler type, six in all, matching the six Texts and Selected slots the tests
    // check.
    for (int T = 0; T < 6; ++T) {
        S += "0,-1\r\n";
    }
    return S + Options + "\r\n";
}

TEST(Sprinkler_List_File, An_Empty_List_Is_One_Line_Of_Zero_And_Minus_One) {
    Layout_State Lay;
    Lay.List_Max = 5;
    Lay.Auto_Rotate = true;
    // A layout with nothing in its lists must format to exactly these bytes, so the form is pinned
    // byte for byte, CRLF line ends included.
    EXPECT_EQ(Format_Sprinkler_List(Sprinkler_List_From(Lay)), Empty_Lists());

    // Reading the same bytes back must give six empty lists and no selection in any of them.
    const Sprinkler_List_Image Image = Parsed(Empty_Lists());
    for (int T = 0; T < 6; ++T) {
        EXPECT_TRUE(Image.Texts[static_cast<std::size_t>(T)].empty());
        EXPECT_EQ(Image.Selected[static_cast<std::size_t>(T)], -1);
    }
}

TEST(Sprinkler_List_File, Writing_And_Reading_Back_Keeps_Lists_Selections_And_Options) {
    Layout_State Lay;
    Lay.List_Max = 1;
    // Two lines in list 0 and one in list 4 cover a list of several entries, a list past the
    // first, and untouched lists between them. The text in list 4 holds a comma, quotes and high
    // bytes, and must still come back unchanged.
    Lay.Spr_List_Texts[0] = {"ROTOR B2   #8     50.0 1", "SPRAY      12A    30.0 3"};
    Lay.Spr_Lists[0] = {{"TEST.PRF", 1}, {"other.dtm", 0}};
    Lay.Spr_Types[0].Sel_Index = 1;
    Lay.Spr_List_Texts[4] = {"STRIP \xE9t\xE9, \"q\""};
    Lay.Spr_Lists[4] = {{"STRIP.DTA", 0}};
    Lay.Spr_Types[4].Sel_Index = 0;
    Lay.Outside_Place = true;
    Lay.Auto_Rotate = false;
    Lay.Rot_Degree = 45;

    const std::string Bytes = Format_Sprinkler_List(Sprinkler_List_From(Lay));
    // The expected start traces the layout: List_Max 1, then list 0 as "2,1" (two entries, the
    // second selected), then each entry as its text line, its quoted file name and its record
    // number.
    EXPECT_TRUE(Bytes.starts_with("1\r\n2,1\r\nROTOR B2   #8     50.0 1\r\n\"TEST.PRF\"\r\n1\r\n"))
        << Bytes;
    // The options end the file: Outside_Place true as -1, Auto_Rotate false as 0, then the
    // rotation of 45 degrees.
    EXPECT_TRUE(Bytes.ends_with("\r\n-1,0,45\r\n")) << Bytes;

    const Sprinkler_List_Image Image = Parsed(Bytes);
    Layout_State Back;
    Back.Spr_Types[0].Sel_Index = 1; // a reading leaves every type without selection
    // With All_Options false the commit takes the lists and Outside_Place, but leaves Auto_Rotate
    // and Rot_Degree at the fresh state's values, true and 0. The second commit, with true, takes
    // them.
    Commit_Sprinkler_List(Image, Back, /*All_Options=*/false);
    EXPECT_EQ(Back.Spr_List_Texts, Lay.Spr_List_Texts);
    EXPECT_EQ(Back.Spr_Lists, Lay.Spr_Lists);
    // The selections stay in the image for the caller, even though the commit clears Sel_Index.
    EXPECT_EQ(Image.Selected[0], 1);
    EXPECT_EQ(Image.Selected[4], 0);
    EXPECT_EQ(Image.Selected[1], -1);
    EXPECT_EQ(Back.Spr_Types[0].Sel_Index, -1);
    EXPECT_TRUE(Back.Outside_Place);
    // Only the window's load takes the rotation options.
    EXPECT_TRUE(Back.Auto_Rotate);
    EXPECT_EQ(Back.Rot_Degree, 0);
    Commit_Sprinkler_List(Image, Back, /*All_Options=*/true);
    EXPECT_FALSE(Back.Auto_Rotate);
    EXPECT_EQ(Back.Rot_Degree, 45);
}

TEST(Sprinkler_List_File, List_Max_Grows_To_Hold_The_Longest_List) {
    Layout_State Lay;
    Lay.List_Max = 0;
    Lay.Spr_List_Texts[3] = {"a", "b", "c"};
    Lay.Spr_Lists[3] = {{"A.PRF", 1}, {"A.PRF", 2}, {"A.PRF", 3}};
    // The List_Max written is never below the highest entry index. A list of three entries has
    // indexes 0 to 2, so a stored 0 is raised to 2.
    const Sprinkler_List_Image Image = Parsed(Format_Sprinkler_List(Sprinkler_List_From(Lay)));
    EXPECT_EQ(Image.List_Max, 2);
    EXPECT_EQ(Image.Texts[3].size(), 3u);
}

TEST(Sprinkler_List_File, Readers_Accept_Loose_Numbers_And_Lf_Line_Ends) {
    // This covers spaces around numbers and names, a leading zero in the record, bare LF line
    // ends, and a last line with no line end. Traced: List_Max 3; list 0 has one entry and
    // selection 7; record "02" reads as 2; options "-1,-1,90".
    const std::string Bytes = " 3\n 1 , 7\nLINE ONE\n \"A.PRF\" \n 02\n0,-1\n0,-1\n0,-1\n0,-1\n"
                              "0,-1\n-1,-1,90";
    const Sprinkler_List_Image Image = Parsed(Bytes);
    EXPECT_EQ(Image.List_Max, 3);
    ASSERT_EQ(Image.Entries[0].size(), 1u);
    EXPECT_EQ(Image.Entries[0][0], (Spr_List_Entry{"A.PRF", 2}));
    EXPECT_EQ(Image.Texts[0][0], "LINE ONE");
    // A stored index outside its list selects nothing.
    EXPECT_EQ(Image.Selected[0], -1);
    // "-1,-1,90" gives Outside_Place true and a rotation of 90.
    EXPECT_TRUE(Image.Outside_Place);
    EXPECT_EQ(Image.Rot_Degree, 90);
}

TEST(Sprinkler_List_File, Damaged_Files_Are_Refused) {
    // Empty_Lists() begins with "5\r\n0,-1\r\n", nine bytes, so substr(9) keeps the other five
    // empty lists and the options. The result has List_Max 1 and one entry in list 0.
    const std::string Good = "1\r\n1,0\r\nTEXT\r\n\"A.PRF\"\r\n1\r\n" + Empty_Lists().substr(9);
    // The good file must itself parse, or every refusal below would prove nothing.
    Parsed(Good);
    // Each case changes only the first place one piece of the good file occurs, so each case
    // breaks a single rule.
    const auto Replace = [&Good](const std::string& From, const std::string& To) {
        std::string S = Good;
        S.replace(S.find(From), From.size(), To);
        return S;
    };
    // Worked cases: the first 20 bytes stop inside the quoted name. "0\r\n2,0" has a count of 2
    // where List_Max 0 allows one line. 40000 is above 32767, the largest std::int16_t.
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"empty", ""},
        {"truncated in an entry", Good.substr(0, 20)},
        {"no options line", Good.substr(0, Good.rfind("0,-1,0"))},
        {"List_Max negative", Replace("1\r\n1,0", "-1\r\n1,0")},
        {"List_Max not whole", Replace("1\r\n1,0", "1.5\r\n1,0")},
        {"more lines than List_Max allows", Replace("1\r\n1,0", "0\r\n2,0")},
        {"count not a number", Replace("1,0\r\nTEXT", "x,0\r\nTEXT")},
        {"index not whole", Replace("1,0\r\nTEXT", "1,0.5\r\nTEXT")},
        {"name unquoted", Replace("\"A.PRF\"", "A.PRF")},
        {"name with a folder", Replace("\"A.PRF\"", "\"../x.prf\"")},
        {"name with a backslash", Replace("\"A.PRF\"", "\"..\\x.prf\"")},
        {"name ..", Replace("\"A.PRF\"", "\"..\"")},
        {"empty name", Replace("\"A.PRF\"", "\"\"")},
        {"record beyond 16 bits", Replace("\"\r\n1\r\n", "\"\r\n40000\r\n")},
        {"options short", Replace("0,-1,0", "0,-1")},
    };
    for (const auto& Case : Cases) {
        // Only the kind of result is checked here, not the reason text.
        EXPECT_TRUE(std::holds_alternative<List_Parse_Failure>(Parse_Sprinkler_List(Case.Bytes)))
            << Case.What;
    }
}

TEST(Sprinkler_List_File, Plain_Base_Names) {
    // A plain base name is non-empty and has no folder part. "." and ".." are refused, but "..x"
    // is an ordinary name. Slashes, backslashes, tabs and double quotes are refused.
    const struct {
        const char* Name;
        bool Plain;
    } Cases[] = {
        {"TEST.PRF", true}, {"a b.dtm", true},    {"..x", true},   {"", false},
        {".", false},       {"..", false},        {"a/b", false},  {"a\\b", false},
        {"/abs", false},    {"tab\there", false}, {"q\"q", false},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(Is_Plain_Base_Name(Case.Name), Case.Plain) << Case.Name;
    }
}

// Neither writer puts down a data file name that its reader would refuse
// (the reader would then refuse the whole file): the old file stays as it
// was and the message names the offending name.  A sound name is written
// and reads back.
TEST(Sprinkler_List_File, Writers_Refuse_Names_Their_Readers_Refuse) {
    // Each case starts from files holding "old", so a refused write can be seen to leave them
    // untouched.
    const test::Scratch_Dir Dir;
    const std::string Folder = Dir.Path().string() + "/";
    // Refused by both writers: a double quote, a backslash, a control character, no characters at
    // all, and the escaped bytes of the last case. The accented name is accepted.
    const struct {
        const char* Name;
        bool Written;
    } Cases[] = {
        {"good.prf", true},          {"caf\u00e9.dtm", true}, {"spray \"12\".prf", false},
        {"rotor\\5.prf", false},     {"bell\a.prf", false},   {"", false},
        {"\xE4\xB8\xAD.prf", false},
    };
    for (const auto& Case : Cases) {
        const std::string Name = Case.Name;
        Layout_State Lay;
        Lay.Lay_Width = 20;
        Lay.Lay_Height = 10;
        Lay.Spr_List_Texts[2] = {"ROTOR"};
        Lay.Spr_Lists[2] = {{Name, 1}};
        // The same name goes into a list entry and into the second of two placed heads, so each
        // writer meets it once.
        Lay.Lay_Heads.assign(2, Layout_Sprinkler{});
        Lay.Lay_Heads[1].Profile_File = Name;
        const std::string Old = "old";
        const auto List_Path = Dir.Write("sprinklers.ini", Old);
        const auto Layout_Path = Dir.Write("a.lyt", Old);

        // Both writers put their bytes down through Replace_File_Content. Each gives back a value
        // that tests false on success and holds a message otherwise.
        const auto List_Failure = Write_Sprinkler_List(Folder, Lay, Replace_File_Content);
        const auto Layout_Failure =
            Write_Layout_File(Layout_Path.string(), Lay, Replace_File_Content);
        std::string List_Bytes;
        std::string Layout_Bytes;
        ASSERT_TRUE(Read_File_Content(List_Path, List_Bytes));
        ASSERT_TRUE(Read_File_Content(Layout_Path, Layout_Bytes));
        if (Case.Written) {
            EXPECT_FALSE(List_Failure) << Name << ": " << *List_Failure;
            EXPECT_FALSE(Layout_Failure) << Name << ": " << *Layout_Failure;
            // A written name must read back from both files exactly as given.
            EXPECT_EQ(Parsed(List_Bytes).Entries[2], (std::vector<Spr_List_Entry>{{Name, 1}}));
            const auto Layout = Parse_Layout_File(Layout_Bytes);
            ASSERT_TRUE(std::holds_alternative<Layout_File_Image>(Layout))
                << Name << ": " << std::get<Layout_Parse_Failure>(Layout).Reason;
            EXPECT_EQ(std::get<Layout_File_Image>(Layout).Lay_Heads[1].Profile_File, Name);
            continue;
        }
        ASSERT_TRUE(List_Failure) << Name;
        ASSERT_TRUE(Layout_Failure) << Name;
        EXPECT_EQ(List_Bytes, Old) << Name;
        EXPECT_EQ(Layout_Bytes, Old) << Name;
        // The message quotes the name as Shown_Name renders it, or says "no data file name" when
        // the name is empty.
        const std::string Shown = Shown_Name(Name);
        const std::string Mention = Name.empty() ? "no data file name" : "\"" + Shown + "\"";
        EXPECT_NE(List_Failure->find(Mention), std::string::npos) << *List_Failure;
        EXPECT_NE(Layout_Failure->find(Mention), std::string::npos) << *Layout_Failure;
    }
}

// ---- Selecting a line: what its data source loads ------------------------------

// A grid file of Cols x Rows cells, the head's cell marked, of type Code.
std::string Grid_Bytes(int Cols, int Rows, int Head_Col, int Head_Row, const std::string& Code,
                       const std::string& Arc = "180", const std::string& Pressure = "40") {
    // Every cell catches 100 except the head's. With Catch_Spc 1, the shapes the tests expect
    // equal counts of cells.
    Grid_File_Image Image;
    Image.Grid_Cols = static_cast<std::int16_t>(Cols);
    Image.Grid_Rows = static_cast<std::int16_t>(Rows);
    Image.Catch_Spc = 1.0f;
    Image.Grid_Type_Code = Code;
    Image.Info.Bytes.fill(' ');
    Image.Info.Set(Test_Field::Sprinkler_Name, "STRIP");
    Image.Info.Set(Test_Field::Sprinkler_Model, "S1");
    Image.Info.Set(Test_Field::Nozzle_Size, "15");
    Image.Info.Set(Test_Field::Base_Pressure, Pressure);
    Image.Info.Set(Test_Field::Degree_Of_Arc, Arc);
    Image.Info.Set(Test_Field::Test_Duration, "30");
    Image.Values.assign(static_cast<std::size_t>(Cols * Rows), 100.0f);
    // Head_Col and Head_Row count from 1. A 20 x 10 grid with its head at column 11, row 1 marks
    // index 0 * 20 + 10 = 10.
    Image.Values[static_cast<std::size_t>((Head_Row - 1) * Cols + Head_Col - 1)] = Head_Marker;
    return Format_Grid_File(Image);
}

// Each test gets its own scratch folder as both data folder and layout folder, English units, and
// a scripted platform held for the test's life.
struct Selection_Fixture : ::testing::Test {
    test::Scratch_Dir Dir;
    Program_State State;
    platform::Scoped_Script Script;

    Selection_Fixture() {
        // Cur_Dir and Lay_Dir name the scratch folder with a trailing slash, the form the tests
        // pass to Find_Data_File and Read_Head_Source.
        State.Shell.Cur_Dir = Dir.Path().string() + "/";
        State.Layout.Lay_Dir = State.Shell.Cur_Dir;
        Set_English_Units(State.Units);
    }
    // Switches the system flag and the unit set together, as the English branch in the tests below
    // does.
    void Metric() {
        State.Units.Unit_System = Metric_System;
        Set_Metric_Units(State.Units);
    }
    // Writes a one-record profile whose arc, units code, pressure and leg length the test chooses.
    // The leg length is what comes back as the radius, 30 by default.
    void Profile(const std::string& Name, const std::string& Arc, const std::string& Code,
                 const std::string& Pressure = "40", const std::string& Leg = "30") {
        Test_Info_Rec R = test::Profile_Record(Arc);
        R.Set(Test_Field::Units_Code, Code);
        R.Set(Test_Field::Base_Pressure, Pressure);
        R.Set(Test_Field::Leg_Length, Leg);
        test::Write_Profile_File((Dir.Path() / Name).string(), {R});
    }
    // Replaces type T's list with the single entry Name/Record and loads entry 0. It returns the
    // type, so the test sees what the load set.
    Spr_Type& Select(int T, const std::string& Name, std::int16_t Record = 1) {
        State.Layout.Spr_Lists[static_cast<std::size_t>(T)] = {{Name, Record}};
        State.Layout.Spr_List_Texts[static_cast<std::size_t>(T)] = {"line"};
        Load_List_Entry(State, T, 0);
        return State.Layout.Spr_Types[static_cast<std::size_t>(T)];
    }
};

TEST_F(Selection_Fixture, A_Strip_Grid_Gives_The_Rectangle_Around_Its_Head) {
    Dir.Write("STRIP.DTA", Grid_Bytes(20, 10, 11, 1, "2"));
    // The head sits in column 11 of 20 and row 1 of 10. That leaves ten cells on one side, nine on
    // the other, no rows before it and nine after. These match the shapes -10, 0, 9, 9, and the
    // radius 10 is the largest of them.
    const Spr_Type& T = Select(Half_Strip, "strip.dta"); // found ignoring case
    EXPECT_EQ(T.Sel_Index, 0);
    EXPECT_EQ(T.Shape1, -10);
    EXPECT_EQ(T.Shape2, 0);
    EXPECT_EQ(T.Shape3, 9);
    EXPECT_EQ(T.Shape4, 9);
    EXPECT_EQ(T.Radius, 10);
    EXPECT_EQ(T.Description, "STRIP S1 15 @ 40.0 psi");
    EXPECT_EQ(State.Shell.Cur_File_Name, "STRIP.DTA");
    // The grid's type code is carried into the current test record, right-aligned in two
    // characters.
    EXPECT_EQ(State.Cur_Test.Get(Test_Field::Units_Code).substr(0, 2), " 2");
}

// A strip of the other system's data is measured as its radius is: its
// rectangle is drawn over the ground its converted rates cover.
TEST_F(Selection_Fixture, A_Strip_Of_The_Other_Systems_Data_Gives_Its_Rectangle_In_The_Layouts_System) {
    // Code "2" grids are English, so a metric layout scales their lengths by 0.3048. Code "5"
    // grids are metric, so an English layout divides by 0.3048; 10 cells become about 32.81.
    const struct {
        const char* Code;
        bool Metric_Layout;
        float Factor;
    } Cases[] = {{"2", false, 1.0f},
                 {"2", true, 0.3048f},
                 {"5", false, 1.0f / 0.3048f},
                 {"5", true, 1.0f}};
    // Units are set on each pass, because one fixture serves all four cases.
    for (const auto& Case : Cases) {
        if (Case.Metric_Layout) {
            Metric();
        } else {
            State.Units.Unit_System = English_System;
            Set_English_Units(State.Units);
        }
        Dir.Write("STRIP.DTA", Grid_Bytes(20, 10, 11, 1, Case.Code));
        const Spr_Type& T = Select(Half_Strip, "STRIP.DTA");
        EXPECT_FLOAT_EQ(T.Shape1, -10 * Case.Factor) << Case.Code << Case.Metric_Layout;
        // Shape2 stays 0 in every case, since zero scales to zero.
        EXPECT_EQ(T.Shape2, 0) << Case.Code << Case.Metric_Layout;
        EXPECT_FLOAT_EQ(T.Shape3, 9 * Case.Factor) << Case.Code << Case.Metric_Layout;
        EXPECT_FLOAT_EQ(T.Shape4, 9 * Case.Factor) << Case.Code << Case.Metric_Layout;
        EXPECT_FLOAT_EQ(T.Radius, 10 * Case.Factor) << Case.Code << Case.Metric_Layout;
    }
}

TEST_F(Selection_Fixture, A_Variable_Arc_Profile_Of_270_Degrees_Starts_At_Minus_Half_Pi) {
    Profile("ARCS.PRF", "270", " 4");
    // Shape2 is first left at a stale value. Shape1 must then come from the profile's 270 degree
    // arc, not from what the type held.
    State.Layout.Spr_Types[Variable_Arc].Shape2 = -6.283186f;
    const Spr_Type& T = Select(Variable_Arc, "ARCS.PRF");
    EXPECT_NEAR(T.Shape1, -1.570796f, 1e-6);
    EXPECT_EQ(T.Shape1, Variable_Arc_Start(270));
    // The radius is the profile's leg length, 30, unchanged since profile and layout are both
    // English.
    EXPECT_EQ(T.Radius, 30);
}

TEST_F(Selection_Fixture, English_Data_Under_Metric_Units_Is_Converted_Metric_Data_Is_Not) {
    Metric();
    // For profiles, codes " 1", " 3" and " 4" are English and get scaled, while " 2" and " 5" do
    // not; for the grids below, "2" is English. Example: 40 psi times 6.895 is 275.8 kPa, and a 30
    // foot leg becomes 9.144 metres.
    const struct {
        const char* Code;
        bool Converted;
    } Cases[] = {{" 1", true}, {" 3", true}, {" 4", true}, {" 2", false}, {" 5", false}};
    for (const auto& Case : Cases) {
        Profile("P.PRF", "360", Case.Code, "40", "30");
        const Spr_Type& T = Select(Full_Circle, "P.PRF");
        EXPECT_EQ(T.Radius, Case.Converted ? 30.0f * 0.3048f : 30.0f) << Case.Code;
        EXPECT_EQ(T.Description,
                  Case.Converted ? "ROTOR B2 #8 @ 275.8 kPa" : "ROTOR B2 #8 @ 40.0 kPa")
            << Case.Code;
    }
    // Grids: codes up to 4 are English.
    Dir.Write("E.DTM", Grid_Bytes(10, 10, 5, 5, "2", "360", "40"));
    Dir.Write("M.DTM", Grid_Bytes(10, 10, 5, 5, "5", "360", "300"));
    // A 10 x 10 grid with its head at cell 5,5 gives a radius of 5 cells, scaled by 0.3048 for the
    // English file. The metric file's 300 kPa is shown as stored.
    EXPECT_EQ(Select(Full_Circle, "E.DTM").Radius, 5.0f * 0.3048f);
    EXPECT_EQ(Select(Full_Circle, "E.DTM").Description, "STRIP S1 15 @ 275.8 kPa");
    EXPECT_EQ(Select(Full_Circle, "M.DTM").Radius, 5.0f);
    EXPECT_EQ(Select(Full_Circle, "M.DTM").Description, "STRIP S1 15 @ 300.0 kPa");
}

// The description gives the pressure in the layout's units with their
// label: metric data in an English layout in psi.
TEST_F(Selection_Fixture, Metric_Data_Under_English_Units_Give_Their_Pressure_In_Psi) {
    // 300 kPa divided by 6.895 gives 43.5 psi, and the grid's 206.85 kPa gives 30.0 psi. English
    // data is shown as stored.
    Profile("M.PRF", "360", " 5", "300", "30");
    Dir.Write("M.DTM", Grid_Bytes(10, 10, 5, 5, "5", "360", "206.85"));
    Profile("E.PRF", "360", " 4", "40", "30");
    EXPECT_EQ(Select(Full_Circle, "M.PRF").Description, "ROTOR B2 #8 @ 43.5 psi");
    EXPECT_EQ(Select(Full_Circle, "M.DTM").Description, "STRIP S1 15 @ 30.0 psi");
    EXPECT_EQ(Select(Full_Circle, "E.PRF").Description, "ROTOR B2 #8 @ 40.0 psi");
}

TEST_F(Selection_Fixture, A_Source_That_Cannot_Be_Read_Leaves_The_Type_Without_Selection) {
    Dir.Write("GOOD.DTM", Grid_Bytes(10, 10, 5, 5, "2", "360"));
    Dir.Write("BAD.DTM", "not a grid\r\n");
    Profile("P.PRF", "360", " 4");
    // The cases are an unreadable grid, missing files of both kinds, a name with a folder part,
    // and record 7 of a one-record profile.
    const struct {
        const char* Name;
        std::int16_t Record;
    } Cases[] = {
        {"BAD.DTM", 0}, {"MISSING.DTA", 0}, {"MISSING.PRF", 1}, {"../P.PRF", 1}, {"P.PRF", 7}};
    for (const auto& Case : Cases) {
        // Each case first selects a good grid, so the -1 that follows shows the failed load
        // cleared the selection rather than keeping the old one.
        ASSERT_EQ(Select(Full_Circle, "GOOD.DTM").Sel_Index, 0);
        const Spr_Type& T = Select(Full_Circle, Case.Name, Case.Record);
        EXPECT_EQ(T.Sel_Index, -1) << Case.Name;
    }
}

// A list line and a placed head name their data the same way: both find the
// same file and read the same record, or both refuse it.
TEST_F(Selection_Fixture, A_List_Line_And_A_Placed_Head_Read_The_Same_Record) {
    Dir.Write("GOOD.DTM", Grid_Bytes(10, 10, 5, 5, "2", "360", "55"));
    Dir.Write("BAD.DTM", "not a grid\r\n");
    Test_Info_Rec First = test::Profile_Record("360");
    First.Set(Test_Field::Base_Pressure, "41");
    Test_Info_Rec Second = test::Profile_Record("180");
    Second.Set(Test_Field::Base_Pressure, "42");
    // Pressures 41 and 42 tell which record was read, and the file's mixed-case name tests the
    // case-blind lookup.
    test::Write_Profile_File((Dir.Path() / "Two.Prf").string(), {First, Second});
    // Traced: "TWO.PRF" and "two.prf  " with trailing spaces both find Two.Prf. Record 3 is past
    // the end. Record 0 is refused for a profile, though a grid takes 0. A name without its
    // extension is not found.
    const struct {
        const char* Name;
        std::int16_t Record;
        const char* Pressure; // empty: refused
    } Cases[] = {{"good.dtm", 0, "55"}, {"TWO.PRF", 1, "41"},   {"two.prf  ", 2, "42"},
                 {"Two.Prf", 3, ""},    {"Two.Prf", 0, ""},     {"BAD.DTM", 0, ""},
                 {"../Two.Prf", 1, ""}, {"MISSING.PRF", 1, ""}, {"Two", 1, ""}};
    for (const auto& Case : Cases) {
        // An empty expected pressure marks a case that both paths must refuse.
        const bool Readable = *Case.Pressure != '\0';
        Test_Info_Rec Head_Rec;
        ASSERT_EQ(Read_Head_Source(State.Shell.Cur_Dir, Case.Name, Case.Record, Head_Rec), Readable)
            << Case.Name << " " << Case.Record;
        const Spr_Type& T = Select(Full_Circle, Case.Name, Case.Record);
        EXPECT_EQ(T.Sel_Index, Readable ? 0 : -1) << Case.Name << " " << Case.Record;
        if (Readable) {
            // When the source is readable, the head's record and the record the list load left in
            // State.Cur_Test must agree on pressure and arc.
            for (const Test_Info_Rec* Rec : {&Head_Rec, &State.Cur_Test}) {
                EXPECT_EQ(Trim_Field(Rec->Get(Test_Field::Base_Pressure)), Case.Pressure)
                    << Case.Name;
            }
            EXPECT_EQ(Head_Rec.Get(Test_Field::Degree_Of_Arc),
                      State.Cur_Test.Get(Test_Field::Degree_Of_Arc))
                << Case.Name;
        }
    }
}

TEST_F(Selection_Fixture, Stored_Names_Never_Reach_Outside_The_Folder) {
    Dir.Write("Mixed.Prf", "x");
    // Lookup ignores case but returns the name as it is on disk. A folder part, "." or a missing
    // file gives no result.
    EXPECT_EQ(Find_Data_File(State.Shell.Cur_Dir, "MIXED.PRF")->filename(), "Mixed.Prf");
    EXPECT_EQ(Find_Data_File(State.Shell.Cur_Dir, "mixed.prf")->filename(), "Mixed.Prf");
    EXPECT_FALSE(Find_Data_File(State.Shell.Cur_Dir, "../Mixed.Prf"));
    EXPECT_FALSE(Find_Data_File(State.Shell.Cur_Dir, "."));
    EXPECT_FALSE(Find_Data_File(State.Shell.Cur_Dir, "OTHER.PRF"));
    // Names that differ only in case: the exact one, else the first in byte
    // order, whatever order the folder lists them in.
    Dir.Write("MIXED.PRF", "x");
    // With both Mixed.Prf and MIXED.PRF present, an exact spelling wins. "mixed.PRF" matches
    // neither exactly, so the first in byte order is taken; "MIXED.PRF" comes first, since 'I'
    // sorts before 'i'.
    EXPECT_EQ(Find_Data_File(State.Shell.Cur_Dir, "Mixed.Prf")->filename(), "Mixed.Prf");
    EXPECT_EQ(Find_Data_File(State.Shell.Cur_Dir, "mixed.PRF")->filename(), "MIXED.PRF");
}

} // namespace
} // namespace olpra
