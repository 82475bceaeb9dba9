#include "platform/mdi_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QString>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVariant>

#include <algorithm>

#include "platform/evaluation_switch.h"

namespace olpra::platform {

// ---------------------------------------------------------------------------
// Child windows

Mdi_Form::Mdi_Form(QWidget* Parent) : QWidget(Parent) {}

Mdi_Form::~Mdi_Form() {
    // Told while the form is still one: what the main window holds of it
    // goes before the widget parts are taken down.
    if (auto* Main = qobject_cast<Mdi_Main_Window*>(Main_.data())) {
        Main->Child_Going(this);
    }
}

QMenuBar* Mdi_Form::Create_Menu_Bar() {
    if (Menu_Bar_ == nullptr) {
        Menu_Bar_ = new QMenuBar(this);
        Menu_Bar_->hide();
    }
    return Menu_Bar_;
}

QMdiSubWindow* Mdi_Form::Sub_Window() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void Mdi_Form::closeEvent(QCloseEvent* Event) {
    if (Unloaded_) {
        Event->accept();
        return;
    }
    if (!Query_Unload()) {
        Event->ignore();
        return;
    }
    Unloaded_ = true;
    Form_Unload();
    emit Unloaded(this);
    Event->accept();
    // A form closed by itself takes its child-window frame with it; left
    // alone the frame would stay in the area, empty, and a later showing
    // would bring back a form that has already unloaded.
    if (QMdiSubWindow* Sub = Sub_Window()) {
        Sub->close();
    }
}

// ---------------------------------------------------------------------------
// The main window

namespace {

// While the main window's own menu bar is in force (the active child has
// none of its own), its menus' access keys come before those of the
// child's controls: Alt and a menu's letter opens that menu, also where a
// control of the child underlines the same letter.  The child's other
// access keys work as ever, while the focus is in it.
class Main_Menu_Keys : public QObject {
public:
    Main_Menu_Keys(QMdiArea& Area, QStackedWidget& Bars, QMenuBar& Main_Bar, QObject* Parent)
        : QObject(Parent), Area_(Area), Bars_(Bars), Main_Bar_(Main_Bar) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Shortcut || !Watched->isWidgetType() ||
            Bars_.currentWidget() != &Main_Bar_) {
            return false;
        }
        auto* Receiver = static_cast<QWidget*>(Watched);
        if (!Area_.isAncestorOf(Receiver)) {
            return false;
        }
        const QKeySequence Key = static_cast<QShortcutEvent*>(Event)->key();
        for (QAction* Item : Main_Bar_.actions()) {
            if (Item->menu() != nullptr && Item->isVisible() && Item->isEnabled() &&
                QKeySequence::mnemonic(Item->text()) == Key) {
                Main_Bar_.setActiveAction(Item);
                return true;
            }
        }
        return false;
    }

private:
    QMdiArea& Area_;
    QStackedWidget& Bars_;
    QMenuBar& Main_Bar_;
};

} // namespace

Mdi_Main_Window::Mdi_Main_Window(QWidget* Parent) : QMainWindow(Parent) {
    Area_ = new QMdiArea(this);
    Area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A child that closes hands the area to the child that was active
    // before it (with its menus and the focus), not to the oldest child.
    Area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(Area_);

    // One menu bar is in force at a time: the main window's, or the active
    // child's.  They share the window's menu slot in a stack.
    Bars_ = new QStackedWidget(this);
    Main_Bar_ = new QMenuBar(Bars_);
    Bars_->addWidget(Main_Bar_);
    Bars_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMenuWidget(Bars_);

    connect(Area_, &QMdiArea::subWindowActivated, this, &Mdi_Main_Window::Sub_Window_Activated);
    Menu_Keys_ = new Main_Menu_Keys(*Area_, *Bars_, *Main_Bar_, this);
}

Mdi_Main_Window::~Mdi_Main_Window() {
    if (Evaluation_Switch* Switch = Evaluation_Switch::Installed()) {
        Switch->Main_Going(this);
    }
    // The children and the area are destroyed after this part of the
    // window: they must not report to it any more.
    On_Child_Count_Changed = nullptr;
    delete Menu_Keys_;
    disconnect(Area_, nullptr, this, nullptr);
    for (Mdi_Form* Form : Children()) {
        disconnect(Form, nullptr, this, nullptr);
    }
}

