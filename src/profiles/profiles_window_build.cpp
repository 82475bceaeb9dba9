// The profile window's menus, toolbars and controls, and the pictures of its
// tool buttons.

#include "profiles/profiles_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "profiles/axis_scaling.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window_parts.h"
#include "reports/profile_report.h"

namespace olpra {

using namespace profiles_window_parts;

namespace {

// The pictures of the toolbar buttons, drawn for this program.
QIcon Button_Icon(int Picture) {
    // Each picture starts as a transparent 24x24 pixmap. Cases returning a platform icon ignore
    // it; only cases 3, 6, 11 and 12 draw on it. A number with no case gives the blank pixmap.
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Ink(40, 60, 90);
    const QColor Water(40, 110, 200);
    P.setPen(QPen(Ink, 1.5));
    switch (Picture) {
    case 0: // open
        return platform::Open_Icon();
    case 1: // add
        return platform::New_Icon();
    case 2: // edit
        return platform::Edit_Icon();
    // Ticks fall at y 5, 9, 13, 17 on the vertical axis and at x 8, 12, 16, 20 on the horizontal
    // one; a two-segment line in the water colour crosses them.
    case 3: // change scale: two axes with ticks
        P.drawLine(QPointF(5, 3), QPointF(5, 19));
        P.drawLine(QPointF(5, 19), QPointF(21, 19));
        for (int I = 0; I < 4; ++I) {
            P.drawLine(QPointF(3, 5 + 4 * I), QPointF(5, 5 + 4 * I));
            P.drawLine(QPointF(8 + 4 * I, 19), QPointF(8 + 4 * I, 21));
        }
        P.setPen(QPen(Water, 2));
        P.drawLine(QPointF(6, 8), QPointF(13, 10));
        P.drawLine(QPointF(13, 10), QPointF(19, 17));
        break;
    case 4:
        return platform::Print_Icon();
    case 5:
        return platform::Printer_Setup_Icon();
    case 6: // copy the chart
        // Two overlapping white 13x13 squares, the front one carrying a small chart line.
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 13, 13));
        P.drawRect(QRectF(8, 8, 13, 13));
        P.setPen(QPen(Water, 2));
        P.drawLine(QPointF(10, 18), QPointF(14, 12));
        P.drawLine(QPointF(14, 12), QPointF(19, 16));
        break;
    case 7: // English units
    case 8: // metric units
        // One platform picture serves both buttons; true selects the metric one.
        return platform::Units_Icon(Picture == 8);
    case 9: // overlap
        return platform::Overlap_Icon();
    case 10: // delete
        return platform::Delete_Icon();
    case 11: // copy profiles: two records
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 15));
        P.drawRect(QRectF(9, 6, 12, 15));
        break;
    case 12: // paste: a clipboard
        P.setBrush(QColor(200, 160, 110));
        P.drawRect(QRectF(5, 4, 14, 18));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(8, 7, 8, 11));
        break;
    default:
        break;
    }
    // Reached only by the drawn cases and by unknown picture numbers.
    return QIcon(Pix);
}

// Key names the action in Buttons and is what Toolbar1_ButtonClick receives; Picture selects a
// Button_Icon case; Tip is the action's text, tooltip and status tip.
struct Button_Def {
    const char* Key;
    int Picture;
    const char* Tip;
};

// The array order is the order on the toolbar; picture numbers need not follow it (Delete uses 10,
// Overlap 9).
constexpr std::array<Button_Def, 11> Toolbar1_Buttons = {{
    {"Open Profile File", 0, "Open Profile File"},
    {"Add New Profile", 1, "Add New Profile"},
    {"Edit Profile", 2, "Edit Profile"},
    {"Delete Profile", 10, "Delete Profile"},
    {"Overlap", 9, "Overlap"},
    {"Change Scale", 3, "Change Scale"},
    {"Print Profile", 4, "Print Profile"},
    {"Printer Setup", 5, "Printer Setup"},
    {"Copy Profile", 6, "Copy profile to Clipboard"},
    {"Copy Profile Data", 11, "Copy selected profiles"},
    {"Paste Profile Data", 12, "Paste profiles into file"},
}};

// The commands of this window that exist so far; the others stay disabled.
const QStringList Built_Buttons = {"Open Profile File",  "Add New Profile", "Edit Profile",
                                   "Delete Profile",     "Change Scale",    "Print Profile",
                                   "Printer Setup",      "Copy Profile",    "Copy Profile Data",
                                   "Paste Profile Data", "English Units",   "Metric Units"};

} // namespace

