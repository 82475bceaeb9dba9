// OLPRA: sprinkler uniformity evaluation from catch-can tests.
#include <QApplication>
#include <QString>

#include "app/program.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    olpra::platform::Application App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OLPRA"));
    QApplication::setOrganizationName(QStringLiteral("OLPRA"));

    // Program is built after App and destroyed before it, so its windows exist only while the
    // application object does.
    const olpra::Running_Program Program(QApplication::arguments());
    return QApplication::exec();
}
