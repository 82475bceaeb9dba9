// The sprinkler search: which grid files and profile records it offers for
// a type, its lines, the picks handed to the list, and the window's files
// commands around it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "grid_frm_fixture.h"
#include "grids/grid_file.h"
#include "layout/layout_file.h"
#include "layout/layout_model.h"
#include "layout/sprinkler_list.h"
#include "layout/srch_frm.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// Builds a 10 x 10 grid with cell spacing 2, every cell 50, and the head at index 44, which is
// column 5, row 5 counting from 1. Its record number 7 ends its search line.
std::string Grid_Bytes(const std::string& Code, const std::string& Arc,
                       const std::string& Pressure = "40") {
    Grid_File_Image Image;
    Image.Grid_Cols = 10;
    Image.Grid_Rows = 10;
    Image.Catch_Spc = 2.0f;
    Image.Grid_Type_Code = Code;
    Image.Info.Bytes.fill(' ');
    Image.Info.Set(Test_Field::Sprinkler_Name, "ROTOR");
    Image.Info.Set(Test_Field::Sprinkler_Model, "G1");
    Image.Info.Set(Test_Field::Nozzle_Size, "12");
    Image.Info.Set(Test_Field::Base_Pressure, Pressure);
    Image.Info.Set(Test_Field::Degree_Of_Arc, Arc);
    Image.Info.Set(Test_Field::Record_Number, "7");
    Image.Info.Set(Test_Field::Test_Duration, "30");
    Image.Values.assign(100, 50.0f);
    Image.Values[44] = Head_Marker;
    return Format_Grid_File(Image);
}

// Tests the sprinkler search and the window's file commands, using the fixture's State,
// Data_Folder, Put, Open, Script and Window.
class Search_Test : public test::Grid_Frm_Fixture {
protected:
    // Writes one profile file with a record per arc, numbered from 1 in order. All records share
    // the units code, the pressure and a leg length of 40.
    void Profiles(const std::string& Name, const std::vector<std::string>& Arcs,
                  const std::string& Code = " 4", const std::string& Pressure = "40") {
        std::vector<Test_Info_Rec> Records;
        for (std::size_t I = 0; I < Arcs.size(); ++I) {
            Test_Info_Rec R = test::Profile_Record(Arcs[I]);
            R.Set(Test_Field::Units_Code, Code);
            R.Set(Test_Field::Base_Pressure, Pressure);
            R.Set(Test_Field::Leg_Length, "40");
            R.Set(Test_Field::Record_Number, std::to_string(I + 1));
            Records.push_back(R);
        }
        test::Write_Profile_File(Data_Folder + Name, Records);
    }
    // Runs the folder search for one arc; Arc 0 is the variable-arc type, as its caption shows.
    // Grids and Profiles choose which kinds are searched, and All widens the profile match for arc
    // 0.
    Search_Found Search(std::int16_t Arc, bool Grids = true, bool Profiles = true,
                        bool All = false) {
        return Search_Data_Folder(State, {Data_Folder, Arc, Grids, Profiles, All});
    }
};

TEST_F(Search_Test, Grid_Files_Offered_Only_When_Full_Circle_Or_Reoriented_And_Never_Audits) {
    Put(Data_Folder + "TEST.DTA", Grid_Bytes("2", "180"));
    Put(Data_Folder + "TEST.DTM", Grid_Bytes("2", "180"));
    Put(Data_Folder + "full.dta", Grid_Bytes("2", "360"));
    Put(Data_Folder + "AUDIT.DTM", Grid_Bytes("3", "180"));
    Put(Data_Folder + "AUDITM.DTM", Grid_Bytes("6", "360"));
    Put(Data_Folder + "notes.txt", "x");
    // At 180 degrees only TEST.DTM is offered. TEST.DTA, the 360 degree full.dta, AUDIT.DTM with
    // code 3, and notes.txt are all left out.
    const Search_Found Half = Search(180);
    ASSERT_EQ(Half.Entries.size(), 1u);
    EXPECT_EQ(Half.Entries[0].File_Name, "TEST.DTM");
    // A grid line has four fields separated by tabs: name and model, the nozzle field as stored
    // with its padding, the pressure to one decimal, and the record number.
    EXPECT_EQ(Half.Grid_Lines[0], "ROTOR G1\t12                  \t40.0\t7");
    // At 360 the full circle file is offered, its lower-case name kept. The code "6" full circle
    // is still left out.
    const Search_Found Full = Search(360);
    ASSERT_EQ(Full.Entries.size(), 1u);
    EXPECT_EQ(Full.Entries[0].File_Name, "full.dta");
    EXPECT_TRUE(Search(0).Entries.empty()); // full circles never for the variable arc
}

