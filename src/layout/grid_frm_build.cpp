// The layout window's construction: its pictures, menus, toolbars and
// controls, each connected to its handler.
#include "layout/grid_frm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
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
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "engine/units.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "layout/layout_pictures.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"

namespace olpra {

namespace {

// A status label whose text, when longer than the label is wide, ends in an
// ellipsis instead of being cut off mid-letter; text() keeps the whole text.
class Elided_Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Draws the text through the style with the whole text in text(), so each repaint, for example
    // after a resize, elides again from the full string within the contents rectangle, margins
    // excluded.
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        const QRect Room = contentsRect();
        // A label that leads to a control shows its access key underlined.
        const int Mnemonic = buddy() != nullptr ? Qt::TextShowMnemonic : 0;
        // The same mnemonic flag goes to the measuring, so an '&' that marks the access key is not
        // counted as a drawn character.
        const QString Shown =
            fontMetrics().elidedText(text(), Qt::ElideRight, Room.width(), Mnemonic);
        style()->drawItemText(&Painter, Room, static_cast<int>(alignment()) | Mnemonic, palette(),
                              isEnabled(), Shown, foregroundRole());
    }
};

// Key is the button's text: Build_Toolbars uses it for the icon through Key_Picture, as the
// action's object name, as the key into Buttons and as the argument the click handler receives;
// Tip becomes both the tooltip and the status tip.
struct Button_Def {
    const char* Key;
    const char* Tip;
};

// Toolbar1's buttons in the order they are made.
constexpr std::array<Button_Def, 16> Toolbar1_Buttons = {{
    {"New Layout File", "Create a new layout file"},
    {"Open Layout File", "Open an existing layout file"},
    {"Save Layout File", "Save the current layout file"},
    {"Data Directory", "Change the data directory"},
    {"Edit Sprinklers", "Load sprinklers into selection list"},
    {"Edit Grid", "Change layout characteristics"},
    {"Change Heads", "Change individual heads"},
    {"Run Time", "Modify run times"},
    {"Backup", "Undo last step"},
    {"Fill Across", "Fill in sprinklers across"},
    {"Fill Down", "Fill in sprinklers down"},
    {"Fill Across Down", "Fill in sprinklers across and down"},
    {"Degree", "Set degree of rotation"},
    {"Printer Setup", "Printer setup"},
    {"Copy Densogram", "Copy densogram to clipboard"},
    {"RQK", "Comparison list"},
}};

// The unit buttons; Build_Toolbars makes both checkable.
constexpr std::array<Button_Def, 2> Toolbar2_Buttons = {{
    {"English Units", "English units"},
    {"Metric Units", "Metric units"},
}};

// Captions of the Tool menu in index order 0 to 10; the index is also the Mnu_Spr slot and the
// value given to Mnu_Spr_Click, and each '&' marks the access key.
constexpr std::array<const char*, 11> Tool_Captions = {
    "&Bordered Polygon", "&Polygon", "&Non-Filled Polygon", "&Quarter",    "&Half",
    "&Three Quarter",    "&Full",    "Half &Strip",         "Full Stri&p", "&Eraser",
    "Po&inter"};

// Turns the tables' narrow Latin-1 strings into QString.
QString Latin(const char* Text) {
    return QString::fromLatin1(Text);
}

// Enables an action while a widget shows and disables it while the widget
// is hidden, so that the two never disagree whoever shows or hides it.
class Enable_While_Shown : public QObject {
public:
    // The action is not owned; the filter itself is owned by Parent, which in Build_Controls is
    // the watched button, so it goes away with that button.
    Enable_While_Shown(QAction* Action, QObject* Parent) : QObject(Parent), Action_(Action) {}

protected:
    // Only observes: it returns the base result, so the event still reaches the widget.
    // ShowToParent and HideToParent follow the widget's own shown or hidden state, the one
    // isHidden reports, so hiding an ancestor does not change the action.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::ShowToParent) {
            Action_->setEnabled(true);
        } else if (Event->type() == QEvent::HideToParent) {
            Action_->setEnabled(false);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QAction* Action_;
};

} // namespace

// The build order matters: the pictures come first because the toolbars and controls take their
// icons from Img_Up and Img_Button, and the menus come before the controls because Build_Controls
// ties mnu_Ad_Comp to the compare button.
Grid_Frm::Grid_Frm(Program_State& State, Grid_Frm_Services Services, QWidget* Parent)
    : platform::Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Layout"));
    Build_Pictures();
    Build_Menus();
    Build_Toolbars();
    Build_Controls();
    // The 800 width matches the 800-wide command strip made in Build_Controls, whose close button
    // is placed from that width.
    resize(800, 600);
}

