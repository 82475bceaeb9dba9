// The application object of the program and of its test programs: every
// event is delivered under the evaluation of the window it is for (see
// Evaluation_Switch).
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace olpra::platform {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& Argc, char** Argv);
    ~Application() override;

    bool notify(QObject* Receiver, QEvent* Event) override;
};

} // namespace olpra::platform
