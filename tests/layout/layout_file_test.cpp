// The layout file: the exact bytes of an empty layout, round trips with
// every float unchanged, the older format, and damaged files refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include <QTemporaryDir>

#include <fstream>

#include "layout/data_folder.h"
#include "layout/layout_file.h"
#include "layout/parsed_image.h"
#include "layout/sprinkler_list.h"

namespace olpra {
namespace {

// Parse_Layout_File returns a variant of Layout_File_Image and Layout_Parse_Failure; this helper
// passes it to test::Parsed_Image for tests that expect the bytes to parse.
Layout_File_Image Parsed(const std::string& Bytes) {
    return test::Parsed_Image(Parse_Layout_File(Bytes));
}

// These fields make the size line, written as 100,50,10,1,1 in the expected bytes below.
Layout_State Empty_Layout() {
    Layout_State Lay;
    Lay.Lay_Width = 100;
    Lay.Lay_Height = 50;
    Lay.Point_Size = 10;
    Lay.Set_Point_Size = 10;
    Lay.Divisions = 1.0f;
    Lay.Unit_Length = 1.0f;
    return Lay;
}

// A layout with points, two polygons and two sprinklers whose floats have
// no short decimal form.
Layout_State Busy_Layout() {
    Layout_State Lay = Empty_Layout();
    Lay.Divisions = 0.1f;
    Lay.Unit_Length = 0.5f;
    // The file keeps Set_Point_Size, so the size line reads 100,50,12,0.1,0.5, the text the
    // damaged-file cases below edit.
    Lay.Set_Point_Size = 12;
    Lay.Point_Size = 6; // the densogram's scale is not the layout's own
    Lay.Draw_Pts.push_back({1.1f, 2.2f, 0});
    Lay.Draw_Pts.push_back({3.3f, 4.4f, -1});
    Lay.Poly_Info = {{3, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 0}, {2, 2}, {1, 1}, {5, 5}, {1, 1}};
    Lay.Num_Poly = 2;
    Layout_Sprinkler A;
    A.X = 12.5f;
    A.Y = 0.1f;
    A.Type_Index = 0;
    A.Rotation = 270;
    A.Shape1 = -4.712389f;
    A.Shape2 = -6.283186f;
    A.Profile_File = "TEST.PRF";
    A.Record_No = 3;
    // Both values are rounded float results, so they only come back equal if the writer prints
    // enough digits.
    A.Radius = 9.144f * 0.3048f;
    A.Run_Time_Pct = 100.0f / 3.0f;
    // A comma and inner quotes inside a quoted text line must survive the round trip unchanged.
    A.Description = "ROTOR B2 #8 @ 344.8 kPa, \"tested\"";
    Layout_Sprinkler B;
    B.X = 199.9f;
    // Tiny values, down to the smallest subnormal float in Radius below, must also come back
    // exactly.
    B.Y = 3.0e-7f;
    B.Type_Index = 4;
    B.Shape1 = -10;
    B.Shape3 = 9;
    B.Shape4 = 9;
    B.Profile_File = "strip.dtm";
    B.Radius = std::numeric_limits<float>::denorm_min();
    // Bytes above 0x7F in a description must come back byte for byte.
    B.Description = "\xC9t\xE9 spray @ 30.0 psi";
    // Slot 0 is a default sprinkler, as in a fresh Layout_State; A and B follow, and the file
    // writes the head count 2 just before A's X of 12.5.
    Lay.Lay_Heads = {Layout_Sprinkler{}, A, B};
    // Written as -1 on the last line, the four bytes the phase-missing case cuts off.
    Lay.Place_Phase = true;
    return Lay;
}

TEST(Layout_File, An_Empty_New_Layout_Writes_These_Bytes) {
    // Lines end in CR LF, the version line is quoted, and the float 1.0 prints as 1 with no
    // decimals.
    EXPECT_EQ(Format_Layout_File(Layout_File_From(Empty_Layout())),
              "\"VERSION2\"\r\n100,50,10,1,1\r\n0\r\n0,0\r\n0,0\r\n0\r\n0\r\n");
}

// A data file's name is a name of the folder (UTF-8) while the program
// works with it; the layout file and the list file keep it, like every text
// they hold, in Windows-1252.
TEST(Layout_File, Data_File_Names_Are_Windows_1252_In_The_Files_And_Folder_Names_In_Memory) {
    // The one name in both encodings: ü is two bytes in UTF-8 in Name and the single byte 0xFC in
    // Stored.
    const std::string Name = "D\u00fcse.prf";
    const std::string Stored = "\"D\xFCse.prf\"\r\n";

    Layout_State Lay = Empty_Layout();
    Layout_Sprinkler H;
    H.Profile_File = Name;
    H.Record_No = 1;
    Lay.Lay_Heads.push_back(H);
    const std::string Layout_Bytes = Format_Layout_File(Layout_File_From(Lay));
    EXPECT_NE(Layout_Bytes.find(Stored), std::string::npos);
    // Two heads: the default slot 0 and H.
    ASSERT_EQ(Parsed(Layout_Bytes).Lay_Heads.size(), 2u);
    EXPECT_EQ(Parsed(Layout_Bytes).Lay_Heads[1].Profile_File, Name);

    Layout_State Lists;
    Lists.Spr_List_Texts[3] = {"ROTOR"};
    Lists.Spr_Lists[3] = {{Name, 1}};
    const std::string List_Bytes = Format_Sprinkler_List(Sprinkler_List_From(Lists));
    EXPECT_NE(List_Bytes.find(Stored), std::string::npos);
    const Sprinkler_List_Image Image = test::Parsed_Image(Parse_Sprinkler_List(List_Bytes));
    ASSERT_EQ(Image.Entries[3].size(), 1u);
    EXPECT_EQ(Image.Entries[3][0].File_Name, Name);

    // The name read back finds the file of the folder.
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString() + "/";
    // The std::ofstream is a temporary, so the one-byte file is flushed and closed before
    // Find_Data_File looks for it.
    std::ofstream(Folder + Name) << "x";
    // The name read from the list file is searched for in the folder; the directory and its file
    // go away when Dir leaves scope.
    const auto Found = Find_Data_File(Folder, Image.Entries[3][0].File_Name);
    ASSERT_TRUE(Found.has_value());
    EXPECT_EQ(Found->filename().string(), Name);
}

TEST(Layout_File, A_Round_Trip_Keeps_Every_Value_Bit_For_Bit) {
    const Layout_State Lay = Busy_Layout();
    const std::string Bytes = Format_Layout_File(Layout_File_From(Lay));
    const Layout_File_Image Image = Parsed(Bytes);
    EXPECT_FALSE(Image.Older_Format);
    Layout_State Back;
    // Values set before the commit show that Commit_Layout_File resets the picked head to -1 and
    // the fill count to 0 rather than leaving them.
    Back.Picked_Head = 2;
    Back.Fill_Count = 4;
    Commit_Layout_File(Image, Back);
    EXPECT_EQ(Back.Lay_Width, 100);
    EXPECT_EQ(Back.Lay_Height, 50);
    // 12, not Busy_Layout's Point_Size of 6: only Set_Point_Size is stored, and the commit sets
    // both from it.
    EXPECT_EQ(Back.Point_Size, 12);
    EXPECT_EQ(Back.Set_Point_Size, 12);
    // EXPECT_EQ compares floats exactly, so 0.1f must come back as the same float.
    EXPECT_EQ(Back.Divisions, 0.1f);
    EXPECT_EQ(Back.Unit_Length, 0.5f);
    EXPECT_EQ(Back.Draw_Pts, Lay.Draw_Pts);
    EXPECT_EQ(Back.Poly_Info, Lay.Poly_Info);
    EXPECT_EQ(Back.Num_Poly, 2);
    EXPECT_EQ(Back.Lay_Heads, Lay.Lay_Heads);
    EXPECT_EQ(Back.Head_Info.size(), Back.Lay_Heads.size());
    EXPECT_TRUE(Back.Place_Phase);
    EXPECT_EQ(Back.Picked_Head, -1);
    EXPECT_EQ(Back.Fill_Count, 0);
    // Written again, the file is the same.
    EXPECT_EQ(Format_Layout_File(Layout_File_From(Back)), Bytes);
}

// The older format: no version line, twelve lines a sprinkler; numbers as
// the older program wrote them (leading blanks, no zero before the point).
const std::string Older_File = "100,50,10,.5,1\r\n"
                               "0\r\n"
                               "0,0\r\n"
                               " 0 , 0 \r\n"
                               "1\r\n"
                               " 5 \r\n"
                               "5\r\n"
                               "1\r\n"
                               "0\r\n"
                               "-4.712389\r\n"
                               "-6.283186\r\n"
                               "0\r\n"
                               "0\r\n"
                               "\"TEST.PRF\"\r\n"
                               "2\r\n"
                               "25.5\r\n"
                               "100\r\n"
                               "-1\r\n";

TEST(Layout_File, An_Older_File_Is_Read_From_Its_First_Line_And_Saved_As_Version2) {
    // With no version line, the first line is read as the size line, with .5 for divisions.
    const Layout_File_Image Image = Parsed(Older_File);
    EXPECT_TRUE(Image.Older_Format);
    EXPECT_EQ(Image.Divisions, 0.5f);
    ASSERT_EQ(Image.Lay_Heads.size(), 2u);
    // Head 1 takes type 1, record 2 and radius 25.5 from its group of lines, leading and trailing
    // blanks included.
    EXPECT_EQ(Image.Lay_Heads[1].Type_Index, 1);
    EXPECT_EQ(Image.Lay_Heads[1].Record_No, 2);
    EXPECT_EQ(Image.Lay_Heads[1].Radius, 25.5f);
    // The older format has no description line, so the description is left empty.
    EXPECT_TRUE(Image.Lay_Heads[1].Description.empty());
    EXPECT_TRUE(Image.Place_Phase);
    Layout_File_Image Again = Image;
    // A description set here shows where version 2 places it: after the four lines that follow the
    // profile name, before the final -1.
    Again.Lay_Heads[1].Description = "ROTOR";
    const std::string Saved = Format_Layout_File(Again);
    EXPECT_EQ(Saved.substr(0, 12), "\"VERSION2\"\r\n");
    EXPECT_NE(Saved.find("\"TEST.PRF\"\r\n2\r\n25.5\r\n100\r\n\"ROTOR\"\r\n-1\r\n"),
              std::string::npos);
}

TEST(Layout_File, The_Version_Line_Counts_In_Any_Letter_Case) {
    const std::string Bytes = Format_Layout_File(Layout_File_From(Empty_Layout()));
    for (const std::string First : {"\"version2\"", "VERSION2", "\"Version2\""}) {
        // substr(10) drops the ten characters of the quoted version text and keeps its CR LF, so
        // each spelling stands alone on the first line.
        const Layout_File_Image Image = Parsed(First + Bytes.substr(10));
        EXPECT_FALSE(Image.Older_Format) << First;
        EXPECT_EQ(Image.Lay_Width, 100) << First;
    }
}

TEST(Layout_File, Damaged_Files_Are_Refused) {
    // Built from Busy_Layout, so each text the cases replace, such as 12,0.1,0.5, 2,8, 3,0 and the
    // profile name, appears in it.
    const std::string Good = Format_Layout_File(Layout_File_From(Busy_Layout()));
    ASSERT_TRUE(std::holds_alternative<Layout_File_Image>(Parse_Layout_File(Good)));
    // Changes only the first occurrence; EXPECT_NE names the text if the writer's output no longer
    // holds it.
    const auto Replace = [&Good](const std::string& From, const std::string& To) {
        std::string S = Good;
        const std::size_t At = S.find(From);
        EXPECT_NE(At, std::string::npos) << From;
        S.replace(At, From.size(), To);
        return S;
    };
    // In the type 6 case the three lines are head A's X, Y and Type_Index.
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"empty", ""},
        {"only the version", "\"VERSION2\"\r\n"},
        {"width 0", Replace("100,50,12", "0,50,12")},
        {"height 201", Replace("100,50,12", "100,201,12")},
        {"width not whole", Replace("100,50,12", "100.5,50,12")},
        {"point size 5", Replace("100,50,12", "100,50,5")},
        {"point size 16", Replace("100,50,12", "100,50,16")},
        {"divisions 0.2", Replace("12,0.1,0.5", "12,0.2,0.5")},
        {"unit length 0", Replace("12,0.1,0.5", "12,0.1,0")},
        {"unit length negative", Replace("12,0.1,0.5", "12,0.1,-1")},
        {"unit length infinite", Replace("12,0.1,0.5", "12,0.1,inf")},
        {"short size line", Replace("100,50,12,0.1,0.5", "100,50,12,0.1")},
        {"point count negative", Replace("0.5\r\n2\r\n", "0.5\r\n-2\r\n")},
        {"a point not a number", Replace("1.1\r\n", "x\r\n")},
        {"polygons past U", Replace("2,8\r\n", "2,7\r\n")},
        {"polygon count beyond the pairs", Replace("2,8\r\n", "3,8\r\n")},
        {"polygon tool 3", Replace("3,0\r\n", "3,3\r\n")},
        {"head count 40000", Replace("\r\n2\r\n12.5", "\r\n40000\r\n12.5")},
        {"type 6", Replace("12.5\r\n0.1\r\n0\r\n", "12.5\r\n0.1\r\n6\r\n")},
        {"name with a folder", Replace("\"TEST.PRF\"", "\"../x.prf\"")},
        {"absolute name", Replace("\"TEST.PRF\"", "\"/etc/x.prf\"")},
        {"description unquoted", Replace("\"ROTOR B2", "ROTOR B2")},
        {"phase missing", Good.substr(0, Good.size() - 4)},
    };
    for (const auto& Case : Cases) {
        EXPECT_TRUE(std::holds_alternative<Layout_Parse_Failure>(Parse_Layout_File(Case.Bytes)))
            << Case.What;
    }
    // Every cut short of the whole file is refused.
    for (std::size_t Cut = 0; Cut + 3 < Good.size(); Cut += 7) {
        // Cut runs 0, 7, 14 and on while it stays at least four bytes short of the end, so every
        // prefix lacks at least the final -1 line; Cut 0 repeats the empty case.
        EXPECT_TRUE(
            std::holds_alternative<Layout_Parse_Failure>(Parse_Layout_File(Good.substr(0, Cut))))
            << "cut at " << Cut;
    }
}

} // namespace
} // namespace olpra
