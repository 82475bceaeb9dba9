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
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "common/numbers.h"
#include "engine/units.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"

namespace olpra {

namespace {

constexpr int Icon_Size = 20;
constexpr int Strip_Button = 24;

const QColor Ink(40, 60, 90);
const QColor Head_Blue(0, 0, 128);
const QColor Dot_Green(0, 160, 0);
const QColor Block_Grey(96, 96, 96);

QPixmap Blank(int Size = 24) {
    QPixmap Pix(Size, Size);
    Pix.fill(Qt::transparent);
    return Pix;
}

// A sprinkler's wetted sector from Start degrees over Span degrees, with
// its head as a green dot.
void Draw_Sector(QPainter& P, QPointF Centre, double Radius, double Start, double Span) {
    P.setPen(QPen(Head_Blue, 1));
    P.setBrush(QColor(70, 110, 200));
    const QRectF Box(Centre.x() - Radius, Centre.y() - Radius, 2 * Radius, 2 * Radius);
    if (Span >= 360) {
        P.drawEllipse(Box);
    } else {
        P.drawPie(Box, static_cast<int>(Start * 16), static_cast<int>(Span * 16));
    }
    P.setPen(Qt::NoPen);
    P.setBrush(Dot_Green);
    P.drawEllipse(Centre, 2.0, 2.0);
}

// The picture of tool Tool (0-10) on a 24-pixel square.
void Draw_Tool(QPainter& P, int Tool) {
    const QPolygonF Shape(
        {QPointF(5, 17), QPointF(8, 6), QPointF(18, 5), QPointF(19, 15), QPointF(12, 19)});
    switch (Tool) {
    case 0: // blocking polygon with border
        P.setPen(QPen(Qt::black, 2));
        P.setBrush(Block_Grey);
        P.drawPolygon(Shape);
        break;
    case 1: // blocking polygon without border
        P.setPen(Qt::NoPen);
        P.setBrush(Block_Grey);
        P.drawPolygon(Shape);
        break;
    case 2: // line polygon
        P.setPen(QPen(Qt::black, 1.5));
        P.setBrush(Qt::NoBrush);
        P.drawPolygon(Shape);
        break;
    case 3: // quarter circle
        Draw_Sector(P, QPointF(6, 18), 13, 0, 90);
        break;
    case 4: // half circle
        Draw_Sector(P, QPointF(12, 17), 10, 0, 180);
        break;
    case 5: // variable arc
        Draw_Sector(P, QPointF(12, 12), 9, 90, 270);
        break;
    case 6: // full circle
        Draw_Sector(P, QPointF(12, 12), 9, 0, 360);
        break;
    case 7: // half strip: the rectangle on one side of the head
    case 8: // full strip: the rectangle around the head
        P.setPen(QPen(Head_Blue, 1));
        P.setBrush(QColor(70, 110, 200));
        P.drawRect(Tool == 7 ? QRectF(4, 8, 16, 7) : QRectF(4, 8, 16, 9));
        P.setPen(Qt::NoPen);
        P.setBrush(Dot_Green);
        P.drawEllipse(Tool == 7 ? QPointF(12, 15) : QPointF(12, 12.5), 2.0, 2.0);
        break;
    case 9: // eraser
        P.setPen(QPen(Qt::black, 1));
        P.setBrush(QColor(230, 120, 150));
        P.drawPolygon(
            QPolygonF({QPointF(4, 15), QPointF(13, 6), QPointF(20, 11), QPointF(11, 20)}));
        P.setBrush(Qt::white);
        P.drawPolygon(
            QPolygonF({QPointF(4, 15), QPointF(8, 11), QPointF(15, 16), QPointF(11, 20)}));
        break;
    case 10: // pointer
        P.setPen(QPen(Qt::black, 1));
        P.setBrush(Qt::white);
        P.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(7, 19), QPointF(11, 15), QPointF(14, 21),
                                 QPointF(16, 20), QPointF(13, 14), QPointF(18, 14)}));
        break;
    default:
        break;
    }
}

// A tool's picture as a button: raised, or pressed (sunken, shaded, the
// picture moved by a pixel).
QIcon Tool_Picture(int Tool, bool Pressed) {
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.fillRect(QRect(0, 0, 24, 24), Pressed ? QColor(200, 200, 200) : QColor(230, 230, 230));
    const QColor Light = Pressed ? QColor(90, 90, 90) : Qt::white;
    const QColor Dark = Pressed ? Qt::white : QColor(90, 90, 90);
    P.setPen(Light);
    P.drawLine(0, 0, 23, 0);
    P.drawLine(0, 0, 0, 23);
    P.setPen(Dark);
    P.drawLine(23, 1, 23, 23);
    P.drawLine(1, 23, 23, 23);
    P.setRenderHint(QPainter::Antialiasing);
    if (Pressed) {
        P.translate(1, 1);
    }
    Draw_Tool(P, Tool);
    return QIcon(Pix);
}

