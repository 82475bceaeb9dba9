// The whole program at a starting point that the tests of what its commands
// do to one another start from: the main window with its grid window (an
// English and a metric grid file in its folder), its layout window (one of
// two layouts open) and its profile window (a file of two records), every
// print going to PDF files in a temporary folder.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLatin1String>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/layout_state.h"
#include "comparison/rqk_frm.h"
#include "engine/units.h"
#include "grids/full_grids.h"
#include "grids/grid_export.h"
#include "grids/grid_file.h"
#include "grids/grid_print_dialogs.h"
#include "layout/grid_frm.h"
#include "layout/layout_file.h"
#include "layout/sprinkler_list.h"
#include "layout_eval/sc_frm.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"
#include "support/window_call.h"

namespace olpra::test {

namespace fs = std::filesystem;

// ---- The files of the starting point ------------------------------------------

inline void Put(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// A grid of Size x Size cans around a head in the middle cell (type code
// Code: "2" English, "5" metric), wet to the edge; Arc its sprinkler's arc.
// Without a head the middle cell holds a catch like its neighbours.  The
// cans next to the head catch Wettest, and 60 less at each step outward.
inline std::string Grid_File(const std::string& Code, float Catch_Spc, const std::string& Name,
                             const std::string& Arc = "360", bool Head = true, int Wettest = 900) {
    const int Size = 9;
    Grid_File_Image G;
    G.Grid_Rows = Size;
    G.Grid_Cols = Size;
    G.Catch_Spc = Catch_Spc;
    G.Grid_Type_Code = Code;
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Record_Number, "1");
    G.Info.Set(Test_Field::Sprinkler_Name, Name);
    G.Info.Set(Test_Field::Sprinkler_Model, "G1");
    G.Info.Set(Test_Field::Nozzle_Size, "N4");
    G.Info.Set(Test_Field::Base_Pressure, "40");
    G.Info.Set(Test_Field::Flow_Rate, "3.0");
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, Arc);
    G.Info.Set(Test_Field::Testing_Facility, "Lab");
    const int Mid = (Size + 1) / 2;
    for (int R = 1; R <= Size; ++R) {
        for (int C = 1; C <= Size; ++C) {
            const int Far = std::abs(R - Mid) + std::abs(C - Mid);
            G.Values.push_back(static_cast<float>(Head && Far == 0 ? 9999 : Wettest - 60 * Far));
        }
    }
    if (Head) {
        G.Head_Row = static_cast<std::int16_t>(Mid);
        G.Head_Col = static_cast<std::int16_t>(Mid);
    }
    return Format_Grid_File(G);
}

inline Test_Info_Rec Named_Profile_Record(const std::string& Name, const std::string& Flow) {
    Test_Info_Rec R = Profile_Record("360", Flow);
    R.Set(Test_Field::Sprinkler_Name, Name);
    return R;
}

// A 20 x 14 layout of 1-foot units: a bordered area and heads of the
// profile file's record Record at its corners, in the placing phase.
inline std::string Layout_File(std::int16_t Record, float Radius) {
    Layout_State Lay;
    Lay.Lay_Width = 20;
    Lay.Lay_Height = 14;
    Lay.Set_Point_Size = 10;
    Lay.Point_Size = 10;
    Lay.Divisions = 1;
    Lay.Unit_Length = 1;
    Lay.Poly_Info = {{4, Tool_Bordered_Polygon}, {1, 1}, {19, 1}, {19, 13}, {1, 13}, {1, 1}};
    Lay.Num_Poly = 1;
    const auto Head = [&](float X, float Y, float Start) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = Y;
        H.Type_Index = Quarter_Circle;
        H.Shape1 = Start;
        H.Shape2 = Start + Lay_Pi / 2;
        H.Profile_File = "rotors.prf";
        H.Record_No = Record;
        H.Radius = Radius;
        H.Description = "ROTOR";
        Lay.Lay_Heads.push_back(H);
    };
    Head(1, 1, 0);
    Head(19, 1, Lay_Pi / 2);
    Head(19, 13, Lay_Pi);
    Head(1, 13, 3 * Lay_Pi / 2);
    Lay.Place_Phase = true;
    return Format_Layout_File(Layout_File_From(Lay));
}

