/*
 * Tests the comparison list helpers on a Compare_State. Slot zero holds an empty entry, and
 * appends go after it in order, keep duplicates and are counted by Compare_Count. Clearing leaves
 * only slot zero, replacing leaves exactly two entries, and a full list refuses more without
 * change.
 */
#include "comparison/compare_list.h"

#include <gtest/gtest.h>

namespace olpra {
namespace {

// Builds an entry with the given description and scheduling coefficient and a fixed spacing,
// suffix and system type, so the tests differ only where they need to.
Compare_Entry Entry(const char* Name, float SC) {
    return {Name, "40.0 x 35.0", SC, " (5%)", 1};
}

TEST(Compare_List, Appends_Keep_Order_And_Duplicates_With_An_Empty_Slot_Zero) {
    Compare_State L;
    EXPECT_TRUE(L.Compare_List.empty());
    ASSERT_TRUE(Append_Compare_Entry(L, Entry("A", 1.23f)));
    ASSERT_TRUE(Append_Compare_Entry(L, Entry("A", 1.23f)));
    ASSERT_TRUE(Append_Compare_Entry(L, Entry("B", 1.5f)));
    EXPECT_EQ(L.Compare_Count, 3);
    ASSERT_EQ(L.Compare_List.size(), 4u);
    EXPECT_EQ(L.Compare_List[0], Compare_Entry{});
    EXPECT_EQ(L.Compare_List[1], L.Compare_List[2]);
    EXPECT_EQ(L.Compare_List[3].Description, "B");
}

TEST(Compare_List, Clear_Then_Append_Starts_Again_At_One) {
    Compare_State L;
    Append_Compare_Entry(L, Entry("A", 1));
    Clear_Compare_List(L);
    EXPECT_EQ(L.Compare_Count, 0);
    EXPECT_EQ(L.Compare_List.size(), 1u);
    Append_Compare_Entry(L, Entry("B", 2));
    EXPECT_EQ(L.Compare_Count, 1);
    EXPECT_EQ(L.Compare_List[1].Description, "B");
}

TEST(Compare_List, Replace_Leaves_Exactly_The_Two_Entries) {
    Compare_State L;
    for (int I = 0; I < 5; ++I) {
        Append_Compare_Entry(L, Entry("old", 1));
    }
    Replace_Compare_List(L, Entry("first", 1), Entry("second", 2));
    EXPECT_EQ(L.Compare_Count, 2);
    ASSERT_EQ(L.Compare_List.size(), 3u);
    EXPECT_EQ(L.Compare_List[1].Description, "first");
    EXPECT_EQ(L.Compare_List[2].Description, "second");
}

TEST(Compare_List, A_Full_List_Refuses_Further_Entries) {
    Compare_State L;
    // A full list: 32767 entries plus slot zero make 32768 slots.
    L.Compare_Count = 32767;
    L.Compare_List.resize(32768);
    EXPECT_FALSE(Append_Compare_Entry(L, Entry("X", 1)));
    EXPECT_EQ(L.Compare_Count, 32767);
    EXPECT_EQ(L.Compare_List.size(), 32768u);
}

} // namespace
} // namespace olpra