void Profiles::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    // Adds an action to Menu and stores Built on it as a dynamic property that later code reads
    // back; a shortcut is set only when one is given.
    const auto Item = [](QMenu* Menu, const QString& Caption, bool Built,
                         const QKeySequence& Key = {}) {
        QAction* A = Menu->addAction(Caption);
        A->setProperty(Built_Property, Built);
        if (!Key.isEmpty()) {
            // Active while this window's menu bar is the one shown.
            A->setShortcut(Key);
        }
        return A;
    };
    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    Mnu_Open = Item(Mnu_File, QStringLiteral("&Open"), true, QKeySequence(Qt::CTRL | Qt::Key_O));
    Mnu_Add = Item(Mnu_File, QStringLiteral("&Add New"), true, QKeySequence(Qt::CTRL | Qt::Key_A));
    Mnu_Edit = Item(Mnu_File, QStringLiteral("&Edit"), true, QKeySequence(Qt::CTRL | Qt::Key_E));
    Mnu_Delete =
        Item(Mnu_File, QStringLiteral("&Delete"), true, QKeySequence(Qt::CTRL | Qt::Key_D));
    // Change Scale is a submenu, so its menu action gets the Built flag by hand rather than
    // through Item.
    Mnu_Scale_Menu = Mnu_File->addMenu(QStringLiteral("Change &Scale"));
    Mnu_Scale = Mnu_Scale_Menu->menuAction();
    Mnu_Scale->setProperty(Built_Property, true);
    Mnu_X = Item(Mnu_Scale_Menu, QStringLiteral("&X axis..."), true);
    Mnu_Y = Item(Mnu_Scale_Menu, QStringLiteral("&Y Axis..."), true);
    Mnu_Copy =
        Item(Mnu_File, QStringLiteral("Copy"), true, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Mnu_Copy_Prof = Item(Mnu_File, QStringLiteral("Copy Selected Pro&files"), true);
    Mnu_Paste = Item(Mnu_File, QStringLiteral("Paste Prof&iles"), true);
    Mnu_File->addSeparator();
    Mnu_Add_Prof = Item(Mnu_File, QStringLiteral("Add P&rofile to List"), true);
    Mnu_Display = Item(Mnu_File, QStringLiteral("D&isplay Selected Profiles"), true);
    Mnu_Clear = Item(Mnu_File, QStringLiteral("&Clear Profiles"), true);
    Mnu_File->addSeparator();
    // Overlap, Full Grids, Layout and System Comparison count as built only when the program
    // supplied the matching service function.
    Mnu_Overlap =
        Item(Mnu_File, QStringLiteral("O&verlap"), static_cast<bool>(Services_.Show_Overlap));
    Mnu_File->addSeparator();
    Mnu_Full =
        Item(Mnu_File, QStringLiteral("Full &Grids"), static_cast<bool>(Services_.Show_Full_Grids),
             QKeySequence(Qt::CTRL | Qt::Key_F));
    Mnu_Layout = Item(Mnu_File, QStringLiteral("La&yout"), static_cast<bool>(Services_.Show_Layout),
                      QKeySequence(Qt::CTRL | Qt::Key_L));
    Mnu_Compare =
        Item(Mnu_File, QStringLiteral("System &Comparison"),
             static_cast<bool>(Services_.Show_Comparison), QKeySequence(Qt::CTRL | Qt::Key_C));
    Mnu_File->addSeparator();
    Mnu_Print =
        Item(Mnu_File, QStringLiteral("&Print..."), true, QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Print_Set = Item(Mnu_File, QStringLiteral("Printer Set&up..."), true);
    Mnu_File->addSeparator();
    Mnu_Exit = Item(Mnu_File, QStringLiteral("C&lose"), true);

    Mnu_Units = Bar->addMenu(QStringLiteral("&Units"));
    Mnu_English = Item(Mnu_Units, QStringLiteral("&English"), true);
    Mnu_Metric = Item(Mnu_Units, QStringLiteral("&Metric"), true);
    Mnu_English->setCheckable(true);
    Mnu_Metric->setCheckable(true);

    Mnu_Window = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    for (int I = 0; I < 4; ++I) {
        Mnu_Icon[static_cast<std::size_t>(I)] =
            Item(Mnu_Window, QString::fromLatin1(Arrange[static_cast<std::size_t>(I)]), true);
        connect(Mnu_Icon[static_cast<std::size_t>(I)], &QAction::triggered, this,
                [this, I] { Mnu_Icon_Click(I); });
    }
    // Without a main window the Window menu gets no list of open windows.
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }

    // The popup is parented to the window, which owns it. Cancel gets no handler in this function,
    // so choosing it only closes the menu.
    Mnu_Popup = new QMenu(this);
    Mnu_PCanc = Item(Mnu_Popup, QStringLiteral("&Cancel"), true);
    Mnu_PDelete = Item(Mnu_Popup, QStringLiteral("&Delete"), true);
    Mnu_PEdit = Item(Mnu_Popup, QStringLiteral("&Edit"), true);
    Mnu_POverlap =
        Item(Mnu_Popup, QStringLiteral("O&verlap"), static_cast<bool>(Services_.Show_Overlap));
    // The menu and popup Overlap commands run the same check, and the result of Overlap_Profile is
    // ignored here.
    connect(Mnu_Overlap, &QAction::triggered, this, [this] { Overlap_Profile(); });
    connect(Mnu_POverlap, &QAction::triggered, this, [this] { Overlap_Profile(); });
    mnu_Pprint = Item(Mnu_Popup, QStringLiteral("&Print..."), true);

    // Disabled when the window is created.
    for (QAction* A :
         {Mnu_Add, Mnu_Edit, Mnu_Delete, Mnu_Copy, Mnu_Copy_Prof, Mnu_Paste, Mnu_Add_Prof,
          Mnu_Display, Mnu_Overlap, Mnu_Print, Mnu_PDelete, Mnu_PEdit, Mnu_POverlap, mnu_Pprint}) {
        A->setEnabled(false);
    }
    // These four follow only their Built flag: the window commands are enabled when their service
    // exists, and Clear Profiles always is.
    for (QAction* A : {Mnu_Full, Mnu_Layout, Mnu_Compare, Mnu_Clear}) {
        A->setEnabled(A->property(Built_Property).toBool());
    }

    connect(Mnu_Open, &QAction::triggered, this, [this] { Open_Profile_File(true, 0); });
    connect(Mnu_X, &QAction::triggered, this, &Profiles::Mnu_X_Click);
    connect(Mnu_Y, &QAction::triggered, this, &Profiles::Mnu_Y_Click);
    connect(Mnu_Full, &QAction::triggered, this, [this] {
        // Each service is tested again when triggered, because calling an empty std::function
        // throws std::bad_function_call.
        if (Services_.Show_Full_Grids) {
            Services_.Show_Full_Grids();
        }
    });
    connect(Mnu_Layout, &QAction::triggered, this, [this] {
        if (Services_.Show_Layout) {
            Services_.Show_Layout();
        }
    });
    connect(Mnu_Compare, &QAction::triggered, this, [this] {
        if (Services_.Show_Comparison) {
            Services_.Show_Comparison();
        }
    });
    connect(Mnu_Print_Set, &QAction::triggered, this, &Profiles::Mnu_Print_Set_Click);
    connect(Mnu_Copy, &QAction::triggered, this, &Profiles::Copy_Profile_Picture);
    connect(Mnu_Add, &QAction::triggered, this, [this] {
        // With no file open, a file is asked for first; a cancelled choice
        // ends the command.
        if (Open_.Prof_File_Path.empty()) {
            Open_Profile_File(true, 0);
            if (Open_.Prof_File_Path.empty()) {
                return;
            }
        }
        Add_New_Profile();
    });
    // Menu and popup commands with the same meaning share one handler.
    for (QAction* A : {Mnu_Edit, Mnu_PEdit}) {
        connect(A, &QAction::triggered, this, &Profiles::Edit_Profile);
    }
    for (QAction* A : {Mnu_Delete, Mnu_PDelete}) {
        connect(A, &QAction::triggered, this, &Profiles::Delete_Profiles);
    }
    for (QAction* A : {Mnu_Print, mnu_Pprint}) {
        connect(A, &QAction::triggered, this, &Profiles::Print_Profile);
    }
    connect(Mnu_Copy_Prof, &QAction::triggered, this, &Profiles::Cmd_Copy_Prof_Click);
    connect(Mnu_Add_Prof, &QAction::triggered, this, &Profiles::Add_To_Comparison_Click);
    connect(Mnu_Display, &QAction::triggered, this, &Profiles::Display_Comparison_Click);
    connect(Mnu_Clear, &QAction::triggered, this, &Profiles::Clear_Comparison_Click);
    connect(Mnu_Paste, &QAction::triggered, this, &Profiles::Cmd_Paste_Click);
    connect(Mnu_Exit, &QAction::triggered, this, &Profiles::Mnu_Exit_Click);
    connect(Mnu_English, &QAction::triggered, this, &Profiles::Mnu_English_Click);
    connect(Mnu_Metric, &QAction::triggered, this, &Profiles::Mnu_Metric_Click);
}