// Every type's list offers the two records of the profile file, the first
// selected.
inline std::string Sprinkler_List_File() {
    Layout_State Lay;
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto S = static_cast<std::size_t>(T);
        Lay.Spr_Lists[S] = {{"rotors.prf", 1}, {"rotors.prf", 2}};
        Lay.Spr_List_Texts[S] = {"ROTOR", "SPRAY"};
        Lay.Spr_Types[S].Sel_Index = 0;
    }
    return Format_Sprinkler_List(Sprinkler_List_From(Lay));
}

inline Compare_Entry Entry(const std::string& Description, float SC, std::int16_t Type) {
    Compare_Entry E;
    E.Description = Description;
    E.Spacing_Text = "40.0 x 40.0";
    E.SC = SC;
    E.SC_Window_Text = " (5%)";
    E.System_Type = Type;
    return E;
}

inline platform::Screen_Metrics Screen_1280() {
    platform::Screen_Metrics M;
    M.Dpi_X = M.Dpi_Y = 96;
    M.Screen = QRect(0, 0, 1280, 1024);
    M.Work_Area = QRect(0, 0, 1280, 1024);
    return M;
}

// An evaluation that no window has: units with marks of their own, a record,
// profile, spacing, grid, statistics and SC window found nowhere else.  The
// shared state holds it between events, so that a read outside the window's
// own evaluation shows as a wrong figure.
inline Kept_Evaluation Poisoned_Evaluation(const Kept_Evaluation& From) {
    Kept_Evaluation P = From;
    Unit_State Units;
    Set_Metric_Units(Units);
    P.Units = Units;
    P.Units.Unit_System = Metric_System;
    P.Units.Value_Round = 7;
    P.Units.Cur_Units.Dist_Mark = "?";
    P.Units.Cur_Units.Press_Unit = "P?!";
    P.Units.Cur_Units.Rate_Unit = " ~~/~h";
    P.Units.Cur_Units.Dist_Factor = 7.7f;
    P.Units.Cur_Units.Depth_Factor = 7.7f;
    P.Units.Cur_Units.Press_Factor = 7.7f;
    P.Cur_Test.Bytes.fill(' ');
    P.Cur_Test.Set(Test_Field::Record_Number, "77");
    P.Cur_Test.Set(Test_Field::Sprinkler_Name, "POISON");
    P.Cur_Test.Set(Test_Field::Base_Pressure, "77");
    P.Cur_Test.Set(Test_Field::Degree_Of_Arc, "77");
    P.Profile.Catch_Vals.fill(0.777f);
    P.Profile.Num_Catch = 7;
    P.Profile.Catch_Spc = 7.7f;
    P.Profile.Leg_Extent = 53.9f;
    P.Profile.Radius_Throw = 77;
    P.Spacing.Spc_Type = Triangular;
    P.Spacing.Head_Spc = 77;
    P.Spacing.Lat_Spc = 66.7f;
    P.Spacing.Offset_Dist = 38.5f;
    P.Spacing.Data_Source = Source_Full_Grid;
    P.Grid.Grid_Rows = 7;
    P.Grid.Grid_Cols = 7;
    P.Grid.Cur_Grid.Redim(0, 7, 0, 7, 0.777f);
    P.Grid.Row_Catch_Spc = 7.7f;
    P.Grid.Col_Catch_Spc = 7.7f;
    P.Grid.Grid_Type_Code = "6";
    P.Grid.Built_From.reset();
    P.Stats.Stat_Mean = 0.777f;
    P.Stats.Stat_Min = 0.077f;
    P.Stats.Stat_Max = 7.7f;
    P.Stats.Stat_CU = 0.17f;
    P.Stats.Stat_DU = 0.07f;
    P.Stats.Stat_SC = 7.7f;
    P.Hist.Hist_Classes.assign(7, 7.0f);
    P.Hist.Hist_Max = 7;
    P.Hist.Hist_Top = 7;
    P.Hist.Hist_Cells = 77;
    P.Reports.Data_Max = 0.777f;
    P.Reports.Dens_Scale = 77;
    P.Reports.Dens_Cell_Size = 7;
    P.Settings.SC_Window_Pct = 7;
    return P;
}

