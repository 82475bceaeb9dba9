// The placed heads' records checked against the tests the heads were placed
// with.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/layout_state.h"
#include "common/state.h"
#include "common/test_info_rec.h"
#include "grids/grid_file.h"
#include "layout/layout_records.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// Builds a profile record from the shared fixture with only the sprinkler name changed, so the
// flow and other fields stay the fixture's and two records differ by name unless a case sets more.
Test_Info_Rec Named(const std::string& Name) {
    Test_Info_Rec R = test::Profile_Record();
    R.Set(Test_Field::Sprinkler_Name, Name);
    return R;
}

// A grid file of a sprinkler named Name: 3 x 3 cans around its head.
std::string Grid_Bytes(const std::string& Name) {
    Grid_File_Image G;
    G.Grid_Rows = 3;
    G.Grid_Cols = 3;
    G.Catch_Spc = 2;
    G.Grid_Type_Code = "2";
    // Blanks the whole info block first, so every field not set below reads as spaces.
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Record_Number, "1");
    G.Info.Set(Test_Field::Sprinkler_Name, Name);
    G.Info.Set(Test_Field::Base_Pressure, "40");
    G.Info.Set(Test_Field::Flow_Rate, "3.0");
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, "360");
    G.Values = {1, 2, 1, 2, 9999, 2, 1, 2, 1};
    G.Head_Row = 2;
    G.Head_Col = 2;
    return Format_Grid_File(G);
}

// Radius is fixed at 30 and X, Y keep their defaults; Placed is the test the head was placed with,
// and nullopt means none is known yet.
Layout_Sprinkler Head_Of(const std::string& File, std::int16_t Record,
                         std::optional<Test_Info_Rec> Placed) {
    Layout_Sprinkler H;
    H.Profile_File = File;
    H.Record_No = Record;
    H.Radius = 30;
    H.Placed_Test = std::move(Placed);
    return H;
}

// Each head against the file as it is now: what the check names, and the
// test the head keeps afterwards.
TEST(Layout_Records, EachHeadIsCheckedAgainstTheTestItWasPlacedWith) {
    // The temporary folder holds rotors.prf, whose record 1 is ROTOR edited to a flow of 9.9 and
    // record 2 is SPRAY with the fixture's flow, and fan.dta, a grid named FAN.
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString();
    Test_Info_Rec Edited = Named("ROTOR");
    Edited.Set(Test_Field::Flow_Rate, "9.9");
    test::Write_Profile_File(Folder + "/rotors.prf", {Edited, Named("SPRAY")});
    std::ofstream(Folder + "/fan.dta", std::ios::binary) << Grid_Bytes("FAN");

    // Named_By_Check says whether Check_Head_Data reports the head, with Deleted and Now its
    // expected fields; a nullopt Kept_Name means the head ends with no kept test, and a nullopt
    // Kept_Flow skips the flow check, as grids have none.
    struct Case {
        const char* What;
        Layout_Sprinkler Head;
        bool Named_By_Check;
        bool Deleted;
        std::string Now;
        std::optional<std::string> Kept_Name; // the sprinkler of its kept test
        std::optional<std::string> Kept_Flow;
    };
    // Example: "another test under its number" has a head placed with ROTOR pointing at record 2,
    // which now holds SPRAY, so the check reports head 1 with Now "SPRAY B2 #8" and the head keeps
    // ROTOR at the fixture's 3.5; record 0 stands for a deleted record, while a missing file or a
    // record past the end gives no problem here.
    const std::vector<Case> Cases{
        {"not known yet: takes the record", Head_Of("rotors.prf", 2, std::nullopt), false, false,
         "", "SPRAY", "3.5"},
        {"edited in place: takes the new bytes", Head_Of("rotors.prf", 1, Named("ROTOR")), false,
         false, "", "ROTOR", "9.9"},
        {"found ignoring case", Head_Of("ROTORS.PRF", 2, Named("SPRAY")), false, false, "", "SPRAY",
         "3.5"},
        {"another test under its number", Head_Of("rotors.prf", 2, Named("ROTOR")), true, false,
         "SPRAY B2 #8", "ROTOR", "3.5"},
        {"record deleted", Head_Of("rotors.prf", 0, Named("ROTOR")), true, true, "", "ROTOR",
         "3.5"},
        {"file not in the folder: the evaluation's to tell", Head_Of("gone.prf", 1, Named("ROTOR")),
         false, false, "", "ROTOR", "3.5"},
        {"record past the end: the evaluation's to tell", Head_Of("rotors.prf", 7, std::nullopt),
         false, false, "", std::nullopt, std::nullopt},
        {"grid of the same sprinkler", Head_Of("fan.dta", 0, std::nullopt), false, false, "", "FAN",
         std::nullopt},
        {"grid of another sprinkler", Head_Of("FAN.DTA", 0, Named("JET")), true, false, "FAN",
         "JET", std::nullopt},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // A fresh state per case, so a Placed_Test written by one case's check cannot reach the
        // next.
        Layout_State Lay;
        Lay.Lay_Dir = Folder;
        Lay.Lay_Heads.push_back(C.Head);
        const std::vector<Head_Data_Problem> Problems = Check_Head_Data(Lay);
        // ASSERT rather than EXPECT, so Problems[0] is never read from an empty vector.
        ASSERT_EQ(Problems.size(), C.Named_By_Check ? 1u : 0u);
        if (C.Named_By_Check) {
            // Heads are numbered from 1: the pushed head is read back at index 1 below and the
            // check names it head 1.
            EXPECT_EQ(Problems[0].Head, 1);
            EXPECT_EQ(Problems[0].Deleted, C.Deleted);
            EXPECT_EQ(Problems[0].Now, C.Now);
        }
        // Read after the check, because the check fills or replaces Placed_Test, as the cases "not
        // known yet" and "edited in place" show.
        const std::optional<Test_Info_Rec>& Kept = Lay.Lay_Heads[1].Placed_Test;
        ASSERT_EQ(Kept.has_value(), C.Kept_Name.has_value());
        if (Kept) {
            // Compared by prefix, so whatever follows the name in its fixed-width field does not
            // count; "FAN" matches the first three characters.
            EXPECT_EQ(Kept->Get(Test_Field::Sprinkler_Name).substr(0, C.Kept_Name->size()),
                      *C.Kept_Name);
            if (C.Kept_Flow) {
                // Only three characters are compared, enough for values such as "9.9" or "3.5".
                EXPECT_EQ(Kept->Get(Test_Field::Flow_Rate).substr(0, 3), *C.Kept_Flow);
            }
        }
    }
}

