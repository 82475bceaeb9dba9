// The sprinkler list file: its exact form, round trips, the refusal of
// damaged files, and the names it accepts.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "layout/sprinkler_list.h"

namespace olpra {
namespace {

Sprinkler_List_Image Parsed(const std::string& Bytes) {
    auto Result = Parse_Sprinkler_List(Bytes);
    EXPECT_TRUE(std::holds_alternative<Sprinkler_List_Image>(Result))
        << std::get<List_Parse_Failure>(Result).Reason;
    return std::holds_alternative<Sprinkler_List_Image>(Result)
               ? std::get<Sprinkler_List_Image>(Result)
               : Sprinkler_List_Image{};
}

std::string Empty_Lists(const std::string& Options = "0,-1,0") {
    std::string S = "5\r\n";
    for (int T = 0; T < 6; ++T) {
        S += "0,-1\r\n";
    }
    return S + Options + "\r\n";
}

TEST(Sprinkler_List_File, An_Empty_List_Is_One_Line_Of_Zero_And_Minus_One) {
    Layout_State Lay;
    Lay.List_Max = 5;
    Lay.Auto_Rotate = true;
    EXPECT_EQ(Format_Sprinkler_List(Sprinkler_List_From(Lay)), Empty_Lists());

    const Sprinkler_List_Image Image = Parsed(Empty_Lists());
    for (int T = 0; T < 6; ++T) {
        EXPECT_TRUE(Image.Texts[static_cast<std::size_t>(T)].empty());
        EXPECT_EQ(Image.Selected[static_cast<std::size_t>(T)], -1);
    }
}

TEST(Sprinkler_List_File, Writing_And_Reading_Back_Keeps_Lists_Selections_And_Options) {
    Layout_State Lay;
    Lay.List_Max = 1;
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
    EXPECT_TRUE(Bytes.starts_with("1\r\n2,1\r\nROTOR B2   #8     50.0 1\r\n\"TEST.PRF\"\r\n1\r\n"))
        << Bytes;
    EXPECT_TRUE(Bytes.ends_with("\r\n-1,0,45\r\n")) << Bytes;

    const Sprinkler_List_Image Image = Parsed(Bytes);
    Layout_State Back;
    Back.Spr_Types[0].Sel_Index = 1; // a reading leaves every type without selection
    Commit_Sprinkler_List(Image, Back, /*All_Options=*/false);
    EXPECT_EQ(Back.Spr_List_Texts, Lay.Spr_List_Texts);
    EXPECT_EQ(Back.Spr_Lists, Lay.Spr_Lists);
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
    const Sprinkler_List_Image Image = Parsed(Format_Sprinkler_List(Sprinkler_List_From(Lay)));
    EXPECT_EQ(Image.List_Max, 2);
    EXPECT_EQ(Image.Texts[3].size(), 3u);
}

TEST(Sprinkler_List_File, Readers_Accept_Loose_Numbers_And_Lf_Line_Ends) {
    const std::string Bytes = " 3\n 1 , 7\nLINE ONE\n \"A.PRF\" \n 02\n0,-1\n0,-1\n0,-1\n0,-1\n"
                              "0,-1\n-1,-1,90";
    const Sprinkler_List_Image Image = Parsed(Bytes);
    EXPECT_EQ(Image.List_Max, 3);
    ASSERT_EQ(Image.Entries[0].size(), 1u);
    EXPECT_EQ(Image.Entries[0][0], (Spr_List_Entry{"A.PRF", 2}));
    EXPECT_EQ(Image.Texts[0][0], "LINE ONE");
    // A stored index outside its list selects nothing.
    EXPECT_EQ(Image.Selected[0], -1);
    EXPECT_TRUE(Image.Outside_Place);
    EXPECT_EQ(Image.Rot_Degree, 90);
}

TEST(Sprinkler_List_File, Damaged_Files_Are_Refused) {
    const std::string Good = "1\r\n1,0\r\nTEXT\r\n\"A.PRF\"\r\n1\r\n" + Empty_Lists().substr(9);
    Parsed(Good);
    const auto Replace = [&Good](const std::string& From, const std::string& To) {
        std::string S = Good;
        S.replace(S.find(From), From.size(), To);
        return S;
    };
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
        EXPECT_TRUE(std::holds_alternative<List_Parse_Failure>(Parse_Sprinkler_List(Case.Bytes)))
            << Case.What;
    }
}

TEST(Sprinkler_List_File, Plain_Base_Names) {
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

} // namespace
} // namespace olpra
