// The grid window's Overlap command: its refusals, the water audit handed to
// its report dialog, and a head grid handed to the real overlap window of the
// program.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/numbers.h"
#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "grids/grid_overlap.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "support/profile_fixtures.h"
#include "views/densogram_frm.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

struct Grid_Spec {
    int Cols = 5;
    int Rows = 5;
    std::string Spacing = "2";
    std::string Code = "2";
    std::string Arc = "360";
    std::vector<std::string> Values; // row by row; empty: a hill around the middle
    std::string Audit;               // the 40-character record, or none
    std::string Head_Line;           // codes "0" and "9": "row,col"
};

std::string Pad(std::string S, std::size_t Width) {
    S.resize(Width, ' ');
    return S;
}

// The values of a head in the middle cell: wettest next to it, drier to the
// edge, a little wetter to the right so that the pattern is not even.
std::vector<std::string> Hill(int Cols, int Rows) {
    std::vector<std::string> Values;
    const int Mid_R = (Rows + 1) / 2;
    const int Mid_C = (Cols + 1) / 2;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            if (R == Mid_R && C == Mid_C) {
                Values.push_back("9999");
                continue;
            }
            const double D = std::hypot(R - Mid_R, C - Mid_C);
            const int V = std::max(0, static_cast<int>(600 - 90 * D)) + 15 * C;
            Values.push_back(std::to_string(V));
        }
    }
    return Values;
}

std::string Grid_Bytes(const Grid_Spec& G) {
    std::string Out = std::to_string(G.Cols) + "," + std::to_string(G.Rows) + "," + G.Spacing +
                      "\r\n" + G.Code + "\r\n";
    for (const std::string& Line :
         {Pad("R-1", 10), Pad("05/14/26", 8), Pad("", 40), Pad("ROTOR", 20), Pad("45", 9),
          Pad("3.5", 7), Pad("30", 4), Pad("12", 4), Pad("2", 4), Pad("#8", 20)}) {
        Out += Line + "\r\n";
    }
    for (const std::string& V : G.Values.empty() ? Hill(G.Cols, G.Rows) : G.Values) {
        Out += V + "\r\n";
    }
    for (const std::string& Line :
         {Pad(G.Arc, 4), Pad("1.5", 4), Pad("B2", 5), Pad("Test field", 20)}) {
        Out += Line + "\r\n";
    }
    Out += "07:45" + G.Audit + "\r\n";
    if (!G.Head_Line.empty()) {
        Out += G.Head_Line + "\r\n";
    }
    return Out;
}

