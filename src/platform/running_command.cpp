#include "platform/running_command.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRect>
#include <QSinglePointEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace olpra::platform {

namespace {

// Whether At (in Sub's coordinates) lies on the close button of Sub's title
// bar.  The frame paints its title bar itself: the button is no widget of
// its own, and a press on it reaches the frame.
bool On_Close_Button(const QMdiSubWindow* Sub, QPoint At) {
    if (!(Sub->windowFlags() & Qt::WindowCloseButtonHint) || Sub->isMaximized()) {
        return false;
    }
    QStyleOptionTitleBar O;
    O.initFrom(Sub);
    O.subControls = QStyle::SC_All;
    O.titleBarFlags = Sub->windowFlags();
    O.titleBarState = Sub->windowState();
    const int Border =
        Sub->isMinimized()
            ? 0
            : Sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, Sub);
    const int Height = Sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &O, Sub);
    O.rect = QRect(Border, Border, Sub->width() - 2 * Border, Height);
    return Sub->style()
        ->subControlRect(QStyle::CC_TitleBar, &O, QStyle::SC_TitleBarCloseButton, Sub)
        .contains(At);
}

} // namespace

Running_Command::Running_Command(QWidget* Window, QWidget* Open)
    : Window_(Window), Open_(Open), Base_Modal_(QApplication::activeModalWidget()),
      In_Modal_(!Base_Modal_.isNull()) {
    qApp->installEventFilter(this);
}

Running_Command::~Running_Command() {
    qApp->removeEventFilter(this);
    // A close of a window that holds another held one covers it: each
    // window asks its questions once.
    for (const QPointer<QWidget>& Target : Held_) {
        if (Target.isNull()) {
            continue;
        }
        const bool Covered = std::any_of(Held_.begin(), Held_.end(), [&](const auto& Other) {
            return !Other.isNull() && Other != Target && Other->isAncestorOf(Target);
        });
        if (Covered) {
            continue;
        }
        // Once the command has returned to the event loop.
        QWidget* W = Target.data();
        QTimer::singleShot(0, W, [W] { W->close(); });
    }
}

bool Running_Command::Inside_Open(const QWidget* W) const {
    return W != nullptr && !Open_.isNull() && (W == Open_ || Open_->isAncestorOf(W));
}

void Running_Command::Hold_Closes_Of(QWidget* Served) {
    if (Served != nullptr) {
        Served_.emplace_back(Served);
    }
}

bool Running_Command::Close_Waits(const QWidget* W) const {
    if (Inside_Open(W)) {
        return false;
    }
    const auto Holds = [W](const QPointer<QWidget>& Window) {
        return !Window.isNull() && (W == Window || W->isAncestorOf(Window));
    };
    if (Holds(Window_) || std::any_of(Served_.begin(), Served_.end(), Holds)) {
        return true;
    }
    return W->isWindow() && qobject_cast<const QMainWindow*>(W) != nullptr;
}

void Running_Command::Hold_Close(QWidget* W) {
    if (!In_Modal_ && std::find(Held_.begin(), Held_.end(), W) == Held_.end()) {
        Held_.emplace_back(W);
    }
    if (On_Close_Held) {
        On_Close_Held();
    }
}

QMdiSubWindow* Running_Command::Waiting_Close_Box(const QWidget* Top, QPoint At) const {
    for (QWidget* Under = Top->childAt(At); Under != nullptr; Under = Under->parentWidget()) {
        if (auto* Sub = qobject_cast<QMdiSubWindow*>(Under)) {
            return Close_Waits(Sub) && On_Close_Button(Sub, Sub->mapFrom(Top, At)) ? Sub : nullptr;
        }
    }
    return nullptr;
}

bool Running_Command::Input_Passes(const QObject* Watched, const QEvent* Event) {
    const QWidget* Modal = QApplication::activeModalWidget();
    if (Modal != nullptr && Modal != Base_Modal_) {
        // A dialog the command shows: its modality keeps the input to it.
        return true;
    }
    if (Watched->isWidgetType()) {
        return Inside_Open(static_cast<const QWidget*>(Watched));
    }
    if (!Watched->isWindowType()) {
        // Shortcuts of menus and toolbars go to their actions.
        return false;
    }
    // Keys go on to the focus widget, where they are judged again.
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseButtonDblClick &&
        Type != QEvent::Wheel && Type != QEvent::MouseButtonRelease) {
        return true;
    }
    const auto* Window = static_cast<const QWindow*>(Watched);
    const QPoint At = static_cast<const QSinglePointEvent*>(Event)->position().toPoint();
    QWidget* Top = nullptr;
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (W->windowHandle() == Window) {
            Top = W;
            break;
        }
    }
    if (Type == QEvent::MouseButtonRelease) {
        const bool Open = Pressed_Open_;
        QPointer<QMdiSubWindow> Closing = Pressed_Close_;
        if (!static_cast<const QMouseEvent*>(Event)->buttons()) {
            Pressed_Open_ = false;
            Pressed_Close_ = nullptr;
            // The close box of a frame whose close waits, pressed and let
            // go on it: the close waits like any other.
            if (!Closing.isNull() && Top != nullptr && Waiting_Close_Box(Top, At) == Closing) {
                Hold_Close(Closing);
            }
        }
        return Open;
    }
    bool Open = false;
    if (Top != nullptr) {
        const QWidget* Under = Top->childAt(At);
        Open = Inside_Open(Under != nullptr ? Under : Top);
    }
    if (Type == QEvent::MouseButtonPress) {
        Pressed_Open_ = Open;
        Pressed_Close_ = !Open && Top != nullptr ? Waiting_Close_Box(Top, At) : nullptr;
    } else if (Type == QEvent::MouseButtonDblClick) {
        Pressed_Open_ = Open;
    }
    return Open;
}

bool Running_Command::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::Close:
        if (Watched->isWidgetType() && Close_Waits(static_cast<QWidget*>(Watched))) {
            Event->ignore();
            Hold_Close(static_cast<QWidget*>(Watched));
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        if (!Input_Passes(Watched, Event)) {
            // Taken by no one: a press nobody accepted leaves no widget
            // holding the pointer, so the next click reaches its control.
            Event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace olpra::platform
