// The layout window's frame: its controls, menus and toolbars, load and
// closing, the unit switch, the placement toggles, the phases' control
// states, the entry boxes and the commands that only forward to others.
#include "layout/grid_frm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/units.h"
#include "layout/layout_canvas.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "layout/layout_pictures.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"

namespace olpra {

namespace {

// The comparison ignores letter case, so "run time" matches "Run Time".
bool Key_Is(const QString& Key, const char* Name) {
    return Key.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

QString Latin(const char* Text) {
    return QString::fromLatin1(Text);
}

// Moves and, where it must, shrinks a normal sub-window so that its frame,
// title bar and close box lie inside Space.
void Fit_Into(QMdiSubWindow& Sub, const QRect& Space) {
    // Maximised and minimised windows are left to the area. An empty Space, such as a viewport not
    // yet laid out, fits nothing.
    if (Sub.isMaximized() || Sub.isMinimized() || Space.isEmpty()) {
        return;
    }
    const QRect Now = Sub.geometry();
    // The size is first cut to Space and then grown back to the minimum size hint, so the hint
    // wins. Example: Space 800x600 and window 1000x400 give 800x400.
    const QSize Size = Now.size().boundedTo(Space.size()).expandedTo(Sub.minimumSizeHint());
    // The std::max keeps clamp's upper bound from falling below its lower one. Example: in a space
    // running 0..799, a 300-wide window may sit from 0 to 500; one 900 wide is pinned at 0.
    const int X =
        std::clamp(Now.x(), Space.left(), std::max(Space.left(), Space.right() + 1 - Size.width()));
    const int Y =
        std::clamp(Now.y(), Space.top(), std::max(Space.top(), Space.bottom() + 1 - Size.height()));
    const QRect Fitted(QPoint(X, Y), Size);
    if (Fitted != Now) {
        Sub.setGeometry(Fitted);
    }
}

// Keeps the layout window inside the main window's working area while that
// area changes: a main window that is maximised, placed by the window
// manager or given a taller menu bar after the layout window opened would
// otherwise hide its right edge and close box.
class Keep_In_Area : public QObject {
public:
    // Parented to the sub-window, the filter dies with it. Its object name is how Form_Load avoids
    // installing a second one.
    Keep_In_Area(QMdiSubWindow& Sub, QWidget& Viewport)
        : QObject(&Sub), Sub_(Sub), Viewport_(Viewport) {
        setObjectName(Name());
        Viewport_.installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("Keep_In_Area"); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A window that a tiling placed beyond the area's edge stays where
        // the area scrolls to it, while the area keeps its size.
        if (Watched == &Viewport_ && Event->type() == QEvent::Resize &&
            !platform::Stands_As_Arranged(Sub_)) {
            // Fitting uses the viewport's rectangle, the part of the area actually in view.
            Fit_Into(Sub_, Viewport_.rect());
        }
        // The filter only reacts to resizes and never consumes an event.
        return QObject::eventFilter(Watched, Event);
    }

private:
    QMdiSubWindow& Sub_;
    QWidget& Viewport_;
};

} // namespace

// Routes the watched controls' events to their handlers. A true return swallows the event;
// otherwise it continues to the base filter.
bool Grid_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Pic_Grid) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Leave:
            // Only the listed mouse, key, focus and leave events reach Pic_Grid_Event; all others
            // go straight to the base filter.
            if (Pic_Grid_Event(Event)) {
                return true;
            }
            break;
        default:
            break;
        }
        return platform::Mdi_Form::eventFilter(Watched, Event);
    }
    for (int I = 0; I < 3; ++I) {
        if (Watched == Pic_Gray[static_cast<std::size_t>(I)]) {
            if (Pic_Gray_Event(I, Event)) {
                return true;
            }
            return platform::Mdi_Form::eventFilter(Watched, Event);
        }
    }
    // F1 on the anchor button: the help topic of its command in this phase.
    if (Watched == Cmd_Anchor && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        // With no help service set, F1 is still consumed and shows nothing.
        if (Services_.Show_Help) {
            Services_.Show_Help(
                static_cast<std::int16_t>(Cmd_Anchor->property("Help_Context").toInt()));
        }
        return true;
    }
    for (int I = 0; I < Spr_Type_Count; ++I) {
        if (Watched == Cmb_Sprs[static_cast<std::size_t>(I)] && Event->type() == QEvent::FocusIn) {
            // Focus entering a sprinkler list makes it current, and the event goes on to the base
            // filter.
            Cmb_Sprs_GotFocus(I);
        }
    }
    if (Watched == Txt_Arc) {
        if (Event->type() == QEvent::FocusIn) {
            // The zero-delay timer selects after focus handling has placed the cursor; an
            // immediate selectAll could be undone.
            QTimer::singleShot(0, Txt_Arc, &QLineEdit::selectAll);
        } else if (const auto Key = Key_Ascii_Of(Event)) {
            // A key that Txt_Arc_KeyPress refuses is swallowed, so it never reaches the box.
            if (!Txt_Arc_KeyPress(*Key)) {
                return true;
            }
        }
    }
    for (int I = 0; I < 2; ++I) {
        QLineEdit* Box = Txt_XY[static_cast<std::size_t>(I)];
        if (Watched == Box) {
            if (Event->type() == QEvent::FocusIn) {
                QTimer::singleShot(0, Box, &QLineEdit::selectAll);
            } else if (const auto Key = Key_Ascii_Of(Event)) {
                if (!Txt_XY_KeyPress(I, *Key)) {
                    return true;
                }
            }
        }
    }
    return platform::Mdi_Form::eventFilter(Watched, Event);
}

