// The grid window: its controls, menus and toolbars, the file list, and the
// showing of the selected grid file.
#include "grids/full_grids.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPolygonF>
#include <QPushButton>
#include <QRectF>
#include <QScrollBar>
#include <QSize>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

#include <optional>
#include <string>

#include "common/numbers.h"
#include "grids/grid_3d.h"
#include "grids/grid_densogram.h"
#include "grids/grid_export.h"
#include "grids/grid_file.h"
#include "grids/grid_table.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "profiles/profiles_window.h"

namespace olpra {

namespace {

// Whether a command exists in this program: one whose service is missing
// stays disabled whatever enables the others.
const char* const Built_Property = "olpra_built";

// The pictures of the toolbar buttons, drawn for this program.
QIcon Button_Icon(int Picture) {
    // The pixmap starts transparent, so the cases that paint nothing, including the default case,
    // yield an empty icon. The cases that return a platform icon never use the pixmap at all.
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Ink(40, 60, 90);
    const QColor Water(40, 110, 200);
    P.setPen(QPen(Ink, 1.5));
    const auto Page = [&P](QRectF R) {
        P.setBrush(Qt::white);
        P.drawRect(R);
    };
    // Shades the cells of an N by N block in a diagonal pattern of four shades. When I + J is 0
    // the red and green channels are 255, and when it is 3 they are 75. Afterwards the pen becomes
    // the water colour, which affects any drawing that follows.
    const auto Cells = [&P, &Water](QRectF R, int N) {
        const double W = R.width() / N;
        const double H = R.height() / N;
        for (int I = 0; I < N; ++I) {
            for (int J = 0; J < N; ++J) {
                const int Shade = 255 - 60 * ((I + J) % 4);
                P.setBrush(QColor(Shade, Shade, 255));
                P.drawRect(QRectF(R.left() + J * W, R.top() + I * H, W, H));
            }
        }
        P.setPen(QPen(Water, 1));
    };
    switch (Picture) {
    case 0: // open
        return platform::Open_Icon();
    case 1: // new
        return platform::New_Icon();
    case 2: // edit
        return platform::Edit_Icon();
    case 3: // save the catchment data: a disk
        P.setBrush(QColor(70, 90, 150));
        P.drawRect(QRectF(4, 4, 16, 16));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 4, 10, 6));
        P.drawRect(QRectF(7, 13, 10, 7));
        break;
    case 4:
        return platform::Print_Icon();
    case 5:
        return platform::Printer_Setup_Icon();
    case 6: // copy the densogram: two pictures
        Page(QRectF(3, 3, 12, 12));
        Cells(QRectF(9, 9, 12, 12), 3);
        break;
    case 7: // English units
    case 8: // metric units
        return platform::Units_Icon(Picture == 8);
    case 9: // overlap
        return platform::Overlap_Icon();
    case 10: // delete
        return platform::Delete_Icon();
    case 11: // modify orientation: a turning arrow about a head
        P.setPen(QPen(Water, 2));
        P.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
        P.drawLine(QPointF(19, 8), QPointF(20, 3));
        P.drawLine(QPointF(19, 8), QPointF(14, 7));
        P.setBrush(QColor(220, 0, 0));
        P.setPen(Qt::NoPen);
        P.drawEllipse(QPointF(12, 12), 2, 2);
        break;
    case 12: // copy the grid data: two tables
        Page(QRectF(3, 3, 12, 12));
        Page(QRectF(9, 9, 12, 12));
        P.drawLine(QPointF(9, 13), QPointF(21, 13));
        P.drawLine(QPointF(9, 17), QPointF(21, 17));
        P.drawLine(QPointF(15, 9), QPointF(15, 21));
        break;
    case 13: // show the grid as a table
        Page(QRectF(3, 4, 18, 16));
        for (int I = 1; I < 4; ++I) {
            P.drawLine(QPointF(3, 4 + 4 * I), QPointF(21, 4 + 4 * I));
        }
        P.drawLine(QPointF(9, 4), QPointF(9, 20));
        P.drawLine(QPointF(15, 4), QPointF(15, 20));
        break;
    case 14: // 3-D view: a mesh over a floor
        P.setBrush(QColor(0, 160, 0));
        P.drawPolygon(
            QPolygonF({QPointF(2, 18), QPointF(16, 18), QPointF(22, 13), QPointF(8, 13)}));
        P.setPen(QPen(Water, 1.5));
        P.drawLine(QPointF(4, 15), QPointF(10, 6));
        P.drawLine(QPointF(10, 6), QPointF(14, 10));
        P.drawLine(QPointF(14, 10), QPointF(19, 14));
        break;
    default:
        break;
    }
    return QIcon(Pix);
}

struct Button_Def {
    const char* Key;
    int Picture;
    const char* Tip;
};

// The order here is the toolbar order. Each Key is also the key into Buttons and the name that
// Toolbar1_ButtonClick dispatches on, and Picture selects a case in Button_Icon.
constexpr std::array<Button_Def, 13> Toolbar1_Buttons = {{
    {"Open Grid File", 0, "Open an existing grid file"},
    {"New Grid File", 1, "Add a new grid file"},
    {"Edit Grid File", 2, "Edit an existing grid file"},
    {"Delete Grid File", 10, "Delete current grid file"},
    {"Overlap", 9, "Overlap"},
    {"Modify Orientation", 11, "Modify the orientation of the grid file"},
    {"Save Grid File", 3, "Save the catchment data to a file"},
    {"Print Grid File", 4, "Print densogram or listing of grid file"},
    {"Printer Setup", 5, "Printer setup"},
    {"Copy Densogram", 6, "Copy densogram to clipboard"},
    {"Copy Grid", 12, "Copy grid data to clipboard"},
    {"Show Grid", 13, "Show Grid"},
    {"3D", 14, "3D View"},
}};