QMdiSubWindow* Mdi_Main_Window::Show_Child(Mdi_Form* Form) {
    // A child shown for the first time starts from the evaluation in force:
    // the one of the window whose command opened it, with the user's last
    // choices where that window shows none of its own.
    if (Evaluation_Switch* Switch = Evaluation_Switch::Installed();
        Switch != nullptr && !Switch->Enrolled(Form)) {
        Switch->Enroll(Form, Opening_Evaluation(Switch->State()));
    }
    QMdiSubWindow* Sub = Form->Sub_Window();
    if (Sub == nullptr || Sub->mdiArea() != Area_) {
        // The menu bar joins the stack first: adding the child may activate
        // it at once, which shows its bar.
        if (QMenuBar* Bar = Form->Menu_Bar()) {
            Bars_->addWidget(Bar);
        }
        Form->Main_ = this;
        Sub = Area_->addSubWindow(Form);
        Sub->setAttribute(Qt::WA_DeleteOnClose);
        Sub->setWindowIcon(Form->windowIcon());
        connect(Form, &Mdi_Form::Unloaded, this, &Mdi_Main_Window::Child_Unloaded);
        connect(Form, &QWidget::windowTitleChanged, Sub, &QWidget::setWindowTitle);
        if (On_Child_Count_Changed) {
            On_Child_Count_Changed(static_cast<int>(Area_->subWindowList().size()));
        }
    }
    Sub->showNormal();
    Sub->raise();
    Area_->setActiveSubWindow(Sub);
    Form->setFocus();
    // Offscreen and before the main window is shown, activation may not
    // arrive on its own.
    if (Active_ != Form) {
        Sub_Window_Activated(Sub);
    }
    return Sub;
}

Kept_Evaluation Mdi_Main_Window::Opening_Evaluation(const Program_State& State) const {
    Kept_Evaluation Opening = Evaluation_Of(State);
    // Without a switch the one evaluation is every window's.
    const Evaluation_Switch* Switch = Evaluation_Switch::Of(State);
    if (Switch == nullptr) {
        return Opening;
    }
    // The opener is the window whose evaluation is in force: a child, or
    // the main window itself with no child open.
    const auto* Opener = qobject_cast<const Mdi_Form*>(Switch->In_Force());
    const bool Own_SC = Opener != nullptr && Opener->Shows_Own_SC_Window();
    const bool Own_Units = Opener != nullptr && Opener->Shows_Own_Unit_System();
    if (!Own_SC || !Own_Units) {
        Take_Last_Choices(Opening, !Own_SC, !Own_Units);
    }
    return Opening;
}

std::vector<Mdi_Form*> Mdi_Main_Window::Children() const {
    std::vector<Mdi_Form*> Out;
    for (QMdiSubWindow* Sub : Area_->subWindowList()) {
        if (auto* Form = qobject_cast<Mdi_Form*>(Sub->widget())) {
            Out.push_back(Form);
        }
    }
    return Out;
}

bool Mdi_Main_Window::Close_All_Children() {
    for (QMdiSubWindow* Sub : Area_->subWindowList(QMdiArea::StackingOrder)) {
        if (!Sub->close()) {
            return false;
        }
    }
    return true;
}

void Mdi_Main_Window::Sub_Window_Activated(QMdiSubWindow* Window) {
    if (Window == nullptr) {
        // The area reports "no active child" whenever the main window loses
        // the focus, to a modal dialog among others; the child stays active
        // as far as the program is concerned.  Children that close are
        // handled when they unload.
        return;
    }
    auto* Form = qobject_cast<Mdi_Form*>(Window->widget());
    if (Form == nullptr || Form == Active_) {
        return;
    }
    if (Form->Unloaded_ || Window->isHidden()) {
        // A child that has closed stays in the area, hidden, until its
        // deferred deletion, and the area may bring it forward again (when
        // the main window is activated after a cancelled exit, or comes
        // back from its icon).  It never becomes the active child: the
        // child that was active stays so, and the area shows it as active.
        if (QMdiSubWindow* Open = Open_Active_Window()) {
            Area_->setActiveSubWindow(Open);
            if (auto* Open_Form = qobject_cast<Mdi_Form*>(Open->widget());
                Open_Form != nullptr && Open_Form != Active_) {
                Sub_Window_Activated(Open);
            }
        }
        return;
    }
    // Each child is told under its own evaluation.
    if (QPointer<Mdi_Form> Was = Active_) {
        Run_As(Was, [&Was] { Was->Form_Deactivate(); });
    }
    Active_ = Form;
    Show_Menu_Bar(Form->Menu_Bar() != nullptr ? Form->Menu_Bar() : Main_Bar_);
    Run_As(Form, [Form] { Form->Form_Activate(); });
    Run_As(this, [this] { Active_Child_Changed(); });
}