TEST_F(Search_Test, Profile_Records_By_Arc_And_The_Part_Circle_Box) {
    Profiles("ARCS.PRF", {"90", "180", "270", "360", ""});
    const struct {
        std::int16_t Arc;
        bool All;
        std::vector<std::int16_t> Records;
    } Cases[] = {{90, false, {1}},
                 {180, false, {2}},
                 {360, false, {4}},
                 {0, false, {3, 5}},
                 {0, true, {1, 2, 3, 5}}};
    for (const auto& Case : Cases) {
        // Here arc 0 without All gives records 3 and 5, the 270 and the blank arc. With All it
        // adds the 90 and the 180, and still leaves out the 360.
        const Search_Found Found = Search(Case.Arc, false, true, Case.All);
        std::vector<std::int16_t> Records;
        for (const auto& E : Found.Entries) {
            Records.push_back(E.Record_No);
        }
        EXPECT_EQ(Records, Case.Records) << Case.Arc << " " << Case.All;
    }
}

// Every line gives its pressure in the layout's unit system: English data
// in a metric layout in kilopascals, metric data in an English layout in
// psi (300 kPa / 6.895), data of the layout's own system as stored.
TEST_F(Search_Test, Pressures_Are_Shown_In_The_Layouts_Unit_System) {
    Profiles("E.PRF", {"90"}, " 4", "40");
    Profiles("M.PRF", {"90"}, " 5", "300");
    Put(Data_Folder + "E.DTM", Grid_Bytes("2", "90", "40"));
    Put(Data_Folder + "M.DTM", Grid_Bytes("5", "90", "300"));
    const struct {
        std::int16_t System;
        const char* English;
        const char* Metric;
    } Cases[] = {{English_System, "40.0", "43.5"}, {Metric_System, "275.8", "300.0"}};
    // Each pass sets the unit set and then the system flag, so the two agree before the search.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.System);
        if (Case.System == Metric_System) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        State.Units.Unit_System = Case.System;
        const Search_Found Found = Search(90);
        ASSERT_EQ(Found.Grid_Lines.size(), 2u);
        ASSERT_EQ(Found.Profile_Lines.size(), 2u);
        // The English file's line comes first and the metric file's second, for grids and profiles
        // alike. Each expected value depends only on the layout's system.
        EXPECT_EQ(Found.Grid_Lines[0],
                  std::string("ROTOR G1\t12                  \t") + Case.English + "\t7");
        EXPECT_EQ(Found.Grid_Lines[1],
                  std::string("ROTOR G1\t12                  \t") + Case.Metric + "\t7");
        EXPECT_EQ(Found.Profile_Lines[0], std::string("ROTOR B2\t#8\t") + Case.English + "\t1");
        EXPECT_EQ(Found.Profile_Lines[1], std::string("ROTOR B2\t#8\t") + Case.Metric + "\t1");
    }
}

