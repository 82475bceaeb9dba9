// The lock of a command that lets waiting events run while it works (to
// repaint its labels as it goes, or between the pages of a print).  While a
// window holds one:
//   - no input reaches any window but the widget the command leaves open
//     (a Cancel, or the command's own dialog), so that neither this command
//     nor another one starts meanwhile; the dialogs the command itself
//     shows (a message, a question) take input as usual;
//   - a close of the command's window, of a window that holds it (its
//     child-window frame, also by the close box of the frame's title bar,
//     the main window), of a window the command is run for (and what holds
//     that) or of any main window is held:
//     refused now and carried out once the command ends, when the window
//     asks its usual questions.  A command that runs in a modal dialog
//     ends while the dialog's own event loop still runs: there the close
//     is refused outright.  A close of the open widget goes through.
// Input is judged by the widget it is headed for: the window system hands
// a window its input first, and a press is judged there by the widget
// under the pointer (handing it on would give that widget the focus and
// activate its window); its release goes where the press went.
#pragma once

#include <QEvent>
#include <QMdiSubWindow>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace olpra::platform {

class Running_Command : public QObject {
    Q_OBJECT
public:
    // Window: the window whose command runs (a child window's form, or a
    // dialog).  Open: the widget that keeps taking input, with everything
    // in it; null for none.
    explicit Running_Command(QWidget* Window, QWidget* Open = nullptr);
    ~Running_Command() override;
    Running_Command(const Running_Command&) = delete;
    Running_Command& operator=(const Running_Command&) = delete;

    // A window whose command this is, beside Window (the window a dialog
    // runs the command for): a close of it, or of a window that holds it,
    // is held too.
    void Hold_Closes_Of(QWidget* Served);

    // Whether a close was held (it is carried out when the lock goes).
    bool Close_Held() const { return !Held_.empty(); }
    // Called when a close is held or refused: a command that can stop may
    // end early.
    std::function<void()> On_Close_Held;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Inside_Open(const QWidget* W) const;
    // Whether input on its way to Watched may go on.
    bool Input_Passes(const QObject* Watched, const QEvent* Event);
    // Whether a close of W waits for the command's end.
    bool Close_Waits(const QWidget* W) const;
    // Holds a close of W (refuses it in a modal dialog's command).
    void Hold_Close(QWidget* W);
    // The child-window frame whose title bar's close box lies at At of
    // the top-level Top, when a close of that frame waits.
    QMdiSubWindow* Waiting_Close_Box(const QWidget* Top, QPoint At) const;

    QPointer<QWidget> Window_;
    std::vector<QPointer<QWidget>> Served_;
    QPointer<QWidget> Open_;
    // The modal window in force when the command started: a newer one was
    // shown by the command.
    QPointer<QWidget> Base_Modal_;
    // The command runs in a modal dialog: closes are refused, not held.
    bool In_Modal_ = false;
    // The mouse button went down on the open widget.
    bool Pressed_Open_ = false;
    // The mouse button went down on the close box of this frame.
    QPointer<QMdiSubWindow> Pressed_Close_;
    std::vector<QPointer<QWidget>> Held_;
};

} // namespace olpra::platform
