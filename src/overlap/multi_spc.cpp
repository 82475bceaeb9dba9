/*
 * Builds and fills the results window of a multiple-spacing search. The constructor lays out the
 * toolbar, menus, graph, labels, column header and statistics list, and makes sure there is a
 * result row for every step. Show_Multi_Spc then opens the window and draws the curves and list
 * lines one step at a time, checking after each pass of the event loop that the window still
 * exists. Toolbar buttons reach their member procedures through one table of keys, while menu
 * items call the same procedures directly. Form_Deactivate and Form_Activate share Need_Restore:
 * leaving the window sets it, and the next activation copies the search's spacing inputs back into
 * the shared state and reloads its data.
 */
#include "overlap/multi_spc.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QToolBar>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/spacing_names.h"
#include "overlap/multi_spacing_graph.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/running_command.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// Pairs a button caption with the member it runs; the caption is also the key of Buttons and the
// text Toolbar_Action matches against.
struct Toolbar_Key {
    const char* Key;
    Multi_Spc::Procedure Action;
};

// The toolbar order. Key_Icon picks icons by position in this table (0 and 2 copy, 1 and 3 print,
// 4 grid, 5 histogram), so a reordering must be mirrored there.
const std::array<Toolbar_Key, 6>& Toolbar_Keys() {
    static const std::array<Toolbar_Key, 6> Keys = {{
        {"Copy Stats to Clipboard", &Multi_Spc::Copy_Stats},
        {"Print Stats", &Multi_Spc::Print_Stats},
        {"Copy Graph to Clipboard", &Multi_Spc::Copy_Graph},
        {"Print Graph", &Multi_Spc::Print_Graph},
        {"Densogram", &Multi_Spc::Densogram},
        {"Histogram", &Multi_Spc::Histogram},
    }};
    return Keys;
}

// A histogram's bars, for its toolbar button.
QIcon Histogram_Icon() {
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setPen(QColor(40, 60, 90));
    P.setBrush(QColor(90, 140, 220));
    // Bars are 3 pixels wide, one every 4 pixels from x=3, so the last one (K=4) spans x=19..21
    // and stays inside the 24-pixel pixmap. All bars stand on y=21, the baseline drawn below.
    const std::array<int, 5> Heights = {6, 12, 17, 10, 4};
    for (std::size_t K = 0; K < Heights.size(); ++K) {
        const int X = 3 + 4 * static_cast<int>(K);
        // For example, K=2 gives X=11, a top edge at 21-17=4 and a height of 17.
        P.drawRect(X, 21 - Heights[K], 3, Heights[K]);
    }
    P.drawLine(2, 21, 22, 21);
    return QIcon(Pix);
}

QIcon Key_Icon(std::size_t Index) {
    switch (Index) {
    case 0:
    case 2:
        return Result_Button_Icon(Result_Icon::Copy);
    case 1:
    case 3:
        return Result_Button_Icon(Result_Icon::Print);
    case 4:
        return Result_Button_Icon(Result_Icon::Grid);
    default:
        return Histogram_Icon();
    }
}

// Arial 8.25 point, not bold: set explicitly, or a control would take the
// window's bold from its parent.
QFont Arial_8() {
    QFont Font(QStringLiteral("Arial"));
    Font.setPointSizeF(8.25);
    Font.setBold(false);
    return Font;
}

// The dialog base unit over 8: the pixels of one horizontal dialog unit of
// the system font, 1 on a screen of 96 dots per inch.
double Dialog_Unit() {
    // At 144 dpi this gives 1.5 pixels per unit; the header positions in dialog units are
    // multiplied by it.
    return platform::Metrics().Dpi_X / 96.0;
}

} // namespace

