#include "overlap/overlap_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "comparison/compare_list.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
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

namespace {

constexpr const char* Built_Property = "olpra_built";
constexpr const char* Wanted_Property = "olpra_wanted";

constexpr int Key_Enter = 13;
constexpr int Key_Back = 8;

struct Button_Def {
    const char* Key;
    const char* Tip;
    int Picture;
};

constexpr std::array<Button_Def, 7> Toolbar1_Buttons{{
    {"Rectangular", "Rectangular", 0},
    {"Triangular", "Triangular", 1},
    {"Equilateral", "Equilateral", 2},
    {"Offset", "Offset", 3},
    {"Single Row", "Single Row", 4},
    {"Double Row", "Double Row", 17},
    {"Single Head", "Single Head", 5},
}};

constexpr std::array<Button_Def, 2> Toolbar2_Buttons{{
    {"Assume 180", "Assume 180\xC2\xB0", 6},
    {"Assume 360", "Assume 360\xC2\xB0", 7},
}};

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

// The type keys of Toolbar1 in the order of the type menu.
constexpr std::array<const char*, 7> Type_Keys{"Rectangular", "Triangular", "Equilateral",
                                               "Offset",      "Single Row", "Single Head",
                                               "Double Row"};

// The tool pictures: small drawings of what each command does.
QIcon Tool_Picture(int Picture) {
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Ink(40, 60, 90);
    const QColor Head(2, 96, 12);
    const QColor Water(40, 110, 200);
    auto Dot = [&](double X, double Y) {
        P.setPen(Qt::NoPen);
        P.setBrush(Head);
        P.drawEllipse(QPointF(X, Y), 2.6, 2.6);
    };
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
    default:
        break;
    }
    return QIcon(Pix);
}

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

std::string Trim_Right(std::string_view Text) {
    std::string S(Text);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\0')) {
        S.pop_back();
    }
    return S;
}

} // namespace

Overlap::Overlap(Program_State& State, Overlap_Services Services, QWidget* Parent)
    : platform::Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    Build_Menus();
    Build_Toolbars();
    Build_Layout();
}

Overlap::~Overlap() = default;

void Overlap::Request(const Overlap_Source& Source) {
    Requested_ = Source;
}

bool Overlap::Wanted(const QAction* Command) {
    return Command != nullptr && Command->property(Wanted_Property).toBool();
}

void Overlap::Enable(QAction* Command, bool On) {
    if (Command != nullptr) {
        Command->setProperty(Wanted_Property, On);
        Command->setEnabled(On && Command->property(Built_Property).toBool());
    }
}

// ---- Building ---------------------------------------------------------------

void Overlap::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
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
    Mnu_SC = Item(Mnu_Report, QStringLiteral("&Scheduling Coefficient"), false);
    Mnu_Print =
        Item(Mnu_Report, QStringLiteral("&Print..."), true, QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Save =
        Item(Mnu_Report, QStringLiteral("Save &Grid..."), static_cast<bool>(Services_.Export_Grid));
    Mnu_Copy = Item(Mnu_Report, QStringLiteral("&Copy Grid"), true,
                    QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(Mnu_Print, &QAction::triggered, this, [this] { Print_Reports(); });
    connect(Mnu_Save, &QAction::triggered, this, [this] { Save_Overlap_Grid(); });
    connect(Mnu_Copy, &QAction::triggered, this, [this] { Cmd_Copy_Grid_Click(); });
    connect(Mnu_Densogram, &QAction::triggered, this, [this] { Show_Densogram(); });
    connect(Mnu_Histogram, &QAction::triggered, this, [this] { Show_Histogram(); });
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
        QAction* A =
            Item(Mnu_Window, QString::fromLatin1(Icon_Captions[static_cast<std::size_t>(I)]),
                 Services_.Main != nullptr);
        Mnu_Icon[static_cast<std::size_t>(I)] = A;
        connect(A, &QAction::triggered, this, [this, I] { Mnu_Icon_Click(I); });
    }
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }
}

void Overlap::Build_Toolbars() {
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
            connect(A, &QAction::triggered, this, [this, Handler, Key] { (this->*Handler)(Key); });
        }
    };
    Make(Toolbar1, Toolbar1_Buttons, &Overlap::Toolbar1_ButtonClick, true);
    Make(Toolbar2, Toolbar2_Buttons, &Overlap::Toolbar2_ButtonClick, true);
    Make(Toolbar3, Toolbar3_Buttons, &Overlap::Toolbar3_ButtonClick, false);
    // Saving needs the export dialog.
    Buttons[QStringLiteral("Save Grid")]->setProperty(Built_Property,
                                                      static_cast<bool>(Services_.Export_Grid));
    Buttons[QStringLiteral("RQK")]->setProperty(Built_Property,
                                                static_cast<bool>(Services_.Show_Comparison));
    for (auto& [Key, A] : Buttons) {
        Enable(A, true);
    }
}