// The command buttons' pictures: 0 anchor, 1 clear, 3 print, 4 place.
QIcon Button_Picture(int Index) {
    if (Index == 3) {
        return platform::Print_Icon();
    }
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    switch (Index) {
    case 0: // anchor: a cross-hair on a point
        P.setPen(QPen(Qt::black, 1.5));
        P.drawLine(QPointF(12, 3), QPointF(12, 21));
        P.drawLine(QPointF(3, 12), QPointF(21, 12));
        P.setBrush(QColor(220, 0, 0));
        P.drawEllipse(QPointF(12, 12), 3.0, 3.0);
        break;
    case 1: // clear: a page crossed out
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(5, 3, 14, 18));
        P.setPen(QPen(QColor(200, 0, 0), 2.5));
        P.drawLine(QPointF(6, 6), QPointF(18, 18));
        P.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case 4: // place: a head with a plus
        Draw_Sector(P, QPointF(10, 14), 8, 0, 360);
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(19, 2), QPointF(19, 10));
        P.drawLine(QPointF(15, 6), QPointF(23, 6));
        break;
    default:
        break;
    }
    return QIcon(Pix);
}

// The pictures of the command strip's own buttons and of the toolbars.
QIcon Key_Picture(const QString& Key) {
    const auto Is = [&Key](const char* Name) { return Key == QLatin1String(Name); };
    if (Is("New Layout File")) {
        return platform::New_Icon();
    }
    if (Is("Open Layout File")) {
        return platform::Open_Icon();
    }
    if (Is("Printer Setup")) {
        return platform::Printer_Setup_Icon();
    }
    if (Is("English Units") || Is("Metric Units")) {
        return platform::Units_Icon(Is("Metric Units"));
    }
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Ink, 1.5));
    const auto Heads_In_Row = [&P](QPointF From, QPointF Step, int N) {
        for (int I = 0; I < N; ++I) {
            Draw_Sector(P, From + Step * I, 3, 0, 360);
        }
    };
    const auto Arrow = [&P](QPointF A, QPointF B) {
        P.setPen(QPen(Qt::black, 1.5));
        P.drawLine(A, B);
        const QPointF D = (B - A) / std::hypot(B.x() - A.x(), B.y() - A.y());
        const QPointF N(-D.y(), D.x());
        P.drawLine(B, B - D * 4 + N * 3);
        P.drawLine(B, B - D * 4 - N * 3);
    };
    if (Is("Save Layout File")) { // a disk
        P.setBrush(QColor(70, 90, 150));
        P.drawRect(QRectF(4, 4, 16, 16));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 4, 10, 6));
        P.drawRect(QRectF(7, 13, 10, 7));
    } else if (Is("Data Directory")) { // a folder with a sheet
        P.setBrush(QColor(240, 200, 80));
        P.drawRect(QRectF(3, 8, 18, 12));
        P.drawRect(QRectF(3, 5, 8, 3));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(9, 3, 9, 9));
    } else if (Is("Edit Sprinklers")) { // a list beside a head
        P.setBrush(Qt::white);
        P.drawRect(QRectF(10, 3, 11, 18));
        for (int I = 0; I < 4; ++I) {
            P.drawLine(QPointF(12, 7 + 4 * I), QPointF(19, 7 + 4 * I));
        }
        Draw_Sector(P, QPointF(6, 12), 5, 0, 360);
    } else if (Is("Edit Grid")) { // a grid
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 18, 18));
        for (int I = 1; I < 3; ++I) {
            P.drawLine(QPointF(3 + 6 * I, 3), QPointF(3 + 6 * I, 21));
            P.drawLine(QPointF(3, 3 + 6 * I), QPointF(21, 3 + 6 * I));
        }
    } else if (Is("Change Heads")) { // a head with a turning arrow
        Draw_Sector(P, QPointF(12, 12), 6, 0, 360);
        P.setPen(QPen(Qt::black, 1.5));
        P.setBrush(Qt::NoBrush);
        P.drawArc(QRectF(2, 2, 20, 20), 20 * 16, 120 * 16);
        Arrow(QPointF(6, 6), QPointF(4, 9));
    } else if (Is("Run Time")) { // a clock
        P.setBrush(Qt::white);
        P.drawEllipse(QRectF(3, 3, 18, 18));
        P.drawLine(QPointF(12, 12), QPointF(12, 6));
        P.drawLine(QPointF(12, 12), QPointF(16, 14));
    } else if (Is("Backup")) { // a turning-back arrow
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Ink, 2));
        P.drawArc(QRectF(5, 5, 14, 14), -90 * 16, 270 * 16);
        Arrow(QPointF(10, 19), QPointF(6, 19));
    } else if (Is("Fill Across")) {
        Heads_In_Row(QPointF(5, 12), QPointF(7, 0), 3);
    } else if (Is("Fill Down")) {
        Heads_In_Row(QPointF(12, 5), QPointF(0, 7), 3);
    } else if (Is("Fill Across Down")) {
        Heads_In_Row(QPointF(6, 6), QPointF(12, 0), 2);
        Heads_In_Row(QPointF(6, 18), QPointF(12, 0), 2);
    } else if (Is("Degree")) { // an angle with its arc
        P.drawLine(QPointF(4, 20), QPointF(21, 20));
        P.drawLine(QPointF(4, 20), QPointF(16, 6));
        P.setBrush(Qt::NoBrush);
        P.drawArc(QRectF(-4, 12, 16, 16), 0, 50 * 16);
        P.drawEllipse(QRectF(16, 3, 4, 4));
    } else if (Is("Copy Densogram")) { // two pictures, one of cells
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 12));
        for (int I = 0; I < 3; ++I) {
            for (int J = 0; J < 3; ++J) {
                const int Shade = 255 - 60 * ((I + J) % 4);
                P.setBrush(QColor(Shade, Shade, 255));
                P.drawRect(QRectF(9 + 4 * J, 9 + 4 * I, 4, 4));
            }
        }
    } else if (Is("RQK")) { // a list of bars
        P.setBrush(QColor(70, 110, 200));
        P.drawRect(QRectF(3, 4, 16, 4));
        P.drawRect(QRectF(3, 10, 11, 4));
        P.drawRect(QRectF(3, 16, 18, 4));
    } else if (Is("Auto Rotate")) { // a quarter circle turning
        Draw_Sector(P, QPointF(7, 17), 11, 0, 90);
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Qt::black, 1.5));
        P.drawArc(QRectF(6, 3, 16, 16), 300 * 16, 100 * 16);
        Arrow(QPointF(21, 9), QPointF(19, 5));
    } else if (Is("Outside Place")) { // a head outside a boundary
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 12));
        Draw_Sector(P, QPointF(17, 17), 4, 0, 360);
    } else if (Is("Place sprinklers")) {
        Draw_Sector(P, QPointF(7, 18), 12, 0, 90);
        Draw_Sector(P, QPointF(17, 8), 5, 0, 360);
    } else if (Is("Show densogram")) {
        for (int I = 0; I < 4; ++I) {
            for (int J = 0; J < 4; ++J) {
                const int Shade = 255 - 50 * ((I + J) % 5);
                P.setBrush(QColor(Shade, Shade, 255));
                P.drawRect(QRectF(3 + 4.5 * J, 3 + 4.5 * I, 4.5, 4.5));
            }
        }
    } else if (Is("Scheduling Coefficient")) {
        QFont F(QStringLiteral("Arial"));
        F.setPixelSize(11);
        F.setBold(true);
        P.setFont(F);
        P.setPen(Qt::black);
        P.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("SC"));
    } else if (Is("Show Grid")) {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 4, 18, 16));
        for (int I = 1; I < 4; ++I) {
            P.drawLine(QPointF(3, 4 + 4 * I), QPointF(21, 4 + 4 * I));
        }
        P.drawLine(QPointF(9, 4), QPointF(9, 20));
        P.drawLine(QPointF(15, 4), QPointF(15, 20));
    } else if (Is("Add to comparison list")) {
        P.setBrush(QColor(70, 110, 200));
        P.drawRect(QRectF(3, 10, 10, 4));
        P.drawRect(QRectF(3, 16, 14, 4));
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(17, 2), QPointF(17, 10));
        P.drawLine(QPointF(13, 6), QPointF(21, 6));
    } else if (Is("Close Layout")) {
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(7, 7), QPointF(17, 17));
        P.drawLine(QPointF(17, 7), QPointF(7, 17));
    }
    return QIcon(Pix);
}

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

