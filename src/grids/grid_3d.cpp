#include "grids/grid_3d.h"

#include <QColor>
#include <QLabel>
#include <QLineF>
#include <QMdiSubWindow>
#include <QPointF>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "grids/grid_table.h"
#include "grids/water_audit.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "reports/report_frame.h"
#include "views/three_d.h"

namespace olpra {

namespace {

const QColor Floor_Colour = Relief_Base_Colour; // RGB(0, 90, 20)
const QColor Head_Colour(255, 0, 0);
constexpr int Max_Picture_Height = 500;
constexpr int Audit_Extra_Height = 15;

// The floor point of column C, row R: each row 0.2 of a column further right
// than the row before, row 1 unshifted.
QPointF Floor_Point(double C, double R) {
    return {C + 0.2 * (R - 1), R};
}

std::vector<QPointF> Floor_Corners(int Nc, int Nr) {
    return {Floor_Point(1, 1), Floor_Point(Nc, 1), Floor_Point(Nc, Nr), Floor_Point(1, Nr)};
}

void Draw_Floor_Outline(platform::Canvas& Pic, int Nc, int Nr) {
    const std::vector<QPointF> F = Floor_Corners(Nc, Nr);
    for (std::size_t I = 0; I < F.size(); ++I) {
        const QPointF& A = F[I];
        const QPointF& B = F[(I + 1) % F.size()];
        Pic.Line(A.x(), A.y(), B.x(), B.y(), QColor(Qt::black));
    }
}

// Sizes the window to Height pixels, its frame included when it lives in a
// sub-window of the main window (left alone while that is maximised or
// minimised).
void Resize_Window_Height(QWidget& Window, int Height) {
    // Height is the form's; a window inside a frame of the main window (the
    // Window given, or the Window's parent) grows by the frame as well.
    auto* Sub = qobject_cast<QMdiSubWindow*>(&Window);
    QWidget* Form = Sub != nullptr ? Sub->widget() : &Window;
    if (Sub == nullptr) {
        Sub = qobject_cast<QMdiSubWindow*>(Window.parentWidget());
    }
    if (Sub != nullptr && (Sub->isMaximized() || Sub->isMinimized())) {
        return;
    }
    if (Sub != nullptr && Form != nullptr) {
        const int Frame = Sub->height() - Form->height();
        Sub->resize(Sub->width(), Height + Frame);
        return;
    }
    Window.resize(Window.width(), Height);
}

void Print_Centred(platform::Canvas& Pic, const std::string& Text, double Centre, double Top) {
    const QString Shown = QString::fromStdString(Text);
    Pic.Set_Font_Bold(false);
    Pic.Set_Current(Centre - Pic.Text_Width(Shown) / 2, Top);
    Pic.Print(Shown, false);
}

std::string Trimmed_Field(const Program_State& State, Test_Field Field) {
    return Cp1252_To_Utf8(Trim_Blanks(State.Cur_Test.Get(Field)));
}

} // namespace

std::string Grid_3D_Title(const Program_State& State) {
    const Unit_Set& U = State.Units.Cur_Units;
    const double Pressure =
        Leading_Number(State.Cur_Test.Get(Test_Field::Base_Pressure)) * U.Press_Factor;
    return Trimmed_Field(State, Test_Field::Sprinkler_Name) + " " +
           Trimmed_Field(State, Test_Field::Sprinkler_Model) + " " +
           Trimmed_Field(State, Test_Field::Nozzle_Size) + " @ " +
           Format_Pattern(static_cast<float>(Pressure), "##0.0") + " " + U.Press_Unit;
}

std::string Grid_3D_Stats_Line(const Program_State& State) {
    const Unit_Set& U = State.Units.Cur_Units;
    const Stat_Results& S = State.Stats;
    const std::string Rate_Unit(
        std::string_view(U.Rate_Unit)
            .substr(std::min(U.Rate_Unit.find_first_not_of(' '), U.Rate_Unit.size())));

    // The spacing and layout of the audit: the distance between heads, that
    // between laterals and the offset in the display units, and the layout
    // code; an equilateral layout's laterals lie at 0.866025 of the head
    // spacing.
    const std::string_view Rec = State.Grid.Audit_Record;
    const auto Part = [&Rec](std::size_t From, std::size_t Count) {
        return From < Rec.size() ? Rec.substr(From, Count) : std::string_view();
    };
    Program_State Probe;
    Probe.Cur_Test = State.Cur_Test;
    Probe.Units = State.Units;
    Probe.Grid.Grid_Type_Code = State.Grid.Grid_Type_Code;
    Spacing_Inputs& Spc = Probe.Spacing;
    Spc.Data_Source = Source_Full_Grid;
    Spc.Head_Spc = Audit_Distance_Shown(Part(0, 10), U);
    Spc.Lat_Spc = Audit_Distance_Shown(Part(10, 10), U);
    Spc.Offset_Dist = Audit_Distance_Shown(Part(20, 10), U);
    Spc.Spc_Type =
        Round_To_Int16(Leading_Number(Rec.size() > 10 ? Rec.substr(Rec.size() - 10) : Rec));
    if (Spc.Spc_Type == Equilateral) {
        Spc.Lat_Spc = Spc.Head_Spc * 0.866025f;
    }
    const float Theoretical = Theoretical_Rate(Probe);
    const std::string Theoretical_Text =
        Theoretical == 0 || Spc.Spc_Type == Single_Row
            ? std::string("N/A")
            : Format_Pattern(Theoretical * U.Depth_Factor, U.Depth_Format);

    return "CU: " + Format_Pattern(S.Stat_CU, "##0%") +
           " DU: " + Format_Pattern(S.Stat_DU, "##0%") + " SC (" +
           std::to_string(State.Settings.SC_Window_Pct) +
           "%): " + Format_Pattern(S.Stat_SC, "#0.0") + " Min(" + Rate_Unit +
           "): " + Format_Pattern(S.Stat_Min, U.Depth_Format) + " Mean(" + Rate_Unit +
           "): " + Format_Pattern(S.Stat_Mean, U.Depth_Format) +
           " Mean(Theor.) : " + Theoretical_Text + " Max(" + Rate_Unit +
           "):" + Format_Pattern(S.Stat_Max, U.Depth_Format);
}

void Draw_3D_View(Program_State& State, const Grid_3D_Controls& Controls, Grid_3D_Vars& Vars) {
    const platform::Hourglass Wait;
    QTableWidget& Table = *Controls.Grid_APR;
    platform::Picture_Box& Pic = *Controls.Pic_3d;
    platform::Picture_Box& Horz = *Controls.Pic_Horz;
    const Unit_Set& U = State.Units.Cur_Units;

    Fill_GridC(Table, State);
    State.Spacing.Data_Source = Source_Full_Grid;

    const int D = Relief_Factor(State.Settings.Distort_3D);
    {
        // The scroll bar's own change handler would draw again.
        const QSignalBlocker Quiet(Controls.HS_3D);
        Controls.HS_3D->setValue(D);
    }
    Controls.Lbl_3D->setText(QStringLiteral("Distortion factor: ") + QString::number(D));
    Controls.Lbl_3D->adjustSize();

    const Table_Head_Cell Head = Fill_Head_Cells(Table, U.Depth_Format);
    const Relief_Table Relief = Read_Relief_Table(Table);
    const int Nc = Relief.Cols();
    const int Nr = Relief.Rows();
    const float M = Relief.Max();
    const float Shade_Scale = M > 0 ? 255.0f / M : 255.0f;
    Vars.Height_Scale_3D = M > 0 ? static_cast<float>(D) / M : static_cast<float>(D);
    const bool Has_Audit = !State.Grid.Audit_Record.empty();

    const auto Show_View = [&] {
        Pic.Auto_Redraw = false;
        Pic.show();
        Horz.show();
        Controls.Pic_Densogram->hide();
    };

    if (Pic.isHidden()) {
        Vars.Saved_Form_Height = Controls.Window->height();
    }
    if (Relief.Empty()) {
        // Nothing to stand on: both pictures stay cleared.
        Horz.Refresh();
        Horz.Cls();
        Pic.Auto_Redraw = true;
        Pic.Refresh();
        Pic.Cls();
        Show_View();
        return;
    }

    // The relief as deep as the grid's shape asks, the cross-section and the
    // scroll bar under it, the window around them.
    int Pic_H = Relief_Picture_Height(Nc, Nr, Pic.width()) + (Has_Audit ? Audit_Extra_Height : 0);
    Pic_H = std::clamp(Pic_H, 1, Max_Picture_Height);
    Pic.Set_Size(QSize(Pic.width(), Pic_H));
    // A window that lays its controls out keeps the picture at this height.
    Pic.setFixedHeight(Pic_H);
    Horz.move(Horz.x(), Pic.y() + Pic.height() + 10);
    Controls.HS_3D->move(Controls.HS_3D->x(), Horz.y() + Horz.height() + 5);
    Controls.Lbl_3D->move(Controls.Lbl_3D->x(), Controls.HS_3D->y());
    Resize_Window_Height(*Controls.Window, Horz.y() + Horz.height() + 55);

    Horz.Refresh();
    Horz.Cls();
    Set_Section_Scale(Horz, Relief);

    Pic.Auto_Redraw = true;
    Pic.Refresh();
    Pic.Cls();
    Pic.Draw_Width = 1;
    Pic.Draw_Style = platform::Line_Style::Solid;
    Pic.Scale_Corners(-1, -D, 0.2 * Nr + Nc + D, Nr + (Has_Audit ? 5 : 3));

    // The floor: a polygon filled inside its black outline.
    Pic.Fill_Style = platform::Fill_Mode::Solid;
    Pic.Fill_Color = Floor_Colour;
    Pic.Polygon(Floor_Corners(Nc, Nr), QColor(Qt::black));

    if (Head.Row > 0 && Head.Col > 0) {
        Pic.Fill_Color = Head_Colour;
        const QPointF At = Floor_Point(Head.Col, Head.Row);
        Pic.Circle(At.x(), At.y(),
                   Relief_Marker_Radius(Nc, Pic.width(), 1440.0 / platform::Metrics().Dpi_X),
                   Head_Colour);
    }

    Draw_Relief_Surface(Pic, Relief, Vars.Height_Scale_3D, Shade_Scale);
    Draw_Floor_Outline(Pic, Nc, Nr);

    if (Has_Audit && Vars.Audit_Stats) {
        const auto& W = Vars.SC_Win_Corners;
        for (const QLineF& L : Relief_SC_Window(W[0], W[1], W[4], W[5])) {
            Pic.Line(L.x1(), L.y1(), L.x2(), L.y2(), Relief_Driest_Colour);
        }
        for (const QLineF& L : Relief_SC_Window(W[2], W[3], W[6], W[7])) {
            Pic.Line(L.x1(), L.y1(), L.x2(), L.y2(), Relief_Wettest_Colour);
        }
    }

    Pic.Font_Transparent = true;
    Pic.Fore_Color = QColor(Qt::black);
    const double Centre = (0.2 * Nr + Nc) / 2;
    Print_Centred(Pic, Grid_3D_Title(State), Centre, Nr + 0.25);
    if (Has_Audit && Vars.Audit_Stats) {
        Print_Centred(Pic, Grid_3D_Stats_Line(State), Centre, Nr + 2);
    }
    Pic.Fill_Style = platform::Fill_Mode::Transparent;

    Show_View();
}

} // namespace olpra