TEST_F(Search_Test, A_Partial_Last_Record_Counts_By_Halves_To_Even) {
    // Four whole records are cut to 1250 and 1750 bytes. As the test's name says, a final half
    // record rounds to the even count, giving 2 and 4.
    for (const auto& [Bytes, Count] : {std::pair{1250u, 2u}, std::pair{1750u, 4u}}) {
        std::string File;
        for (int I = 0; I < 4; ++I) {
            File += std::string(test::Profile_Record("90").Raw());
        }
        Put(Data_Folder + "P.prf", File.substr(0, Bytes));
        EXPECT_EQ(Search(90).Entries.size(), Count) << Bytes;
    }
}

TEST(Search_Lines, Picked_Lines_Are_Fitted_To_Their_Columns) {
    // Picked lines are fitted to fixed columns. The name and model are cut or padded to 26
    // characters, the nozzle to 13, each followed by one space, then come the pressure and the
    // record. In the long case "NOZZLE OF MANY CHARS" becomes "NOZZLE OF MAN".
    EXPECT_EQ(Selection_Line("ROTOR G1\t12                  \t40.0\t7"),
              "ROTOR G1                   12            40.0 7");
    EXPECT_EQ(Selection_Line("A VERY LONG SPRINKLER NAME AND MODEL\tNOZZLE OF MANY CHARS\t1.0\t2"),
              "A VERY LONG SPRINKLER NAME NOZZLE OF MAN 1.0 2");
    EXPECT_EQ(Search_Caption(90), "90 Degree Sprinklers");
    EXPECT_EQ(Search_Caption(0), "Variable Degree Sprinklers");
}

TEST_F(Search_Test, Nothing_Found_Shows_The_Message_And_No_Dialog) {
    Grid_Frm& F = Open();
    // Focus on combo 0 picks the 90 degree type, and the empty folder holds none.
    F.Cmb_Sprs_GotFocus(0);
    Script->Clear_Log();
    F.Cmd_Srch_Click();
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "No 90 Degree Sprinklers Found");
    EXPECT_EQ(Messages[0].Title, "OLPRA");
    // No modal dialog may have been shown; the message alone reports the empty search.
    for (const auto& S : Script->Log()) {
        EXPECT_NE(S.What, platform::Shown::Kind::Modal);
    }
}

TEST_F(Search_Test, Picks_Become_The_List_And_The_First_Is_Loaded_The_Shapes_Of_A_Selection) {
    Put(Data_Folder + "Q.DTM", Grid_Bytes("2", "90"));
    Profiles("Q.PRF", {"90", "90"});
    Grid_Frm& F = Open();
    F.Cmb_Sprs_GotFocus(0);
    State.Layout.Spr_Types[1].Rotation = 45;
    // The scripted dialog selects the first grid line and the second profile line, closes, and
    // returns 1.
    Script->On_Modal([](QDialog& D) {
        auto& S = dynamic_cast<Srch_Frm&>(D);
        EXPECT_EQ(S.windowTitle(), "90 Degree Sprinklers");
        S.Lst_Grid->item(0)->setSelected(true);
        S.Lst_Prfs->item(1)->setSelected(true);
        // Saves a picture of the dialog to the temporary folder; no assertion reads it.
        S.grab().save(QDir::tempPath() + "/olpra-search-dialog.png");
        S.Cmd_Close_Click();
        return 1;
    });
    F.Cmd_Srch_Click();
    // The two picks replace type 0's list in order, grid first, and entry 0 is selected and
    // loaded.
    ASSERT_EQ(F.Cmb_Sprs[0]->count(), 2);
    EXPECT_EQ(F.Cmb_Sprs[0]->currentIndex(), 0);
    EXPECT_EQ(State.Layout.Spr_Lists[0][1], (Spr_List_Entry{"Q.PRF", 2}));
    const Spr_Type& T = State.Layout.Spr_Types[0];
    EXPECT_EQ(T.Sel_Index, 0);
    EXPECT_EQ(T.Radius, 20); // all ten columns of 2 feet for a quarter circle
    Layout_State Selected;
    // Shape1 and Shape2 must equal what a fresh layout gets from a Selection reset. A rotation set
    // on type 1 beforehand comes back as 0.
    Reset_Type_Shapes(Selected, Shape_Reset::Selection);
    EXPECT_EQ(T.Shape1, Selected.Spr_Types[0].Shape1);
    EXPECT_EQ(T.Shape2, Selected.Spr_Types[0].Shape2);
    EXPECT_EQ(State.Layout.Spr_Types[1].Rotation, 0);
}

