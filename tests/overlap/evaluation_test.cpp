/*
 * Tests the overlap evaluation over a Program_State built by State_With. It covers the spacing
 * limit messages and the checks of the five spacing text boxes, with the distances read from them.
 * It also covers Evaluate_Overlap's status codes and when Overlap_Pattern_Current counts a built
 * pattern as current. Then come the arc rescaling of a record, the unit set a reloaded grid puts
 * in force, and the joined grid path. A pattern stays current only while every input it was built
 * from is unchanged, and a re-evaluation must match one done from an empty grid.
 */
#include "overlap/evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/test_support.h"
#include "engine/units.h"

namespace olpra {
namespace {

// English or metric display units, a uniform test profile with the given catchment spacing and
// throw radius, and a full-circle record.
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
    // English messages end with two spaces, metric ones with none.
    EXPECT_EQ(Upper_Limit_Message(English), "Spacing limited to 100 feet  ");
    EXPECT_EQ(Lower_Limit_Message(English), "Spacing limited to 5 feet  ");
    // Metric data shown in metric units.
    Program_State Metric = State_With(0.5f, 12.0f, true);
    // With the factors reset, the metric limit shows unconverted as 50.
    Reset_Unit_Factors(Metric.Units);
    EXPECT_EQ(Upper_Limit_Message(Metric), "Spacing limited to 50 meters");
    // English data shown in metric units: the limit follows the boxes.
    const Program_State Converted = State_With(1.0f, 12.0f, true);
    // 100 feet times 0.3048 gives 30.48 meters.
    EXPECT_EQ(Upper_Limit_Message(Converted), "Spacing limited to 30.48 meters");
    // A lower limit that rounds to nothing shows no number.
    const Program_State Short = State_With(1.0f, 3.0f);
    EXPECT_EQ(Lower_Limit_Message(Short), "Spacing limited to  feet  ");
}

TEST(Spacing_Limits, Commands_Refuse_What_The_Box_Handlers_Would_Refuse) {
    // A catchment spacing of 1 foot and a radius of 40 feet: the limits are
    // 100 and 5 feet.
    const std::string Upper = "Spacing limited to 100 feet  ";
    const std::string Lower = "Spacing limited to 5 feet  ";
    struct Case {
        std::int16_t Type;
        Spacing_Boxes Boxes;
        std::optional<std::string> Refusal;
    };
    // Box 0 is unused; boxes 1 to 4 hold heads, laterals, offset and pattern width, as
    // Read_Spacing_Boxes shows below, and an empty optional means accepted. Both limits are
    // inclusive. An offset equal to the head spacing, above it or below zero is refused. A pattern
    // width of 4 under laterals of 35 draws the lower-limit message, not the width one.
    const Case Cases[] = {
        {Rectangular, {"", "40", "35", "0", ""}, {}},
        {Rectangular, {"", "100", "100", "0", ""}, {}}, // exactly the upper limit
        {Rectangular, {"", "5", "5", "0", ""}, {}},     // exactly the lower limit
        {Rectangular, {"", "100.1", "35", "0", ""}, Upper},
        {Rectangular, {"", "0", "35", "0", ""}, Lower},
        {Rectangular, {"", "40", "", "0", ""}, Lower}, // empty reads as 0
        {Rectangular, {"", "40", "4.9", "0", ""}, Lower},
        {Rectangular, {"", "40", "0.000000001", "0", ""}, Lower},
        {Triangular, {"", "4", "35", "", ""}, Lower},
        {Equilateral, {"", "40", "0", "", ""}, {}}, // laterals come from the heads
        {Equilateral, {"", "4.9", "40", "", ""}, Lower},
        {Offset, {"", "40", "35", "101", ""}, Upper},
        {Offset, {"", "40", "30", "39.9", ""}, {}},
        {Offset, {"", "40", "30", "40", ""}, Offset_Message()},
        {Offset, {"", "40", "30", "100", ""}, Offset_Message()},
        {Offset, {"", "40", "30", "-30", ""}, Offset_Message()},
        {Single_Row, {"", "1", "40", "", ""}, {}}, // no lower limit for a single row
        {Single_Row, {"", "0.000000001", "40", "", ""}, {}},
        {Single_Row, {"", "0", "40", "", ""}, Lower},
        {Double_Row, {"", "40", "35", "10", "0"}, Lower},
        {Double_Row, {"", "40", "35", "10", "4"}, Lower},
        {Double_Row, {"", "40", "35", "10", "60"}, {}},
        {Double_Row, {"", "40", "60", "0", "60"}, {}},
        {Double_Row, {"", "40", "60", "0", "20"}, Pattern_Width_Message()},
        {Double_Row, {"", "40", "60", "-400", "80"}, Offset_Message()},
        {Single_Head, {"", "", "", "", ""}, {}}, // uses no box
    };
    for (const Case& C : Cases) {
        Program_State S = State_With(1.0f, 40.0f);
        S.Spacing.Spc_Type = C.Type;
        // Each row starts from a fresh state, so only the type and the boxes differ.
        EXPECT_EQ(Check_Spacing_Boxes(S, C.Boxes), C.Refusal)
            << C.Type << " " << C.Boxes[1] << " " << C.Boxes[2] << " " << C.Boxes[3] << " "
            << C.Boxes[4];
    }
}

TEST(Spacing_Boxes_Read, Derived_Distances_Follow_The_Type) {
    Program_State S = State_With(1.0f, 42.0f);
    S.Spacing.Spc_Type = Equilateral;
    // Equilateral ignores the typed laterals and offset: laterals become 40 × 0.866025, and the
    // offset is half the heads, 20, which also comes back as the text 20.0.
    EXPECT_EQ(Read_Spacing_Boxes(S, {"", "40", "7", "3", ""}), "20.0");
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 40.0f * 0.866025f);
    EXPECT_FLOAT_EQ(S.Spacing.Offset_Dist, 20.0f);