// The refusal names each head by number, place, file and record, the
// deleted ones apart from those of another test, and stops listing after
// twenty.
TEST(Layout_Records, TheRefusalNamesTheHeads) {
    // After the layout's slot 0, index 1 holds record 0 (deleted), index 2 holds record 3, and
    // index 3 holds the grid fan.dta, whose record 0 has no meaning.
    Layout_State Lay;
    Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 0, std::nullopt));
    Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 3, std::nullopt));
    Lay.Lay_Heads.push_back(Head_Of("fan.dta", 0, std::nullopt));
    Lay.Lay_Heads[1].X = 12;
    Lay.Lay_Heads[1].Y = 30;
    Lay.Lay_Heads[2].X = 2.5f;
    Lay.Lay_Heads[2].Y = 140;
    // Coordinates are printed with one decimal; record 0 of a profile reads "record deleted", and
    // a grid shows no record at all.
    EXPECT_EQ(Head_Name(1, Lay.Lay_Heads[1]),
              "head 1 at X = 12.0, Y = 30.0 (rotors.prf, record deleted)");
    EXPECT_EQ(Head_Name(2, Lay.Lay_Heads[2]),
              "head 2 at X = 2.5, Y = 140.0 (rotors.prf, record 3)");
    // A third argument replaces the record number shown, here 5 instead of the head's 3.
    EXPECT_EQ(Head_Name(2, Lay.Lay_Heads[2], 5),
              "head 2 at X = 2.5, Y = 140.0 (rotors.prf, record 5)");
    EXPECT_EQ(Head_Name(3, Lay.Lay_Heads[3]), "head 3 at X = 0.0, Y = 0.0 (fan.dta)");
    // Only the deleted profile record lacks data; the grid's record 0 is not taken as deleted.
    EXPECT_FALSE(Head_Has_Data(Lay.Lay_Heads[1]));
    EXPECT_TRUE(Head_Has_Data(Lay.Lay_Heads[2]));
    EXPECT_TRUE(Head_Has_Data(Lay.Lay_Heads[3]));

    // Problems are given as {head, deleted, now}: deleted heads are listed under "Their record was
    // deleted", and the others under "under their record" with ": now" and the current name.
    const std::string Text =
        Head_Data_Message(Lay, {{1, true, ""}, {2, false, "SPRAY B2 #8"}, {3, false, "JET"}});
    EXPECT_NE(Text.find("Their record was deleted:\nhead 1 at X = 12.0, Y = 30.0 (rotors.prf, "
                        "record deleted)"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("under their record:\nhead 2 at X = 2.5, Y = 140.0 (rotors.prf, record "
                        "3): now SPRAY B2 #8\nhead 3 at X = 0.0, Y = 0.0 (fan.dta): now JET"),
              std::string::npos)
        << Text;

    // 25 deleted heads numbered 4 to 28: the list shows twenty of them, heads 4 to 23, leaves out
    // 24 and later, and ends "... and 5 more heads."
    std::vector<Head_Data_Problem> Many;
    for (int H = 0; H < 25; ++H) {
        Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 0, std::nullopt));
        Many.push_back({H + 4, true, ""});
    }
    const std::string Long = Head_Data_Message(Lay, Many);
    EXPECT_NE(Long.find("head 23 at"), std::string::npos);
    EXPECT_EQ(Long.find("head 24 at"), std::string::npos);
    EXPECT_NE(Long.find("... and 5 more heads."), std::string::npos) << Long;
}