// The widgets were all made with this form or one of its children as parent, so Qt's parent tree
// deletes them.
Grid_Frm::~Grid_Frm() = default;

// Makes an up and a down picture for each of the 11 tools, indices 0 to 10 as in Tool_Captions,
// and button pictures only at 0, 1, 3 and 4; Build_Controls uses 0 for the anchor button and 1 for
// the clear button.
void Grid_Frm::Build_Pictures() {
    for (int T = 0; T <= 10; ++T) {
        Img_Up[static_cast<std::size_t>(T)] = Tool_Picture(T, false);
        Img_Dwn[static_cast<std::size_t>(T)] = Tool_Picture(T, true);
    }
    for (int I : {0, 1, 3, 4}) {
        Img_Button[static_cast<std::size_t>(I)] = Button_Picture(I);
    }
}

void Grid_Frm::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    // Adds a captioned action, sets a shortcut only when one is given and connects it with this
    // form as context, so the connection ends with the form; the action is returned for storing in
    // a member.
    const auto Item = [this](QMenu* Menu, const char* Caption, const QKeySequence& Key,
                             auto Handler) {
        QAction* A = Menu->addAction(Latin(Caption));
        if (!Key.isEmpty()) {
            A->setShortcut(Key);
        }
        connect(A, &QAction::triggered, this, Handler);
        return A;
    };
    // An empty sequence, meaning no shortcut.
    const QKeySequence None;

    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    Mnu_New = Item(Mnu_File, "&New", None, [this] { Mnu_New_Click(); });
    Mnu_Open = Item(Mnu_File, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_F12),
                    [this] { Mnu_Open_Click(); });
    // The index handed to Mnu_Save_Click tells Save (0) from Save As (1).
    Mnu_Save[0] = Item(Mnu_File, "&Save", QKeySequence(Qt::SHIFT | Qt::Key_F12),
                       [this] { Mnu_Save_Click(0); });
    Mnu_Save[1] =
        Item(Mnu_File, "Save &As...", QKeySequence(Qt::Key_F12), [this] { Mnu_Save_Click(1); });
    Mnu_File->addSeparator();
    Mnu_Single = Item(Mnu_File, "S&ingle Leg Profiles", None, [this] { Mnu_Single_Click(); });
    Mnu_Full_Grid = Item(Mnu_File, "Full &Grids", None, [this] { Mnu_Full_Grid_Click(); });
    Mnu_Compare = Item(Mnu_File, "System &Comparison", None, [this] { Mnu_Compare_Click(); });
    Mnu_File->addSeparator();
    Mnu_Printer_Set =
        Item(Mnu_File, "Printer Set&up...", None, [this] { Mnu_Printer_Set_Click(); });
    // The separator is stored in slot 0 of the array and the items in the later slots, and each
    // item's handler receives its own slot number; Mnu_Data, Mnu_Deg, Mnu_Rotate and Mnu_Help[6]
    // store their separators the same way.
    Mnu_Exit[0] = Mnu_File->addSeparator();
    Mnu_Exit[1] = Item(Mnu_File, "Close La&yout", None, [this] { Mnu_Exit_Click(1); });
    Mnu_Exit[2] = Item(Mnu_File, "C&lose", QKeySequence(Qt::CTRL | Qt::Key_F4),
                       [this] { Mnu_Exit_Click(2); });
    // At construction neither save item can be chosen and Close Layout is hidden.
    Mnu_Save[0]->setEnabled(false);
    Mnu_Save[1]->setEnabled(false);
    Mnu_Exit[1]->setVisible(false);

    Mnu_Edit = Bar->addMenu(QStringLiteral("&Edit"));
    Mnu_Undo =
        Item(Mnu_Edit, "&Backup", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Mnu_Undo_Click(); });
    Mnu_Data[0] = Mnu_Edit->addSeparator();
    Mnu_Data[1] = Item(Mnu_Edit, "&Data Directory...", QKeySequence(Qt::CTRL | Qt::Key_I),
                       [this] { Mnu_Data_Click(1); });
    Mnu_Heads = Item(Mnu_Edit, "&Change Heads...", QKeySequence(Qt::CTRL | Qt::Key_H),
                     [this] { Mnu_Heads_Click(); });
    Mnu_Grid_Size = Item(Mnu_Edit, "&Grid...", QKeySequence(Qt::CTRL | Qt::Key_G),
                         [this] { Mnu_Grid_Size_Click(); });
    Mnu_Run_Time = Item(Mnu_Edit, "Run &Time...", QKeySequence(Qt::CTRL | Qt::Key_T),
                        [this] { Mnu_Run_Time_Click(); });
    Mnu_Edit_Spr = Item(Mnu_Edit, "&Sprinklers...", QKeySequence(Qt::CTRL | Qt::Key_S),
                        [this] { Mnu_Edit_Spr_Click(); });
    // Of the Edit items only Data Directory and Sprinklers start enabled.
    for (QAction* A : {Mnu_Undo, Mnu_Heads, Mnu_Grid_Size, Mnu_Run_Time}) {
        A->setEnabled(false);
    }

    Mnu_Tool = Bar->addMenu(QStringLiteral("&Tool"));
    for (int I = 0; I <= 10; ++I) {
        Mnu_Spr[static_cast<std::size_t>(I)] =
            Item(Mnu_Tool, Tool_Captions[static_cast<std::size_t>(I)], None,
                 [this, I] { Mnu_Spr_Click(I); });
    }
    // Hiding the menu's own action removes the whole Tool menu from the bar; its items still exist
    // in Mnu_Spr.
    Mnu_Tool->menuAction()->setVisible(false);

    Mnu_Fill = Bar->addMenu(QStringLiteral("F&ill"));
    Mnu_Across = Item(Mnu_Fill, "&Across", QKeySequence(Qt::CTRL | Qt::Key_A),
                      [this] { Mnu_Across_Click(); });
    Mnu_Down =
        Item(Mnu_Fill, "&Down", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { Mnu_Down_Click(); });
    Mnu_AandD = Item(Mnu_Fill, "A&cross and Down", QKeySequence(Qt::CTRL | Qt::Key_B),
                     [this] { Mnu_AandD_Click(); });
    Mnu_Deg[0] = Mnu_Fill->addSeparator();
    Mnu_Deg[1] = Item(Mnu_Fill, "D&egree of Rotation...", QKeySequence(Qt::CTRL | Qt::Key_E),
                      [this] { Mnu_Deg_Click(1); });
    Mnu_Rotate[0] = Mnu_Fill->addSeparator();
    Mnu_Rotate[1] = Item(Mnu_Fill, "Auto &Rotate", QKeySequence(Qt::CTRL | Qt::Key_O),
                         [this] { Mnu_Rotate_Click(1); });
    Mnu_Outside = Item(Mnu_Fill, "&Outside Placement", QKeySequence(Qt::CTRL | Qt::Key_P),
                       [this] { Mnu_Outside_Click(); });
    // The three fill commands start disabled, while Degree, Auto Rotate and Outside Placement stay
    // enabled.
    for (QAction* A : {Mnu_Across, Mnu_Down, Mnu_AandD}) {
        A->setEnabled(false);
    }
    // Auto Rotate starts checked, the same as the Auto Rotate toolbar button that Build_Toolbars
    // checks.
    Mnu_Rotate[1]->setCheckable(true);
    Mnu_Rotate[1]->setChecked(true);
    Mnu_Outside->setCheckable(true);
    Mnu_Fill->menuAction()->setVisible(false);

    Mnu_Command = Bar->addMenu(QStringLiteral("&Command"));
    Mnu_Anchor =
        Item(Mnu_Command, "&Anchor", QKeySequence(Qt::Key_F5), [this] { Mnu_Anchor_Click(); });
    Mnu_Draw_Spr = Item(Mnu_Command, "&Draw Sprinklers", QKeySequence(Qt::Key_F2),
                        [this] { Mnu_Draw_Spr_Click(); });
    Mnu_Clear =
        Item(Mnu_Command, "&Clear", QKeySequence(Qt::Key_F3), [this] { Mnu_Clear_Click(); });
    Mnu_Done = Item(Mnu_Command, "D&one", QKeySequence(Qt::Key_F4), [this] { Mnu_Done_Click(); });
    Mnu_SC = Item(Mnu_Command, "&Scheduling Coefficient", QKeySequence(Qt::Key_F6),
                  [this] { Mnu_SC_Click(); });
    mnu_Ad_Comp =
        Item(Mnu_Command, "Add to Comparison List", None, [this] { Mnu_Ad_Comp_Click(); });
    // Done and the scheduling coefficient start hidden; Add to Comparison List starts disabled,
    // and Build_Controls later ties its enabled state to the compare button being shown.
    Mnu_Done->setVisible(false);
    Mnu_SC->setVisible(false);
    mnu_Ad_Comp->setEnabled(false);
    Mnu_Command->menuAction()->setVisible(false);

    Mnu_Units = Bar->addMenu(QStringLiteral("&Units"));
    Mnu_English = Item(Mnu_Units, "&English", None, [this] { Mnu_English_Click(); });
    Mnu_Metric = Item(Mnu_Units, "&Metric", None, [this] { Mnu_Metric_Click(); });
    // Both unit items can be checked, but they are not grouped, and neither is checked here.
    Mnu_English->setCheckable(true);
    Mnu_Metric->setCheckable(true);

    Mnu_Hlp = Bar->addMenu(QStringLiteral("&Help"));
    const std::array<const char*, 5> Help_Items = {"&Search", "&Contents", "&Keyboard", "C&ommands",
                                                   "&Using Help"};
    // The help items take slots 1 to 5, reading caption I - 1, so Mnu_Help[0] is not set here and
    // slot 6 gets the separator.
    for (int I = 1; I <= 5; ++I) {
        Mnu_Help[static_cast<std::size_t>(I)] =
            Item(Mnu_Hlp, Help_Items[static_cast<std::size_t>(I - 1)], None,
                 [this, I] { Mnu_Help_Click(I); });
    }
    Mnu_Help[6] = Mnu_Hlp->addSeparator();
    Mnu_About = Item(Mnu_Hlp, "&About...", None, [this] { Mnu_About_Click(); });

    Mnu_Window = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    // The four arrange items pass 0 to 3 to Mnu_Arrange_Click in the order of the Arrange array.
    for (int I = 0; I < 4; ++I) {
        Mnu_Arrange[static_cast<std::size_t>(I)] =
            Item(Mnu_Window, Arrange[static_cast<std::size_t>(I)], None,
                 [this, I] { Mnu_Arrange_Click(I); });
    }
    // Without a main window the Window menu holds only the four arrange items.
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }
}