    S.Spacing.Spc_Type = Triangular;
    // Triangular keeps the typed laterals and returns half the heads, 15.0.
    EXPECT_EQ(Read_Spacing_Boxes(S, {"", "30", "26", "", ""}), "15.0");
    EXPECT_FLOAT_EQ(S.Spacing.Lat_Spc, 26.0f);

    S.Spacing.Spc_Type = Single_Head;
    EXPECT_FALSE(Read_Spacing_Boxes(S, {"", "30", "26", "", ""}));
    // A single head uses no box: both spacings become 84, twice the radius of 42, and nothing is
    // returned.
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
    // Kept to show that the second evaluation sizes the SC window the same way.
    const std::int16_t Cells = S.Stats.Win_Cells;

    // The boxes read again in the user's order: the same pattern is found
    // current, and the typed order is exchanged all the same, so the SC
    // window is sized from the pattern's distances.
    S.Spacing.Head_Spc = 12.5f;
    S.Spacing.Lat_Spc = 40.0f;
    ASSERT_TRUE(Overlap_Pattern_Current(S, {}, nullptr));
    ASSERT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Ok);
    EXPECT_FLOAT_EQ(S.Spacing.Head_Spc, 40.0f);
    EXPECT_EQ(S.Stats.Win_Cells, Cells);
}

// The pattern, statistics and SC that an evaluation gives from nothing.
struct Fresh_Result {
    Grid_State Grid;
    Stat_Results Stats;
};
// S is taken by value, so the caller's state is untouched, and its grid is emptied so nothing
// built before can be reused.
Fresh_Result Evaluate_Afresh(Program_State S, const Overlap_Inputs& In) {
    S.Grid = Grid_State{};
    EXPECT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Ok);
    return {S.Grid, S.Stats};
}

