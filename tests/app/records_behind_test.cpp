// The layout reads its heads' and lines' records by number: what it and the
// overlap window do when the profile window or another program changed the
// records since they took them.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/data_dir.h"
#include "common/layout_state.h"
#include "common/state.h"
#include "common/test_info_rec.h"
#include "layout/grid_frm.h"
#include "layout/layout_file.h"
#include "layout/layout_records.h"
#include "layout/sprinkler_list.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "profiles/profile_editor.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"
#include "support/program_world.h"

namespace olpra {
namespace {

using test::Put;
using test::Settle;
using test::World;

// Everything said since From.
std::string Said_Since(World& W, std::size_t From) {
    std::string Text;
    const std::vector<platform::Shown> Log = W.Script->Messages();
    for (std::size_t I = From; I < Log.size(); ++I) {
        Text += Log[I].Text.toStdString() + "\n";
    }
    return Text;
}

// The layout's Done, from its design: what it said.
std::string Done(World& W) {
    Grid_Frm& L = W.Layout();
    W.Activate(L);
    const std::size_t From = W.Script->Messages().size();
    const bool Back = W.State.Layout.Dens_View;
    W.As(L, [&L, Back] {
        if (Back) {
            L.Mnu_Undo_Click();
        }
        L.Mnu_Done_Click();
    });
    Settle();
    return Said_Since(W, From);
}

void Open_Layout(World& W, const std::string& Name) {
    Grid_Frm& L = W.Layout();
    W.Activate(L);
    W.Script->Answer_File(QString::fromStdString(W.Data + Name));
    W.As(L, [&L] { L.Mnu_Open_Click(); });
    Settle();
}

// The profile file of the starting point as another program rewrote it:
// its two tests the other way round.
void Swap_Records(World& W) {
    test::Write_Profile_File(W.Data + "rotors.prf", {test::Named_Profile_Record("SPRAY", "2.0"),
                                                     test::Named_Profile_Record("ROTOR", "3.5")});
}

bool Has(const std::string& Text, const std::string& Part) {
    return Text.find(Part) != std::string::npos;
}

// Head H (from 1) of test::Layout_File as the messages name it: its
// number and its corner.
std::string Corner_Head(int H) {
    const char* Places[] = {"X = 1.0, Y = 1.0", "X = 19.0, Y = 1.0", "X = 19.0, Y = 13.0",
                            "X = 1.0, Y = 13.0"};
    return "head " + std::to_string(H) + " at " + Places[H - 1];
}

// Said names each of the four heads of record 1 with the test that
// Swap_Records put under that number.
void Expect_Swapped_Heads_Named(const std::string& Said) {
    for (int H = 1; H <= 4; ++H) {
        EXPECT_TRUE(Has(Said, Corner_Head(H) + " (rotors.prf, record 1): now SPRAY")) << Said;
    }
}

std::string Bytes_Of(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The layout's heads of record 1 were evaluated with ROTOR; another program
// puts SPRAY under that number.  Done is refused, naming each head and the
// test its record holds now, until the file holds ROTOR there again.  The
// overlap window of the record goes on with ROTOR and says so, once.
TEST(Records_Behind, DoneIsRefusedWhileAHeadsRecordHoldsAnotherTest) {
    World W;
    ASSERT_EQ(Done(W), "");
    ASSERT_TRUE(W.State.Layout.Dens_View);
    Overlap& O = W.Profile_Overlap();
    const QString Caption = O.windowTitle();
    ASSERT_TRUE(Caption.contains(QStringLiteral("ROTOR"))) << Caption.toStdString();

    Swap_Records(W);
    const std::string Said = Done(W);
    Expect_Swapped_Heads_Named(Said);
    EXPECT_FALSE(W.State.Layout.Dens_View) << "the layout was evaluated with SPRAY";
    EXPECT_EQ(W.State.Layout.Lay_Heads[1].Record_No, 1);

    std::size_t From = W.Script->Messages().size();
    W.Activate(O);
    const std::string Told = Said_Since(W, From);
    EXPECT_TRUE(Has(Told, "rotors.prf")) << Told;
    EXPECT_TRUE(Has(Told, "goes on with")) << Told;
    EXPECT_EQ(O.windowTitle(), Caption);
    W.Activate(W.Grids());
    From = W.Script->Messages().size();
    W.Activate(O);
    EXPECT_EQ(Said_Since(W, From), "") << "said again";

    test::Write_Profile_File(W.Data + "rotors.prf", {test::Named_Profile_Record("ROTOR", "3.5"),
                                                     test::Named_Profile_Record("SPRAY", "2.0")});
    EXPECT_EQ(Done(W), "");
    EXPECT_TRUE(W.State.Layout.Dens_View);
}

// Another program rewrites the profile file after the layout was opened and
// before its first Done: the layout read its heads' records when it opened,
// and Done and Run Time compare with what it read then, as after an earlier
// Done.
TEST(Records_Behind, ARecordRewrittenBetweenOpenAndTheFirstDoneIsNamed) {
    World W;
    Open_Layout(W, "first.lyt");
    ASSERT_FALSE(W.State.Layout.Dens_View);
    Swap_Records(W);
    const std::string Said = Done(W);
    Expect_Swapped_Heads_Named(Said);
    EXPECT_FALSE(W.State.Layout.Dens_View) << "the layout was evaluated with SPRAY";

    Grid_Frm& L = W.Layout();
    const std::size_t From = W.Script->Messages().size();
    W.As(L, [&L] { L.Mnu_Run_Time_Click(); });
    Settle();
    EXPECT_TRUE(Has(Said_Since(W, From), Corner_Head(1) + " (rotors.prf, record 1): now SPRAY"));
}

// The profile window edits the record the layout's heads were placed from
// (its catch spacing: 20 cans 2 feet apart become half a foot apart, a leg
// of 10 feet) and saves it over itself.  The heads follow the new bytes with
// their radius, on screen and in the layout file, and so does the list line
// selected on the record: the next head placed from it throws 10 feet.
TEST(Records_Behind, HeadsAndLinesFollowAnEditedRecordWithItsRadius) {
    World W;
    Put(W.Data + "ten.lyt", test::Layout_File(1, 10));
    Open_Layout(W, "ten.lyt");
    const QImage Ten = W.Layout().Pic_Grid->Image().copy();
    Open_Layout(W, "first.lyt");
    ASSERT_NE(W.Layout().Pic_Grid->Image(), Ten);
    Layout_State& Lay = W.State.Layout;
    std::vector<std::size_t> On_Record_1;
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        const Spr_Type& Type = Lay.Spr_Types[T];
        if (Type.Sel_Index >= 0 &&
            Lay.Spr_Lists[T][static_cast<std::size_t>(Type.Sel_Index)].Record_No == 1) {
            On_Record_1.push_back(T);
        }
    }
    ASSERT_FALSE(On_Record_1.empty());

    Profiles& P = W.Choose_Record(1);
    W.Script->Clear_Log();
    W.Script->On_Modal([](QDialog& D) {
        auto& E = dynamic_cast<Profile_Test_Info&>(D);
        E.Txt_CATSTEP->setText(QStringLiteral("0.5"));
        // A new nozzle: the description of the heads and lines follows.
        E.Txt_Test_Info[2]->setText(QStringLiteral("N9"));
        E.Save_Profile_Record();
        return D.result();
    });
    W.As(P, [&P] { P.Edit_Profile(); });
    Settle();

    const auto Has_Nozzle = [](const std::string& Description) {
        return Description.find(" N9 @ ") != std::string::npos;
    };
    for (int H = 1; H <= Lay.Lay_Head_Count(); ++H) {
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(H)];
        EXPECT_FLOAT_EQ(Head.Radius, 10) << H;
        EXPECT_EQ(Has_Nozzle(Head.Description), Head.Record_No == 1)
            << H << ": " << Head.Description;
    }
    for (const std::size_t T : On_Record_1) {
        EXPECT_FLOAT_EQ(Lay.Spr_Types[T].Radius, 10) << T;
        EXPECT_TRUE(Has_Nozzle(Lay.Spr_Types[T].Description))
            << T << ": " << Lay.Spr_Types[T].Description;
    }
    EXPECT_EQ(W.Layout().Pic_Grid->Image(), Ten) << "drawn with the old radius";
    EXPECT_FALSE(Lay.Lay_Saved);
    EXPECT_EQ(Done(W), "");
    EXPECT_TRUE(Lay.Dens_View);

