// Multiple-document windows: a main window whose working windows are its
// children, each bringing its own menu bar, shown in place of the main
// window's while that child is active.
#pragma once

#include <QCloseEvent>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/evaluation_in_force.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStackedWidget;

namespace olpra::platform {

class Mdi_Main_Window;

// Whether a child window still stands where the last tiling or cascade put
// it, at the size it gave it, in an area of the size it was arranged for.  A
// tiling may place windows beyond the area's edge, for the area to scroll to
// them.
bool Stands_As_Arranged(const QMdiSubWindow& Sub);

// A child window of the main window.  Its load and unload are its
// construction and its closing; activation and deactivation come when it
// becomes, or stops being, the active child.
class Mdi_Form : public QWidget {
    Q_OBJECT
public:
    explicit Mdi_Form(QWidget* Parent = nullptr);
    ~Mdi_Form() override;

    // The child's own menu bar, shown while it is active; null for a child
    // that keeps the main window's.
    QMenuBar* Menu_Bar() const { return Menu_Bar_; }

    // Called when the child becomes the active child, and when it stops
    // being it (another child or the main window's own menus took over).
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // A unit system (1 English, 2 metric) or an SC window (percent) chosen
    // from the main window's menus while they serve this child.  A child
    // whose controls show the choice takes it through its own handler, so
    // that its controls and its evaluation change together, and returns
    // true; false: the choice goes into the child's evaluation as it is.
    virtual bool Take_Unit_System(std::int16_t System) {
        (void)System;
        return false;
    }
    virtual bool Take_SC_Window(std::int16_t Pct) {
        (void)Pct;
        return false;
    }
    // Whether the child shows an SC window (a unit system) of its own: a
    // child it opens starts in it.  A child opened from one that shows none
    // starts in the one the user chose last, as one opened with no child
    // open does (Mdi_Main_Window::Opening_Evaluation).
    virtual bool Shows_Own_SC_Window() const { return true; }
    virtual bool Shows_Own_Unit_System() const { return true; }
    // Asked before the child closes; false keeps it open (and cancels the
    // closing of the main window that asked).
    virtual bool Query_Unload() { return true; }
    // Called once when the child closes.
    virtual void Form_Unload() {}

    QMdiSubWindow* Sub_Window() const;

    // Whether the child has closed (it goes away soon after).
    bool Is_Unloaded() const { return Unloaded_; }

signals:
    void Unloaded(olpra::platform::Mdi_Form* Form);

protected:
    // Gives the child a menu bar of its own.
    QMenuBar* Create_Menu_Bar();
    void closeEvent(QCloseEvent* Event) override;

private:
    friend class Mdi_Main_Window;
    QMenuBar* Menu_Bar_ = nullptr;
    bool Unloaded_ = false;
    // The main window that shows the child (held as an object: while the
    // main window is taken down it is one no more).
    QPointer<QObject> Main_;
};

class Mdi_Main_Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi_Main_Window(QWidget* Parent = nullptr);
    ~Mdi_Main_Window() override;

    QMdiArea* Mdi_Area() const { return Area_; }

    // The main window's own menu bar, shown while no child with a menu bar
    // of its own is active.
    QMenuBar* Main_Menu_Bar() const { return Main_Bar_; }

    // Shows Form as a child window, not waiting for it, in the normal window
    // state and in front with the focus.  A form already shown is brought to
    // the front.
    QMdiSubWindow* Show_Child(Mdi_Form* Form);

    // The evaluation a child opened now starts from: the one State holds in
    // force, its opener's, with the SC window and the unit system the user
    // chose last in place of those the opener does not show of its own
    // (with no child open, the main window's own, which holds them).
    Kept_Evaluation Opening_Evaluation(const Program_State& State) const;

    std::vector<Mdi_Form*> Children() const;
    Mdi_Form* Active_Child() const { return Active_; }

    // Closes every child; false when one refused.
    bool Close_All_Children();

    // Window arrangement, from the top left of the area whatever part of
    // it is scrolled into view.  Minimised children keep their icons.
    // The smallest window a tiling makes: with more children than fit at
    // this size in one column (one row), further columns (rows) share the
    // area.  No child is made smaller than its content needs either (the
    // controls its form shows, or its layout's least size); when they need
    // more than the area, the area scrolls.
    static constexpr QSize Min_Tile_Size{200, 120};
    void Tile_Horizontally(); // stacked, each the full width
    void Tile_Vertically();   // side by side, each the full height
    // Each child gets back its own size (the one it had before a tiling
    // or cascade changed it), or the size its controls are laid out for
    // when that is more, cut to the area (never below its least size), and
    // lies one title bar lower and further right than the one
    // behind it.
    void Cascade();
    void Arrange_Icons(); // minimised children in a row along the bottom
    // The arrangement named by its code: 0 cascaded, 1 one above another
    // (each the full width), 2 side by side (each the full height), 3 the
    // icons of minimised children lined up; any other code does nothing.
    void Arrange(int Code);
    // The codes of the four items of a child window's Window menu.
    static constexpr std::array<int, 4> Window_Menu_Codes{1, 2, 0, 3};

    // Lists the open children below the items of Menu, the active one
    // ticked; choosing one activates it and scrolls the area to it.  Call
    // once per Window menu.
    void Attach_Window_List(QMenu* Menu);
    // Scrolls the area so that Sub lies in the part in view (its top left
    // corner when it is larger).
    void Scroll_Into_View(const QMdiSubWindow& Sub);

    // The child window count changed (a child was shown or closed).
    std::function<void(int Count)> On_Child_Count_Changed;

protected:
    // The menu bar in force changed to Bar (for tests and status).
    virtual void Menu_Bar_Changed(QMenuBar*) {}
    // Another child became the active one, or the last one closed: called
    // under the evaluation of the active child, or of the main window.
    virtual void Active_Child_Changed() {}
    // Puts the SC window (SC) and the unit system (Units) the user chose
    // last into Evaluation; the main window that keeps them says how.
    virtual void Take_Last_Choices(Kept_Evaluation& Evaluation, bool SC, bool Units) const {
        (void)Evaluation;
        (void)SC;
        (void)Units;
    }

private:
    friend class Mdi_Form;
    void Sub_Window_Activated(QMdiSubWindow* Window);
    void Child_Unloaded(Mdi_Form* Form);
    // Form is being destroyed: it is no longer the active child.
    void Child_Going(const Mdi_Form* Form);
    // The open child the area should show as active: the active child while
    // it is open, else the one active before it.
    QMdiSubWindow* Open_Active_Window() const;
    void Show_Menu_Bar(QMenuBar* Bar);

    QMdiArea* Area_ = nullptr;
    QStackedWidget* Bars_ = nullptr;
    QMenuBar* Main_Bar_ = nullptr;
    QObject* Menu_Keys_ = nullptr;
    QPointer<Mdi_Form> Active_;
};

} // namespace olpra::platform