void Mdi_Main_Window::Child_Unloaded(Mdi_Form* Form) {
    if (QMenuBar* Bar = Form->Menu_Bar()) {
        Bars_->removeWidget(Bar);
        Bar->setParent(Form);
        Bar->hide();
    }
    const bool Was_Active = Active_ == Form;
    if (Was_Active) {
        Active_ = nullptr;
    }
    int Remaining = 0;
    QMdiSubWindow* Next = nullptr;
    for (QMdiSubWindow* Sub : Area_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        // A child closed before this one stays in the list, hidden, until
        // its deferred deletion: it is neither counted nor activated.
        const auto* Other = qobject_cast<const Mdi_Form*>(Sub->widget());
        if (Sub->widget() != Form && !Sub->isHidden() && (Other == nullptr || !Other->Unloaded_)) {
            ++Remaining;
            Next = Sub;
        }
    }
    if (Was_Active) {
        if (Next != nullptr) {
            Sub_Window_Activated(Next);
        } else {
            Show_Menu_Bar(Main_Bar_);
            Run_As(this, [this] { Active_Child_Changed(); });
        }
    }
    if (On_Child_Count_Changed) {
        On_Child_Count_Changed(Remaining);
    }
}

void Mdi_Main_Window::Child_Going(const Mdi_Form* Form) {
    if (Active_.data() == Form) {
        Active_ = nullptr;
    }
}

QMdiSubWindow* Mdi_Main_Window::Open_Active_Window() const {
    const auto Open = [](const QMdiSubWindow* Sub) {
        const auto* Form = qobject_cast<const Mdi_Form*>(Sub->widget());
        return Form != nullptr && !Form->Unloaded_ && !Sub->isHidden();
    };
    if (!Active_.isNull()) {
        QMdiSubWindow* Sub = Active_->Sub_Window();
        if (Sub != nullptr && Sub->mdiArea() == Area_ && Open(Sub)) {
            return Sub;
        }
    }
    QMdiSubWindow* Last = nullptr;
    for (QMdiSubWindow* Sub : Area_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (Open(Sub)) {
            Last = Sub;
        }
    }
    return Last;
}

void Mdi_Main_Window::Show_Menu_Bar(QMenuBar* Bar) {
    Bars_->setCurrentWidget(Bar);
    Bar->show();
    Menu_Bar_Changed(Bar);
}

namespace {

std::vector<QMdiSubWindow*> Open_Windows(QMdiArea* Area, bool Minimised) {
    std::vector<QMdiSubWindow*> Out;
    for (QMdiSubWindow* Sub : Area->subWindowList(QMdiArea::CreationOrder)) {
        if (Sub->isVisible() && Sub->isMinimized() == Minimised) {
            Out.push_back(Sub);
        }
    }
    return Out;
}

} // namespace

