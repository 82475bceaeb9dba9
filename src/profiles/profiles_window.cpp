#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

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
#include "reports/profile_report.h"

namespace olpra {

namespace {

const char* const Built_Property = "olpra_built";

QString Text_Of(std::string_view Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

// A record that the end of the file cuts short: its line is shown in dark
// red italics, and its tip says why.
void Mark_Incomplete(QTreeWidgetItem& Item) {
    QFont Font = Item.font(0);
    Font.setItalic(true);
    for (int C = 0; C < Item.columnCount(); ++C) {
        Item.setFont(C, Font);
        Item.setForeground(C, QColor(160, 0, 0));
        Item.setToolTip(C, QStringLiteral("Incomplete: the file ends inside this record"));
    }
}

// The pictures of the toolbar buttons, drawn for this program.
QIcon Button_Icon(int Picture) {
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
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 13, 13));
        P.drawRect(QRectF(8, 8, 13, 13));
        P.setPen(QPen(Water, 2));
        P.drawLine(QPointF(10, 18), QPointF(14, 12));
        P.drawLine(QPointF(14, 12), QPointF(19, 16));
        break;
    case 7: // English units
    case 8: // metric units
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
    return QIcon(Pix);
}

struct Button_Def {
    const char* Key;
    int Picture;
    const char* Tip;
};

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

bool Carries_Protected_Mark(const Test_Info_Rec& Rec) {
    const std::string_view Facility = Rec.Get(Test_Field::Testing_Facility).substr(0, 8);
    return QString::fromLatin1(Facility.data(), static_cast<qsizetype>(Facility.size()))
               .compare(QLatin1String(Protected_Mark), Qt::CaseInsensitive) == 0;
}

bool Passes_Integrity_Check(const Test_Info_Rec& As_Read) {
    if (!Carries_Protected_Mark(As_Read)) {
        return true;
    }
    unsigned char Check = 0;
    for (const char Byte : As_Read.Bytes) {
        Check = static_cast<unsigned char>(Check ^ static_cast<unsigned char>(Byte));
    }
    return Check == Protected_Check;
}

QStringList Profile_Files_In(const QString& Folder) {
    QDir Dir(Folder);
    QStringList Names;
    for (const QFileInfo& Info : Dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (Info.fileName().endsWith(QLatin1String(".prf"), Qt::CaseInsensitive)) {
            Names << Info.fileName();
        }
    }
    return Names;
}

Profiles::Profiles(Program_State& State, Profiles_Services Services, QWidget* Parent)
    : Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Profiles"));
    setMouseTracking(true);
    Build_Menus();
    Build_Toolbars();
    Build_Layout();
    resize(760, 520);
}

Profiles::~Profiles() = default;

