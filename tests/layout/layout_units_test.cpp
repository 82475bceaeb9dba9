// The unit system a layout's heads tell: each head whose stored radius is
// its data's radius in one system.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/layout_state.h"
#include "common/state.h"
#include "grids/grid_file.h"
#include "layout/layout_records.h"
#include "layout/layout_units.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

constexpr float Feet_12_In_Metres = 12 * 0.3048f;

// A spray record of Leg feet or metres, its units code Code.
Test_Info_Rec Spray(const std::string& Code, const std::string& Leg) {
    Test_Info_Rec R = test::Profile_Record();
    R.Set(Test_Field::Units_Code, Code);
    R.Set(Test_Field::Leg_Length, Leg);
    return R;
}

// A 9 x 9 grid of type code Code at a catch spacing of 2: it reaches 9
// feet or metres from its middle head.
std::string Grid(const std::string& Code) {
    Grid_File_Image G;
    G.Grid_Rows = 9;
    G.Grid_Cols = 9;
    G.Catch_Spc = 2;
    G.Grid_Type_Code = Code;
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Sprinkler_Name, "GRID");
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, "360");
    G.Values.assign(81, 100.0f);
    G.Values[40] = 9999;
    G.Head_Row = 5;
    G.Head_Col = 5;
    return Format_Grid_File(G);
}

Layout_Sprinkler Head(const std::string& File, std::int16_t Record, float Radius) {
    Layout_Sprinkler H;
    H.Type_Index = Full_Circle;
    H.Shape2 = Lay_Two_Pi;
    H.Profile_File = File;
    H.Record_No = Record;
    H.Radius = Radius;
    return H;
}

class Layout_Units_Test : public testing::Test {
protected:
    Layout_Units_Test() {
        Folder = Dir.path().toStdString() + "/data/";
        std::filesystem::create_directories(Folder);
        // 1: English, 12 feet; 2: metric, 4 metres; 3: English without a
        // leg length; 4: English, 82 feet (24.99 metres).  The folder above
        // holds one too.
        const std::vector<Test_Info_Rec> Records = {Spray(" 4", "12"), Spray(" 5", "4"),
                                                    Spray(" 4", ""), Spray(" 4", "82")};
        test::Write_Profile_File(Folder + "sprays.prf", Records);
        test::Write_Profile_File(Folder + "../sprays.prf", Records);
        std::ofstream(Folder + "english.dta", std::ios::binary) << Grid("2");
        std::ofstream(Folder + "metric.dta", std::ios::binary) << Grid("5");
    }

    QTemporaryDir Dir;
    std::string Folder;
};

TEST_F(Layout_Units_Test, Data_Tell_The_System_Their_Radius_Was_Given_In) {
    const auto E = std::optional<std::int16_t>(English_System);
    const auto M = std::optional<std::int16_t>(Metric_System);
    const std::optional<std::int16_t> None;
    struct Case {
        const char* Name;
        std::vector<Layout_Sprinkler> Heads;
        std::optional<std::int16_t> System;
    };
    const std::vector<Case> Cases = {
        {"no heads", {}, None},
        {"an English record's feet", {Head("sprays.prf", 1, 12)}, E},
        {"an English record's feet in metres", {Head("sprays.prf", 1, Feet_12_In_Metres)}, M},
        {"as a file gives it back", {Head("sprays.prf", 1, 3.6576f)}, M},
        {"the name in another case", {Head("SPRAYS.PRF", 1, 12)}, E},
        {"an English grid's feet", {Head("english.dta", 0, 9)}, E},
        {"an English grid's feet in metres", {Head("english.dta", 0, 9 * 0.3048f)}, M},
        {"a metric record's metres", {Head("sprays.prf", 2, 4)}, M},
        {"a metric record's metres in feet", {Head("sprays.prf", 2, 4 / 0.3048f)}, E},
        {"a metric grid's metres", {Head("metric.dta", 0, 9)}, M},
        {"a metric grid's metres in feet", {Head("metric.dta", 0, 9 / 0.3048f)}, E},
        {"an English record edited to the metres of its radius", {Head("sprays.prf", 4, 25)}, None},
        {"a radius of neither system", {Head("sprays.prf", 1, 10)}, None},
        {"a record without a leg length", {Head("sprays.prf", 3, 40)}, None},
        {"a deleted record", {Head("sprays.prf", 0, 12)}, None},
        {"a record past the file's end", {Head("sprays.prf", 9, 12)}, None},
        {"a missing file", {Head("gone.prf", 1, 12)}, None},
        {"a name reaching out of the folder", {Head("../sprays.prf", 1, 12)}, None},
        {"metric data placed in English units beside English data",
         {Head("sprays.prf", 2, 4 / 0.3048f), Head("metric.dta", 0, 9 / 0.3048f),
          Head("sprays.prf", 1, 12)},
         E},
        {"metric data beside a head of changed data",
         {Head("sprays.prf", 2, 4), Head("sprays.prf", 4, 25)},
         M},
        {"many heads of one record",
         {Head("sprays.prf", 1, Feet_12_In_Metres), Head("sprays.prf", 1, Feet_12_In_Metres),
          Head("english.dta", 0, 9 * 0.3048f)},
         M},
        {"heads of both systems",
         {Head("sprays.prf", 1, 12), Head("sprays.prf", 1, Feet_12_In_Metres)},
         None},
        {"a profile and a grid of both systems",
         {Head("english.dta", 0, 9), Head("sprays.prf", 1, Feet_12_In_Metres)},
         None},
    };
    for (const Case& C : Cases) {
        std::vector<Layout_Sprinkler> Heads(1);
        Heads.insert(Heads.end(), C.Heads.begin(), C.Heads.end());
        EXPECT_EQ(Layout_Unit_System(Heads, Folder), C.System) << C.Name;
    }
}

