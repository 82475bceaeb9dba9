/*
 * Checks Fill_Layout_Grid, which clears a layout's coverage map and lays each placed head's
 * pattern into its cells as whole rates. A pattern comes from a catch-can profile record or a grid
 * file in the data folder. Fill_Fixture gives each test a temporary data folder and a 20 x 20
 * layout with a zeroed border ring, writes the files and places heads. Each test runs the fill
 * once or more on the same Lay and then reads cells through At. A failure stops the fill and is
 * reported in the Fill_Outcome, with the failing head and file, and Lay_Cancel is set.
 */
#include "layout_eval/coverage_fill.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/state.h"
#include "grids/grid_file.h"
#include "layout/layout_model.h"
#include "profiles/profile_record.h"

namespace olpra {
namespace {

// A full-circle English leg of 6 cans 1 ft apart tested for 60 minutes:
// slot k holds 600 - 50 k thousandths (slot 0 a copy of slot 1, 550).
Test_Info_Rec Leg_Record(const std::string& Name = "SPRAY") {
    // Every byte starts as a space, so any field not set here reads as blank when parsed.
    Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Testing_Facility, "Lab");
    R.Set(Test_Field::Sprinkler_Name, Name);
    R.Set(Test_Field::Sprinkler_Model, "M1");
    R.Set(Test_Field::Nozzle_Size, "#4");
    R.Set(Test_Field::Base_Pressure, "30");
    // The units code sits right-justified in its two-character field; per the comment above, it
    // makes this an English leg.
    R.Set(Test_Field::Units_Code, " 1");
    R.Set(Test_Field::Catch_Spacing, "1");
    R.Set(Test_Field::Num_Catchments, "6");
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    // Slot 0 is the rate laid under the head itself: the first test reads 550 (scaled) at the
    // head's own cell.
    R.Set_Catch_Slot(0, "550");
    for (int K = 1; K <= 6; ++K) {
        // K = 1 gives 550 and K = 6 gives 300, so with a 60-minute duration the laid rates fall by
        // 50 per foot from the head.
        R.Set_Catch_Slot(K, std::to_string(600 - 50 * K));
    }
    return R;
}

// A grid file of Rows x Cols values Value(r, c) with the given type code;
// Head_Row and Head_Col are the head line of codes "0" and "9".
Grid_File_Image Grid_Image(int Rows, int Cols, const std::string& Code,
                           float (*Value)(int Row, int Col)) {
    // Values are stored row-major, row 1 first: cell (r, c) sits at index (r - 1) * Cols + (c -
    // 1), which is why index 12 of a 5 x 5 grid is row 3, column 3.
    Grid_File_Image G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Catch_Spc = 1;
    G.Grid_Type_Code = Code;
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Sprinkler_Name, "GRIDHEAD");
    G.Info.Set(Test_Field::Sprinkler_Model, "G1");
    G.Info.Set(Test_Field::Nozzle_Size, "N");
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, "360");
    G.Info.Set(Test_Field::Testing_Facility, "Lab");
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            G.Values.push_back(Value(R, C));
        }
    }
    return G;
}