TEST_F(Search_Test, Lists_Travel_Through_The_User_File_And_A_Damaged_One_Changes_Nothing) {
    Profiles("A.PRF", {"360"});
    // First use: the program's file is the start, and is never written.
    Layout_State Start;
    Start.Spr_List_Texts[3] = {"ROTOR"};
    Start.Spr_Lists[3] = {{"a.prf", 1}};
    Start.Spr_Types[3].Sel_Index = 0;
    // The program list has one entry in list 3 naming "a.prf", which is found as A.PRF. Its leg
    // length of 40 gives the radius of 40 once the window opens.
    const std::string Program_Bytes = Format_Sprinkler_List(Sprinkler_List_From(Start));
    Put(Program_Folder + "sprinklers.ini", Program_Bytes);
    {
        Grid_Frm& F = Open();
        EXPECT_EQ(F.Cmb_Sprs[3]->currentIndex(), 0);
        EXPECT_EQ(State.Layout.Spr_Types[3].Radius, 40);
        // Writes the user folder's file, which must match the program file byte for byte.
        F.Save_Program_List();
    }
    std::string User_Bytes;
    ASSERT_TRUE(Read_File_Content(User_List_Folder + "sprinklers.ini", User_Bytes));
    EXPECT_EQ(User_Bytes, Program_Bytes);
    // A damaged file in another folder: a message, the lists as they were.
    const std::string Other = Data_Folder + "other/";
    std::filesystem::create_directories(Other);
    // The only entry names "../A.PRF". The reader refuses it for its folder part, so the whole
    // file is refused.
    Put(Other + "sprinklers.ini", "1\r\n1,0\r\nX\r\n\"../A.PRF\"\r\n1\r\n");
    Script->Clear_Log();
    Window->Read_Sprinkler_List(Other);
    // Cur_Dir still moves to the folder read, while the lists, texts and combo keep what they
    // held.
    EXPECT_EQ(State.Shell.Cur_Dir, Other);
    EXPECT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(State.Layout.Spr_List_Texts[3], std::vector<std::string>{"ROTOR"});
    EXPECT_EQ(Window->Cmb_Sprs[3]->count(), 1);
}

// A save that breaks off part-way leaves the layout's old file as it was, the
// layout unsaved and under its old name, and stops the command that asked.
TEST_F(Search_Test, A_Save_Failing_Part_Way_Keeps_The_Old_File) {
    const std::string Old_Path = Data_Folder + "old.lyt";
    // A small layout file that every failed save must leave byte for byte.
    const std::string Old_Bytes = "\"VERSION2\"\r\n5,5,10,1,1\r\n0\r\n0,0\r\n0,0\r\n0\r\n0\r\n";
    Put(Old_Path, Old_Bytes);
    Grid_Frm_Services S = Make_Services();
    // The replacement writes half its bytes to a side file beside the target and reports failure,
    // so the target itself is never touched.
    S.Replace_File = [](const std::filesystem::path& Path, const std::string& Bytes,
                        std::string& Error) {
        // Half the bytes reach a file of its own beside the target, then the
        // disk gives out.
        std::ofstream(Path.string() + ".olpra-broken", std::ios::binary)
            << Bytes.substr(0, Bytes.size() / 2);
        Error = "No space left on device";
        return false;
    };
    // The window is built with the failing services and loaded by hand, not through Open.
    Window = std::make_unique<Grid_Frm>(State, S);
    Window->resize(900, 700);
    Window->show();
    Window->Form_Load();
    Setup_Layout(20, 10);
    State.Layout.Layout_File = Old_Path;
    State.Layout.Draw_Pts.push_back({1, 2, 0});
    Script->Clear_Log();

    // Index 0 saves under the current name. Index 1 asks for a new one, here other.lyt. Both must
    // fail the same way.
    for (int Index : {0, 1}) {
        if (Index == 1) {
            Script->Answer_File(QString::fromStdString(Data_Folder + "other.lyt"));
        }
        // Lay_Cancel is cleared before each save, so true afterward shows this save set it.
        State.Layout.Lay_Cancel = false;
        Window->Mnu_Save_Click(Index);
        std::string Now;
        ASSERT_TRUE(Read_File_Content(Old_Path, Now));
        EXPECT_EQ(Now, Old_Bytes) << Index;
        EXPECT_FALSE(State.Layout.Lay_Saved) << Index;
        EXPECT_TRUE(State.Layout.Lay_Cancel) << Index;
        EXPECT_EQ(State.Layout.Layout_File, Old_Path) << Index;
    }
    // The failed save under a new name never creates that file, and each failure gives one
    // message, two in all.
    EXPECT_FALSE(std::filesystem::exists(Data_Folder + "other.lyt"));
    EXPECT_EQ(Script->Messages().size(), 2u);
}