// What an opened layout's heads say of themselves: the system each tells,
// and the heads whose data no longer give their stored radius in either.
TEST_F(Layout_Units_Test, Heads_Whose_Data_Changed_Tell_Nothing_And_Are_Found) {
    const std::vector<Layout_Sprinkler> Heads = {
        {},
        Head("sprays.prf", 1, 12),
        Head("sprays.prf", 4, 25), // edited from 25 feet to 82
        Head("sprays.prf", 1, Feet_12_In_Metres),
        Head("gone.prf", 1, 12),  // unread
        Head("sprays.prf", 3, 0), // data without a radius, placed so
        Head("sprays.prf", 2, 7), // a metric record of 4 metres
    };
    const Opened_Heads Opened = Read_Opened_Heads(Heads, Folder);
    EXPECT_EQ(Opened.System, std::nullopt);
    const std::vector<std::optional<std::int16_t>> Told = {
        std::nullopt, English_System, std::nullopt, Metric_System,
        std::nullopt, std::nullopt,   std::nullopt};
    EXPECT_EQ(Opened.Told, Told);
    EXPECT_EQ(Opened.Changed, (std::vector<int>{2, 6}));
    ASSERT_EQ(Opened.Data.size(), Heads.size());
    EXPECT_FALSE(Opened.Data[4].has_value());
    ASSERT_TRUE(Opened.Data[2].has_value());
    EXPECT_FLOAT_EQ(Opened.Data[2]->Own_Radius, 82);
    EXPECT_TRUE(Opened.Data[2]->English);
    ASSERT_TRUE(Opened.Data[6].has_value());
    EXPECT_FALSE(Opened.Data[6]->English);
    EXPECT_TRUE(Opened.Radius_Given);

    // Heads that could never tell: data without a radius, none to read.
    EXPECT_FALSE(
        Read_Opened_Heads(
            {{}, Head("sprays.prf", 3, 40), Head("gone.prf", 1, 12), Head("sprays.prf", 0, 12)},
            Folder)
            .Radius_Given);
}

// Data of the other system than the one in use are converted, both ways.
// A strip head takes its grid's rectangle with its radius, both in the
// layout's system: the 9 x 9 grid at 2 reaches 8 before and after its
// middle head.
TEST_F(Layout_Units_Test, A_Strip_Head_Takes_Its_Grids_Rectangle_In_The_Layouts_System) {
    const struct {
        const char* File;
        std::int16_t System;
        float Factor;
    } Cases[] = {{"english.dta", English_System, 1.0f},
                 {"english.dta", Metric_System, 0.3048f},
                 {"metric.dta", Metric_System, 1.0f},
                 {"metric.dta", English_System, 1.0f / 0.3048f}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.File) + " " + std::to_string(Case.System));
        const std::optional<Head_Source> Source = Read_Head_Source(Folder, Case.File, 0);
        ASSERT_TRUE(Source);
        // Stored in the grid's own unit, as a file of another system's
        // data placed before keeps it.
        Layout_Sprinkler H = Head(Case.File, 0, 9);
        H.Type_Index = Full_Strip;
        H.Shape1 = -8;
        H.Shape2 = -8;
        H.Shape3 = 8;
        H.Shape4 = 8;
        EXPECT_EQ(Take_Head_Source(H, *Source, Case.System), Case.Factor != 1.0f);
        EXPECT_FLOAT_EQ(H.Radius, 9 * Case.Factor);
        EXPECT_FLOAT_EQ(H.Shape1, -8 * Case.Factor);
        EXPECT_FLOAT_EQ(H.Shape2, -8 * Case.Factor);
        EXPECT_FLOAT_EQ(H.Shape3, 8 * Case.Factor);
        EXPECT_FLOAT_EQ(H.Shape4, 8 * Case.Factor);
        // Taken again, nothing changes.
        EXPECT_FALSE(Take_Head_Source(H, *Source, Case.System));
    }
}

TEST(Layout_Units, A_Radius_Is_Given_In_The_System_In_Use) {
    EXPECT_FLOAT_EQ(Radius_In_System(12, true, English_System), 12);
    EXPECT_FLOAT_EQ(Radius_In_System(12, true, Metric_System), 12 * 0.3048f);
    EXPECT_FLOAT_EQ(Radius_In_System(4, false, Metric_System), 4);
    EXPECT_FLOAT_EQ(Radius_In_System(4, false, English_System), 4 / 0.3048f);
}

} // namespace
} // namespace olpra
