// A call delivered to a window as an event is: through the application's
// event delivery, so that it runs under the evaluation of the window it is
// delivered to, as a click or a key there would.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace olpra::test {

class Window_Call_Event : public QEvent {
public:
    static QEvent::Type Kind() {
        static const auto Registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return Registered;
    }
    explicit Window_Call_Event(std::function<void()> Call)
        : QEvent(Kind()), Call_(std::move(Call)) {}
    void Run() const { Call_(); }

private:
    std::function<void()> Call_;
};

// Runs the calls as their receivers get them: the application's filter sees
// every event inside its delivery.
class Window_Call_Runner : public QObject {
public:
    static void Ensure() {
        static Window_Call_Runner* Runner = [] {
            auto* R = new Window_Call_Runner(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(R);
            return R;
        }();
        (void)Runner;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == Window_Call_Event::Kind()) {
            static_cast<Window_Call_Event*>(Event)->Run();
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    using QObject::QObject;
};

// Delivers Call to Receiver as an event, and returns what it returned.
template <typename Call_Fn> auto Deliver(QObject& Receiver, Call_Fn&& Call) {
    using Result = std::invoke_result_t<Call_Fn&>;
    Window_Call_Runner::Ensure();
    if constexpr (std::is_void_v<Result>) {
        Window_Call_Event Event([&Call] { Call(); });
        QCoreApplication::sendEvent(&Receiver, &Event);
    } else {
        std::optional<Result> Out;
        Window_Call_Event Event([&Call, &Out] { Out.emplace(Call()); });
        QCoreApplication::sendEvent(&Receiver, &Event);
        return std::move(*Out);
    }
}

} // namespace olpra::test
