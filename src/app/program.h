// The running program: what main() starts once the application object
// exists, kept together so that it ends in the right order.
#pragma once

#include <QStringList>

#include <memory>

#include "app/settings.h"
#include "common/state.h"
#include "platform/evaluation_switch.h"
#include "platform/settings_store.h"

namespace olpra {

class AboutBox;
class TEMBRIKA;

class Running_Program {
public:
    // The start-up sequence: reads the user settings from the user's own
    // store, builds the main window with its working windows and loads it
    // with the command line Arguments (program name first), which shows it.
    explicit Running_Program(const QStringList& Arguments);
    ~Running_Program();
    Running_Program(const Running_Program&) = delete;
    Running_Program& operator=(const Running_Program&) = delete;

    TEMBRIKA& Main() const { return *Main_; }

private:
    std::unique_ptr<Program_State> State_;
    // Every window's evaluation, each in force while its own events run.
    std::unique_ptr<platform::Evaluation_Switch> Switch_;
    platform::Ini_Settings_Store Store_;
    Program_Folder_Info Program_;
    std::unique_ptr<AboutBox> About_;
    std::unique_ptr<TEMBRIKA> Main_;
};

} // namespace olpra
