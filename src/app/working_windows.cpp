#include "app/working_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/data_dir.h"
#include "app/tembrika.h"
#include "comparison/rqk_frm.h"
#include "engine/grid_pattern.h"
#include "grids/full_grids.h"
#include "grids/grid_export.h"
#include "grids/grid_file.h"
#include "layout/grid_frm.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/settings_store.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window.h"

namespace olpra {

void Register_Working_Windows(TEMBRIKA& Main, Program_State& State) {
    auto Profile_Window = std::make_shared<QPointer<Profiles>>();
    auto Overlap_Window = std::make_shared<QPointer<Overlap>>();
    auto Grid_Window = std::make_shared<QPointer<Full_Grids>>();
    // The openers refer to one another: the grid window's opener holds the
    // profile window's, which reaches back without holding it (no cycle).
    auto Layout_Window = std::make_shared<QPointer<Grid_Frm>>();
    auto Show_Full_Grids = std::make_shared<std::function<void()>>();
    auto Show_Layout = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> Layout_Opener = Show_Layout;
    const auto Open_Layout = [Layout_Opener] {
        if (const auto Open = Layout_Opener.lock()) {
            (*Open)();
        }
    };
    auto Open_Profiles = std::make_shared<std::function<void()>>();

    const std::weak_ptr<std::function<void()>> Grids_Opener = Show_Full_Grids;
    const auto Open_Grids = [Grids_Opener] {
        if (const auto Open = Grids_Opener.lock()) {
            (*Open)();
        }
    };

    // The comparison window exists once: made and loaded the first time it
    // is shown, brought forward after that, made anew after it was closed.
    // Its openers of the other windows reach them without holding them.
    auto Comparison_Window = std::make_shared<QPointer<RQK_Frm>>();
    const std::weak_ptr<std::function<void()>> Profiles_Opener = Open_Profiles;
    const auto Show_Comparison = [&Main, &State, Comparison_Window, Profiles_Opener, Open_Grids,
                                  Open_Layout] {
        if (!Comparison_Window->isNull()) {
            Main.Show_Child(*Comparison_Window);
            return;
        }
        RQK_Frm_Services Services;
        Services.Main = &Main;
        Services.Show_Profiles = [Profiles_Opener] {
            if (const auto Open = Profiles_Opener.lock()) {
                (*Open)();
            }
        };
        Services.Show_Full_Grids = Open_Grids;
        Services.Show_Layout = Open_Layout;
        *Comparison_Window = new RQK_Frm(State, Services);
        // Loaded before it is shown, so that its first activation finds the
        // lists filled and adds nothing twice.
        (*Comparison_Window)->Form_Load();
        QMdiSubWindow* Sub = Main.Show_Child(*Comparison_Window);
        if (!Sub->isMinimized() && !Sub->isMaximized()) {
            Sub->resize(Sub->sizeHint().expandedTo(Sub->size()));
            Sub->move(0, 0);
        }
    };
    Main.Register_Window(Startup_Window::Comparison, Show_Comparison);

    // The overlap window exists once: made and loaded the first time an
    // overlap is asked for, brought forward with the new request after that.
    // At_Corner: put it at the main window's top-left corner every time, not
    // only when it is made.
    auto Open_Overlap =
        std::make_shared<std::function<void(const Overlap_Source& Source, bool At_Corner)>>();
    *Open_Overlap = [&Main, &State, Overlap_Window, Grid_Window, Open_Grids, Open_Layout,
                     Show_Comparison,
                     Profiles_Opener](const Overlap_Source& Source, bool At_Corner) {
        const bool New_Window = Overlap_Window->isNull();
        if (New_Window) {
            Overlap_Services Work;
            Work.Main = &Main;
            Work.Show_Full_Grids = Open_Grids;
            Work.Show_Comparison = Show_Comparison;
            Work.Show_Layout = Open_Layout;
            // Made anew when it was closed, as the other File items do; the
            // opener is reached without being held (it holds this one).
            Work.Show_Profiles = [Profiles_Opener] {
                if (const auto Open = Profiles_Opener.lock()) {
                    (*Open)();
                }
            };
            Work.Enable_Unit_Menus = [&Main](bool On) {
                Main.Unit_Menu->menuAction()->setEnabled(On);
                Main.Units_Submenu->menuAction()->setEnabled(On);
            };
            Work.Tick_SC_Menu = [&Main, &State](std::int16_t Pct) {
                // Only while the main window's menus serve the overlap
                // window: a change made behind (a wheel over its SC arrows)
                // leaves them showing the window they serve.
                if (const platform::Evaluation_Switch* Switch =
                        platform::Evaluation_Switch::Of(State)) {
                    const QObject* In_Force = Switch->In_Force();
                    if (In_Force != nullptr && In_Force != Switch->Owner_Of(&Main)) {
                        return;
                    }
                }
                for (int I = 1; I <= 10; ++I) {
                    Main.Mnu_SC[static_cast<std::size_t>(I)]->setChecked(I == Pct);
                }
            };
            Work.Results.Main = &Main;
            // Every evaluation of a grid starts from the file as measured.
            Work.Results.Read_Grid = [](const std::string& Grid_Path, Program_State& Into) {
                return Load_Grid_File(Grid_Path, Into);
            };
            // The export dialog starts in the grid window's folder while
            // that window is open, else in the data folder.
            Work.Export_Grid = [&Main, &State, Grid_Window](Program_State& Into,
                                                            QPoint Position_Twips) {
                const std::string Folder =
                    Grid_Window->isNull() ? State.Shell.Cur_Dir : (*Grid_Window)->List_Folder();
                Run_Save_Grid_Excel(Into, Folder, Position_Twips, &Main);
            };
            *Overlap_Window = new Overlap(State, Work);
            (*Overlap_Window)->Form_Load();
        }
        Overlap* Window = *Overlap_Window;
        Window->Request(Source);
        const bool Was_Active = !New_Window && Main.Active_Child() == Window;
        QMdiSubWindow* Sub = Main.Show_Child(Window);
        if (New_Window) {
            Sub->resize(Sub->sizeHint());
        }
        if ((New_Window || At_Corner) && !Sub->isMinimized() && !Sub->isMaximized()) {
            Sub->move(0, 0);
        }
        // A window that stays the active child gets no activation of its
        // own, yet the new request must reach it.
        if (Was_Active || Main.Active_Child() != Window) {
            platform::Run_As(Window, [Window] { Window->Form_Activate(); });
        }
    };

    // The profile window exists once: made and loaded the first time it is
    // shown, brought forward after that, made anew after it was closed.
    auto Show_Profiles = [&Main, &State, Profile_Window, Overlap_Window, Open_Grids, Open_Overlap,
                          Open_Layout, Show_Comparison] {
        if (Profile_Window->isNull()) {
            Profiles_Services Services;
            Services.Main = &Main;
            Services.Show_Full_Grids = Open_Grids;
            Services.Show_Layout = Open_Layout;
            Services.Show_Comparison = Show_Comparison;
            Services.Choose_Data_Folder = [&Main, &State] {
                // The missing folder has been reported: the dialog starts
                // from the home folder instead of reporting it again.
                const std::string Missing = State.Shell.Cur_Dir;
                State.Shell.Cur_Dir.clear();
                State.Shell.Dialog_Return = Dialog_Nothing;
                Data_Dir Dialog(State.Shell, State.Settings, &Main);
                platform::Ui().Run_Modal(Dialog);
                if (State.Shell.Dialog_Return == Dialog_Cancel) {
                    State.Shell.Cur_Dir = Missing;
                    return false;
                }
                return true;
            };
            Services.Close_Overlap = [Overlap_Window] {
                if (!Overlap_Window->isNull()) {
                    (*Overlap_Window)->close();
                }
            };
            Services.Show_Overlap = [Open_Overlap](const std::string& Path,
                                                   std::int16_t Record_No) {
                Overlap_Source Source;
                Source.Kind = Source_Profile;
                Source.Data_File = Path;
                Source.Record_No = Record_No;
                // The record as its file holds it: the overlap and every
                // evaluation made from it keep these bytes as their record.
                Test_Info_Rec Bytes;
                if (Read_Profile_Record(Path, Record_No, Bytes) == Record_Read_Status::Ok) {
                    Source.Record_Bytes = Bytes;
                }
                (*Open_Overlap)(Source, false);
            };
            *Profile_Window = new Profiles(State, Services);
            QMdiSubWindow* Sub = Main.Show_Child(*Profile_Window);
            Sub->move(0, 0);
            Profiles* Window = *Profile_Window;
            platform::Run_As(Window, [Window] {
                Window->Form_Load();
                Window->Form_Activate();
            });
            return;
        }
        Main.Show_Child(*Profile_Window);
    };
    *Open_Profiles = Show_Profiles;
    Main.Register_Window(Startup_Window::Profiles, Show_Profiles);

    // The grid window exists once, like the profile window.
    *Show_Full_Grids = [&Main, &State, Grid_Window, Open_Profiles, Open_Overlap, Open_Layout,
                        Show_Comparison] {
        if (!Grid_Window->isNull()) {
            Main.Show_Child(*Grid_Window);
            return;
        }
        Full_Grids_Services Services;
        Services.Main = &Main;
        Services.Show_Profiles = [Open_Profiles] { (*Open_Profiles)(); };
        Services.Show_Layout = Open_Layout;
        Services.Show_Comparison = Show_Comparison;
        // A head grid goes to the overlap window as the grid just read.
        Services.Overlap.Show_Overlap = [&State, Open_Overlap](const std::string& Folder,
                                                               const std::string& Name) {
            Overlap_Source Source;
            Source.Kind = Source_Full_Grid;
            Source.Data_File = Name;
            Source.Data_Folder = Folder;
            Source.Measured = std::make_shared<const Measured_Grid>(Keep_Measured_Grid(State.Grid));
            (*Open_Overlap)(Source, true);
        };
        *Grid_Window = new Full_Grids(State, Services);
        QMdiSubWindow* Sub = Main.Show_Child(*Grid_Window);
        Sub->move(0, 0);
        Full_Grids* Window = *Grid_Window;
        platform::Run_As(Window, [Window] { Window->Form_Load(); });
    };
    Main.Register_Window(Startup_Window::Full_Grids, [Show_Full_Grids] { (*Show_Full_Grids)(); });

    // The layout window exists once, like the grid window.  The user's own
    // list file lives beside the settings file (in the program's folder when
    // the settings are not kept in a file).
    *Show_Layout = [&Main, &State, Layout_Window, Open_Profiles, Open_Grids, Show_Comparison] {
        if (!Layout_Window->isNull()) {
            Main.Show_Child(*Layout_Window);
            return;
        }
        Grid_Frm_Services Services;
        Services.Main = &Main;
        Services.Show_Profiles = [Open_Profiles] { (*Open_Profiles)(); };
        Services.Show_Full_Grids = Open_Grids;
        Services.Show_Comparison = Show_Comparison;
        Services.Show_About = [&Main] { Main.Abbout_Box_Click(); };
        Services.Show_Help = [&Main](std::int16_t Index) { Main.Help_Subs_Click(Index); };
        Services.Choose_Data_Dir = [&Main, &State] {
            State.Shell.Dialog_Return = Dialog_Nothing;
            Data_Dir Dialog(State.Shell, State.Settings, &Main);
            platform::Ui().Run_Modal(Dialog);
            return State.Shell.Dialog_Return != Dialog_Cancel;
        };
        std::string Program_Folder = Main.Program().Program_Folder;
        if (!Program_Folder.empty() && Program_Folder.back() != '/') {
            Program_Folder += '/';
        }
        Services.Program_Folder = Program_Folder;
        Services.User_List_Folder = Program_Folder;
        if (const auto* Ini = dynamic_cast<const platform::Ini_Settings_Store*>(&Main.Store())) {
            Services.User_List_Folder =
                QFileInfo(Ini->File_Name()).absolutePath().toStdString() + "/";
        }
        *Layout_Window = new Grid_Frm(State, Services);
        Main.Show_Child(*Layout_Window);
        Grid_Frm* Window = *Layout_Window;
        platform::Run_As(Window, [Window] { Window->Form_Load(); });
    };
    Main.Register_Window(Startup_Window::Layout, [Show_Layout] { (*Show_Layout)(); });
}

} // namespace olpra