// Dir owns the data folder for one test, so files written by one test never reach another; Lay and
// In are reused across the cases inside a test.
struct Fill_Fixture : testing::Test {
    QTemporaryDir Dir;
    Layout_State Lay;
    Fill_Inputs In;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        In.Data_Folder = Dir.path().toStdString();
        // A record whose testing facility holds this tag, like the "user made" record below,
        // matches regardless of case and is reported with Tested_Flag -1.
        In.User_Created_Tag = "User";
        Size(20, 20);
    }

    // A layout W x H units of 1 ft, all inside, the border ring included.
    void Size(int W, int H, float Unit_Length = 1) {
        Lay.Lay_Width = W;
        Lay.Lay_Height = H;
        Lay.Unit_Length = Unit_Length;
        // Indices run from -1 to W + 1: cells 0..W hold the layout and the outer ring is a border
        // that the fill never writes, as a later test checks. Everything starts at 0, so nothing
        // is blocked.
        Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, std::int16_t{0});
    }

    // Joins with a single '/', the same form the failure test expects in Out.File.
    std::string Path(const std::string& Name) const { return In.Data_Folder + "/" + Name; }

    void Write(const std::string& Name, const std::string& Bytes) const {
        // Binary mode keeps the record and grid bytes exactly as built, with no newline
        // translation.
        std::ofstream Out(Path(Name), std::ios::binary);
        Out << Bytes;
    }

    void Write_Profiles(const std::string& Name, const std::vector<Test_Info_Rec>& Records) const {
        std::string Bytes;
        for (const Test_Info_Rec& R : Records) {
            // Records are concatenated, so Record_No n, counting from 1, is the nth fixed-length
            // record of the file.
            Bytes += R.Raw();
        }
        Write(Name, Bytes);
    }

    // Shape1 = 0 and Shape2 = the arc in radians, so 360 gives a full turn of 2 pi. The returned
    // reference is good only until the next Place, because push_back may reallocate, so callers
    // set Rotation or Run_Time_Pct on it at once.
    Layout_Sprinkler& Place(const std::string& File, float X, float Y,
                            std::int16_t Type = Full_Circle, float Arc = 360,
                            std::int16_t Record = 1) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = Y;
        H.Type_Index = Type;
        H.Shape1 = 0;
        H.Shape2 = Arc * Lay_Pi / 180.0f;
        H.Profile_File = File;
        H.Record_No = Record;
        Lay.Lay_Heads.push_back(H);
        return Lay.Lay_Heads.back();
    }

    std::int16_t At(int X, int Y) const { return Lay.Cell_Map(X, Y); }
};

// With 45 minutes tested, every catch is scaled by 60 / 45, with rounding to the nearest unit: 500
// gives 666.7, which is laid as 667.
TEST_F(Fill_Fixture, One_Full_Circle_Lays_Its_Rates_Around_The_Head) {
    // Tested for 45 minutes: rates are 4/3 of the catches.
    Test_Info_Rec Rec = Leg_Record();
    Rec.Set(Test_Field::Test_Duration, "45");
    Write_Profiles("a.prf", {Rec});
    Place("a.prf", 10, 10);
    Lay.Cell_Map(10, 13) = -1; // a blocked cell in reach
    Lay.Cell_Map(5, 5) = 77;   // an old coverage value

    const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
    ASSERT_EQ(Out.Failure, Fill_Failure::None);
    EXPECT_FALSE(Lay.Lay_Cancel);
    EXPECT_EQ(At(10, 10), 733); // 550 * 60 / 45
    for (const auto& [X, Y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}}) {
        EXPECT_EQ(At(X, Y), 733) << X << ", " << Y; // slot 1, 550 as well
    }
    EXPECT_EQ(At(12, 10), 667); // 500 * 60 / 45
    EXPECT_EQ(At(10, 16), 400); // the last can, 300
    // Seven feet out lies beyond the sixth and last can, so it stays dry.
    EXPECT_EQ(At(10, 17), 0);
    EXPECT_EQ(At(10, 13), -1);
    EXPECT_EQ(At(5, 5), 0); // cleared, then beyond the reach
    // Row 0 of Head_Info is kept as a placeholder, and each head gets its own row from 1.
    EXPECT_EQ(Lay.Head_Info.size(), 2u);
    // The name is padded to its full field width of 20 characters.
    EXPECT_EQ(Lay.Head_Info[1].Sprinkler_Name, "SPRAY               ");
    EXPECT_EQ(Lay.Head_Info[1].Arc, 360.0f);
    EXPECT_EQ(Lay.Head_Info[1].Pressure, 30.0f);
    // The facility "Lab" does not hold the "User" tag, so the record counts as tested.
    EXPECT_EQ(Lay.Head_Info[1].Tested_Flag, 0);
}

TEST_F(Fill_Fixture, English_Profile_In_Metric_Units_Gives_Tenths_Of_Millimetres) {
    Write_Profiles("a.prf", {Leg_Record()});
    Place("a.prf", 10, 10);
    In.Unit_System = Metric_System;
    // Size resets only the dimensions and the cell map, so the head placed before it stays in
    // Lay_Heads.
    Size(20, 20, 0.5f);
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    // 550 thousandths of an inch an hour: 5.50 / 60 * 60 * 25.4 = 139.7.
    EXPECT_EQ(At(10, 10), 140);
}