inline void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// ---- The program at the starting point ---------------------------------------------

class World {
public:
    // Runs Call as an event delivered to Receiver (a window, or anything in
    // one) runs: under the evaluation of Receiver's window.
    template <typename Call_Fn> auto As(QObject& Receiver, Call_Fn&& Call) {
        return Deliver(Receiver, std::forward<Call_Fn>(Call));
    }

    World() : Fixed_(Screen_1280()) {
        const std::string Root = Dir.path().toStdString() + "/";
        Data = Root + "data/";
        Program_Folder = Root + "program/";
        fs::create_directories(Data);
        fs::create_directories(Program_Folder);
        Put(Data + "english.dta", Grid_File("2", 2.0f, "ENGLISH"));
        Put(Data + "metric.dta", Grid_File("5", 0.6f, "METRIC"));
        test::Write_Profile_File(Data + "rotors.prf", {Named_Profile_Record("ROTOR", "3.5"),
                                                       Named_Profile_Record("SPRAY", "2.0")});
        Put(Data + "first.lyt", Layout_File(1, 40));
        Put(Data + "second.lyt", Layout_File(2, 40));
        Put(Data + Sprinkler_List_Name, Sprinkler_List_File());
        Put(Program_Folder + Sprinkler_List_Name, Sprinkler_List_File());

        // Every print goes to PDF files in the temporary folder.
        const QString Pdf = QString::fromStdString(Root + "print.pdf");
        platform::Printer_Canvas::Set_Pdf_Output(platform::Shared_Printer(), Pdf);
        platform::Shared_Pdf_Files().Chosen(Pdf);

        Program.Program_Folder = Program_Folder;
        Program.Program_Drive = "/";
        Read_Settings(State.Settings, Store, Program);
        // The data folder the user keeps.
        State.Settings.Init_Dir = Data;
        Switch = std::make_unique<platform::Evaluation_Switch>(State);
        Main = std::make_unique<TEMBRIKA>(State, Store, Program, QString());
        Switch->Set_Main(Main.get());
        Register_Working_Windows(*Main, State);
        As(*Main, [this] {
            Main->MDIForm_Load({QStringLiteral("olpra")}, &About_);
            Main->Open_Working_Window(Startup_Window::Profiles);
        });
        Settle();
        Script->Answer_File(QString::fromStdString(Data + "rotors.prf"));
        As(Profile_Window(), [this] { Profile_Window().Open_Profile_File(true, 0); });
        As(*Main, [this] {
            Main->Open_Working_Window(Startup_Window::Full_Grids);
            Main->Open_Working_Window(Startup_Window::Layout);
        });
        Script->Answer_File(QString::fromStdString(Data + "first.lyt"));
        As(Layout(), [this] { Layout().Mnu_Open_Click(); });
        Settle();
        // Between events the shared state holds what no window has.
        Switch->Set_Between(Poisoned_Evaluation(Evaluation_Of(State)));
    }

    // What the evaluation of Window holds, in force or not.
    Kept_Evaluation Evaluation_Of_Window(const QObject& Window) const {
        return Switch->Evaluation_Of_Window(&Window);
    }

    ~World() {
        // No save question on the way out.
        State.Layout.Lay_Saved = true;
        As(*Main, [this] { Main->Close_All_Children(); });
        Settle();
        Main.reset();
        Settle();
        Switch.reset();
    }

    template <typename T> T* Find() const {
        for (platform::Mdi_Form* F : Main->Children()) {
            if (auto* W = dynamic_cast<T*>(F)) {
                return W;
            }
        }
        return nullptr;
    }
    template <typename T> T& Get() const {
        T* W = Find<T>();
        if (W == nullptr) {
            throw std::runtime_error(std::string("no window ") + typeid(T).name());
        }
        return *W;
    }
    Full_Grids& Grids() const { return Get<Full_Grids>(); }
    Grid_Frm& Layout() const { return Get<Grid_Frm>(); }
    Profiles& Profile_Window() const { return Get<Profiles>(); }