void Overlap::Build_Layout() {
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
        Box->installEventFilter(this);
        // Pasted or dropped text keeps only what the keys let through.
        platform::Filter_Box_Text(Box, [](QChar C) {
            return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || C == QLatin1Char('.');
        });
        Txt_Spc_Param[static_cast<std::size_t>(I)] = Box;
        Labels[static_cast<std::size_t>(I)]->setBuddy(Box);
        Grid->addWidget(Labels[static_cast<std::size_t>(I)], I - 1, 0);
        Grid->addWidget(Box, I - 1, 1);
    }
    Chk_Offset = new QCheckBox(QStringLiteral("Repeating"), Frm_Spc_Type);
    Grid->addWidget(Chk_Offset, 2, 2);
    connect(Chk_Offset, &QCheckBox::clicked, this, [this] { Chk_Offset_Click(); });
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
    Txt_OVS->installEventFilter(this);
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
    Txt_SC->setMaxLength(2);
    Txt_SC->setMaximumWidth(40);
    Txt_SC->installEventFilter(this);
    platform::Filter_Box_Text(
        Txt_SC, [](QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); });
    VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
    // The top end is 10, so that the up arrow raises the value.
    VScroll1->setRange(1, 10);
    VScroll1->setInvertedAppearance(true);
    VScroll1->setInvertedControls(true);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(1);
    VScroll1->setFixedHeight(Txt_SC->sizeHint().height() + 6);
    Sc->addWidget(Txt_SC);
    Sc->addWidget(VScroll1);
    Sc->addStretch(1);
    connect(Txt_SC, &QLineEdit::textChanged, this, [this] { Txt_SC_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    Middle->addWidget(Frame2);

    Frame1 = new QGroupBox(QStringLiteral("Densogram Size"), this);
    auto* Dens = new QVBoxLayout(Frame1);
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    Slider1->setRange(0, 10);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    Slider1->setPageStep(1);
    Lbl_Dens = new QLabel(QStringLiteral("Automatic"), Frame1);
    Lbl_Dens->setAlignment(Qt::AlignCenter);
    Dens->addWidget(Slider1);
    Dens->addWidget(Lbl_Dens);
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
    const int Side = platform::Twips_To_Pixels_X(2895);
    Pic_Diagram->setFixedSize(Side, Side);
    Pic_Diagram->Set_Size(QSize(Side, Side));
    auto* Right = new QVBoxLayout;
    Right->addWidget(Pic_Diagram);
    Right->addStretch(1);
    Body->addLayout(Right);
}

// ---- Load, activation, deactivation, unload -----------------------------

void Overlap::Form_Load() {
    Loaded_ = true;
    if (Services_.Enable_Unit_Menus) {
        Services_.Enable_Unit_Menus(false);
    }
}

float Overlap::Arc() const {
    return static_cast<float>(Leading_Number(State_.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
}

bool Overlap::Is_Active_Child() const {
    return Services_.Main == nullptr || Services_.Main->Active_Child() == this;
}

void Overlap::Form_Activate() {
    if (State_.Shell.Dialog_Return != Dialog_Init_Overlap && Need_Restore) {
        Restore();
    } else {
        Initialise();
    }
}

void Overlap::Show_Arc_Choice(std::int16_t Arc_Choice) {
    Mnu_180->setChecked(Arc_Choice == 180);
    Mnu_360->setChecked(Arc_Choice == 360);
    Buttons[QStringLiteral("Assume 180")]->setChecked(Arc_Choice == 180);
    Buttons[QStringLiteral("Assume 360")]->setChecked(Arc_Choice == 360);
}

void Overlap::Show_Caption() {
    const Unit_Set& U = State_.Units.Cur_Units;
    Lbl_Radius->setText(QStringLiteral("Radius of Throw: ") +
                        Q(Format_Pattern(State_.Profile.Radius_Throw, "###") + U.Dist_Mark));
    const Test_Info_Rec& T = State_.Cur_Test;
    // The record's fields are code page 1252 bytes.
    setWindowTitle(Q(Cp1252_To_Utf8("Overlap - " + Trim_Right(T.Get(Test_Field::Sprinkler_Name)) +
                                    " " + Trim_Right(T.Get(Test_Field::Sprinkler_Model)) + " " +
                                    Trim_Right(T.Get(Test_Field::Nozzle_Size)) + " @ " +
                                    Pressure_Text(T, U, "##0.0") + " " + U.Press_Unit)));
}

void Overlap::Initialise() {
    if (!Requested_.Data_File.empty() || Requested_.Measured) {
        Source_ = Requested_;
    }
    Need_Restore = false;
    State_.Shell.Dialog_Return = Dialog_Nothing;
    State_.Reports.Assumed_Arc = 0;
    Show_Arc_Choice(0);
    Show_Caption();
    // A new overlap starts at the distance between heads.
    Keyboard_Box_ = Txt_Spc_Param[1];

    const float Radius = State_.Profile.Radius_Throw;
    State_.Spacing.Head_Spc = Radius;
    State_.Spacing.Lat_Spc = Radius;
    State_.Spacing.Offset_Dist = 0;
    State_.Spacing.Spc_Type = Rectangular;
    const QString Radius_Text = Q(Format_Pattern(Radius, "##0.0"));
    Txt_Spc_Param[1]->setText(Radius_Text);
    Txt_Spc_Param[2]->setText(Radius_Text);
    Txt_Spc_Param[4]->setText(Radius_Text);

    Set_Type(Arc() < 90 ? 5 : 0);

    const bool Profile_Source = State_.Spacing.Data_Source != Source_Full_Grid;
    Mnu_180->setEnabled(Profile_Source);
    Mnu_360->setEnabled(Profile_Source);
    Frm_OVS->setEnabled(Profile_Source);
    Opt_OVS[0]->setEnabled(Profile_Source);
    Opt_OVS[1]->setEnabled(Profile_Source);
    Txt_OVS->setEnabled(Profile_Source);

    if (Txt_Spc_Param[1]->isEnabled() && Frm_Spc_Type->isEnabled()) {
        Txt_Spc_Param[1]->setFocus();
    }
    const QString Pct = QString::number(State_.Settings.SC_Window_Pct);
    if (Txt_SC->text() != Pct) {
        Txt_SC->setText(Pct);
    }
    VScroll1->blockSignals(true);
    VScroll1->setValue(State_.Settings.SC_Window_Pct);
    VScroll1->blockSignals(false);
    if (Txt_Spc_Param[1]->isEnabled() && Frm_Spc_Type->isEnabled()) {
        Txt_Spc_Param[1]->setFocus();
        Select_All(Txt_Spc_Param[1]);
    }
}

void Overlap::Restore() {
    const Overlap_Context& C = Saved_Context;
    State_.Shell.Spc_Type_Names[4] = C.Repeat_Offset == 1 ? "Repeating Offset" : "Offset";
    Chk_Offset->blockSignals(true);
    Chk_Offset->setChecked(C.Repeat_Offset == 1);
    Chk_Offset->blockSignals(false);
    Spacing_Inputs& S = State_.Spacing;
    S.Spc_Type = C.Spc_Type;
    S.Lat_Spc = C.Lat_Spc;
    S.Head_Spc = C.Head_Spc;
    S.Offset_Dist = C.Offset_Dist;
    S.Data_Source = C.Source_Kind;
    State_.Units.Unit_System = C.Unit_System;
    if (State_.Settings.SC_Window_Pct != C.SC_Window_Pct) {
        State_.Settings.SC_Window_Pct = C.SC_Window_Pct;
        if (Services_.Tick_SC_Menu) {
            Services_.Tick_SC_Menu(C.SC_Window_Pct);
        }
    }
    if (auto Error = Reload_Source(State_, Source_, Services_.Results.Read_Grid)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Error), QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    }
    State_.Reports.Assumed_Arc = 0;
    Show_Arc_Choice(0);
    State_.Shell.Dialog_Return = Dialog_Nothing;
    Need_Restore = false;
    Show_Caption();
    const float A = Arc();
    if (A >= 90 && A < 180) {
        Set_Type(0);
    }
    if (A < 90) {
        Set_Type(5);
    }
    Show_Type(State_.Spacing.Spc_Type - 1);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Form_Deactivate() {
    Need_Restore = true;
    Overlap_Context& C = Saved_Context;
    const Spacing_Inputs& S = State_.Spacing;
    C.Source_Kind = S.Data_Source;
    C.Spc_Type = S.Spc_Type;
    C.Lat_Spc = S.Lat_Spc;
    C.Head_Spc = S.Head_Spc;
    C.Offset_Dist = S.Offset_Dist;
    C.Unit_System = State_.Units.Unit_System;
    C.SC_Window_Pct = State_.Settings.SC_Window_Pct;
    C.Repeat_Offset = Chk_Offset->isChecked() ? 1 : 0;
    // The data the window evaluates, as it keeps them itself.
    C.Record_No = Source_.Record_No;
    C.Data_File = Source_.Data_File;
    C.Data_Folder = Source_.Data_Folder;
}

void Overlap::Form_Unload() {
    State_.Reports.Assumed_Arc = 0;
    if (Services_.Enable_Unit_Menus) {
        Services_.Enable_Unit_Menus(true);
    }
}

// ---- Spacing types ------------------------------------------------------

void Overlap::Show_Type(int Index) {
    for (int I = 0; I < 7; ++I) {
        Mnu_Type[static_cast<std::size_t>(I)]->setChecked(I == Index);
    }
    for (int I = 0; I < 7; ++I) {
        Buttons[QString::fromLatin1(Type_Keys[static_cast<std::size_t>(I)])]->setChecked(I ==
                                                                                         Index);
    }
    const bool Not_Single_Head = Index != 5;
    for (const char* Key : {"Multiple Spacings", "Scheduling Coefficient", "Histogram"}) {
        Enable(Buttons[QString::fromLatin1(Key)], Not_Single_Head);
    }
    Enable(Mnu_Multi, Not_Single_Head);
    Enable(Mnu_SC, Not_Single_Head);
    Enable(Mnu_Histogram, Not_Single_Head);
    Enable(Buttons[QStringLiteral("Add to RQK")], Not_Single_Head);
    Enable(Mnu_Add, Not_Single_Head);
}

void Overlap::Set_Type(int Index) {
    if (Index < 0 || Index > 6) {
        return;
    }
    Show_Type(Index);
    switch (Index) {
    case 0:
        Setup_Rectangular();
        break;
    case 1:
        Setup_Triangular();
        break;
    case 2:
        Setup_Equilateral();
        break;
    case 3:
        Setup_Offset();
        break;
    case 4:
        Setup_Single_Row();
        break;
    case 5:
        Setup_Single_Head();
        break;
    default:
        Setup_Double_Row();
        break;
    }
    // Whatever was refused, the menu, the toolbar and the commands show the
    // type in force.
    Show_Type(State_.Spacing.Spc_Type - 1);
    Toolbar1->update();
}

bool Overlap::Arc_Refused(float Minimum, const char* Message, bool Fall_Back) {
    if (!(Arc() < Minimum)) {
        return false;
    }
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromLatin1(Message), QStringLiteral("Overlap"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    if (Fall_Back) {
        Set_Type(0);
    }
    return true;
}

void Overlap::Set_Chk_Offset(bool Ticked) {
    if (Chk_Offset->isChecked() != Ticked) {
        Chk_Offset->setChecked(Ticked);
        Chk_Offset_Click();
    }
}

void Overlap::Accept_Setup(const char* Caption, const char* Lat_Caption, bool Lat, bool Off,
                           bool Chk, std::optional<bool> Dbl, std::int16_t Code) {
    Enable(Mnu_Histogram, true);
    Enable(Mnu_SC, true);
    Frm_Spc_Type->setTitle(QString::fromLatin1(Caption));
    Frm_Spc_Type->setEnabled(true);
    Lbl_Lat_Dist->setText(QString::fromLatin1(Lat_Caption));
    Lbl_Lat_Dist->setEnabled(Lat);
    Txt_Spc_Param[2]->setEnabled(Lat);
    Lbl_Off_Dist->setEnabled(Off);
    Txt_Spc_Param[3]->setEnabled(Off);
    Chk_Offset->setEnabled(Chk);
    if (Dbl) {
        Lbl_Dbl_Dist->setEnabled(*Dbl);
        Txt_Spc_Param[4]->setEnabled(*Dbl);
    }
    State_.Spacing.Spc_Type = Code;
    if (!Chk) {
        Set_Chk_Offset(false);
    }
}

bool Overlap::Setup_Rectangular() {
    if (Arc_Refused(90, "Sprinkler arc must be at least 90 degrees for a rectangular spacing",
                    false)) {
        return false;
    }
    Accept_Setup("Rectangular Spacing", "Distanc&e Between Laterals", true, false, false, false,
                 Rectangular);
    Set_Box(3, QStringLiteral("0"));
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Triangular() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for a triangular spacing",
                    true)) {
        return false;
    }
    Accept_Setup("Triangular Spacing", "Distanc&e Between Laterals", true, false, false, false,
                 Triangular);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Equilateral() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for an equilateral spacing",
                    true)) {
        return false;
    }
    Accept_Setup("Equilateral Spacing", "Distanc&e Between Laterals", false, false, false, false,
                 Equilateral);
    State_.Spacing.Head_Spc = Box_Number(Txt_Spc_Param[1]->text().toStdString());
    State_.Spacing.Lat_Spc = State_.Spacing.Head_Spc * 0.866025f;
    Set_Box(2, Q(Format_Pattern(State_.Spacing.Lat_Spc, "##0.00")));
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Offset() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for an offset spacing",
                    false)) {
        return false;
    }
    // The pattern width of a double row does not apply to an offset.
    Accept_Setup("Offset Spacing", "Distanc&e Between Laterals", true, true, true, false, Offset);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Single_Row() {
    if (Arc_Refused(360, "Sprinkler arc must be 360 degrees for a single row spacing", true)) {
        return false;
    }
    Accept_Setup("Single Row Spacing", "Patt&ern Width", true, false, false, false, Single_Row);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Single_Head() {
    Frm_Spc_Type->setTitle(QStringLiteral("Single Head"));
    Frm_Spc_Type->setEnabled(false);
    State_.Spacing.Spc_Type = Single_Head;
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Enable(Mnu_Histogram, false);
    Enable(Mnu_SC, false);
    return true;
}

bool Overlap::Setup_Double_Row() {
    if (Arc_Refused(360, "Sprinkler arc must be 360 degrees for a double row spacing", true)) {
        return false;
    }
    Accept_Setup("Double Row Spacing", "Distanc&e Between Laterals", true, true, true, true,
                 Double_Row);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

void Overlap::Chk_Offset_Click() {
    State_.Shell.Spc_Type_Names[4] = Chk_Offset->isChecked() ? "Repeating Offset" : "Offset";
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Toolbar1_ButtonClick(const QString& Key) {
    for (int I = 0; I < 7; ++I) {
        if (Key == QLatin1String(Type_Keys[static_cast<std::size_t>(I)])) {
            Set_Type(I);
            return;
        }
    }
}

// ---- Arc assumptions ----------------------------------------------------

void Overlap::Assume_Arc(std::int16_t Assumed) {
    if (State_.Reports.Assumed_Arc == Assumed) {
        platform::Ui().Beep();
        return;
    }
    if (auto Refusal = Apply_Assumed_Arc(State_.Cur_Test, State_.Profile, Assumed)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Refusal), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    State_.Reports.Assumed_Arc = Assumed;
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Assume_180() {
    Assume_Arc(180);
}

void Overlap::Assume_360() {
    Assume_Arc(360);
}

// The menu and the toolbar show the assumption in force, which a refused
// command leaves as it was.
void Overlap::Mnu_180_Click() {
    Assume_180();
    Show_Arc_Choice(State_.Reports.Assumed_Arc);
    Toolbar2->update();
}

void Overlap::Mnu_360_Click() {
    Assume_360();
    Show_Arc_Choice(State_.Reports.Assumed_Arc);
    Toolbar2->update();
}

void Overlap::Toolbar2_ButtonClick(const QString& Key) {
    QAction* Item = nullptr;
    if (Key == QLatin1String("Assume 360")) {
        Item = Mnu_360;
    } else if (Key == QLatin1String("Assume 180")) {
        Item = Mnu_180;
    } else {
        return;
    }
    if (Item->isEnabled()) {
        if (Item == Mnu_180) {
            Mnu_180_Click();
        } else {
            Mnu_360_Click();
        }
    } else {
        platform::Ui().Beep();
        // The button shows the assumption in force, not the click.
        Show_Arc_Choice(State_.Reports.Assumed_Arc);
    }
}

// ---- Spacing inputs -----------------------------------------------------

Spacing_Boxes Overlap::Boxes() const {
    Spacing_Boxes B;
    for (int I = 1; I <= 4; ++I) {
        B[static_cast<std::size_t>(I)] =
            Txt_Spc_Param[static_cast<std::size_t>(I)]->text().toStdString();
    }
    return B;
}

Overlap_Inputs Overlap::Engine_Inputs() const {
    Overlap_Inputs In;
    In.Opt_OVS_Manual = Opt_OVS[1]->isChecked();
    In.Txt_OVS = Txt_OVS->text().toStdString();
    In.Chk_Offset = Chk_Offset->isChecked() ? 1 : 0;
    return In;
}

void Overlap::Set_Box(int Index, const QString& Text) {
    Txt_Spc_Param[static_cast<std::size_t>(Index)]->setText(Text);
}

void Overlap::Select_All(QLineEdit* Box) {
    Box->setSelection(0, static_cast<int>(Box->text().size()));
}

void Overlap::Draw_Spacing_Diagram(std::int16_t Spc_Type) {
    platform::Hourglass Wait;
    const Diagram_Texts Texts = olpra::Draw_Spacing_Diagram(*Pic_Diagram, State_, Spc_Type, Boxes(),
                                                            Chk_Offset->isChecked());
    if (Texts.Box2) {
        Set_Box(2, Q(*Texts.Box2));
    }
    if (Texts.Box3) {
        Set_Box(3, Q(*Texts.Box3));
    }
}

void Overlap::Txt_Spc_Param_GotFocus(int Index) {
    Select_All(Txt_Spc_Param[static_cast<std::size_t>(Index)]);
    Store_Spacing_Boxes(State_.Spacing, Boxes());
}

void Overlap::Refuse_Spacing(int Index, const std::string& Message, bool Reset_To_Zero) {
    platform::Ui().Beep();
    platform::Ui().Message(Q(Message), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    Set_Box(Index,
            Reset_To_Zero ? QStringLiteral("0") : Q(Float_Text(State_.Profile.Radius_Throw)));
}

std::optional<std::string> Overlap::Relation_Refusal(int Index) const {
    const std::int16_t Type = State_.Spacing.Spc_Type;
    if (Index == 3) {
        return Check_Offset_Box(Type, Boxes());
    }
    if (Index == 4) {
        return Check_Pattern_Width_Box(Type, Boxes());
    }
    return std::nullopt;
}

void Overlap::Refuse_Relation(int Index, const std::string& Message) {
    platform::Ui().Beep();
    platform::Ui().Message(Q(Message), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    // An offset starts again from none, a pattern width from the narrowest
    // one that holds both laterals.
    Set_Box(Index, Index == 3 ? QStringLiteral("0")
                              : Q(Float_Text(Box_Number(Txt_Spc_Param[2]->text().toStdString()))));
}

void Overlap::Txt_Spc_Param_KeyPress(int Index, int& Key_Ascii) {
    if (Index < 1 || Index > 4) {
        return;
    }
    QLineEdit* Box = Txt_Spc_Param[static_cast<std::size_t>(Index)];
    const std::int16_t Type = State_.Spacing.Spc_Type;
    if (Key_Ascii == Key_Enter) {
        const float V = Box_Number(Box->text().toStdString());
        const float U = Upper_Spacing_Limit(State_);
        const float L = Lower_Spacing_Limit(State_.Profile);
        if (V > U) {
            Refuse_Spacing(Index, Upper_Limit_Message(State_), Index == 3);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
        if (Type != Single_Row && (Index == 1 || Index == 2) && V < L) {
            Refuse_Spacing(Index, Lower_Limit_Message(State_), false);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            if (Type == Rectangular || Type == Single_Head) {
                Txt_Spc_Param_GotFocus(Index);
            }
            Box->setFocus();
            Select_All(Box);
            return;
        }
        if (auto Refusal = Relation_Refusal(Index)) {
            Refuse_Relation(Index, *Refusal);
            Key_Ascii = 0;
            Draw_Spacing_Diagram(Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
        Store_Spacing_Boxes(State_.Spacing, Boxes());
        if (Index >= 2 || Type == Equilateral) {
            Draw_Spacing_Diagram(Type);
        }
        if (Type == Equilateral) {
            State_.Spacing.Head_Spc = Box_Number(Txt_Spc_Param[1]->text().toStdString());
            State_.Spacing.Lat_Spc = State_.Spacing.Head_Spc * 0.866025f;
            Set_Box(2, Q(Format_Pattern(State_.Spacing.Lat_Spc, "##0.00")));
            Key_Ascii = 0;
            return;
        }
        if (Index <= 3) {
            QLineEdit* Next = Txt_Spc_Param[static_cast<std::size_t>(Index + 1)];
            if (Next->isEnabled()) {
                Next->setFocus();
                Select_All(Next);
                Key_Ascii = 0;
                return;
            }
        }
        Key_Ascii = 0;
        return;
    }
    const bool Digit = Key_Ascii >= '0' && Key_Ascii <= '9';
    if (!Digit && Key_Ascii != '.' && Key_Ascii != Key_Back) {
        Key_Ascii = 0;
    }
}

void Overlap::Txt_Spc_Param_KeyDown(int Index, int Key) {
    if (Key == Qt::Key_Up && Index > 1) {
        Txt_Spc_Param[static_cast<std::size_t>(Index - 1)]->setFocus();
    } else if (Key == Qt::Key_Down && (Index == 1 || Index == 2) &&
               Txt_Spc_Param[static_cast<std::size_t>(Index + 1)]->isEnabled()) {
        Txt_Spc_Param[static_cast<std::size_t>(Index + 1)]->setFocus();
    }
}

void Overlap::Txt_Spc_Param_LostFocus(int Index) {
    if (!Is_Active_Child()) {
        return;
    }
    const std::int16_t Type = State_.Spacing.Spc_Type;
    Store_Spacing_Boxes(State_.Spacing, Boxes());
    if (Type == Triangular || Type == Equilateral) {
        State_.Spacing.Offset_Dist = State_.Spacing.Head_Spc / 2.0f;
        Set_Box(3, Q(Format_Pattern(State_.Spacing.Offset_Dist, "##0.0")));
    }
    const float V =
        Box_Number(Txt_Spc_Param[static_cast<std::size_t>(Index)]->text().toStdString());
    const float U = Upper_Spacing_Limit(State_);
    bool Refused = false;
    if (V > U) {
        Refuse_Spacing(Index, Upper_Limit_Message(State_), Index == 3);
        Refused = true;
    } else if (Index != 3 && Type != Single_Row && V < Lower_Spacing_Limit(State_.Profile)) {
        Refuse_Spacing(Index, Lower_Limit_Message(State_), false);
        Refused = true;
    } else if (auto Refusal = Relation_Refusal(Index)) {
        Refuse_Relation(Index, *Refusal);
        Refused = true;
    }
    Draw_Spacing_Diagram(Type);
    if (Refused) {
        Txt_Spc_Param_GotFocus(Index);
    }
}

void Overlap::Txt_SC_GotFocus() {
    Select_All(Txt_SC);
}

void Overlap::Txt_SC_KeyPress(int& Key_Ascii) {
    const bool Digit = Key_Ascii >= '0' && Key_Ascii <= '9';
    if (!Digit && Key_Ascii != Key_Back) {
        Key_Ascii = 0;
    }
}

void Overlap::Txt_SC_Change() {
    if (In_SC_Change_) {
        return;
    }
    In_SC_Change_ = true;
    const std::optional<std::int16_t> Percent = SC_Window_Box_Percent(Txt_SC->text().toStdString());
    if (!Percent) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("SC window must be between 1 and 10"),
                               QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        Txt_SC->setText(QString::number(State_.Settings.SC_Window_Pct));
        Txt_SC_GotFocus();
    } else {
        State_.Settings.SC_Window_Pct = *Percent;
        if (Services_.Tick_SC_Menu) {
            Services_.Tick_SC_Menu(State_.Settings.SC_Window_Pct);
        }
        Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    }
    In_SC_Change_ = false;
}

void Overlap::VScroll1_Change() {
    Txt_SC->setText(QString::number(VScroll1->value()));
    Txt_SC->setFocus();
    Txt_SC_GotFocus();
}

void Overlap::Opt_OVS_Click(int Index) {
    if (Index == 1) {
        Txt_OVS->setFocus();
    }
}

void Overlap::Txt_OVS_GotFocus() {
    Select_All(Txt_OVS);
    Opt_OVS[1]->setChecked(true);
}

namespace {

QString Slider_Caption(int P) {
    if (P == 0) {
        return QStringLiteral("Automatic");
    }
    if (P == 10) {
        return QStringLiteral("Max");
    }
    return QString::number(20 * P) + QLatin1Char('%');
}

} // namespace

void Overlap::Slider1_Change() {
    const QString Caption = Slider_Caption(Slider1->value());
    Slider1->setToolTip(Caption);
    Lbl_Dens->setText(Caption);
}

void Overlap::Slider1_Scroll() {
    Slider1->setToolTip(Slider_Caption(Slider1->sliderPosition()));
}

void Overlap::focusInEvent(QFocusEvent* Event) {
    QLineEdit* Box = Keyboard_Box_ != nullptr ? Keyboard_Box_ : Txt_Spc_Param[1];
    if (Box->isEnabled() && Box->isVisibleTo(this)) {
        Box->setFocus(Event->reason());
        return;
    }
    platform::Mdi_Form::focusInEvent(Event);
}

bool Overlap::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        for (QLineEdit* Box : {Txt_Spc_Param[1], Txt_Spc_Param[2], Txt_Spc_Param[3],
                               Txt_Spc_Param[4], Txt_SC, Txt_OVS}) {
            if (Watched == Box) {
                Keyboard_Box_ = Box;
            }
        }
    }
    int Index = 0;
    for (int I = 1; I <= 4; ++I) {
        if (Watched == Txt_Spc_Param[static_cast<std::size_t>(I)]) {
            Index = I;
        }
    }
    const QEvent::Type Type = Event->type();
    if (Index != 0) {
        if (Type == QEvent::FocusIn) {
            // A click that brings the focus places the cursor when the
            // button comes up: the text is selected again after that.
            Select_On_Release_ = Watched;
            QMetaObject::invokeMethod(
                this, [this, Index] { Txt_Spc_Param_GotFocus(Index); }, Qt::QueuedConnection);
        } else if (Type == QEvent::MouseButtonRelease && Select_On_Release_ == Watched) {
            Select_On_Release_ = nullptr;
            QMetaObject::invokeMethod(
                this, [this, Index] { Select_All(Txt_Spc_Param[static_cast<std::size_t>(Index)]); },
                Qt::QueuedConnection);
        } else if (Type == QEvent::FocusOut) {
            const auto Reason = static_cast<QFocusEvent*>(Event)->reason();
            // A menu or another window takes no focus from the window's
            // controls.
            // A click on another child window takes the focus before that
            // window becomes the active one: the check waits until it has.
            if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason &&
                Reason != Qt::MenuBarFocusReason) {
                QPointer<Overlap> Self(this);
                QMetaObject::invokeMethod(
                    this,
                    [Self, Index] {
                        if (Self) {
                            Self->Txt_Spc_Param_LostFocus(Index);
                        }
                    },
                    Qt::QueuedConnection);
            }
        } else if (Type == QEvent::KeyPress) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            if (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) {
                Txt_Spc_Param_KeyDown(Index, Key->key());
                return true;
            }
            int Ascii = 0;
            if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
                Ascii = Key_Enter;
            } else if (Key->key() == Qt::Key_Backspace) {
                Ascii = Key_Back;
            } else if (Key->text().size() == 1 && Key->text()[0].unicode() >= 32 &&
                       !(Key->modifiers() & Qt::ControlModifier)) {
                Ascii = Key->text()[0].unicode();
            }
            if (Ascii != 0) {
                Txt_Spc_Param_KeyPress(Index, Ascii);
                return Ascii == 0;
            }
        }
        return false;
    }
    if (Watched == Txt_SC) {
        if (Type == QEvent::FocusIn) {
            Select_On_Release_ = Watched;
            QMetaObject::invokeMethod(
                this, [this] { Txt_SC_GotFocus(); }, Qt::QueuedConnection);
        } else if (Type == QEvent::MouseButtonRelease && Select_On_Release_ == Watched) {
            Select_On_Release_ = nullptr;
            QMetaObject::invokeMethod(
                this, [this] { Txt_SC_GotFocus(); }, Qt::QueuedConnection);
        } else if (Type == QEvent::KeyPress) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            int Ascii = 0;
            if (Key->key() == Qt::Key_Backspace) {
                Ascii = Key_Back;
            } else if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
                Ascii = Key_Enter;
            } else if (Key->text().size() == 1 && Key->text()[0].unicode() >= 32 &&
                       !(Key->modifiers() & Qt::ControlModifier)) {
                Ascii = Key->text()[0].unicode();
            }
            if (Ascii != 0) {
                Txt_SC_KeyPress(Ascii);
                return Ascii == 0;
            }
        }
        return false;
    }
    if (Watched == Txt_OVS && Type == QEvent::FocusIn) {
        Select_On_Release_ = Watched;
        QMetaObject::invokeMethod(
            this, [this] { Txt_OVS_GotFocus(); }, Qt::QueuedConnection);
    } else if (Watched == Txt_OVS && Type == QEvent::MouseButtonRelease &&
               Select_On_Release_ == Watched) {
        Select_On_Release_ = nullptr;
        QMetaObject::invokeMethod(
            this, [this] { Select_All(Txt_OVS); }, Qt::QueuedConnection);
    }
    return platform::Mdi_Form::eventFilter(Watched, Event);
}

// ---- Commands -----------------------------------------------------------

void Overlap::Toolbar3_ButtonClick(const QString& Key) {
    const auto Found = Buttons.find(Key);
    if (Found == Buttons.end() || !Found->second->isEnabled()) {
        return;
    }
    if (Key == QLatin1String("Densogram")) {
        Show_Densogram();
    } else if (Key == QLatin1String("Histogram")) {
        Show_Histogram();
    } else if (Key == QLatin1String("Scheduling Coefficient")) {
        Show_Sched_Coeff();
    } else if (Key == QLatin1String("Save Grid")) {
        Save_Overlap_Grid();
    } else if (Key == QLatin1String("Copy Grid")) {
        Cmd_Copy_Grid_Click();
    } else if (Key == QLatin1String("Print")) {
        Print_Reports();
    } else if (Key == QLatin1String("Multiple Spacings")) {
        Show_Multi_Spacing();
    } else if (Key == QLatin1String("Add to RQK")) {
        Mnu_Add_Click();
    } else if (Key == QLatin1String("RQK")) {
        if (Services_.Show_Comparison) {
            Services_.Show_Comparison();
        }
    }
}

void Overlap::Mnu_Add_Click() {
    if (State_.Spacing.Spc_Type == Single_Head) {
        return;
    }
    platform::Hourglass Wait;
    const Spacing_Boxes B = Boxes();
    if (auto Refusal = Check_Spacing_Boxes(State_, B)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Refusal), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    if (auto Offset_Text = Read_Spacing_Boxes(State_, B)) {
        Set_Box(3, Q(*Offset_Text));
    }
    // The entry names the distances in the order the user gave them.
    const Spacing_Inputs Typed = State_.Spacing;
    const Overlap_Status Status =
        Evaluate_Overlap(State_, Engine_Inputs(), Source_.Measured.get(), true);
    if (Status != Overlap_Status::Ok) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(Overlap_Status_Text(Status)), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    Compare_Entry Entry;
    Entry.SC = static_cast<float>(Leading_Number(Format_Pattern(State_.Stats.Stat_SC, "#0.00")));
    Entry.System_Type = State_.Spacing.Spc_Type;
    Entry.SC_Window_Text = " (" + std::to_string(State_.Settings.SC_Window_Pct) + "%)";
    Entry.Description = Utf8_To_Cp1252(windowTitle().toStdString());
    Entry.Spacing_Text =
        Format_Pattern(Typed.Head_Spc, "##0.0") + " x " + Format_Pattern(Typed.Lat_Spc, "##0.0");
    if (Typed.Spc_Type == Offset) {
        Entry.Spacing_Text += " x " + Format_Pattern(Typed.Offset_Dist, "##0.0");
    }
    Append_Compare_Entry(State_.Compare, Entry);
}

// A result command: the boxes, engine inputs and source as they stand, then
// the offset the command used written back into its box.
template <typename Command_Fn> void Overlap::Run_Result_Command(Command_Fn&& Run) {
    Overlap_Command_Inputs Command = Command_Inputs();
    std::optional<std::string> Offset_Text;
    Command.Offset_Text_Out = &Offset_Text;
    QPointer<Overlap> Self(this);
    Run(Command);
    if (!Self.isNull() && Offset_Text) {
        Set_Box(3, Q(*Offset_Text));
    }
}

void Overlap::Show_Densogram() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Densogram(State_, Command, Services_.Results);
    });
}