namespace {

// The size an arrangement gave a child window, and the size the window had
// of its own before (the one its form gave it, or its user).
constexpr const char* Arranged_Size_Key = "olpra_arranged_size";
constexpr const char* Arranged_Place_Key = "olpra_arranged_place";
constexpr const char* Arranged_Area_Key = "olpra_arranged_area";
constexpr const char* Own_Size_Key = "olpra_own_size";

// The size a child window has of its own: its size, unless that is still
// the one an arrangement gave it, when it is the size it had before.
QSize Own_Size(const QMdiSubWindow* Sub) {
    const QVariant Arranged = Sub->property(Arranged_Size_Key);
    if (Arranged.isValid() && Arranged.toSize() == Sub->size()) {
        return Sub->property(Own_Size_Key).toSize();
    }
    return Sub->size();
}

void Set_Arranged_Geometry(QMdiSubWindow* Sub, const QRect& Cell) {
    const QSize Own = Own_Size(Sub);
    Sub->setGeometry(Cell);
    Sub->setProperty(Own_Size_Key, Own);
    Sub->setProperty(Arranged_Size_Key, Sub->size());
    Sub->setProperty(Arranged_Place_Key, Sub->pos());
    if (const QMdiArea* Area = Sub->mdiArea(); Area != nullptr) {
        Sub->setProperty(Arranged_Area_Key, Area->maximumViewportSize());
    }
}

// The least size at which a child window shows its content.  A form laid
// out by a layout needs its layout's least size; a form that places its
// controls itself needs room for the controls it shows, no more than its
// own size (a control that follows the form's edge reaches as far as the
// form does).
QSize Content_Need(const QMdiSubWindow* Sub) {
    QSize Need = Sub->minimumSizeHint();
    const QWidget* Form = Sub->widget();
    if (Form != nullptr && Form->layout() == nullptr) {
        const QRect Shown = Form->childrenRect();
        if (Shown.isValid()) {
            const QSize Frame = Sub->size() - Form->size();
            const QSize Reach = QSize(Shown.right() + 1, Shown.bottom() + 1) + Frame;
            Need = Need.expandedTo(Reach.boundedTo(Own_Size(Sub)));
        }
    }
    return Need;
}

// The least size of a child window: its frame around the least size of
// its form's layout, and never less than the smallest tile.
QSize Least_Size(const QMdiSubWindow* Sub) {
    return Sub->minimumSizeHint()
        .expandedTo(Sub->minimumSize())
        .expandedTo(Mdi_Main_Window::Min_Tile_Size);
}

// The least size at which a tiled child window shows its content.
QSize Usable_Minimum(const QMdiSubWindow* Sub) {
    return Content_Need(Sub).expandedTo(Least_Size(Sub));
}

// The size a child window is meant to have: its own size, or the size its
// form's layout prefers when that is more, at least its least size.
QSize Usable_Size(const QMdiSubWindow* Sub) {
    return Own_Size(Sub).expandedTo(Sub->sizeHint()).expandedTo(Least_Size(Sub));
}

// The area's scrolled part back in view: an arrangement lays the windows
// out from the top left of the area, not of the part in view.  A tiling
// has the room without scroll bars (it takes a scroll bar's room itself
// when windows go beyond the area); a cascade has the part in view.
QRect Arrangement_Space(QMdiArea* Area, bool Without_Scroll_Bars) {
    for (QScrollBar* Bar : {Area->horizontalScrollBar(), Area->verticalScrollBar()}) {
        Bar->setValue(0);
    }
    return Without_Scroll_Bars ? QRect(QPoint(0, 0), Area->maximumViewportSize())
                               : Area->viewport()->rect();
}

// Lays Windows out edge to edge over Space in bands.  Side_By_Side: each
// band is a row of windows side by side, the bands one above another;
// otherwise each band is a column of windows one above another, the bands
// side by side.  A band holds as many windows as fit with at least Min_Extent
// each along it; with more windows than one band holds, further bands share
// the space.  No window is made smaller than it needs to show its content:
// each gets its least size and an equal part of the room left; when the
// least sizes need more than the area, the windows go on beyond it and the
// area scrolls to them (the scroll bar's room taken from the bands).
void Tile_In_Bands(const std::vector<QMdiSubWindow*>& Windows, QRect Space, bool Side_By_Side,
                   int Min_Extent) {
    const int N = static_cast<int>(Windows.size());
    if (N == 0) {
        return;
    }
    for (QMdiSubWindow* Sub : Windows) {
        Sub->showNormal();
    }
    const auto Along = [Side_By_Side](QSize S) { return Side_By_Side ? S.width() : S.height(); };
    const auto Across = [Side_By_Side](QSize S) { return Side_By_Side ? S.height() : S.width(); };
    const int Length = Side_By_Side ? Space.width() : Space.height();
    const int Most_Per_Band = std::max(1, Length / std::max(1, Min_Extent));
    const int Bands = (N + Most_Per_Band - 1) / Most_Per_Band;
    const int Per_Band = (N + Bands - 1) / Bands;
    std::vector<QSize> Least;
    bool Beyond = false;
    for (int I = 0; I < N;) {
        const int In_Band = std::min(Per_Band, N - I);
        int Total = 0;
        for (int K = 0; K < In_Band; ++K, ++I) {
            Least.push_back(Usable_Minimum(Windows[static_cast<std::size_t>(I)]));
            Total += Along(Least.back());
        }
        Beyond = Beyond || Total > Length;
    }
    // Windows beyond the area along the bands bring a scroll bar across
    // them.
    int Breadth = Side_By_Side ? Space.height() : Space.width();
    if (Beyond) {
        Breadth -= Windows.front()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    int I = 0;
    int Band_Start = 0;
    for (int B = 0; B < Bands && I < N; ++B) {
        const int In_Band = std::min(Per_Band, N - I);
        int Band_Size = B == Bands - 1 ? std::max(0, Breadth - Band_Start) : Breadth / Bands;
        int Least_Total = 0;
        for (int K = 0; K < In_Band; ++K) {
            const QSize& L = Least[static_cast<std::size_t>(I + K)];
            Band_Size = std::max(Band_Size, Across(L));
            Least_Total += Along(L);
        }
        const int Room_Left = std::max(0, Length - Least_Total);
        int Start = 0;
        for (int K = 0; K < In_Band; ++K, ++I) {
            QMdiSubWindow* Sub = Windows[static_cast<std::size_t>(I)];
            const int Extra = K == In_Band - 1 ? Room_Left - (In_Band - 1) * (Room_Left / In_Band)
                                               : Room_Left / In_Band;
            const int Size = Along(Least[static_cast<std::size_t>(I)]) + Extra;
            const QRect Cell =
                Side_By_Side
                    ? QRect(Space.left() + Start, Space.top() + Band_Start, Size, Band_Size)
                    : QRect(Space.left() + Band_Start, Space.top() + Start, Band_Size, Size);
            Set_Arranged_Geometry(Sub, Cell);
            Start += Size;
        }
        Band_Start += Band_Size;
    }
}

// The step between cascaded windows: the height of a title bar, so that
// each window's caption shows below the one behind it.
int Cascade_Step(QMdiSubWindow* Sub) {
    QStyleOptionTitleBar Options;
    Options.initFrom(Sub);
    return std::max(10, Sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &Options, Sub));
}

} // namespace