    // The PDF files the prints have written so far.
    int Pdf_Count() const {
        int Count = 0;
        for (const auto& Entry : fs::directory_iterator(Dir.path().toStdString())) {
            Count += Entry.path().extension() == ".pdf" ? 1 : 0;
        }
        return Count;
    }
    int Pdfs_Before = 0;

    bool Shown(const QString& Text) {
        for (const platform::Shown& S : Script->Messages()) {
            if (S.Text.contains(Text)) {
                return true;
            }
        }
        return false;
    }

    // Steps that the activation of the command's window would undo (a mode
    // or view that showing the window's file again leaves), run after it.
    std::function<void()> Once_Active;

    void Activate(platform::Mdi_Form& Form) {
        As(*Main, [&] { Main->Show_Child(&Form); });
        Settle();
    }

    // The profile window with its record Number (from 1) chosen alone.
    Profiles& Choose_Record(int Number) {
        Profiles& P = Profile_Window();
        Activate(P);
        As(P, [&P, Number] {
            QTreeWidgetItem* Item = P.Lst_Recs->topLevelItem(Number - 1);
            P.Lst_Recs->setCurrentItem(Item);
            P.Lst_Recs->clearSelection();
            Item->setSelected(true);
            P.Lst_Recs_Click();
        });
        Settle();
        return P;
    }

    // Metric units and a 10 % SC window, chosen from the main window's
    // menus (for its active child).
    void Choose_Non_Defaults() {
        As(*Main, [this] {
            Main->Temp_Metric_Click();
            Main->Mnu_SC_Click(10);
        });
    }

    // The overlap window on record 1 of the profile file, Rectangular, 40 x
    // 40 typed in.
    Overlap& Profile_Overlap() {
        Activate(Profile_Window());
        As(Profile_Window(),
           [this] { Profile_Window().Toolbar1_ButtonClick(QStringLiteral("Overlap")); });
        Settle();
        Overlap& W = Get<Overlap>();
        As(W, [&W] {
            W.Toolbar1_ButtonClick(QStringLiteral("Rectangular"));
            W.Txt_Spc_Param[1]->setText(QStringLiteral("40"));
            W.Txt_Spc_Param[2]->setText(QStringLiteral("40"));
        });
        return W;
    }

    // The result window the overlap window's command Key opened.
    template <typename T> T& Overlap_Result(const QString& Key) {
        Overlap& W = Profile_Overlap();
        As(W, [&W, &Key] {
            if (Key == QLatin1String("Plot")) {
                W.Cmd_Plot_Click();
            } else {
                W.Toolbar3_ButtonClick(Key);
            }
        });
        Settle();
        return Get<T>();
    }

    // A finished search from the overlap window: heads 30 to 40 by 5,
    // laterals 30.
    Multi_Spc& Search() {
        Run_Search(Profile_Overlap());
        return Get<Multi_Spc>();
    }

