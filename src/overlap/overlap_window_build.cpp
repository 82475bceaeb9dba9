// The overlap window's menus, toolbars and controls, and the pictures of its
// tool buttons.

#include "overlap/overlap_window.h"

#include <QAction>
#include <QChar>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cmath>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "comparison/compare_list.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
#include "overlap/overlap_window_parts.h"
#include "overlap/print_all_rpts.h"
#include "overlap/spacing_diagram.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {

using namespace overlap_window_parts;

namespace {

// Key is the name the button is filed under in Buttons and the text handed to its toolbar's click
// handler. Tip becomes the button's text, tooltip and status tip, and is read as UTF-8, so it may
// hold non-ASCII bytes. Picture picks the drawing made by Tool_Picture.
struct Button_Def {
    const char* Key;
    const char* Tip;
    int Picture;
};

// These are in display order. Double Row comes before Single Head here, while the Layout menu's
// Type_Captions put Single Head at index 5 and Double Row at 6. A button's position in this array
// is therefore not the type index passed to Set_Type.
constexpr std::array<Button_Def, 7> Toolbar1_Buttons{{
    {"Rectangular", "Rectangular", 0},
    {"Triangular", "Triangular", 1},
    {"Equilateral", "Equilateral", 2},
    {"Offset", "Offset", 3},
    {"Single Row", "Single Row", 4},
    {"Double Row", "Double Row", 17},
    {"Single Head", "Single Head", 5},
}};

// Build_Toolbars makes these two buttons checkable, like the spacing types, so that they can show
// the arc assumed.
constexpr std::array<Button_Def, 2> Toolbar2_Buttons{{
    {"Assume 180", "Assume 180\xC2\xB0", 6},
    {"Assume 360", "Assume 360\xC2\xB0", 7},
}};

// These buttons are plain commands, not checkable. Save Grid and RQK are later marked as built
// only when their services exist. Add to RQK is always marked as built.
constexpr std::array<Button_Def, 9> Toolbar3_Buttons{{
    {"Densogram", "Densogram", 8},
    {"Histogram", "Histogram", 9},
    {"Scheduling Coefficient", "Scheduling Coefficient", 10},
    {"Save Grid", "Save grid to a file or Excel sheet", 11},
    {"Copy Grid", "Copy grid to clipboard", 14},
    {"Print", "Print reports", 12},
    {"Multiple Spacings", "Multiple spacings", 13},
    {"Add to RQK", "Add overlap to comparison list", 15},
    {"RQK", "Comparison list", 16},
}};

// The tool pictures: small drawings of what each command does.
QIcon Tool_Picture(int Picture) {
    // The 24 by 24 size matches the icon size that Build_Toolbars sets. The transparent fill lets
    // the toolbar background show around the drawing.
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Ink(40, 60, 90);
    const QColor Head(2, 96, 12);
    const QColor Water(40, 110, 200);
    // A sprinkler head: a filled dot of radius 2.6 with no outline.
    auto Dot = [&](double X, double Y) {
        P.setPen(Qt::NoPen);
        P.setBrush(Head);
        P.drawEllipse(QPointF(X, Y), 2.6, 2.6);
    };
    // A lateral: a horizontal line from x 2 to x 22 at height Y.
    auto Lateral = [&](double Y) {
        P.setPen(QPen(Ink, 1));
        P.drawLine(QPointF(2, Y), QPointF(22, Y));
    };
    switch (Picture) {
    case 0: // rectangular: heads at the corners
        Lateral(6);
        Lateral(18);
        for (double X : {5.0, 19.0}) {
            Dot(X, 6);
            Dot(X, 18);
        }
        break;
    // Cases 1 and 2 share one drawing. Equilateral lowers the bottom row from 18 to 17 and
    // outlines the triangle. With a base of 14 and a height of 11, each slanted side is about
    // 13.04, so the outline comes close to equilateral.
    case 1: // triangular: the upper row offset by half
    case 2: // equilateral
        Lateral(6);
        Lateral(Picture == 1 ? 18 : 17);
        Dot(12, 6);
        Dot(5, Picture == 1 ? 18 : 17);
        Dot(19, Picture == 1 ? 18 : 17);
        if (Picture == 2) {
            P.setPen(QPen(Water, 1));
            P.setBrush(Qt::NoBrush);
            P.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(5, 17), QPointF(19, 17)}));
        }
        break;
    // This is the rectangular drawing with one head missing and the upper head moved from x 5 to x
    // 9.
    case 3: // offset: the upper row shifted
        Lateral(6);
        Lateral(18);
        Dot(9, 6);
        Dot(5, 18);
        Dot(19, 18);
        break;
    case 4: // single row: one lateral down the middle
        P.setPen(QPen(Ink, 1));
        P.drawLine(QPointF(12, 2), QPointF(12, 22));
        Dot(12, 6);
        Dot(12, 18);
        break;
    case 5: // single head: one head in its circle
        P.setPen(QPen(Water, 1, Qt::DotLine));
        P.drawEllipse(QPointF(12, 12), 9, 9);
        Dot(12, 12);
        break;
    // drawPie takes its angles in sixteenths of a degree, so 180 * 16 sweeps from 0 to 180
    // degrees, the upper half. Its rectangle is centred on (12, 14), which is why the dot sits at
    // y 14 for 180 and at y 12 for the full circle.
    case 6: // assume 180: a half circle
    case 7: // assume 360: a full circle
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(QColor(170, 200, 240));
        if (Picture == 6) {
            P.drawPie(QRectF(3, 5, 18, 18), 0, 180 * 16);
        } else {
            P.drawEllipse(QRectF(3, 3, 18, 18));
        }
        Dot(12, Picture == 6 ? 14 : 12);
        break;
    // The shade steps with (R + C) % 4, which takes the values 0 to 3. Red and green fall by 40
    // per step (255, 215, 175, 135) while blue stays at 255, so each diagonal of cells has one
    // colour. Four cells of 4.5 cover x 3 to 21, inside the border drawn below.
    case 8: // densogram: coloured cells
        for (int R = 0; R < 4; ++R) {
            for (int C = 0; C < 4; ++C) {
                P.fillRect(QRectF(3 + 4.5 * C, 3 + 4.5 * R, 4.5, 4.5),
                           QColor(255 - 40 * ((R + C) % 4), 255 - 40 * ((R + C) % 4), 255));
            }
        }
        P.setPen(QPen(Ink, 1));
        P.drawRect(QRectF(3, 3, 18, 18));
        break;
    case 9: // histogram: bars
        P.setPen(QPen(Ink, 1));
        P.setBrush(Water);
        P.drawRect(QRectF(3, 14, 4, 7));
        P.drawRect(QRectF(8, 6, 4, 15));
        P.drawRect(QRectF(13, 10, 4, 11));
        P.drawRect(QRectF(18, 16, 3, 5));
        break;
    case 10: // scheduling coefficient: a window on a pattern
        P.fillRect(QRectF(3, 3, 18, 18), QColor(200, 220, 255));
        P.setPen(QPen(Qt::red, 2));
        P.drawRect(QRectF(8, 8, 8, 8));
        break;
    case 11: // save grid: a disk
        P.setPen(QPen(Ink, 1));
        P.setBrush(QColor(90, 110, 160));
        P.drawRect(QRectF(3, 3, 18, 18));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 3, 10, 7));
        break;
    // The shared print icon is returned as it is, and the pixmap painted so far is dropped.
    case 12:
        return platform::Print_Icon();
    case 13: // multiple spacings: a curve over a grid of spacings
        P.setPen(QPen(Ink, 1));
        P.drawLine(QPointF(3, 21), QPointF(21, 21));
        P.drawLine(QPointF(3, 3), QPointF(3, 21));
        P.setPen(QPen(Water, 2));
        P.drawLine(QPointF(4, 8), QPointF(10, 16));
        P.drawLine(QPointF(10, 16), QPointF(15, 14));
        P.drawLine(QPointF(15, 14), QPointF(21, 5));
        break;
    case 14: // copy grid: two pages
        P.setPen(QPen(Ink, 1));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 14));
        P.drawRect(QRectF(9, 7, 12, 14));
        break;
    case 15: // add to the comparison list: a list with a plus
    case 16: // the comparison list
        P.setPen(QPen(Ink, 1));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 14, 18));
        for (int I = 0; I < 4; ++I) {
            P.drawLine(QPointF(5, 7 + 4 * I), QPointF(15, 7 + 4 * I));
        }
        if (Picture == 15) {
            P.setPen(QPen(QColor(0, 140, 0), 2.5));
            P.drawLine(QPointF(18, 10), QPointF(18, 20));
            P.drawLine(QPointF(13, 15), QPointF(23, 15));
        }
        break;
    case 17: // double row: two laterals close together
        Lateral(9);
        Lateral(15);
        Dot(8, 9);
        Dot(16, 9);
        Dot(12, 15);
        break;
    // An unknown picture number yields the blank transparent pixmap as its icon.
    default:
        break;
    }
    return QIcon(Pix);
}

} // namespace