    // Saved, the layout keeps the radius of its data.
    Grid_Frm& L = W.Layout();
    W.As(L, [&L] { L.Mnu_Save_Click(0); });
    Settle();
    auto Saved = Parse_Layout_File(Bytes_Of(W.Data + "first.lyt"));
    ASSERT_TRUE(std::holds_alternative<Layout_File_Image>(Saved));
    for (const Layout_Sprinkler& H : std::get<Layout_File_Image>(Saved).Lay_Heads) {
        if (!H.Profile_File.empty()) {
            EXPECT_FLOAT_EQ(H.Radius, 10);
            EXPECT_EQ(Has_Nozzle(H.Description), H.Record_No == 1) << H.Description;
        }
    }
}

// A layout closed with heads of a 25-foot record that another program then
// edits to 82 feet (24.99 metres), beside heads of an unchanged 25-foot
// record: it opens in English units, in which both were placed, and names
// the heads whose data changed, drawing them as their data are now.
TEST(Records_Behind, HeadsWhoseDataChangedSinceTheLayoutWasSavedAreNamedAtOpen) {
    World W;
    const auto Leg = [](const std::string& Name, const std::string& Feet) {
        Test_Info_Rec R = test::Named_Profile_Record(Name, "2.0");
        R.Set(Test_Field::Leg_Length, Feet);
        return R;
    };
    test::Write_Profile_File(W.Data + "legs.prf", {Leg("EDITED", "25"), Leg("SAME", "25")});
    Layout_State Lay;
    Lay.Lay_Width = 60;
    Lay.Lay_Height = 40;
    Lay.Set_Point_Size = 10;
    Lay.Point_Size = 10;
    Lay.Divisions = 1;
    Lay.Unit_Length = 1;
    for (const std::int16_t Record : {2, 1, 2, 1}) {
        Layout_Sprinkler H;
        H.X = static_cast<float>(10 * Lay.Lay_Head_Count());
        H.Y = 10;
        H.Type_Index = Full_Circle;
        H.Shape2 = Lay_Two_Pi;
        H.Profile_File = "legs.prf";
        H.Record_No = Record;
        H.Radius = 25;
        H.Run_Time_Pct = 100;
        Lay.Lay_Heads.push_back(H);
    }
    Lay.Place_Phase = true;
    Put(W.Data + "legs.lyt", Format_Layout_File(Layout_File_From(Lay)));
    test::Write_Profile_File(W.Data + "legs.prf", {Leg("EDITED", "82"), Leg("SAME", "25")});

    W.Script->Clear_Log();
    Open_Layout(W, "legs.lyt");
    const std::string Said = Said_Since(W, 0);
    const Layout_State& L = W.State.Layout;
    EXPECT_EQ(L.Lay_Unit_System, English_System);
    EXPECT_FALSE(Has(Said, "made in metric units")) << Said;
    // The heads of record 1 are the layout's second and fourth.
    EXPECT_TRUE(Has(Said, "head 2 at X = 10.0, Y = 10.0 (legs.prf, record 1): placed with 25.0', "
                          "now 82.0'\nhead 4 at X = 30.0, Y = 10.0 (legs.prf, record 1): placed "
                          "with 25.0', now 82.0'"))
        << Said;
    EXPECT_FALSE(Has(Said, "head 1 ")) << Said;
    EXPECT_FALSE(Has(Said, "head 3 ")) << Said;
    EXPECT_FALSE(Has(Said, "cannot be told")) << Said;
    for (int H = 1; H <= L.Lay_Head_Count(); ++H) {
        const Layout_Sprinkler& Head = L.Lay_Heads[static_cast<std::size_t>(H)];
        EXPECT_FLOAT_EQ(Head.Radius, Head.Record_No == 1 ? 82.0f : 25.0f) << H;
    }
    EXPECT_EQ(Done(W), "");
}

// The profile window deletes the record of the layout's heads: the layout
// names them as heads once the delete is over, they cover nothing from then
// on, also after the layout is saved and opened again, and Done names them.
TEST(Records_Behind, HeadsOfADeletedRecordAreNamedAndCoverNothing) {
    World W;
    Put(W.Data + "bare.lyt", test::Layout_File(0, 0));
    Open_Layout(W, "bare.lyt");
    const QImage Bare = W.Layout().Pic_Grid->Image().copy();
    Open_Layout(W, "first.lyt");
    ASSERT_NE(W.Layout().Pic_Grid->Image(), Bare) << "no coverage drawn to begin with";

    Profiles& P = W.Choose_Record(1);
    W.Script->Clear_Log();
    W.Script->Answer(platform::Msg_Result::OK);
    bool Said_During = true;
    W.As(P, [&W, &P, &Said_During] {
        P.Delete_Profiles();
        Said_During = W.Shown(QStringLiteral("placed heads"));
    });
    EXPECT_FALSE(Said_During) << "told while the profile window still lists the record";
    Settle();
    const std::string Said = Said_Since(W, 0);
    EXPECT_TRUE(Has(Said, ":\n" + Corner_Head(1) + " (rotors.prf, record 1)\n" + Corner_Head(2) +
                              " (rotors.prf, record 1)\n" + Corner_Head(3) +
                              " (rotors.prf, record 1)\n" + Corner_Head(4) +
                              " (rotors.prf, record 1)\n\nThey keep no sprinkler"))
        << Said;
    EXPECT_EQ(W.Layout().Pic_Grid->Image(), Bare) << "the heads still draw their coverage";

    Grid_Frm& L = W.Layout();
    W.Activate(L);
    W.As(L, [&L] { L.Mnu_Save_Click(0); });
    Settle();
    Open_Layout(W, "bare.lyt");
    Open_Layout(W, "first.lyt");
    EXPECT_EQ(W.Layout().Pic_Grid->Image(), Bare) << "opened again, the heads draw coverage";

    const std::string Refused = Done(W);
    EXPECT_TRUE(Has(Refused, Corner_Head(1) + " (rotors.prf, record deleted)")) << Refused;
    EXPECT_TRUE(Has(Refused, Corner_Head(4) + " (rotors.prf, record deleted)")) << Refused;
    EXPECT_FALSE(Has(Refused, "Invalid data in Sprinkler")) << Refused;
    EXPECT_FALSE(W.State.Layout.Dens_View);
}

// Every head a text names, "head N at X = x, Y = y": its number and place.
// A text that gives one number two places, or one place two numbers, fails.
std::map<int, std::string> Heads_Named(const std::string& Text) {
    static const std::regex Named(R"(head (\d+) at (X = [-\d.]+, Y = [-\d.]+))");
    std::map<int, std::string> Heads;
    std::map<std::string, int> Numbers;
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Named);
         It != std::sregex_iterator(); ++It) {
        const int Number = std::stoi((*It)[1].str());
        const std::string Place = (*It)[2].str();
        EXPECT_EQ(Heads.emplace(Number, Place).first->second, Place) << Text;
        EXPECT_EQ(Numbers.emplace(Place, Number).first->second, Number) << Text;
    }
    return Heads;
}

