#include "app/program.h"

#include "app/show_help.h"
#include "app/tembrika.h"
#include "app/working_windows.h"

namespace olpra {

Running_Program::Running_Program(const QStringList& Arguments)
    : State_(std::make_unique<Program_State>()), Program_(Current_Program_Folder()) {
    // Start-up shows only the main window: the About box is made when it is
    // first asked for.
    Read_Settings(State_->Settings, Store_, Program_);

    Main_ = std::make_unique<TEMBRIKA>(*State_, Store_, Program_, Default_Help_Folder());
    Register_Working_Windows(*Main_, *State_);
    Main_->MDIForm_Load(Arguments);
}

Running_Program::~Running_Program() = default;

} // namespace olpra