TEST_F(Fill_Fixture, The_Border_Ring_And_Blocked_Cells_Are_Never_Written) {
    Write_Profiles("a.prf", {Leg_Record()});
    Place("a.prf", 0, 0);
    Place("a.prf", 20, 20);
    for (int X = 0; X <= 20; ++X) {
        Lay.Cell_Map(X, 1) = -1;
    }
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    // Each corner holds 550 alone: the two heads are about 28 ft apart, far beyond each other's 6
    // ft leg.
    EXPECT_EQ(At(0, 0), 550);
    EXPECT_EQ(At(20, 20), 550);
    // The ring at -1 and 21 lies within reach of both heads yet stays 0.
    for (int I = -1; I <= 21; ++I) {
        EXPECT_EQ(At(-1, I), 0);
        EXPECT_EQ(At(21, I), 0);
        EXPECT_EQ(At(I, -1), 0);
        EXPECT_EQ(At(I, 21), 0);
    }
    for (int X = 0; X <= 20; ++X) {
        EXPECT_EQ(At(X, 1), -1);
    }
}

// With no heads, the fill still clears old rates, keeps blocked cells, drops report rows back to
// the placeholder and zeroes the profile count.
TEST_F(Fill_Fixture, Without_Sprinklers_The_Coverage_Is_Only_Cleared) {
    Lay.Cell_Map(3, 4) = 120;
    Lay.Cell_Map(5, 5) = -1;
    Lay.Head_Info.resize(4);
    Lay.Num_Profiles = 3;
    EXPECT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    EXPECT_EQ(At(3, 4), 0);
    EXPECT_EQ(At(5, 5), -1);
    EXPECT_EQ(Lay.Head_Info.size(), 1u);
    EXPECT_EQ(Lay.Num_Profiles, 0);
}

