#include "app/working_windows.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/tembrika.h"
#include "profiles/profiles_window.h"

namespace olpra {

void Register_Working_Windows(TEMBRIKA& Main, Program_State& State) {
    // The profile window exists once: made and loaded the first time it is
    // shown, brought forward after that, made anew after it was closed.
    auto Window = std::make_shared<QPointer<Profiles>>();
    Main.Register_Window(Startup_Window::Profiles, [&Main, &State, Window] {
        if (Window->isNull()) {
            Profiles_Services Services;
            Services.Main = &Main;
            *Window = new Profiles(State, Services);
            QMdiSubWindow* Sub = Main.Show_Child(*Window);
            Sub->move(0, 0);
            (*Window)->Form_Load();
            (*Window)->Form_Activate();
            return;
        }
        Main.Show_Child(*Window);
    });
}

} // namespace olpra