void Grid_Frm::Build_Toolbars() {
    Toolbar1 = new QToolBar(this);
    Toolbar2 = new QToolBar(this);
    Toolbar3 = new QToolBar(this);
    Toolbar4 = new QToolBar(this);
    // All four bars share one icon size, cannot be moved or floated and have no margins or
    // spacing, so their buttons sit edge to edge.
    for (QToolBar* T : {Toolbar1, Toolbar2, Toolbar3, Toolbar4}) {
        T->setIconSize(QSize(Icon_Size, Icon_Size));
        T->setMovable(false);
        T->setFloatable(false);
        T->setContentsMargins(0, 0, 0, 0);
        T->layout()->setContentsMargins(0, 0, 0, 0);
        T->layout()->setSpacing(0);
    }
    // The four bars sit on one 28-pixel row at fixed places: Toolbar1 spans x 0 to 467, Toolbar3
    // 470 to 500, Toolbar4 502 to 532 and Toolbar2 535 to 597; the command strip starts below them
    // at y 28.
    Toolbar1->setGeometry(0, 0, 468, 28);
    Toolbar3->setGeometry(470, 0, 31, 28);
    Toolbar4->setGeometry(502, 0, 31, 28);
    Toolbar2->setGeometry(535, 0, 63, 28);

    // Click is a pointer to the bar's handler member; Key is captured by value, so each action
    // calls that handler with its own text.
    const auto Add = [this](QToolBar* Bar, const char* Key_Text, const char* Tip,
                            void (Grid_Frm::*Click)(const QString&)) {
        const QString Key = Latin(Key_Text);
        QAction* A = Bar->addAction(Key_Picture(Key), Latin(Tip));
        A->setToolTip(Latin(Tip));
        A->setStatusTip(Latin(Tip));
        A->setObjectName(Key);
        // The keys of all four bars are distinct, so each text in Buttons finds exactly one
        // action.
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key, Click] { (this->*Click)(Key); });
        return A;
    };
    for (const Button_Def& B : Toolbar1_Buttons) {
        Add(Toolbar1, B.Key, B.Tip, &Grid_Frm::Toolbar1_ButtonClick);
    }
    for (const Button_Def& B : Toolbar2_Buttons) {
        // The unit buttons can be checked, but neither is checked here.
        Add(Toolbar2, B.Key, B.Tip, &Grid_Frm::Toolbar2_ButtonClick)->setCheckable(true);
    }
    Add(Toolbar3, "Auto Rotate", "Allow auto-rotation for qtr & half-circle sprinklers",
        &Grid_Frm::Toolbar3_ButtonClick)
        ->setCheckable(true);
    Add(Toolbar4, "Outside Place", "Allow placement of sprinklers outside coverage area",
        &Grid_Frm::Toolbar4_ButtonClick)
        ->setCheckable(true);
    // at() throws when a key is missing; "Auto Rotate" was added just above, so the lookup finds
    // it.
    Buttons.at(QStringLiteral("Auto Rotate"))->setChecked(true);
}

