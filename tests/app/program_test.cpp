#include "app/program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/tembrika.h"

namespace olpra {
namespace {

// The program as main() starts it, over a user settings file that a previous
// run left.
TEST(ProgramStart, ReadsTheSavedSettingsAndShowsOnlyTheMainWindow) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.path());
    {
        QSettings Saved(Dir.filePath(QStringLiteral("OLPRA/OLPRA.ini")), QSettings::IniFormat);
        Saved.setValue(QStringLiteral("Units/UNITS"), QStringLiteral("2"));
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
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<AboutBox*>(Window), nullptr) << "start-up makes no About box";
        if (Window != &Main) {
            EXPECT_FALSE(Window->isVisible()) << Window->metaObject()->className();
        }
    }
}

} // namespace
} // namespace olpra