void Overlap::Show_Histogram() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Histogram(State_, Command, Services_.Results);
    });
}

void Overlap::Show_Sched_Coeff() {
    // The command lets events run between its window sizes: it is not
    // started again meanwhile, and it ends quietly when this window goes.
    if (Sched_Running_) {
        return;
    }
    QPointer<Overlap> Self(this);
    QAction* Button = Buttons[QStringLiteral("Scheduling Coefficient")];
    Sched_Running_ = true;
    Mnu_SC->setEnabled(false);
    Button->setEnabled(false);
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Sched_Coeff(State_, Command, Services_.Results);
    });
    if (Self.isNull()) {
        return;
    }
    Sched_Running_ = false;
    Enable(Mnu_SC, Wanted(Mnu_SC));
    Enable(Button, Wanted(Button));
}

void Overlap::Cmd_Plot_Click() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Plot(State_, Command, Services_.Results);
    });
}

QPoint Overlap::Screen_Twips(int Dx, int Dy) const {
    // A child window's frame lies in the main window's client area.
    const QWidget* Frame = Sub_Window() != nullptr ? static_cast<const QWidget*>(Sub_Window())
                                                   : static_cast<const QWidget*>(this);
    const QPoint Corner = Frame->parentWidget() != nullptr
                              ? Frame->parentWidget()->mapToGlobal(Frame->pos())
                              : Frame->pos();
    return QPoint(static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_X(Corner.x()))) + Dx,
                  static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_Y(Corner.y()))) + Dy);
}