TEST(Evaluation, A_Pattern_Is_Current_Only_For_The_Inputs_It_Was_Built_From) {
    // A profile that falls off along the leg, so that every input changes
    // the pattern.
    Program_State Base = State_With(2.0f, 30.0f);
    for (int K = 0; K <= Max_Catch; ++K) {
        // Slot K holds 0.5 - 0.02K up to K = 15, e.g. 0.2 at 15, and 0 beyond.
        Base.Profile.Catch_Vals[static_cast<std::size_t>(K)] = K <= 15 ? 0.5f - 0.02f * K : 0.0f;
    }
    Base.Spacing = test::Spacing_Of(Offset, 40.0f, 40.0f, 10.0f);

    struct Case {
        const char* What;
        std::function<void(Program_State&, Overlap_Inputs&)> Change;
        bool Current_After;
    };
    const std::vector<Case> Cases = {
        {"nothing", [](Program_State&, Overlap_Inputs&) {}, true},
        {"heads", [](Program_State& S, Overlap_Inputs&) { S.Spacing.Head_Spc = 24; }, false},
        {"laterals", [](Program_State& S, Overlap_Inputs&) { S.Spacing.Lat_Spc = 30; }, false},
        {"offset", [](Program_State& S, Overlap_Inputs&) { S.Spacing.Offset_Dist = 5; }, false},
        {"type", [](Program_State& S, Overlap_Inputs&) { S.Spacing.Spc_Type = Triangular; }, false},
        {"manual catchment spacing",
         [](Program_State&, Overlap_Inputs& In) {
             In.Opt_OVS_Manual = true;
             In.Txt_OVS = "1.5";
         },
         false},
        {"manual chosen with an empty box (still automatic)",
         [](Program_State&, Overlap_Inputs& In) { In.Opt_OVS_Manual = true; }, true},
        {"a spacing typed while automatic stays unused",
         [](Program_State&, Overlap_Inputs& In) { In.Txt_OVS = "1.5"; }, true},
        {"repeating offset", [](Program_State&, Overlap_Inputs& In) { In.Chk_Offset = 1; }, false},
        {"assumed arc",
         [](Program_State& S, Overlap_Inputs&) {
             // Apply_Assumed_Arc gives an empty result when it rescales; the assumed arc is then
             // also recorded in the report settings.
             ASSERT_FALSE(Apply_Assumed_Arc(S.Cur_Test, S.Profile, 180));
             S.Reports.Assumed_Arc = 180;
         },
         false},
        {"another record's values",
         [](Program_State& S, Overlap_Inputs&) { S.Profile.Catch_Vals[3] = 0.9f; }, false},
        {"the display unit", [](Program_State& S, Overlap_Inputs&) { Set_Metric_Units(S.Units); },
         false},
        {"the grid refined", [](Program_State& S, Overlap_Inputs&) { S.Grid.Grid_Refine = 2; },
         false},
        {"a cell of the grid changed",
         [](Program_State& S, Overlap_Inputs&) { S.Grid.Cur_Grid(1, 1) = 123.0f; }, false},
        {"the last cell of the grid changed",
         [](Program_State& S, Overlap_Inputs&) {
             // Grid indices run up to Grid_Rows and Grid_Cols inclusive, so this is the far
             // corner.
             S.Grid.Cur_Grid(S.Grid.Grid_Rows, S.Grid.Grid_Cols) += 1.0f;
         },
         false},
        // The grid is printed by words of two cells: sign changes in the
        // high halves of two neighbouring words must not cancel out.
        {"the signs of two cells changed",
         [](Program_State& S, Overlap_Inputs&) {
             S.Grid.Cur_Grid(2, 1) = -S.Grid.Cur_Grid(2, 1);
             S.Grid.Cur_Grid(2, 3) = -S.Grid.Cur_Grid(2, 3);
         },
         false},
        {"the record's text",
         [](Program_State& S, Overlap_Inputs&) { S.Cur_Test.Set(Test_Field::Comment, "rerun"); },
         false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // Each case starts from a copy of Base with its own inputs.
        Program_State S = Base;
        Overlap_Inputs In;
        ASSERT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Ok);
        ASSERT_TRUE(Overlap_Pattern_Current(S, In, nullptr));
        C.Change(S, In);
        EXPECT_EQ(Overlap_Pattern_Current(S, In, nullptr), C.Current_After);
        // Whatever changed, the evaluation gives what one from nothing gives.
        const Fresh_Result Fresh = Evaluate_Afresh(S, In);
        ASSERT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Ok);
        EXPECT_TRUE(Overlap_Pattern_Current(S, In, nullptr));
        EXPECT_EQ(S.Grid.Cur_Grid, Fresh.Grid.Cur_Grid);
        // Even after the refined case set 2, a re-evaluation leaves the refinement at 1.
        EXPECT_EQ(S.Grid.Grid_Refine, 1);
        EXPECT_EQ(S.Stats.Stat_SC, Fresh.Stats.Stat_SC);
        EXPECT_EQ(S.Stats.Stat_Mean, Fresh.Stats.Stat_Mean);
    }
}