constexpr std::array<Button_Def, 2> Toolbar2_Buttons = {{
    {"English Units", "English units"},
    {"Metric Units", "Metric units"},
}};

constexpr std::array<const char*, 11> Tool_Captions = {
    "&Bordered Polygon", "&Polygon", "&Non-Filled Polygon", "&Quarter",    "&Half",
    "&Three Quarter",    "&Full",    "Half &Strip",         "Full Stri&p", "&Eraser",
    "Po&inter"};

constexpr std::array<const char*, 11> Tool_Tips = {
    "Blocking tool with border", "Blocking tool without border", "Line drawing tool",
    "Quarter-circle sprinklers", "Half-circle sprinklers",       "Variable arc sprinklers",
    "Full-circle sprinklers",    "Half-circle strip sprays",     "Full-circle strip sprays",
    "Sprinkler erasing tool",    "Sprinkler editing tool"};

bool Key_Is(const QString& Key, const char* Name) {
    return Key.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

QString Latin(const char* Text) {
    return QString::fromLatin1(Text);
}

} // namespace

Grid_Frm::Grid_Frm(Program_State& State, Grid_Frm_Services Services, QWidget* Parent)
    : platform::Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Layout"));
    Build_Pictures();
    Build_Menus();
    Build_Toolbars();
    Build_Controls();
    resize(800, 600);
}

