// OLPRA: sprinkler uniformity evaluation from catch-can tests.
#include <QApplication>

#include <memory>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/show_help.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OLPRA"));
    QApplication::setOrganizationName(QStringLiteral("OLPRA"));

    auto State = std::make_unique<olpra::Program_State>();
    olpra::platform::Ini_Settings_Store Store;
    const olpra::Program_Folder_Info Program = olpra::Current_Program_Folder();

    // The start-up window shows while the program loads, then serves as the
    // About box.
    olpra::AboutBox About;
    olpra::Read_Settings(State->Settings, Store, Program);
    About.Form_Load();

    olpra::TEMBRIKA Main(*State, Store, Program, olpra::Default_Help_Folder());
    olpra::Register_Working_Windows(Main, *State);
    Main.MDIForm_Load(QApplication::arguments(), &About);
    return QApplication::exec();
}