void Put(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Layout 2 (Triangular), 50 between heads, 60 between laterals, offset 0.
const std::string Triangular_Audit =
    Pad("50", 10) + Pad("60", 10) + Pad("0", 10) + std::string(8, ' ') + " 2";

// ---- The plain parts ---------------------------------------------------------------

TEST(GridOverlapParts, TheAuditRecordGivesLayoutAndDistancesInTheDisplayUnits) {
    struct Case {
        std::string Record;
        std::int16_t Type;
        float Head, Lat, Offset;
    };
    for (const Case& C : {
             Case{Triangular_Audit, 2, 50, 60, 0},
             Case{Pad("12.5", 10) + Pad("7.25", 10) + Pad("3", 10) + Pad("", 8) + " 4", 4, 12.5f,
                  7.25f, 3},
             // The code is rounded, a half to the even number.
             Case{Pad("30", 10) + Pad("40", 10) + Pad("0", 10) + Pad("", 6) + " 2.5", 2, 30, 40, 0},
             Case{Pad("30", 10) + Pad("40", 10) + Pad("0", 10) + Pad("", 6) + " 4.5", 4, 30, 40, 0},
             // A record cut short leaves what is missing at 0.
             Case{Pad("30", 10) + "40", 0, 30, 40, 0},
         }) {
        // Shown as typed in the file's own units...
        Unit_State Units;
        Set_English_Units(Units);
        const Audit_Layout L = Parse_Audit_Record(C.Record, Units.Cur_Units);
        EXPECT_EQ(L.Spc_Type, C.Type) << C.Record;
        EXPECT_FLOAT_EQ(L.Head_Spc, C.Head) << C.Record;
        EXPECT_FLOAT_EQ(L.Lat_Spc, C.Lat) << C.Record;
        EXPECT_FLOAT_EQ(L.Offset_Dist, C.Offset) << C.Record;
        // ... and the feet of an English grid in metres under metric units.
        Set_Metric_Units(Units);
        const Audit_Layout M = Parse_Audit_Record(C.Record, Units.Cur_Units);
        EXPECT_EQ(M.Spc_Type, C.Type) << C.Record;
        EXPECT_FLOAT_EQ(M.Head_Spc, C.Head * 0.3048f) << C.Record;
        EXPECT_FLOAT_EQ(M.Lat_Spc, C.Lat * 0.3048f) << C.Record;
        EXPECT_FLOAT_EQ(M.Offset_Dist, C.Offset * 0.3048f) << C.Record;
    }
}

TEST(GridOverlapParts, OnlyAReorientedFileNameCarriesAPartCircle) {
    for (const char* Yes : {"a.dtm", "A.DTM", "b.Dtm", "c.dTm.dta", ".dtm"}) {
        EXPECT_TRUE(Is_Reoriented_Grid_Name(Yes)) << Yes;
    }
    for (const char* No : {"a.dta", "dtm.dta", "a.dt", "a_dtm.dta", ""}) {
        EXPECT_FALSE(Is_Reoriented_Grid_Name(No)) << No;
    }
}

TEST(GridOverlapParts, TheAuditDialogSitsByTheWindowsWidthAndTheScreensHeight) {
    EXPECT_EQ(Audit_Dialog_Position_Twips(12000, 7200), QPoint(3720, 1702));
    EXPECT_EQ(Audit_Dialog_Position_Twips(4561, 3798), QPoint(0, 2)); // 0.5 and 1.5 to even
    // A window or screen too small for the dialog keeps it on the screen.
    EXPECT_EQ(Audit_Dialog_Position_Twips(3000, 3000), QPoint(0, 0));
}

// ---- The command in the grid window ------------------------------------------------

class GridOverlap : public testing::Test {
protected:
    GridOverlap() : Fixed(test::Screen_640()) {
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        Folder = Dir.path().toStdString() + "/";
    }

    Full_Grids& Open() {
        State.Shell.Cur_Dir = Folder;
        Full_Grids_Services Services;
        Services.Overlap.Show_Overlap = [this](const std::string& In, const std::string& Name) {
            Overlaps.push_back(In + "|" + Name);
            Return_At_Overlap = State.Shell.Dialog_Return;
        };
        Services.Overlap.Print_Grid_Opts = [this](Program_State& S, const std::string& Path,
                                                  QWidget* Parent, QPoint Position) {
            Dialogs.push_back(Path);
            Dialog_Parent = Parent;
            Dialog_Position = Position;
            Spacing_At_Dialog = S.Spacing;
            Rows_At_Dialog = S.Grid.Grid_Rows;
            // The dialog leaves rates in the grid.
            S.Grid.Grid_Rows = 1;
        };
        Window = std::make_unique<Full_Grids>(State, Services);
        Window->resize(800, 600);
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    struct Said {
        QString Text, Title;
        bool operator==(const Said&) const = default;
    };
    std::vector<Said> Messages() {
        std::vector<Said> Out;
        for (const auto& M : Script->Messages()) {
            EXPECT_EQ(M.Icon, platform::Msg_Icon::Exclamation) << M.Text.toStdString();
            Out.push_back({M.Text, M.Title});
        }
        return Out;
    }

    platform::Fixed_Screen Fixed;
    QTemporaryDir Dir;
    std::string Folder;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Full_Grids> Window;
    std::vector<std::string> Overlaps;
    std::vector<std::string> Dialogs;
    std::int16_t Return_At_Overlap = -1;
    QWidget* Dialog_Parent = nullptr;
    QPoint Dialog_Position;
    Spacing_Inputs Spacing_At_Dialog;
    int Rows_At_Dialog = 0;
};

TEST_F(GridOverlap, EachGridGoesWhereItCanBeEvaluatedOrIsRefused) {
    struct Case {
        const char* Name;
        Grid_Spec Grid;
        const char* Message; // nullptr: handed on
        const char* Title;
        bool Audit_Dialog;
    };
    Grid_Spec Small{2, 2, "1.0", "2", "360", {"500", "9999", "250", "0"}, "", ""};
    Grid_Spec Small_Quarter = Small;
    Small_Quarter.Arc = "90";
    Grid_Spec Half;
    Half.Arc = "180";
    Grid_Spec No_Head = Half;
    No_Head.Code = "0";
    No_Head.Head_Line = "0,0";
    Grid_Spec Between = Half;
    Between.Code = "0";
    Between.Values.assign(25, "300");
    Between.Head_Line = "3,3";
    Grid_Spec No_Mark = Grid_Spec{};
    No_Mark.Values.assign(25, "300");
    Grid_Spec Audit_Small{2, 2, "1.0", "3", "360", {"500", "400", "250", "100"}, "", ""};
    Grid_Spec Audit_Record = Audit_Small;
    Audit_Record.Code = "6";
    Audit_Record.Audit = Triangular_Audit;

    const std::vector<Case> Cases = {
        {"small.dta", Small, "Radius is too small", "Overlap", false},
        {"quarter.dtm", Small_Quarter, nullptr, nullptr, false},
        {"half.dta", Half, "This file will need to be modified for overlaps", "Grid", false},
        {"half.dtm", Half, nullptr, nullptr, false},
        {"HALF2.DTM", Half, nullptr, nullptr, false},
        {"turned.Dtm.dta", Half, nullptr, nullptr, false},
        {"full.dta", Grid_Spec{}, nullptr, nullptr, false},
        {"between.dtm", Between, nullptr, nullptr, false},
        {"nohead.dtm", No_Head, "Grid file does not contain a head location", "Grid", false},
        {"nomark.dta", No_Mark, "Grid file does not contain a head location", "Grid", false},
        {"audit.dta", Audit_Small, "No audit information was entered", "Grid", false},
        {"audit2.dta", Audit_Record, nullptr, nullptr, true},
    };
    for (const Case& C : Cases) {
        Put(Folder + C.Name, Grid_Bytes(C.Grid));
    }
    Full_Grids& W = Open();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        W.Show_File(Folder, C.Name);
        ASSERT_EQ(State.Shell.Cur_File_Name, C.Name);
        Script->Clear_Log();
        Overlaps.clear();
        Dialogs.clear();
        State.Shell.Dialog_Return = 0;
        const Grid_State Shown = State.Grid;
        const Test_Info_Rec Shown_Test = State.Cur_Test;
        const float Shown_Radius = State.Profile.Radius_Throw;
        W.Toolbar1_ButtonClick(QStringLiteral("Overlap"));
        if (C.Message != nullptr) {
            EXPECT_EQ(Messages(), (std::vector<Said>{{QString::fromLatin1(C.Message),
                                                      QString::fromLatin1(C.Title)}}));
            EXPECT_EQ(Script->Beeps(), 1);
            EXPECT_TRUE(Overlaps.empty());
            EXPECT_TRUE(Dialogs.empty());
            EXPECT_EQ(State.Shell.Dialog_Return, 0);
            // A refusal leaves the grid the window shows.
            EXPECT_EQ(State.Grid.Cur_Grid, Shown.Cur_Grid);
            EXPECT_EQ(State.Grid.Grid_Rows, Shown.Grid_Rows);
            EXPECT_EQ(State.Grid.Grid_Cols, Shown.Grid_Cols);
            EXPECT_EQ(State.Grid.Head_Row, Shown.Head_Row);
            EXPECT_EQ(State.Grid.Head_Col, Shown.Head_Col);
            EXPECT_EQ(State.Cur_Test, Shown_Test);
            EXPECT_EQ(State.Profile.Radius_Throw, Shown_Radius);
            continue;
        }
        EXPECT_TRUE(Script->Messages().empty());
        if (C.Audit_Dialog) {
            EXPECT_TRUE(Overlaps.empty()) << "an audit never goes to the overlap window";
            EXPECT_EQ(Dialogs, (std::vector<std::string>{Folder + C.Name}));
        } else {
            EXPECT_TRUE(Dialogs.empty());
            EXPECT_EQ(Overlaps, (std::vector<std::string>{Folder + "|" + C.Name}));
            EXPECT_EQ(Return_At_Overlap, Dialog_Init_Overlap);
        }
    }
}

TEST_F(GridOverlap, TheWindowRefusesWhenNoFileIsSelected) {
    Put(Folder + "full.dta", Grid_Bytes(Grid_Spec{}));
    Full_Grids& W = Open();
    W.File1->setCurrentRow(-1);
    W.Show_Grid();
    ASSERT_TRUE(State.Shell.Cur_File_Name.empty());
    Script->Clear_Log();
    W.Grid_Overlap();
    EXPECT_EQ(Messages(),
              (std::vector<Said>{{QStringLiteral("No file selected"), QStringLiteral("Grid")}}));
    EXPECT_TRUE(Overlaps.empty());
}

TEST_F(GridOverlap, AFileThatCannotBeReadAgainIsReportedAndNothingIsHandedOn) {
    Put(Folder + "full.dta", Grid_Bytes(Grid_Spec{}));
    Grid_Spec Audit{2, 2, "1.0", "3", "360", {"500", "400", "250", "100"}, Triangular_Audit, ""};
    Put(Folder + "audit.dta", Grid_Bytes(Audit));
    Full_Grids& W = Open();
    for (const char* Name : {"full.dta", "audit.dta"}) {
        SCOPED_TRACE(Name);
        W.Show_File(Folder, Name);
        Put(Folder + Name, "5,5,2\r\n2\r\n"); // cut short since it was shown
        Script->Clear_Log();
        W.Grid_Overlap();
        const auto Shown = Messages();
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Text, QString::fromLatin1(Name) + QStringLiteral(" is not a Grid file"));
        EXPECT_EQ(Shown[0].Title, QStringLiteral("Olpra"));
        EXPECT_TRUE(Overlaps.empty());
        EXPECT_TRUE(Dialogs.empty());
        EXPECT_NE(State.Shell.Dialog_Return, Dialog_Init_Overlap);
    }
}