// ---- Building ---------------------------------------------------------------

void Overlap::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    // Item creates an action in Menu and records in Built_Property whether the command exists in
    // this program. It then calls Enable. Per the header, a command that is not built stays
    // disabled whatever Enable asks, so an item whose service is missing starts greyed out.
    auto Item = [this](QMenu* Menu, const QString& Caption, bool Built,
                       const QKeySequence& Keys = {}) {
        QAction* A = Menu->addAction(Caption);
        if (!Keys.isEmpty()) {
            A->setShortcut(Keys);
        }
        A->setProperty(Built_Property, Built);
        Enable(A, true);
        return A;
    };
    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    // Each File item counts as built only when its std::function holds a target. Its handler calls
    // that function directly.
    Mnu_Single =
        Item(Mnu_File, QStringLiteral("Single Leg &Profiles"),
             static_cast<bool>(Services_.Show_Profiles), QKeySequence(Qt::CTRL | Qt::Key_S));
    Mnu_Full =
        Item(Mnu_File, QStringLiteral("Full &Grids"), static_cast<bool>(Services_.Show_Full_Grids),
             QKeySequence(Qt::CTRL | Qt::Key_F));
    Mnu_Hyper = Item(Mnu_File, QStringLiteral("&Layout"), static_cast<bool>(Services_.Show_Layout),
                     QKeySequence(Qt::CTRL | Qt::Key_L));
    Mnu_RQK =
        Item(Mnu_File, QStringLiteral("System &Comparison"),
             static_cast<bool>(Services_.Show_Comparison), QKeySequence(Qt::CTRL | Qt::Key_C));
    Mnu_File->addSeparator();
    // Close is always built; it closes this window.
    Mnu_Close = Item(Mnu_File, QStringLiteral("&Close"), true);
    connect(Mnu_Single, &QAction::triggered, this, [this] { Services_.Show_Profiles(); });
    connect(Mnu_Full, &QAction::triggered, this, [this] { Services_.Show_Full_Grids(); });
    connect(Mnu_Hyper, &QAction::triggered, this, [this] { Services_.Show_Layout(); });
    connect(Mnu_RQK, &QAction::triggered, this, [this] { Services_.Show_Comparison(); });
    connect(Mnu_Close, &QAction::triggered, this, [this] { close(); });

    Mnu_Layout = Bar->addMenu(QStringLiteral("&Layout"));
    const std::array<const char*, 7> Type_Captions{"&Rectangular", "&Triangular", "&Equilateral",
                                                   "&Offset",      "&Single Row", "Single &Head",
                                                   "&Double Row"};
    for (int I = 0; I < 7; ++I) {
        QAction* A =
            Item(Mnu_Layout, QString::fromLatin1(Type_Captions[static_cast<std::size_t>(I)]), true);
        A->setCheckable(true);
        Mnu_Type[static_cast<std::size_t>(I)] = A;
        connect(A, &QAction::triggered, this, [this, I] { Set_Type(I); });
    }
    Mnu_Layout->addSeparator();
    Mnu_Multi = Item(Mnu_Layout, QStringLiteral("&Multiple Spacings..."), true);
    connect(Mnu_Multi, &QAction::triggered, this, [this] { Show_Multi_Spacing(); });
    Mnu_Add = Item(Mnu_Layout, QStringLiteral("&Add Overlap to List"), true);
    connect(Mnu_Add, &QAction::triggered, this, [this] { Mnu_Add_Click(); });

    Mnu_Report = Bar->addMenu(QStringLiteral("&Report"));
    Mnu_Densogram = Item(Mnu_Report, QStringLiteral("&Densogram"), true);
    Mnu_Histogram = Item(Mnu_Report, QStringLiteral("&Histogram"), true);
    // The SC item is created with Built false.
    Mnu_SC = Item(Mnu_Report, QStringLiteral("&Scheduling Coefficient"), false);
    Mnu_Print =
        Item(Mnu_Report, QStringLiteral("&Print..."), true, QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Save =
        Item(Mnu_Report, QStringLiteral("Save &Grid..."), static_cast<bool>(Services_.Export_Grid));
    // Ctrl+Insert is used for Copy Grid because Ctrl+C is already taken by System Comparison
    // above.
    Mnu_Copy = Item(Mnu_Report, QStringLiteral("&Copy Grid"), true,
                    QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(Mnu_Print, &QAction::triggered, this, [this] { Print_Reports(); });
    connect(Mnu_Save, &QAction::triggered, this, [this] { Save_Overlap_Grid(); });
    connect(Mnu_Copy, &QAction::triggered, this, [this] { Cmd_Copy_Grid_Click(); });
    connect(Mnu_Densogram, &QAction::triggered, this, [this] { Show_Densogram(); });
    connect(Mnu_Histogram, &QAction::triggered, this, [this] { Show_Histogram(); });
    // The SC item is marked built only here. Enable is then called again so that its enabled state
    // follows the new mark, before its handler is connected.
    Mnu_SC->setProperty(Built_Property, true);
    Enable(Mnu_SC, true);
    connect(Mnu_SC, &QAction::triggered, this, [this] { Show_Sched_Coeff(); });

    mnu_Prof = Bar->addMenu(QStringLiteral("&Profile"));
    Mnu_180 = Item(mnu_Prof, QStringLiteral("Assume &180"), true);
    Mnu_360 = Item(mnu_Prof, QStringLiteral("Assume &360"), true);
    Mnu_180->setCheckable(true);
    Mnu_360->setCheckable(true);
    connect(Mnu_180, &QAction::triggered, this, [this] { Mnu_180_Click(); });
    connect(Mnu_360, &QAction::triggered, this, [this] { Mnu_360_Click(); });

    Mnu_Window = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Icon_Captions{"Tile &Vertically", "Tile &Horizontally",
                                                   "&Cascade", "&Arrange Icons"};
    for (int I = 0; I < 4; ++I) {
        // The window-arrangement items count as built only when there is a main window.
        QAction* A =
            Item(Mnu_Window, QString::fromLatin1(Icon_Captions[static_cast<std::size_t>(I)]),
                 Services_.Main != nullptr);
        Mnu_Icon[static_cast<std::size_t>(I)] = A;
        connect(A, &QAction::triggered, this, [this, I] { Mnu_Icon_Click(I); });
    }
    // Without a main window the Window menu has no window list attached.
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }
}