// What Open says of a head whose data give another radius than the one the
// layout keeps: the kept radius in the system it is in, or its bare figure
// where the layout cannot tell that system, and as many decimals as show
// the change; and, first, that the system could not be told.
TEST(Layout_Records, OpenNamesTheChangedRadiiInTheSystemTheyAreIn) {
    constexpr const char* Untold_English =
        "The unit system this layout was made in cannot be told from its heads' data: it is "
        "drawn and evaluated in English units, the units chosen, while it is open.";
    constexpr const char* Untold_Metric =
        "The unit system this layout was made in cannot be told from its heads' data: it is "
        "drawn and evaluated in metric units, the units chosen, while it is open.";
    constexpr const char* Head = "head 1 at X = 4.0, Y = 5.0 (legs.prf, record 1): ";
    constexpr const char* Changed =
        "The data of these heads give another radius than the one they were placed with:\n";
    constexpr const char* Drawn =
        "\n\nThey are drawn and evaluated with their data as they are now.";
    // Placed is the radius the head was placed with, and 0 means no Radius_Change is made for it;
    // Placed_In is the system that head told, nullopt when untold; Now is its current radius.
    struct Case {
        const char* What;
        std::int16_t Opens_In;
        float Placed;
        std::optional<std::int16_t> Placed_In;
        float Now;
        bool Untold;
        std::string Said;
    };
    const std::string E = Head;
    // Decimals follow the change: 25 to 82 feet shows one decimal, 25 to 24.99 metres needs two.
    // An English-told head in a metric layout keeps 25.0' against 7.6M, and with no change a told
    // layout gives an empty message.
    const std::vector<Case> Cases{
        {"told English, 25 feet edited to 82", English_System, 25, English_System, 82, false,
         Changed + E + "placed with 25.0', now 82.0'" + Drawn},
        {"told metric, edited by a centimetre", Metric_System, 25, Metric_System, 24.99f, false,
         Changed + E + "placed with 25.00M, now 24.99M" + Drawn},
        {"untold in English units", English_System, 25, std::nullopt, 82, true,
         Untold_English + std::string("\n\n") + Changed + E +
             "placed with 25.0 (feet or meters), now 82.0'" + Drawn},
        {"untold in metric units", Metric_System, 25, std::nullopt, 24.99f, true,
         Untold_Metric + std::string("\n\n") + Changed + E +
             "placed with 25.00 (feet or meters), now 24.99M" + Drawn},
        {"a head told English in a layout opened in metric units", Metric_System, 25,
         English_System, 7.62f, true,
         Untold_Metric + std::string("\n\n") + Changed + E + "placed with 25.0', now 7.6M" + Drawn},
        {"untold, no radius changed", Metric_System, 0, std::nullopt, 0, true, Untold_Metric},
        {"told, no radius changed", Metric_System, 0, std::nullopt, 0, false, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Layout_State Lay;
        Lay.Lay_Unit_System = C.Opens_In;
        Layout_Sprinkler H = Head_Of("legs.prf", 1, std::nullopt);
        H.X = 4;
        H.Y = 5;
        H.Radius = C.Now;
        Lay.Lay_Heads.push_back(H);
        std::vector<Radius_Change> Changes;
        // Only a positive Placed adds a change, so the last two cases test the untold notice on
        // its own.
        if (C.Placed > 0) {
            Changes.push_back({1, C.Placed, C.Placed_In});
        }
        EXPECT_EQ(Opened_Data_Message(Lay, Changes, C.Untold), C.Said);
    }
}

} // namespace
} // namespace olpra
