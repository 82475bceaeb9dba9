// The layout model: the sort of the heads by data source and the types'
// shape defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout/layout_model.h"

namespace olpra {
namespace {

// Builds a head whose arc key comes only from its shapes: Shape1 is 0 and Shape2 is the arc turned
// into radians through Lay_Pi. Description carries a tag so that the sorted order can be read back
// by name.
Layout_Sprinkler Head(const std::string& File, std::int16_t Record, float Arc_Degrees,
                      const std::string& Tag = "") {
    Layout_Sprinkler H;
    H.Profile_File = File;
    H.Record_No = Record;
    H.Shape1 = 0;
    H.Shape2 = Arc_Degrees * Lay_Pi / 180.0f;
    H.Description = Tag;
    return H;
}

// Reads the tags from index 1 up to Lay_Head_Count, so slot 0 is never part of the order that is
// checked.
std::vector<std::string> Tags(const Layout_State& L) {
    std::vector<std::string> Out;
    for (int I = 1; I <= L.Lay_Head_Count(); ++I) {
        Out.push_back(L.Lay_Heads[static_cast<std::size_t>(I)].Description);
    }
    return Out;
}

// Slot 0 gets a default head and the given heads follow at 1..N. This matches the 1-based indexing
// that Lay_Head_Count and Sort_Heads_By_File work on, as the count check below confirms.
Layout_State With_Heads(const std::vector<Layout_Sprinkler>& Heads) {
    Layout_State L;
    L.Lay_Heads.assign(1, Layout_Sprinkler{});
    L.Lay_Heads.insert(L.Lay_Heads.end(), Heads.begin(), Heads.end());
    return L;
}

// Each case lists heads in input order and the tags expected after the sort. The "character codes"
// case puts "a.prf" after "B.PRF", so file names compare by raw character code and not
// case-insensitively.
TEST(SortHeadsByFile, OrdersByFileThenRecordThenArc) {
    struct Case {
        const char* Name;
        std::vector<Layout_Sprinkler> Heads;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> Cases = {
        {"none", {}, {}},
        {"one", {Head("B.PRF", 1, 90, "b")}, {"b"}},
        {"character codes, upper case first",
         {Head("B.PRF", 1, 90, "B"), Head("a.prf", 1, 90, "a"), Head("A.PRF", 1, 90, "A")},
         {"A", "B", "a"}},
        {"records within a file",
         {Head("X.PRF", 7, 90, "7"), Head("X.PRF", 3, 90, "3")},
         {"3", "7"}},
        {"arcs within a record",
         {Head("X.PRF", 2, 180, "180"), Head("X.PRF", 2, 90, "90")},
         {"90", "180"}},
        {"different files are never ordered by record",
         {Head("A.DTA", 9, 90, "A9"), Head("B.DTA", 1, 90, "B1")},
         {"A9", "B1"}},
        {"negative records before positive",
         {Head("X.PRF", 5, 90, "5"), Head("X.PRF", -2, 90, "-2")},
         {"-2", "5"}},
        {"mixed, adjacent by source",
         {Head("B.PRF", 2, 360, "B2"), Head("A.PRF", 1, 180, "A1-180"), Head("B.PRF", 1, 90, "B1"),
          Head("A.PRF", 1, 90, "A1-90"), Head("B.PRF", 2, 90, "B2-90")},
         {"A1-90", "A1-180", "B1", "B2-90", "B2"}},
    };
    // A fresh state per case, so one case's order cannot leak into the next.
    for (const Case& C : Cases) {
        Layout_State L = With_Heads(C.Heads);
        Sort_Heads_By_File(L);
        EXPECT_EQ(Tags(L), C.Expected) << C.Name;
        // The sort must neither drop nor duplicate heads, so the count stays the input size.
        EXPECT_EQ(L.Lay_Head_Count(), static_cast<int>(C.Heads.size())) << C.Name;
    }
}

TEST(SortHeadsByFile, ThePickedHeadIsRenumberedWithItsHead) {
    const std::vector<Layout_Sprinkler> Heads = {
        Head("B.PRF", 2, 360, "B2"), Head("A.PRF", 1, 180, "A1-180"), Head("B.PRF", 1, 90, "B1"),
        Head("A.PRF", 1, 90, "A1-90"), Head("B.PRF", 2, 90, "B2-90")};
    // Every head in turn is the picked one. The tags are unique, so matching the description at
    // the new Picked_Head proves the pick followed its own head and not just its old slot.
    for (int Picked = 1; Picked <= static_cast<int>(Heads.size()); ++Picked) {
        Layout_State L = With_Heads(Heads);
        L.Picked_Head = static_cast<std::int16_t>(Picked);
        Sort_Heads_By_File(L);
        ASSERT_GE(L.Picked_Head, 1) << Picked;
        EXPECT_EQ(L.Lay_Heads[static_cast<std::size_t>(L.Picked_Head)].Description,
                  Heads[static_cast<std::size_t>(Picked - 1)].Description)
            << Picked;
    }
    // No pick stays none.
    Layout_State L = With_Heads(Heads);
    // -1 means no pick. The sort must leave it as -1 and not treat it as an index to remap.
    L.Picked_Head = -1;
    Sort_Heads_By_File(L);
    EXPECT_EQ(L.Picked_Head, -1);
}

TEST(SortHeadsByFile, IsNotStableForHeadsEqualInEveryKey) {
    // B and B' agree in file, record and arc; the Shell sort's first gap
    // swaps B with A, which puts B behind B'.
    Layout_State L = With_Heads({Head("B.PRF", 1, 90, "B"), Head("B.PRF", 1, 90, "B'"),
                                 Head("A.PRF", 1, 90, "A"), Head("C.PRF", 1, 90, "C")});
    // The expected order pins down the unstable result: B' now precedes B although they tie on
    // every key.
    Sort_Heads_By_File(L);
    EXPECT_EQ(Tags(L), (std::vector<std::string>{"A", "B'", "B", "C"}));
}

// Placed_Arc gives whole degrees. The expected values match the size of Shape2 minus Shape1 in
// degrees, rounded to nearest: 2.4 degrees gives 2, 2.6 gives 3, and a span of 5 radians gives
// 286.
TEST(SortHeadsByFile, ArcKeyIsTheWholeDegreesOfTheShapes) {
    struct Case {
        float Shape1;
        float Shape2;
        int Degrees;
    };
    for (const Case& C : std::vector<Case>{{0, Lay_Two_Pi, 360},
                                           {-4.712389f, -6.283186f, 90},
                                           {-3.141593f, -6.283186f, 180},
                                           {-2.4f * Lay_Pi / 180, 0, 2},
                                           {-2.6f * Lay_Pi / 180, 0, 3},
                                           {-2, 3, 286}}) {
        Layout_Sprinkler H;
        H.Shape1 = C.Shape1;
        H.Shape2 = C.Shape2;
        EXPECT_EQ(Placed_Arc(H), C.Degrees) << C.Shape1 << " " << C.Shape2;
    }
}

// The expected start and end angle of one type, taken in type order.
struct Shapes {
    float Start;
    float End;
};

// Only the first Radial.size() types are checked, so a list of four leaves types 4 and 5 to other
// tests. FLOAT_EQ allows a few units of rounding difference.
void Expect_Shapes(const Layout_State& L, const std::vector<Shapes>& Radial, const char* When) {
    for (std::size_t T = 0; T < Radial.size(); ++T) {
        EXPECT_FLOAT_EQ(L.Spr_Types[T].Shape1, Radial[T].Start) << When << " type " << T;
        EXPECT_FLOAT_EQ(L.Spr_Types[T].Shape2, Radial[T].End) << When << " type " << T;
    }
}

// Every type turned and shaped, the strips with extents.
Layout_State Turned() {
    // Six types all get shapes and a rotation no reset would produce, so any field a reset touches
    // shows up as changed.
    Layout_State L;
    for (std::size_t T = 0; T < 6; ++T) {
        L.Spr_Types[T].Shape1 = 1.25f;
        L.Spr_Types[T].Shape2 = 2.5f;
        L.Spr_Types[T].Shape3 = 3.75f;
        L.Spr_Types[T].Shape4 = 5.0f;
        L.Spr_Types[T].Rotation = 45;
    }
    return L;
}

TEST(TypeShapes, LoadSelectionAndSearchDefaults) {
    Layout_State L = Turned();
    // A load resets all four radial types, type 2 included, to fixed start and end angles.
    Reset_Type_Shapes(L, Shape_Reset::Load);
    Expect_Shapes(L,
                  {{-4.712389f, -6.283186f},
                   {-3.141593f, -6.283186f},
                   {-3.141593f, -1.570796f},
                   {0, 6.283186f}},
                  "load");

    // Selection and search behave alike. Without an arc argument, type 2 keeps its start of 1.25
    // and only its end is reset.
    for (const Shape_Reset When : {Shape_Reset::Selection, Shape_Reset::Search}) {
        L = Turned();
        Reset_Type_Shapes(L, When);
        // Without type 2's data its start angle stays.
        Expect_Shapes(L,
                      {{-4.712389f, -6.283186f},
                       {-3.141593f, -6.283186f},
                       {1.25f, -6.283186f},
                       {0, 6.283186f}},
                      "selection of another type");
        L = Turned();
        // Given an arc, type 2's start comes from it: 90 gives the same start
        // Variable_Arc_Start(90) gives below. The value for 270 is compared with a tolerance
        // because the float result is not exact.
        Reset_Type_Shapes(L, When, 90.0f);
        EXPECT_FLOAT_EQ(L.Spr_Types[2].Shape1, -4.712389f);
        Reset_Type_Shapes(L, When, 270.0f);
        EXPECT_NEAR(L.Spr_Types[2].Shape1, -1.570796f, 1e-6f);
    }
}

// Under every kind of reset, each type except type 3 loses its rotation, and the strip types 4 and
// 5 keep all four shapes untouched.
TEST(TypeShapes, RotationsOfAllButTheFullCircleAndNoStripShape) {
    for (const Shape_Reset When :
         {Shape_Reset::Load, Shape_Reset::Selection, Shape_Reset::Search}) {
        Layout_State L = Turned();
        Reset_Type_Shapes(L, When);
        for (std::size_t T : {0u, 1u, 2u, 4u, 5u}) {
            EXPECT_EQ(L.Spr_Types[T].Rotation, 0.0f) << "type " << T;
        }
        EXPECT_EQ(L.Spr_Types[3].Rotation, 45.0f);
        for (std::size_t T : {4u, 5u}) {
            EXPECT_EQ(L.Spr_Types[T].Shape1, 1.25f);
            EXPECT_EQ(L.Spr_Types[T].Shape2, 2.5f);
            EXPECT_EQ(L.Spr_Types[T].Shape3, 3.75f);
            EXPECT_EQ(L.Spr_Types[T].Shape4, 5.0f);
        }
    }
}

TEST(TypeShapes, VariableArcStart) {
    struct Case {
        double Arc;
        float Start;
    };
    // Each expected start is the arc in radians less 6.283186: 0 gives -6.283186, 360 gives 0, and
    // 12 degrees (about 0.20944) gives -6.073746.
    for (const Case& C : std::vector<Case>{
             {0, -6.283186f}, {90, -4.712389f}, {180, -3.141593f}, {360, 0.0f}, {12, -6.073746f}}) {
        EXPECT_NEAR(Variable_Arc_Start(C.Arc), C.Start, 1e-6) << C.Arc;
    }
}

} // namespace
} // namespace olpra