TEST_F(GridOverlap, AnAuditSetsItsLayoutOpensTheReportDialogAndIsShownAgain) {
    Grid_Spec Audit{4, 3, "10", "3", "360", std::vector<std::string>(12, "250"), Triangular_Audit,
                    ""};
    Put(Folder + "audit.dta", Grid_Bytes(Audit));
    Full_Grids& W = Open();
    ASSERT_FALSE(W.Is_Head_Grid());
    EXPECT_EQ(W.Mnu_Overlap->text(), QStringLiteral("S&tats"));
    const int Shown_Rows = State.Grid.Grid_Rows;
    State.Spacing = Spacing_Inputs{};
    W.Mnu_Overlap->trigger();
    ASSERT_EQ(Dialogs, (std::vector<std::string>{Folder + "audit.dta"}));
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Spacing_At_Dialog.Spc_Type, Triangular);
    EXPECT_FLOAT_EQ(Spacing_At_Dialog.Head_Spc, 50.0f);
    EXPECT_FLOAT_EQ(Spacing_At_Dialog.Lat_Spc, 60.0f);
    EXPECT_FLOAT_EQ(Spacing_At_Dialog.Offset_Dist, 0.0f);
    EXPECT_EQ(Rows_At_Dialog, 3) << "the dialog gets the grid as read";
    EXPECT_EQ(Dialog_Parent, &W);
    // 800 pixels wide on a 480-pixel screen at 96 dpi: 12000 and 7200 twips.
    EXPECT_EQ(Dialog_Position, QPoint(3720, 1702));
    // The window shows its grid again afterwards.
    EXPECT_EQ(State.Grid.Grid_Rows, Shown_Rows);
    EXPECT_EQ(State.Spacing.Spc_Type, Triangular) << "the layout stays for the next request";
    EXPECT_TRUE(Overlaps.empty());
}

