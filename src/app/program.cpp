#include "app/program.h"

#include "app/about_box.h"
#include "app/show_help.h"
#include "app/tembrika.h"
#include "app/working_windows.h"

namespace olpra {

Running_Program::Running_Program(const QStringList& Arguments)
    : State_(std::make_unique<Program_State>()), Program_(Current_Program_Folder()) {
    // The start-up window shows while the program loads, then serves as the
    // About box.
    About_ = std::make_unique<AboutBox>();
    Read_Settings(State_->Settings, Store_, Program_);
    About_->Form_Load();

    Switch_ = std::make_unique<platform::Evaluation_Switch>(*State_);
    Main_ = std::make_unique<TEMBRIKA>(*State_, Store_, Program_, Default_Help_Folder());
    Switch_->Set_Main(Main_.get());
    Register_Working_Windows(*Main_, *State_);
    // The load is the main window's: the windows it opens start from its
    // evaluation.
    TEMBRIKA* Main = Main_.get();
    platform::Run_As(Main, [Main, &Arguments, this] { Main->MDIForm_Load(Arguments, About_.get()); });
}

Running_Program::~Running_Program() = default;

} // namespace olpra