void Overlap::Build_Toolbars() {
    // Make builds one toolbar from a definition array. Handler is a pointer to the member function
    // called with the button's key. Each action is filed in Buttons under its key. The keys of the
    // three arrays are all different, so none overwrites another and Buttons ends with 18 entries.
    auto Make = [this](QToolBar*& Bar, const auto& Defs, auto Handler, bool Checkable) {
        Bar = new QToolBar(this);
        Bar->setIconSize(QSize(24, 24));
        Bar->setMovable(false);
        Bar->setFloatable(false);
        for (const Button_Def& B : Defs) {
            const QString Key = QString::fromLatin1(B.Key);
            const QString Tip = QString::fromUtf8(B.Tip);
            QAction* A = Bar->addAction(Tool_Picture(B.Picture), Tip);
            A->setToolTip(Tip);
            A->setStatusTip(Tip);
            A->setCheckable(Checkable);
            A->setProperty(Built_Property, true);
            Buttons[Key] = A;
            // Handler and Key are captured by value, so each action keeps its own key after the
            // loop ends.
            connect(A, &QAction::triggered, this, [this, Handler, Key] { (this->*Handler)(Key); });
        }
    };
    // Toolbars 1 and 2 are checkable so that they can show the current spacing type and arc;
    // toolbar 3 holds one-shot commands.
    Make(Toolbar1, Toolbar1_Buttons, &Overlap::Toolbar1_ButtonClick, true);
    Make(Toolbar2, Toolbar2_Buttons, &Overlap::Toolbar2_ButtonClick, true);
    Make(Toolbar3, Toolbar3_Buttons, &Overlap::Toolbar3_ButtonClick, false);
    // Saving needs the export dialog.
    Buttons[QStringLiteral("Save Grid")]->setProperty(Built_Property,
                                                      static_cast<bool>(Services_.Export_Grid));
    // The comparison list button depends on Show_Comparison, as the File menu's System Comparison
    // item does.
    Buttons[QStringLiteral("RQK")]->setProperty(Built_Property,
                                                static_cast<bool>(Services_.Show_Comparison));
    // Make calls no Enable, so this pass gives every button its first enabled state. It runs only
    // after the Save Grid and RQK marks are set, so those marks take effect.
    for (auto& [Key, A] : Buttons) {
        Enable(A, true);
    }
}