TEST_F(GridOverlap, TheAuditsDistancesReachTheReportsInTheUnitsTheGridIsShownIn) {
    Grid_Spec English{4, 3, "10", "3", "360", std::vector<std::string>(12, "250"), Triangular_Audit,
                      ""};
    Grid_Spec Metric = English;
    Metric.Code = "6";
    Put(Folder + "english.dta", Grid_Bytes(English));
    Put(Folder + "metric.dta", Grid_Bytes(Metric));
    struct Case {
        bool Metric_Units;
        const char* Name;
        float Head, Lat; // the record holds 50 and 60 in the file's units
    };
    const Case Cases[] = {
        {false, "english.dta", 50, 60},
        {true, "english.dta", 15.24f, 18.288f},
        {false, "metric.dta", 50, 60},
        {true, "metric.dta", 50, 60},
    };
    Full_Grids& W = Open();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Name) + (C.Metric_Units ? " in metric" : " in English"));
        (C.Metric_Units ? W.Mnu_Metric : W.Mnu_English)->trigger();
        W.Show_File(Folder, C.Name);
        // Another window's record may have put its own units in force since.
        Set_English_Units(State.Units);
        Reset_Unit_Factors(State.Units);
        W.Mnu_Overlap->trigger();
        EXPECT_FLOAT_EQ(Spacing_At_Dialog.Head_Spc, C.Head);
        EXPECT_FLOAT_EQ(Spacing_At_Dialog.Lat_Spc, C.Lat);
    }
}