TEST_F(Search_Test, A_Failed_Save_Is_Reported_And_Leaves_The_Layout_Unsaved) {
    Grid_Frm& F = Open();
    Setup_Layout(20, 10);
    // A folder stands where the file would go: the save cannot replace it.
    const std::string Blocked = Data_Folder + "blocked.lyt";
    // A directory at the target path makes the replacement fail.
    std::filesystem::create_directories(Blocked);
    State.Layout.Layout_File = Blocked;
    Script->Clear_Log();
    F.Mnu_Save_Click(0);
    EXPECT_TRUE(std::filesystem::is_directory(Blocked));
    EXPECT_FALSE(State.Layout.Lay_Saved);
    EXPECT_TRUE(State.Layout.Lay_Cancel);
    EXPECT_EQ(Script->Messages().size(), 1u);

    // Saved where it can be, the file opens again as it was.
    const std::string Path = Data_Folder + "keep.lyt";
    State.Layout.Layout_File = Path;
    State.Layout.Draw_Pts.push_back({2.5f, 3.5f, 0});
    F.Mnu_Save_Click(0);
    EXPECT_TRUE(State.Layout.Lay_Saved);
    // Clears the layout to its one placeholder point. Draw_Pts[0] is not counted, so Num_Pts is
    // Draw_Pts.size() minus 1.
    State.Layout.Draw_Pts.assign(1, Draw_Point{});
    State.Layout.Picked_Head = 1;
    Script->Answer_File(QString::fromStdString(Path));
    F.Mnu_Open_Click();
    ASSERT_EQ(State.Layout.Num_Pts(), 1);
    EXPECT_EQ(State.Layout.Draw_Pts[1].X, 2.5f);
    // Opening resets Picked_Head to -1 and marks the layout saved.
    EXPECT_EQ(State.Layout.Picked_Head, -1);
    EXPECT_TRUE(State.Layout.Lay_Saved);
    EXPECT_EQ(F.windowTitle(), QString::fromStdString("Layout - " + Path));

    // A damaged file keeps the layout and its file.
    Put(Data_Folder + "bad.lyt", "\"VERSION2\"\r\n300,10,10,1,1\r\n");
    State.Layout.Draw_Pts.push_back({7, 7, 0});
    State.Layout.Lay_Saved = true;
    Script->Clear_Log();
    Script->Answer_File(QString::fromStdString(Data_Folder + "bad.lyt"));
    F.Mnu_Open_Click();
    EXPECT_EQ(Script->Messages().size(), 1u);
    // Two points count: the one read from keep.lyt and the one pushed here, with the placeholder
    // left out.
    EXPECT_EQ(State.Layout.Num_Pts(), 2);
    EXPECT_EQ(State.Layout.Layout_File, Path);
}

