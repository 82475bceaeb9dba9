// Running the PDF tools of poppler-utils from the tests that print to PDF.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace olpra::test {

// The standard output of a poppler tool, or none when the tool is missing.
inline std::optional<QString> Run_Tool(const QString& Tool, const QStringList& Arguments) {
    const QString Program = QStandardPaths::findExecutable(Tool);
    if (Program.isEmpty()) {
        return std::nullopt;
    }
    QProcess Process;
    Process.start(Program, Arguments);
    if (!Process.waitForFinished(30000) || Process.exitCode() != 0) {
        ADD_FAILURE() << Tool.toStdString()
                      << " failed: " << Process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(Process.readAllStandardOutput());
}

} // namespace olpra::test