void Grid_Frm::Build_Controls() {
    // The small 8.25-point font used by the labels, the table, the coordinate boxes and the frame.
    QFont Small(QStringLiteral("Arial"));
    Small.setPointSizeF(8.25);

    // The canvas and what lies over or beside it.
    Pic_Grid = new platform::Picture_Box(this);
    // The canvas: strong focus so it can take the keys, mouse tracking so moves arrive without a
    // button held, events sent to this form's eventFilter, and hidden until Mnu_Grid_Size_Click
    // shows it.
    Pic_Grid->Back_Color = Qt::white;
    Pic_Grid->setFocusPolicy(Qt::StrongFocus);
    Pic_Grid->setMouseTracking(true);
    Pic_Grid->installEventFilter(this);
    Pic_Grid->hide();

    // A child of the canvas, so it moves with the canvas when the canvas scrolls.
    Lbl_Amt = new QLabel(Pic_Grid);
    Lbl_Amt->setFont(Small);
    Lbl_Amt->setAutoFillBackground(true);
    // A tip's colours, and the pointer's moves pass through it to the canvas.
    QPalette Amt_Colours = Lbl_Amt->palette();
    // The tooltip colours are copied into the window roles that the filled background and the text
    // use.
    Amt_Colours.setColor(QPalette::Window, Amt_Colours.color(QPalette::ToolTipBase));
    Amt_Colours.setColor(QPalette::WindowText, Amt_Colours.color(QPalette::ToolTipText));
    Lbl_Amt->setPalette(Amt_Colours);
    // Lets the canvas keep receiving pointer moves while the label lies under the pointer.
    Lbl_Amt->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Amt->hide();

    Pic_Clrs = new platform::Picture_Box(this);
    Pic_Clrs->Back_Color = Qt::white;
    Pic_Clrs->hide();

    // A read-only table placed at y 52, just below the 28-pixel toolbars and the 24-pixel strip
    // (28 + 24 = 52).
    Grid_APR = new QTableWidget(this);
    Grid_APR->setFont(Small);
    Grid_APR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_APR->move(0, 52);
    Grid_APR->hide();

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    // The horizontal bar starts at -1 in a range of -1 to -1; Size_Layout_Grid sets the vertical
    // bar's minimum to -1 minus the border units.
    HScroll1->setRange(-1, -1);
    HScroll1->setValue(-1);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* S : {HScroll1, VScroll1}) {
        // One arrow click moves one step and a page click ten.
        S->setSingleStep(1);
        S->setPageStep(10);
        S->hide();
    }
    // Form_Resize reads the vertical bar's width and the horizontal bar's height, both 17, as the
    // room the bars take.
    HScroll1->resize(100, 17);
    VScroll1->resize(17, 100);
    // valueChanged covers arrows, page clicks and values set in code; sliderMoved reports the drag
    // of the handle.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });

    // Three 17-by-17 gray squares; Form_Resize reads the first one's size for all three, and their
    // mouse events go to this form's eventFilter.
    for (int I = 0; I < 3; ++I) {
        QWidget* Gray = new QWidget(this);
        Gray->setAutoFillBackground(true);
        QPalette Pal = Gray->palette();
        Pal.setColor(QPalette::Window, QColor(192, 192, 192));
        Gray->setPalette(Pal);
        Gray->resize(17, 17);
        Gray->installEventFilter(this);
        Gray->hide();
        Pic_Gray[static_cast<std::size_t>(I)] = Gray;
    }

    // The command strip.
    Pic_ToolBar = new QWidget(this);
    // The command strip lies under the toolbars at y 28 and is 24 high; Form_Resize later changes
    // only its width.
    Pic_ToolBar->setGeometry(0, 28, 800, 24);
    Pic_ToolBar->hide();
    // A square, raised-on-hover button of Strip_Button size; NoFocus leaves the keyboard focus
    // where it is, such as on the canvas, when the button is clicked.
    const auto Strip_Button_Of = [](QWidget* Parent, const QString& Tip, const QIcon& Icon) {
        auto* B = new QToolButton(Parent);
        B->setIcon(Icon);
        B->setIconSize(QSize(Icon_Size, Icon_Size));
        B->setToolTip(Tip);
        B->setAutoRaise(true);
        B->resize(Strip_Button, Strip_Button);
        B->setFocusPolicy(Qt::NoFocus);
        return B;
    };
    const QString Place_Tip = QStringLiteral("Place sprinklers");
    Cmd_Spr = Strip_Button_Of(Pic_ToolBar, Place_Tip, Key_Picture(Place_Tip));
    // Eight tool buttons showing tools 0 to 7, each handing its index to Img_Tools_Click; they
    // stay unraised so they look pressed or released.
    for (int I = 0; I < 8; ++I) {
        QToolButton* T = Strip_Button_Of(Pic_ToolBar, Latin(Tool_Tips[static_cast<std::size_t>(I)]),
                                         Img_Up[static_cast<std::size_t>(I)]);
        T->setAutoRaise(false);
        Img_Tools[static_cast<std::size_t>(I)] = T;
        connect(T, &QToolButton::clicked, this, [this, I] { Img_Tools_Click(I); });
    }
    // Images 3-7 show tools 6-10 in the one phase that shows them.
    for (int I = 3; I < 8; ++I) {
        // This overwrites the tips and pictures that the loop above gave images 3 to 7, so image 3
        // now carries tool 6's tip and picture, and image 7 tool 10's.
        Img_Tools[static_cast<std::size_t>(I)]->setToolTip(
            Latin(Tool_Tips[static_cast<std::size_t>(I + 3)]));
        Img_Tools[static_cast<std::size_t>(I)]->setIcon(Img_Up[static_cast<std::size_t>(I + 3)]);
    }
    Cmd_Clear = Strip_Button_Of(Pic_ToolBar, QStringLiteral("Clear all drawing"), Img_Button[1]);
    Cmd_Clear->setProperty("Tag", QStringLiteral("0"));
    const QString Dens_Tip = QStringLiteral("Show densogram");
    Cmd_Close = Strip_Button_Of(Pic_ToolBar, Dens_Tip, Key_Picture(Dens_Tip));
    const QString SC_Tip = QStringLiteral("Scheduling Coefficient");
    Cmd_SC = Strip_Button_Of(Pic_ToolBar, SC_Tip, Key_Picture(SC_Tip));
    const QString Grid_Tip = QStringLiteral("Show Grid");
    Cmd_Grid = Strip_Button_Of(Pic_ToolBar, Grid_Tip, Key_Picture(Grid_Tip));
    const QString Compare_Tip = QStringLiteral("Add to comparison list");
    Cmd_Compare = Strip_Button_Of(Pic_ToolBar, Compare_Tip, Key_Picture(Compare_Tip));
    // These four buttons start hidden; Cmd_Spr and Cmd_Clear do not.
    for (QToolButton* B : {Cmd_Close, Cmd_SC, Cmd_Grid, Cmd_Compare}) {
        B->hide();
    }
    // The tools from the left; "Place sprinklers" takes the place of image
    // 3, which the drawing phase hides; the phases move the buttons after it.
    for (int I = 0; I < 8; ++I) {
        // The images take slots 0 to 7 at Strip_Button steps, and the command buttons below share
        // their slots: slot 1 holds image 1 and Cmd_SC, slot 2 image 2 and Cmd_Grid, slot 3 image
        // 3, Cmd_Spr and Cmd_Compare, slot 4 image 4 and Cmd_Clear, slot 5 image 5 and Cmd_Close.
        Img_Tools[static_cast<std::size_t>(I)]->move(Strip_Button * I, 0);
    }
    Cmd_Spr->move(Strip_Button * 3, 0);
    Cmd_Clear->move(Strip_Button * 4, 0);
    Cmd_Close->move(Strip_Button * 5, 0);
    Cmd_SC->move(Strip_Button, 0);
    Cmd_Grid->move(Strip_Button * 2, 0);
    Cmd_Compare->move(Strip_Button * 3, 0);
    // The coordinate strip starts at slot 10, two slots past the right end of the eight images.
    const int X = Strip_Button * 10;
    connect(Cmd_Spr, &QToolButton::clicked, this, [this] { Cmd_Spr_Click(); });
    connect(Cmd_Clear, &QToolButton::clicked, this, [this] { Cmd_Clear_Click(); });
    connect(Cmd_Close, &QToolButton::clicked, this, [this] { Cmd_Close_Click(); });
    connect(Cmd_SC, &QToolButton::clicked, this, [this] { Cmd_SC_Click(); });
    connect(Cmd_Grid, &QToolButton::clicked, this, [this] { Cmd_Grid_Click(); });
    connect(Cmd_Compare, &QToolButton::clicked, this, [this] { Cmd_Compare_Click(); });
    // "Add to Comparison List" is offered exactly while the button shows.
    Cmd_Compare->installEventFilter(new Enable_While_Shown(mnu_Ad_Comp, Cmd_Compare));
    // The filter sees only later shows and hides, so the menu item is matched to the button once
    // now; the button was hidden above, so the item starts disabled.
    mnu_Ad_Comp->setEnabled(!Cmd_Compare->isHidden());

    Slider1 = new QSlider(Qt::Horizontal, Pic_ToolBar);
    // Eleven sizes, 0 to 10, on a slider placed 4 pixels right of slot 4 and 90 pixels wide.
    Slider1->setRange(0, 10);
    Slider1->setToolTip(QStringLiteral("Densogram Size"));
    Slider1->setGeometry(Strip_Button * 4 + 4, 2, 90, 20);
    Slider1->hide();
    // The densogram is rebuilt once the slider is set: on its release, or
    // on a change by a click or a key; a drag only shows the tip.
    connect(Slider1, &QSlider::sliderReleased, this, [this] { Slider1_Click(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] {
        // While the handle is held the change comes from a drag, which the release handles, and
        // outside the densogram view there is nothing to rebuild.
        if (!Slider1->isSliderDown() && Lay().Dens_View) {
            Slider1_Click();
        }
    });
    connect(Slider1, &QSlider::sliderMoved, this, [this] { Slider1_Scroll(); });

    // The coordinate strip: X, Y and the anchor.
    Pic_XY = new QWidget(Pic_ToolBar);
    // 124 pixels wide: the X box spans x 2 to 47, the Y box x 50 to 95, and the anchor button
    // starts at x 98.
    Pic_XY->setGeometry(X, 0, 124, 24);
    for (int I = 0; I < 2; ++I) {
        auto* Box = new QLineEdit(Pic_XY);
        Box->setFont(Small);
        Box->setToolTip(I == 0 ? QStringLiteral("X Coordinate") : QStringLiteral("Y Coordinate"));
        Box->setGeometry(2 + 48 * I, 2, 46, 20);
        // Key and focus events of both boxes go to this form's eventFilter.
        Box->installEventFilter(this);
        Txt_XY[static_cast<std::size_t>(I)] = Box;
    }
    Cmd_Anchor = Strip_Button_Of(Pic_XY, QStringLiteral("Anchor polygon tool"), Img_Button[0]);
    Cmd_Anchor->move(98, 0);
    Cmd_Anchor->installEventFilter(this);
    connect(Cmd_Anchor, &QToolButton::clicked, this, [this] { Cmd_Anchor_Click(); });

    Lbl_Grid = new Elided_Label(QStringLiteral("&Grid"), Pic_ToolBar);
    Lbl_Grid->setFont(Small);
    // Its access key leads to the canvas.
    Lbl_Grid->setBuddy(Pic_Grid);
    // right() is the last pixel column, so the label starts 8 pixels clear of the coordinate
    // strip.
    Lbl_Grid->setGeometry(Pic_XY->geometry().right() + 8, 4, 220, 16);
    // Five status labels, all hidden; only slot 4, placed after the grid label and shown, and slot
    // 1, placed after slot 4, get a place here, and Form_Resize places them again through
    // Place_Status_Labels.
    for (int I = 0; I < 5; ++I) {
        auto* L = new Elided_Label(Pic_ToolBar);
        L->setFont(Small);
        L->hide();
        Lbl_Xy[static_cast<std::size_t>(I)] = L;
    }
    Lbl_Xy[4]->setGeometry(Lbl_Grid->geometry().right() + 8, 4, 420, 16);
    Lbl_Xy[4]->show();
    Lbl_Xy[1]->setGeometry(Lbl_Xy[4]->geometry().right() + 8, 4, 200, 16);

    Cmd_X = Strip_Button_Of(Pic_ToolBar, QStringLiteral("Close Layout"),
                            Key_Picture(QStringLiteral("Close Layout")));
    Cmd_X->setIconSize(QSize(13, 13));
    // Sits 20 pixels in from the right edge of the 800-wide strip; Form_Resize moves it to keep
    // that place as the strip's width changes.
    Cmd_X->setGeometry(Pic_ToolBar->width() - 20, 3, 17, 15);
    connect(Cmd_X, &QToolButton::clicked, this, [this] { Cmd_X_Click(); });

    // The "Current Sprinklers" frame.
    Frm_Sprs = new QGroupBox(QStringLiteral("Current Sprinklers"), this);
    Frm_Sprs->setFont(Small);
    // The sprinkler combo boxes use the system's fixed-pitch font.
    const QFont Fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto S = static_cast<std::size_t>(T);
        // One row per sprinkler type, 28 pixels apart starting at y 20; row T uses tool T + 3's
        // picture and tip, so row 0 shows the quarter tool.
        const int Top = 20 + 28 * T;
        auto* Img = new QToolButton(Frm_Sprs);
        Img->setIcon(Img_Up[S + 3]);
        Img->setIconSize(QSize(Icon_Size, Icon_Size));
        Img->setToolTip(Latin(Tool_Tips[S + 3]));
        Img->setGeometry(8, Top, 24, 24);
        Img->setAutoRaise(true);
        Img->setFocusPolicy(Qt::NoFocus);
        Img_Sprs[S] = Img;
        connect(Img, &QToolButton::clicked, this, [this, T] { Img_Sprs_Click(T); });

        auto* Cmb = new QComboBox(Frm_Sprs);
        Cmb->setFont(Fixed);
        Cmb->setGeometry(36, Top, 380, 24);
        Cmb->installEventFilter(this);
        Cmb_Sprs[S] = Cmb;
        // activated fires only on the user's choice, not when the selection is set in code.
        connect(Cmb, &QComboBox::activated, this, [this, T] { Cmb_Sprs_Click(T); });

        auto* Chk = new QCheckBox(Frm_Sprs);
        // A hidden check box at the right end of each row.
        Chk->setGeometry(422, Top + 4, 18, 18);
        Chk->hide();
        Chk_Head[S] = Chk;
    }
    // The first free y under the rows with a 4-pixel gap; with three types it is 20 + 84 + 4 =
    // 108.
    const int Below = 20 + 28 * Spr_Type_Count + 4;
    auto* Arc_Label = new QLabel(QStringLiteral("&Modify Profile Arc"), Frm_Sprs);
    Arc_Label->setGeometry(8, Below + 2, 110, 18);
    Txt_Arc = new QLineEdit(Frm_Sprs);
    Txt_Arc->setToolTip(
        QStringLiteral("Only applies to variable arc sprinklers from profile tests"));
    Txt_Arc->setGeometry(120, Below, 50, 22);
    Txt_Arc->installEventFilter(this);
    // The label's access key moves the focus into the arc box.
    Arc_Label->setBuddy(Txt_Arc);
    // textChanged fires on every edit and also on text set in code.
    connect(Txt_Arc, &QLineEdit::textChanged, this, [this] { Txt_Arc_Change(); });

    const std::array<const char*, 3> Options = {"&Grid Files Only", "&Profiles Only", "&Both"};
    // The three radio buttons share one parent, so choosing one clears the others; Both is chosen
    // at the start.
    for (int I = 0; I < 3; ++I) {
        auto* O = new QRadioButton(Latin(Options[static_cast<std::size_t>(I)]), Frm_Sprs);
        O->setGeometry(8 + 110 * I, Below + 28, 108, 20);
        Opt_Srch[static_cast<std::size_t>(I)] = O;
    }
    Opt_Srch[2]->setChecked(true);
    Chk_Include = new QCheckBox(QStringLiteral("&Include all Part-Circle Profiles"), Frm_Sprs);
    Chk_Include->setToolTip(QStringLiteral(
        "Check here to include all part-circle sprinklers when searching for variable arc "
        "sprinklers"));
    Chk_Include->setGeometry(8, Below + 50, 240, 20);
    Cmd_Srch = new QPushButton(QStringLiteral("Searc&h..."), Frm_Sprs);
    Cmd_Srch->setGeometry(256, Below + 48, 80, 24);
    connect(Cmd_Srch, &QPushButton::clicked, this, [this] { Cmd_Srch_Click(); });
    Cmd_Close_Head = new QPushButton(QStringLiteral("Cl&ose"), Frm_Sprs);
    Cmd_Close_Head->setGeometry(342, Below + 48, 74, 24);
    connect(Cmd_Close_Head, &QPushButton::clicked, this, [this] { Cmd_Close_Head_Click(); });
    // The frame starts at y 60 and ends 8 pixels below the buttons, whose bottom is at Below + 72.
    Frm_Sprs->setGeometry(0, 60, 428, Below + 80);
    // The frame lies over the canvas: it paints its own background.
    Frm_Sprs->setAutoFillBackground(true);
    Frm_Sprs->hide();

    // The canvas and the table lie under the toolbars and the strip.
    Grid_APR->lower();
    Pic_Clrs->lower();
    Pic_Grid->lower();
}

} // namespace olpra
