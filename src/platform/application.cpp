/*
 * Delivers each event through the base class while a scope built from the installed evaluation
 * switch and the event's receiver is alive.
 */
#include "platform/application.h"

#include <QEvent>
#include <QObject>

#include "platform/evaluation_switch.h"

namespace olpra::platform {

Application::Application(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

Application::~Application() = default;

bool Application::notify(QObject* Receiver, QEvent* Event) {
    const Evaluation_Switch::Scope In_Force(Evaluation_Switch::Installed(), Receiver);
    return QApplication::notify(Receiver, Event);
}

} // namespace olpra::platform
