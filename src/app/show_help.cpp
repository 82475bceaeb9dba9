/*
 * Turns a Help menu index into a help viewer call: two fixed indices pick special pages, and every
 * other index goes through as a topic context number.
 */
#include "app/show_help.h"

#include <QCoreApplication>

#include "platform/help_window.h"

namespace olpra {

namespace {

// Both are Help menu indices, not context numbers, so Show_Context never receives 5 or 0.
constexpr std::int16_t Using_Help_Item = 5;
constexpr std::int16_t Popup_Item = 0;

} // namespace

void Show_Help(std::int16_t Index, platform::Help_Viewer& Viewer) {
    if (Index == Using_Help_Item) {
        Viewer.Show_Help_On_Help();
    } else if (Index == Popup_Item) {
        Viewer.Show_Popup(platform::Help_Viewer::Contents_Context);
    } else {
        Viewer.Show_Context(Index);
    }
}

QString Default_Help_Folder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

} // namespace olpra