constexpr std::array<Button_Def, 2> Toolbar2_Buttons = {{
    {"English Units", 7, "English units"},
    {"Metric Units", 8, "Metric units"},
}};

// Compares without regard to case, so the dispatch accepts a key in any capitalisation.
bool Key_Is(const QString& Key, const char* Name) {
    return Key.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

} // namespace

// The default commands are filled in before the menus and toolbars are built, because the builders
// read whether each service is set in order to mark its commands as built. The lambdas capture
// this and read Services_.Overlap and Services_.Printing when the command runs, not when it is
// created.
Full_Grids::Full_Grids(Program_State& State, Full_Grids_Services Services, QWidget* Parent)
    : Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    // The commands the window carries out itself unless it is given others.
    if (!Services_.Grid_Overlap) {
        Services_.Grid_Overlap = [this](Full_Grids& Window) {
            Grid_Overlap_Command(Window, Services_.Overlap, Services_.Printing);
        };
    }
    if (!Services_.Modify_Orientation) {
        Services_.Modify_Orientation = [](Full_Grids& Window) { Window.Mnu_Modify_Click(); };
    }
    if (!Services_.Save_Catchment_Data) {
        Services_.Save_Catchment_Data = [](Full_Grids& Window) {
            Save_Catchment_Data_Command(Window);
        };
    }
    if (!Services_.Print_Grid) {
        Services_.Print_Grid = [this](Full_Grids& Window) {
            Print_Grid_Command(Window, Services_.Printing);
        };
    }
    setWindowTitle(QStringLiteral("Grids"));
    Build_Menus();
    Build_Toolbars();
    Build_Layout();
    resize(800, 600);
}

Full_Grids::~Full_Grids() = default;