std::optional<int> Grid_Frm::Key_Ascii_Of(const QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) {
        return std::nullopt;
    }
    const int Ascii = platform::Key_Ascii_Of(*static_cast<const QKeyEvent*>(Event));
    // A key with no ASCII code, such as an arrow key, gives nothing and is left to the box.
    if (Ascii == 0) {
        return std::nullopt;
    }
    return Ascii;
}

void Grid_Frm::resizeEvent(QResizeEvent* Event) {
    platform::Mdi_Form::resizeEvent(Event);
    Form_Resize();
}

void Grid_Frm::paintEvent(QPaintEvent* Event) {
    platform::Mdi_Form::paintEvent(Event);
    // Only the surround of the canvas takes the layout's dark background:
    // the toolbars and the command strip keep the window's own colours,
    // and a window without a layout has no surround.
    if (!Lay().Layout_Open) {
        return;
    }
    // The fill starts just under the toolbar strip and is cut to the repainted rectangle.
    const int Strip_Bottom = Pic_ToolBar->geometry().bottom() + 1;
    QPainter Painter(this);
    Painter.fillRect(
        QRect(0, Strip_Bottom, width(), height() - Strip_Bottom).intersected(Event->rect()),
        layout_colours::Window_Back);
}

// ---- Phases ---------------------------------------------------------------------

QObject* Grid_Frm::Phase_Control(const std::string& Name) const {
    // Reads the index from names shaped "Array(n)". Example: "Img_Tools(7)" has 12 characters and
    // a prefix of 10, so substr(10, 1) gives "7". The range checks below reject an index past the
    // array.
    const auto Index_Of = [&Name](const char* Array) -> std::optional<std::size_t> {
        const std::string Prefix = std::string(Array) + "(";
        if (Name.rfind(Prefix, 0) != 0 || Name.back() != ')') {
            return std::nullopt;
        }
        return static_cast<std::size_t>(
            std::stoi(Name.substr(Prefix.size(), Name.size() - Prefix.size() - 1)));
    };
    // "Button:" is seven characters, so "Button:Run Time" looks up the key "Run Time".
    if (Name.rfind("Button:", 0) == 0) {
        const auto It = Buttons.find(QString::fromStdString(Name.substr(7)));
        return It == Buttons.end() ? nullptr : It->second;
    }
    if (const auto I = Index_Of("Img_Tools"); I && *I < Img_Tools.size()) {
        return Img_Tools[*I];
    }
    if (const auto I = Index_Of("Mnu_Spr"); I && *I < Mnu_Spr.size()) {
        return Mnu_Spr[*I];
    }
    if (const auto I = Index_Of("Pic_Gray"); I && *I < Pic_Gray.size()) {
        return Pic_Gray[*I];
    }
    if (const auto I = Index_Of("Lbl_Xy"); I && *I < Lbl_Xy.size()) {
        return Lbl_Xy[*I];
    }
    if (const auto I = Index_Of("Mnu_Exit"); I && *I < Mnu_Exit.size()) {
        return Mnu_Exit[*I];
    }
    // The map is rebuilt on each call; a name found nowhere gives nullptr, and callers then treat
    // the control as unknown, hidden or disabled.
    const std::map<std::string, QObject*> Named = {
        {"Pic_Grid", Pic_Grid},
        {"Pic_Clrs", Pic_Clrs},
        {"Pic_ToolBar", Pic_ToolBar},
        {"Pic_XY", Pic_XY},
        {"HScroll1", HScroll1},
        {"VScroll1", VScroll1},
        {"Cmd_Spr", Cmd_Spr},
        {"Cmd_Clear", Cmd_Clear},
        {"Cmd_Close", Cmd_Close},
        {"Cmd_SC", Cmd_SC},
        {"Cmd_Grid", Cmd_Grid},
        {"Cmd_Compare", Cmd_Compare},
        {"Slider1", Slider1},
        {"Lbl_Grid", Lbl_Grid},
        {"Mnu_Edit", Mnu_Edit->menuAction()},
        {"Mnu_Tool", Mnu_Tool->menuAction()},
        {"Mnu_Fill", Mnu_Fill->menuAction()},
        {"Mnu_Command", Mnu_Command->menuAction()},
        {"Mnu_Units", Mnu_Units->menuAction()},
        {"Mnu_Anchor", Mnu_Anchor},
        {"Mnu_Draw_Spr", Mnu_Draw_Spr},
        {"Mnu_Done", Mnu_Done},
        {"Mnu_SC", Mnu_SC},
        {"mnu_Ad_Comp", mnu_Ad_Comp},
        {"Mnu_Run_Time", Mnu_Run_Time},
    };
    const auto It = Named.find(Name);
    return It == Named.end() ? nullptr : It->second;
}