// Folders and files keep their own names, whatever letters they hold: the
// dialogs, the files written and read, the data folder and the window's
// caption all name the same folder.
TEST_F(Search_Test, Layouts_Save_Into_And_Open_From_Folders_With_Accented_Names) {
    const std::string Deja = Data_Folder + "d\u00e9j\u00e0/";
    const std::string Cafe = Data_Folder + "caf\u00e9/";
    std::filesystem::create_directories(std::filesystem::path(Deja));
    std::filesystem::create_directories(std::filesystem::path(Cafe));
    // The folder names are UTF-8 std::string; Text turns them into QString for comparison with
    // what the dialogs were given.
    const auto Text = [](const std::string& Utf8) { return QString::fromStdString(Utf8); };

    Grid_Frm& F = Open();
    Setup_Layout(20, 10);
    State.Layout.Draw_Pts.push_back({2.5f, 3.5f, 0});
    State.Shell.Cur_Dir = Cafe;
    State.Layout.Lay_Dir = Cafe;
    Script->Clear_Log();
    const std::string Saved = Deja + "champ.lyt";
    Script->Answer_File(Text(Saved));
    // The save dialog starts in Cur_Dir, the Cafe folder, but the file goes where the answer
    // points, in Deja.
    F.Mnu_Save_Click(1);
    EXPECT_TRUE(Script->Messages().empty());
    ASSERT_EQ(Script->Log().front().What, platform::Shown::Kind::Save_File);
    EXPECT_EQ(Script->Log().front().Text, Text(Cafe));
    EXPECT_TRUE(State.Layout.Lay_Saved);
    EXPECT_EQ(State.Layout.Layout_File, Saved);
    EXPECT_EQ(F.windowTitle(), Text("Layout - " + Saved));
    std::string Bytes;
    ASSERT_TRUE(Read_File_Content(Saved, Bytes));
    // The file holds exactly what the layout formats to.
    EXPECT_EQ(Bytes, Format_Layout_File(Layout_File_From(State.Layout)));

    // Opened from another folder: the lists go to the file of the layout's
    // old folder, the new folder becomes the data folder, and the question
    // for its missing list names it.
    const std::string Other = Cafe + "pr\u00e9.lyt";
    Put(Other, Bytes);
    // The layout's folder is now Deja, while the file opened lies in Cafe.
    State.Shell.Cur_Dir = Deja;
    State.Layout.Lay_Dir = Deja;
    State.Layout.Draw_Pts.assign(1, Draw_Point{});
    Script->Clear_Log();
    Script->Answer_File(Text(Other));
    // Yes answers the question about Cafe's missing list.
    Script->Answer(platform::Msg_Result::Yes);
    F.Mnu_Open_Click();
    ASSERT_EQ(State.Layout.Num_Pts(), 1);
    EXPECT_EQ(State.Layout.Draw_Pts[1].X, 2.5f);
    EXPECT_EQ(State.Layout.Layout_File, Other);
    EXPECT_EQ(State.Shell.Cur_Dir, Cafe);
    EXPECT_EQ(F.windowTitle(), Text("Layout - " + Other));
    // The lists go to the old folder's file before the data folder changes.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Deja + "sprinklers.ini")));
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.contains(Text(Cafe))) << Messages[0].Text.toStdString();
}

