// The program's event delivery over a test's state, for the windows of a
// test: each enrolled window's evaluation is in force while its own events
// run, and what the test does to the state between them stands for what
// other windows did meanwhile.
#pragma once

#include <QObject>

#include <utility>

#include "common/evaluation_in_force.h"
#include "common/state.h"
#include "platform/evaluation_switch.h"
#include "support/window_call.h"

namespace olpra::test {

struct Switched_Windows {
    explicit Switched_Windows(Program_State& State) : Switch(State) {}
    // Window keeps the evaluation the shared state holds now as its own.
    void Enroll(QObject& Window) { Switch.Enroll(&Window); }
    // Runs Call as an event of Window.
    template <typename Call_Fn> auto In(QObject& Window, Call_Fn&& Call) {
        return Deliver(Window, std::forward<Call_Fn>(Call));
    }
    Kept_Evaluation Of(const QObject& Window) const { return Switch.Evaluation_Of_Window(&Window); }
    platform::Evaluation_Switch Switch;
};

} // namespace olpra::test
