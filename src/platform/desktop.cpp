#include "platform/desktop.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace olpra::platform {

namespace {

Desktop_Opener& Opener_In_Force() {
    static Desktop_Opener Opener;
    return Opener;
}

// Whether the desktop names a program for the type of File.  Where the
// desktop's own query tool is there, it is asked (the opener itself starts
// detached and cannot tell that no program took the file); elsewhere, and
// for a type the desktop does not know, the opener's answer stands.
bool Desktop_Has_Program_For(const QString& File) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString Query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QMimeType Type = QMimeDatabase().mimeTypeForFile(File, QMimeDatabase::MatchExtension);
    if (Query.isEmpty() || Type.isDefault()) {
        return true;
    }
    QProcess Ask;
    Ask.start(Query, {QStringLiteral("query"), QStringLiteral("default"), Type.name()});
    if (!Ask.waitForFinished(3000)) {
        Ask.kill();
        Ask.waitForFinished(1000);
        return true;
    }
    return Ask.exitStatus() != QProcess::NormalExit ||
           !Ask.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(File);
    return true;
#endif
}

} // namespace

bool Open_With_Desktop(const QString& File) {
    if (const Desktop_Opener& Opener = Opener_In_Force()) {
        return Opener(File);
    }
    return Desktop_Has_Program_For(File) && QDesktopServices::openUrl(QUrl::fromLocalFile(File));
}

Desktop_Opener Install_Desktop_Opener(Desktop_Opener Opener) {
    return std::exchange(Opener_In_Force(), std::move(Opener));
}

Scoped_Desktop_Recorder::Scoped_Desktop_Recorder()
    : Previous_(Install_Desktop_Opener([this](const QString& File) {
          Opened.push_back(File);
          if (Answers.empty()) {
              return true;
          }
          const bool Answer = Answers.front();
          Answers.pop_front();
          return Answer;
      })) {}

Scoped_Desktop_Recorder::~Scoped_Desktop_Recorder() {
    Install_Desktop_Opener(std::move(Previous_));
}

} // namespace olpra::platform