void Profiles::Build_Toolbars() {
    Toolbar1 = new QToolBar(this);
    Toolbar2 = new QToolBar(this);
    Toolbar3 = new QToolBar(this);
    // Fixed toolbars whose icon size matches the 24x24 button pictures.
    for (QToolBar* T : {Toolbar1, Toolbar2, Toolbar3}) {
        T->setIconSize(QSize(24, 24));
        T->setMovable(false);
        T->setFloatable(false);
    }
    for (const Button_Def& B : Toolbar1_Buttons) {
        const QString Key = QString::fromLatin1(B.Key);
        QAction* A = Toolbar1->addAction(Button_Icon(B.Picture), QString::fromLatin1(B.Tip));
        A->setToolTip(QString::fromLatin1(B.Tip));
        A->setStatusTip(QString::fromLatin1(B.Tip));
        // A button is built when it is listed in Built_Buttons, or when it is Overlap and the
        // program supplied Show_Overlap. It starts enabled exactly when built, and Form_Load may
        // disable it later.
        const bool Built = Built_Buttons.contains(Key) ||
                           (Key == QLatin1String("Overlap") && Services_.Show_Overlap);
        A->setProperty(Built_Property, Built);
        A->setEnabled(Built);
        // Key is captured by copy, so each button hands its own key to Toolbar1_ButtonClick, the
        // same key that indexes Buttons.
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
    // The unit buttons are checkable and left enabled; Form_Load sets which one is checked from
    // the current units.
    for (const auto& [Key, Picture] : {std::pair{QStringLiteral("English Units"), 7},
                                       std::pair{QStringLiteral("Metric Units"), 8}}) {
        QAction* A = Toolbar2->addAction(Button_Icon(Picture), Key);
        A->setToolTip(Key);
        A->setCheckable(true);
        A->setProperty(Built_Property, true);
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, K = Key] { Toolbar2_ButtonClick(K); });
    }
    Cmb_Files = new QComboBox(this);
    Cmb_Files->setToolTip(QStringLiteral("Profiles in current directory"));
    Cmb_Files->setMinimumContentsLength(24);
    Toolbar3->addWidget(Cmb_Files);
    // QComboBox::activated is emitted only for the user's choice, not when code refills or
    // reselects the list, so Fill_Files does not reopen a file.
    connect(Cmb_Files, &QComboBox::activated, this, [this] { Cmb_Files_Click(); });
}