TEST_F(GridOverlap, TheRadiusOfThrowIsTheFilesOwnWhateverWasShownBefore) {
    // 5 x 5 with the head in the middle: half of five spacings.
    Grid_Spec Metric;
    Metric.Code = "5";
    Metric.Spacing = "1";
    Grid_Spec English;
    English.Code = "2";
    English.Spacing = "2";
    Put(Folder + "english.dta", Grid_Bytes(English));
    Put(Folder + "metric.dta", Grid_Bytes(Metric));
    struct Case {
        bool Metric_Units;
        const char* Before;
        const char* Name;
        float Radius; // metres for a metric file or under metric units, else feet
    };
    const std::vector<Case> Cases = {
        {true, "english.dta", "metric.dta", 2.5f},
        {true, "metric.dta", "english.dta", 1.524f},
        {false, "english.dta", "metric.dta", 2.5f},
        {false, "metric.dta", "english.dta", 5.0f},
    };
    Full_Grids& W = Open();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Name) + " after " + C.Before +
                     (C.Metric_Units ? " in metric units" : " in English units"));
        (C.Metric_Units ? W.Mnu_Metric : W.Mnu_English)->trigger();
        W.Show_File(Folder, C.Before);
        W.Show_File(Folder, C.Name);
        EXPECT_NEAR(State.Profile.Radius_Throw, C.Radius, 1e-4);
        Script->Clear_Log();
        Overlaps.clear();
        W.Toolbar1_ButtonClick(QStringLiteral("Overlap"));
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(Overlaps, (std::vector<std::string>{Folder + "|" + C.Name}));
    }
}

// ---- A head grid in the program ------------------------------------------------------

// The CU, DU, SC and rate text that the densogram window shows for the grid
// file at Path overlapped at Head x Lat feet, Rectangular, as the engine
// computes them from the measured grid.
QString Engine_Figures(const std::string& Path, float Head, float Lat) {
    Program_State E;
    E.Units.Unit_System = English_System;
    Set_English_Units(E.Units);
    EXPECT_FALSE(Load_Grid_File(Path, E));
    const Measured_Grid Measured = Keep_Measured_Grid(E.Grid);
    E.Spacing.Spc_Type = Rectangular;
    E.Spacing.Head_Spc = Head;
    E.Spacing.Lat_Spc = Lat;
    E.Spacing.Data_Source = Source_Full_Grid;
    EXPECT_EQ(Prepare_Grid_Pattern(Measured, E.Grid, E.Spacing, E.Profile, E.Units.Cur_Units,
                                   E.Cur_Test, {}),
              Overlap_Status::Ok);
    Calc_Grid_Stats(E.Grid, E.Stats, E.Hist);
    E.Stats.Win_Cells = SC_Window_Cells(Head, Lat, E.Grid.Mirror_Cols, E.Grid.Grid_Cols, 5);
    Calc_Overlap_SC(E.Grid, E.Spacing, E.Cur_Test, E.Stats);
    EXPECT_GT(E.Stats.Stat_CU, 0.1f);
    EXPECT_LT(E.Stats.Stat_CU, 0.99f) << "an uneven pattern tells grids apart";
    return QStringLiteral("CU = ") +
           QString::fromStdString(Format_Pattern(E.Stats.Stat_CU, "##0%")) +
           QStringLiteral("  DU = ") +
           QString::fromStdString(Format_Pattern(E.Stats.Stat_DU, "##0%")) +
           QStringLiteral("|Sched. Coeff. (5%): ") +
           QString::fromStdString(Format_Pattern(E.Stats.Stat_SC, "#0.0"));
}