// Linux lets a file name hold double quotes, backslashes and control
// characters, which the list and layout files cannot: the search leaves such
// files out, so that what is picked and saved reads back whole.  The data
// folder's own name holds such characters too.
TEST_F(Search_Test, Names_The_Files_Cannot_Hold_Are_Not_Offered_And_Saved_Lists_Read_Back) {
    // The data folder's own name holds a double quote and a backslash.
    Data_Folder += "odd \"dir\"\\1/";
    std::filesystem::create_directories(std::filesystem::path(Data_Folder));
    State.Shell.Cur_Dir = Data_Folder;
    // Six profile names the files cannot carry: a quote, a backslash, a bell, a line break, and
    // two of escaped high bytes. Only good.prf is plain.
    for (const std::string Name : {"spray \"12\".prf", "rotor\\5.prf", "bell\a.prf",
                                   "line\nbreak.prf", "\xE4\xB8\xAD.prf", "bad\xFF.prf"}) {
        Profiles(Name, {"360"});
    }
    Profiles("good.prf", {"360"});
    Grid_Frm& F = Open();
    State.Layout.Spr_List_Texts[0] = {"KEPT"};
    State.Layout.Spr_Lists[0] = {{"kept.prf", 1}};
    F.Cmb_Sprs_GotFocus(3);
    int Offered = -1;
    // Every offered profile line is selected, so any bad name offered would land in the list.
    Script->On_Modal([&Offered](QDialog& D) {
        auto& S = dynamic_cast<Srch_Frm&>(D);
        Offered = S.Lst_Prfs->count();
        for (int I = 0; I < S.Lst_Prfs->count(); ++I) {
            S.Lst_Prfs->item(I)->setSelected(true);
        }
        S.Cmd_Close_Click();
        return 1;
    });
    F.Cmd_Srch_Click();
    EXPECT_EQ(Offered, 1);
    ASSERT_EQ(State.Layout.Spr_Lists[3].size(), 1u);
    EXPECT_EQ(State.Layout.Spr_Lists[3][0].File_Name, "good.prf");

    Setup_Layout(20, 10);
    // A head placed from the picked entry, so the layout file carries the name as well.
    Layout_Sprinkler Head;
    Head.Type_Index = 3;
    Head.Profile_File = State.Layout.Spr_Lists[3][0].File_Name;
    Head.Record_No = 1;
    State.Layout.Lay_Heads.push_back(Head);
    Script->Clear_Log();
    // The list and the layout are both written into the odd folder, and neither write may raise a
    // message.
    F.Save_Sprinkler_List(Data_Folder);
    Script->Answer_File(QString::fromStdString(Data_Folder + "field.lyt"));
    F.Mnu_Save_Click(1);
    EXPECT_TRUE(Script->Messages().empty());

    std::string List_Bytes;
    ASSERT_TRUE(Read_File_Content(Data_Folder + "sprinklers.ini", List_Bytes));
    const auto List = Parse_Sprinkler_List(List_Bytes);
    ASSERT_TRUE(std::holds_alternative<Sprinkler_List_Image>(List))
        << std::get<List_Parse_Failure>(List).Reason;
    const auto& Lists = std::get<Sprinkler_List_Image>(List);
    // List 0's entry, set by hand, survives beside the search's pick in list 3.
    EXPECT_EQ(Lists.Entries[0], (std::vector<Spr_List_Entry>{{"kept.prf", 1}}));
    EXPECT_EQ(Lists.Entries[3], (std::vector<Spr_List_Entry>{{"good.prf", 1}}));
    std::string Layout_Bytes;
    ASSERT_TRUE(Read_File_Content(Data_Folder + "field.lyt", Layout_Bytes));
    const auto Layout = Parse_Layout_File(Layout_Bytes);
    ASSERT_TRUE(std::holds_alternative<Layout_File_Image>(Layout))
        << std::get<Layout_Parse_Failure>(Layout).Reason;
    ASSERT_EQ(std::get<Layout_File_Image>(Layout).Lay_Heads.size(), 2u);
    // The second head is the one placed here, and it must name good.prf.
    EXPECT_EQ(std::get<Layout_File_Image>(Layout).Lay_Heads[1].Profile_File, "good.prf");
    // Names that are not UTF-8 are beyond the temporary folder's own clean-up.
    std::filesystem::remove_all(std::filesystem::path(Data_Folder));
}

} // namespace
} // namespace olpra