// A layout of 30 sprays of records 3, 1 and 2 of sprays.prf in turn, placed
// row by row, then four heads of records 1 and 2 of rotors.prf at the
// corners: an order that Run Time's sort by file, record and arc changes.
// Its heads of record 1 were placed with 25 feet, now 30: opened, the
// layout names them.  The profile window deletes record 2 of sprays.prf, in
// the middle, then the last one (record 3 before).  Every message names a
// head by one number and one place: the deletes, Done, Run Time, and Open
// after the layout was saved and its record 1 was edited again.
TEST(Records_Behind, EveryMessageNamesAHeadByOneNumberWhateverRecordIsDeleted) {
    World W;
    const auto Spray = [](const std::string& Name, const std::string& Feet) {
        Test_Info_Rec R = test::Named_Profile_Record(Name, "2.0");
        R.Set(Test_Field::Leg_Length, Feet);
        return R;
    };
    test::Write_Profile_File(W.Data + "sprays.prf",
                             {Spray("SPR1", "30"), Spray("SPR2", "25"), Spray("SPR3", "25")});
    auto Image = std::get<Layout_File_Image>(Parse_Layout_File(test::Layout_File(1, 40)));
    std::vector<Layout_Sprinkler> Rotors(Image.Lay_Heads.begin() + 1, Image.Lay_Heads.end());
    Image.Lay_Heads.resize(1);
    std::map<int, std::string> Places;
    std::map<int, std::string> Of_Record[4];
    for (int K = 0; K < 30; ++K) {
        Layout_Sprinkler H;
        H.X = static_cast<float>(2 + 3 * (K % 6));
        H.Y = static_cast<float>(2 + 2 * (K / 6));
        H.Type_Index = Full_Circle;
        H.Shape2 = Lay_Two_Pi;
        H.Profile_File = "sprays.prf";
        H.Record_No = static_cast<std::int16_t>(K % 3 == 0 ? 3 : K % 3);
        H.Radius = 25;
        H.Run_Time_Pct = 100;
        H.Description = "SPRAY";
        Image.Lay_Heads.push_back(H);
        const std::string Place = "X = " + std::to_string(2 + 3 * (K % 6)) +
                                  ".0, Y = " + std::to_string(2 + 2 * (K / 6)) + ".0";
        Places[K + 1] = Place;
        Of_Record[H.Record_No][K + 1] = Place;
    }
    for (std::size_t I = 0; I < Rotors.size(); ++I) {
        Rotors[I].Record_No = static_cast<std::int16_t>(1 + I % 2);
        Image.Lay_Heads.push_back(Rotors[I]);
    }
    Put(W.Data + "many.lyt", Format_Layout_File(Image));

    W.Script->Clear_Log();
    Open_Layout(W, "many.lyt");
    const std::string Opened = Said_Since(W, 0);
    ASSERT_EQ(W.State.Layout.Lay_Head_Count(), 34);
    EXPECT_EQ(Heads_Named(Opened), Of_Record[1]) << Opened;
    EXPECT_TRUE(Has(Opened, "head 2 at X = 5.0, Y = 2.0 (sprays.prf, record 1): placed with "
                            "25.0', now 30.0'"))
        << Opened;

    Profiles& P = W.Profile_Window();
    W.Activate(P);
    W.Script->Answer_File(QString::fromStdString(W.Data + "sprays.prf"));
    W.As(P, [&P] { P.Open_Profile_File(true, 0); });
    std::map<int, std::string> Deleted;
    // Record 2 in the middle; then the last, record 3 before.
    for (const int Was : {2, 3}) {
        SCOPED_TRACE(Was);
        W.Choose_Record(2);
        const std::size_t From = W.Script->Messages().size();
        W.Script->Answer(platform::Msg_Result::OK);
        W.As(P, [&P] { P.Delete_Profiles(); });
        Settle();
        const std::string Said = Said_Since(W, From);
        EXPECT_EQ(Heads_Named(Said), Of_Record[Was]) << Said;
        EXPECT_TRUE(Has(Said, " (sprays.prf, record 2)\n")) << Said;
        Deleted.insert(Of_Record[Was].begin(), Of_Record[Was].end());
    }
    ASSERT_EQ(Deleted.size(), Named_Heads) << "all named one by one";

    Grid_Frm& L = W.Layout();
    const std::string Refused = Done(W);
    EXPECT_EQ(Heads_Named(Refused), Deleted) << Refused;
    EXPECT_TRUE(Has(Refused, "head 1 at X = 2.0, Y = 2.0 (sprays.prf, record deleted)")) << Refused;
    W.Activate(L);
    std::size_t From = W.Script->Messages().size();
    W.As(L, [&L] { L.Mnu_Run_Time_Click(); });
    Settle();
    EXPECT_EQ(Said_Since(W, From), Refused);

    W.As(L, [&L] { L.Mnu_Save_Click(0); });
    Settle();
    test::Write_Profile_File(W.Data + "sprays.prf", {Spray("SPR1", "35")});
    From = W.Script->Messages().size();
    Open_Layout(W, "many.lyt");
    const std::string Reopened = Said_Since(W, From);
    EXPECT_EQ(Heads_Named(Reopened), Of_Record[1]) << Reopened;
    EXPECT_EQ(Done(W), Refused);

    // One number, one place, in every message.
    std::map<int, std::string> All;
    for (const platform::Shown& M : W.Script->Messages()) {
        for (const auto& [Number, Place] : Heads_Named(M.Text.toStdString())) {
            EXPECT_EQ(All.emplace(Number, Place).first->second, Place) << Number;
            EXPECT_EQ(Place, Places[Number]) << Number;
        }
    }
    EXPECT_EQ(All.size(), 30u);
}