Grid_Frm::~Grid_Frm() = default;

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
    const auto Item = [this](QMenu* Menu, const char* Caption, const QKeySequence& Key,
                             auto Handler) {
        QAction* A = Menu->addAction(Latin(Caption));
        if (!Key.isEmpty()) {
            A->setShortcut(Key);
        }
        connect(A, &QAction::triggered, this, Handler);
        return A;
    };
    const QKeySequence None;

    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    Mnu_New = Item(Mnu_File, "&New", None, [this] { Mnu_New_Click(); });
    Mnu_Open = Item(Mnu_File, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_F12),
                    [this] { Mnu_Open_Click(); });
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
    Mnu_Exit[0] = Mnu_File->addSeparator();
    Mnu_Exit[1] = Item(Mnu_File, "Close La&yout", None, [this] { Mnu_Exit_Click(1); });
    Mnu_Exit[2] = Item(Mnu_File, "C&lose", QKeySequence(Qt::CTRL | Qt::Key_F4),
                       [this] { Mnu_Exit_Click(2); });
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
    for (QAction* A : {Mnu_Undo, Mnu_Heads, Mnu_Grid_Size, Mnu_Run_Time}) {
        A->setEnabled(false);
    }

    Mnu_Tool = Bar->addMenu(QStringLiteral("&Tool"));
    for (int I = 0; I <= 10; ++I) {
        Mnu_Spr[static_cast<std::size_t>(I)] =
            Item(Mnu_Tool, Tool_Captions[static_cast<std::size_t>(I)], None,
                 [this, I] { Mnu_Spr_Click(I); });
    }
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
    for (QAction* A : {Mnu_Across, Mnu_Down, Mnu_AandD}) {
        A->setEnabled(false);
    }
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
    Mnu_Done->setVisible(false);
    Mnu_SC->setVisible(false);
    mnu_Ad_Comp->setEnabled(false);
    Mnu_Command->menuAction()->setVisible(false);

    Mnu_Units = Bar->addMenu(QStringLiteral("&Units"));
    Mnu_English = Item(Mnu_Units, "&English", None, [this] { Mnu_English_Click(); });
    Mnu_Metric = Item(Mnu_Units, "&Metric", None, [this] { Mnu_Metric_Click(); });
    Mnu_English->setCheckable(true);
    Mnu_Metric->setCheckable(true);

    Mnu_Hlp = Bar->addMenu(QStringLiteral("&Help"));
    const std::array<const char*, 5> Help_Items = {"&Search", "&Contents", "&Keyboard", "C&ommands",
                                                   "&Using Help"};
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
    for (int I = 0; I < 4; ++I) {
        Mnu_Arrange[static_cast<std::size_t>(I)] =
            Item(Mnu_Window, Arrange[static_cast<std::size_t>(I)], None,
                 [this, I] { Mnu_Arrange_Click(I); });
    }
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }
}

