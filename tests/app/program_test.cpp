/*
 * Starts the program as main() would, over a settings file an earlier run left, and checks that
 * the main window shows the saved unit, scale and histogram choices while the start-up window
 * stays loaded but hidden.
 */
#include "app/program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/tembrika.h"

namespace olpra {
namespace {

// The program as main() starts it, over a user settings file that a previous
// run left.
TEST(ProgramStart, ReadsTheSavedSettingsAndLeavesTheStartUpWindowAsTheAboutBox) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // Points Qt's user-scope INI settings at the temporary folder, so this run neither reads nor
    // changes the real user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.path());
    {
        // The inner scope destroys Saved, which writes its values to disk before the program is
        // started below.
        QSettings Saved(Dir.filePath(QStringLiteral("OLPRA/OLPRA.ini")), QSettings::IniFormat);
        Saved.setValue(QStringLiteral("Units/UNITS"), QStringLiteral("2"));
        // The leading space is kept as written; the check below expects " 7" to select Mnu_SC[7].
        Saved.setValue(QStringLiteral("Units/DEFAULTSC"), QStringLiteral(" 7"));
        Saved.setValue(QStringLiteral("Histogram/PERCENT"), QStringLiteral(" False"));
    }

    const Running_Program Program({QStringLiteral("olpra")});
    TEMBRIKA& Main = Program.Main();
    EXPECT_TRUE(Main.isVisible());
    EXPECT_TRUE(Main.Perm_Metric->isChecked());
    EXPECT_TRUE(Main.Temp_Metric->isChecked());
    EXPECT_TRUE(Main.Mnu_SC[7]->isChecked());
    EXPECT_FALSE(Main.Mnu_Hist->isChecked());
    EXPECT_TRUE(Main.Single_leg->isEnabled()) << "the working windows are registered";
    int About_Boxes = 0;
    // Walks every top-level window: the one About box must be hidden with its OK disabled, and
    // each other window but Main hidden.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (auto* About = qobject_cast<AboutBox*>(Window)) {
            ++About_Boxes;
            EXPECT_FALSE(About->isVisible())
                << "the start-up window is hidden once the main window shows";
            EXPECT_EQ(About->windowTitle(), QStringLiteral("About OLPRA Kiv"));
            EXPECT_FALSE(About->Cmd_OK->isEnabled());
        } else if (Window != &Main) {
            EXPECT_FALSE(Window->isVisible()) << Window->metaObject()->className();
        }
    }
    EXPECT_EQ(About_Boxes, 1) << "the start-up window stays loaded to serve as the About box";
}

} // namespace
} // namespace olpra