bool Grid_Frm::Control_Known(const std::string& Name) const {
    return Phase_Control(Name) != nullptr;
}

bool Grid_Frm::Control_Shown(const std::string& Name) const {
    QObject* C = Phase_Control(Name);
    if (auto* W = qobject_cast<QWidget*>(C)) {
        // isHidden reflects the widget's own hidden flag, so a control counts as shown even while
        // a parent is hidden.
        return !W->isHidden();
    }
    if (auto* A = qobject_cast<QAction*>(C)) {
        return A->isVisible();
    }
    return false;
}

bool Grid_Frm::Control_Enabled(const std::string& Name) const {
    QObject* C = Phase_Control(Name);
    if (auto* W = qobject_cast<QWidget*>(C)) {
        return W->isEnabled();
    }
    if (auto* A = qobject_cast<QAction*>(C)) {
        return A->isEnabled();
    }
    return false;
}

void Grid_Frm::Apply_Phase(int Phase) {
    // A row with Shown or Enabled unset leaves that property as it is. A name matching no control
    // is skipped.
    for (const Phase_Control_State& Row : Phase_Controls(static_cast<Layout_Phase>(Phase))) {
        QObject* C = Phase_Control(Row.Name);
        if (auto* W = qobject_cast<QWidget*>(C)) {
            if (Row.Shown) {
                W->setVisible(*Row.Shown);
            }
            if (Row.Enabled) {
                W->setEnabled(*Row.Enabled);
            }
        } else if (auto* A = qobject_cast<QAction*>(C)) {
            if (Row.Shown) {
                A->setVisible(*Row.Shown);
            }
            if (Row.Enabled) {
                A->setEnabled(*Row.Enabled);
            }
        }
    }
    // The strip's buttons follow each other in the phase's order.
    const auto After = [](QWidget* Button, const QWidget* Before) {
        // Each button is placed right after the one before it and keeps its y. Example: Before at
        // x 200 and 30 wide puts Button at x 230; nullptr puts it at 0.
        Button->move(Before == nullptr ? 0 : Before->x() + Before->width(), Button->y());
    };
    switch (static_cast<Layout_Phase>(Phase)) {
    case Layout_Phase::Placing:
        After(Cmd_Clear, Img_Tools[7]);
        After(Cmd_Close, Cmd_Clear);
        break;
    case Layout_Phase::Densogram:
        After(Cmd_Clear, nullptr);
        After(Cmd_SC, Cmd_Clear);
        After(Cmd_Grid, Cmd_SC);
        After(Cmd_Compare, Cmd_Grid);
        break;
    default:
        After(Cmd_Clear, Cmd_Spr);
        After(Cmd_Close, Cmd_Clear);
        break;
    }
    // The way into the densogram is shown where its phase is, but stays
    // off until the program evaluates layouts.
    Cmd_Close->setEnabled(Evaluation_Built);
    Mnu_Done->setEnabled(Evaluation_Built);
    // The phase's controls take other places: the "x" and the labels follow.
    if (Lbl_Xy[1] != nullptr) {
        Place_Status_Labels();
    }
}

