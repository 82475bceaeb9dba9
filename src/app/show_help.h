// The Help menus of the main window and of the layout designer: Search,
// Contents, Keyboard, Commands and Using Help open the help window at the
// topic of the chosen item.
#pragma once

#include <QString>

#include <cstdint>

namespace olpra::platform {
class Help_Viewer;
}

namespace olpra {

// Opens help for a Help menu item.  Index 5 (Using Help) shows the page on
// using help; index 0 shows the contents as a pop-up topic; any other index
// is the help context number of the topic to show (1 Search, 2 Contents,
// 3 Keyboard, 4 Commands, and the context numbers of menu items).
void Show_Help(std::int16_t Index, platform::Help_Viewer& Viewer);

// The help folder that the build puts beside the program.
QString Default_Help_Folder();

} // namespace olpra