    // The multiple-spacing dialog of the overlap window W filled in and
    // run to its end.
    void Run_Search(Overlap& W) {
        As(W, [&W] {
            W.Txt_Spc_Param[1]->setText(QStringLiteral("30"));
            W.Txt_Spc_Param[2]->setText(QStringLiteral("30"));
            W.Show_Multi_Spacing();
        });
        Multi_Spc_Params* D = nullptr;
        for (QWidget* Top : QApplication::topLevelWidgets()) {
            for (auto* Found : Top->findChildren<Multi_Spc_Params*>()) {
                if (!Found->Unloaded()) {
                    D = Found;
                }
            }
            if (auto* Self = qobject_cast<Multi_Spc_Params*>(Top); Self && !Self->Unloaded()) {
                D = Self;
            }
        }
        if (D == nullptr) {
            throw std::runtime_error("no multiple-spacing dialog");
        }
        const std::array<const char*, 10> Values{"", "30", "30", "", "5", "", "", "40", "30", ""};
        As(*D, [D, &Values] {
            for (int K = 1; K <= 9; ++K) {
                D->Txt_Params[static_cast<std::size_t>(K)]->setText(
                    QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
            }
            D->Cmd_Begin->click();
        });
        Settle();
    }

    // Every sprinkler type's list on a record of the profile file, each
    // selected, and the full-circle tool chosen, as the layout window's
    // lists and tool strip leave them.
    void Select_Sprinklers() {
        Layout_State& L = State.Layout;
        for (int T = 0; T < Spr_Type_Count; ++T) {
            const auto S = static_cast<std::size_t>(T);
            L.Spr_Lists[S] = {{"rotors.prf", 1}, {"rotors.prf", 2}};
            L.Spr_List_Texts[S] = {"ROTOR", "SPRAY"};
        }
        Grid_Frm& F = Layout();
        As(F, [&F] {
            for (int T = 0; T < Spr_Type_Count; ++T) {
                QComboBox* Box = F.Cmb_Sprs[static_cast<std::size_t>(T)];
                Box->clear();
                Box->addItems({QStringLiteral("ROTOR"), QStringLiteral("SPRAY")});
                Box->setCurrentIndex(0);
                F.Cmb_Sprs_Click(T);
            }
            F.Mnu_Spr_Click(Full_Circle);
        });
        Settle();
    }

    // The layout's densogram view.
    void Layout_Densogram() {
        Grid_Frm& F = Layout();
        Activate(F);
        As(F, [&F] { F.Cmd_Close_Click(); });
        Settle();
    }

    platform::Scoped_Script Script;
    QTemporaryDir Dir;
    std::unique_ptr<platform::Evaluation_Switch> Switch;
    std::string Data;
    std::string Program_Folder;
    Program_State State;
    std::unique_ptr<TEMBRIKA> Main;

private:
    platform::Fixed_Screen Fixed_;
    Program_Folder_Info Program;
    platform::Memory_Settings_Store Store;
    AboutBox About_;
};

// Answers the grid print dialog: the listing and/or the densogram, Print.
inline void Answer_Grid_Print(World& W, bool Listing, bool Densogram) {
    W.Script->On_Modal([Listing, Densogram](QDialog& D) {
        auto& P = dynamic_cast<Print_Grid_File&>(D);
        P.Chk_Prt_Grid->setChecked(Listing);
        P.Chk_Prt_Dens->setChecked(Densogram);
        P.Txt_Sub_Head->setText(QStringLiteral("Field 1"));
        P.Cmd_Print_Click();
        return static_cast<int>(QDialog::Accepted);
    });
}

// Answers the export dialog with a text file in the data folder.
inline void Answer_Export(World& W, const std::string& Name) {
    const QString Path = QString::fromStdString(W.Data + Name);
    W.Script->On_Modal([Path](QDialog& D) {
        auto& E = dynamic_cast<Save_Grid_Excel&>(D);
        E.Txt_File_Name->setText(Path);
        E.Export_Text_File();
        return static_cast<int>(QDialog::Accepted);
    });
}

inline void Answer_Layout_SC(World& W, const QString& Area) {
    W.Script->On_Modal([Area](QDialog& D) {
        auto& S = dynamic_cast<SC_Frm&>(D);
        S.Txt_Window->setText(Area);
        S.Cmd_OK_Click();
        return static_cast<int>(QDialog::Accepted);
    });
}

// The comparison window on a list of three systems, its costs typed in.
inline platform::Mdi_Form& Comparing(World& W) {
    W.State.Compare.Compare_List = {Compare_Entry{}, Entry("Old heads", 1.6f, Rectangular),
                                    Entry("New heads", 1.2f, Triangular),
                                    Entry("Layout", 1.3f, Layout_System_Type)};
    W.State.Compare.Compare_Count = 3;
    W.As(*W.Main, [&W] { W.Main->Open_Working_Window(Startup_Window::Comparison); });
    Settle();
    RQK_Frm& R = W.Get<RQK_Frm>();
    W.As(R, [&R] {
        R.Txt_Old[0]->setText(QStringLiteral("2500"));
        R.Txt_Old[1]->setText(QStringLiteral("4000"));
        R.Txt_Old[2]->setText(QStringLiteral("8"));
        R.ListEx1->setCurrentItem(R.ListEx1->topLevelItem(0));
        R.ListEx1_Click();
        R.ListEx2->setCurrentItem(R.ListEx2->topLevelItem(1));
        R.ListEx2_Click();
    });
    return R;
}

inline RQK_Frm& Comparison_Window(World& W) {
    return W.Get<RQK_Frm>();
}

} // namespace olpra::test