void Full_Grids::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    // The Built flag is stored on the action. Enable later ANDs it with the wanted state, so an
    // action built as false is never enabled through Enable.
    const auto Item = [](QMenu* Menu, const char* Caption, bool Built,
                         const QKeySequence& Key = {}) {
        QAction* A = Menu->addAction(QString::fromLatin1(Caption));
        A->setProperty(Built_Property, Built);
        if (!Key.isEmpty()) {
            // Active while this window's menu bar is the one shown.
            A->setShortcut(Key);
        }
        return A;
    };
    // The four defaults filled in by the constructor mean these services are always present. Only
    // Show_Profiles, Show_Layout and Show_Comparison can leave their items unbuilt.
    const bool Overlap_Built = static_cast<bool>(Services_.Grid_Overlap);
    const bool Print_Built = static_cast<bool>(Services_.Print_Grid);

    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    Mnu_Open = Item(Mnu_File, "&Open", true, QKeySequence(Qt::CTRL | Qt::Key_O));
    Mnu_Add = Item(Mnu_File, "&Add New Grid File", true, QKeySequence(Qt::CTRL | Qt::Key_N));
    Mnu_Delete = Item(Mnu_File, "&Delete", true, QKeySequence(Qt::CTRL | Qt::Key_D));
    Mnu_Edit = Item(Mnu_File, "&Edit Grid File", true, QKeySequence(Qt::CTRL | Qt::Key_E));
    Mnu_File->addSeparator();
    Mnu_Single = Item(Mnu_File, "S&ingle Leg Profiles", static_cast<bool>(Services_.Show_Profiles),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
    Mnu_Layout = Item(Mnu_File, "La&yout", static_cast<bool>(Services_.Show_Layout),
                      QKeySequence(Qt::CTRL | Qt::Key_L));
    Mnu_RQK = Item(Mnu_File, "System &Comparison", static_cast<bool>(Services_.Show_Comparison),
                   QKeySequence(Qt::CTRL | Qt::Key_C));
    Mnu_File->addSeparator();
    Mnu_Print = Item(Mnu_File, "&Print...", Print_Built, QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Print_Set = Item(Mnu_File, "Printer Set&up...", true);
    Mnu_File->addSeparator();
    Mnu_Close = Item(Mnu_File, "C&lose", true);

    Mnu_Command = Bar->addMenu(QStringLiteral("&Command"));
    Mnu_Copy_Grid = Item(Mnu_Command, "Copy &Grid Data", true);
    Mnu_Copy = Item(Mnu_Command, "Copy &Densogram", true, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Mnu_Command->addSeparator();
    Mnu_Modify =
        Item(Mnu_Command, "&Modify Orientation", static_cast<bool>(Services_.Modify_Orientation));
    Mnu_Overlap = Item(Mnu_Command, "O&verlap", Overlap_Built);
    Mnu_Save =
        Item(Mnu_Command, "&Save Catchment Data", static_cast<bool>(Services_.Save_Catchment_Data));
    Mnu_Command->addSeparator();
    // The orientation mode's items; the mode enables them.
    Mnu_Reset = Item(Mnu_Command, "&Reset", false);
    Mnu_SaveS = Item(Mnu_Command, "S&ave", false);
    Mnu_Spin = Item(Mnu_Command, "S&pin", false);
    Mnu_Clock = Item(Mnu_Command, "Rotate C&lockwise", false);
    Mnu_CClock = Item(Mnu_Command, "Rotate Counter-Clock&wise", false);

    Mnu_Units = Bar->addMenu(QStringLiteral("&Units"));
    Mnu_English = Item(Mnu_Units, "&English Units", true);
    Mnu_Metric = Item(Mnu_Units, "&Metric Units", true);
    Mnu_English->setCheckable(true);
    Mnu_Metric->setCheckable(true);

    Mnu_Window = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    // Each item passes its index, 0 to 3 in the order of Arrange, to Mnu_Arrange_Click.
    for (int I = 0; I < 4; ++I) {
        QAction* A = Item(Mnu_Window, Arrange[static_cast<std::size_t>(I)], true);
        Mnu_Arrange[static_cast<std::size_t>(I)] = A;
        connect(A, &QAction::triggered, this, [this, I] { Mnu_Arrange_Click(I); });
    }
    // The window list is attached only when a main window was supplied among the services.
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }

    Mnu_Popup = new QMenu(QStringLiteral("Popup"), this);
    Mnu_PCancel = Item(Mnu_Popup, "&Cancel", true);
    Mnu_PDelete = Item(Mnu_Popup, "&Delete", true);
    Mnu_PEdit = Item(Mnu_Popup, "&Edit", true);
    Mnu_POverlap = Item(Mnu_Popup, "O&verlap", Overlap_Built);
    mnu_Pprint = Item(Mnu_Popup, "&Print...", Print_Built);

    // As the window is made: the commands on a shown file are off until a
    // file is shown; the others are on when they exist.
    for (QAction* A : {Mnu_Delete, Mnu_Print, Mnu_Copy_Grid, Mnu_Copy, Mnu_Modify, Mnu_Overlap,
                       Mnu_Save, Mnu_Reset, Mnu_SaveS, Mnu_Spin, Mnu_Clock, Mnu_CClock}) {
        A->setEnabled(false);
    }
    // This loop writes setEnabled straight from the built flag, because Enable does the same thing
    // only when asked to turn an item on.
    for (QAction* A : {Mnu_Single, Mnu_Layout, Mnu_RQK, Mnu_POverlap, mnu_Pprint}) {
        A->setEnabled(A->property(Built_Property).toBool());
    }

    connect(Mnu_Open, &QAction::triggered, this, &Full_Grids::Cmd_Open_Click);
    connect(Mnu_Add, &QAction::triggered, this, &Full_Grids::New_Grid_File);
    // The File menu passes true and the popup passes false, so the two routes into Edit_Grid_File
    // can behave differently.
    connect(Mnu_Edit, &QAction::triggered, this, [this] { Edit_Grid_File(true); });
    connect(Mnu_PEdit, &QAction::triggered, this, [this] { Edit_Grid_File(false); });
    // The menu item and its popup twin share one handler, and so do the overlap and print pairs
    // below.
    for (QAction* A : {Mnu_Delete, Mnu_PDelete}) {
        connect(A, &QAction::triggered, this, &Full_Grids::Delete_Grid_File);
    }
    for (QAction* A : {Mnu_Overlap, Mnu_POverlap}) {
        connect(A, &QAction::triggered, this, &Full_Grids::Grid_Overlap);
    }
    for (QAction* A : {Mnu_Print, mnu_Pprint}) {
        connect(A, &QAction::triggered, this, &Full_Grids::Print_Grid);
    }
    // The service is checked again at trigger time, so an item that is enabled but has no service
    // does nothing.
    connect(Mnu_Single, &QAction::triggered, this, [this] {
        if (Services_.Show_Profiles) {
            Services_.Show_Profiles();
        }
    });
    connect(Mnu_Layout, &QAction::triggered, this, [this] {
        if (Services_.Show_Layout) {
            Services_.Show_Layout();
        }
    });
    connect(Mnu_RQK, &QAction::triggered, this, [this] {
        if (Services_.Show_Comparison) {
            Services_.Show_Comparison();
        }
    });
    connect(Mnu_Print_Set, &QAction::triggered, this, &Full_Grids::Mnu_Print_Set_Click);
    connect(Mnu_Close, &QAction::triggered, this, &Full_Grids::Mnu_Close_Click);
    connect(Mnu_Copy_Grid, &QAction::triggered, this, &Full_Grids::Cmd_Copy_Grid_Click);
    connect(Mnu_Copy, &QAction::triggered, this, &Full_Grids::Copy_Grid_Densogram);
    connect(Mnu_Modify, &QAction::triggered, this, &Full_Grids::Modify_Orientation);
    connect(Mnu_Save, &QAction::triggered, this, &Full_Grids::Save_Catchment_Data);
    connect(Mnu_English, &QAction::triggered, this, &Full_Grids::Mnu_English_Click);
    connect(Mnu_Metric, &QAction::triggered, this, &Full_Grids::Mnu_Metric_Click);
}

// Service_Of gives the four keys backed by services their service's presence, and gives every
// other key true. That value becomes both the built flag and the starting enabled state. Each
// action is stored in Buttons under its key, and the click lambda captures its own copy of the
// key.
void Full_Grids::Build_Toolbars() {
    Toolbar1 = new QToolBar(this);
    Toolbar2 = new QToolBar(this);
    for (QToolBar* T : {Toolbar1, Toolbar2}) {
        T->setIconSize(QSize(24, 24));
        T->setMovable(false);
        T->setFloatable(false);
    }
    const auto Service_Of = [this](const QString& Key) -> bool {
        if (Key == QLatin1String("Overlap")) {
            return static_cast<bool>(Services_.Grid_Overlap);
        }
        if (Key == QLatin1String("Modify Orientation")) {
            return static_cast<bool>(Services_.Modify_Orientation);
        }
        if (Key == QLatin1String("Save Grid File")) {
            return static_cast<bool>(Services_.Save_Catchment_Data);
        }
        if (Key == QLatin1String("Print Grid File")) {
            return static_cast<bool>(Services_.Print_Grid);
        }
        return true;
    };
    for (const Button_Def& B : Toolbar1_Buttons) {
        const QString Key = QString::fromLatin1(B.Key);
        QAction* A = Toolbar1->addAction(Button_Icon(B.Picture), QString::fromLatin1(B.Tip));
        A->setToolTip(QString::fromLatin1(B.Tip));
        A->setStatusTip(QString::fromLatin1(B.Tip));
        A->setProperty(Built_Property, Service_Of(Key));
        A->setEnabled(Service_Of(Key));
        // Show Grid and 3D are toggles. Their checked state follows whether the table or the 3-D
        // view is visible.
        if (Key == QLatin1String("Show Grid") || Key == QLatin1String("3D")) {
            A->setCheckable(true);
        }
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
    // The unit buttons are always built and checkable. Show_Units keeps exactly one of them
    // checked.
    for (const Button_Def& B : Toolbar2_Buttons) {
        const QString Key = QString::fromLatin1(B.Key);
        QAction* A = Toolbar2->addAction(Button_Icon(B.Picture), QString::fromLatin1(B.Tip));
        A->setToolTip(QString::fromLatin1(B.Tip));
        A->setStatusTip(QString::fromLatin1(B.Tip));
        A->setCheckable(true);
        A->setProperty(Built_Property, true);
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar2_ButtonClick(Key); });
    }
}