// A 20 x 14 layout whose four heads are of record 2 of the profile file
// named "A.PRF", which the folder holds as "a.prf".
std::string Upper_Case_Layout() {
    Layout_State Lay;
    Lay.Lay_Width = 20;
    Lay.Lay_Height = 14;
    Lay.Set_Point_Size = 10;
    Lay.Point_Size = 10;
    Lay.Divisions = 1;
    Lay.Unit_Length = 1;
    Lay.Poly_Info = {{4, Tool_Bordered_Polygon}, {1, 1}, {19, 1}, {19, 13}, {1, 13}, {1, 1}};
    Lay.Num_Poly = 1;
    for (const auto& [X, Y] :
         {std::pair{4.0f, 4.0f}, {16.0f, 4.0f}, {16.0f, 10.0f}, {4.0f, 10.0f}}) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = Y;
        H.Type_Index = Full_Circle;
        H.Shape2 = 2 * Lay_Pi;
        H.Profile_File = "A.PRF";
        H.Record_No = 2;
        H.Radius = 40;
        H.Description = "SPR2";
        Lay.Lay_Heads.push_back(H);
    }
    Lay.Place_Phase = true;
    return Format_Layout_File(Layout_File_From(Lay));
}

// A list line and the heads naming "A.PRF" follow record 2 of "a.prf"
// through the profile window's delete in front of it and its paste in
// front of it, and Done evaluates that record.
TEST(Records_Behind, LinesAndHeadsFollowTheirRecordWhateverTheCaseOfTheName) {
    struct Case {
        const char* Name;
        bool Delete; // else a copy of record 1 pasted in front of it
        std::int16_t Now;
    };
    for (const Case& C : {Case{"delete", true, 1}, Case{"paste", false, 3}}) {
        SCOPED_TRACE(C.Name);
        World W;
        test::Write_Profile_File(W.Data + "a.prf", {test::Named_Profile_Record("SPR1", "1.0"),
                                                    test::Named_Profile_Record("SPR2", "2.0"),
                                                    test::Named_Profile_Record("SPR3", "3.0")});
        Put(W.Data + "case.lyt", Upper_Case_Layout());
        Open_Layout(W, "case.lyt");
        Grid_Frm& L = W.Layout();
        Layout_State& Lay = W.State.Layout;
        Lay.Spr_Lists[Full_Circle] = {{"A.PRF", 2}};
        Lay.Spr_List_Texts[Full_Circle] = {"SPR2"};
        W.As(L, [&L] {
            QComboBox* Box = L.Cmb_Sprs[Full_Circle];
            Box->clear();
            Box->addItem(QStringLiteral("SPR2"));
            Box->setCurrentIndex(0);
            L.Cmb_Sprs_Click(Full_Circle);
        });
        ASSERT_TRUE(Lay.Spr_Types[Full_Circle].Selected_Test.has_value());
        ASSERT_EQ(Done(W), "");

        Profiles& P = W.Profile_Window();
        W.Activate(P);
        W.Script->Answer_File(QString::fromStdString(W.Data + "a.prf"));
        W.As(P, [&P] { P.Open_Profile_File(true, 0); });
        W.Choose_Record(1);
        if (C.Delete) {
            W.Script->Answer(platform::Msg_Result::OK);
            W.As(P, [&P] { P.Delete_Profiles(); });
        } else {
            W.As(P, [&P] {
                P.Cmd_Copy_Prof_Click();
                P.Cmd_Paste_Click();
            });
        }
        Settle();
        EXPECT_EQ(Lay.Spr_Lists[Full_Circle][0].Record_No, C.Now);
        for (int H = 1; H <= Lay.Lay_Head_Count(); ++H) {
            EXPECT_EQ(Lay.Lay_Heads[static_cast<std::size_t>(H)].Record_No, C.Now) << H;
        }
        EXPECT_EQ(Done(W), "");
        ASSERT_TRUE(Lay.Dens_View);
        ASSERT_GE(Lay.Head_Info.size(), 2u);
        EXPECT_EQ(Lay.Head_Info[1].Sprinkler_Name.substr(0, 4), "SPR2");
    }
}

