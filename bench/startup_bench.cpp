// Timing of the program's start-up to its main window, as a user meets it:
// from the making of the application object to the main window shown and
// painted once (its logo picture, titles and start labels on the screen).
// It includes what main() does: the application object with its platform
// plugin and its first fonts, the reading of the user settings from a
// settings file like one a previous run left, the main window with its menus
// and working windows registered, its load with no file named, and the
// event processing up to the first paint of the window.  Not included: the
// loading of the program and its shared libraries, which the benchmark
// process has done already.
//
// Every start runs in a fresh child process, so that nothing that the
// program sets up once per run (fonts, styles, caches) is carried over from
// the previous start.  Run headless:
//   QT_QPA_PLATFORM=offscreen build/rel/bench/olpra_startup_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/program.h"
#include "app/settings.h"
#include "app/tembrika.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sees the first paint of a widget.
class Paint_Watch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Painted = true;
        }
        return QObject::eventFilter(Watched, Event);
    }
};

// The times of one start: wall-clock seconds (negative when the window was
// not painted within a few seconds), and the processor seconds spent by the
// starting process, which a busy machine disturbs less.
struct Start_Times {
    double Seconds = -1;
    double Cpu_Seconds = 0;
};

double Process_Cpu_Seconds() {
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// One start in this (child) process.
Start_Times One_Start() {
    const Clock::time_point Start = Clock::now();
    const double Cpu_Start = Process_Cpu_Seconds();
    int Argc = 1;
    char Name[] = "olpra";
    char* Argv[] = {Name, nullptr};
    QApplication App(Argc, Argv);
    QApplication::setApplicationName(QStringLiteral("OLPRA"));
    QApplication::setOrganizationName(QStringLiteral("OLPRA"));

    const olpra::Running_Program Program(QApplication::arguments());
    Paint_Watch Watch;
    Program.Main().Pic_QOV->installEventFilter(&Watch);
    while (!Watch.Painted) {
        QApplication::processEvents();
        if (Clock::now() - Start > std::chrono::seconds(5)) {
            return {};
        }
    }
    return {std::chrono::duration<double>(Clock::now() - Start).count(),
            Process_Cpu_Seconds() - Cpu_Start};
}

void BM_Startup_To_Main_Window(benchmark::State& State) {
    // The settings of a user who has run the program before, in a folder of
    // the benchmark's own.
    QTemporaryDir Config;
    setenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit().constData(), 1);
    {
        olpra::platform::Ini_Settings_Store Store(Config.path() +
                                                  QStringLiteral("/OLPRA/OLPRA.ini"));
        olpra::User_Settings Defaults;
        olpra::Read_Settings(Defaults, Store, {"/opt/olpra", "/"});
        olpra::Save_Settings(Defaults, true, Store);
    }

    double Cpu_Seconds = 0;
    for (auto _ : State) {
        int Pipe[2];
        if (pipe(Pipe) != 0) {
            State.SkipWithError("no pipe");
            break;
        }
        const pid_t Child = fork();
        if (Child == 0) {
            close(Pipe[0]);
            const Start_Times Times = One_Start();
            const auto Written = write(Pipe[1], &Times, sizeof Times);
            _exit(Written == sizeof Times ? 0 : 1);
        }
        close(Pipe[1]);
        Start_Times Times;
        const auto Read = read(Pipe[0], &Times, sizeof Times);
        close(Pipe[0]);
        int Status = 0;
        waitpid(Child, &Status, 0);
        if (Child < 0 || Read != sizeof Times || Times.Seconds < 0) {
            State.SkipWithError("the main window did not show");
            break;
        }
        State.SetIterationTime(Times.Seconds);
        Cpu_Seconds += Times.Cpu_Seconds;
    }
    // Milliseconds of processor time per start.
    State.counters["cpu_ms"] =
        benchmark::Counter(Cpu_Seconds * 1e3, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_Startup_To_Main_Window)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