void Full_Grids::Build_Layout() {
    QFont Small(QStringLiteral("Arial"));
    Small.setPointSizeF(8.25);

    File1 = new QListWidget(this);
    File1->setToolTip(QStringLiteral("Current Grid Files"));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setFixedWidth(150);
    // Filters on both the list and its viewport, so that eventFilter sees Delete key presses on
    // the list and right-button presses on its entries.
    File1->installEventFilter(this);
    File1->viewport()->installEventFilter(this);
    // Row changes made while Filling_ is set are ignored, so refilling the list does not load each
    // row it passes through. Fill_List shows the grid once when it has finished.
    connect(File1, &QListWidget::currentRowChanged, this, [this](int) {
        if (!Filling_) {
            Show_Grid();
        }
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });

    Pic_Densogram = new platform::Picture_Box(this);
    Pic_Densogram->Back_Color = Qt::white;
    Pic_Densogram->Set_Font_Name(QStringLiteral("Arial"));
    Pic_Densogram->Set_Font_Size(8.25);
    Pic_Densogram->setMinimumSize(560, 460);

    // The table lies over the densogram, in the same place and size.
    Grid_APR = new QTableWidget(this);
    Grid_APR->setFont(Small);
    Grid_APR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_APR->horizontalHeader()->setDefaultSectionSize(52);
    Grid_APR->verticalHeader()->setDefaultSectionSize(18);
    Grid_APR->hide();

    Pic_3d = new platform::Picture_Box(this);
    Pic_3d->Back_Color = Qt::white;
    Pic_3d->hide();
    Pic_Horz = new platform::Picture_Box(this);
    Pic_Horz->Back_Color = Qt::white;
    Pic_Horz->setFixedHeight(60);
    Pic_Horz->hide();

    Lbl_3D = new QLabel(QStringLiteral("Distortion factor:"), this);
    // The distortion factor runs from 1 to 10 and starts at 2. Each change is stored in
    // Settings.Distort_3D and the 3-D view is redrawn.
    HS_3D = new QScrollBar(Qt::Horizontal, this);
    HS_3D->setRange(1, 10);
    HS_3D->setPageStep(1);
    HS_3D->setValue(2);
    HS_3D->setFixedWidth(160);
    Lbl_3D->hide();
    HS_3D->hide();
    connect(HS_3D, &QScrollBar::valueChanged, this, [this](int) { HS_3D_Change(); });

    // The amount labels are children of their pictures, so they are positioned in that picture's
    // coordinates. They stay hidden until a readout shows them.
    Lbl_Amt = new QLabel(Pic_Densogram);
    Lbl_Amt3d = new QLabel(Pic_3d);
    for (QLabel* L : {Lbl_Amt, Lbl_Amt3d}) {
        L->setFont(Small);
        L->setAutoFillBackground(true);
        L->hide();
    }

    // The orientation panel, over the right part of the densogram.
    Pic_Mod = new QWidget(Pic_Densogram);
    Label1 = new QLabel(QStringLiteral("R&otate:"), Pic_Mod);
    Txt_Rot = new QLineEdit(Pic_Mod);
    Txt_Rot->setFixedWidth(48);
    Label1->setBuddy(Txt_Rot);
    Cmd_Rot[0] = new QPushButton(QStringLiteral("+1"), Pic_Mod);
    Cmd_Rot[0]->setToolTip(QStringLiteral("Rotate one degree clockwise"));
    Cmd_Rot[1] = new QPushButton(QStringLiteral("-1"), Pic_Mod);
    Cmd_Rot[1]->setToolTip(QStringLiteral("Rotate one degree counter-clockwise"));
    Cmd_Spin = new QPushButton(QStringLiteral("Spin"), Pic_Mod);
    Cmd_Spin->setToolTip(QStringLiteral("Rotate by entered number of degrees"));
    Cmd_Save = new QPushButton(QStringLiteral("Save"), Pic_Mod);
    Cmd_Save->setToolTip(QStringLiteral("Save the new orientation"));
    Cmd_Reset = new QPushButton(QStringLiteral("Reset"), Pic_Mod);
    Cmd_Reset->setToolTip(QStringLiteral("Bring back to original orientation"));
    auto* Mod_Layout = new QVBoxLayout(Pic_Mod);
    auto* Rot_Row = new QHBoxLayout;
    Rot_Row->addWidget(Label1);
    Rot_Row->addWidget(Txt_Rot);
    Mod_Layout->addLayout(Rot_Row);
    auto* Turn_Row = new QHBoxLayout;
    Turn_Row->addWidget(Cmd_Rot[0]);
    Turn_Row->addWidget(Cmd_Rot[1]);
    Mod_Layout->addLayout(Turn_Row);
    for (QPushButton* B : {Cmd_Spin, Cmd_Save, Cmd_Reset}) {
        Mod_Layout->addWidget(B);
    }
    Pic_Mod->adjustSize();
    Pic_Mod->hide();
    Connect_Orientation();
    // Mouse tracking delivers pointer moves with no button pressed. eventFilter hands these to
    // Pointer_Event.
    for (platform::Picture_Box* Pic : {Pic_Densogram, Pic_3d}) {
        Pic->setMouseTracking(true);
        Pic->installEventFilter(this);
    }

    auto* Bars = new QHBoxLayout;
    Bars->addWidget(Toolbar1);
    Bars->addWidget(Toolbar2);
    Bars->addStretch();

    auto* Views = new QGridLayout;
    Views->addWidget(Pic_Densogram, 0, 0);
    Views->addWidget(Grid_APR, 0, 0);
    Views->addWidget(Pic_3d, 0, 0, Qt::AlignTop);
    auto* Distort = new QHBoxLayout;
    Distort->addWidget(Lbl_3D);
    Distort->addWidget(HS_3D);
    Distort->addStretch();
    auto* View_Column = new QVBoxLayout;
    View_Column->addLayout(Views, 1);
    View_Column->addWidget(Pic_Horz);
    View_Column->addLayout(Distort);

    auto* Body = new QHBoxLayout;
    Body->addWidget(File1);
    Body->addLayout(View_Column, 1);
    auto* All = new QVBoxLayout(this);
    All->addLayout(Bars);
    All->addLayout(Body, 1);
}