Multi_Spc::Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search_In,
                     QWidget* Parent)
    : Mdi_Form(Parent), Search(std::move(Search_In)), State_(State),
      Services_(std::move(Services)) {
    // The window's own font is bold; controls that take Arial_8 reset bold explicitly.
    QFont Own_Font = Arial_8();
    Own_Font.setBold(true);
    setFont(Own_Font);
    Build_Toolbar();
    Build_Menus();
    Build_Controls();
    // The rows of every step, row 0 unused.
    if (Search.Results.size() < static_cast<std::size_t>(Search.Step_Count) + 1) {
        // The vector only ever grows. Show_Multi_Spc reads Results[Step] for Step 1..Step_Count,
        // so a Step_Count of 10 needs 11 rows.
        Search.Results.resize(static_cast<std::size_t>(Search.Step_Count) + 1);
    }
    // The first activation after construction reloads nothing; a reload happens only after a
    // deactivation has set the flag.
    Need_Restore = false;

    // The column header, kept in its picture.
    const double U = Dialog_Unit();
    Pic_label->Scale_Pixels();
    Pic_label->Set_Font_Name(QStringLiteral("Arial"));
    Pic_label->Set_Font_Size(8.25);
    Pic_label->Set_Font_Bold(true);
    // The header changes with the SC window percentage; each text is printed on the first line at
    // its dialog-unit column converted to pixels.
    for (const MS_Header_Text& H : MS_Header(Search.Context.SC_Window_Pct)) {
        Pic_label->Set_Current(U * H.Units, 0);
        Pic_label->Print(QString::fromStdString(H.Text), false);
    }
}

Multi_Spc::~Multi_Spc() = default;

void Multi_Spc::Build_Toolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    const auto& Keys = Toolbar_Keys();
    for (std::size_t K = 0; K < Keys.size(); ++K) {
        const QString Key = QString::fromLatin1(Keys[K].Key);
        // K indexes the key table, so Key_Icon(K) matches the caption.
        QAction* A = Toolbar1->addAction(Key_Icon(K), Key);
        A->setToolTip(Key);
        A->setData(Key);
        Buttons[Key] = A;
        // Key is captured by value, and the click dispatches through Toolbar_Action's lookup by
        // caption.
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
    Toolbar1->move(0, 0);
    Toolbar1->adjustSize();
}

void Multi_Spc::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    Mnu_Spacing = Bar->addMenu(QStringLiteral("&Spacings"));
    Mnu_Prnt_Gr = Mnu_Spacing->addAction(QStringLiteral("Print &Graph"));
    Mnu_Prnt_Gr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Prt_Stats = Mnu_Spacing->addAction(QStringLiteral("Print &Stats"));
    Mnu_Cpy_Gr = Mnu_Spacing->addAction(QStringLiteral("Copy G&raph"));
    Mnu_Cpy_Gr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Mnu_Cpy_Stats = Mnu_Spacing->addAction(QStringLiteral("Copy S&tats"));
    Mnu_Spacing->addSeparator();
    Mnu_Close = Mnu_Spacing->addAction(QStringLiteral("&Close"));
    connect(Mnu_Prnt_Gr, &QAction::triggered, this, [this] { Print_Graph(); });
    connect(Mnu_Prt_Stats, &QAction::triggered, this, [this] { Print_Stats(); });
    connect(Mnu_Cpy_Gr, &QAction::triggered, this, [this] { Copy_Graph(); });
    connect(Mnu_Cpy_Stats, &QAction::triggered, this, [this] { Copy_Stats(); });
    connect(Mnu_Close, &QAction::triggered, this, [this] { Close_Result_Window(*this); });
    // The window menu's arrange items report index 0..3 to Mnu_Arr_Click.
    Mnu_Window = Add_Window_Menu(Bar, Services_.Main, Mnu_Arr, [this](int I) { Mnu_Arr_Click(I); });
}