void Grid_Frm::Build_Toolbars() {
    Toolbar1 = new QToolBar(this);
    Toolbar2 = new QToolBar(this);
    Toolbar3 = new QToolBar(this);
    Toolbar4 = new QToolBar(this);
    for (QToolBar* T : {Toolbar1, Toolbar2, Toolbar3, Toolbar4}) {
        T->setIconSize(QSize(Icon_Size, Icon_Size));
        T->setMovable(false);
        T->setFloatable(false);
        T->setContentsMargins(0, 0, 0, 0);
        T->layout()->setContentsMargins(0, 0, 0, 0);
        T->layout()->setSpacing(0);
    }
    Toolbar1->setGeometry(0, 0, 468, 28);
    Toolbar3->setGeometry(470, 0, 31, 28);
    Toolbar4->setGeometry(502, 0, 31, 28);
    Toolbar2->setGeometry(535, 0, 63, 28);

    const auto Add = [this](QToolBar* Bar, const char* Key_Text, const char* Tip,
                            void (Grid_Frm::*Click)(const QString&)) {
        const QString Key = Latin(Key_Text);
        QAction* A = Bar->addAction(Key_Picture(Key), Latin(Tip));
        A->setToolTip(Latin(Tip));
        A->setStatusTip(Latin(Tip));
        A->setObjectName(Key);
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key, Click] { (this->*Click)(Key); });
        return A;
    };
    for (const Button_Def& B : Toolbar1_Buttons) {
        Add(Toolbar1, B.Key, B.Tip, &Grid_Frm::Toolbar1_ButtonClick);
    }
    for (const Button_Def& B : Toolbar2_Buttons) {
        Add(Toolbar2, B.Key, B.Tip, &Grid_Frm::Toolbar2_ButtonClick)->setCheckable(true);
    }
    Add(Toolbar3, "Auto Rotate", "Allow auto-rotation for qtr & half-circle sprinklers",
        &Grid_Frm::Toolbar3_ButtonClick)
        ->setCheckable(true);
    Add(Toolbar4, "Outside Place", "Allow placement of sprinklers outside coverage area",
        &Grid_Frm::Toolbar4_ButtonClick)
        ->setCheckable(true);
    Buttons.at(QStringLiteral("Auto Rotate"))->setChecked(true);
}

