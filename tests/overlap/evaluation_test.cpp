#include "overlap/evaluation.h"

#include <gtest/gtest.h>

#include "engine/test_support.h"
#include "engine/units.h"

namespace olpra {
namespace {

Program_State State_With(float Catch_Spc, float Radius, bool Metric = false) {
    Program_State S;
    if (Metric) {
        Set_Metric_Units(S.Units);
    } else {
        Set_English_Units(S.Units);
    }
    S.Profile = test::Uniform_Profile(0.5f, 15, Catch_Spc);
    S.Profile.Radius_Throw = Radius;
    S.Cur_Test = test::Record_With_Arc("360");
    return S;
}

TEST(Spacing_Limits, Messages_Name_The_Limit_In_The_Display_Unit) {
    const Program_State English = State_With(1.0f, 40.0f);
    EXPECT_EQ(Upper_Limit_Message(English), "Spacing limited to 100 feet  ");
    EXPECT_EQ(Lower_Limit_Message(English), "Spacing limited to 5 feet  ");
    // Metric data shown in metric units.
    Program_State Metric = State_With(0.5f, 12.0f, true);
    Reset_Unit_Factors(Metric.Units);
    EXPECT_EQ(Upper_Limit_Message(Metric), "Spacing limited to 50 meters");
    // English data shown in metric units: the limit follows the boxes.
    const Program_State Converted = State_With(1.0f, 12.0f, true);
    EXPECT_EQ(Upper_Limit_Message(Converted), "Spacing limited to 30.48 meters");
    // A lower limit that rounds to nothing shows no number.
    const Program_State Short = State_With(1.0f, 3.0f);
    EXPECT_EQ(Lower_Limit_Message(Short), "Spacing limited to  feet  ");
}

TEST(Spacing_Limits, Commands_Refuse_Distances_That_Would_Reach_The_Engine) {
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        bool Refused;
    };
    const Case Cases[] = {
        {Rectangular, {"", "40", "35", "0", ""}, false},
        {Rectangular, {"", "100", "100", "0", ""}, false}, // exactly the upper limit
        {Rectangular, {"", "100.1", "35", "0", ""}, true},
        {Rectangular, {"", "0", "35", "0", ""}, true},
        {Rectangular, {"", "40", "", "0", ""}, true},  // empty reads as 0
        {Equilateral, {"", "40", "0", "", ""}, false}, // laterals come from the heads
        {Offset, {"", "40", "35", "101", ""}, true},
        {Single_Row, {"", "1", "40", "", ""}, false}, // no lower limit for a single row
        {Double_Row, {"", "40", "35", "10", "0"}, true},
        {Double_Row, {"", "40", "35", "10", "60"}, false},
        {Single_Head, {"", "", "", "", ""}, false}, // uses no box
    };
    for (const Case& C : Cases) {
        Program_State S = State_With(1.0f, 40.0f);
        S.Spacing.Spc_Type = C.Type;
        EXPECT_EQ(Check_Spacing_Boxes(S, C.Boxes).has_value(), C.Refused)
            << C.Type << " " << C.Boxes[1] << " " << C.Boxes[2];
    }
}

TEST(Spacing_Boxes_Read, Derived_Distances_Follow_The_Type) {
    Program_State S = State_With(1.0f, 42.0f);
    S.Spacing.Spc_Type = Equilateral;
    EXPECT_EQ(Read_Spacing_Boxes(S, {"", "40", "7", "3", ""}), "20.0");
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 40.0f * 0.866025f);
    EXPECT_FLOAT_EQ(S.Spacing.Offset_Dist, 20.0f);

    S.Spacing.Spc_Type = Triangular;
    EXPECT_EQ(Read_Spacing_Boxes(S, {"", "30", "26", "", ""}), "15.0");
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 26.0f);

    S.Spacing.Spc_Type = Single_Head;
    EXPECT_FALSE(Read_Spacing_Boxes(S, {"", "30", "26", "", ""}));
    EXPECT_FLOAT_EQ(S.Spacing.Head_Spc, 84.0f);
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 84.0f);

    S.Spacing.Spc_Type = Double_Row;
    Read_Spacing_Boxes(S, {"", "40", "30", "10", "60"});
    EXPECT_FLOAT_EQ(S.Spacing.Pattern_Width, 60.0f);
    EXPECT_FLOAT_EQ(S.Spacing.Offset_Dist, 10.0f);
}

TEST(Evaluation, Single_Row_Ends_In_The_Patterns_Order_Whether_Rebuilt_Or_Not) {
    Program_State S = State_With(2.0f, 30.0f);
    S.Spacing = test::Spacing_Of(Single_Row, 12.5f, 40.0f);
    ASSERT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Ok);
    EXPECT_FLOAT_EQ(S.Spacing.Head_Spc, 40.0f);
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 12.5f);
    const std::int16_t Cells = S.Stats.Win_Cells;

    // The same pattern found current: the typed order is exchanged all the
    // same, so the SC window is sized from the pattern's distances.
    S.Grid.Grid_Valid = true;
    S.Grid.Grid_Refine = 1;
    S.Spacing.Head_Spc = 12.5f;
    S.Spacing.Lat_Spc = 40.0f;
    ASSERT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Ok);
    EXPECT_FLOAT_EQ(S.Spacing.Head_Spc, 40.0f);
    EXPECT_EQ(S.Stats.Win_Cells, Cells);
}

TEST(Evaluation, A_Current_Pattern_Is_Not_Rebuilt_And_A_Refined_One_Is) {
    Program_State S = State_With(2.0f, 30.0f);
    S.Spacing = test::Spacing_Of(Rectangular, 40.0f, 40.0f);
    ASSERT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Ok);
    ASSERT_TRUE(S.Grid.Grid_Valid);
    S.Grid.Cur_Grid(1, 1) = 123.0f; // a mark the rebuild would wipe
    Evaluate_Overlap(S, {}, nullptr, false);
    EXPECT_EQ(S.Grid.Cur_Grid(1, 1), 123.0f);
    S.Grid.Grid_Refine = 2;
    Evaluate_Overlap(S, {}, nullptr, false);
    EXPECT_NE(S.Grid.Cur_Grid(1, 1), 123.0f);
    EXPECT_EQ(S.Grid.Grid_Refine, 1);
}

TEST(Evaluation, A_Manual_Spacing_Too_Large_For_Any_Cell_Is_Refused) {
    Program_State S = State_With(2.0f, 30.0f);
    S.Spacing = test::Spacing_Of(Rectangular, 40.0f, 40.0f);
    Overlap_Inputs In;
    In.Opt_OVS_Manual = true;
    In.Txt_OVS = "500";
    EXPECT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Bad_Grid_Size);
}

TEST(Overlap_Source_Path, Folder_And_Name_Join_With_One_Separator) {
    Overlap_Source S;
    S.Data_File = "test.grd";
    S.Data_Folder = " /data/grids ";
    EXPECT_EQ(S.Grid_Path(), "/data/grids/test.grd");
    S.Data_Folder = "/data/a folder with a very long name that is longer than forty/";
    EXPECT_EQ(S.Grid_Path(),
              "/data/a folder with a very long name that is longer than forty/test.grd");
}

} // namespace
} // namespace olpra