// ---------------------------------------------------------------------------
// Load, activation and closing

void Full_Grids::Form_Load() {
    // Entering the window makes full grids the shared data source. The units in force count as
    // English when the first spacing choice is 1.0, because the English set uses 1.0 and the
    // metric set uses 0.5.
    State_.Spacing.Data_Source = Source_Full_Grid;
    State_.Grid.Grid_Entry_Mode = 0;
    const bool English = State_.Units.Cur_Units.Spc_Choice1 == 1.0f;
    Show_Units(!English);
    Tick_Units(!English);

    if (State_.Shell.Cur_Dir.empty()) {
        State_.Shell.Cur_Dir = State_.Settings.Init_Dir;
    }
    Set_Folder(State_.Shell.Cur_Dir);
    const Grid_File_List Files = Grid_Files_In(Folder_);
    // When the folder cannot be listed, the list is emptied with Filling_ set so that no load
    // runs. The file commands are turned off before the error is shown, and nothing is loaded.
    if (Files.Error) {
        Filling_ = true;
        File1->clear();
        Filling_ = false;
        Disable_File_Commands();
        platform::Ui().Beep();
        platform::Ui().Message(QString::fromStdString(*Files.Error), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    // The file named on the command line is shown, else the first one.
    Fill_List(QString::fromStdString(State_.Shell.Startup_File), true, true);
}

// Before keeps the stamp from the previous read. After the file is reread without repeating an
// earlier failure report, a different stamp on the same path means the file changed while the
// window was in the background.
void Full_Grids::Form_Activate() {
    State_.Spacing.Data_Source = Source_Full_Grid;
    // The window's grids carry no arc that the overlap window assumed.
    State_.Reports.Assumed_Arc = 0;
    // A file whose failure was said for this selection is not said again
    // each time the window comes back to the front.
    const std::optional<Shown_File> Before = Shown_File_;
    Show_Selected_Grid(false);
    if (Before && Shown_File_ && Before->Path == Shown_File_->Path &&
        !(Before->Stamp == Shown_File_->Stamp)) {
        platform::Ui().Message(QString::fromStdString(Shown_File_->Path) +
                                   QStringLiteral(" was changed by another program since this "
                                                  "window read it.  The window shows it as it "
                                                  "is now."),
                               QStringLiteral("Grids"), platform::Msg_Icon::Information,
                               platform::Msg_Buttons::OK);
    }
}

void Full_Grids::Form_Unload() {}

// A trailing slash is added so that names can be appended directly: "C:/data" becomes "C:/data/".
// An empty folder stays empty, and the title shows the folder in lower case.
void Full_Grids::Set_Folder(const std::string& Folder) {
    Folder_ = Folder;
    if (!Folder_.empty() && Folder_.back() != '/') {
        Folder_ += '/';
    }
    State_.Shell.Cur_Dir = Folder_;
    setWindowTitle(QStringLiteral("Grids - ") + QString::fromStdString(Folder_).toLower());
}

void Full_Grids::Fill_List(const QString& Name, bool Show, bool Else_First) {
    const Grid_File_List Files = Grid_Files_In(Folder_);
    Filling_ = true;
    File1->clear();
    File1->addItems(Files.Names);
    // A negative row means the name is not in the list. When Else_First is not set,
    // setCurrentRow(-1) then leaves the list with no selection.
    int Row = Find_Grid_Entry(Files.Names, Name);
    if (Row < 0 && Else_First && !Files.Names.isEmpty()) {
        Row = 0;
    }
    File1->setCurrentRow(Row);
    Filling_ = false;
    // An empty folder leaves no file to act on, so the file commands are turned off even if Show
    // is false.
    if (Files.Names.isEmpty()) {
        Disable_File_Commands();
    }
    if (Show) {
        Show_Grid();
    }
}

void Full_Grids::Show_File(const std::string& Folder, const std::string& Name) {
    Set_Folder(Folder);
    Fill_List(QString::fromStdString(Name), true);
}

// An empty string means no entry is selected.
std::string Full_Grids::Selected_Path() const {
    QListWidgetItem* Item = File1->currentItem();
    if (Item == nullptr || File1->currentRow() < 0) {
        return {};
    }
    return Grid_File_Path(Folder_, Item->text().toStdString());
}

// ---------------------------------------------------------------------------
// Showing the selected grid

void Full_Grids::Show_Grid() {
    // Reports a load failure on every call, unlike the repeat from Form_Activate.
    Show_Selected_Grid(true);
}

// Every path starts by clearing the previous view: the table is hidden, Show Grid is unchecked,
// the orientation mode is left and the densogram is cleared. After that, entry mode 2 returns
// before any file is read. Otherwise the file is loaded and its units are applied before drawing,
// because the drawing uses the units in force.
void Full_Grids::Show_Selected_Grid(bool Report_Again) {
    const int Row = File1->currentRow();
    QListWidgetItem* Item = Row >= 0 ? File1->item(Row) : nullptr;
    State_.Shell.Cur_File_Name = Item != nullptr ? Item->text().toStdString() : std::string();
    Grid_Shown_ = false;
    Grid_APR->hide();
    Buttons[QStringLiteral("Show Grid")]->setChecked(false);
    Leave_Orientation();
    Pic_Densogram->Cls();
    if (State_.Grid.Grid_Entry_Mode == 2) {
        return;
    }
    if (State_.Shell.Cur_File_Name.empty()) {
        // No file: nothing of the last one stays in the views.
        Show_No_Grid();
        return;
    }
    const std::string Path = Grid_File_Path(Folder_, State_.Shell.Cur_File_Name);
    // A file that cannot be read has been reported; the grid of another
    // file is still in the shared state, and nothing of it is shown or
    // printed under this file's name.
    Shown_File_.reset();
    if (const auto Failure = Try_Load_Grid_File(Path, State_)) {
        // Reported_Path_ remembers the last path that was reported. A repeat call with
        // Report_Again false stays silent for the same file, but a different failing file is still
        // reported.
        if (Report_Again || Path != Reported_Path_) {
            Reported_Path_ = Path;
            Report_Grid_Load_Failure(*Failure);
        }
        Show_No_Grid();
        return;
    }
    State_.Profile.Test_Minutes = Grid_Test_Minutes(State_.Cur_Test);
    // A stamp is recorded only when one can be read. Without it, Form_Activate has nothing to
    // compare and says nothing.
    if (const std::optional<File_Stamp> Stamp = Stamp_Of(Path)) {
        Shown_File_ = Shown_File{Path, *Stamp};
    }

    // Audit grids name the overlap command Stats and cannot be reoriented, while head grids keep
    // Overlap and Modify Orientation.
    Is_Head_Grid_ = !Is_Audit_Code(State_.Grid.Grid_Type_Code);
    const QString Overlap_Name =
        Is_Head_Grid_ ? QStringLiteral("Overlap") : QStringLiteral("Stats");
    Buttons[QStringLiteral("Overlap")]->setToolTip(Overlap_Name);
    Buttons[QStringLiteral("Overlap")]->setStatusTip(Overlap_Name);
    const QString Overlap_Caption =
        Is_Head_Grid_ ? QStringLiteral("O&verlap") : QStringLiteral("S&tats");
    Mnu_Overlap->setText(Overlap_Caption);
    Mnu_POverlap->setText(Overlap_Caption);
    Enable(Buttons[QStringLiteral("Modify Orientation")], Is_Head_Grid_);
    Enable(Mnu_Modify, Is_Head_Grid_);

    const bool Metric = Apply_Grid_Units(State_.Units, State_.Grid.Grid_Type_Code);
    Show_Units(Metric);
    Tick_Units(Metric);

    // The grid just read is drawn as it stands: the units are those of its
    // type code now.
    const Full_Densogram_Result Drawn = Draw_Grid_Densogram(State_, *Pic_Densogram);
    if (!Drawn.Ok) {
        Show_No_Grid();
        return;
    }
    Grid_Shown_ = true;
    Cell_Spacing_ = Drawn.Drawn_Cell_Spc;
    Readout_ = Keep_Dens_Readout(State_);
    // The statistics give the driest and wettest windows in cells of the unrefined grid, and
    // multiplying by Grid_Refine converts them to drawn cells. For example, with refine 2, Dry_Col
    // 3 and SC_Win_Cols 4, the window spans drawn columns 6 to 14. The first four values are the
    // near corners and the last four are the far corners.
    const std::int16_t F = State_.Grid.Grid_Refine;
    const Stat_Results& S = State_.Stats;
    const auto Cell = [F](int V) { return static_cast<std::int16_t>(F * V); };
    Vars_3D_.Audit_Stats = Drawn.Audit_Stats;
    Vars_3D_.SC_Win_Corners = {};
    if (Drawn.Audit_Stats) {
        Vars_3D_.SC_Win_Corners = {Cell(S.Dry_Col),
                                   Cell(S.Dry_Row),
                                   Cell(S.Wet_Col),
                                   Cell(S.Wet_Row),
                                   Cell(S.Dry_Col + S.SC_Win_Cols),
                                   Cell(S.Dry_Row + S.SC_Win_Rows),
                                   Cell(S.Wet_Col + S.SC_Win_Cols),
                                   Cell(S.Wet_Row + S.SC_Win_Rows)};
    }
    // The 3-D view is redrawn only while it is visible. Show_3D_View draws it fresh when it is
    // opened.
    if (!Pic_3d->isHidden()) {
        Draw_3D();
    }

    // The popup's Edit item is enabled only for a record without the protected mark. The File
    // menu's Edit item is not changed here.
    Enable(Mnu_PEdit, !Carries_Protected_Mark(State_.Cur_Test));
    for (QAction* A : {Mnu_PDelete, Mnu_POverlap, mnu_Pprint, Mnu_Copy, Mnu_Delete, Mnu_Overlap,
                       Mnu_Print, Mnu_Save, Mnu_Copy_Grid}) {
        Enable(A, true);
    }
    for (const char* Key : {"Copy Grid", "Save Grid File", "Copy Densogram", "Delete Grid File",
                            "Overlap", "Print Grid File"}) {
        Enable(Buttons[QString::fromLatin1(Key)], true);
    }
}

// The table is filled from a default Program_State, so it keeps its place but shows no grid.
void Full_Grids::Show_No_Grid() {
    Grid_Shown_ = false;
    Pic_Densogram->Cls();
    // The views keep their places, empty.
    Fill_GridC(*Grid_APR, Program_State{});
    if (!Pic_3d->isHidden()) {
        Draw_3D();
    }
    // The persistent image and what is drawn over it.
    for (platform::Picture_Box* Pic : {Pic_3d, Pic_Horz}) {
        const bool Auto = Pic->Auto_Redraw;
        Pic->Auto_Redraw = true;
        Pic->Refresh();
        Pic->Cls();
        Pic->Auto_Redraw = Auto;
    }
    Lbl_Amt->hide();
    Lbl_Amt3d->hide();
    Disable_File_Commands();
}

// With a grid shown, the view draws from the shared state and updates Vars_3D_ directly.
void Full_Grids::Draw_3D() {
    if (Grid_Shown_) {
        Draw_3D_View(State_, Controls_3D(), Vars_3D_);
        return;
    }
    // No grid: the view of an empty one, in the window's distortion.
    Program_State None;
    // The empty state takes the settings and units so that the empty view keeps the window's
    // distortion and unit labels. Audit_Stats is off, so no SC windows are drawn. Only the form
    // height and height scale are copied back, which Show_3D_View uses when restoring the height.
    None.Settings = State_.Settings;
    None.Units.Cur_Units = State_.Units.Cur_Units;
    None.Units.Value_Round = State_.Units.Value_Round;
    Grid_3D_Vars Vars = Vars_3D_;
    Vars.Audit_Stats = false;
    Draw_3D_View(None, Controls_3D(), Vars);
    Vars_3D_.Saved_Form_Height = Vars.Saved_Form_Height;
    Vars_3D_.Height_Scale_3D = Vars.Height_Scale_3D;
}

// Rereading the file through Show_Grid replaces the orientation mode's grid with the grid as it
// was read, and leaves the mode.
void Full_Grids::End_Orientation() {
    if (Orientation_Mode()) {
        Show_Grid();
    }
}

// The geometry is copied only while the picture is hidden. Once the picture is shown, the height
// set by the 3-D view is left alone.
Grid_3D_Controls Full_Grids::Controls_3D() {
    // The 3-D picture takes the densogram's place and width before it is
    // first shown; the view then sets its height.
    if (Pic_3d->isHidden()) {
        Pic_3d->setGeometry(Pic_Densogram->geometry());
    }
    Grid_3D_Controls C;
    // Inside an MDI area the subwindow is the frame to resize. Otherwise the form itself is
    // resized.
    C.Window = Sub_Window() != nullptr ? static_cast<QWidget*>(Sub_Window()) : this;
    C.Grid_APR = Grid_APR;
    C.Pic_3d = Pic_3d;
    C.Pic_Horz = Pic_Horz;
    C.Pic_Densogram = Pic_Densogram;
    C.HS_3D = HS_3D;
    C.Lbl_3D = Lbl_3D;
    return C;
}

// Toggles the table. When opening, the table is filled from the shared state only while a grid is
// shown, so a failed or absent file shows an empty table. The table is raised over the densogram
// and the 3-D controls are hidden.
void Full_Grids::Show_Grid_Table() {
    QAction* Button = Buttons[QStringLiteral("Show Grid")];
    if (!Grid_APR->isHidden()) {
        Button->setChecked(false);
        Grid_APR->hide();
        return;
    }
    Button->setChecked(true);
    if (Grid_Shown_) {
        Fill_GridC(*Grid_APR, State_);
    } else {
        Fill_GridC(*Grid_APR, Program_State{});
    }
    Grid_APR->show();
    Grid_APR->raise();
    for (QWidget* W : {static_cast<QWidget*>(Pic_3d), static_cast<QWidget*>(HS_3D),
                       static_cast<QWidget*>(Lbl_3D), static_cast<QWidget*>(Pic_Horz)}) {
        W->hide();
    }
    Pic_Densogram->show();
}

// Opening the 3-D view unchecks and hides the table first, since both views share the same place.
// Closing it restores the form height that the view saved, but only when that height is positive.
void Full_Grids::Show_3D_View() {
    QAction* Button = Buttons[QStringLiteral("3D")];
    if (Pic_3d->isHidden()) {
        Button->setChecked(true);
        Buttons[QStringLiteral("Show Grid")]->setChecked(false);
        Grid_APR->hide();
        Draw_3D();
        HS_3D->show();
        Lbl_3D->show();
        return;
    }
    Button->setChecked(false);
    for (QWidget* W : {static_cast<QWidget*>(HS_3D), static_cast<QWidget*>(Lbl_3D),
                       static_cast<QWidget*>(Pic_3d), static_cast<QWidget*>(Pic_Horz)}) {
        W->hide();
    }
    Pic_Densogram->show();
    if (Vars_3D_.Saved_Form_Height > 0) {
        QWidget* Window = Controls_3D().Window;
        Window->resize(Window->width(), Vars_3D_.Saved_Form_Height);
    }
}

void Full_Grids::HS_3D_Change() {
    State_.Settings.Distort_3D = static_cast<std::int16_t>(HS_3D->value());
    Draw_3D();
}

// ---------------------------------------------------------------------------
// Command availability and units shown

void Full_Grids::Enable(QAction* Command, bool On) {
    if (Command != nullptr) {
        Command->setEnabled(On && Command->property(Built_Property).toBool());
    }
}

// Open, Add and the File menu's Edit stay available, so a new folder or file can still be chosen.
void Full_Grids::Disable_File_Commands() {
    for (const char* Key : {"Delete Grid File", "Overlap", "Modify Orientation", "Save Grid File",
                            "Print Grid File", "Copy Grid", "Copy Densogram"}) {
        Enable(Buttons[QString::fromLatin1(Key)], false);
    }
    for (QAction* A : {Mnu_PEdit, Mnu_PDelete, Mnu_POverlap, mnu_Pprint, Mnu_Copy_Grid, Mnu_Copy,
                       Mnu_Delete, Mnu_Overlap, Mnu_Print, Mnu_Save, Mnu_Modify}) {
        Enable(A, false);
    }
}

// Exactly one unit button is checked, and Tick_Units keeps the menu ticks in step with it.
void Full_Grids::Show_Units(bool Metric_Pressed) {
    Buttons[QStringLiteral("Metric Units")]->setChecked(Metric_Pressed);
    Buttons[QStringLiteral("English Units")]->setChecked(!Metric_Pressed);
}

void Full_Grids::Tick_Units(bool Metric) {
    Mnu_Metric->setChecked(Metric);
    Mnu_English->setChecked(!Metric);
}

// ---------------------------------------------------------------------------
// Dispatch

void Full_Grids::Toolbar1_ButtonClick(const QString& Key) {
    // A disabled button is ignored even if its action fires. A key that is missing from Buttons
    // still goes through to the dispatch.
    const auto Found = Buttons.find(Key);
    if (Found != Buttons.end() && !Found->second->isEnabled()) {
        return;
    }
    if (Key_Is(Key, "Open Grid File")) {
        Cmd_Open_Click();
    } else if (Key_Is(Key, "New Grid File")) {
        New_Grid_File();
    } else if (Key_Is(Key, "Edit Grid File")) {
        Edit_Grid_File(true);
    } else if (Key_Is(Key, "Delete Grid File")) {
        Delete_Grid_File();
    } else if (Key_Is(Key, "Overlap")) {
        Grid_Overlap();
    } else if (Key_Is(Key, "Modify Orientation")) {
        Modify_Orientation();
    } else if (Key_Is(Key, "Save Grid File")) {
        Save_Catchment_Data();
    } else if (Key_Is(Key, "Print Grid File")) {
        Print_Grid();
    } else if (Key_Is(Key, "Printer Setup")) {
        Mnu_Print_Set_Click();
    } else if (Key_Is(Key, "Copy Densogram")) {
        Copy_Grid_Densogram();
    } else if (Key_Is(Key, "Copy Grid")) {
        Cmd_Copy_Grid_Click();
    } else if (Key_Is(Key, "Show Grid") || Key_Is(Key, "3D")) {
        // The other views show the file as read, not the orientation mode's
        // grid.
        if (Orientation_Mode()) {
            Show_Grid();
        }
        if (Key_Is(Key, "Show Grid")) {
            Show_Grid_Table();
        } else {
            Show_3D_View();
        }
    }
}

void Full_Grids::Toolbar2_ButtonClick(const QString& Key) {
    if (Key_Is(Key, "English Units")) {
        // Both unit buttons go through Switch_Units, with false for English and true for metric.
        Switch_Units(false);
    } else if (Key_Is(Key, "Metric Units")) {
        Switch_Units(true);
    }
}

void Full_Grids::File1_DblClick() {
    Edit_Grid_File(false);
}

void Full_Grids::File1_KeyDown(int Key) {
    // 46 is the code that eventFilter passes for Qt::Key_Delete.
    if (Key == 46) {
        Delete_Grid_File();
    }
}

void Full_Grids::File1_Right_Click(int Y, QPoint Global) {
    // The entry under the pointer becomes the selected one; below the last
    // entry the selection stays.
    if (QListWidgetItem* Item = File1->itemAt(QPoint(4, Y))) {
        File1->setCurrentRow(File1->row(Item));
    }
    Mnu_Popup->popup(Global);
}

bool Full_Grids::eventFilter(QObject* Watched, QEvent* Event) {
    // Pointer events on the pictures are handled first, and a true result consumes the event.
    if (Pointer_Event(Watched, Event)) {
        return true;
    }
    // Only Delete on the list and a right-button press on its viewport are consumed. Every other
    // event reaches the base filter, so the list keeps its normal keys and clicks.
    if (Watched == File1 && Event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
            File1_KeyDown(46);
            return true;
        }
    } else if (Watched == File1->viewport() && Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() == Qt::RightButton) {
            File1_Right_Click(static_cast<int>(Mouse->position().y()),
                              Mouse->globalPosition().toPoint());
            return true;
        }
    }
    return Mdi_Form::eventFilter(Watched, Event);
}

} // namespace olpra
