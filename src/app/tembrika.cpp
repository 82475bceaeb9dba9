/*
 * Main window of the program. While no working window is open it shows a logo carrying four start
 * labels, and it builds the menu bar whose choices write into the shared Program_State. Working
 * windows are not built here: each kind is registered through Register_Window as an opener, and
 * only registered kinds get enabled labels and File items. The constructor installs callbacks into
 * State_, and the destructor removes them. MDIForm_Load must run after construction; it loads the
 * settings into the menus and acts on the command line. Unit and SC choices go first to the window
 * the menus serve, then fall back to the main window's own evaluation.
 */
#include "app/tembrika.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "app/about_box.h"
#include "app/artwork.h"
#include "app/data_dir.h"
#include "app/download.h"
#include "app/show_help.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/help_window.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/axis_scaling.h"
#include "profiles/profiles_window.h"

namespace olpra {

namespace {

// Dynamic property that carries a help context number on actions and menu titles. Menu_Help reads
// it; an action without it reads as 0, meaning no help.
const char* const Help_Context_Property = "olpra_help_context";

// The four start labels: caption and place in twips (left, top, width,
// height), and the window each opens.
struct Start_Label {
    const char* Caption;
    int Left, Top, Width, Height;
    Startup_Window Window;
};

constexpr std::array<Start_Label, 4> Start_Labels = {{
    {"Single Leg Profiles", 3000, 4560, 1815, 255, Startup_Window::Profiles},
    {"Full Grids", 4800, 4560, 975, 255, Startup_Window::Full_Grids},
    {"Layout", 5880, 4560, 855, 255, Startup_Window::Layout},
    {"System Comparison", 6720, 4560, 1935, 255, Startup_Window::Comparison},
}};

// A Help_Context of 0 sets no property, so F1 on the item opens nothing; an empty Shortcut sets
// none.
QAction* Add_Item(QMenu* Menu, const QString& Caption, int Help_Context = 0,
                  const QKeySequence& Shortcut = {}) {
    QAction* Item = Menu->addAction(Caption);
    if (!Shortcut.isEmpty()) {
        Item->setShortcut(Shortcut);
    }
    if (Help_Context != 0) {
        Item->setProperty(Help_Context_Property, Help_Context);
    }
    return Item;
}

QMenu* Add_Menu(QMenuBar* Bar, const QString& Caption, int Help_Context = 0) {
    QMenu* Menu = Bar->addMenu(Caption);
    if (Help_Context != 0) {
        Menu->menuAction()->setProperty(Help_Context_Property, Help_Context);
    }
    return Menu;
}

// Takes twips and returns pixels, so the twips layout of the start row follows the screen's
// resolution.
QRect Twips_Rect(int Left, int Top, int Width, int Height) {
    return platform::Twips_To_Pixels(QRect(Left, Top, Width, Height));
}

} // namespace

// The logo picture: fills the client area while no working window is open,
// with the program's titles and the start labels on it.
class Logo_Picture : public QWidget {
public:
    // Mouse tracking delivers move events with no button down, which the main window's filter uses
    // to clear the label highlight.
    explicit Logo_Picture(QWidget* Parent) : QWidget(Parent) {
        setMouseTracking(true);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The pixmap is rebuilt only when the widget's size changes; other repaints just draw the
        // cached one.
        if (Cache_.size() != size()) {
            // The picture centres on the row of start labels.
            Cache_ = Logo_Pixmap(size(), platform::Twips_To_Pixels_X((3000 + 8655) / 2));
        }
        QPainter P(this);
        P.drawPixmap(0, 0, Cache_);
    }

private:
    QPixmap Cache_;
};

// Build_Logo and Build_Menus must both run before Update_Window_Commands, which touches the labels
// and the File items. Because no kind is registered yet, all four start commands come up disabled.
TEMBRIKA::TEMBRIKA(Program_State& State, platform::Settings_Store& Store,
                   Program_Folder_Info Program, const QString& Help_Folder, QWidget* Parent)
    : Mdi_Main_Window(Parent), State_(State), Store_(Store), Program_(std::move(Program)),
      Help_(std::make_unique<platform::Help_Viewer>(Help_Folder)) {
    setWindowTitle(QStringLiteral("OLPRA Kiv"));
    setWindowIcon(Program_Icon());
    // File dialogs whose command names no folder start in the data folder.
    platform::Set_Data_Folder_Source(
        [this] { return QString::fromStdString(State_.Shell.Cur_Dir); });
    Mdi_Area()->setBackground(QColor(180, 180, 180));
    Build_Logo();
    Build_Menus();
    // These lambdas capture this; the destructor resets the two held in State_ and the folder
    // source, so none of them is left pointing at a destroyed window.
    On_Child_Count_Changed = [this](int Count) { Child_Count_Changed(Count); };
    State_.Units.On_Units_Ticked = [this](std::int16_t System) { Show_Units_Ticked(System); };
    State_.Shell.Save_Settings = [this] { Save_All_Settings(); };
    Update_Window_Commands();
}

TEMBRIKA::~TEMBRIKA() {
    platform::Set_Data_Folder_Source(nullptr);
    State_.Units.On_Units_Ticked = nullptr;
    State_.Shell.Save_Settings = nullptr;
}

void TEMBRIKA::Build_Logo() {
    // The labels are children of the picture, so hiding Pic_QOV hides them all. The viewport
    // filter resizes the picture to fill the client area; the picture's own filter clears the
    // highlight.
    Pic_QOV = new Logo_Picture(Mdi_Area()->viewport());
    Pic_QOV->installEventFilter(this);
    Mdi_Area()->viewport()->installEventFilter(this);

    const QStringList Titles = {QStringLiteral("OLPRA"),
                                QStringLiteral("Sprinkler Uniformity Evaluation")};
    const std::array<int, 2> Sizes = {40, 16};
    const std::array<int, 2> Tops = {1500, 2900};
    // Centre is the pixel x of twip 5827 ((3000 + 8655) / 2 in integers); a title 300 px wide
    // starts 150 px left of it.
    for (std::size_t I = 0; I < Label1.size(); ++I) {
        Label1[I] = new QLabel(Titles[static_cast<int>(I)], Pic_QOV);
        QFont Font(QStringLiteral("Arial"));
        Font.setPointSize(Sizes[I]);
        Font.setBold(true);
        Label1[I]->setFont(Font);
        Label1[I]->setStyleSheet(QStringLiteral("color: rgb(100, 100, 100);"));
        Label1[I]->adjustSize();
        // Centred over the row of start labels.
        const int Centre = platform::Twips_To_Pixels_X((3000 + 8655) / 2);
        Label1[I]->move(Centre - Label1[I]->width() / 2, platform::Twips_To_Pixels_Y(Tops[I]));
    }

    QFont Label_Font(QStringLiteral("Arial"));
    Label_Font.setPointSizeF(8.25);
    Pic_QOV->setFont(Label_Font);
    // Lbl_Cmd[I] takes its caption and place from Start_Labels[I]. The filter on each label turns
    // hover into a highlight and a button release into a click.
    for (std::size_t I = 0; I < Lbl_Cmd.size(); ++I) {
        const Start_Label& L = Start_Labels[I];
        Lbl_Cmd[I] = new QLabel(QString::fromLatin1(L.Caption), Pic_QOV);
        Lbl_Cmd[I]->setFont(Label_Font);
        Lbl_Cmd[I]->setAlignment(Qt::AlignCenter);
        Lbl_Cmd[I]->setGeometry(Twips_Rect(L.Left, L.Top, L.Width, L.Height));
        Lbl_Cmd[I]->setMouseTracking(true);
        Lbl_Cmd[I]->installEventFilter(this);
    }

    // Status line below the start row. It is hidden here, and Download_Data receives it.
    Lbl_DL = new QLabel(Pic_QOV);
    Lbl_DL->setGeometry(Twips_Rect(3000, 5000, 5655, 255));
    Lbl_DL->setAlignment(Qt::AlignCenter);
    Lbl_DL->hide();
    // Gives every start label its plain colour and cursor before any mouse movement.
    Lbl_Cmd_MouseMove(-1);
}

void TEMBRIKA::Build_Menus() {
    QMenuBar* Bar = Main_Menu_Bar();

    File_Menu = Add_Menu(Bar, QStringLiteral("&File"));
    Single_leg = Add_Item(File_Menu, QStringLiteral("S&ingle Leg Profiles"), 4,
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    Full_Grids_Sub = Add_Item(File_Menu, QStringLiteral("Full &Grids"), 1204,
                              QKeySequence(Qt::CTRL | Qt::Key_F));
    Mnu_Layout =
        Add_Item(File_Menu, QStringLiteral("La&yout"), 0, QKeySequence(Qt::CTRL | Qt::Key_L));
    Mnu_Compare = Add_Item(File_Menu, QStringLiteral("System &Comparison"), 0,
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    File_Menu->addSeparator();
    Mnu_Download = Add_Item(File_Menu, QStringLiteral("&Download Data..."));
    File_Menu->addSeparator();
    printset = Add_Item(File_Menu, QStringLiteral("Printer Set&up..."), 5);
    File_Menu->addSeparator();
    Exit_Prog = Add_Item(File_Menu, QStringLiteral("E&xit"), 5, QKeySequence(Qt::CTRL | Qt::Key_Q));

    Unit_Menu = Add_Menu(Bar, QStringLiteral("&Units"), 5);
    Temp_English = Add_Item(Unit_Menu, QStringLiteral("&English"), 5);
    Temp_Metric = Add_Item(Unit_Menu, QStringLiteral("&Metric"), 5);
    for (QAction* A : {Temp_English, Temp_Metric}) {
        A->setCheckable(true);
    }
    // A starting tick only; MDIForm_Load resets both ticks from the saved unit system.
    Temp_English->setChecked(true);

    Default_Menu = Add_Menu(Bar, QStringLiteral("&Defaults"), 5);
    Mnu_MultiDens = Add_Item(Default_Menu, QStringLiteral("Multi-Color Densogram"));
    Mnu_Hist = Add_Item(Default_Menu, QStringLiteral("&Histogram as %"));
    Profile_Scale = Add_Item(Default_Menu, QStringLiteral("&Profile Scaling..."), 1205);
    Data_Directory = Add_Item(Default_Menu, QStringLiteral("&Directory..."), 5);
    Units_Submenu = Default_Menu->addMenu(QStringLiteral("&Units"));
    Units_Submenu->menuAction()->setProperty(Help_Context_Property, 5);
    Perm_English = Add_Item(Units_Submenu, QStringLiteral("&English"), 5);
    Perm_Metric = Add_Item(Units_Submenu, QStringLiteral("&Metric"), 5);
    Mnu_SCm = Default_Menu->addMenu(QStringLiteral("S&C"));
    // Mnu_SC is indexed by percentage, 1 to 10, and entry 0 is unused. "1&0%" puts its mnemonic on
    // the 0, because the 1 already belongs to the 1% item.
    for (int I = 1; I <= 10; ++I) {
        const QString Caption = I < 10 ? QStringLiteral("&%1%").arg(I) : QStringLiteral("1&0%");
        Mnu_SC[static_cast<std::size_t>(I)] = Add_Item(Mnu_SCm, Caption);
        Mnu_SC[static_cast<std::size_t>(I)]->setCheckable(true);
        connect(Mnu_SC[static_cast<std::size_t>(I)], &QAction::triggered, this,
                [this, I] { Mnu_SC_Click(I); });
    }
    Mnu_Printer = Default_Menu->addMenu(QStringLiteral("P&rinter"));
    Mnu_SFont = Add_Item(Mnu_Printer, QStringLiteral("&Font..."));
    Mnu_MFont = Add_Item(Mnu_Printer, QStringLiteral("&Title Font..."));
    Mnu_DensColor = Add_Item(Mnu_Printer, QStringLiteral("&Print Densogram in Color"));
    Mnu_FTP = Add_Item(Default_Menu, QStringLiteral("&URL for Data..."));
    // These items show a tick. The two permanent-unit items are ticked in pairs by their own
    // handlers, not as an exclusive group.
    for (QAction* A : {Mnu_MultiDens, Mnu_Hist, Perm_English, Perm_Metric, Mnu_DensColor}) {
        A->setCheckable(true);
    }

    Help_Menu = Add_Menu(Bar, QStringLiteral("&Help"), 5);
    const std::array<const char*, 6> Help_Captions = {"",          "&Search",   "&Contents",
                                                      "&Keyboard", "C&ommands", "&Using Help"};
    for (int I = 1; I <= 5; ++I) {
        Help_Subs[static_cast<std::size_t>(I)] =
            Add_Item(Help_Menu, QString::fromLatin1(Help_Captions[static_cast<std::size_t>(I)]), 5);
        connect(Help_Subs[static_cast<std::size_t>(I)], &QAction::triggered, this,
                [this, I] { Help_Subs_Click(I); });
    }
    Help_Menu->addSeparator();
    Abbout_Box = Add_Item(Help_Menu, QStringLiteral("&About"), 5);

    Window_Menu = Add_Menu(Bar, QStringLiteral("&Window"), 5);
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    for (int I = 0; I < 4; ++I) {
        Mnu_Arrange_Icons[static_cast<std::size_t>(I)] = Add_Item(
            Window_Menu, QString::fromLatin1(Arrange[static_cast<std::size_t>(I)]), I == 3 ? 5 : 0);
        connect(Mnu_Arrange_Icons[static_cast<std::size_t>(I)], &QAction::triggered, this,
                [this, I] { Mnu_Arrange_Icons_Click(I); });
    }
    Attach_Window_List(Window_Menu);

    connect(Single_leg, &QAction::triggered, this,
            [this] { Open_Working_Window(Startup_Window::Profiles); });
    connect(Full_Grids_Sub, &QAction::triggered, this,
            [this] { Open_Working_Window(Startup_Window::Full_Grids); });
    connect(Mnu_Layout, &QAction::triggered, this,
            [this] { Open_Working_Window(Startup_Window::Layout); });
    connect(Mnu_Compare, &QAction::triggered, this,
            [this] { Open_Working_Window(Startup_Window::Comparison); });
    connect(printset, &QAction::triggered, this, &TEMBRIKA::printset_Click);
    connect(Exit_Prog, &QAction::triggered, this, &TEMBRIKA::Exit_Prog_Click);
    connect(Temp_English, &QAction::triggered, this, &TEMBRIKA::Temp_English_Click);
    connect(Temp_Metric, &QAction::triggered, this, &TEMBRIKA::Temp_Metric_Click);
    connect(Mnu_MultiDens, &QAction::triggered, this, &TEMBRIKA::Mnu_MultiDens_Click);
    connect(Mnu_Hist, &QAction::triggered, this, &TEMBRIKA::Mnu_Hist_Click);
    connect(Mnu_DensColor, &QAction::triggered, this, &TEMBRIKA::Mnu_DensColor_Click);
    connect(Perm_English, &QAction::triggered, this, &TEMBRIKA::Perm_English_Click);
    connect(Perm_Metric, &QAction::triggered, this, &TEMBRIKA::Perm_Metric_Click);
    connect(Mnu_SFont, &QAction::triggered, this, &TEMBRIKA::Mnu_SFont_Click);
    connect(Mnu_MFont, &QAction::triggered, this, &TEMBRIKA::Mnu_MFont_Click);
    connect(Data_Directory, &QAction::triggered, this, &TEMBRIKA::Data_Directory_Click);
    connect(Abbout_Box, &QAction::triggered, this, &TEMBRIKA::Abbout_Box_Click);

    // Download, data URL and profile scaling are handled by free functions working on State_;
    // profile scaling is given Save_All_Settings to store its result.
    connect(Mnu_Download, &QAction::triggered, this,
            [this] { Download_Data(State_, this, Lbl_DL); });
    connect(Mnu_FTP, &QAction::triggered, this, [this] { Edit_Data_URL(State_); });
    connect(Profile_Scale, &QAction::triggered, this,
            [this] { Profile_Scale_Click(State_, this, [this] { Save_All_Settings(); }); });

    // F1 on a highlighted item opens help at its topic.
    for (QMenu* Menu : Bar->findChildren<QMenu*>()) {
        // findChildren searches recursively, so the Units, SC and Printer submenus get the filter
        // too; menus created after this loop do not.
        Menu->installEventFilter(this);
    }
}

// About may be null; the About command then does nothing.
void TEMBRIKA::MDIForm_Load(const QStringList& Arguments, AboutBox* About) {
    About_ = About;
    Shell_State& Shell = State_.Shell;
    User_Settings& Settings = State_.Settings;

    // Character widths that lists use for their tab stops.
    const QFontMetrics System_Metrics(QApplication::font());
    // Only the low 16 bits of the average width are kept; Average_Char_Width compares the result
    // with 10.
    Shell.Dlg_Base_X = static_cast<std::int16_t>(System_Metrics.averageCharWidth() & 0xFFFF);
    const QFontMetrics Logo_Metrics(Pic_QOV->font());
    // Measured in the 8.25-point Arial that Build_Logo set on the picture, so Build_Logo must have
    // run first.
    Shell.Avg_Char_Width =
        Average_Char_Width(Logo_Metrics.horizontalAdvance(QStringLiteral(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")),
                           Shell.Dlg_Base_X);

    Shell.Always_Append = false;
    // Fifteen empty slots for earlier entries. Sheet_Count and Always_Append are reset to fixed
    // values on every load.
    Shell.Prev_Entries.assign(15, std::string());
    Shell.Sheet_Count = 1;
    Shell.User_Created_Tag = User_Tag();

    // The geometry is set before showing, so the window first appears in place; when maximised,
    // the geometry is the work area.
    const Window_Placement Place = Initial_Placement(Settings, platform::Metrics());
    setGeometry(Place.Geometry);
    if (About_ != nullptr) {
        About_->hide();
        About_->setWindowTitle(QStringLiteral("About OLPRA Kiv"));
    }
    if (Place.Maximised) {
        showMaximized();
    } else {
        show();
    }

    // A stored 0 becomes 5. Any other value outside 1 to 10 leaves every SC item unticked.
    if (Settings.SC_Window_Pct == 0) {
        Settings.SC_Window_Pct = 5;
    }
    // The saved value also becomes the last choice, which Save_All_Settings writes as the default.
    Settings.Chosen_SC_Window_Pct = Settings.SC_Window_Pct;
    for (int I = 1; I <= 10; ++I) {
        Mnu_SC[static_cast<std::size_t>(I)]->setChecked(I == Settings.SC_Window_Pct);
    }

    // Unit_System is set first. Temp_*_Click then runs Choose_Units, which, with no window open,
    // loads the matching unit tables and records Chosen_Unit_System.
    State_.Units.Unit_System = Settings.Unit_System;
    if (State_.Units.Unit_System == English_System) {
        Perm_English->setChecked(true);
        Perm_Metric->setChecked(false);
        Temp_English_Click();
    } else {
        Perm_Metric->setChecked(true);
        Perm_English->setChecked(false);
        Temp_Metric_Click();
    }

    // Dens_Color is written as -1 for on and 0 for off by Mnu_DensColor_Click; any non-zero value
    // reads as on.
    Mnu_DensColor->setChecked(Settings.Dens_Color != 0);
    Mnu_Hist->setChecked(Settings.Hist_Pct);
    Mnu_MultiDens->setChecked(Settings.Dens_Multi);
    Shell.Dens_Palette = Densogram_Palette();

    // Parse_Command_Line skips index 0, so Arguments must begin with the program name.
    const Command_Line Line = Parse_Command_Line(Arguments, Settings.Init_Dir);
    Shell.Cur_Dir = Line.Cur_Dir;
    Shell.Startup_File = Line.Startup_File;
    // A kind with no registered opener does nothing here and leaves Shell.Startup_File set.
    if (Line.Window != Startup_Window::None) {
        Open_Working_Window(Line.Window);
    } else if (!Line.Startup_File.empty()) {
        // A file of no kind the program opens, or none at all: said, not
        // passed on.
        Shell.Startup_File.clear();
        // If "notes.txt" exists in the folder, the message is "notes.txt is not a profile file";
        // if it is missing, the whole path is shown in native separators.
        const QString Path = QString::fromStdString(Line.Cur_Dir + Line.Startup_File);
        platform::Ui().Beep();
        platform::Ui().Message(
            QFileInfo::exists(Path)
                ? QString::fromStdString(Line.Startup_File) +
                      QStringLiteral(" is not a profile file")
                : QStringLiteral("File not found: ") + QDir::toNativeSeparators(Path),
            QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    }
}

void TEMBRIKA::Register_Window(Startup_Window Kind, std::function<void()> Open) {
    // A second call for the same kind replaces its opener.
    Windows_[Kind] = std::move(Open);
    Update_Window_Commands();
}

void TEMBRIKA::Update_Window_Commands() {
    const std::array<QAction*, 4> Items = {Single_leg, Full_Grids_Sub, Mnu_Layout, Mnu_Compare};
    for (std::size_t I = 0; I < Items.size(); ++I) {
        const bool There = Windows_.count(Start_Labels[I].Window) != 0;
        Items[I]->setEnabled(There);
        // The label and the File item are kept in step; the restyle below greys the disabled
        // labels.
        Lbl_Cmd[I]->setEnabled(There);
    }
    Lbl_Cmd_MouseMove(-1);
}

void TEMBRIKA::Open_Working_Window(Startup_Window Kind) {
    const auto Found = Windows_.find(Kind);
    if (Found == Windows_.end()) {
        return;
    }
    // The logo hides before the opener runs; an unregistered kind returns above and leaves it
    // shown.
    Pic_QOV->hide();
    Found->second();
}

void TEMBRIKA::Lbl_Cmd_Click(int Index) {
    // Releases arrive here for every label, so out-of-range indices and disabled labels are
    // dropped.
    if (Index >= 0 && Index < static_cast<int>(Lbl_Cmd.size()) &&
        Lbl_Cmd[static_cast<std::size_t>(Index)]->isEnabled()) {
        Open_Working_Window(Start_Labels[static_cast<std::size_t>(Index)].Window);
    }
}

void TEMBRIKA::Lbl_Cmd_MouseMove(int Index) {
    for (int I = 0; I < static_cast<int>(Lbl_Cmd.size()); ++I) {
        QLabel* Label = Lbl_Cmd[static_cast<std::size_t>(I)];
        // Index -1, or a disabled label, means no highlight. The label under the mouse turns green
        // and underlined if enabled; others are black when enabled and grey when disabled.
        const bool Over = I == Index && Label->isEnabled();
        QFont Font = Label->font();
        Font.setUnderline(Over);
        Label->setFont(Font);
        Label->setStyleSheet(Over                 ? QStringLiteral("color: rgb(0, 128, 0);")
                             : Label->isEnabled() ? QStringLiteral("color: black;")
                                                  : QStringLiteral("color: rgb(110, 110, 110);"));
        // Only enabled labels show the pointing-hand cursor.
        Label->setCursor(Label->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void TEMBRIKA::printset_Click() {
    platform::Ui().Printer_Setup();
}

void TEMBRIKA::Exit_Prog_Click() {
    close();
}

// The choice is the active window's (with none open, the main window's
// own, which the next window opened starts from).
void TEMBRIKA::Temp_English_Click() {
    Choose_Units(English_System);
}

void TEMBRIKA::Temp_Metric_Click() {
    Choose_Units(Metric_System);
}

// When an Evaluation_Switch exists for State_, the menus serve the window it names as this one's
// owner, not the active child. An owner that is not an Mdi_Form gives null.
platform::Mdi_Form* TEMBRIKA::Served_Child() {
    if (const platform::Evaluation_Switch* Switch = platform::Evaluation_Switch::Of(State_)) {
        return qobject_cast<platform::Mdi_Form*>(Switch->Owner_Of(this));
    }
    return Active_Child();
}

void TEMBRIKA::Choose_Units(std::int16_t System) {
    // Recorded even when a window takes the choice, so the no-window state and Save_All_Settings
    // start from it.
    State_.Settings.Chosen_Unit_System = System;
    // A window whose controls show its units switches them itself.
    if (platform::Mdi_Form* Child = Served_Child();
        Child != nullptr &&
        platform::Run_As(Child, [Child, System] { return Child->Take_Unit_System(System); })) {
        // The child has switched itself; the ticks follow State_.Units.Unit_System rather than
        // System.
        Show_Units_Ticked(State_.Units.Unit_System);
        return;
    }
    // With no served window, or one that declines, the main window's own units change.
    if (System == Metric_System) {
        Set_Metric_Units(State_.Units);
    } else {
        Set_English_Units(State_.Units);
    }
    State_.Units.Unit_System = System;
}

namespace {

// The unit system the user chose last put into Units, its unit set with it.
void Take_Chosen_Units(const User_Settings& Settings, Unit_Values& Units) {
    const std::int16_t System = Settings.Chosen_Unit_System;
    // Returns early when the units already match, leaving the unit set untouched.
    if (Units.Unit_System == System) {
        return;
    }
    // Set_*_Units work on a Unit_State, so the Unit_Values are copied into a temporary one,
    // converted there, and only the Unit_Values part is copied back.
    Unit_State Chosen;
    static_cast<Unit_Values&>(Chosen) = Units;
    if (System == Metric_System) {
        Set_Metric_Units(Chosen);
    } else {
        Set_English_Units(Chosen);
    }
    Chosen.Unit_System = System;
    Units = Chosen;
}

// The SC window the user chose last put into Into.
void Take_Chosen_SC(const User_Settings& Settings, Evaluation_Settings& Into) {
    const std::int16_t Pct = Settings.Chosen_SC_Window_Pct;
    // Values outside 1 to 10 leave Into unchanged.
    if (Pct >= 1 && Pct <= 10) {
        Into.SC_Window_Pct = Pct;
    }
}

} // namespace

// Each flag picks one of the two last choices; with both false, nothing changes.
void TEMBRIKA::Take_Last_Choices(Kept_Evaluation& Evaluation, bool SC, bool Units) const {
    if (Units) {
        Take_Chosen_Units(State_.Settings, Evaluation.Units);
    }
    if (SC) {
        Take_Chosen_SC(State_.Settings, Evaluation.Settings);
    }
}

void TEMBRIKA::Active_Child_Changed() {
    if (Active_Child() == nullptr) {
        // With no window open, the main window's own evaluation is the one
        // the next window starts from: the units and SC window the user
        // chose last, in whichever window.
        Take_Chosen_Units(State_.Settings, State_.Units);
        Take_Chosen_SC(State_.Settings, State_.Settings);
    }
    // The ticks are refreshed whether or not a child is active, from whatever is in State_ now.
    Show_Units_Ticked(State_.Units.Unit_System);
    for (int I = 1; I <= 10; ++I) {
        Mnu_SC[static_cast<std::size_t>(I)]->setChecked(I == State_.Settings.SC_Window_Pct);
    }
}

void TEMBRIKA::Show_Units_Ticked(std::int16_t System) {
    // The menu shows the units of the window it serves: a window behind
    // that puts units in force (for a print, a reload) leaves it as it is.
    if (const platform::Evaluation_Switch* Switch = platform::Evaluation_Switch::Of(State_)) {
        const QObject* In_Force = Switch->In_Force();
        // Returns only when another window's evaluation is in force. With no switch, or with this
        // window's own evaluation in force, the ticks follow System.
        if (In_Force != nullptr && In_Force != Switch->Owner_Of(this)) {
            return;
        }
    }
    Temp_English->setChecked(System == English_System);
    Temp_Metric->setChecked(System == Metric_System);
}

void TEMBRIKA::Mnu_MultiDens_Click() {
    // These three handlers change State_ only; the values reach the store at the next
    // Save_All_Settings.
    State_.Settings.Dens_Multi = Mnu_MultiDens->isChecked();
}

void TEMBRIKA::Mnu_Hist_Click() {
    State_.Settings.Hist_Pct = Mnu_Hist->isChecked();
}

void TEMBRIKA::Mnu_DensColor_Click() {
    State_.Settings.Dens_Color = Mnu_DensColor->isChecked() ? -1 : 0;
}

// The default units are those of the next start: the running program keeps
// its units, its unit tables and its Units menu.
void TEMBRIKA::Perm_English_Click() {
    // The ticks are set before saving because Save_All_Settings reads Perm_English's tick to write
    // UNITS.
    State_.Settings.Unit_System = English_System;
    Perm_English->setChecked(true);
    Perm_Metric->setChecked(false);
    Save_All_Settings();
}

void TEMBRIKA::Perm_Metric_Click() {
    State_.Settings.Unit_System = Metric_System;
    Perm_Metric->setChecked(true);
    Perm_English->setChecked(false);
    Save_All_Settings();
}

void TEMBRIKA::Mnu_SC_Click(int Index) {
    if (Index < 1 || Index > 10) {
        return;
    }
    const auto Pct = static_cast<std::int16_t>(Index);
    State_.Settings.Chosen_SC_Window_Pct = Pct;
    // A window that shows its SC window takes it through its own control,
    // so that what it shows and what it evaluates stay one.
    platform::Mdi_Form* Child = Served_Child();
    // Pct goes into the main window's settings only when no window serves the menus or the served
    // window declines.
    if (Child == nullptr ||
        !platform::Run_As(Child, [Child, Pct] { return Child->Take_SC_Window(Pct); })) {
        State_.Settings.SC_Window_Pct = Pct;
    }
    // The ticks follow State_.Settings.SC_Window_Pct, which may differ from Pct when a child took
    // the choice.
    for (int I = 1; I <= 10; ++I) {
        Mnu_SC[static_cast<std::size_t>(I)]->setChecked(I == State_.Settings.SC_Window_Pct);
    }
    // Saved at once: Save_All_Settings writes Chosen_SC_Window_Pct as the default.
    Save_All_Settings();
}

void TEMBRIKA::Mnu_SFont_Click() {
    // A cancelled dialog keeps the current font. A new family stays in State_ until the next
    // settings save.
    if (const auto Family =
            platform::Ui().Choose_Font(QString::fromStdString(State_.Settings.Body_Font), true)) {
        State_.Settings.Body_Font = Family->toStdString();
    }
}

void TEMBRIKA::Mnu_MFont_Click() {
    if (const auto Family =
            platform::Ui().Choose_Font(QString::fromStdString(State_.Settings.Title_Font), true)) {
        State_.Settings.Title_Font = Family->toStdString();
    }
}

void TEMBRIKA::Data_Directory_Click() {
    // Defaults_Directory chooses the folder and is given Save_All_Settings to store the result.
    Defaults_Directory(State_.Shell, State_.Settings, this, [this] { Save_All_Settings(); });
}

void TEMBRIKA::Help_Subs_Click(int Index) {
    // Index 1 to 5 comes from Build_Menus and passes straight on as Show_Help's menu index.
    Show_Help(static_cast<std::int16_t>(Index), *Help_);
}

void TEMBRIKA::Menu_Help(QAction* Item) {
    if (Item == nullptr) {
        return;
    }
    // A missing property reads as 0, and 0 opens nothing.
    const int Context = Item->property(Help_Context_Property).toInt();
    if (Context != 0) {
        Help_->Show_Context(Context);
    }
}

void TEMBRIKA::Abbout_Box_Click() {
    if (About_ == nullptr) {
        return;
    }
    // OK is re-enabled each time; the box is shown without blocking and brought to the front.
    About_->Cmd_OK->setEnabled(true);
    About_->show();
    About_->raise();
    About_->activateWindow();
}

void TEMBRIKA::Mnu_Arrange_Icons_Click(int Index) {
    if (Index >= 0 && Index < 4) {
        // Window_Menu_Codes[Index] follows the caption order built in Build_Menus.
        Arrange(Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void TEMBRIKA::Child_Count_Changed(int Count) {
    State_.Shell.Open_Child_Count = Count;
    // The logo shows only when no child is open; the highlight is reset so that no label stays
    // green from an earlier hover.
    Pic_QOV->setVisible(Count == 0);
    if (Count == 0) {
        Lbl_Cmd_MouseMove(-1);
    }
}

void TEMBRIKA::Save_All_Settings() {
    // The default SC window is the one the user chose last, whichever
    // window's evaluation is in force now.
    User_Settings Saved = State_.Settings;
    // Changed on a copy, so State_.Settings keeps the SC window of the evaluation in force.
    Saved.SC_Window_Pct = State_.Settings.Chosen_SC_Window_Pct;
    Save_Settings(Saved, Perm_English->isChecked(), Store_);
}

void TEMBRIKA::closeEvent(QCloseEvent* Event) {
    // Set by MDIForm_Unload; a close after unloading is accepted without unloading again.
    if (Unloaded_) {
        Event->accept();
        return;
    }
    // Every child closes first; one that refuses keeps the program running.
    if (!Close_All_Children()) {
        Event->ignore();
        return;
    }
    // Unloading runs only after every child has closed.
    MDIForm_Unload();
    Event->accept();
}

void TEMBRIKA::MDIForm_Unload() {
    Unloaded_ = true;
    if (About_ != nullptr) {
        About_->hide();
    }
    Help_->Quit();
    // A minimised or maximised window keeps its normal placement for the
    // next start.
    const QRect Normal =
        platform::Pixels_To_Twips(isMaximized() || isMinimized() ? normalGeometry() : geometry());
    User_Settings& S = State_.Settings;
    // Start_Right and Start_Bottom receive width and height, the form Initial_Placement reads
    // back.
    S.Start_Left = Normal.left();
    S.Start_Top = Normal.top();
    S.Start_Right = Normal.width();
    S.Start_Bottom = Normal.height();
    // 2 means maximised, 1 minimised, 0 normal. Initial_Placement maximises only on 2, so a window
    // closed while minimised restarts at its normal place.
    S.Start_Place = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    Save_All_Settings();
    Store_.Sync();
}

bool TEMBRIKA::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Mdi_Area()->viewport() && Event->type() == QEvent::Resize) {
        // The logo fills the client area.
        Pic_QOV->setGeometry(Mdi_Area()->viewport()->rect());
    }
    // Labels receive their own mouse events, so this fires when the mouse is over the picture's
    // background, clearing the highlight.
    if (Watched == Pic_QOV && Event->type() == QEvent::MouseMove) {
        Lbl_Cmd_MouseMove(-1);
    }
    for (std::size_t I = 0; I < Lbl_Cmd.size(); ++I) {
        if (Watched != Lbl_Cmd[I]) {
            continue;
        }
        if (Event->type() == QEvent::MouseMove || Event->type() == QEvent::Enter) {
            Lbl_Cmd_MouseMove(static_cast<int>(I));
        } else if (Event->type() == QEvent::MouseButtonRelease) {
            Lbl_Cmd_Click(static_cast<int>(I));
            // Returning true stops the release from going further.
            return true;
        }
    }
    // F1 in a filtered menu opens help at the highlighted action's context and is consumed; F1
    // elsewhere passes on.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        if (auto* Menu = qobject_cast<QMenu*>(Watched)) {
            Menu_Help(Menu->activeAction());
            return true;
        }
    }
    return Mdi_Main_Window::eventFilter(Watched, Event);
}

} // namespace olpra