TEST(GridOverlapInProgram, AHeadGridOpensTheOverlapWindowWhoseDensogramShowsTheEnginesCU) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString() + "/";
    Grid_Spec A;
    A.Cols = 11;
    A.Rows = 11;
    Grid_Spec B = A;
    B.Values = Hill(11, 11);
    for (std::size_t I = 0; I < B.Values.size(); I += 3) {
        if (B.Values[I] != "9999") {
            B.Values[I] = "40";
        }
    }
    Put(Folder + "a.dta", Grid_Bytes(A));
    Put(Folder + "b.dta", Grid_Bytes(B));

    platform::Fixed_Screen Fixed(test::Screen_640());
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program.Program_Folder = Folder;
    Program.Program_Drive = "/";
    Program_State State;
    platform::Memory_Settings_Store Store;
    Read_Settings(State.Settings, Store, Program);
    State.Units.Unit_System = English_System;
    AboutBox About;
    TEMBRIKA Main(State, Store, Program, QString());
    Register_Working_Windows(Main, State);
    Main.MDIForm_Load({QStringLiteral("olpra"), QString::fromStdString(Folder + "a.dta")}, &About);

    auto Child = [&Main]<typename T>(T*) -> T* {
        for (platform::Mdi_Form* F : Main.Children()) {
            if (auto* W = dynamic_cast<T*>(F)) {
                return W;
            }
        }
        return nullptr;
    };
    Full_Grids* Grids = Child(static_cast<Full_Grids*>(nullptr));
    ASSERT_NE(Grids, nullptr);
    ASSERT_EQ(State.Shell.Cur_File_Name, "a.dta");

    struct Step {
        const char* Name;
        const char* Spacing;
    };
    Overlap* Window = nullptr;
    for (const Step& S : {Step{"a.dta", "20"}, Step{"b.dta", "24"}, Step{"a.dta", "16"}}) {
        SCOPED_TRACE(S.Name);
        Main.Show_Child(Grids);
        Grids->Show_File(Folder, S.Name);
        ASSERT_EQ(State.Shell.Cur_File_Name, S.Name);
        if (Window != nullptr) {
            // Wherever the user left it, it comes back to the corner.
            Window->Sub_Window()->move(40, 30);
        }
        Grids->Toolbar1_ButtonClick(QStringLiteral("Overlap"));
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();

        Window = Child(static_cast<Overlap*>(nullptr));
        ASSERT_NE(Window, nullptr);
        EXPECT_EQ(Main.Active_Child(), Window);
        EXPECT_EQ(Window->Sub_Window()->pos(), QPoint(0, 0));
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing) << "the window took the request";
        EXPECT_EQ(Window->Source().Kind, Source_Full_Grid);
        EXPECT_EQ(Window->Source().Data_File, S.Name);
        EXPECT_EQ(Window->Source().Grid_Path(), Folder + S.Name);
        ASSERT_TRUE(Window->Source().Measured);
        EXPECT_EQ(Window->Source().Measured->Grid_Rows, 11) << "the grid as measured";
        // Rectangular at the radius of throw: 11 cells of 2 feet, halved.
        EXPECT_EQ(Window->Txt_Spc_Param[1]->text(), QStringLiteral("11.0"));
        EXPECT_EQ(Window->Txt_Spc_Param[2]->text(), QStringLiteral("11.0"));
        EXPECT_TRUE(Window->windowTitle().startsWith(QStringLiteral("Overlap - ROTOR B2 #8 @ ")))
            << Window->windowTitle().toStdString();
        EXPECT_TRUE(Window->Mnu_Save->isEnabled()) << "the overlap grid can be exported";

        Window->Txt_Spc_Param[1]->setText(QString::fromLatin1(S.Spacing));
        Window->Txt_Spc_Param[2]->setText(QString::fromLatin1(S.Spacing));
        Window->Toolbar3_ButtonClick(QStringLiteral("Densogram"));
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        Densogram_Frm* Densogram = nullptr;
        for (platform::Mdi_Form* F : Main.Children()) {
            if (auto* D = dynamic_cast<Densogram_Frm*>(F);
                D != nullptr && Main.Active_Child() == D) {
                Densogram = D;
            }
        }
        ASSERT_NE(Densogram, nullptr);
        const QString Line = Densogram->Lbl_Stats->text();
        const QStringList Expected =
            Engine_Figures(Folder + S.Name, std::stof(S.Spacing), std::stof(S.Spacing))
                .split(QLatin1Char('|'));
        EXPECT_TRUE(Line.startsWith(Expected[0])) << Line.toStdString();
        EXPECT_TRUE(Line.contains(Expected[1])) << Line.toStdString();

        // Back in the overlap window, which reads its grid file again: the
        // next densogram starts from the measured grid, not from the
        // pattern the last one left.
        Main.Show_Child(Window);
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(Window->Txt_Spc_Param[1]->text(), QString::fromLatin1(S.Spacing));
        EXPECT_EQ(Window->Source().Grid_Path(), Folder + S.Name);
        Window->Toolbar3_ButtonClick(QStringLiteral("Densogram"));
        ASSERT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        ASSERT_NE(Main.Active_Child(), Window);
        const auto* Again = dynamic_cast<Densogram_Frm*>(Main.Active_Child());
        ASSERT_NE(Again, nullptr);
        EXPECT_TRUE(Again->Lbl_Stats->text().startsWith(Expected[0]))
            << Again->Lbl_Stats->text().toStdString();
    }
    Main.Close_All_Children();
}

} // namespace
} // namespace olpra