void Multi_Spc::Build_Controls() {
    Pic_Graph = new platform::Picture_Box(this);
    Pic_Graph->Back_Color = Qt::white;
    // Positions and sizes are given in twips and converted to pixels by Twips_Rect.
    const QRect Graph = Twips_Rect(120, 600, 7815, 4335);
    Pic_Graph->move(Graph.topLeft());
    Pic_Graph->Set_Size(Graph.size());
    Pic_Graph->Cls();

    Lbl_Spc_Type = new QLabel(this);
    Lbl_Spc_Type->setFont(Arial_8());
    Lbl_Spc_Type->setGeometry(Twips_Rect(120, 5040, 2655, 255));
    Lbl_Best_Spc = new QLabel(this);
    Lbl_Best_Spc->setFont(Arial_8());
    Lbl_Best_Spc->setGeometry(Twips_Rect(3000, 5040, 4935, 255));

    Pic_label = new platform::Picture_Box(this);
    Pic_label->Back_Color = QColor(192, 192, 192);
    const QRect Label = Twips_Rect(0, 5400, 7935, 255);
    Pic_label->move(Label.topLeft());
    Pic_label->Set_Size(Label.size());
    Pic_label->Cls();

    Lst_Stats = new QListWidget(this);
    Lst_Stats->setFont(Arial_8());
    Lst_Stats->setGeometry(Twips_Rect(120, 5640, 7815, 900));
    Lst_Stats->setToolTip(QStringLiteral("Double click for densogram"));
    Lst_Stats->setUniformItemSizes(true);
    double Avg = State_.Shell.Avg_Char_Width;
    // The negated test also catches NaN. The fallback is the average advance of the 52 letters in
    // the list's own font.
    if (!(Avg > 0)) {
        const QString Letters =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        Avg = QFontMetricsF(Lst_Stats->font()).horizontalAdvance(Letters) / 52.0;
    }
    // The list's tab stops are placed in pixels from that average character width.
    Lst_Stats->setItemDelegate(new Tab_Stop_Delegate(MS_Tab_Stops_Px(Avg), Lst_Stats));
    connect(Lst_Stats, &QListWidget::itemDoubleClicked, this, [this] { Lst_Stats_DblClick(); });
}

