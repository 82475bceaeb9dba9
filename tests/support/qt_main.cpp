// Entry point of the test programs that need a QApplication: headless unless
// a platform is asked for.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication App(argc, argv);
    QApplication::setApplicationName("OLPRA-tests");
    QApplication::setOrganizationName("OLPRA-tests");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