void Grid_Frm::Set_Mode() {
    Layout_State& L = Lay();
    Show_Drawing_Controls();
    L.Results.Stat_SC = -1;
    L.Lay_Refined = false;
    // Canvas_Top example: with Border_Units 3 and Point_Size 10, the canvas starts 3*10+20 = 50
    // down.
    Canvas_Left = L.Point_Size;
    Canvas_Top = static_cast<float>(L.Border_Units * L.Point_Size + 20);
    // The cell map runs from -1 to one past the layout's width and height, one cell of margin on
    // each side, all cleared to 0.
    L.Cell_Map.Redim(-1, L.Lay_Width + 1, -1, L.Lay_Height + 1, 0);
    L.Results.Win_Rows = 0;
    L.Results.Win_Cols = 0;
}

void Grid_Frm::Show_Drawing_Controls() {
    Pic_Clrs->hide();
    Cmd_Clear->setIcon(Img_Button[1]);
    Cmd_Clear->setToolTip(QStringLiteral("Clear all drawing"));
    Cmd_Clear->setProperty("Tag", QStringLiteral("0"));
    Mnu_Clear->setText(QStringLiteral("&Clear"));
    Lbl_Xy[4]->setText(QString());
    // This resets the controls to the drawing tools: anchor tool, first tool pressed, dotted
    // drawing style.
    Tool_Pic_Base = 0;
    Cmd_Anchor->setProperty("Help_Context", 9301);
    Cmd_Anchor->setIcon(Img_Button[0]);
    Cmd_Anchor->setToolTip(QStringLiteral("Anchor polygon tool"));
    Mnu_Anchor->setText(QStringLiteral("&Anchor"));
    Cur_Tool = 0;
    Pic_Grid->Draw_Style = platform::Line_Style::Dot;
    Img_Tools[0]->setIcon(Img_Dwn[0]);
    Img_Tools[1]->setIcon(Img_Up[1]);
    Img_Tools[2]->setIcon(Img_Up[2]);
    for (int I = 0; I < 3; ++I) {
        Img_Tools[static_cast<std::size_t>(I)]->setToolTip(
            Latin(Tool_Tips[static_cast<std::size_t>(I)]));
    }
    // The Mode_Settings phase is applied last, so its table decides visibility over anything set
    // above.
    Apply_Phase(static_cast<int>(Layout_Phase::Mode_Settings));
    Pic_Grid->setCursor(Qt::CrossCursor);
}

void Grid_Frm::Enable_Button(const QString& Key, bool On) {
    for (const auto& [Name, Action] : Buttons) {
        // Every button whose key matches, ignoring case, is switched; if none matches, nothing
        // changes.
        if (Key_Is(Name, Key.toLatin1().constData())) {
            Action->setEnabled(On);
        }
    }
}

// ---- Load and closing -----------------------------------------------------------