// A head takes the profile number of the head just before it when the file (ignoring case), the
// record and the arc all match. Otherwise it starts a new number, even if an earlier, non-adjacent
// head matched, as the last case shows with 1, 2, 3.
TEST_F(Fill_Fixture, Profiles_Are_Counted_By_File_Record_And_Arc) {
    Test_Info_Rec Mine = Leg_Record("MINE");
    Mine.Set(Test_Field::Testing_Facility, "user made");
    Write_Profiles("a.prf", {Leg_Record(), Mine});
    Write_Profiles("b.prf", {Leg_Record()});
    struct Head {
        const char* File;
        std::int16_t Record;
        float Arc;
    };
    struct Case {
        const char* Name;
        std::vector<Head> Heads;
        std::vector<std::int16_t> Profile_No;
    } Cases[] = {
        {"same record and arc", {{"a.prf", 1, 360}, {"a.prf", 1, 360}}, {1, 1}},
        {"same record, other arc", {{"a.prf", 1, 360}, {"a.prf", 1, 180}}, {1, 2}},
        {"other record", {{"a.prf", 1, 360}, {"a.prf", 2, 360}}, {1, 2}},
        {"other file", {{"a.prf", 1, 360}, {"b.prf", 1, 360}}, {1, 2}},
        {"names differ in case only", {{"a.prf", 1, 360}, {"A.PRF", 1, 360}}, {1, 1}},
        {"back to an earlier record",
         {{"a.prf", 1, 360}, {"a.prf", 2, 360}, {"a.prf", 1, 360}},
         {1, 2, 3}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Keeps only slot 0, dropping the heads of the previous case before this case places its
        // own.
        Lay.Lay_Heads.resize(1);
        for (const Head& H : C.Heads) {
            Place(H.File, 10, 10, Variable_Arc, H.Arc, H.Record);
        }
        ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
        for (std::size_t I = 0; I < C.Profile_No.size(); ++I) {
            EXPECT_EQ(Lay.Head_Info[I + 1].Profile_No, C.Profile_No[I]) << "head " << I + 1;
            EXPECT_EQ(Lay.Head_Info[I + 1].Arc, C.Heads[I].Arc);
            // Record 2 is the "MINE" record, whose facility holds the user tag.
            const bool By_User = C.Heads[I].Record == 2;
            EXPECT_EQ(Lay.Head_Info[I + 1].Tested_Flag, By_User ? -1 : 0);
        }
        // Num_Profiles ends at the highest number handed out, which is the last head's.
        EXPECT_EQ(Lay.Num_Profiles, C.Profile_No.back());
    }
}

// Rates scale by 360 / placed arc and by run time / 100: a half arc at half run time gives 550 * 2
// * 0.5 = 550 at the head.
TEST_F(Fill_Fixture, Arc_And_Run_Time_Scale_The_Rates) {
    Write_Profiles("a.prf", {Leg_Record()});
    struct Case {
        const char* Name;
        float Arc;
        float Run_Time_Pct;
        int Head, Along_X, Along_Minus_X;
    } Cases[] = {
        {"full circle", 360, 100, 550, 500, 500},
        // Half the arc in the same time: twice the rate where it waters.
        {"half arc", 180, 100, 1100, 1000, 1000},
        {"half run time", 360, 50, 275, 250, 250},
        {"both", 180, 50, 550, 500, 500},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Lay.Lay_Heads.resize(1);
        // Run_Time_Pct is set on the returned reference before anything else is placed.
        Place("a.prf", 10, 10, Variable_Arc, C.Arc).Run_Time_Pct = C.Run_Time_Pct;
        ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
        EXPECT_EQ(At(10, 10), C.Head);
        EXPECT_EQ(At(12, 10), C.Along_X);
        // The half arc runs from growing x through growing y to falling x:
        // the rows above the head stay dry.
        EXPECT_EQ(At(8, 10), C.Along_Minus_X);
        EXPECT_EQ(At(10, 8), C.Arc == 360 ? C.Along_X : 0);
    }
}

// Placed_Arc rounds a half degree to the even neighbour: 9.5 gives 10, 33.5 gives 34, 42.5 gives
// 42, 70.5 gives 70 and 359.5 gives 360.
TEST_F(Fill_Fixture, A_Half_Degree_Arc_Reads_As_Its_Even_Neighbour_Everywhere) {
    // Two variable arcs of one record, one placed at the half degree, the
    // other at the whole degree it rounds to, their angles made as the
    // window makes them.  Tested at that whole arc, both water as tested.
    struct Case {
        double Half;
        int Whole;
    } Cases[] = {{9.5, 10}, {33.5, 34}, {42.5, 42}, {70.5, 70}, {359.5, 360}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Half);
        Test_Info_Rec Rec = Leg_Record();
        Rec.Set(Test_Field::Degree_Of_Arc, std::to_string(C.Whole));
        Write_Profiles("a.prf", {Rec});
        // A 40 ft layout puts the heads at x = 8 and x = 30, 22 ft apart, so neither reaches the
        // other's cells.
        Size(40, 20);
        Lay.Lay_Heads.resize(1);
        for (const auto& [X, Arc] :
             {std::pair{8.0f, C.Half}, {30.0f, static_cast<double>(C.Whole)}}) {
            Layout_Sprinkler& H = Place("a.prf", X, 10, Variable_Arc);
            // The arc comes from Shape1 and a Shape2 of minus a full turn, overwriting the
            // 360-degree sweep that Place set.
            H.Shape1 = Variable_Arc_Start(Arc);
            H.Shape2 = -Lay_Two_Pi;
        }
        // Lay_Heads[1] is the head placed at the half degree.
        EXPECT_EQ(Placed_Arc(Lay.Lay_Heads[1]), C.Whole);
        Sort_Heads_By_File(Lay);
        const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
        ASSERT_EQ(Out.Failure, Fill_Failure::None);
        // One profile, one pattern, the tested duration, the whole arc in
        // the report rows.
        EXPECT_EQ(Lay.Num_Profiles, 1);
        // With the cache setting left at its default, the second head reuses the pattern built for
        // the first, because both read as the same whole arc.
        EXPECT_EQ(Out.Patterns_Reused, 1);
        for (int I = 1; I <= 2; ++I) {
            EXPECT_EQ(Lay.Head_Info[static_cast<std::size_t>(I)].Profile_No, 1);
            EXPECT_EQ(Lay.Head_Info[static_cast<std::size_t>(I)].Arc, C.Whole);
        }
        // The placed arc equals the tested arc and the run is 60 minutes, so the catch at the head
        // is laid unscaled.
        EXPECT_EQ(At(8, 10), 550);
        EXPECT_EQ(At(30, 10), 550);
    }
}