void Overlap::Build_Layout() {
    // The window holds a row of toolbars over a body of three columns: the spacing inputs, then
    // the catchment, SC and densogram settings, then the plan.
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(4, 0, 4, 4);
    Outer->setSpacing(4);
    auto* Bars = new QHBoxLayout;
    Bars->setSpacing(8);
    Bars->addWidget(Toolbar1);
    Bars->addWidget(Toolbar2);
    Bars->addWidget(Toolbar3);
    Bars->addStretch(1);
    Outer->addLayout(Bars);

    auto* Body = new QHBoxLayout;
    Outer->addLayout(Body);

    // The spacing inputs.
    auto* Left = new QVBoxLayout;
    Body->addLayout(Left);
    Frm_Spc_Type = new QGroupBox(QStringLiteral("Rectangular Spacing"), this);
    auto* Grid = new QGridLayout(Frm_Spc_Type);
    Lbl_Head_Dist = new QLabel(QStringLiteral("Distance &Between Heads"), Frm_Spc_Type);
    Lbl_Lat_Dist = new QLabel(QStringLiteral("Distanc&e Between Laterals"), Frm_Spc_Type);
    Lbl_Off_Dist = new QLabel(QStringLiteral("O&ffset Distance"), Frm_Spc_Type);
    Lbl_Dbl_Dist = new QLabel(QStringLiteral("&Pattern Width"), Frm_Spc_Type);
    const std::array<QLabel*, 5> Labels{nullptr, Lbl_Head_Dist, Lbl_Lat_Dist, Lbl_Off_Dist,
                                        Lbl_Dbl_Dist};
    for (int I = 1; I <= 4; ++I) {
        auto* Box = new QLineEdit(Frm_Spc_Type);
        Box->setMaximumWidth(80);
        // Pasted or dropped text keeps only what the keys let through.
        platform::Filter_Box_Text(Box, [](QChar C) {
            return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || C == QLatin1Char('.');
        });
        Txt_Spc_Param[static_cast<std::size_t>(I)] = Box;
        // The buddy lets each label's mnemonic (Alt with B, E, F or P) move the focus to its box.
        Labels[static_cast<std::size_t>(I)]->setBuddy(Box);
        Grid->addWidget(Labels[static_cast<std::size_t>(I)], I - 1, 0);
        Grid->addWidget(Box, I - 1, 1);
    }
    Chk_Offset = new QCheckBox(QStringLiteral("Repeating"), Frm_Spc_Type);
    // The Repeating box sits in row 2, beside the offset distance (box 3), to which it belongs.
    Grid->addWidget(Chk_Offset, 2, 2);
    connect(Chk_Offset, &QCheckBox::clicked, this, [this] { Chk_Offset_Click(); });
    // The offset and pattern width controls start disabled, matching the rectangular spacing named
    // in the group's caption.
    for (QWidget* W : {static_cast<QWidget*>(Lbl_Off_Dist), static_cast<QWidget*>(Chk_Offset),
                       static_cast<QWidget*>(Lbl_Dbl_Dist)}) {
        W->setEnabled(false);
    }
    Txt_Spc_Param[3]->setEnabled(false);
    Txt_Spc_Param[4]->setEnabled(false);
    Left->addWidget(Frm_Spc_Type);
    Lbl_Radius = new QLabel(this);
    Left->addWidget(Lbl_Radius);
    Left->addStretch(1);

    // The overlap catchment spacing, the SC window and the densogram size.
    auto* Middle = new QVBoxLayout;
    Body->addLayout(Middle);
    Frm_OVS = new QGroupBox(QStringLiteral("Overlap Catchment Spacing"), this);
    auto* Ovs = new QGridLayout(Frm_OVS);
    Opt_OVS[0] = new QRadioButton(QStringLiteral("&Automatic"), Frm_OVS);
    Opt_OVS[1] = new QRadioButton(QStringLiteral("&Manual"), Frm_OVS);
    Opt_OVS[0]->setChecked(true);
    Txt_OVS = new QLineEdit(Frm_OVS);
    Txt_OVS->setMaximumWidth(60);
    Ovs->addWidget(Opt_OVS[0], 0, 0);
    Ovs->addWidget(Opt_OVS[1], 1, 0);
    Ovs->addWidget(Txt_OVS, 1, 1);
    for (int I = 0; I < 2; ++I) {
        connect(Opt_OVS[static_cast<std::size_t>(I)], &QRadioButton::clicked, this,
                [this, I] { Opt_OVS_Click(I); });
    }
    Middle->addWidget(Frm_OVS);

    Frame2 = new QGroupBox(QStringLiteral("SC Window Size (%)"), this);
    auto* Sc = new QHBoxLayout(Frame2);
    Txt_SC = new QLineEdit(Frame2);
    // With only digits allowed and two characters at most, the box can hold a value from 0 to 99.
    Txt_SC->setMaxLength(2);
    Txt_SC->setMaximumWidth(40);
    platform::Filter_Box_Text(
        Txt_SC, [](QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); });
    VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
    // The top end is 10, so that the up arrow raises the value.
    VScroll1->setRange(1, 10);
    // Inverting both the look and the controls puts the maximum at the top and makes the arrows
    // and keys move toward it when going up.
    VScroll1->setInvertedAppearance(true);
    VScroll1->setInvertedControls(true);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(1);
    // The bar is sized to the text box's height plus 6 pixels so that it sits level with the box.
    VScroll1->setFixedHeight(Txt_SC->sizeHint().height() + 6);
    Sc->addWidget(Txt_SC);
    Sc->addWidget(VScroll1);
    Sc->addStretch(1);
    // textChanged fires for changes the program makes with setText as well as for typing, so
    // Txt_SC_Change also runs when the window fills the box itself.
    connect(Txt_SC, &QLineEdit::textChanged, this, [this] { Txt_SC_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    Middle->addWidget(Frame2);

    Frame1 = new QGroupBox(QStringLiteral("Densogram Size"), this);
    auto* Dens = new QVBoxLayout(Frame1);
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    // The slider has eleven positions, 0 to 10, one per step. The label starts as "Automatic"
    // until the slider handlers set it.
    Slider1->setRange(0, 10);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    Slider1->setPageStep(1);
    Lbl_Dens = new QLabel(QStringLiteral("Automatic"), Frame1);
    Lbl_Dens->setAlignment(Qt::AlignCenter);
    Dens->addWidget(Slider1);
    Dens->addWidget(Lbl_Dens);
    // valueChanged fires on every change, whether from keys, clicks or setValue. sliderMoved fires
    // only while the handle is being dragged.
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    connect(Slider1, &QSlider::sliderMoved, this, [this] { Slider1_Scroll(); });
    Middle->addWidget(Frame1);

    Cmd_Plot = new QPushButton(QStringLiteral("Plot"), this);
    // The field-area plot is still to come.
    connect(Cmd_Plot, &QPushButton::clicked, this, [this] { Cmd_Plot_Click(); });
    Middle->addWidget(Cmd_Plot);
    Middle->addStretch(1);

    // The plan of the layout: a square picture.
    Pic_Diagram = new platform::Picture_Box(this);
    // The side is converted with the horizontal scale only and used for both dimensions, so the
    // picture stays square even where the horizontal and vertical resolutions differ.
    const int Side = platform::Twips_To_Pixels_X(2895);
    Pic_Diagram->setFixedSize(Side, Side);
    Pic_Diagram->Set_Size(QSize(Side, Side));
    auto* Right = new QVBoxLayout;
    Right->addWidget(Pic_Diagram);
    Right->addStretch(1);
    Body->addLayout(Right);

    // The window watches its input boxes only now that every control its
    // event filter looks at exists.
    for (QLineEdit* Box : {Txt_Spc_Param[1], Txt_Spc_Param[2], Txt_Spc_Param[3], Txt_Spc_Param[4],
                           Txt_OVS, Txt_SC}) {
        // The filter covers the four spacing boxes, the manual catchment box and the SC box; the
        // slider and scroll bar are not watched.
        Box->installEventFilter(this);
    }
}

} // namespace olpra