void Overlap::Refuse_Command(const std::string& Text, bool Beep) {
    if (Beep) {
        platform::Ui().Beep();
    }
    platform::Ui().Message(Q(Text), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

void Overlap::Cmd_Copy_Grid_Click() {
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    if (auto Refusal =
            Prepare_Overlap_Grid(State_, Boxes(), Engine_Inputs(), Source_.Measured.get())) {
        Wait.reset();
        Refuse_Command(Refusal->Text, Refusal->Beep);
        return;
    }
    platform::Set_Clipboard_Text(QString::fromLatin1(Grid_Clipboard_Text(State_.Grid)));
}

void Overlap::Save_Overlap_Grid() {
    if (!Services_.Export_Grid) {
        return;
    }
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    if (auto Refusal =
            Prepare_Overlap_Grid(State_, Boxes(), Engine_Inputs(), Source_.Measured.get())) {
        Wait.reset();
        Refuse_Command(Refusal->Text, Refusal->Beep);
        return;
    }
    Refine_Grid_For_Save(State_, Slider1->value(), Opt_OVS[0]->isChecked(),
                         Current_Screen_Factors());
    // The hourglass stays until the export dialog is done.
    Services_.Export_Grid(State_, Screen_Twips(2000, 800));
}

Print_All_Rpts& Overlap::Print_Dialog() {
    if (Services_.Main != nullptr) {
        if (auto* Kept =
                Services_.Main->findChild<Print_All_Rpts*>(QString(), Qt::FindDirectChildrenOnly)) {
            return *Kept;
        }
        return *new Print_All_Rpts(State_, Services_.Main);
    }
    if (!Own_Print_Dialog_) {
        Own_Print_Dialog_ = std::make_unique<Print_All_Rpts>(State_);
    }
    return *Own_Print_Dialog_;
}

void Overlap::Print_Reports() {
    if (auto Refusal = Check_Spacing_Boxes(State_, Boxes())) {
        Refuse_Command(*Refusal, true);
        return;
    }
    Print_All_Rpts& Dialog = Print_Dialog();
    const std::int16_t Source = State_.Spacing.Data_Source;
    Dialog.setWindowTitle(Source == Source_Full_Grid ? QStringLiteral("Grid")
                                                     : QStringLiteral("Profile"));
    const Offered_Print_Boxes Offered = Offered_Overlap_Reports(Source, State_.Spacing.Spc_Type);
    Dialog.Chk_Profile->setEnabled(Offered.Profile);
    Dialog.Chk_Grid_List->setEnabled(Offered.Grid_List);
    Dialog.Chk_Densogram->setEnabled(Offered.Densogram);
    Dialog.Chk_Histogram->setEnabled(Offered.Histogram);
    Dialog.Chk_Sld_Window->setEnabled(Offered.Sld_Window);
    for (QCheckBox* Box : {Dialog.Chk_Profile, Dialog.Chk_Grid_List, Dialog.Chk_Grid_Part,
                           Dialog.Chk_Densogram, Dialog.Chk_Histogram, Dialog.Chk_Sld_Window}) {
        Box->setChecked(false);
    }

    // The run reads the window as it stands when Print is pressed.
    Dialog.Services.Read_Overlap = Live_Command_Inputs();
    const QString Title = windowTitle();
    const std::string Folder = State_.Shell.Cur_Dir;
    Dialog.Services.Make_Printer = [Make = Services_.Results.Make_Printer, Title, Folder] {
        return Make ? Make() : platform::Open_Printer(Title, QString::fromStdString(Folder));
    };
    Dialog.move(platform::Twips_To_Pixels(Screen_Twips(1300, 500)));
    platform::Ui().Run_Modal(Dialog);
}

void Overlap::Show_Multi_Spacing() {
    if (State_.Spacing.Spc_Type == Single_Head) {
        return;
    }
    if (State_.Spacing.Spc_Type == Double_Row) {
        // A Double Row search takes its offset from this window's box: a
        // value that leaving the box would refuse (pasted, never entered) is
        // refused here, before the dialog opens.  How it sits against the
        // distance between heads the search checks at every step.
        QLineEdit* Box = Txt_Spc_Param[3];
        const float V = Box_Number(Box->text().toStdString());
        std::optional<std::string> Refusal;
        if (V > Upper_Spacing_Limit(State_)) {
            Refusal = Upper_Limit_Message(State_);
        } else if (!(V >= 0)) {
            Refusal = Offset_Message();
        }
        if (Refusal) {
            Refuse_Spacing(3, *Refusal, true);
            Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
    }
    Multi_Spc_Params* Dialog = Multi_Dialog_.data();
    if (Dialog != nullptr && Dialog->Unloaded()) {
        Dialog = nullptr;
    }
    if (Dialog == nullptr && Services_.Main != nullptr) {
        // One dialog for the program.
        for (auto* Open : Services_.Main->findChildren<Multi_Spc_Params*>()) {
            if (!Open->Unloaded()) {
                Dialog = Open;
            }
        }
    }
    if (Dialog == nullptr) {
        Multi_Spc_Params_Services Services;
        Services.Main = Services_.Main;
        Services.Results = Services_.Results;
        Dialog = new Multi_Spc_Params(State_, Services);
        if (Services_.Main == nullptr) {
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    Multi_Dialog_ = Dialog;
    // The run reads this window as it stands when Calculate is pressed.
    Dialog->Services.Read_Overlap = Live_Command_Inputs();
    Dialog->Services.Results = Services_.Results;
    if (Dialog->Running()) {
        return;
    }

    const std::int16_t Type = State_.Spacing.Spc_Type;
    Dialog->Spc_Type = Type;
    Dialog->Chk_Iter->setEnabled(Type != Equilateral);
    auto Lbl = [Dialog](int K) { return Dialog->Lbl_Params[static_cast<std::size_t>(K)]; };
    auto Txt = [Dialog](int K) { return Dialog->Txt_Params[static_cast<std::size_t>(K)]; };
    if (Type == Single_Row) {
        Lbl(1)->setText(QStringLiteral("Starting &Pattern Width"));
        Lbl(4)->setText(QStringLiteral("I&ncrement for Pattern Width"));
        Lbl(7)->setText(QStringLiteral("Ending Patte&rn Width"));
    } else {
        Lbl(1)->setText(QStringLiteral("Starting Distance Between &Laterals"));
        Lbl(4)->setText(QStringLiteral("I&ncrement for Laterals"));
        Lbl(7)->setText(QStringLiteral("Ending Distance Between Late&rals"));
    }
    for (int K : {2, 5, 8}) {
        const bool On = Type == Offset || (K == 2 && Type == Double_Row);
        Lbl(K)->setEnabled(On);
        Txt(K + 1)->setEnabled(On);
    }
    for (int K : {1, 4, 7}) {
        Lbl(K)->setEnabled(Type != Equilateral);
        Txt(K + 1)->setEnabled(Type != Equilateral);
    }
    if (Type == Double_Row) {
        Lbl(2)->setText(QStringLiteral("&Pattern Width"));
    } else {
        Lbl(2)->setText(QStringLiteral("Starting &Offset Distance"));
        Lbl(5)->setText(QStringLiteral("I&ncrement for Offset"));
        Lbl(8)->setText(QStringLiteral("Endin&g Offset Distance"));
    }
    Dialog->Lbl_Radius->setText(
        QStringLiteral("Sprinkler Radius: ") +
        Q(Format_Pattern(State_.Profile.Radius_Throw, "##0") + State_.Units.Cur_Units.Dist_Mark));
    const std::string Name = Type == Offset && Chk_Offset->isChecked()
                                 ? std::string("Repeating Offset")
                                 : State_.Shell.Spc_Type_Names[static_cast<std::size_t>(Type)];
    Dialog->Frm_Layout->setTitle(Q(Name + " Spacing"));

    // Left 0, 500 twips down the main window's client area.
    if (Services_.Main != nullptr) {
        QMdiSubWindow* Sub = Services_.Main->Show_Child(Dialog);
        Sub->move(0, platform::Twips_To_Pixels_Y(500));
        Sub->adjustSize();
    } else {
        Dialog->move(0, platform::Twips_To_Pixels_Y(500));
        Dialog->show();
    }
    Dialog->raise();
}

Overlap_Command_Inputs Overlap::Command_Inputs() const {
    Overlap_Command_Inputs Command;
    Command.Boxes = Boxes();
    Command.Inputs = Engine_Inputs();
    Command.Slider = Slider1->value();
    Command.Source = Source_;
    return Command;
}

std::function<Overlap_Command_Inputs()> Overlap::Live_Command_Inputs() {
    QPointer<Overlap> Self(this);
    return [Self] { return Self.isNull() ? Overlap_Command_Inputs{} : Self->Command_Inputs(); };
}

void Overlap::Mnu_Icon_Click(int Index) {
    if (Services_.Main == nullptr) {
        return;
    }
    if (Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

} // namespace olpra
