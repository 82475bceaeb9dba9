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
#include "common/test_info_rec.h"
#include "grids/grid_file.h"
#include "layout/layout_records.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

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
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString();
    Test_Info_Rec Edited = Named("ROTOR");
    Edited.Set(Test_Field::Flow_Rate, "9.9");
    test::Write_Profile_File(Folder + "/rotors.prf", {Edited, Named("SPRAY")});
    std::ofstream(Folder + "/fan.dta", std::ios::binary) << Grid_Bytes("FAN");

    struct Case {
        const char* What;
        Layout_Sprinkler Head;
        bool Named_By_Check;
        bool Deleted;
        std::string Now;
        std::optional<std::string> Kept_Name; // the sprinkler of its kept test
        std::optional<std::string> Kept_Flow;
    };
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
        Layout_State Lay;
        Lay.Lay_Dir = Folder;
        Lay.Lay_Heads.push_back(C.Head);
        const std::vector<Head_Data_Problem> Problems = Check_Head_Data(Lay);
        ASSERT_EQ(Problems.size(), C.Named_By_Check ? 1u : 0u);
        if (C.Named_By_Check) {
            EXPECT_EQ(Problems[0].Head, 1);
            EXPECT_EQ(Problems[0].Deleted, C.Deleted);
            EXPECT_EQ(Problems[0].Now, C.Now);
        }
        const std::optional<Test_Info_Rec>& Kept = Lay.Lay_Heads[1].Placed_Test;
        ASSERT_EQ(Kept.has_value(), C.Kept_Name.has_value());
        if (Kept) {
            EXPECT_EQ(Kept->Get(Test_Field::Sprinkler_Name).substr(0, C.Kept_Name->size()),
                      *C.Kept_Name);
            if (C.Kept_Flow) {
                EXPECT_EQ(Kept->Get(Test_Field::Flow_Rate).substr(0, 3), *C.Kept_Flow);
            }
        }
    }
}

// The refusal names each head by number, file and record, the deleted ones
// apart from those of another test, and stops listing after twenty.
TEST(Layout_Records, TheRefusalNamesTheHeads) {
    Layout_State Lay;
    Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 0, std::nullopt));
    Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 3, std::nullopt));
    Lay.Lay_Heads.push_back(Head_Of("fan.dta", 0, std::nullopt));
    EXPECT_EQ(Head_Name(1, Lay.Lay_Heads[1]), "head 1 (rotors.prf, record deleted)");
    EXPECT_EQ(Head_Name(2, Lay.Lay_Heads[2]), "head 2 (rotors.prf, record 3)");
    EXPECT_EQ(Head_Name(2, Lay.Lay_Heads[2], 5), "head 2 (rotors.prf, record 5)");
    EXPECT_EQ(Head_Name(3, Lay.Lay_Heads[3]), "head 3 (fan.dta)");
    EXPECT_FALSE(Head_Has_Data(Lay.Lay_Heads[1]));
    EXPECT_TRUE(Head_Has_Data(Lay.Lay_Heads[2]));
    EXPECT_TRUE(Head_Has_Data(Lay.Lay_Heads[3]));

    const std::string Text =
        Head_Data_Message(Lay, {{1, true, ""}, {2, false, "SPRAY B2 #8"}, {3, false, "JET"}});
    EXPECT_NE(Text.find("Their record was deleted:\nhead 1 (rotors.prf, record deleted)"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("under their record:\nhead 2 (rotors.prf, record 3): now SPRAY B2 #8\n"
                        "head 3 (fan.dta): now JET"),
              std::string::npos)
        << Text;

    std::vector<Head_Data_Problem> Many;
    for (int H = 0; H < 25; ++H) {
        Lay.Lay_Heads.push_back(Head_Of("rotors.prf", 0, std::nullopt));
        Many.push_back({H + 4, true, ""});
    }
    const std::string Long = Head_Data_Message(Lay, Many);
    EXPECT_NE(Long.find("head 23 (rotors.prf, record deleted)"), std::string::npos);
    EXPECT_EQ(Long.find("head 24 (rotors.prf, record deleted)"), std::string::npos);
    EXPECT_NE(Long.find("... and 5 more heads."), std::string::npos) << Long;
}

} // namespace
} // namespace olpra
