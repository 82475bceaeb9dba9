// Where the pointer is over the layout window, for the canvas's arrow keys.
// The window records the position of every pointer move over the canvas; an
// arrow key moves the recorded position and asks the real cursor to follow,
// which the platform may or may not allow.  Positions are the window's
// pixels.
#pragma once

#include <QPoint>

class QWidget;

namespace olpra {

class Layout_Pointer {
public:
    virtual ~Layout_Pointer() = default;
    // The last position recorded or moved to.
    QPoint Position() const { return Position_; }
    // A pointer move over the canvas reached the window at Window_Pos.
    void Moved(QPoint Window_Pos) { Position_ = Window_Pos; }
    // Puts the pointer at Window_Pos.
    void Move_To(QPoint Window_Pos) {
        Position_ = Window_Pos;
        Move_Cursor(Window_Pos);
    }

protected:
    // Moves the real cursor, where possible.
    virtual void Move_Cursor(QPoint Window_Pos) = 0;

private:
    QPoint Position_;
};

// The screen cursor over Window.
class Screen_Pointer : public Layout_Pointer {
public:
    explicit Screen_Pointer(QWidget* Window) : Window_(Window) {}

protected:
    void Move_Cursor(QPoint Window_Pos) override;

private:
    QWidget* Window_;
};

// A pointer that only remembers, for tests.
class Fake_Pointer : public Layout_Pointer {
protected:
    void Move_Cursor(QPoint) override {}
};

} // namespace olpra