bool Stands_As_Arranged(const QMdiSubWindow& Sub) {
    const QVariant Size = Sub.property(Arranged_Size_Key);
    const QVariant Place = Sub.property(Arranged_Place_Key);
    if (!Size.isValid() || !Place.isValid() || Size.toSize() != Sub.size()) {
        return false;
    }
    const QMdiArea* Area = Sub.mdiArea();
    if (Area == nullptr) {
        return Sub.pos() == Place.toPoint();
    }
    // The arrangement was made for an area of this size: its scroll bars
    // coming and going leave it so, a main window made smaller does not.
    if (Sub.property(Arranged_Area_Key).toSize() != Area->maximumViewportSize()) {
        return false;
    }
    // An arrangement lays the windows out with the area scrolled to its
    // start; the area's scrolling moves them all since.
    const QPoint Scrolled(Area->horizontalScrollBar()->value(), Area->verticalScrollBar()->value());
    return Sub.pos() + Scrolled == Place.toPoint();
}

void Mdi_Main_Window::Tile_Horizontally() {
    Tile_In_Bands(Open_Windows(Area_, false), Arrangement_Space(Area_, true), false,
                  Min_Tile_Size.height());
}

void Mdi_Main_Window::Tile_Vertically() {
    Tile_In_Bands(Open_Windows(Area_, false), Arrangement_Space(Area_, true), true,
                  Min_Tile_Size.width());
}

void Mdi_Main_Window::Cascade() {
    // Back to front, so that the window in front stays in front and its
    // caption is the lowest; each gets its own size back, cut to the room
    // left beside and below it.  The steps start again at the top left
    // before a window would have less than half the area.
    std::vector<QMdiSubWindow*> Windows;
    for (QMdiSubWindow* Sub : Area_->subWindowList(QMdiArea::StackingOrder)) {
        if (Sub->isVisible() && !Sub->isMinimized()) {
            Windows.push_back(Sub);
        }
    }
    if (Windows.empty()) {
        return;
    }
    const QRect Space = Arrangement_Space(Area_, false);
    const int Step = Cascade_Step(Windows.front());
    const int Most_Steps =
        std::max(0, std::min(Space.width() / 2, Space.height() / 2) / std::max(1, Step));
    int K = 0;
    for (QMdiSubWindow* Sub : Windows) {
        Sub->showNormal();
        const int Offset = K * Step;
        // A window that a tiling made smaller or larger than its own size
        // gets its own size back; one smaller than its form's layout is
        // laid out for gets that size.
        const QSize Own = Usable_Size(Sub);
        const QSize Room(Space.width() - Offset, Space.height() - Offset);
        const QSize Size = Own.boundedTo(Room).expandedTo(Least_Size(Sub));
        Set_Arranged_Geometry(Sub, QRect(Space.topLeft() + QPoint(Offset, Offset), Size));
        Sub->raise();
        K = K < Most_Steps ? K + 1 : 0;
    }
}