void Profiles::Build_Layout() {
    Frm_Records = new QGroupBox(this);
    Lst_Recs = new QTreeWidget(Frm_Records);
    // Five columns with a hidden header; the labels above act as headings instead.
    Lst_Recs->setColumnCount(5);
    Lst_Recs->setHeaderHidden(true);
    Lst_Recs->header()->setStretchLastSection(false);
    Lst_Recs->setRootIsDecorated(false);
    Lst_Recs->setUniformRowHeights(true);
    // Extended selection lets several records be selected with Shift and Ctrl.
    Lst_Recs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lst_Recs->setAllColumnsShowFocus(true);
    QFont List_Font(QStringLiteral("Arial"));
    List_Font.setPointSizeF(8.25);
    Lst_Recs->setFont(List_Font);
    // Columns at the list's tab stops: sprinkler, nozzle, pressure (right
    // aligned), date, record number (right aligned).
    const std::array<int, 5> Widths = {188, 118, 60, 110, 77};
    for (int C = 0; C < 5; ++C) {
        Lst_Recs->setColumnWidth(C, Widths[static_cast<std::size_t>(C)]);
    }
    // Key events reach the list itself and mouse events its viewport, so the filter is installed
    // on both for eventFilter to see each kind.
    Lst_Recs->installEventFilter(this);
    Lst_Recs->viewport()->installEventFilter(this);
    connect(Lst_Recs, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Now, QTreeWidgetItem*) {
                // A null current item, as when the list is cleared, draws nothing.
                if (Now != nullptr) {
                    Lst_Recs_Click();
                }
            });
    connect(Lst_Recs, &QTreeWidget::itemDoubleClicked, this, [this] { Lst_Recs_DblClick(); });

    const std::array<const char*, 6> Heading_Texts = {"Sprin&kler", "Nozzle", "Pressure",
                                                      "Date",       "Record", "Number"};
    auto* Heads = new QHBoxLayout;
    for (std::size_t I = 0; I < Headings.size(); ++I) {
        Headings[I] = new QLabel(QString::fromLatin1(Heading_Texts[I]), Frm_Records);
    }
    // The "&k" in "Sprin&kler" gives an Alt shortcut, and the buddy passes that focus to the
    // record list.
    Headings[0]->setBuddy(Lst_Recs);
    Headings[0]->setFixedWidth(188);
    Headings[1]->setFixedWidth(118);
    Headings[2]->setFixedWidth(60);
    Headings[2]->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    Headings[3]->setFixedWidth(110);
    auto* Record_Head = new QVBoxLayout;
    Record_Head->setSpacing(0);
    Record_Head->addWidget(Headings[4], 0, Qt::AlignRight);
    Record_Head->addWidget(Headings[5], 0, Qt::AlignRight);
    for (std::size_t I = 0; I < 4; ++I) {
        Heads->addWidget(Headings[I], 0, Qt::AlignBottom);
    }
    Heads->addLayout(Record_Head);
    Heads->addStretch();
    auto* Frame_Layout = new QVBoxLayout(Frm_Records);
    Frame_Layout->addLayout(Heads);
    Frame_Layout->addWidget(Lst_Recs);

    // The chart's picture box. Its Resized signal calls Pic_Prof_Resize, and mouse tracking lets
    // movement reach the window's filter without a pressed button.
    Pic_Prof = new platform::Picture_Box(this);
    Pic_Prof->Back_Color = Qt::white;
    Pic_Prof->setMinimumHeight(220);
    Pic_Prof->setMouseTracking(true);
    Pic_Prof->installEventFilter(this);
    connect(Pic_Prof, &platform::Picture_Box::Resized, this, &Profiles::Pic_Prof_Resize);
    // The read-out is a child of the chart with the tooltip palette, and stays hidden until
    // something shows it.
    Lbl_Ctch = new QLabel(Pic_Prof);
    QFont Readout(QStringLiteral("Arial"));
    Readout.setPointSizeF(8.25);
    Lbl_Ctch->setFont(Readout);
    Lbl_Ctch->setAutoFillBackground(true);
    Lbl_Ctch->setPalette(QToolTip::palette());
    Lbl_Ctch->hide();

    Lbl_Rec_Num = new QLabel(QStringLiteral("Record Nu&mber"), this);
    Txt_Rec_Num = new QLineEdit(this);
    // At most ten characters of record number can be typed.
    Txt_Rec_Num->setMaxLength(10);
    Txt_Rec_Num->setFixedWidth(110);
    Lbl_Rec_Num->setBuddy(Txt_Rec_Num);
    Txt_Rec_Num->installEventFilter(this);
    // textChanged is emitted for changes made by code as well as by typing.
    connect(Txt_Rec_Num, &QLineEdit::textChanged, this, [this] { Txt_Rec_Num_Change(); });

    auto* Bars = new QHBoxLayout;
    Bars->addWidget(Toolbar1);
    Bars->addWidget(Toolbar2);
    Bars->addWidget(Toolbar3);
    Bars->addStretch();
    Command1 = new QPushButton(QStringLiteral("Add"), this);
    Command1->setToolTip(QStringLiteral("Add profile to list of selected sprinklers"));
    Cmd_Display = new QPushButton(QStringLiteral("Display"), this);
    Cmd_Display->setToolTip(QStringLiteral("Display selected profiles"));
    Cmd_Clear = new QPushButton(QStringLiteral("Clear"), this);
    Cmd_Clear->setToolTip(QStringLiteral("Clear profile list"));
    Combo1 = new QComboBox(this);
    Combo1->setToolTip(QStringLiteral("List of selected sprinklers"));
    Combo1->setMinimumContentsLength(28);
    // Add and Display start disabled, while Clear is usable at once.
    Command1->setEnabled(false);
    Cmd_Display->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &Profiles::Add_To_Comparison_Click);
    connect(Cmd_Display, &QPushButton::clicked, this, &Profiles::Display_Comparison_Click);
    connect(Cmd_Clear, &QPushButton::clicked, this, &Profiles::Clear_Comparison_Click);

    auto* Number = new QHBoxLayout;
    Number->addWidget(Lbl_Rec_Num);
    Number->addWidget(Txt_Rec_Num);
    Number->addStretch();
    Number->addWidget(Command1);
    Number->addWidget(Combo1);
    Number->addWidget(Cmd_Display);
    Number->addWidget(Cmd_Clear);
    auto* All = new QVBoxLayout(this);
    All->addLayout(Bars);
    // The stretch factors give the record list 2 parts and the chart 3 parts of any spare height.
    All->addWidget(Frm_Records, 2);
    All->addLayout(Number);
    All->addWidget(Pic_Prof, 3);
}

} // namespace olpra