void Grid_Frm::Build_Controls() {
    QFont Small(QStringLiteral("Arial"));
    Small.setPointSizeF(8.25);

    // The canvas and what lies over or beside it.
    Pic_Grid = new platform::Picture_Box(this);
    Pic_Grid->Back_Color = Qt::white;
    Pic_Grid->setFocusPolicy(Qt::StrongFocus);
    Pic_Grid->setMouseTracking(true);
    Pic_Grid->installEventFilter(this);
    Pic_Grid->hide();

    Lbl_Amt = new QLabel(Pic_Grid);
    Lbl_Amt->setFont(Small);
    Lbl_Amt->setAutoFillBackground(true);
    Lbl_Amt->hide();

    Pic_Clrs = new platform::Picture_Box(this);
    Pic_Clrs->Back_Color = Qt::white;
    Pic_Clrs->hide();

    Grid_APR = new QTableWidget(this);
    Grid_APR->setFont(Small);
    Grid_APR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_APR->move(0, 52);
    Grid_APR->hide();

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setRange(-1, -1);
    HScroll1->setValue(-1);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* S : {HScroll1, VScroll1}) {
        S->setSingleStep(1);
        S->setPageStep(10);
        S->hide();
    }
    HScroll1->resize(100, 17);
    VScroll1->resize(17, 100);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });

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
    Pic_ToolBar->setGeometry(0, 28, 800, 24);
    Pic_ToolBar->hide();
    const auto Strip_Button_Of = [this](QWidget* Parent, const QString& Tip, const QIcon& Icon) {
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
    for (int I = 0; I < 8; ++I) {
        QToolButton* T = Strip_Button_Of(Pic_ToolBar, Latin(Tool_Tips[static_cast<std::size_t>(I)]),
                                         Img_Up[static_cast<std::size_t>(I)]);
        T->setAutoRaise(false);
        Img_Tools[static_cast<std::size_t>(I)] = T;
        connect(T, &QToolButton::clicked, this, [this, I] { Img_Tools_Click(I); });
    }
    // Images 3-7 show tools 6-10 in the one phase that shows them.
    for (int I = 3; I < 8; ++I) {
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
    for (QToolButton* B : {Cmd_Close, Cmd_SC, Cmd_Grid, Cmd_Compare}) {
        B->hide();
    }
    // The tools from the left; "Place sprinklers" takes the place of image
    // 3, which the drawing phase hides; the phases move the buttons after it.
    for (int I = 0; I < 8; ++I) {
        Img_Tools[static_cast<std::size_t>(I)]->move(Strip_Button * I, 0);
    }
    Cmd_Spr->move(Strip_Button * 3, 0);
    Cmd_Clear->move(Strip_Button * 4, 0);
    Cmd_Close->move(Strip_Button * 5, 0);
    Cmd_SC->move(Strip_Button, 0);
    Cmd_Grid->move(Strip_Button * 2, 0);
    Cmd_Compare->move(Strip_Button * 3, 0);
    const int X = Strip_Button * 10;
    connect(Cmd_Spr, &QToolButton::clicked, this, [this] { Cmd_Spr_Click(); });
    connect(Cmd_Clear, &QToolButton::clicked, this, [this] { Cmd_Clear_Click(); });
    connect(Cmd_Close, &QToolButton::clicked, this, [this] { Cmd_Close_Click(); });
    connect(Cmd_SC, &QToolButton::clicked, this, [this] { Cmd_SC_Click(); });
    connect(Cmd_Compare, &QToolButton::clicked, this, [this] { Cmd_Compare_Click(); });

    Slider1 = new QSlider(Qt::Horizontal, Pic_ToolBar);
    Slider1->setRange(0, 10);
    Slider1->setToolTip(QStringLiteral("Densogram Size"));
    Slider1->setGeometry(Strip_Button * 4 + 4, 2, 90, 20);
    Slider1->hide();
    connect(Slider1, &QSlider::valueChanged, this, [this] { Cmd_Close_Click(); });

    // The coordinate strip: X, Y and the anchor.
    Pic_XY = new QWidget(Pic_ToolBar);
    Pic_XY->setGeometry(X, 0, 124, 24);
    for (int I = 0; I < 2; ++I) {
        auto* Box = new QLineEdit(Pic_XY);
        Box->setFont(Small);
        Box->setToolTip(I == 0 ? QStringLiteral("X Coordinate") : QStringLiteral("Y Coordinate"));
        Box->setGeometry(2 + 48 * I, 2, 46, 20);
        Box->installEventFilter(this);
        Txt_XY[static_cast<std::size_t>(I)] = Box;
    }
    Cmd_Anchor = Strip_Button_Of(Pic_XY, QStringLiteral("Anchor polygon tool"), Img_Button[0]);
    Cmd_Anchor->move(98, 0);
    Cmd_Anchor->installEventFilter(this);
    connect(Cmd_Anchor, &QToolButton::clicked, this, [this] { Cmd_Anchor_Click(); });

    Lbl_Grid = new QLabel(QStringLiteral("&Grid"), Pic_ToolBar);
    Lbl_Grid->setFont(Small);
    // Its access key leads to the canvas.
    Lbl_Grid->setBuddy(Pic_Grid);
    Lbl_Grid->setGeometry(Pic_XY->geometry().right() + 8, 4, 220, 16);
    for (int I = 0; I < 5; ++I) {
        auto* L = new QLabel(Pic_ToolBar);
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
    Cmd_X->setGeometry(Pic_ToolBar->width() - 20, 3, 17, 15);
    connect(Cmd_X, &QToolButton::clicked, this, [this] { Cmd_X_Click(); });

    // The "Current Sprinklers" frame.
    Frm_Sprs = new QGroupBox(QStringLiteral("Current Sprinklers"), this);
    Frm_Sprs->setFont(Small);
    const QFont Fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto S = static_cast<std::size_t>(T);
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
        connect(Cmb, &QComboBox::activated, this, [this, T] { Cmb_Sprs_Click(T); });

        auto* Chk = new QCheckBox(Frm_Sprs);
        Chk->setGeometry(422, Top + 4, 18, 18);
        Chk->hide();
        Chk_Head[S] = Chk;
    }
    const int Below = 20 + 28 * Spr_Type_Count + 4;
    auto* Arc_Label = new QLabel(QStringLiteral("&Modify Profile Arc"), Frm_Sprs);
    Arc_Label->setGeometry(8, Below + 2, 110, 18);
    Txt_Arc = new QLineEdit(Frm_Sprs);
    Txt_Arc->setToolTip(
        QStringLiteral("Only applies to variable arc sprinklers from profile tests"));
    Txt_Arc->setGeometry(120, Below, 50, 22);
    Txt_Arc->installEventFilter(this);
    Arc_Label->setBuddy(Txt_Arc);
    connect(Txt_Arc, &QLineEdit::textChanged, this, [this] { Txt_Arc_Change(); });

    const std::array<const char*, 3> Options = {"&Grid Files Only", "&Profiles Only", "&Both"};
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
    Frm_Sprs->setGeometry(0, 60, 428, Below + 80);
    // The frame lies over the canvas: it paints its own background.
    Frm_Sprs->setAutoFillBackground(true);
    Frm_Sprs->hide();

    // The canvas and the table lie under the toolbars and the strip.
    Grid_APR->lower();
    Pic_Clrs->lower();
    Pic_Grid->lower();
}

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
        if (Services_.Show_Help) {
            Services_.Show_Help(
                static_cast<std::int16_t>(Cmd_Anchor->property("Help_Context").toInt()));
        }
        return true;
    }
    for (int I = 0; I < Spr_Type_Count; ++I) {
        if (Watched == Cmb_Sprs[static_cast<std::size_t>(I)] && Event->type() == QEvent::FocusIn) {
            Cmb_Sprs_GotFocus(I);
        }
    }
    if (Watched == Txt_Arc) {
        if (Event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, Txt_Arc, &QLineEdit::selectAll);
        } else if (const auto Key = Key_Ascii_Of(Event)) {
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
    const auto* Key = static_cast<const QKeyEvent*>(Event);
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
        return 13;
    }
    if (Key->key() == Qt::Key_Backspace) {
        return 8;
    }
    if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    const QString Text = Key->text();
    if (Text.size() != 1 || Text[0].unicode() < 32 || Text[0].unicode() == 127) {
        return std::nullopt;
    }
    return static_cast<int>(Text[0].unicode());
}