// Each value shows its own row and column: row 3, column 4 gives 340.
float Grid_Value(int Row, int Col) {
    return static_cast<float>(100 * Row + 10 * Col);
}

// Head_Row = Head_Col = 4 puts the head between cells, so the value under it is the mean of cells
// (4, 4), (4, 5), (5, 4) and (5, 5): (440 + 450 + 540 + 550) / 4 = 495.
TEST_F(Fill_Fixture, Head_Between_Cells_Is_Offset_By_Half_A_Cell_And_Turns_With_The_Grid) {
    // Code "9": metric data, head between rows 4, 5 and columns 4, 5.
    Grid_File_Image G = Grid_Image(8, 8, "9", Grid_Value);
    G.Head_Row = 4;
    G.Head_Col = 4;
    Write("h.dta", Format_Grid_File(G));
    const double Centre =
        (Grid_Value(4, 4) + Grid_Value(4, 5) + Grid_Value(5, 4) + Grid_Value(5, 5)) / 4.0;

    // Holds the map filled at rotation 0 and at rotation 90, for the unit system of the current
    // outer pass.
    std::array<Array2D<std::int16_t>, 2> Turned;
    for (const std::int16_t Units : {English_System, Metric_System}) {
        for (const std::int16_t Rotation : {0, 90}) {
            SCOPED_TRACE(testing::Message() << "units " << Units << ", rotation " << Rotation);
            Size(20, 20);
            In.Unit_System = Units;
            Lay.Lay_Heads.resize(1);
            Place("h.dta", 10, 10).Rotation = Rotation;
            ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
            // The cell under the head holds the mean of the four cells
            // around the head: in tenths of a millimetre, or in an English
            // layout converted to thousandths of an inch.
            const double Scale = Units == English_System ? 100.0 / 25.4 : 1.0;
            EXPECT_NEAR(At(10, 10), Centre * Scale, 1.0);
            // Copies the whole map, so the next fill cannot change the saved result.
            Turned[Rotation == 0 ? 0 : 1] = Lay.Cell_Map;
        }
        // Turned by 90 degrees, the cell right of the head gets what lay
        // above it.
        for (int Dx = -3; Dx <= 3; ++Dx) {
            for (int Dy = -3; Dy <= 3; ++Dy) {
                // For Dx = 1 and Dy = 0, cell (11, 10) after turning must match cell (10, 9)
                // before turning.
                EXPECT_NEAR(Turned[1](10 + Dx, 10 + Dy), Turned[0](10 + Dy, 10 - Dx), 1.0)
                    << Dx << ", " << Dy;
            }
        }
    }
}

TEST_F(Fill_Fixture, Head_Between_Cells_Sits_Half_A_Catch_Cell_Off_At_Any_Unit_Length) {
    // The offset is half a catch cell's diagonal as a length: whatever the
    // catch spacing, the unit length and the unit system, the layout cell
    // under the head samples the point between the four cells around it.
    const double Mean =
        (Grid_Value(4, 4) + Grid_Value(4, 5) + Grid_Value(5, 4) + Grid_Value(5, 5)) / 4.0;
    struct Case {
        const char* Name;
        const char* Code;
        float Catch_Spc;
        float Unit_Length;
        std::int16_t Units;
        double Scale; // English data in metric units: hundredths times 25.4
    } Cases[] = {
        {"1 ft cells, 1 ft units", "0", 1.0f, 1.0f, English_System, 1.0},
        {"2 ft cells, 2 ft units", "0", 2.0f, 2.0f, English_System, 1.0},
        {"0.5 m cells, 0.5 m units", "9", 0.5f, 0.5f, Metric_System, 1.0},
        {"1 ft cells shown in metric, 0.5 m units", "0", 1.0f, 0.5f, Metric_System, 0.254},
    };
    for (const Case& C : Cases) {
        Grid_File_Image G = Grid_Image(8, 8, C.Code, Grid_Value);
        G.Catch_Spc = C.Catch_Spc;
        G.Head_Row = 4;
        G.Head_Col = 4;
        // The same file name is rewritten for each case, and the fill reads whatever is there at
        // the time.
        Write("h.dta", Format_Grid_File(G));
        for (const std::int16_t Rotation : {0, 90}) {
            SCOPED_TRACE(testing::Message() << C.Name << ", rotation " << Rotation);
            Size(20, 20, C.Unit_Length);
            In.Unit_System = C.Units;
            Lay.Lay_Heads.resize(1);
            Place("h.dta", 10, 10).Rotation = Rotation;
            ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
            // A tolerance of 1 leaves room for rounding the converted and interpolated value.
            EXPECT_NEAR(At(10, 10), Mean * C.Scale, 1.0);
        }
    }
}