TEST(Evaluation, A_Spacing_Too_Small_To_Lay_Heads_Is_Refused_And_Changes_Nothing) {
    struct Case {
        std::int16_t Type;
        float Heads, Laterals;
    };
    for (const Case& C : {Case{Single_Row, 1e-9f, 40}, Case{Single_Row, 4e-5f, 40},
                          Case{Rectangular, 40, 1e-9f}, Case{Rectangular, 4e-5f, 4e-5f}}) {
        Program_State S = State_With(2.0f, 30.0f);
        // A valid 40 by 40 evaluation comes first, so there is a grid the refusal must leave
        // alone.
        S.Spacing = test::Spacing_Of(Rectangular, 40.0f, 40.0f);
        ASSERT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Ok);
        const Grid_State Before = S.Grid;
        S.Spacing = test::Spacing_Of(C.Type, C.Heads, C.Laterals);
        EXPECT_EQ(Evaluate_Overlap(S, {}, nullptr, true), Overlap_Status::Spacing_Too_Small)
            << C.Type << " " << C.Heads << " " << C.Laterals;
        EXPECT_EQ(S.Grid.Cur_Grid, Before.Cur_Grid);
        // Unlike the accepted Single Row evaluation above, a refused one does not exchange heads
        // and laterals.
        EXPECT_EQ(S.Spacing.Head_Spc, C.Heads) << "Single Row keeps its order when refused";
    }
}

TEST(Arc_Assumption, Scales_The_Record_By_The_Tested_Arc_Or_Refuses_Without_One) {
    Program_State S = State_With(2.0f, 30.0f);
    S.Cur_Test = test::Record_With_Arc("270");
    S.Cur_Test.Set(Test_Field::Mins_Per_Rev, "2.0");
    const float First = S.Profile.Catch_Vals[1];
    // From 270 to 360 degrees, minutes per revolution 2.0 × 360 / 270 ≈ 2.67 shows as 2.7. Each
    // catch value beyond slot 0 is divided by 360 / 270, and fields read back with a trailing
    // space.
    EXPECT_FALSE(Apply_Assumed_Arc(S.Cur_Test, S.Profile, 360));
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Degree_Of_Arc), "360 ");
    EXPECT_EQ(S.Cur_Test.Get(Test_Field::Mins_Per_Rev), "2.7 ");
    EXPECT_FLOAT_EQ(S.Profile.Catch_Vals[1], First / (360.0f / 270.0f));
    EXPECT_EQ(S.Profile.Catch_Vals[0], First) << "the head's own slot is not rescaled";

    for (const char* Arc : {"", "0", "-90"}) {
        S.Cur_Test = test::Record_With_Arc(Arc);
        S.Cur_Test.Set(Test_Field::Mins_Per_Rev, "2.0");
        const Radial_Profile Before = S.Profile;
        // A blank, zero or negative arc is refused with Arc_Assumption_Refusal, leaving the
        // profile and minutes per revolution as they were.
        EXPECT_EQ(Apply_Assumed_Arc(S.Cur_Test, S.Profile, 180), Arc_Assumption_Refusal()) << Arc;
        EXPECT_EQ(S.Profile.Catch_Vals, Before.Catch_Vals);
        EXPECT_EQ(S.Cur_Test.Get(Test_Field::Mins_Per_Rev), "2.0 ");
    }
}