void Grid_Frm::Form_Load() {
    Layout_State& L = Lay();
    L.Layout_Open = false;
    L.Lay_Dir = State_.Shell.Cur_Dir;
    L.Lay_Unit_System = State_.Units.Unit_System;
    const bool Metric = L.Lay_Unit_System == Metric_System;
    // The unit length is 0.5 for metric and 1.0 for English; Switch_Units keeps the same rule.
    L.Unit_Length = Metric ? 0.5f : 1.0f;
    const auto Centre_Frame = [this] {
        Frm_Sprs->move((width() - Frm_Sprs->width()) / 2, Frm_Sprs->y());
    };
    // The frame is centred again after Read_Program_List and after the toolbar resize, since both
    // can change the sizes it is centred by.
    Centre_Frame();
    Read_Program_List();
    Centre_Frame();
    Mnu_Metric->setChecked(Metric);
    Mnu_English->setChecked(!Metric);
    Buttons.at(QStringLiteral("Metric Units"))->setChecked(Metric);
    Buttons.at(QStringLiteral("English Units"))->setChecked(!Metric);
    Mnu_Outside->setChecked(L.Outside_Place);
    Buttons.at(QStringLiteral("Outside Place"))->setChecked(L.Outside_Place);
    L.Grid_Resize = false;
    L.Srch_Type = 0;
    L.Picked_Head = -1;
    Reset_Type_Shapes(L, Shape_Reset::Load);
    L.Point_Size = 10;
    L.Border_Units = 3;
    L.Divisions = 1.0f;
    // The window fills the main window's working area.  The area may have
    // been shown just now, with its viewport not yet resized: its own
    // geometry is current.
    // The scroll bars the area shows already (other windows stand beyond
    // it) keep their room: the window's right edge and close box are not
    // under them.  Once the area has settled its scroll bars to the window,
    // the window is fitted into the part in view.
    if (QMdiSubWindow* Frame = Sub_Window(); Frame != nullptr && Frame->mdiArea() != nullptr) {
        QMdiArea* Area = Frame->mdiArea();
        QSize Room = Area->contentsRect().size();
        // A scroll bar already visible keeps its room, so the window's right edge and close box do
        // not end up under it.
        if (const QScrollBar* Bar = Area->verticalScrollBar(); Bar->isVisibleTo(Area)) {
            Room.rwidth() -= Bar->sizeHint().width();
        }
        if (const QScrollBar* Bar = Area->horizontalScrollBar(); Bar->isVisibleTo(Area)) {
            Room.rheight() -= Bar->sizeHint().height();
        }
        Frame->setGeometry(QRect(QPoint(0, 0), Room));
        // Keep_In_Area is installed once per sub-window; a second load finds it by name.
        if (Frame->findChild<QObject*>(Keep_In_Area::Name(), Qt::FindDirectChildrenOnly) ==
            nullptr) {
            new Keep_In_Area(*Frame, *Area->viewport());
        }
        // The zero-delay fit runs after the area has settled its scroll bars. A tiled window that
        // stands as arranged is left alone.
        QTimer::singleShot(0, Frame, [Frame, Area] {
            if (!platform::Stands_As_Arranged(*Frame)) {
                Fit_Into(*Frame, Area->viewport()->rect());
            }
        });
    }
    Pic_ToolBar->resize(width(), Pic_ToolBar->height());
    Centre_Frame();
    Set_Mode();
    // The drawing and polygon lists start with one empty entry each, and Num_Poly starts at 0.
    L.Draw_Pts.assign(1, Draw_Point{});
    L.Poly_Info.assign(1, Poly_Pair{});
    L.Num_Poly = 0;
    L.Srch_Arc = 90;
    // Automatic rotation always starts on, whatever the list file stored.
    L.Auto_Rotate = true;
    Mnu_Rotate[1]->setChecked(true);
    Buttons.at(QStringLiteral("Auto Rotate"))->setChecked(true);
    Show_No_Layout();
    // The file named on the command line is opened once, at this load.
    if (Startup_Is_Layout()) {
        Mnu_Open_Click();
        State_.Shell.Startup_File.clear();
    }
}

bool Grid_Frm::Ask_Save_Layout() {
    Layout_State& L = Lay();
    // Whatever the window shows of the layout (its drawing, the densogram,
    // the rate table): only a closed layout has nothing to lose.
    if (!L.Layout_Open || L.Lay_Saved) {
        // A closed or saved layout has nothing to lose, so closing goes ahead without asking.
        return true;
    }
    const platform::Msg_Result Answer = platform::Ask_Save_Unsaved(QStringLiteral("file"));
    if (Answer == platform::Msg_Result::Cancel) {
        return false;
    }
    if (Answer == platform::Msg_Result::Yes) {
        // Lay_Cancel is cleared before saving, so a cancel inside the save shows here and stops
        // the close. The save index is 1 when the layout has no file name yet, 0 otherwise.
        L.Lay_Cancel = false;
        Mnu_Save_Click(L.Layout_File.empty() ? 1 : 0);
        if (L.Lay_Cancel) {
            return false;
        }
    }
    return true;
}

bool Grid_Frm::Query_Unload() {
    return Ask_Save_Layout();
}

void Grid_Frm::Form_Unload() {
    Save_Program_List();
}

