// Input as the window system hands it over: clicks, keys and closes posted
// to a top-level window's own window, reaching the widgets through the
// event loop (also through the event processing of a command that lets
// events run); a main window that closes its children first, as the
// program's main window does, and a window with a command of its own.
#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/mdi_form.h"

namespace olpra::test {

// The pointer moved to At of W (its centre when none) and a left click
// there, posted to the window of W's top-level window.
inline void Post_Click(const QWidget* W, std::optional<QPoint> At = std::nullopt) {
    const QWidget* Top = W->window();
    const QPoint Local = At.value_or(W->rect().center());
    const QPointF In_Window(W->mapTo(Top, Local));
    const QPointF Global(W->mapToGlobal(Local));
    QWindow* Target = Top->windowHandle();
    QCoreApplication::postEvent(Target,
                                new QMouseEvent(QEvent::MouseMove, In_Window, In_Window, Global,
                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(Target, new QMouseEvent(QEvent::MouseButtonPress, In_Window,
                                                        In_Window, Global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Target, new QMouseEvent(QEvent::MouseButtonRelease, In_Window,
                                                        In_Window, Global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// A key pressed and released, posted to Top's window (it goes to the focus
// widget).
inline void Post_Key(const QWidget* Top, Qt::Key Key, const QString& Text = {},
                     Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWindow* Target = Top->window()->windowHandle();
    QCoreApplication::postEvent(Target, new QKeyEvent(QEvent::KeyPress, Key, Modifiers, Text));
    QCoreApplication::postEvent(Target, new QKeyEvent(QEvent::KeyRelease, Key, Modifiers, Text));
}

// The window system's close of Top (its close box, Alt+F4).
inline void Post_Close(const QWidget* Top) {
    QCoreApplication::postEvent(Top->window()->windowHandle(), new QCloseEvent);
}

// The middle of the close button in the title bar of a child window.
inline QPoint Close_Box(const QMdiSubWindow* Sub) {
    QStyleOptionTitleBar O;
    O.initFrom(Sub);
    O.subControls = QStyle::SC_All;
    O.titleBarFlags = Sub->windowFlags();
    O.titleBarState = Sub->windowState() | Qt::WindowActive;
    O.state |= QStyle::State_Active;
    const int Border = Sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, Sub);
    const int Height = Sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &O, Sub);
    O.rect = QRect(Border, Border, Sub->width() - 2 * Border, Height);
    return Sub->style()
        ->subControlRect(QStyle::CC_TitleBar, &O, QStyle::SC_TitleBarCloseButton, Sub)
        .center();
}

// A main window whose closing closes every child first; one that refuses
// keeps the main window open.
class Closing_Main : public platform::Mdi_Main_Window {
protected:
    void closeEvent(QCloseEvent* Event) override {
        if (!Close_All_Children()) {
            Event->ignore();
            return;
        }
        Event->accept();
    }
};

// What reaches the program while a command runs: a click on the close box
// of the command's window, the main window's close, a second click on the
// same command, a click on another command of the same window, a click on
// another window's command.
enum class During { Close_Box, Main_Close, Same_Again, Other_Command, Other_Window };

inline const char* During_Name(During D) {
    switch (D) {
    case During::Close_Box:
        return "the window's close box";
    case During::Main_Close:
        return "the main window's close";
    case During::Same_Again:
        return "the command clicked again";
    case During::Other_Command:
        return "another command of the window clicked";
    case During::Other_Window:
        return "another window's command clicked";
    }
    return "";
}

// A window with one command, which counts its clicks.
class Other_Window : public platform::Mdi_Form {
public:
    Other_Window() {
        setWindowTitle(QStringLiteral("Other"));
        Button = new QPushButton(QStringLiteral("Go"), this);
        Button->setGeometry(10, 10, 80, 30);
        connect(Button, &QPushButton::clicked, this, [this] { ++Clicks; });
    }
    QPushButton* Button = nullptr;
    int Clicks = 0;
};

} // namespace olpra::test
