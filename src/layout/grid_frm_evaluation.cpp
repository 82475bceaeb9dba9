// The layout window's evaluation: "Show densogram" and its slider, the
// densogram view's paint, grid toggle and copy, the scheduling coefficient
// and the comparison entry.
#include <QAction>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLatin1Char>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "comparison/compare_list.h"
#include "layout/grid_frm.h"
#include "layout/layout_canvas.h"
#include "layout/layout_messages.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "layout/layout_records.h"
#include "layout_eval/coverage_fill.h"
#include "layout_eval/layout_densogram.h"
#include "layout_eval/layout_evaluation.h"
#include "layout_eval/sc_frm.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/running_command.h"

namespace olpra {

namespace {

// A comparison file keeps a text's length in 16 bits.
constexpr std::size_t Max_Description_Bytes = 32767;

// The comparison entry of the evaluated layout: its extent and SC window in
// the units its results were computed in, its SC to two decimals.
Compare_Entry Layout_Compare_Entry(const Layout_State& L, const std::string& Description) {
    const Unit_Set& Units = L.Result_Units;
    const float Unit = L.Unit_Length * Units.Layout_Factor;
    std::string Area_Unit = Units.Dist_Unit;
    const auto Blank = [](char C) { return C == ' '; };
    while (!Area_Unit.empty() && Blank(Area_Unit.front())) {
        Area_Unit.erase(Area_Unit.begin());
    }
    while (!Area_Unit.empty() && Blank(Area_Unit.back())) {
        Area_Unit.pop_back();
    }
    Compare_Entry Entry;
    Entry.SC = static_cast<float>(Leading_Number(Format_Pattern(L.Results.Stat_SC, "#0.00")));
    Entry.System_Type = Layout_System_Type;
    Entry.SC_Window_Text =
        " (" + Format_Pattern(L.Results.Lay_SC_Area, "#0.0") + " SQ " + Area_Unit + ")";
    Entry.Description = Description;
    Entry.Spacing_Text =
        Format_Pattern(static_cast<float>(L.Lay_Width) * Unit, "###0.0") + Units.Dist_Mark + " x " +
        Format_Pattern(static_cast<float>(L.Lay_Height) * Unit, "###0.0") + Units.Dist_Mark;
    return Entry;
}

// The densogram's margin in layout units and the canvas's place in the
// window while the view is shown.
constexpr std::int16_t Densogram_Border = 5;
constexpr int Densogram_Top = 53;

// The rate table's columns: 600 twips.
constexpr int Rate_Column_Width = 40;

// The count-down label repaints at most this often (milliseconds).
constexpr qint64 Progress_Interval = 50;

// The legend's boxes in pixels: three columns of fifteen.
constexpr int Legend_Box_Width = 44;
constexpr int Legend_Box_Height = 18;

const QColor Grey(128, 128, 128);
const QColor Green(0, 128, 0);

// Lets the labels just set repaint.
void Let_Repaint() {
    QCoreApplication::processEvents();
}

// Tells the user why the fill stopped: the failure's own text, then the
// data file and the reason with what to do about it.
void Show_Fill_Failure(const Fill_Outcome& Out, const Layout_State& L) {
    QString Text = QString::fromStdString(Cp1252_To_Utf8(Out.Message));
    QStringList More;
    if (Out.Failed_Head >= 1 && Out.Failed_Head <= L.Lay_Head_Count()) {
        More << QStringLiteral("Stopped at ") +
                    QString::fromStdString(Head_Name(
                        Out.Failed_Head, L.Lay_Heads[static_cast<std::size_t>(Out.Failed_Head)])) +
                    QLatin1Char('.');
    }
    if (Out.Failure != Fill_Failure::Bad_File && !Out.File.empty()) {
        More << QStringLiteral("File: ") + QString::fromStdString(Out.File);
    }
    if (!Out.Reason.empty()) {
        More << QString::fromStdString(Out.Reason);
    }
    if (!More.isEmpty()) {
        Text +=
            (Text.isEmpty() ? QString() : QStringLiteral("\n\n")) + More.join(QLatin1Char('\n'));
    }
    switch (Out.Failure) {
    case Fill_Failure::None:
        break;
    case Fill_Failure::Grid_Refused:
        // As the grid reader tells it everywhere: a second beep for a file
        // that is no grid file at all.
        platform::Ui().Beep();
        if (Out.Damaged) {
            platform::Ui().Beep();
        }
        platform::Ui().Message(Text, QStringLiteral("Olpra"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        break;
    case Fill_Failure::Bad_File:
        Layout_Warning(Text);
        break;
    case Fill_Failure::Invalid_Data:
        platform::Ui().Beep();
        platform::Ui().Message(Text, QStringLiteral("OLPRA"), platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK);
        break;
    }
}

} // namespace

// Every command of the window is off while the evaluation runs: it lets
// the window's events run to repaint its labels, and nothing may change
// the layout or start another evaluation meanwhile.  No other window takes
// input either, and closing the window or the main window waits for the
// evaluation's end.
class Grid_Frm::Evaluation_Lock {
public:
    explicit Evaluation_Lock(Grid_Frm& F) : F_(F), Running_(&F) {
        F_.Evaluating_ = true;
        F_.setEnabled(false);
        if (QMenuBar* Bar = F_.Menu_Bar()) {
            Bar->setEnabled(false);
        }
    }
    ~Evaluation_Lock() {
        if (QMenuBar* Bar = F_.Menu_Bar()) {
            Bar->setEnabled(true);
        }
        F_.setEnabled(true);
        F_.Evaluating_ = false;
    }
    Evaluation_Lock(const Evaluation_Lock&) = delete;
    Evaluation_Lock& operator=(const Evaluation_Lock&) = delete;

private:
    Grid_Frm& F_;
    const platform::Running_Command Running_;
};

void Grid_Frm::Cmd_Close_Click() {
    Layout_State& L = Lay();
    if (Evaluating_ || !L.Layout_Open) {
        return;
    }
    const Evaluation_Lock Lock(*this);
    const bool Rebuild = L.Dens_View;
    // An SC computed for the view stays in force through a rebuild.
    const Layout_Results Before = L.Results;

    Grid_APR->hide();
    L.Dens_View = true;
    setCursor(Qt::WaitCursor);
    for (QWidget* W : Pic_Gray) {
        W->hide();
    }
    VScroll1->hide();
    HScroll1->hide();
    for (QToolButton* Tool : Img_Tools) {
        Tool->hide();
    }
    Cmd_Clear->hide();
    Cmd_Close->hide();
    Mnu_Anchor->setVisible(false);
    Mnu_Done->setVisible(false);
    // The strip's buttons from the left: print, SC, grid, compare.
    Cmd_Clear->move(0, Cmd_Clear->y());
    Cmd_SC->move(Cmd_Clear->width(), Cmd_SC->y());
    Cmd_Grid->move(Cmd_SC->x() + Cmd_SC->width(), Cmd_Grid->y());
    Cmd_Compare->move(Cmd_Grid->x() + Cmd_Grid->width(), Cmd_Compare->y());
    // Clear becomes the print command.
    Cmd_Clear->setProperty("Tag", QStringLiteral("1"));
    Mnu_Clear->setText(QStringLiteral("&Print"));
    Cmd_Clear->setIcon(Img_Button[3]);
    Cmd_Clear->setToolTip(QStringLiteral("Print reports"));
    Cmd_Spr->hide();
    Mnu_Draw_Spr->setVisible(false);
    Mnu_Fill->menuAction()->setVisible(false);
    Mnu_Tool->menuAction()->setVisible(false);
    Mnu_Edit->menuAction()->setVisible(false);
    Pic_XY->hide();
    Pic_Grid->hide();
    Place_Status_Labels();
    Let_Repaint();

    // The densogram's own size; the layout keeps its point size for Backup
    // and for its file.
    if (!Rebuild) {
        L.Set_Point_Size = L.Point_Size;
    }
    L.Point_Size = Densogram_Point_Size(Slider1->value());
    L.Border_Units = Densogram_Border;

    platform::Picture_Box& C = *Pic_Grid;
    const double B = L.Border_Units;
    C.Set_Size(QSize(static_cast<int>((2 * B + L.Lay_Width) * L.Point_Size),
                     static_cast<int>((2 * B + L.Lay_Height) * L.Point_Size)));
    Canvas_Left = Densogram_Left;
    Canvas_Top = Densogram_Top;
    C.move(Densogram_Left, Densogram_Top);
    Set_Layout_Scale(C, L);
    C.Auto_Redraw = true;
    C.Refresh();
    C.Filled_Box(-2 * B, -2 * B, L.Lay_Width + B, L.Lay_Height + B, Qt::white);

    setCursor(Qt::WaitCursor);
    Lbl_Xy[4]->setText(QStringLiteral("Filling Grid..."));
    Let_Repaint();
    if (!Has_Irrigated_Cells(L)) {
        L.Lay_Cancel = true;
        Clear_Layout_Results(L);
        unsetCursor();
        // The layout comes back to be mended.
        Leave_Densogram();
        Layout_Warning("No irrigated area to evaluate");
        return;
    }
    // Every head's record is read by its number: it must still be the test
    // the head was placed with.  Checked before the sort, a refusal numbers
    // the heads as the other messages did.
    if (const std::vector<Head_Data_Problem> Problems = Check_Head_Data(L); !Problems.empty()) {
        L.Lay_Cancel = true;
        Clear_Layout_Results(L);
        unsetCursor();
        Leave_Densogram();
        L.Lay_Cancel = true;
        Layout_Warning(QString::fromStdString(Head_Data_Message(L, Problems)));
        return;
    }
    Sort_Heads_By_File(L);
    Fill_Inputs In;
    In.Data_Folder = L.Lay_Dir;
    In.Unit_System = L.Lay_Unit_System;
    In.User_Created_Tag = State().Shell.User_Created_Tag;
    QElapsedTimer Since_Repaint;
    In.Progress = [this, &Since_Repaint](int Remaining) {
        Lbl_Xy[4]->setText(QStringLiteral("Sprinklers Remaining: ") + QString::number(Remaining));
        if (!Since_Repaint.isValid() || Since_Repaint.elapsed() >= Progress_Interval) {
            Let_Repaint();
            Since_Repaint.start();
        }
    };
    const Fill_Outcome Filled = Fill_Layout_Grid(L, In);
    if (L.Lay_Cancel || Filled.Failure != Fill_Failure::None) {
        // The layout comes back on screen, in its placing phase, for the
        // user to mend what the message names.  Nothing prints the figures
        // of an earlier run meanwhile.
        L.Lay_Cancel = true;
        Clear_Layout_Results(L);
        unsetCursor();
        Leave_Densogram();
        L.Lay_Cancel = true;
        Show_Fill_Failure(Filled, L);
        return;
    }

    Lbl_Xy[4]->setText(QStringLiteral("Calculating Stats..."));
    Let_Repaint();
    Calc_Layout_Results(L, Own_Unit_Set());
    if (Rebuild && Before.Stat_SC >= 0) {
        Calc_Layout_SC_Results(L, Before.SC_Typed_Area);
    }

    Lbl_Xy[4]->setText(QStringLiteral("Creating Densogram..."));
    Let_Repaint();
    Draw_Densogram();
    Draw_Densogram_Frame();

    unsetCursor();
    C.Auto_Redraw = false;
    Form_Resize();
    Apply_Phase(static_cast<int>(Layout_Phase::Densogram));
    Pic_Grid->show();
    Place_Legend();
    Lbl_Xy[4]->setText(QString::fromStdString(Uniformity_Text(L.Results)));
    Lbl_Xy[1]->setText(
        QString::fromStdString(Cp1252_To_Utf8(Rate_Text(L.Results, L.Result_Units))));
    Lbl_Xy[1]->show();
    C.Refresh();
    Pic_Grid_Paint();
}

void Grid_Frm::Draw_Densogram_Frame() {
    Layout_State& L = Lay();
    platform::Picture_Box& C = *Pic_Grid;
    Set_Layout_Scale(C, L);
    C.Draw_Style = platform::Line_Style::Solid;
    const double B = L.Border_Units;
    const double W = L.Lay_Width;
    const double H = L.Lay_Height;
    // The margins cover the outer halves of the edge cells.
    C.Filled_Box(-B, -B, 0, H + B, Grey);
    C.Filled_Box(-B, -B, W + B, 0, Grey);
    C.Filled_Box(W, -B, W + B, H + B, Grey);
    C.Filled_Box(-B, H, W + B, H + B, Grey);
    Draw_Polygons();
    C.Fill_Color = Green;
    C.Fill_Style = platform::Fill_Mode::Solid;
    for (int K = 1; K <= L.Lay_Head_Count(); ++K) {
        const Layout_Sprinkler& Head = L.Lay_Heads[static_cast<std::size_t>(K)];
        C.Circle(Head.X, Head.Y, 0.5, Green);
    }
    C.Fill_Color = Qt::white;
    C.Fill_Style = platform::Fill_Mode::Transparent;
}

void Grid_Frm::Place_Legend() {
    if (Pic_Clrs->isHidden()) {
        return;
    }
    // Beside the canvas when it fits, else at the window's right edge.
    const int Right_Edge = width() - VScroll1->width() - 4;
    const int Beside = Pic_Grid->x() + Pic_Grid->width() + 10;
    Pic_Clrs->move(std::max(0, std::min(Beside, Right_Edge - Pic_Clrs->width())), Densogram_Top);
    Pic_Clrs->raise();
}

void Grid_Frm::Place_Status_Labels() {
    // The strip's "x" stands at its right end, but never over a button, box
    // or slider of the phase shown: in a narrow window it stays right of
    // them, where the window may cut it off (the menu closes the layout
    // too).
    if (Cmd_X != nullptr) {
        int Controls_End = 0;
        for (QObject* Child : Pic_ToolBar->children()) {
            auto* W = qobject_cast<QWidget*>(Child);
            if (W == nullptr || W == Cmd_X || qobject_cast<QLabel*>(W) != nullptr ||
                W->isHidden()) {
                continue;
            }
            Controls_End = std::max(Controls_End, W->geometry().right() + 1);
        }
        Cmd_X->move(std::max(Pic_ToolBar->width() - 20, Controls_End + 4), Cmd_X->y());
    }
    // The labels end before the strip's "x": a text longer than its place
    // ends elided, never drawn over the strip's boxes and buttons.
    const int Right = (Cmd_X != nullptr ? Cmd_X->x() : Pic_ToolBar->width()) - 4;
    const auto Fit = [Right](QLabel* Label, int Left, int Width) {
        Label->setGeometry(Left, 4, std::max(0, std::min(Width, Right - Left)), 16);
    };
    if (Lay().Dens_View) {
        // The view's strip holds only its buttons and the slider: the
        // labels follow the slider.
        const int Left = Slider1->geometry().right() + 12;
        Fit(Lbl_Xy[4], Left, 200);
        Fit(Lbl_Xy[1], Left + 208, 360);
    } else {
        Fit(Lbl_Grid, Pic_XY->geometry().right() + 8, 220);
        Fit(Lbl_Xy[4], Lbl_Grid->geometry().right() + 8, 420);
        Fit(Lbl_Xy[1], Lbl_Xy[4]->geometry().right() + 8, 200);
    }
}

void Grid_Frm::Slider1_Click() {
    Slider1->setEnabled(false);
    Cmd_Close_Click();
    Slider1->setEnabled(true);
}

void Grid_Frm::Slider1_Scroll() {
    const QString Tip = QString::fromStdString(Slider_Tip(Slider1->value()));
    Slider1->setProperty("Text", Tip);
    if (Slider1->isVisible()) {
        QToolTip::showText(QCursor::pos(), Tip, Slider1);
    }
}

void Grid_Frm::Cmd_SC_Click() {
    Layout_State& L = Lay();
    if (!L.Dens_View || !L.Layout_Open || Evaluating_ || !Has_Layout_Results(L)) {
        return;
    }
    L.Lay_Cancel = false;
    const std::optional<float> Area =
        Ask_SC_Window(L.Lay_Unit_System, L.Lay_Width, L.Lay_Height, this);
    if (!Area) {
        // Closed without OK: the SC, its windows and the label stay.
        L.Lay_Cancel = true;
        return;
    }
    // The search repaints its label as Done's evaluation does, under the
    // same lock.
    const Evaluation_Lock Lock(*this);
    // The earlier windows lie on the transient layer, over the densogram.
    Pic_Grid->Refresh();
    setCursor(Qt::WaitCursor);
    Lbl_Xy[4]->setText(QStringLiteral("Calculating SC..."));
    Let_Repaint();
    Calc_Layout_SC_Results(L, *Area);
    unsetCursor();
    Pic_Grid_Paint();
    Lbl_Xy[4]->setText(QString::fromStdString(SC_Status_Text(L.Results)));
    // A search that found no window inside the area gives no SC to compare:
    // the layout is offered only with one, and an earlier offer goes.
    Cmd_Compare->setVisible(L.Results.Stat_SC > 0);
}

void Grid_Frm::Cmd_Grid_Click() {
    if (!Grid_APR->isHidden()) {
        Grid_APR->hide();
        Cmd_Grid->setToolTip(QStringLiteral("Show Grid"));
        Pic_Grid->show();
        Pic_Grid->Refresh();
        Pic_Grid_Paint();
    } else {
        Pic_Grid->hide();
        Cmd_Grid->setToolTip(QStringLiteral("Hide Grid"));
        Rate_Table().show();
    }
}

void Grid_Frm::Pic_Grid_Paint() {
    const Layout_State& L = Lay();
    if (!L.Dens_View || !(L.Results.Stat_SC >= 1)) {
        return;
    }
    platform::Picture_Box& C = *Pic_Grid;
    const bool Was = C.Auto_Redraw;
    C.Auto_Redraw = false;
    Set_Layout_Scale(C, L);
    Draw_SC_Boxes(C, L.Results);
    C.Auto_Redraw = Was;
}

void Grid_Frm::Draw_Densogram() {
    Layout_State& L = Lay();
    const Unit_Set& Units = L.Result_Units;

    // The cells, in pixels.
    platform::Picture_Box& C = *Pic_Grid;
    C.Scale_Pixels();
    const bool Multi = State().Settings.Dens_Multi;
    const Dens_Palette_Colours& Palette = State().Shell.Dens_Palette;
    Draw_Densogram_Cells(C, L, Units, Multi, Palette);

    Legend_Drawn_ = Multi;
    if (!Multi) {
        Pic_Clrs->hide();
    }
    if (Multi) {
        Pic_Clrs->Set_Size(QSize(3 * Legend_Box_Width + 1, 15 * Legend_Box_Height + 1));
        Pic_Clrs->Auto_Redraw = true;
        Pic_Clrs->Scale_Default();
        Pic_Clrs->Cls();
        Pic_Clrs->Scale_Corners(0, 0, 3, 15);
        Draw_Densogram_Legend(*Pic_Clrs, Units, Palette);
        Pic_Clrs->show();
    }
}

QTableWidget& Grid_Frm::Rate_Table() {
    const Layout_State& L = Lay();
    const bool Current = Rate_Table_Shows_ && Rate_Table_Shows_->Width == L.Lay_Width &&
                         Rate_Table_Shows_->Height == L.Lay_Height &&
                         Rate_Table_Shows_->Units == L.Result_Units &&
                         Rate_Table_Shows_->Cells == L.Cell_Map;
    if (!Current) {
        Fill_Rate_Table();
    }
    return *Grid_APR;
}

void Grid_Frm::Fill_Rate_Table() {
    const Layout_State& L = Lay();
    const Unit_Set& Units = L.Result_Units;
    const auto W = static_cast<int>(L.Lay_Width);
    const auto H = static_cast<int>(L.Lay_Height);

    // Row 0 and column 0 are the headings.
    Grid_APR->setUpdatesEnabled(false);
    Grid_APR->clear();
    Grid_APR->horizontalHeader()->hide();
    Grid_APR->verticalHeader()->hide();
    Grid_APR->setRowCount(H + 1);
    Grid_APR->setColumnCount(W + 1);
    QFont Plain = Grid_APR->font();
    Plain.setBold(false);
    Grid_APR->setFont(Plain);
    Grid_APR->horizontalHeader()->setDefaultSectionSize(Rate_Column_Width);
    const QBrush Heading_Back(QColor(192, 192, 192));
    for (int Y = 1; Y <= H; ++Y) {
        for (int X = 1; X <= W; ++X) {
            const std::int16_t V = L.Cell_Map(X, Y);
            auto* Item = new QTableWidgetItem(
                QString::fromStdString(Cp1252_To_Utf8(Rate_Cell_Text(V, Units))));
            Item->setTextAlignment(V < 0 ? (Qt::AlignHCenter | Qt::AlignTop)
                                         : (Qt::AlignRight | Qt::AlignVCenter));
            Grid_APR->setItem(Y, X, Item);
        }
    }
    const auto Heading = [&](int Row, int Column, int Number) {
        auto* Item = new QTableWidgetItem(Number > 0 ? QString::number(Number) : QString());
        Item->setTextAlignment(Qt::AlignCenter);
        Item->setBackground(Heading_Back);
        Item->setFlags(Qt::ItemIsEnabled);
        Grid_APR->setItem(Row, Column, Item);
    };
    Heading(0, 0, 0);
    for (int Y = 1; Y <= H; ++Y) {
        Heading(Y, 0, Y);
    }
    for (int X = 1; X <= W; ++X) {
        Heading(0, X, X);
    }
    Grid_APR->setUpdatesEnabled(true);
    Rate_Table_Shows_ = Rate_Table_Source{L.Lay_Width, L.Lay_Height, L.Cell_Map, Units};
}

void Grid_Frm::Copy_Densogram() {
    Layout_State& L = Lay();
    if (!L.Dens_View || !L.Layout_Open || Evaluating_ || !Has_Layout_Results(L)) {
        return;
    }
    platform::Picture_Box& C = *Pic_Grid;
    // The windows go into the stored image, which is what is copied.
    C.Auto_Redraw = true;
    if (L.Results.Stat_SC >= 1) {
        Set_Layout_Scale(C, L);
        Draw_SC_Boxes(C, L.Results);
    }
    C.Draw_Width = 1;
    // The view is frozen from now on, as after printing.
    Cmd_SC->hide();
    Cmd_Grid->hide();
    Slider1->hide();
    Cmd_Compare->hide();
    Mnu_SC->setVisible(false);
    const QImage& Image = C.Image();
    platform::Copy_Image_To_Clipboard(
        Image.copy(0, 0, std::max(1, Image.width() - 1), std::max(1, Image.height() - 1)));
    C.Auto_Redraw = false;
}

void Grid_Frm::Cmd_Compare_Click() {
    const Layout_State& L = Lay();
    // Only the densogram view with a computed SC offers the layout.
    if (!L.Dens_View || !L.Layout_Open || Cmd_Compare->isHidden()) {
        return;
    }
    const std::optional<QString> Typed =
        platform::Ui().Input(QStringLiteral("Enter a Description"), QStringLiteral("OLPRA"),
                             QString::fromStdString(L.Layout_File));
    if (!Typed || Typed->isEmpty()) {
        return;
    }
    const std::string Description = Utf8_To_Cp1252(Typed->toStdString());
    if (Description.size() > Max_Description_Bytes) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("The description is too long."),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        return;
    }
    if (!Append_Compare_Entry(State().Compare, Layout_Compare_Entry(L, Description))) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("The comparison list is full."),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    }
}

} // namespace olpra