void Profiles::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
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
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }

    Mnu_Popup = new QMenu(this);
    Mnu_PCanc = Item(Mnu_Popup, QStringLiteral("&Cancel"), true);
    Mnu_PDelete = Item(Mnu_Popup, QStringLiteral("&Delete"), true);
    Mnu_PEdit = Item(Mnu_Popup, QStringLiteral("&Edit"), true);
    Mnu_POverlap =
        Item(Mnu_Popup, QStringLiteral("O&verlap"), static_cast<bool>(Services_.Show_Overlap));
    connect(Mnu_Overlap, &QAction::triggered, this, [this] { Overlap_Profile(); });
    connect(Mnu_POverlap, &QAction::triggered, this, [this] { Overlap_Profile(); });
    mnu_Pprint = Item(Mnu_Popup, QStringLiteral("&Print..."), true);

    // Disabled when the window is created.
    for (QAction* A :
         {Mnu_Add, Mnu_Edit, Mnu_Delete, Mnu_Copy, Mnu_Copy_Prof, Mnu_Paste, Mnu_Add_Prof,
          Mnu_Display, Mnu_Overlap, Mnu_Print, Mnu_PDelete, Mnu_PEdit, Mnu_POverlap, mnu_Pprint}) {
        A->setEnabled(false);
    }
    for (QAction* A : {Mnu_Full, Mnu_Layout, Mnu_Compare, Mnu_Clear}) {
        A->setEnabled(A->property(Built_Property).toBool());
    }

    connect(Mnu_Open, &QAction::triggered, this, [this] { Open_Profile_File(true, 0); });
    connect(Mnu_X, &QAction::triggered, this, &Profiles::Mnu_X_Click);
    connect(Mnu_Y, &QAction::triggered, this, &Profiles::Mnu_Y_Click);
    connect(Mnu_Full, &QAction::triggered, this, [this] {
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
        const bool Built = Built_Buttons.contains(Key) ||
                           (Key == QLatin1String("Overlap") && Services_.Show_Overlap);
        A->setProperty(Built_Property, Built);
        A->setEnabled(Built);
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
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
    connect(Cmb_Files, &QComboBox::activated, this, [this] { Cmb_Files_Click(); });
}

void Profiles::Build_Layout() {
    Frm_Records = new QGroupBox(this);
    Lst_Recs = new QTreeWidget(Frm_Records);
    Lst_Recs->setColumnCount(5);
    Lst_Recs->setHeaderHidden(true);
    Lst_Recs->header()->setStretchLastSection(false);
    Lst_Recs->setRootIsDecorated(false);
    Lst_Recs->setUniformRowHeights(true);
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
    Lst_Recs->installEventFilter(this);
    Lst_Recs->viewport()->installEventFilter(this);
    connect(Lst_Recs, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Now, QTreeWidgetItem*) {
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

    Pic_Prof = new platform::Picture_Box(this);
    Pic_Prof->Back_Color = Qt::white;
    Pic_Prof->setMinimumHeight(220);
    Pic_Prof->setMouseTracking(true);
    Pic_Prof->installEventFilter(this);
    Lbl_Ctch = new QLabel(Pic_Prof);
    QFont Readout(QStringLiteral("Arial"));
    Readout.setPointSizeF(8.25);
    Lbl_Ctch->setFont(Readout);
    Lbl_Ctch->setAutoFillBackground(true);
    Lbl_Ctch->setPalette(QToolTip::palette());
    Lbl_Ctch->hide();

    Lbl_Rec_Num = new QLabel(QStringLiteral("Record Nu&mber"), this);
    Txt_Rec_Num = new QLineEdit(this);
    Txt_Rec_Num->setMaxLength(10);
    Txt_Rec_Num->setFixedWidth(110);
    Lbl_Rec_Num->setBuddy(Txt_Rec_Num);
    Txt_Rec_Num->installEventFilter(this);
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
    All->addWidget(Frm_Records, 2);
    All->addLayout(Number);
    All->addWidget(Pic_Prof, 3);
}

// ---------------------------------------------------------------------------
// Load, activation and closing

void Profiles::Form_Load() {
    Filling_Files_ = false;
    State_.Spacing.Data_Source = Source_Profile;
    Rec_Num_Busy_ = false;
    const bool English = State_.Units.Cur_Units.Spc_Choice1 == 1.0f;
    Buttons[QStringLiteral("English Units")]->setChecked(English);
    Buttons[QStringLiteral("Metric Units")]->setChecked(!English);
    Mnu_English->setChecked(English);
    Mnu_Metric->setChecked(!English);
    Enable(Mnu_Paste, false);
    Enable(Buttons[QStringLiteral("Paste Profile Data")], false);

    if (State_.Shell.Cur_Dir.empty()) {
        State_.Shell.Cur_Dir = State_.Settings.Init_Dir;
    }
    Folder_ = QString::fromStdString(State_.Shell.Cur_Dir);
    if (Missing_Folder_Chosen()) {
        Folder_ = QString::fromStdString(State_.Shell.Cur_Dir);
    }
    const QStringList Files = Profile_Files_In(Folder_);
    // A profile file named on the command line opens in place of the
    // folder's first file; when the folder holds no such profile file,
    // nothing opens in its place and the user is told.
    QString To_Open = Files.isEmpty() ? QString() : Files.front();
    const QString Startup = QString::fromStdString(State_.Shell.Startup_File);
    bool Startup_Refused = false;
    if (Startup.endsWith(QLatin1String(".prf"), Qt::CaseInsensitive)) {
        To_Open.clear();
        for (const QString& Name : Files) {
            if (Name.compare(Startup, Qt::CaseInsensitive) == 0) {
                To_Open = Name;
                break;
            }
        }
        Startup_Refused = To_Open.isEmpty();
    }
    if (!To_Open.isEmpty()) {
        Open_.Prof_File_Path = QDir(Folder_).filePath(To_Open).toStdString();
        Open_Profile_File(false, 0);
        if (Open_.File.Is_Open()) {
            setWindowTitle("Profiles - " + QString::fromStdString(Open_.Prof_File_Path));
        }
        Fill_Files(QString::fromStdString(Open_.Prof_File_Path));
        Tell_If_No_Records();
    } else {
        Fill_Files(QString());
        Set_Profile_Buttons();
        for (const char* Key : {"Add New Profile", "Copy Profile Data", "Delete Profile", "Overlap",
                                "Edit Profile", "Print Profile", "Change Scale", "Copy Profile"}) {
            Enable(Buttons[QString::fromLatin1(Key)], false);
        }
        for (QAction* A : {Mnu_Add, Mnu_Edit, Mnu_Delete, Mnu_Scale, Mnu_Copy, Mnu_Copy_Prof,
                           Mnu_Overlap, Mnu_PEdit, Mnu_PDelete, Mnu_POverlap, mnu_Pprint}) {
            Enable(A, false);
        }
    }

    if (Startup_Refused) {
        // Told once: a later load finds the command line's file no more.
        State_.Shell.Startup_File.clear();
        platform::Ui().Beep();
        platform::Ui().Message(Startup + QStringLiteral(" is not a profile file"),
                               QStringLiteral("Profiles"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    }
}

void Profiles::Form_Activate() {
    State_.Spacing.Data_Source = Source_Profile;
    if (Lst_Recs->topLevelItemCount() > 0) {
        Lst_Recs_Click();
        Lst_Recs->setFocus();
    }
}

void Profiles::Form_Unload() {
    Open_.File.Close();
}

// ---------------------------------------------------------------------------
// Files and the record list

void Profiles::Fill_Files(const QString& Select_Path) {
    Filling_Files_ = true;
    Cmb_Files->clear();
    const QStringList Files = Profile_Files_In(Folder_);
    int Selected = -1;
    for (const QString& Name : Files) {
        Cmb_Files->addItem(Name);
        if (QDir(Folder_).filePath(Name) == Select_Path) {
            Selected = Cmb_Files->count() - 1;
        }
    }
    // The first name added would show as chosen: only the open file is.
    Cmb_Files->setCurrentIndex(Selected);
    Filling_Files_ = false;
}

bool Profiles::Missing_Folder_Chosen() {
    if (Folder_.isEmpty() || QDir(Folder_).exists()) {
        return false;
    }
    platform::Ui().Beep();
    platform::Ui().Message("Path not found: " + QDir::toNativeSeparators(QDir::cleanPath(Folder_)),
                           QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    return Services_.Choose_Data_Folder && Services_.Choose_Data_Folder();
}

void Profiles::Tell_If_No_Records() {
    if (!Open_.File.Is_Open() || Open_.Prof_Rec_Count != 0) {
        return;
    }
    platform::Ui().Beep();
    platform::Ui().Message(QStringLiteral("No records in file"), QStringLiteral("Profile"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

bool Profiles::Record_Is_Incomplete(std::int32_t Rec_No) const {
    std::error_code Ec;
    const std::uintmax_t Length = std::filesystem::file_size(Open_.File.Path(), Ec);
    return !Ec && static_cast<std::uintmax_t>(Rec_No) * Test_Rec_Len > Length;
}

void Profiles::Cmb_Files_Click() {
    if (Filling_Files_ || Cmb_Files->currentIndex() < 0) {
        return;
    }
    // The name as it is on disk: never a differently cased twin.
    Open_.Prof_File_Path = QDir(Folder_).filePath(Cmb_Files->currentText()).toStdString();
    Open_Profile_File(false, 0);
    if (Open_.File.Is_Open()) {
        setWindowTitle("Profiles - " + QString::fromStdString(Open_.Prof_File_Path));
        Tell_If_No_Records();
    }
}

QString Profiles::Record_Line_Text(const Test_Info_Rec& Rec) const {
    return Text_Of(Trim_Trailing_Blanks(Rec.Get(Test_Field::Sprinkler_Name))) + " " +
           Text_Of(Rec.Get(Test_Field::Sprinkler_Model)) + "\t" +
           Text_Of(Rec.Get(Test_Field::Nozzle_Size)) + "\t" +
           QString::fromStdString(Pressure_Text(Rec, State_.Units.Cur_Units, "##0.0")) + "\t" +
           Text_Of(Rec.Get(Test_Field::Test_Date)) + "\t" +
           Text_Of(Trim_Trailing_Blanks(Rec.Get(Test_Field::Record_Number)));
}

void Profiles::Add_Record_Line(const Test_Info_Rec& Rec) {
    const QStringList Columns = Record_Line_Text(Rec).split(QLatin1Char('\t'));
    auto* Item = new QTreeWidgetItem(Lst_Recs, Columns);
    Item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
}

void Profiles::Set_Profile_Buttons() {
    Rec_Num_Busy_ = true;
    Lst_Recs->clear();
    Rec_Num_Busy_ = false;
    Pic_Prof->Cls();
    Frm_Records->setTitle(QString());
    Rec_Num_Busy_ = true;
    Txt_Rec_Num->clear();
    Rec_Num_Busy_ = false;
    for (QAction* A : {Mnu_Edit, Mnu_Copy, Mnu_Add, Mnu_Delete, Mnu_Overlap, Mnu_PDelete,
                       Mnu_POverlap, Mnu_PEdit, Mnu_Print, Mnu_Copy_Prof}) {
        Enable(A, false);
    }
    for (const char* Key : {"Edit Profile", "Add New Profile", "Copy Profile", "Copy Profile Data",
                            "Delete Profile", "Overlap", "Print Profile"}) {
        Enable(Buttons[QString::fromLatin1(Key)], false);
    }
    Open_.Prof_Rec_Count = 0;
}

void Profiles::Open_Profile_File(bool Show_Dialog, int Select_Index) {
    bool Existed = true;
    Enable(Mnu_Add_Prof, false);
    Command1->setEnabled(false);
    if (Show_Dialog) {
        platform::File_Dialog_Options Options;
        Options.Title = QStringLiteral("Open");
        Options.Folder = QString::fromStdString(State_.Shell.Cur_Dir);
        Options.Filter = QStringLiteral("Profile files (*.prf)");
        Options.Default_Suffix = QStringLiteral("prf");
        // A name that does not exist yet is taken: opening it makes an empty
        // profile file.
        Options.Must_Exist = false;
        const std::optional<QString> Chosen = platform::Ui().Open_File(Options);
        if (!Chosen || Chosen->isEmpty()) {
            return;
        }
        const QFileInfo Info(*Chosen);
        Existed = Info.exists();
        Open_.Prof_File_Path = Info.absoluteFilePath().toStdString();
        State_.Shell.Cur_Dir = (Info.absolutePath() + "/").toStdString();
        Folder_ = Info.absolutePath();
        setWindowTitle("Profiles - " + QString::fromStdString(Open_.Prof_File_Path));
    }
    Set_Profile_Buttons();
    Open_.File.Close();
    Pic_Prof->Cls();
    if (!Open_.File.Open(Open_.Prof_File_Path)) {
        const QString Failed = QString::fromStdString(Open_.Prof_File_Path);
        const QString Failed_Folder = QFileInfo(Failed).absolutePath();
        platform::Ui().Beep();
        platform::Ui().Message(QDir(Failed_Folder).exists()
                                   ? "Cannot open " + Failed
                                   : "Path not found: " + QDir::toNativeSeparators(Failed_Folder),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        // No file is open now: the caption says so, and the file list shows
        // the folder the window stands on, so that a name picked from it is
        // looked for there.
        Open_.File.Close();
        Open_.Prof_File_Path.clear();
        setWindowTitle(QStringLiteral("Profiles"));
        Fill_Files(QString());
        return;
    }
    const std::int32_t Count = std::min<std::int32_t>(Open_.File.Record_Count(), 32767);
    Open_.Prof_Rec_Count = static_cast<std::int16_t>(Count);
    Open_.Prof_Rec_Numbers.assign(static_cast<std::size_t>(Count) + 1, std::string());
    Rec_Num_Busy_ = true;
    for (std::int32_t N = 1; N <= Count; ++N) {
        Test_Info_Rec Rec;
        if (!Open_.File.Read(N, Rec)) {
            break;
        }
        State_.Cur_Test = Rec;
        if (State_.Units.Unit_System == English_System) {
            Set_English_Units(State_.Units);
        } else {
            Set_Metric_Units(State_.Units);
        }
        const std::string_view Code = Rec.Get(Test_Field::Units_Code);
        if (Code == " 2" || Code == " 5") {
            Reset_Unit_Factors(State_.Units);
            Show_Units(true, true);
        }
        Add_Record_Line(Rec);
        if (Record_Is_Incomplete(N)) {
            Mark_Incomplete(*Lst_Recs->topLevelItem(Lst_Recs->topLevelItemCount() - 1));
        }
        Open_.Prof_Rec_Numbers[static_cast<std::size_t>(N)] =
            std::string(Trim_Blanks(Rec.Get(Test_Field::Record_Number)));
    }
    Rec_Num_Busy_ = false;
    Enable(Buttons[QStringLiteral("Add New Profile")], true);
    Enable(Mnu_Add, true);
    if (Count != 0) {
        for (QAction* A :
             {Mnu_Copy, Mnu_Delete, Mnu_PDelete, Mnu_POverlap, Mnu_Overlap, Mnu_Print}) {
            Enable(A, true);
        }
        for (const char* Key : {"Copy Profile", "Delete Profile", "Overlap", "Print Profile"}) {
            Enable(Buttons[QString::fromLatin1(Key)], true);
        }
        const bool Mark = Carries_Protected_Mark(State_.Cur_Test);
        for (QAction* A : {Mnu_Edit, Mnu_PEdit, Buttons[QStringLiteral("Edit Profile")]}) {
            Enable(A, !Mark);
        }
    }
    if (Lst_Recs->topLevelItemCount() > 0 && Select_Index < Lst_Recs->topLevelItemCount()) {
        Select_Line(Select_Index);
    }
    for (const char* Key : {"Add New Profile", "Copy Profile Data", "Change Scale"}) {
        Enable(Buttons[QString::fromLatin1(Key)], true);
    }
    for (QAction* A : {Mnu_Add, Mnu_Scale, Mnu_Copy_Prof, mnu_Pprint}) {
        Enable(A, true);
    }
    if (!Copied_.Empty()) {
        Enable(Mnu_Paste, true);
        Enable(Buttons[QStringLiteral("Paste Profile Data")], true);
    }
    if (Show_Dialog) {
        Fill_Files(QString::fromStdString(Open_.Prof_File_Path));
        // A name that did not exist was made empty on purpose.
        if (Existed) {
            Tell_If_No_Records();
        }
    }
}

void Profiles::Select_Line(int Line) {
    QTreeWidgetItem* Item = Lst_Recs->topLevelItem(Line);
    if (Item == nullptr) {
        return;
    }
    const bool Was_Current = Lst_Recs->currentItem() == Item;
    Lst_Recs->setCurrentItem(Item);
    Item->setSelected(true);
    if (Was_Current) {
        // The list raises no change for the line that is already current.
        Lst_Recs_Click();
    }
}

int Profiles::Current_Line() const {
    QTreeWidgetItem* Item = Lst_Recs->currentItem();
    return Item == nullptr ? -1 : Lst_Recs->indexOfTopLevelItem(Item);
}

Chart_Result Profiles::Draw_Chart() {
    Chart_Record Source{&Open_.File, Current_Line()};
    Source.Report_Failure = false;
    Chart_Result Result = Draw_Profile(*Pic_Prof, 1, State_, Source);
    Last_Read_ = Result.As_Read;
    if (Source.Selected_Line < 0) {
        return Result;
    }
    Drawn_From Now{Open_.Prof_File_Path, Source.Selected_Line, Result.As_Read};
    if (Last_Drawn_ == Now) {
        return Result;
    }
    Last_Drawn_ = std::move(Now);
    const std::int32_t Rec_No = Source.Selected_Line + 1;
    QString Incomplete;
    if (Record_Is_Incomplete(Rec_No)) {
        Incomplete = QStringLiteral("Record %1 is incomplete: the file ends early").arg(Rec_No);
    }
    if (Result.Failed) {
        QString Text = Failure_Text(Result);
        if (!Incomplete.isEmpty()) {
            Text += QStringLiteral("\n\n") + Incomplete;
        }
        platform::Ui().Beep();
        platform::Ui().Message(Text, QStringLiteral("PROFILE"), platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK);
    } else if (!Incomplete.isEmpty()) {
        platform::Ui().Beep();
        platform::Ui().Message(Incomplete, QStringLiteral("Profile"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    }
    return Result;
}

void Profiles::Lst_Recs_Click() {
    if (Lst_Recs->topLevelItemCount() == 0 || Rec_Num_Busy_) {
        return;
    }
    Draw_Chart();
    Enable(Mnu_Add_Prof, true);
    Command1->setEnabled(true);
    const bool Mark = Carries_Protected_Mark(State_.Cur_Test);
    for (QAction* A : {Mnu_Edit, Mnu_PEdit, Buttons[QStringLiteral("Edit Profile")]}) {
        Enable(A, !Mark);
    }
    for (QAction* A : {Mnu_Copy, Mnu_Delete, Mnu_POverlap, Mnu_Overlap, Mnu_Print, Mnu_Copy_Prof}) {
        Enable(A, true);
    }
    for (const char* Key :
         {"Copy Profile Data", "Copy Profile", "Delete Profile", "Overlap", "Print Profile"}) {
        Enable(Buttons[QString::fromLatin1(Key)], true);
    }
    Rec_Num_Busy_ = true;
    Txt_Rec_Num->setText(
        Text_Of(Trim_Trailing_Blanks(State_.Cur_Test.Get(Test_Field::Record_Number))));
    Rec_Num_Busy_ = false;
}

void Profiles::Lst_Recs_DblClick() {
    Lst_Recs_KeyPress(13);
}

void Profiles::Lst_Recs_KeyPress(int Key_Ascii) {
    if (Key_Ascii != 13 || Lst_Recs->topLevelItemCount() == 0) {
        return;
    }
    if (Carries_Protected_Mark(State_.Cur_Test)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Cannot edit QOV files"), QStringLiteral("Profile"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    Edit_Profile();
}

void Profiles::Lst_Recs_KeyDown(int Key) {
    if (Key == 46) {
        Delete_Profiles();
    }
}

void Profiles::Lst_Recs_Right_Click(int Y, QPoint Global) {
    Lst_Recs->clearSelection();
    QTreeWidgetItem* Item = Lst_Recs->itemAt(QPoint(4, Y));
    if (Item != nullptr) {
        Select_Line(Lst_Recs->indexOfTopLevelItem(Item));
    }
    Mnu_Popup->popup(Global);
}

void Profiles::Txt_Rec_Num_Change() {
    if (Lst_Recs->topLevelItemCount() == 0 || Rec_Num_Busy_) {
        return;
    }
    Rec_Num_Busy_ = true;
    if (QTreeWidgetItem* Current = Lst_Recs->currentItem()) {
        Current->setSelected(false);
    }
    const QString Typed = Txt_Rec_Num->text();
    for (std::size_t N = 1; N < Open_.Prof_Rec_Numbers.size(); ++N) {
        const QString Number = Text_Of(Open_.Prof_Rec_Numbers[N]);
        if (Number.left(Typed.size()).compare(Typed, Qt::CaseInsensitive) == 0) {
            QTreeWidgetItem* Item = Lst_Recs->topLevelItem(static_cast<int>(N) - 1);
            Lst_Recs->setCurrentItem(Item);
            Item->setSelected(true);
            Draw_Chart();
            break;
        }
    }
    Rec_Num_Busy_ = false;
}

void Profiles::Txt_Rec_Num_GotFocus() {
    Rec_Num_Busy_ = true;
    QTreeWidgetItem* Current = Lst_Recs->currentItem();
    for (QTreeWidgetItem* Item : Lst_Recs->selectedItems()) {
        if (Item != Current) {
            Item->setSelected(false);
        }
    }
    Txt_Rec_Num->selectAll();
    Rec_Num_Busy_ = false;
}

bool Profiles::Txt_Rec_Num_KeyPress(int Key_Ascii) {
    bool Taken = false;
    // Enter overlaps the record that the typed number found; after a number
    // that found none the current line is unselected and Enter does nothing.
    if (Key_Ascii == 13 && Lst_Recs->topLevelItemCount() > 0) {
        QTreeWidgetItem* Current = Lst_Recs->currentItem();
        if (Current != nullptr && Current->isSelected()) {
            Taken = true;
            Overlap_Profile();
        }
    }
    Rec_Num_Busy_ = false;
    return Taken;
}

void Profiles::Txt_Rec_Num_LostFocus() {
    Rec_Num_Busy_ = false;
}

// ---------------------------------------------------------------------------
// Commands

void Profiles::Enable(QAction* Command, bool On) {
    if (Command == nullptr) {
        return;
    }
    // A file that may not be written keeps its writing commands disabled.
    const auto Button = [this](const char* Key) {
        const auto Found = Buttons.find(QString::fromLatin1(Key));
        return Found == Buttons.end() ? nullptr : Found->second;
    };
    const bool Writes = Command == Mnu_Add || Command == Mnu_Edit || Command == Mnu_PEdit ||
                        Command == Mnu_Delete || Command == Mnu_PDelete || Command == Mnu_Paste ||
                        Command == Button("Add New Profile") || Command == Button("Edit Profile") ||
                        Command == Button("Delete Profile") ||
                        Command == Button("Paste Profile Data");
    if (Writes && On && !Profile_Write_Refusal(Open_, 0).empty()) {
        On = false;
    }
    Command->setEnabled(On && Command->property(Built_Property).toBool());
}

void Profiles::Toolbar1_ButtonClick(const QString& Key) {
    const auto Found = Buttons.find(Key);
    if (Found == Buttons.end() || !Found->second->isEnabled()) {
        return;
    }
    if (Key.compare(QLatin1String("Open Profile File"), Qt::CaseInsensitive) == 0) {
        Open_Profile_File(true, 0);
    } else if (Key.compare(QLatin1String("Change Scale"), Qt::CaseInsensitive) == 0) {
        Cmd_Chg_Scale_Click();
    } else if (Key.compare(QLatin1String("Printer Setup"), Qt::CaseInsensitive) == 0) {
        Mnu_Print_Set_Click();
    } else if (Key.compare(QLatin1String("Copy Profile"), Qt::CaseInsensitive) == 0) {
        Copy_Profile_Picture();
    } else if (Key.compare(QLatin1String("Add New Profile"), Qt::CaseInsensitive) == 0) {
        Mnu_Add->trigger();
    } else if (Key.compare(QLatin1String("Edit Profile"), Qt::CaseInsensitive) == 0) {
        Edit_Profile();
    } else if (Key.compare(QLatin1String("Delete Profile"), Qt::CaseInsensitive) == 0) {
        Delete_Profiles();
    } else if (Key.compare(QLatin1String("Print Profile"), Qt::CaseInsensitive) == 0) {
        Print_Profile();
    } else if (Key.compare(QLatin1String("Copy Profile Data"), Qt::CaseInsensitive) == 0) {
        Cmd_Copy_Prof_Click();
    } else if (Key.compare(QLatin1String("Paste Profile Data"), Qt::CaseInsensitive) == 0) {
        Cmd_Paste_Click();
    } else if (Key.compare(QLatin1String("Overlap"), Qt::CaseInsensitive) == 0) {
        Overlap_Profile();
    }
}

void Profiles::Toolbar2_ButtonClick(const QString& Key) {
    if (Key.compare(QLatin1String("English Units"), Qt::CaseInsensitive) == 0) {
        Switch_Units(false, true);
    } else if (Key.compare(QLatin1String("Metric Units"), Qt::CaseInsensitive) == 0) {
        Switch_Units(true, true);
    }
}

void Profiles::Show_Units(bool Metric_Pressed, std::optional<bool> Metric_Ticked) {
    Buttons[QStringLiteral("Metric Units")]->setChecked(Metric_Pressed);
    Buttons[QStringLiteral("English Units")]->setChecked(!Metric_Pressed);
    if (Metric_Ticked) {
        Mnu_Metric->setChecked(*Metric_Ticked);
        Mnu_English->setChecked(!*Metric_Ticked);
    }
}

void Profiles::Switch_Units(bool Metric, bool From_Button) {
    Show_Units(Metric, From_Button ? std::nullopt : std::optional<bool>(Metric));
    if (Metric) {
        Set_Metric_Units(State_.Units);
        State_.Units.Unit_System = Metric_System;
    } else {
        Set_English_Units(State_.Units);
        State_.Units.Unit_System = English_System;
    }
    if (!Open_.Prof_File_Path.empty()) {
        Open_Profile_File(false, std::max(Current_Line(), 0));
    }
    if (From_Button) {
        Mnu_Metric->setChecked(Metric);
        Mnu_English->setChecked(!Metric);
    }
}

void Profiles::Mnu_English_Click() {
    Switch_Units(false, false);
}

void Profiles::Mnu_Metric_Click() {
    Switch_Units(true, false);
}

void Profiles::Edit_Axis_Scale() {
    olpra::Edit_Axis_Scale(State_, Lst_Recs->topLevelItemCount() > 0, Services_.Main, [this] {
        Draw_Chart();
        Lst_Recs->setFocus();
    });
}

void Profiles::Cmd_Chg_Scale_Click() {
    olpra::Cmd_Chg_Scale_Click(State_, Lst_Recs->topLevelItemCount() > 0, this, Services_.Main,
                               [this] {
                                   Draw_Chart();
                                   Lst_Recs->setFocus();
                               });
}

void Profiles::Mnu_X_Click() {
    Choose_Axis(State_.Chart, true);
    Edit_Axis_Scale();
}

void Profiles::Mnu_Y_Click() {
    Choose_Axis(State_.Chart, false);
    Edit_Axis_Scale();
}

void Profiles::Mnu_Icon_Click(int Index) {
    if (Services_.Main == nullptr) {
        return;
    }
    if (Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void Profiles::Mnu_Print_Set_Click() {
    platform::Ui().Printer_Setup();
}

bool Profiles::Overlap_Profile() {
    const Chart_Result Read = Draw_Chart();
    // A record the chart could not read and derive leaves the profile of
    // another record in force: nothing is handed on.
    if (!Read.Drawn) {
        if (Read.Failed) {
            platform::Ui().Beep();
            platform::Ui().Message(Read.Reason.empty() ? Failure_Text(Read)
                                                       : QString::fromStdString(Read.Reason),
                                   QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                                   platform::Msg_Buttons::OK);
        }
        return false;
    }
    const float Radius = State_.Profile.Radius_Throw;
    if (!(Radius > 1.0f)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Radius is too small"), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return false;
    }
    // The check looks at the bytes as the file holds them, before the chart
    // rewrote the catchment count of its copy.
    if (Read.As_Read && !Passes_Integrity_Check(*Read.As_Read)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("QOV profile has been modified, can not overlap"),
                               QStringLiteral("Profile"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        return false;
    }
    State_.Shell.Dialog_Return = Dialog_Init_Overlap;
    if (Services_.Show_Overlap) {
        Services_.Show_Overlap(Open_.Prof_File_Path, static_cast<std::int16_t>(Current_Line() + 1));
    }
    return true;
}

void Profiles::Copy_Profile_Picture() {
    platform::Copy_Picture_To_Clipboard(*Pic_Prof);
}

std::vector<int> Profiles::Selected_Lines() const {
    std::vector<int> Lines;
    for (QTreeWidgetItem* Item : Lst_Recs->selectedItems()) {
        Lines.push_back(Lst_Recs->indexOfTopLevelItem(Item));
    }
    std::sort(Lines.begin(), Lines.end());
    return Lines;
}

void Profiles::Add_To_Comparison_Click() {
    if (!Last_Read_) {
        return;
    }
    Add_To_Comparison(Comparison_, *Last_Read_, State_.Units.Cur_Units);
    Combo1->clear();
    Combo1->addItems(Comparison_.Lines);
    Combo1->setCurrentIndex(Comparison_.Shown_Line);
    const bool Can = Can_Display_Comparison(Comparison_);
    Cmd_Display->setEnabled(Can);
    Enable(Mnu_Display, Can);
    Lst_Recs->setFocus();
}

void Profiles::Display_Comparison_Click() {
    Lst_Recs->setFocus();
    Display_Comparison(State_, Comparison_, this, Services_.Make_Printer);
}

void Profiles::Clear_Comparison_Click() {
    Clear_Comparison(Comparison_);
    Combo1->clear();
    Cmd_Display->setEnabled(false);
    Enable(Mnu_Display, false);
    Lst_Recs->setFocus();
}

void Profiles::Cmd_Copy_Prof_Click() {
    if (Copy_Profile_Records(Open_, Selected_Lines(), Copied_) > 0) {
        Enable(Mnu_Paste, true);
        Enable(Buttons[QStringLiteral("Paste Profile Data")], true);
    }
}

void Profiles::Cmd_Paste_Click() {
    const Records_Change R = Paste_Profile_Records(Open_, Copied_, Current_Line());
    if (R.Status == Records_Status::Done) {
        Open_Profile_File(false, R.Select_Index);
    }
}

void Profiles::Delete_Profiles() {
    const Records_Change R = Delete_Profile_Records(Open_, Selected_Lines(), Current_Line());
    if (R.Status == Records_Status::Done) {
        Open_Profile_File(false, R.Select_Index);
    }
}

// Places the record editor centred over the main window, 800 twips from the
// top of the screen.
static void Place_Editor(QWidget& Editor, QWidget* Main) {
    const int Main_Width = Main != nullptr ? Main->width() : platform::Metrics().Screen.width();
    Editor.move((Main_Width - Editor.width()) / 2, platform::Twips_To_Pixels_Y(800));
}

void Profiles::Add_New_Profile() {
    if (Refuse_Profile_Write(Open_, 1)) {
        return;
    }
    // The unit controls follow the unit system in force.
    const bool Metric = State_.Units.Unit_System != English_System;
    Show_Units(Metric, Metric);
    if (Metric) {
        Set_Metric_Units(State_.Units);
    } else {
        Set_English_Units(State_.Units);
    }
    State_.Profile.Catch_Vals.fill(0.0f);
    State_.Units.Value_Round = State_.Units.Cur_Units.Dist_Factor == 1.0f ? 1000 : 10;
    State_.Profile.Catch_Spc = 0;
    Profile_Test_Info Editor(State_, Open_, Current_Line(), this);
    Draw_Profile(*Editor.Pic_Profile, 2, State_);
    Lst_Recs->setFocus();
    State_.Shell.Dialog_Return = Dialog_OK;
    Place_Editor(Editor, Services_.Main);
    platform::Ui().Run_Modal(Editor);
    if (State_.Shell.Dialog_Return != Dialog_Info_Closed) {
        State_.Shell.Dialog_Return = Dialog_Nothing;
    }
    if (Editor.Saved_Line() >= 0) {
        Open_Profile_File(false, Editor.Saved_Line());
    }
}

void Profiles::Edit_Profile() {
    if (Open_.Prof_File_Path.empty()) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("No file open"), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    if (Refuse_Profile_Write(Open_, 0)) {
        return;
    }
    // The editor shows the values as stored: switch to the record's units.
    const double Code = Leading_Number(State_.Cur_Test.Get(Test_Field::Units_Code));
    Switch_Units(Code == 2 || Code == 5, false);
    if (Current_Line() < 0) {
        return;
    }
    Test_Info_Rec& Rec = State_.Cur_Test;
    Profile_Test_Info Editor(State_, Open_, Current_Line(), this);
    static constexpr std::array<Test_Field, 14> Boxes = {
        Test_Field::Sprinkler_Name,    Test_Field::Sprinkler_Model,
        Test_Field::Nozzle_Size,       Test_Field::Base_Pressure,
        Test_Field::Flow_Rate,         Test_Field::Degree_Of_Arc,
        Test_Field::Test_Duration,     Test_Field::Test_Date,
        Test_Field::Riser_Height,      Test_Field::Mins_Per_Rev,
        Test_Field::Set_Screw_Setting, Test_Field::Record_Number,
        Test_Field::Test_Time,         Test_Field::Comment};
    for (std::size_t I = 0; I < Boxes.size(); ++I) {
        Editor.Txt_Test_Info[I]->setText(Text_Of(Trim_Trailing_Blanks(Rec.Get(Boxes[I]))));
    }
    Editor.Txt_Num_Catch->setText(
        Text_Of(Trim_Trailing_Blanks(Rec.Get(Test_Field::Num_Catchments))));
    Radial_Profile& P = State_.Profile;
    P.Num_Catch = std::clamp<std::int16_t>(
        Round_To_Int16(Leading_Number(Rec.Get(Test_Field::Num_Catchments))), 0, Max_Catch);
    for (int K = 0; K <= Max_Catch; ++K) {
        const auto V = static_cast<float>(Leading_Number(Rec.Catch_Slot(K).substr(0, 4)) /
                                          State_.Units.Value_Round);
        P.Catch_Vals[static_cast<std::size_t>(K)] = V;
        if (V > 0) {
            Rec.Set(Test_Field::Num_Catchments, std::to_string(K));
        }
    }
    Editor.Fill_Catch_List();
    Draw_Profile(*Editor.Pic_Profile, 2, State_);
    const std::string_view Code_Text = Rec.Get(Test_Field::Units_Code);
    const float Spacing =
        (Code == 5 || Code_Text == " 4")
            ? Str2_To_Value(Rec.Get(Test_Field::Catch_Spacing))
            : static_cast<float>(Leading_Number(Rec.Get(Test_Field::Catch_Spacing)));
    Editor.Txt_CATSTEP->setText(QString::fromStdString(Float_Text(Spacing)));
    // Mark the first catch can on the editor's chart.
    Editor.Pic_Profile->Line(P.Catch_Spc, 0, P.Catch_Spc, P.Catch_Vals[1], QColor(128, 0, 0));
    Lst_Recs->setFocus();
    State_.Shell.Dialog_Return = Dialog_Nothing;
    Place_Editor(Editor, Services_.Main);
    platform::Ui().Run_Modal(Editor);
    if (Editor.Saved_Line() >= 0) {
        Open_Profile_File(false, Editor.Saved_Line());
    } else {
        Draw_Chart();
    }
}

void Profiles::Print_Profile() {
    std::unique_ptr<platform::Canvas> Printer =
        Services_.Make_Printer
            ? Services_.Make_Printer()
            : platform::Open_Printer(windowTitle(), QString::fromStdString(State_.Shell.Cur_Dir));
    const int Lines = Lst_Recs->topLevelItemCount();
    Print_Profile_Run(*Printer, State_, Lines, [this](int I) {
        QTreeWidgetItem* Item = Lst_Recs->topLevelItem(I);
        if (Item == nullptr || !Item->isSelected()) {
            return false;
        }
        // Making the line current keeps the other selected lines selected,
        // so every selected record is printed.
        Rec_Num_Busy_ = true;
        Lst_Recs->setCurrentItem(Item, 0, QItemSelectionModel::NoUpdate);
        Rec_Num_Busy_ = false;
        // A record that cannot be drawn is left out, never printed with the
        // values of the one before.
        if (!Draw_Chart().Drawn) {
            return false;
        }
        QCoreApplication::processEvents();
        return true;
    });
}

void Profiles::Mnu_Exit_Click() {
    if (Services_.Close_Overlap) {
        Services_.Close_Overlap();
    }
    if (QWidget* Sub = Sub_Window()) {
        Sub->close();
    } else {
        close();
    }
}

// ---------------------------------------------------------------------------
// The chart's mouse

void Profiles::Pic_Prof_MouseDown(double X, double Y) {
    Chart_Mouse_Down(*Pic_Prof, State_, X, Y, Lst_Recs->topLevelItemCount() > 0);
}

void Profiles::Pic_Prof_MouseMove(double X, double Y) {
    const Chart_Readout R = Chart_Mouse_Move(State_, X, Y, Lst_Recs->topLevelItemCount() > 0);
    if (Lst_Recs->topLevelItemCount() == 0) {
        return;
    }
    // The label follows the pointer: half its width to the right of it.
    const QPointF At = Pic_Prof->To_Device({X, Y});
    Lbl_Ctch->move(static_cast<int>(At.x() + Lbl_Ctch->width() / 2.0), static_cast<int>(At.y()));
    switch (R.What) {
    case Chart_Readout::Kind::Keep:
        break;
    case Chart_Readout::Kind::Hide:
        Lbl_Ctch->hide();
        break;
    case Chart_Readout::Kind::Show:
        Lbl_Ctch->setText(R.Text);
        Lbl_Ctch->adjustSize();
        Lbl_Ctch->show();
        Lbl_Ctch->raise();
        break;
    }
}

void Profiles::Pic_Prof_DblClick() {
    Edit_Axis_Scale();
}

void Profiles::mouseMoveEvent(QMouseEvent* Event) {
    Lbl_Ctch->hide();
    Mdi_Form::mouseMoveEvent(Event);
}

bool Profiles::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Pic_Prof) {
        const auto Chart_Point = [this](QEvent* E) {
            const QPointF Pos = static_cast<QMouseEvent*>(E)->position();
            return Pic_Prof->From_Device(Pos);
        };
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const QPointF P = Chart_Point(Event);
            Pic_Prof_MouseDown(P.x(), P.y());
            break;
        }
        case QEvent::MouseMove: {
            const QPointF P = Chart_Point(Event);
            Pic_Prof_MouseMove(P.x(), P.y());
            break;
        }
        case QEvent::MouseButtonRelease:
            Pic_Prof->unsetCursor();
            break;
        case QEvent::MouseButtonDblClick:
            Pic_Prof_DblClick();
            break;
        default:
            break;
        }
    } else if (Watched == Lst_Recs && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            Lst_Recs_KeyPress(13);
            return true;
        }
        if (Key->key() == Qt::Key_Delete) {
            Lst_Recs_KeyDown(46);
            return true;
        }
    } else if (Watched == Lst_Recs->viewport() && Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() == Qt::RightButton) {
            Lst_Recs_Right_Click(static_cast<int>(Mouse->position().y()),
                                 Mouse->globalPosition().toPoint());
            return true;
        }
    } else if (Watched == Txt_Rec_Num) {
        if (Event->type() == QEvent::FocusIn) {
            Txt_Rec_Num_GotFocus();
        } else if (Event->type() == QEvent::FocusOut) {
            Txt_Rec_Num_LostFocus();
        } else if (Event->type() == QEvent::KeyPress) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            if (Txt_Rec_Num_KeyPress(
                    Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter ? 13 : 0)) {
                return true;
            }
        }
    }
    return Mdi_Form::eventFilter(Watched, Event);
}

} // namespace olpra