TEST_F(Fill_Fixture, A_Grid_With_A_Head_Cell_Samples_The_Neighbours_Mean_There) {
    Grid_File_Image G = Grid_Image(5, 5, "2", Grid_Value);
    G.Values[2 * 5 + 2] = Head_Marker; // row 3, column 3
    Write("g.dta", Format_Grid_File(std::move(G)));
    Place("g.dta", 10, 10);
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    EXPECT_EQ(At(10, 10), 330); // (230 + 430 + 320 + 340) / 4
    // X follows columns and Y follows rows: one cell right reads row 3, column 4 (340), and one
    // cell down in Y reads row 4, column 3 (430).
    EXPECT_EQ(At(11, 10), 340);
    EXPECT_EQ(At(10, 11), 430);
}

TEST_F(Fill_Fixture, Grid_Files_That_Cannot_Be_Laid_Stop_The_Fill) {
    Write_Profiles("a.prf", {Leg_Record()});
    // A well-formed grid whose type code is refused as a head, as the reason checked below says.
    Write("audit.dta", Format_Grid_File(Grid_Image(4, 4, "3", Grid_Value)));
    // Truncated contents: this file is refused as a grid and reported as damaged.
    Write("broken.dta", "4,4,1\r\n2\r\n");
    const std::string Folder = Dir.path().toStdString();
    struct Case {
        const char* File;
        Fill_Failure Failure;
        std::string Message;
        bool Damaged;
        const char* Reason; // a part of the reason given
    } Cases[] = {
        {"audit.dta", Fill_Failure::Bad_File, "Bad file - " + Folder + "/audit.dta", false,
         "cannot stand for a sprinkler"},
        {"broken.dta", Fill_Failure::Grid_Refused, "broken.dta is not a Grid file", true, ""},
        {"gone.dta", Fill_Failure::Grid_Refused, "File not found: gone.dta", false,
         "Data Directory"},
        {"gone.prf", Fill_Failure::Invalid_Data, "Invalid data in Sprinkler:   ", false,
         "Data Directory"},
    };
    // The data folder as the program keeps it, with its separator, or without.
    for (const std::string& Data_Folder : {Folder, Folder + "/"}) {
        // Out.File always joins with a single '/', whether or not the folder ends with one.
        In.Data_Folder = Data_Folder;
        for (const Case& C : Cases) {
            SCOPED_TRACE(Data_Folder + " " + C.File);
            Size(20, 20);
            Lay.Lay_Heads.resize(1);
            Place("a.prf", 5, 5);
            Place(C.File, 10, 10);
            // z.prf does not exist either, so Failed_Head staying 2 shows the fill stops at the
            // first head that fails.
            Place("z.prf", 15, 15);
            const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
            EXPECT_EQ(Out.Failure, C.Failure);
            EXPECT_EQ(Out.Message, C.Message);
            EXPECT_EQ(Out.Damaged, C.Damaged);
            EXPECT_EQ(Out.File, Folder + "/" + C.File);
            EXPECT_NE(Out.Reason.find(C.Reason), std::string::npos) << Out.Reason;
            EXPECT_EQ(Out.Failed_Head, 2);
            // Any failure sets Lay_Cancel, while the cells already laid stay as they are.
            EXPECT_TRUE(Lay.Lay_Cancel);
            EXPECT_EQ(At(5, 5), 550); // the head before it stays laid
        }
    }
}

