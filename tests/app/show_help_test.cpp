#include "app/show_help.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/help_window.h"

namespace olpra {
namespace {

// The Help menu items of the main window and the layout designer (1 to 5),
// the pop-up index 0 and the context numbers of menu items, each with the
// page it shows.
TEST(ShowHelp, EachIndexShowsItsPage) {
    struct Case {
        std::int16_t Index;
        const char* Topic;
    };
    const Case Cases[] = {
        {1, "context-1.html"},       {2, "context-2.html"},
        {3, "context-3.html"},       {4, "context-4.html"},
        {5, "help-on-help.html"},    {0, "context-2.html"},
        {1204, "context-1204.html"}, {1205, "context-1205.html"},
        {7, "context-2.html"}, // no such topic: the contents
    };
    platform::Help_Viewer Viewer(QStringLiteral(OLPRA_HELP_SOURCE_DIR));
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Index);
        Viewer.Quit();
        Show_Help(C.Index, Viewer);
        EXPECT_TRUE(Viewer.Is_Open());
        EXPECT_EQ(Viewer.Current_Topic(), QString::fromLatin1(C.Topic));
    }
}

} // namespace
} // namespace olpra