void Grid_Frm::Mnu_Exit_Click(int Index) {
    // Index 2 closes the whole window, where Query_Unload asks about saving. Index 1 closes only
    // the layout after asking. Other indexes do nothing.
    if (Index == 2) {
        close();
        return;
    }
    if (Index != 1 || !Ask_Save_Layout()) {
        return;
    }
    // The layout's data stay in memory; the window is as it was loaded.
    Show_No_Layout();
}

void Grid_Frm::Show_No_Layout() {
    Lay().Layout_Open = false;
    // Nothing of a layout's views stays on the window: the canvas with its
    // strips and bars, the densogram's legend and rate table, the frame
    // of the lists.
    for (QWidget* View : std::initializer_list<QWidget*>{Pic_Grid, Pic_ToolBar, Pic_XY, HScroll1,
                                                         VScroll1, Pic_Clrs, Grid_APR, Frm_Sprs}) {
        View->hide();
    }
    for (QWidget* Gray : Pic_Gray) {
        Gray->hide();
    }
    // Show_Drawing_Controls applies the Mode_Settings phase, so the Load phase applied next is the
    // one that stands.
    Show_Drawing_Controls();
    Apply_Phase(static_cast<int>(Layout_Phase::Load));
    // The unit buttons come back on because units can change only while no layout is open, as
    // Switch_Units requires.
    Buttons.at(QStringLiteral("Metric Units"))->setEnabled(true);
    Buttons.at(QStringLiteral("English Units"))->setEnabled(true);
    Enable_Layout_Commands(false);
    setWindowTitle(QStringLiteral("Layout"));
    // The surround loses the layout's background.
    update();
}

void Grid_Frm::Enable_Layout_Commands(bool On) {
    // The layout's data stay in memory; nothing may change, show or bring
    // back the closed layout until New or Open shows one again.  Turning on
    // gives back the three menus only: each phase sets its own commands.
    for (QMenu* Menu : {Mnu_Command, Mnu_Tool, Mnu_Fill}) {
        // The three menus follow On; the individual commands are only switched off here, never
        // back on.
        Menu->menuAction()->setEnabled(On);
    }
    if (On) {
        return;
    }
    for (const char* Key :
         {"Edit Grid", "Change Heads", "Run Time", "Backup", "Fill Across", "Fill Down",
          "Fill Across Down", "Degree", "Save Layout File", "Copy Densogram"}) {
        Enable_Button(QString::fromLatin1(Key), false);
    }
    for (QAction* Item : {Mnu_Save[0], Mnu_Save[1], Mnu_Undo, Mnu_Heads, Mnu_Grid_Size,
                          Mnu_Run_Time, Mnu_Across, Mnu_Down, Mnu_AandD}) {
        Item->setEnabled(false);
    }
}

void Grid_Frm::Cmd_X_Click() {
    // The rate table is hidden and the canvas shown and focused before closing the layout through
    // the Exit command with index 1.
    Grid_APR->hide();
    Pic_Grid->show();
    Pic_Grid->setFocus();
    Mnu_Exit_Click(1);
}

// ---- Units and toggles ----------------------------------------------------------

Unit_Set Grid_Frm::Own_Unit_Set() const {
    // A scratch state: no menu is told of it.
    Unit_State Scratch;
    // The units come from the layout's own system, not from the shared State_.Units.
    if (State_.Layout.Lay_Unit_System == Metric_System) {
        Set_Metric_Units(Scratch);
    } else {
        Set_English_Units(Scratch);
    }
    return Scratch.Cur_Units;
}

Units_In_Force Grid_Frm::Own_Units() {
    return Units_In_Force(State_.Units, Own_Unit_Set(), Lay().Lay_Unit_System);
}

void Grid_Frm::Switch_Units(bool Metric) {
    if (Lay().Layout_Open) {
        // With a layout open, the menu checks return to the layout's own system and nothing else
        // changes.
        const bool Own_Metric = Lay().Lay_Unit_System == Metric_System;
        Mnu_Metric->setChecked(Own_Metric);
        Mnu_English->setChecked(!Own_Metric);
        return;
    }
    // The chosen system goes into the settings, the shared unit state and the layout, in that
    // order.
    State_.Settings.Chosen_Unit_System = Metric ? Metric_System : English_System;
    Buttons.at(QStringLiteral("Metric Units"))->setChecked(Metric);
    Buttons.at(QStringLiteral("English Units"))->setChecked(!Metric);
    if (Metric) {
        Set_Metric_Units(State_.Units);
    } else {
        Set_English_Units(State_.Units);
    }
    State_.Units.Unit_System = Metric ? Metric_System : English_System;
    Lay().Lay_Unit_System = State_.Units.Unit_System;
    Lay().Unit_Length = Metric ? 0.5f : 1.0f;
    for (int T = 0; T < Spr_Type_Count; ++T) {
        // Each list's click handler runs again once the new units are in force.
        Cmb_Sprs_Click(T);
    }
    Mnu_Metric->setChecked(Metric);
    Mnu_English->setChecked(!Metric);
    Toolbar2->update();
}