TEST_F(Fill_Fixture, Data_That_Make_No_Rates_Are_Invalid) {
    // The report row's fields at their full widths.
    const std::string Named = "Invalid data in Sprinkler: SPRAY" + std::string(15 + 1, ' ') + "M1" +
                              std::string(3 + 1, ' ') + "#4" + std::string(18, ' ');
    const std::string Blank = "Invalid data in Sprinkler:   ";
    struct Case {
        const char* Name;
        void (*Edit)(Test_Info_Rec&, Layout_Sprinkler&);
        std::string Message;
    } Cases[] = {
        {"test duration 0",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Test_Duration, "0"); }, Named},
        {"negative test duration",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Test_Duration, "-60"); },
         Named},
        {"run time 0", [](Test_Info_Rec&, Layout_Sprinkler& H) { H.Run_Time_Pct = 0; }, Named},
        {"tested arc 0, placed 360",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Degree_Of_Arc, "0"); }, Named},
        {"placed arc 0", [](Test_Info_Rec&, Layout_Sprinkler& H) { H.Shape2 = 0; }, Named},
        {"catch spacing 0",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Catch_Spacing, "0"); }, Named},
        {"catch spacing overflowing its code",
         [](Test_Info_Rec& R, Layout_Sprinkler&) {
             R.Set(Test_Field::Units_Code, " 4");
             R.Set(Test_Field::Catch_Spacing, "\xC8\x01");
         },
         Named},
        {"a sum above 32767",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Test_Duration, "1"); }, Named},
        {"no such record", [](Test_Info_Rec&, Layout_Sprinkler& H) { H.Record_No = 5; }, Blank},
        {"no such file", [](Test_Info_Rec&, Layout_Sprinkler& H) { H.Profile_File = "x.prf"; },
         Blank},
        {"catch cans beyond the leg",
         [](Test_Info_Rec& R, Layout_Sprinkler&) { R.Set(Test_Field::Num_Catchments, "99"); },
         Blank},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Test_Info_Rec Rec = Leg_Record();
        Lay.Lay_Heads.resize(1);
        Layout_Sprinkler& H = Place("a.prf", 10, 10);
        // Each edit changes either the record before it is written or the placed head. For
        // example, a duration of 1 scales the 550 at the head by 60 to 33000, which is past the
        // 32767 a cell can hold.
        C.Edit(Rec, H);
        // The file is rewritten after the edit in every case, so a record change in one case never
        // reaches the next.
        Write_Profiles("a.prf", {Rec});
        const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
        EXPECT_EQ(Out.Failure, Fill_Failure::Invalid_Data);
        EXPECT_EQ(Out.Message, C.Message);
        // The only placed head is head 1, so every case names it.
        EXPECT_EQ(Out.Failed_Head, 1);
        EXPECT_TRUE(Lay.Lay_Cancel);
    }
}

TEST_F(Fill_Fixture, A_Grid_Head_Without_Neighbours_Is_Invalid) {
    // The single cell is the head marker, so there is no neighbour to average under the head.
    Write("one.dta", Format_Grid_File(Grid_Image(1, 1, "2", [](int, int) { return Head_Marker; })));
    Place("one.dta", 10, 10);
    const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
    EXPECT_EQ(Out.Failure, Fill_Failure::Invalid_Data);
    EXPECT_EQ(Out.Message, "Invalid data in Sprinkler:   ");
}

// The grid head at x = 50 lies 35 ft from the profile head, so cells 0..30 come from the profile
// head alone in both fills.
TEST_F(Fill_Fixture, A_Turned_Profile_Does_Not_Depend_On_The_Grid_Read_Before_It) {
    Grid_File_Image G = Grid_Image(5, 5, "2", Grid_Value);
    G.Values[12] = Head_Marker;
    Write("a.dta", Format_Grid_File(std::move(G)));
    Write_Profiles("b.prf", {Leg_Record()});
    Size(60, 30);

    Place("b.prf", 15, 15, Variable_Arc, 135).Rotation = 30;
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    // A copy, so the second fill cannot change it.
    const Array2D<std::int16_t> Alone = Lay.Cell_Map;

    Lay.Lay_Heads.resize(1);
    // The grid head is placed first, ahead of the profile head, in Lay_Heads.
    Place("a.dta", 50, 15).Rotation = 45;
    Place("b.prf", 15, 15, Variable_Arc, 135).Rotation = 30;
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    for (int X = 0; X <= 30; ++X) {
        for (int Y = 0; Y <= 30; ++Y) {
            ASSERT_EQ(At(X, Y), Alone(X, Y)) << X << ", " << Y;
        }
    }
}

