// The delivery of every event under the evaluation of the window it is for:
// which window an object's events belong to, the nesting of deliveries while
// a command lets events run, what the shared state holds between events, and
// a window that goes while its own event runs.
#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/evaluation_switch.h"
#include "platform/mdi_form.h"
#include "support/window_call.h"

namespace olpra {
namespace {

using platform::Evaluation_Switch;

// The name of the record in force: every evaluation below has its own.
std::string Name_Of(const Test_Info_Rec& Record) {
    std::string Name(Record.Get(Test_Field::Sprinkler_Name));
    Name.erase(Name.find_last_not_of(' ') + 1);
    return Name;
}

std::string In_Force(const Program_State& State) {
    return Name_Of(State.Cur_Test);
}

void Name(Program_State& State, const char* Sprinkler) {
    State.Cur_Test.Set(Test_Field::Sprinkler_Name, Sprinkler);
}

struct Switched : testing::Test {
    Switched() {
        Name(State, "BETWEEN");
        Switch = std::make_unique<Evaluation_Switch>(State);
    }
    // Gives Window the evaluation named Sprinkler.
    void Enroll(QObject& Window, const char* Sprinkler) {
        Kept_Evaluation Own = Evaluation_Of(State);
        Own.Cur_Test.Set(Test_Field::Sprinkler_Name, Sprinkler);
        Switch->Enroll(&Window, Own);
    }
    std::string Seen_By(QObject& Receiver) {
        return test::Deliver(Receiver, [this] { return In_Force(State); });
    }

    Program_State State;
    std::unique_ptr<Evaluation_Switch> Switch;
};

TEST_F(Switched, EachObjectsEventsRunUnderItsWindowsEvaluation) {
    platform::Mdi_Main_Window Main;
    Name(State, "MAIN");
    Switch->Set_Main(&Main);
    Name(State, "BETWEEN");
    auto* Grids = new platform::Mdi_Form;
    auto* Profiles = new platform::Mdi_Form;
    Enroll(*Grids, "GRIDS");
    Enroll(*Profiles, "PROFILE");
    auto* Button = new QPushButton(Grids);
    auto* Dialog = new QWidget(&Main, Qt::Dialog);
    QObject Loose;

    // With no child open, the main window's menus serve its own evaluation.
    EXPECT_EQ(Seen_By(*Main.Main_Menu_Bar()), "MAIN");
    Main.Show_Child(Grids);
    Main.Show_Child(Profiles);
    QCoreApplication::processEvents();
    struct Case {
        const char* Receiver;
        QObject* Object;
        const char* Seen;
    };
    const Case Cases[] = {
        {"the window itself", Grids, "GRIDS"},
        {"a control inside it", Button, "GRIDS"},
        {"its child-window frame", Grids->Sub_Window(), "GRIDS"},
        {"the main window: its active child", &Main, "PROFILE"},
        {"the main window's menu bar", Main.Main_Menu_Bar(), "PROFILE"},
        {"a dialog of the main window", Dialog, "PROFILE"},
        {"an object of no window's", &Loose, "BETWEEN"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Seen_By(*C.Object), C.Seen) << C.Receiver;
    }
    // A window that serves another one runs under that one's evaluation.
    Switch->Attach(Dialog, Grids);
    EXPECT_EQ(Seen_By(*Dialog), "GRIDS");
    // Between events the shared state is no window's.
    EXPECT_EQ(In_Force(State), "BETWEEN");
    EXPECT_EQ(Switch->In_Force(), nullptr);
    Main.Close_All_Children();
}

// A command that lets events run: another window's event puts that
// window's evaluation in and takes it out again, an event for the
// command's own window changes nothing, and the command finds its
// evaluation as it left it, with what the other events changed kept by
// their windows.
TEST_F(Switched, DeliveriesNest) {
    QWidget Running;
    QWidget Behind;
    auto* Own_Label = new QWidget(&Running);
    Enroll(Running, "RUNNING");
    Enroll(Behind, "BEHIND");

    std::string Inside_Behind;
    std::string Inside_Own;
    test::Deliver(Running, [&] {
        Name(State, "RUN 2");
        Inside_Behind = Seen_By(Behind);
        test::Deliver(Behind, [&] { Name(State, "BEHIND2"); });
        test::Deliver(*Own_Label, [&] { Inside_Own = In_Force(State); });
        EXPECT_EQ(In_Force(State), "RUN 2");
        EXPECT_EQ(Switch->In_Force(), &Running);
    });
    EXPECT_EQ(Inside_Behind, "BEHIND");
    EXPECT_EQ(Inside_Own, "RUN 2");
    EXPECT_EQ(In_Force(State), "BETWEEN");
    EXPECT_EQ(Seen_By(Running), "RUN 2");
    EXPECT_EQ(Seen_By(Behind), "BEHIND2");
    EXPECT_EQ(Name_Of(Switch->Evaluation_Of_Window(&Behind).Cur_Test), "BEHIND2");
}

// What the shared state holds between events can be set whatever is in
// force; a window enrolled anew while its own event runs takes its new
// evaluation at once; a window that closes during its own event is gone
// afterwards and leaves the shared state as it was between events.
TEST_F(Switched, BetweenEnrolmentAndAWindowThatGoesDuringItsEvent) {
    auto* Window = new QWidget;
    QWidget Other;
    Enroll(*Window, "WINDOW");
    Enroll(Other, "OTHER");

    test::Deliver(Other, [&] {
        Kept_Evaluation Poison = Evaluation_Of(State);
        Poison.Cur_Test.Set(Test_Field::Sprinkler_Name, "POISON");
        Switch->Set_Between(Poison);
        EXPECT_EQ(In_Force(State), "OTHER");
    });
    EXPECT_EQ(In_Force(State), "POISON");

    test::Deliver(*Window, [&] {
        Kept_Evaluation Fresh = Evaluation_Of(State);
        Fresh.Cur_Test.Set(Test_Field::Sprinkler_Name, "FRESH");
        Switch->Enroll(Window, Fresh);
        EXPECT_EQ(In_Force(State), "FRESH");
        delete Window;
    });
    EXPECT_EQ(In_Force(State), "POISON");
    EXPECT_EQ(Switch->In_Force(), nullptr);
    EXPECT_EQ(Seen_By(Other), "OTHER");
}

// A state without a switch is one window's evaluation: nothing is
// exchanged, and a call made as another window's runs as it is.
TEST(Unswitched, NothingIsExchanged) {
    Program_State State;
    Name(State, "ONLY");
    QWidget Window;
    EXPECT_EQ(Evaluation_Switch::Of(State), nullptr);
    EXPECT_EQ(platform::Run_As(&Window, [&State] { return In_Force(State); }), "ONLY");
    EXPECT_EQ(test::Deliver(Window, [&State] { return In_Force(State); }), "ONLY");
}

} // namespace
} // namespace olpra