void Grid_Frm::Mnu_English_Click() {
    Switch_Units(false);
}

void Grid_Frm::Mnu_Metric_Click() {
    Switch_Units(true);
}

bool Grid_Frm::Take_Unit_System(std::int16_t System) {
    Switch_Units(System == Metric_System);
    // The switch is always reported as taken, even when an open layout keeps its units.
    return true;
}

void Grid_Frm::Toggle_Auto_Rotate() {
    Layout_State& L = Lay();
    L.Auto_Rotate = !L.Auto_Rotate;
    Mnu_Rotate[1]->setChecked(L.Auto_Rotate);
    Buttons.at(QStringLiteral("Auto Rotate"))->setChecked(L.Auto_Rotate);
}

void Grid_Frm::Toggle_Outside_Place() {
    Layout_State& L = Lay();
    L.Outside_Place = !L.Outside_Place;
    Mnu_Outside->setChecked(L.Outside_Place);
    Buttons.at(QStringLiteral("Outside Place"))->setChecked(L.Outside_Place);
}

void Grid_Frm::Mnu_Outside_Click() {
    Toggle_Outside_Place();
}

void Grid_Frm::Mnu_Rotate_Click(int /*Index*/) {
    Toggle_Auto_Rotate();
}

// ---- Other commands -------------------------------------------------------------

void Grid_Frm::Mnu_Edit_Spr_Click() {
    Frm_Sprs->show();
    Frm_Sprs->raise();
    // Only tools 0 to 5 name a sprinkler list, so Cmb_Sprs is never indexed past them.
    if (Cur_Tool >= 0 && Cur_Tool <= 5) {
        Img_Sprs_Click(Cur_Tool);
    }
}

void Grid_Frm::Mnu_Printer_Set_Click() {
    platform::Ui().Printer_Setup();
}

void Grid_Frm::Mnu_Compare_Click() {
    if (Services_.Show_Comparison) {
        Services_.Show_Comparison();
    }
}

void Grid_Frm::Mnu_Single_Click() {
    if (Services_.Show_Profiles) {
        Services_.Show_Profiles();
    }
}

void Grid_Frm::Mnu_Full_Grid_Click() {
    if (Services_.Show_Full_Grids) {
        Services_.Show_Full_Grids();
    }
}

void Grid_Frm::Mnu_About_Click() {
    if (Services_.Show_About) {
        Services_.Show_About();
    }
}

void Grid_Frm::Mnu_Help_Click(int Index) {
    if (Services_.Show_Help) {
        Services_.Show_Help(static_cast<std::int16_t>(Index));
    }
}