// The layout's Data Directory command answered with Folder.
void Choose_Data_Folder(World& W, const std::string& Folder) {
    Grid_Frm& L = W.Layout();
    W.Activate(L);
    const QString Chosen = QString::fromStdString(Folder);
    W.Script->On_Modal([Chosen](QDialog& D) {
        auto& Dialog = dynamic_cast<Data_Dir&>(D);
        Dialog.Set_Dir_Path(Chosen);
        Dialog.Cmd_Close_Click();
        return static_cast<int>(QDialog::Accepted);
    });
    W.As(L, [&L] { L.Mnu_Data_Click(1); });
    Settle();
}

// The layout has read the data folder's sprinkler list; another program
// rewrites it behind the layout.  Going to another folder, the layout
// writes its own lists there as before and says that it wrote them over
// the other program's.
TEST(Records_Behind, TheLayoutSaysItWritesItsListsOverAListChangedBehindIt) {
    for (const bool Rewritten : {false, true}) {
        SCOPED_TRACE(Rewritten);
        World W;
        const std::string List = W.Data + Sprinkler_List_Name;
        std::filesystem::create_directories(W.Data + "other");
        Choose_Data_Folder(W, W.Data);
        const std::string Own = Bytes_Of(List);
        if (Rewritten) {
            Put(List, "0\r\n0,-1\r\n0,-1\r\n0,-1\r\n0,-1\r\n0,-1\r\n0,-1\r\n0,0,0\r\n");
        }
        const std::size_t From = W.Script->Messages().size();
        Choose_Data_Folder(W, W.Data + "other");
        const std::string Said = Said_Since(W, From);
        EXPECT_EQ(Has(Said, "was changed by another program"), Rewritten) << Said;
        EXPECT_EQ(Has(Said, List), Rewritten) << Said;
        EXPECT_EQ(Bytes_Of(List), Own) << "the layout's own lists";
    }
}

} // namespace
} // namespace olpra
