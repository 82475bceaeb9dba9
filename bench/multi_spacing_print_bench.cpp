// Timings of the statistics print of a multiple-spacing results window: the
// window's Print Stats command with a search of the most steps a search may
// take (9,999 rows, twelve statistics boxes to a page, 834 pages; and of 120
// rows, 10 pages), printed to a PDF file in a temporary folder as the tests
// print, and the same pages drawn on the recording canvas the tests use,
// which shows what the drawing alone costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "../tests/support/report_fixtures.h"
#include "engine/units.h"
#include "overlap/multi_spacing.h"
#include "overlap/multi_spc.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"

namespace {

using namespace olpra;

// A search of Steps rows through every combination of heads and laterals
// from 20 ft by 0.2 ft, 101 heads to a lateral, rectangular, SC window 10 %,
// with rows that differ from step to step as a real search's do.
Multi_Spc_Search Search_Of(int Steps) {
    Multi_Spc_Search S;
    S.Step_Count = static_cast<std::int16_t>(Steps);
    S.Walk.Spc_Type = Rectangular;
    S.Walk.All_Iterations = true;
    S.Walk.Params = {0, 20, 20, 0, 0.2f, 0.2f, 0, 40, 40, 0};
    S.Results.assign(static_cast<std::size_t>(Steps) + 1, {});
    for (int I = 1; I <= Steps; ++I) {
        const float F = static_cast<float>(I % 97) / 97.0f;
        S.Results[static_cast<std::size_t>(I)] = {0,
                                                  0.6f + 0.3f * F,
                                                  0.5f + 0.35f * F,
                                                  1.1f + F,
                                                  0.1f + 0.2f * F,
                                                  0.4f + 0.1f * F,
                                                  0.7f + 0.3f * F,
                                                  0.45f};
    }
    S.Best_Step = 1;
    S.Context.Spc_Type = Rectangular;
    S.Context.Source_Kind = Source_Profile;
    S.Context.Unit_System = English_System;
    S.Context.SC_Window_Pct = 10;
    Unit_State Units;
    Set_English_Units(Units);
    S.Units = Units.Cur_Units;
    S.Context.Value_Round = Units.Value_Round;
    S.Record.Bytes.fill(' ');
    S.Record.Set(Test_Field::Sprinkler_Name, "Rotor R5");
    S.Record.Set(Test_Field::Flow_Rate, "4");
    S.Record.Set(Test_Field::Degree_Of_Arc, "360");
    return S;
}

constexpr int Most_Steps = MS_Step_Limit;

// Print Stats of a results window on a printer that prints to a PDF file.
void BM_Stats_Print_Pdf(benchmark::State& St) {
    const int Steps = static_cast<int>(St.range(0));
    Program_State State;
    test::Set_Report_State(State, "North field");
    QTemporaryDir Dir;
    QPrinter Printer(QPrinter::HighResolution);
    platform::Printer_Canvas::Set_Pdf_Output(Printer, Dir.filePath(QStringLiteral("stats.pdf")));
    Result_Services Services;
    Services.Make_Printer = [&Printer] {
        return std::make_unique<platform::Printer_Canvas>(Printer);
    };
    Multi_Spc W(State, Services, Search_Of(Steps));
    for (auto _ : St) {
        W.Print_Stats();
    }
    if (State.Reports.Print_Err) {
        St.SkipWithError("the printer failed");
    }
    St.counters["pages"] = (Steps + 11) / 12;
}
BENCHMARK(BM_Stats_Print_Pdf)->Arg(Most_Steps)->Arg(120)->Unit(benchmark::kMillisecond);

// The same pages drawn on the tests' recording canvas: no printer at all.
void BM_Stats_Print_Recorded(benchmark::State& St) {
    const int Steps = static_cast<int>(St.range(0));
    Program_State State;
    test::Set_Report_State(State, "North field");
    Result_Services Services;
    Services.Make_Printer = [] { return std::make_unique<platform::Recording_Canvas>(); };
    Multi_Spc W(State, Services, Search_Of(Steps));
    for (auto _ : St) {
        W.Print_Stats();
    }
}
BENCHMARK(BM_Stats_Print_Recorded)->Arg(Most_Steps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
