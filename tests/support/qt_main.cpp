// Entry point of the test programs that need a QApplication: headless unless
// a platform is asked for.
#include <QApplication>
#include <QString>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/dialogs.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The number of threads of this process, from /proc; -1 where unknown.
int Thread_Count() {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line)) {
        if (Line.rfind("Threads:", 0) == 0) {
            return std::atoi(Line.c_str() + 8);
        }
    }
    return -1;
}

// Qt's painting hands large image work to its global thread pool.  A pool
// thread is let go without being joined: it is still ending, its thread
// data in hand, when the pool says it is done.  The leak check at exit
// would take that thread data for a leak, so the tests wait (a quarter of a second at
// most) until the pool's threads are gone.
void Let_Pool_Threads_End(int Threads_At_Start) {
    QThreadPool::globalInstance()->waitForDone();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (Threads_At_Start > 0 && Thread_Count() > Threads_At_Start &&
           std::chrono::steady_clock::now() < Deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    olpra::platform::Application App(argc, argv);
    QApplication::setApplicationName("OLPRA-tests");
    QApplication::setOrganizationName("OLPRA-tests");
    testing::InitGoogleTest(&argc, argv);
    // A scripted answer that the message box it was meant for has no button
    // for is a mistake of the test.
    olpra::platform::Scripted_Dialogs::On_Refused(
        [](const QString& Refusal) { ADD_FAILURE() << Refusal.toStdString(); });
    const int Threads_At_Start = Thread_Count();
    const int Result = RUN_ALL_TESTS();
    Let_Pool_Threads_End(Threads_At_Start);
    return Result;
}