TEST(Reload, A_Grid_Read_Again_Puts_Its_Unit_Set_In_Force_By_The_Rule_Of_A_Record) {
    struct Case {
        const char* Type_Code;
        std::int16_t Unit_System;
        float Dist_Factor; // of the unit set in force afterwards
        std::int16_t Value_Round;
    };
    // Type code 2 gives a distance factor of 0.3048 and rounding of 10 under the metric system,
    // but 1.0 and 1000 under the English one; codes 5 and 9 give 1.0 and 10.
    for (const Case& C :
         {Case{"2", English_System, 1.0f, 1000}, Case{"2", Metric_System, 0.3048f, 10},
          Case{"5", English_System, 1.0f, 10}, Case{"9", Metric_System, 1.0f, 10}}) {
        Program_State S = State_With(1.0f, 30.0f);
        S.Units.Unit_System = C.Unit_System;
        Set_English_Units(S.Units); // whatever another window left
        Overlap_Source Source;
        Source.Kind = Source_Full_Grid;
        Source.Data_File = "a.dta";
        Source.Data_Folder = "/data";
        // The reader only fills a 2 by 2 grid of ones and the type code, and its empty result
        // means success.
        const Grid_File_Reader Read = [&C](const std::string&, Program_State& Into) {
            Into.Grid.Grid_Type_Code = C.Type_Code;
            Into.Grid.Cur_Grid.Redim(0, 1, 0, 1, 1.0f);
            Into.Grid.Grid_Rows = 1;
            Into.Grid.Grid_Cols = 1;
            return std::optional<std::string>();
        };
        // Reload_Source also gives an empty result on success.
        ASSERT_FALSE(Reload_Source(S, Source, Read));
        EXPECT_FLOAT_EQ(S.Units.Cur_Units.Dist_Factor, C.Dist_Factor) << C.Type_Code;
        EXPECT_EQ(S.Units.Value_Round, C.Value_Round) << C.Type_Code;
        EXPECT_EQ(S.Units.Unit_System, C.Unit_System) << "the chosen system stays";
    }
}

TEST(Evaluation, A_Manual_Spacing_Too_Large_For_Any_Cell_Is_Refused) {
    Program_State S = State_With(2.0f, 30.0f);
    S.Spacing = test::Spacing_Of(Rectangular, 40.0f, 40.0f);
    Overlap_Inputs In;
    In.Opt_OVS_Manual = true;
    In.Txt_OVS = "500";
    // A manual catchment spacing of 500 against heads and laterals of 40 leaves no room for a cell
    // and gives Bad_Grid_Size.
    EXPECT_EQ(Evaluate_Overlap(S, In, nullptr, true), Overlap_Status::Bad_Grid_Size);
}

TEST(Overlap_Source_Path, Folder_And_Name_Join_With_One_Separator) {
    Overlap_Source S;
    S.Data_File = "test.grd";
    S.Data_Folder = " /data/grids ";
    // Spaces around the folder are trimmed, and a separator is added only when the folder lacks
    // one, whatever the folder's length.
    EXPECT_EQ(S.Grid_Path(), "/data/grids/test.grd");
    S.Data_Folder = "/data/a folder with a very long name that is longer than forty/";
    EXPECT_EQ(S.Grid_Path(),
              "/data/a folder with a very long name that is longer than forty/test.grd");
}

} // namespace
} // namespace olpra