void Multi_Spc::Form_Activate() {
    if (!Need_Restore) {
        return;
    }
    // Cleared whatever the reading gives, so that a file gone for good is
    // reported once per activation, not on every later one too.
    Need_Restore = false;
    const Overlap_Context& C = Search.Context;
    Spacing_Inputs& S = State_.Spacing;
    // The shared spacing inputs are set to the search's snapshot before the reload, so the shared
    // state matches what the rows were computed from.
    S.Spc_Type = C.Spc_Type;
    S.Lat_Spc = C.Lat_Spc;
    S.Head_Spc = C.Head_Spc;
    S.Offset_Dist = C.Offset_Dist;
    S.Data_Source = C.Source_Kind;
    // The reload writes into a copy; Search.Source is replaced only when no error is reported, so
    // a failure leaves the window's source as it was.
    Overlap_Source Source = Search.Source;
    std::optional<std::string> Error = Reload_Source(State_, Source, Services_.Read_Grid);
    // The assumed arc is applied only to profile sources, only with a nonzero arc, and only after
    // a successful reload.
    if (!Error && Source.Kind == Source_Profile && C.Assumed_Arc != 0) {
        Error = Apply_Assumed_Arc(State_.Cur_Test, State_.Profile, C.Assumed_Arc);
    }
    if (Error) {
        platform::Ui().Message(QString::fromStdString(*Error), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    // Every row was computed from the grid kept when the search began: a
    // grid file changed on disk since gives way to it, as the views of the
    // rows do.
    if (Source.Kind == Source_Full_Grid && Search.Source.Measured) {
        Source.Measured = Search.Source.Measured;
    }
    Search.Source = std::move(Source);
}

void Multi_Spc::Form_Deactivate() {
    Need_Restore = true;
}

void Multi_Spc::Lst_Stats_DblClick() {
    Densogram();
}

Multi_Spc::Procedure Multi_Spc::Toolbar_Action(const QString& Key) {
    for (const Toolbar_Key& K : Toolbar_Keys()) {
        // The comparison is exact and case-sensitive against the Latin-1 caption.
        if (Key == QLatin1String(K.Key)) {
            return K.Action;
        }
    }
    return nullptr;
}

void Multi_Spc::Toolbar1_ButtonClick(const QString& Key) {
    // An unknown key gives null, and the click then does nothing.
    if (const Procedure Action = Toolbar_Action(Key)) {
        (this->*Action)();
    }
}

void Multi_Spc::Mnu_Arr_Click(int Index) {
    // Clicks without a main window, or with an index outside 0..3, are ignored. The index selects
    // the arrangement code.
    if (Services_.Main != nullptr && Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

Multi_Spc* Show_Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search) {
    // Main is read before Services is moved into the form.
    platform::Mdi_Main_Window* Main = Services.Main;
    auto* Form = new Multi_Spc(State, std::move(Services), std::move(Search));
    // R refers to the form's own copy of the search and is valid only while Form exists.
    const Multi_Spc_Search& R = Form->Search;
    const int Steps = R.Step_Count;
    const std::int16_t Type = R.Walk.Spc_Type;
    // There is one spacing per step, and step Step uses Walk[Step-1].
    const std::vector<MS_Spacing> Walk = MS_Walk(R.Walk, Steps);

    Form->setWindowTitle(MS_Caption(State, R));
    const QSize Size(platform::Twips_To_Pixels_X(8205), platform::Twips_To_Pixels_Y(7170));

    MS_Graph_Frame Frame;
    Frame.Steps = Steps;
    // With an empty walk the frame keeps its default first and last labels.
    if (!Walk.empty()) {
        Frame.First_Label = MS_Spacing_Text(Walk.front(), Type);
        Frame.Last_Label = MS_Spacing_Text(Walk.back(), Type);
    }
    Frame.SC_Pct = R.Context.SC_Window_Pct;
    Frame.Body_Font = QString::fromStdString(State.Settings.Body_Font);
    Draw_MS_Graph_Frame(*Form->Pic_Graph, Frame);
    Form->Lbl_Spc_Type->setText(
        QString::fromStdString(Spc_Type_Name(Type, R.Context.Repeat_Offset)) +
        QStringLiteral(" Spacing"));

    if (Main != nullptr) {
        // The frame returned by Show_Child is placed at the origin of the MDI area with the fixed
        // size.
        QMdiSubWindow* Sub = Main->Show_Child(Form);
        Sub->setGeometry(QRect(QPoint(0, 0), Size));
    } else {
        Form->resize(Size);
        Form->show();
    }
    // Alive becomes null if the form is destroyed during processEvents; the loop then stops and
    // the function returns nullptr.
    QPointer<Multi_Spc> Alive(Form);
    // Nothing else starts or closes while the curves are drawn.
    const platform::Running_Command Running(Form);
    // Lets the window paint before drawing starts, without accepting user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();

    // The curves and the list, step by step; the window shows them as they
    // come, repainted now and then rather than at every step.
    const std::string& Depth_Format = State.Units.Cur_Units.Depth_Format;
    std::vector<std::string> Lines;
    Lines.reserve(Walk.size());
    QElapsedTimer Since_Repaint;
    Since_Repaint.start();
    // Steps run from 1 to Steps inclusive, matching the row layout in which row 0 is unused.
    for (int Step = 1; Step <= Steps && Alive; ++Step) {
        Draw_MS_Segments(*Form->Pic_Graph, R.Results, Step);
        Lines.push_back(MS_List_Line(
            R.Results[static_cast<std::size_t>(Step)],
            MS_Spacing_Text(Walk[static_cast<std::size_t>(Step - 1)], Type), Depth_Format));
        Form->Lst_Stats->addItem(QString::fromStdString(Lines.back()));
        // Events are processed about once every 50 ms. With steps of 10 ms each, the window
        // repaints about every fifth step.
        if (Since_Repaint.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            Since_Repaint.restart();
        }
    }
    // The wait cursor ends before the liveness check, so it is restored whether or not the window
    // survived.
    Wait.reset();
    if (!Alive) {
        return nullptr;
    }
    // The best spacing is written only once all lines exist, since its text is built from
    // Best_Step and the collected lines.
    Form->Lbl_Best_Spc->setText(QString::fromStdString(MS_Best_Text(R.Best_Step, Lines)));
    return Form;
}

} // namespace olpra