// There are 19 heads: 16 from a.prf and 3 from b.dta. Caching builds 7 patterns: full circle,
// turned 90-degree arc, turned half circle, quarter circle at run time 100 and at run time 80, and
// the grid at rotation 0 and at rotation 30. The other 12 heads reuse one of these, even though
// their positions differ by fractions of a foot.
TEST_F(Fill_Fixture, Reused_Patterns_Give_The_Cells_Of_Patterns_Built_Head_By_Head) {
    Test_Info_Rec Other = Leg_Record("OTHER");
    Other.Set(Test_Field::Degree_Of_Arc, "180");
    Write_Profiles("a.prf", {Leg_Record(), Other});
    Grid_File_Image G = Grid_Image(5, 5, "2", Grid_Value);
    G.Values[12] = Head_Marker;
    Write("b.dta", Format_Grid_File(std::move(G)));
    Size(40, 40);
    // Repeated heads of both kinds, turned and not, on several arcs, with
    // one run time changed, the repeats fractional positions apart.
    for (int I = 0; I < 4; ++I) {
        const auto Fx = static_cast<float>(I) * 0.37f;
        Place("a.prf", 5 + Fx, 5, Full_Circle);
        Place("a.prf", 20 + Fx, 5, Variable_Arc, 90).Rotation = 45;
        Place("a.prf", 30, 5 + Fx, Half_Circle, 180, 2).Rotation = 270;
        Place("a.prf", 30, 25 + Fx, Quarter_Circle, 90, 2).Run_Time_Pct = I == 3 ? 80.0f : 100.0f;
    }
    for (int I = 0; I < 3; ++I) {
        Place("b.dta", 10 + 7 * I, 30).Rotation = static_cast<std::int16_t>(I == 2 ? 30 : 0);
    }

    // With the cache off, every head builds its own pattern, which gives the reference map.
    In.Use_Cache = false;
    const Fill_Outcome Off = Fill_Layout_Grid(Lay, In);
    ASSERT_EQ(Off.Failure, Fill_Failure::None);
    const Array2D<std::int16_t> Head_By_Head = Lay.Cell_Map;
    const std::vector<Spr_Report_Rec> Rows = Lay.Head_Info;
    EXPECT_EQ(Off.Patterns_Built, 19);
    EXPECT_EQ(Off.Patterns_Reused, 0);

    In.Use_Cache = true;
    // The second fill runs on the same Lay and clears the map first, so its cells can be compared
    // with the first fill's.
    const Fill_Outcome On = Fill_Layout_Grid(Lay, In);
    ASSERT_EQ(On.Failure, Fill_Failure::None);
    EXPECT_EQ(On.Patterns_Built, 7);
    EXPECT_EQ(On.Patterns_Reused, 12);
    EXPECT_EQ(Lay.Cell_Map, Head_By_Head);
    EXPECT_EQ(Lay.Head_Info, Rows);
    // Counting wet cells confirms the two maps are equal with real coverage, not because both are
    // empty.
    int Wet = 0;
    for (int X = 0; X <= 40; ++X) {
        for (int Y = 0; Y <= 40; ++Y) {
            Wet += At(X, Y) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(Wet, 300); // the heads did water the layout
}

TEST_F(Fill_Fixture, Progress_Counts_Down_Once_Per_Sprinkler) {
    Write_Profiles("a.prf", {Leg_Record()});
    for (int I = 0; I < 3; ++I) {
        Place("a.prf", 5 + 5 * I, 10);
    }
    std::vector<int> Told;
    // The callback captures Told by reference, and Told outlives the fill call.
    In.Progress = [&](int Remaining) { Told.push_back(Remaining); };
    ASSERT_EQ(Fill_Layout_Grid(Lay, In).Failure, Fill_Failure::None);
    // Progress counts from the number of heads down to 1, once per head, and never reports 0.
    EXPECT_EQ(Told, (std::vector<int>{3, 2, 1}));
}

} // namespace
} // namespace olpra