void Grid_Frm::Mnu_Arrange_Click(int Index) {
    if (Services_.Main != nullptr && Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void Grid_Frm::Mnu_Spr_Click(int Index) {
    if (!Lay().Layout_Open) {
        return;
    }
    Pic_Grid->Refresh();
    // During placing, the menu indexes are three ahead of the tools: menu 5 selects tool 2.
    Img_Tools_Click(Lay().Place_Phase ? Index - 3 : Index);
}

void Grid_Frm::Img_Sprs_Click(int Index) {
    QComboBox* List = Cmb_Sprs[static_cast<std::size_t>(Index)];
    if (List->isEnabled()) {
        List->setFocus();
        // Focus given while the window is not active arrives later or not at
        // all; the list becomes the search type at once.
        if (!List->hasFocus()) {
            Cmb_Sprs_GotFocus(Index);
        }
    }
}

void Grid_Frm::Mnu_Anchor_Click() {
    Cmd_Anchor_Click();
}

void Grid_Frm::Mnu_Draw_Spr_Click() {
    Cmd_Spr_Click();
}

void Grid_Frm::Mnu_Clear_Click() {
    Cmd_Clear_Click();
}

void Grid_Frm::Mnu_Done_Click() {
    Cmd_Close_Click();
}

void Grid_Frm::Mnu_SC_Click() {
    Cmd_SC_Click();
}

void Grid_Frm::Mnu_Ad_Comp_Click() {
    Cmd_Compare_Click();
}

// ---- Toolbars ---------------------------------------------------------------------

void Grid_Frm::Toolbar1_ButtonClick(const QString& Key) {
    // The first key matching Key, ignoring case, runs its action; an unknown key does nothing.
    const std::array<std::pair<const char*, std::function<void()>>, 16> Actions = {{
        {"Open Layout File", [this] { Mnu_Open_Click(); }},
        {"New Layout File", [this] { Mnu_New_Click(); }},
        {"Save Layout File", [this] { Mnu_Save_Click(0); }},
        {"Data Directory", [this] { Mnu_Data_Click(0); }},
        {"Edit Sprinklers", [this] { Mnu_Edit_Spr_Click(); }},
        {"Edit Grid", [this] { Mnu_Grid_Size_Click(); }},
        {"Change Heads", [this] { Mnu_Heads_Click(); }},
        {"Run Time", [this] { Mnu_Run_Time_Click(); }},
        {"Fill Across", [this] { Mnu_Across_Click(); }},
        {"Fill Down", [this] { Mnu_Down_Click(); }},
        {"Fill Across Down", [this] { Mnu_AandD_Click(); }},
        {"Degree", [this] { Mnu_Deg_Click(0); }},
        {"Printer Setup", [this] { Mnu_Printer_Set_Click(); }},
        {"Backup", [this] { Mnu_Undo_Click(); }},
        {"Copy Densogram", [this] { Copy_Densogram(); }},
        {"RQK", [this] { Mnu_Compare_Click(); }},
    }};
    for (const auto& [Name, Action] : Actions) {
        if (Key_Is(Key, Name)) {
            Action();
            return;
        }
    }
}

void Grid_Frm::Toolbar2_ButtonClick(const QString& Key) {
    if (Key_Is(Key, "English Units")) {
        Switch_Units(false);
    } else if (Key_Is(Key, "Metric Units")) {
        Switch_Units(true);
    }
}

void Grid_Frm::Toolbar3_ButtonClick(const QString& /*Key*/) {
    Toggle_Auto_Rotate();
}

void Grid_Frm::Toolbar4_ButtonClick(const QString& /*Key*/) {
    Toggle_Outside_Place();
}

// ---- Entry boxes ----------------------------------------------------------------

void Grid_Frm::Txt_Arc_Change() {
    // Only the leading number of the text counts; Variable_Arc_Start turns it into the variable
    // arc type's Shape1.
    Lay().Spr_Types[Variable_Arc].Shape1 =
        Variable_Arc_Start(Leading_Number(Txt_Arc->text().toLatin1().toStdString()));
}

bool Grid_Frm::Txt_Arc_KeyPress(int Key_Ascii) {
    // Backspace always passes, so the text can still be shortened.
    if (Key_Ascii == 8) {
        return true;
    }
    // Only key codes 47 through 57 pass; any other key is swallowed.
    if (Key_Ascii < 47 || Key_Ascii > 57) {
        return false;
    }
    // With a selection, the key replaces the selected text, so the appended value is not checked.
    // Without one, "36" then "5" gives 365 and is refused, while "36" then "0" gives 360 and
    // passes.
    if (!Txt_Arc->hasSelectedText()) {
        const std::string Typed =
            Txt_Arc->text().toLatin1().toStdString() + static_cast<char>(Key_Ascii);
        if (Leading_Number(Typed) > 360) {
            return false;
        }
    }
    return true;
}

bool Grid_Frm::Txt_XY_KeyPress(int Index, int Key_Ascii) {
    // Enter in box 0 moves to box 1. In box 1, Enter runs the anchor command and returns to box 0.
    // Either way the key itself is swallowed, since 13 is not among the keys accepted below.
    if (Key_Ascii == 13) {
        if (Index == 0) {
            Txt_XY[1]->setFocus();
            return false;
        }
        Cmd_Anchor_Click();
        Txt_XY[0]->setFocus();
    }
    // Only backspace, '.' and the digits reach the box.
    return Key_Ascii == 8 || Key_Ascii == '.' || (Key_Ascii >= '0' && Key_Ascii <= '9');
}

} // namespace olpra
