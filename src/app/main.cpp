// OLPRA: sprinkler uniformity evaluation from catch-can tests.
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OLPRA"));
    QApplication::setOrganizationName(QStringLiteral("OLPRA"));

    const olpra::Running_Program Program(QApplication::arguments());
    return QApplication::exec();
}