void Mdi_Main_Window::Arrange(int Code) {
    switch (Code) {
    case 0:
        Cascade();
        break;
    case 1:
        Tile_Horizontally();
        break;
    case 2:
        Tile_Vertically();
        break;
    case 3:
        Arrange_Icons();
        break;
    default:
        break;
    }
}

void Mdi_Main_Window::Arrange_Icons() {
    const QRect Space = Area_->viewport()->rect();
    int X = 0;
    int Y = Space.height();
    for (QMdiSubWindow* Sub : Open_Windows(Area_, true)) {
        const QSize Size = Sub->size();
        if (X > 0 && X + Size.width() > Space.width()) {
            X = 0;
            Y -= Size.height();
        }
        Sub->move(X, Y - Size.height());
        X += Size.width();
    }
}

void Mdi_Main_Window::Scroll_Into_View(const QMdiSubWindow& Sub) {
    if (Sub.isHidden() || Sub.isMaximized()) {
        return;
    }
    // The area scrolls by as little as brings the whole window into view;
    // a window larger than the part in view shows its top left corner, with
    // its caption.
    const QRect In_View = Area_->viewport()->rect();
    const QRect Window = Sub.geometry();
    const auto Step = [](int Start, int End, int View_Start, int View_End) {
        int D = 0;
        if (End > View_End) {
            D = End - View_End;
        }
        if (Start - D < View_Start) {
            D = Start - View_Start;
        }
        return D;
    };
    const int Dx = Step(Window.left(), Window.right(), In_View.left(), In_View.right());
    const int Dy = Step(Window.top(), Window.bottom(), In_View.top(), In_View.bottom());
    if (Dx != 0) {
        QScrollBar* Bar = Area_->horizontalScrollBar();
        Bar->setValue(Bar->value() + Dx);
    }
    if (Dy != 0) {
        QScrollBar* Bar = Area_->verticalScrollBar();
        Bar->setValue(Bar->value() + Dy);
    }
}

void Mdi_Main_Window::Attach_Window_List(QMenu* Menu) {
    connect(Menu, &QMenu::aboutToShow, this, [this, Menu] {
        for (QAction* Action : Menu->actions()) {
            if (Action->property("olpra_window_list").toBool()) {
                Menu->removeAction(Action);
                Action->deleteLater();
            }
        }
        // A child that has closed is not listed while it waits for its
        // deletion.
        std::vector<QMdiSubWindow*> Windows;
        for (QMdiSubWindow* Sub : Area_->subWindowList(QMdiArea::CreationOrder)) {
            const auto* Form = qobject_cast<const Mdi_Form*>(Sub->widget());
            if (!Sub->isHidden() && (Form == nullptr || !Form->Unloaded_)) {
                Windows.push_back(Sub);
            }
        }
        if (Windows.empty()) {
            return;
        }
        QAction* Separator = Menu->addSeparator();
        Separator->setProperty("olpra_window_list", true);
        int Number = 1;
        for (QMdiSubWindow* Sub : Windows) {
            QAction* Item =
                Menu->addAction(QStringLiteral("&%1 %2").arg(Number++).arg(Sub->windowTitle()));
            Item->setProperty("olpra_window_list", true);
            Item->setCheckable(true);
            Item->setChecked(Sub == Area_->activeSubWindow());
            connect(Item, &QAction::triggered, this, [this, Window = QPointer<QMdiSubWindow>(Sub)] {
                if (Window.isNull()) {
                    return;
                }
                Area_->setActiveSubWindow(Window);
                Scroll_Into_View(*Window);
            });
        }
    });
}

} // namespace olpra::platform
