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

    Main_ = std::make_unique<TEMBRIKA>(*State_, Store_, Program_, Default_Help_Folder());
    Register_Working_Windows(*Main_, *State_);
    Main_->MDIForm_Load(Arguments, About_.get());
}

Running_Program::~Running_Program() = default;

} // namespace olpra
