// Each window's evaluation is in force exactly while its own events run.
//
// The shared state describes one evaluation at a time.  Every window that
// shows or evaluates something keeps its evaluation of its own (its units,
// record, profile, spacing, grid, statistics, report scratch and SC window),
// and the switch puts it into the shared state while an event is delivered
// to that window or to anything inside it (its controls, its dialogs, its
// timers, calls queued to it), and takes it back out afterwards with
// whatever the event changed in it.  Between events the shared state holds
// an evaluation of no window's (a test makes it one that no window has, so
// that a read outside the rule shows as a wrong figure).
//
// Every event of the program passes through the application's notify,
// which hands it to the switch: no handler can run outside its window's
// evaluation.  Events for the main window itself, its menus, tool bars and
// window area belong to its active child; with no child open, to the main
// window's own evaluation (its units).  A call that one window makes into
// another runs under the callee's evaluation (Run_As).
//
// Delivery nests: an event for another window while a command lets events
// run puts that window's evaluation in and takes it out again, and the
// running command finds its own as it left it.  An event for the window
// whose evaluation is already in force changes nothing.
//
// A state without a switch (a test of one window on a state of its own) is
// that one window's evaluation: nothing is exchanged.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <unordered_map>
#include <utility>

#include "common/evaluation_in_force.h"
#include "common/state.h"

namespace olpra::platform {

class Mdi_Main_Window;

// One window's evaluation, and the window it belongs to.
struct Evaluation_Entry {
    const QObject* Window = nullptr;
    Kept_Evaluation Kept;
};

class Evaluation_Switch : public QObject {
    Q_OBJECT
public:
    // Installs the switch for State in the application's event delivery;
    // between events State holds what it holds now.
    explicit Evaluation_Switch(Program_State& State);
    ~Evaluation_Switch() override;
    Evaluation_Switch(const Evaluation_Switch&) = delete;
    Evaluation_Switch& operator=(const Evaluation_Switch&) = delete;

    // The switch the application's events pass through; null when none.
    static Evaluation_Switch* Installed();
    // The switch of State; null when it has none.
    static Evaluation_Switch* Of(const Program_State& State);

    Program_State& State() const { return State_; }

    // The main window, whose own evaluation (a copy of the one in force
    // now) serves its menus while no child is open.
    void Set_Main(Mdi_Main_Window* Main);
    // The main window is going: its events have no evaluation any more.
    void Main_Going(const Mdi_Main_Window* Main);

    // Gives Window an evaluation of its own, a copy of the one in force
    // now; a window that has one keeps it.
    void Enroll(QObject* Window);
    // Gives Window the evaluation Own, in place of any it had.  While
    // Window's evaluation is in force, Own goes into the shared state.
    void Enroll(QObject* Window, Kept_Evaluation Own);
    bool Enrolled(const QObject* Window) const;
    // Events for Member (and anything inside it) are delivered under
    // Owner's evaluation: a window that serves another one.
    void Attach(QObject* Member, QObject* Owner);

    // The window whose evaluation events for Receiver run under; null for
    // none (an object of no window's: nothing is exchanged for it).
    QObject* Owner_Of(QObject* Receiver) const;
    // The window whose evaluation is in force; null between events.
    QObject* In_Force() const;
    // A copy of Window's evaluation, in force or not.
    Kept_Evaluation Evaluation_Of_Window(const QObject* Window) const;

    // What the shared state holds between events from now on.
    void Set_Between(Kept_Evaluation Between);

    // Puts the evaluation of Receiver's window in force for the scope's
    // life, as the delivery of an event to Receiver does.
    class Scope {
    public:
        Scope(Evaluation_Switch* Switch, QObject* Receiver);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Evaluation_Switch* Switch_ = nullptr;
        std::shared_ptr<Evaluation_Entry> Entry_;
        std::shared_ptr<Evaluation_Entry> Previous_;
    };

private:
    std::shared_ptr<Evaluation_Entry> Entry_Of(QObject* Receiver) const;
    void Forget(const QObject* Window);

    Program_State& State_;
    Mdi_Main_Window* Main_ = nullptr;
    // Every window's evaluation, by window.  An entry outlives its window
    // while an event of the window is still being delivered.
    std::unordered_map<const QObject*, std::shared_ptr<Evaluation_Entry>> Entries_;
    std::unordered_map<const QObject*, QPointer<QObject>> Attached_;
    // The entry whose evaluation is in force; null between events.
    std::shared_ptr<Evaluation_Entry> In_Force_;
    Evaluation_Switch* Outer_ = nullptr; // the switch installed before this one
};

// Runs Call under the evaluation of Receiver's window, as an event
// delivered to Receiver runs: the call that one window makes into another.
// Without a switch the call runs as it is.
template <typename Call_Fn> decltype(auto) Run_As(QObject* Receiver, Call_Fn&& Call) {
    const Evaluation_Switch::Scope In_Force(Evaluation_Switch::Installed(), Receiver);
    return std::forward<Call_Fn>(Call)();
}

} // namespace olpra::platform
