// A layout window for tests: a program state in English units, scripted
// dialogs, temporary folders for the user's list file, the program folder
// and the data folder, the window made and loaded, and a layout of a given
// size put into the drawing phase as a new layout is.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "layout/grid_frm.h"
#include "layout/layout_phases.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace olpra::test {

class Grid_Frm_Fixture : public testing::Test {
protected:
    Grid_Frm_Fixture() {
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        User_List_Folder = Folder_Of(User_Dir);
        Program_Folder = Folder_Of(Program_Dir);
        Data_Folder = Folder_Of(Data_Dir);
        State.Shell.Cur_Dir = Data_Folder;
    }

    static std::string Folder_Of(const QTemporaryDir& Dir) {
        return Dir.path().toStdString() + "/";
    }

    // Writes Bytes to Path exactly as given.
    static void Put(const std::string& Path, const std::string& Bytes) {
        std::ofstream Out(Path, std::ios::binary);
        Out << Bytes;
    }

    // The services the window gets; tests may change them before Open().
    Grid_Frm_Services Make_Services() {
        Grid_Frm_Services S;
        S.Show_Profiles = [this] { Calls.push_back("profiles"); };
        S.Show_Full_Grids = [this] { Calls.push_back("grids"); };
        S.Show_Comparison = [this] { Calls.push_back("comparison"); };
        S.Show_About = [this] { Calls.push_back("about"); };
        S.Show_Help = [this](std::int16_t Index) {
            Calls.push_back("help " + std::to_string(Index));
        };
        S.Choose_Data_Dir = [this] {
            Calls.push_back("data dir");
            if (Chosen_Data_Dir.empty()) {
                return false;
            }
            State.Shell.Cur_Dir = Chosen_Data_Dir;
            return true;
        };
        S.User_List_Folder = User_List_Folder;
        S.Program_Folder = Program_Folder;
        S.Make_Printer = Make_Printer;
        return S;
    }

    // Makes the window, shows it at 900 x 700 and loads it.
    Grid_Frm& Open() {
        Window = std::make_unique<Grid_Frm>(State, Make_Services());
        Window->resize(900, 700);
        Window->show();
        Window->Form_Load();
        return *Window;
    }

    // Puts a W x H layout at Point points into the drawing phase as New
    // does after the grid-size dialog: an empty drawing, no heads, not
    // saved, never saved; Set_Mode, the canvas sized and drawn and shown
    // with its strip, the window laid out.
    void Setup_Layout(int W, int H, int Point = 10) {
        Layout_State& L = State.Layout;
        L.Lay_Width = W;
        L.Lay_Height = H;
        L.Point_Size = static_cast<std::int16_t>(Point);
        L.Set_Point_Size = static_cast<std::int16_t>(Point);
        L.Draw_Pts.assign(1, Draw_Point{});
        L.Poly_Info.assign(1, Poly_Pair{});
        L.Num_Poly = 0;
        L.Lay_Heads.assign(1, Layout_Sprinkler{});
        L.Head_Info.assign(1, Spr_Report_Rec{});
        L.Dens_View = false;
        L.Place_Phase = false;
        L.Layout_File.clear();
        L.Lay_Saved = false;
        L.Layout_Open = true;
        L.Grid_Resize = false;
        Grid_Frm& F = *Window;
        F.Set_Mode();
        F.Size_Layout_Grid();
        F.Draw_Grid();
        F.Draw_Polygons();
        F.Draw_Sprinklers();
        F.Apply_Phase(static_cast<int>(Layout_Phase::Drawing));
        F.Enable_Layout_Commands(true);
        F.Pic_Grid->show();
        F.Form_Resize();
        QApplication::processEvents();
    }

    QTemporaryDir User_Dir;
    QTemporaryDir Program_Dir;
    QTemporaryDir Data_Dir;
    std::string User_List_Folder;
    std::string Program_Folder;
    std::string Data_Folder;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Grid_Frm> Window;
    // What the services were asked for, in order.
    std::vector<std::string> Calls;
    // The folder the data-folder dialog answers with; empty: it is
    // cancelled.
    std::string Chosen_Data_Dir;
    // The printer the window's reports go to; empty: the default printer.
    Make_Printer_Fn Make_Printer;
};

} // namespace olpra::test
