// Timings of the hand-over of the shared state between windows: each event
// for a window puts the window's evaluation in force and takes it back out
// afterwards.  Measured on the largest evaluation a window keeps (a 61 x 61
// grid with its statistics and sorted cells, a search's rows evaluated from
// it), with another window's evaluation in force as a command of that
// window lets events run:
//   - the put-in and take-back alone (Scope);
//   - a mouse move delivered through the application to a picture inside
//     the window, as the pointer moving over a densogram delivers it.
// Run headless:
//   QT_QPA_PLATFORM=offscreen build/bench/olpra_event_switch_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

#include <memory>

#include "common/state.h"
#include "engine/units.h"
#include "platform/application.h"
#include "platform/evaluation_switch.h"

namespace {

using namespace olpra;

// An evaluation as large as a window keeps one: a 61 x 61 grid of values,
// its statistics and the sorted cells of its distribution.
void Fill_Largest(Program_State& S, float Base) {
    Set_English_Units(S.Units);
    S.Cur_Test.Set(Test_Field::Sprinkler_Name, "ROTOR");
    S.Grid.Grid_Rows = 61;
    S.Grid.Grid_Cols = 61;
    S.Grid.Cur_Grid.Redim(0, 61, 0, 61, Base);
    S.Hist.Hist_Classes.assign(61 * 61, Base);
    S.Stats.Stat_CU = Base;
    S.Spacing.Head_Spc = 40;
    S.Spacing.Lat_Spc = 40;
}

struct Two_Windows {
    Two_Windows() : Switch(State) {
        Fill_Largest(State, 0.5f);
        Switch.Enroll(&Behind);
        Fill_Largest(State, 0.7f);
        Switch.Enroll(&Running);
        Picture = new QWidget(&Behind);
        Picture->resize(300, 300);
        Picture->setMouseTracking(true);
    }
    Program_State State;
    platform::Evaluation_Switch Switch;
    QWidget Behind;  // the window under the pointer
    QWidget Running; // the window whose command lets events run
    QWidget* Picture = nullptr;
};

void BM_Put_In_And_Take_Back(benchmark::State& Bench) {
    Two_Windows W;
    const platform::Evaluation_Switch::Scope Command(&W.Switch, &W.Running);
    for (auto _ : Bench) {
        const platform::Evaluation_Switch::Scope Event(&W.Switch, W.Picture);
        benchmark::DoNotOptimize(W.State.Grid.Cur_Grid(30, 30));
    }
}
BENCHMARK(BM_Put_In_And_Take_Back);

void BM_Mouse_Move_Over_A_Picture_Behind(benchmark::State& Bench) {
    Two_Windows W;
    const platform::Evaluation_Switch::Scope Command(&W.Switch, &W.Running);
    int X = 0;
    for (auto _ : Bench) {
        const QPointF At((X++ % 280) + 10, 150);
        QMouseEvent Move(QEvent::MouseMove, At, At, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W.Picture, &Move);
    }
}
BENCHMARK(BM_Mouse_Move_Over_A_Picture_Behind)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    olpra::platform::Application App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