void Grid_Frm::resizeEvent(QResizeEvent* Event) {
    platform::Mdi_Form::resizeEvent(Event);
    Form_Resize();
}

// ---- Phases ---------------------------------------------------------------------

QObject* Grid_Frm::Phase_Control(const std::string& Name) const {
    const auto Index_Of = [&Name](const char* Array) -> std::optional<std::size_t> {
        const std::string Prefix = std::string(Array) + "(";
        if (Name.rfind(Prefix, 0) != 0 || Name.back() != ')') {
            return std::nullopt;
        }
        return static_cast<std::size_t>(
            std::stoi(Name.substr(Prefix.size(), Name.size() - Prefix.size() - 1)));
    };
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
}

void Grid_Frm::Set_Mode() {
    Layout_State& L = Lay();
    Pic_Clrs->hide();
    Cmd_Clear->setIcon(Img_Button[1]);
    Cmd_Clear->setToolTip(QStringLiteral("Clear all drawing"));
    Cmd_Clear->setProperty("Tag", QStringLiteral("0"));
    Mnu_Clear->setText(QStringLiteral("&Clear"));
    Lbl_Xy[4]->setText(QString());
    L.Results.Stat_SC = -1;
    Tool_Pic_Base = 0;
    Cmd_Anchor->setProperty("Help_Context", 9301);
    Cmd_Anchor->setIcon(Img_Button[0]);
    Cmd_Anchor->setToolTip(QStringLiteral("Anchor polygon tool"));
    Mnu_Anchor->setText(QStringLiteral("&Anchor"));
    Cur_Tool = 0;
    L.Lay_Refined = false;
    Canvas_Left = L.Point_Size;
    Canvas_Top = static_cast<float>(L.Border_Units * L.Point_Size + 20);
    Pic_Grid->Draw_Style = platform::Line_Style::Dot;
    Img_Tools[0]->setIcon(Img_Dwn[0]);
    Img_Tools[1]->setIcon(Img_Up[1]);
    Img_Tools[2]->setIcon(Img_Up[2]);
    for (int I = 0; I < 3; ++I) {
        Img_Tools[static_cast<std::size_t>(I)]->setToolTip(
            Latin(Tool_Tips[static_cast<std::size_t>(I)]));
    }
    Apply_Phase(static_cast<int>(Layout_Phase::Mode_Settings));
    Pic_Grid->setCursor(Qt::CrossCursor);
    L.Cell_Map.Redim(-1, L.Lay_Width + 1, -1, L.Lay_Height + 1, 0);
    L.Results.Win_Rows = 0;
    L.Results.Win_Cols = 0;
}

void Grid_Frm::Enable_Button(const QString& Key, bool On) {
    for (const auto& [Name, Action] : Buttons) {
        if (Key_Is(Name, Key.toLatin1().constData())) {
            Action->setEnabled(On);
        }
    }
}

// ---- Load and closing -----------------------------------------------------------

