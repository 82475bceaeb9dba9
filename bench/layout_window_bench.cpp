// Timings of the layout window on its largest layout, driven as the tests
// drive it: a 200 x 200 layout at 1-ft units and 10 points with 1,681 spray
// heads 5 ft apart (41 x 41; the edge heads half circles and the corner heads
// quarter circles, turned inwards), in the placing phase.
//   Done:       "Show densogram" from the placing phase, to the repainted view;
//   Backup:     leaving the densogram view, to the repainted placing view;
//   Densogram:  the densogram's drawing alone (cells, legend, rate table as
//               the view leaves it), the picture read back.
// Run headless:
//   QT_QPA_PLATFORM=offscreen build/bench/olpra_layout_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>

#include "../tests/support/profile_fixtures.h"
#include "app/startup.h"
#include "common/state.h"
#include "engine/units.h"
#include "layout/grid_frm.h"
#include "layout/layout_phases.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "spray_record.h"

namespace {

using namespace olpra;

constexpr int Side = 200;
constexpr int Heads_Per_Side = 41;
constexpr float Head_Spacing = 5;

// The window with its layout placed, as the layout tests set one up.
class Placed_Layout {
public:
    Placed_Layout() {
        State.Units.Unit_System = English_System;
        Set_English_Units(State.Units);
        Data_Folder = Data_Dir.path().toStdString() + "/";
        State.Shell.Cur_Dir = Data_Folder;
        State.Shell.Dens_Palette = Densogram_Palette();
        test::Write_Profile_File(Data_Folder + "SPRAY.PRF", {bench::Spray_Record()});

        Grid_Frm_Services S;
        S.User_List_Folder = User_Dir.path().toStdString() + "/";
        S.Program_Folder = Program_Dir.path().toStdString() + "/";
        Window = std::make_unique<Grid_Frm>(State, S);
        Window->resize(900, 700);
        Window->show();
        Window->Form_Load();

        Layout_State& L = State.Layout;
        L.Lay_Width = Side;
        L.Lay_Height = Side;
        L.Unit_Length = 1;
        L.Point_Size = 10;
        L.Set_Point_Size = 10;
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
        F.Pic_Grid->show();
        F.Form_Resize();
        QApplication::processEvents();

        for (int T = 0; T < Spr_Type_Count; ++T) {
            const auto I = static_cast<std::size_t>(T);
            L.Spr_Lists[I] = {{"SPRAY.PRF", 1}};
            L.Spr_List_Texts[I] = {"SPRAY 12"};
            L.Spr_Types[I].Sel_Index = 0;
        }
        F.Cmd_Spr_Click();
        for (Layout_Sprinkler H : bench::Head_Field(Heads_Per_Side, Head_Spacing, "SPRAY.PRF")) {
            H.Radius = 13;
            L.Lay_Heads.push_back(H);
        }
        F.Draw_Sprinklers();
        QApplication::processEvents();
    }

    Grid_Frm& Frm() { return *Window; }
    bool Densogram_Shown() const { return State.Layout.Dens_View; }
    // What the window said, when it showed a message (a failed fill).
    std::string Said() {
        std::string Text;
        for (const platform::Shown& S : Script->Log()) {
            Text += S.Text.toStdString() + "; ";
        }
        return Text;
    }

private:
    QTemporaryDir User_Dir;
    QTemporaryDir Program_Dir;
    QTemporaryDir Data_Dir;
    std::string Data_Folder;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Grid_Frm> Window;
};

void Show_Densogram(Grid_Frm& F) {
    F.Mnu_Done_Click();
    QApplication::processEvents();
}

void Back_Up(Grid_Frm& F) {
    F.Mnu_Undo_Click();
    QApplication::processEvents();
}

void BM_Layout_Done(benchmark::State& S) {
    Placed_Layout P;
    for (auto _ : S) {
        Show_Densogram(P.Frm());
        S.PauseTiming();
        Back_Up(P.Frm());
        S.ResumeTiming();
    }
    if (P.Densogram_Shown()) {
        S.SkipWithError("Backup left the densogram shown");
    }
}
BENCHMARK(BM_Layout_Done)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Layout_Backup_From_Densogram(benchmark::State& S) {
    Placed_Layout P;
    for (auto _ : S) {
        S.PauseTiming();
        Show_Densogram(P.Frm());
        S.ResumeTiming();
        Back_Up(P.Frm());
    }
    if (P.Densogram_Shown()) {
        S.SkipWithError("Backup left the densogram shown");
    }
}
BENCHMARK(BM_Layout_Backup_From_Densogram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Layout_Densogram_Drawing(benchmark::State& S) {
    Placed_Layout P;
    Show_Densogram(P.Frm());
    if (!P.Densogram_Shown()) {
        S.SkipWithError(("the densogram view did not open: " + P.Said()).c_str());
        return;
    }
    for (auto _ : S) {
        P.Frm().Draw_Densogram();
        benchmark::DoNotOptimize(P.Frm().Pic_Grid->Image().constBits());
    }
}
BENCHMARK(BM_Layout_Densogram_Drawing)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication App(argc, argv);
    QApplication::setApplicationName("OLPRA-bench");
    QApplication::setOrganizationName("OLPRA-bench");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