void Grid_Frm::Form_Load() {
    Layout_State& L = Lay();
    L.Layout_Open = false;
    const bool Metric = State_.Units.Unit_System == Metric_System;
    L.Unit_Length = Metric ? 0.5f : 1.0f;
    const auto Centre_Frame = [this] {
        Frm_Sprs->move((width() - Frm_Sprs->width()) / 2, Frm_Sprs->y());
    };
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
    if (QMdiSubWindow* Frame = Sub_Window(); Frame != nullptr && Frame->mdiArea() != nullptr) {
        Frame->setGeometry(QRect(QPoint(0, 0), Frame->mdiArea()->contentsRect().size()));
    }
    Pic_ToolBar->resize(width(), Pic_ToolBar->height());
    Centre_Frame();
    Set_Mode();
    L.Draw_Pts.assign(1, Draw_Point{});
    L.Poly_Info.assign(1, Poly_Pair{});
    L.Num_Poly = 0;
    L.Srch_Arc = 90;
    // Automatic rotation always starts on, whatever the list file stored.
    L.Auto_Rotate = true;
    Mnu_Rotate[1]->setChecked(true);
    Buttons.at(QStringLiteral("Auto Rotate"))->setChecked(true);
    Apply_Phase(static_cast<int>(Layout_Phase::Load));
    // The file named on the command line is opened once, at this load.
    if (!State_.Shell.Startup_File.empty()) {
        Mnu_Open_Click();
        State_.Shell.Startup_File.clear();
    }
}

bool Grid_Frm::Ask_Save_Layout() {
    Layout_State& L = Lay();
    if (Pic_Grid->isHidden() || L.Lay_Saved) {
        return true;
    }
    platform::Ui().Beep();
    const platform::Msg_Result Answer =
        platform::Ui().Message(QStringLiteral("The current file has not been saved, save it now?"),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::Yes_No_Cancel);
    if (Answer == platform::Msg_Result::Cancel) {
        return false;
    }
    if (Answer == platform::Msg_Result::Yes) {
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
    if (Index == 2) {
        close();
        return;
    }
    if (Index != 1 || !Ask_Save_Layout()) {
        return;
    }
    Pic_Grid->hide();
    Pic_ToolBar->hide();
    HScroll1->hide();
    VScroll1->hide();
    for (QWidget* Gray : Pic_Gray) {
        Gray->hide();
    }
    Buttons.at(QStringLiteral("Metric Units"))->setEnabled(true);
    Buttons.at(QStringLiteral("English Units"))->setEnabled(true);
    Mnu_Exit[1]->setVisible(false);
    Lay().Layout_Open = false;
}

void Grid_Frm::Cmd_X_Click() {
    Grid_APR->hide();
    Pic_Grid->show();
    Pic_Grid->setFocus();
    Mnu_Exit_Click(1);
}

// ---- Units and toggles ----------------------------------------------------------

void Grid_Frm::Switch_Units(bool Metric) {
    Buttons.at(QStringLiteral("Metric Units"))->setChecked(Metric);
    Buttons.at(QStringLiteral("English Units"))->setChecked(!Metric);
    if (Metric) {
        Set_Metric_Units(State_.Units);
    } else {
        Set_English_Units(State_.Units);
    }
    State_.Units.Unit_System = Metric ? Metric_System : English_System;
    Lay().Unit_Length = Metric ? 0.5f : 1.0f;
    for (int T = 0; T < Spr_Type_Count; ++T) {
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
    Pic_Grid->Refresh();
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
    Lay().Spr_Types[Variable_Arc].Shape1 =
        Variable_Arc_Start(Leading_Number(Txt_Arc->text().toLatin1().toStdString()));
}

bool Grid_Frm::Txt_Arc_KeyPress(int Key_Ascii) {
    if (Key_Ascii == 8) {
        return true;
    }
    if (Key_Ascii < 47 || Key_Ascii > 57) {
        return false;
    }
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
    if (Key_Ascii == 13) {
        if (Index == 0) {
            Txt_XY[1]->setFocus();
            return false;
        }
        Cmd_Anchor_Click();
        Txt_XY[0]->setFocus();
    }
    return Key_Ascii == 8 || Key_Ascii == '.' || (Key_Ascii >= '0' && Key_Ascii <= '9');
}

// ---- The evaluation's commands ----------------------------------------------------

void Grid_Frm::Cmd_Close_Click() {}

void Grid_Frm::Cmd_SC_Click() {}

void Grid_Frm::Cmd_Compare_Click() {}

void Grid_Frm::Copy_Densogram() {}

} // namespace olpra
