// What the grid window shows under the pointer: the rate of the densogram's
// cell, or the value of the 3-D view's cell with its row and column traced
// on the relief and drawn as two sections in the strip beneath; in the
// orientation mode a drag on the densogram turns the arc outline instead.
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "grids/full_grids.h"
#include "platform/picture_box.h"
#include "views/three_d.h"

namespace olpra {

namespace {

// Turns one stored cell into the densogram's rate text: the head's marker reads "Head", and any
// other value becomes V / Minutes * 60 / Value_Round * Depth_Factor in the depth format; for
// example V = 50, Minutes = 30, Value_Round = 100 and Depth_Factor = 1 give 50 / 30 * 60 / 100 =
// 1.0.
std::optional<QString> Readout_Text(float V, float Minutes, std::int16_t Value_Round,
                                    const Unit_Set& U) {
    if (V == Head_Marker) {
        return QStringLiteral("Head");
    }
    // The negated comparison also catches a NaN test length, and both checks keep the division
    // below from dividing by zero; either case gives no text, so the callers hide the label.
    if (!(Minutes > 0) || Value_Round == 0) {
        return std::nullopt;
    }
    const float Rate = V / Minutes * 60.0f / static_cast<float>(Value_Round) * U.Depth_Factor;
    return QString::fromStdString(Format_Pattern(Rate, U.Depth_Format));
}

} // namespace

// Reads the shared grid, test length and units as they are at the call; Row and Col go to Cur_Grid
// unchecked, so the caller keeps them inside the grid.
std::optional<QString> Dens_Readout_Text(const Program_State& State, int Row, int Col) {
    return Readout_Text(State.Grid.Cur_Grid(Row, Col), State.Profile.Test_Minutes,
                        State.Units.Value_Round, State.Units.Cur_Units);
}

// Gathers in one basis everything a densogram readout needs (the grid, its row and column counts,
// the test length, the rounding, the units and the densogram's cell size), all taken at the same
// moment from State.
Dens_Readout_Basis Keep_Dens_Readout(const Program_State& State) {
    Dens_Readout_Basis B;
    B.Grid = State.Grid.Cur_Grid;
    B.Rows = State.Grid.Grid_Rows;
    B.Cols = State.Grid.Grid_Cols;
    B.Test_Minutes = State.Profile.Test_Minutes;
    B.Value_Round = State.Units.Value_Round;
    B.Units = State.Units.Cur_Units;
    B.Cell_Size = State.Reports.Dens_Cell_Size;
    return B;
}

// Rows and columns are 1-based and inclusive: with Rows = 10, rows 0 and 11 give no text and no
// grid read.
std::optional<QString> Dens_Readout_Text(const Dens_Readout_Basis& Basis, int Row, int Col) {
    if (Row < 1 || Row > Basis.Rows || Col < 1 || Col > Basis.Cols) {
        return std::nullopt;
    }
    return Readout_Text(Basis.Grid(Row, Col), Basis.Test_Minutes, Basis.Value_Round, Basis.Units);
}

// The distance is that of the cell from the first one: (Index - 1) * Cell_Spacing * Dist_Factor,
// so Col = 4 with a spacing of 2 and a factor of 1 gives "V: 6.0" plus the unit mark; the column's
// caption comes first, the row's second.
std::array<std::string, 2> Grid_Section_Captions(int Col, int Row, float Cell_Spacing,
                                                 const Unit_Set& Units) {
    const auto Distance = [&](const char* Lead, int Index) {
        const float D = static_cast<float>(Index - 1) * Cell_Spacing * Units.Dist_Factor;
        return std::string(Lead) + Format_Pattern(D, "#0.0") + Units.Dist_Mark;
    };
    return {Distance("V: ", Col), Distance("H: ", Row)};
}

namespace {

// The size of a label in a picture's units.
QSizeF Label_Size(const platform::Picture_Box& Pic, const QLabel& Label) {
    // One picture unit measured in device pixels, taken as a magnitude because a scale may run
    // upward; a label 60 pixels wide at 20 pixels a unit is 3 units wide, and a zero scale gives a
    // zero size in place of a division by zero.
    const double Per_X = std::fabs(Pic.To_Device_Dx(1));
    const double Per_Y = std::fabs(Pic.To_Device_Dy(1));
    return {Per_X > 0 ? Label.width() / Per_X : 0.0, Per_Y > 0 ? Label.height() / Per_Y : 0.0};
}

void Move_Label(const platform::Picture_Box& Pic, QLabel& Label, double Left, double Top) {
    // The label's top-left corner goes to the picture point, rounded to the nearest pixel.
    const QPointF At = Pic.To_Device({Left, Top});
    Label.move(static_cast<int>(std::lround(At.x())), static_cast<int>(std::lround(At.y())));
}

} // namespace

void Full_Grids::Pic_3d_MouseMove(double X, double Y) {
    platform::Picture_Box& Pic = *Pic_3d;
    platform::Picture_Box& Horz = *Pic_Horz;
    // What the handler draws goes over the pictures' images.
    Horz.Auto_Redraw = false;
    Pic.Auto_Redraw = false;
    const Relief_Table Table = Read_Relief_Table(*Grid_APR);
    // The relief is read back from the value table on each move, so the readout and traces follow
    // what the table holds now.
    const std::optional<Relief_Cell> Cell = Relief_Cell_At(Table, X, Y);
    if (!Cell) {
        // The traces already drawn on the view stay.
        Lbl_Amt3d->hide();
        Horz.Refresh();
        return;
    }
    const int Col = Cell->C;
    const int Row = Cell->R;

    QString Caption;
    // The table's items are 0-based while cells are 1-based; a missing or empty item reads as zero
    // in the depth format.
    if (const QTableWidgetItem* Item = Grid_APR->item(Row - 1, Col - 1)) {
        Caption = Item->text();
    }
    if (Caption.isEmpty()) {
        Caption = QString::fromStdString(Format_Pattern(0, Readout_.Units.Depth_Format));
    }
    Lbl_Amt3d->setText(Caption);
    Lbl_Amt3d->adjustSize();
    const QSizeF Size = Label_Size(Pic, *Lbl_Amt3d);
    // The label's size is passed in picture units so the placement works in the same coordinates
    // as the relief.
    const QPointF Place = Relief_Label_Place(*Cell, Size.width(), Size.height(), Pic.Scale_Width(),
                                             Pic.Scale_Height());
    Move_Label(Pic, *Lbl_Amt3d, Place.x(), Place.y());
    Lbl_Amt3d->show();
    Lbl_Amt3d->raise();

    // Both pictures are refreshed before drawing, so that the previous cell's traces and section
    // go before this cell's are drawn.
    Horz.Refresh();
    Pic.Refresh();
    Set_Section_Scale(Horz, Table);
    // S turns a value into relief height for Relief_Point; Half is half the strip's height, the
    // line between the row's lower half and the column's upper half.
    const float S = Vars_3D_.Height_Scale_3D;
    const double Half = std::fabs(Horz.Scale_Height()) / 2;
    const auto Surface = [&](int C0, int R0, int C1, int R1, const QColor& Colour) {
        const QPointF A = Relief_Point(C0, R0, Table.Value(C0, R0), S);
        const QPointF B = Relief_Point(C1, R1, Table.Value(C1, R1), S);
        Pic.Line(A.x(), A.y(), B.x(), B.y(), Colour);
    };
    // The row in green: the lower half of the strip and across the surface.
    for (int C = 2; C <= Table.Cols(); ++C) {
        Horz.Line(C - 1, Table.Value(C - 1, Row), C, Table.Value(C, Row), Row_Trace_Colour);
        Surface(C - 1, Row, C, Row, Row_Trace_Colour);
    }
    // The column in red: along the surface and in the upper half.
    for (int R = 2; R <= Table.Rows(); ++R) {
        Surface(Col, R - 1, Col, R, Column_Trace_Colour);
        // Raising each value by Half puts the column's section in the upper half, plotted against
        // the row number.
        Horz.Line(R - 1, Half + Table.Value(Col, R - 1), R, Half + Table.Value(Col, R),
                  Column_Trace_Colour);
    }
    // The red upright marks on the row's section where the chosen column crosses it, and the green
    // one marks on the column's section where the row crosses.
    Horz.Line(Col, 0, Col, Half, Column_Trace_Colour);
    Horz.Line(Row, Half, Row, 2 * Half, Row_Trace_Colour);
    // The divider between the two halves, in the picture's own colour, starts left of the first
    // cell so it also runs under the captions.
    Horz.Line(-5, Half, Horz.Scale_Width(), Half);

    // The y axis points up: a text hangs below its top.
    const std::array<std::string, 2> Captions =
        Grid_Section_Captions(Col, Row, Cell_Spacing_, Readout_.Units);
    const double Th = Horz.Text_Height();
    // The column's caption sits in the middle of the upper half, and the row's caption sits one
    // line below the divider.
    Horz.Set_Current(-4.8, 1.5 * Half + Th / 2);
    Horz.Print(QString::fromStdString(Captions[0]));
    Horz.Set_Current(-4.8, Half - Th);
    Horz.Print(QString::fromStdString(Captions[1]));
}

// Only starts a drag; the densogram's move handler turns the outline only while this flag is set,
// and a release clears it.
void Full_Grids::Pic_Densogram_MouseDown() {
    Dens_Dragging_ = true;
}

void Full_Grids::Pic_Densogram_MouseMove(double X, double Y) {
    if (Orientation_Mode()) {
        // Without an open file or a densogram cell size there is no outline to turn.
        if (State_.Shell.Cur_File_Name.empty() || State_.Reports.Dens_Cell_Size == 0) {
            return;
        }
        if (!Dens_Dragging_) {
            return;
        }
        // The outline follows the pointer's direction from its centre.
        Lbl_Amt->hide();
        const QPointF Origin = Drag_Origin();
        // The angle is that of the pointer seen from the drag's origin; the radian copy uses pi to
        // six places, so A = 90 gives about 1.5708.
        const std::int16_t A = Drag_Angle(X - Origin.x(), Y - Origin.y());
        Orient_.Rot_Angle = A;
        Rot_Radians_ = static_cast<float>(A) * 3.141593f / 180.0f;
        // The arc's new ends come from the angle and the arc now drawn, and the rotation box shows
        // the same angle in degrees.
        const Arc_Ends Ends = Arc_Ends_For(A, Drawn_Arc());
        Orient_.Arc_Start = Ends.Start;
        Orient_.Arc_End = Ends.End;
        Set_Rot_Text(QString::number(A));
        return;
    }
    // Over a file that could not be read there is nothing to read out.
    if (!Grid_Shown_) {
        Lbl_Amt->hide();
        return;
    }
    // The grid this window drew, whatever another window has read into the
    // shared grid or made the program's units since.
    const int P = Readout_.Cell_Size;
    if (P == 0) {
        return;
    }
    // Pointer positions are divided by the densogram's cell size P; the range check comes before
    // the casts to int, and Dens_Readout_Text checks the bounds again.
    const double R = Fix(Y / P);
    const double C = Fix(X / P);
    std::optional<QString> Text;
    if (R >= 1 && R <= Readout_.Rows && C >= 1 && C <= Readout_.Cols) {
        Text = Dens_Readout_Text(Readout_, static_cast<int>(R), static_cast<int>(C));
    }
    if (!Text) {
        Lbl_Amt->hide();
        return;
    }
    Lbl_Amt->setText(*Text);
    Lbl_Amt->adjustSize();
    const QSizeF Size = Label_Size(*Pic_Densogram, *Lbl_Amt);
    // The label is set one and a half label heights off the pointer in Y, so the pointer does not
    // cover it.
    Move_Label(*Pic_Densogram, *Lbl_Amt, X, Y + 1.5 * Size.height());
    Lbl_Amt->show();
    Lbl_Amt->raise();
}

void Full_Grids::Pic_Densogram_MouseUp() {
    // A drag that ends in orientation mode hands its angle to Cmd_Spin_Click; the flag is cleared
    // in every mode.
    if (Orientation_Mode() && Dens_Dragging_) {
        Cmd_Spin_Click();
    }
    Dens_Dragging_ = false;
}

bool Full_Grids::Pointer_Event(QObject* Watched, QEvent* Event) {
    // Turns a mouse event's widget position into picture units; the cast is used only under a
    // mouse-move check.
    const auto Mouse_At = [Event](const platform::Picture_Box& Pic) {
        return Pic.From_Device(static_cast<QMouseEvent*>(Event)->position());
    };
    if (Watched == Pic_Densogram) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            Pic_Densogram_MouseDown();
            break;
        case QEvent::MouseMove: {
            const QPointF At = Mouse_At(*Pic_Densogram);
            Pic_Densogram_MouseMove(At.x(), At.y());
            break;
        }
        case QEvent::MouseButtonRelease:
            Pic_Densogram_MouseUp();
            break;
        default:
            break;
        }
        // Mouse events on the pictures are never consumed, so the widgets still get them.
        return false;
    }
    if (Watched == Pic_3d && Event->type() == QEvent::MouseMove) {
        const QPointF At = Mouse_At(*Pic_3d);
        Pic_3d_MouseMove(At.x(), At.y());
        return false;
    }
    if (Watched == Txt_Rot && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // Shortcuts with Ctrl or Alt reach the box untouched.
        if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            return false;
        }
        // Maps the key to the code Txt_Rot_KeyPress takes: 13 for Enter, 8 for Backspace, a
        // printable character below 128 as itself, and any other printable character as 0; a
        // refusal (a return of 0) consumes the event.
        int Ascii = -1;
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            Ascii = 13;
        } else if (Key->key() == Qt::Key_Backspace) {
            Ascii = 8;
        } else if (!Key->text().isEmpty() && Key->text().at(0).unicode() >= 32 &&
                   Key->text().at(0).unicode() != 127) {
            const char16_t Code = Key->text().at(0).unicode();
            Ascii = Code < 128 ? static_cast<int>(Code) : 0;
        }
        // Keys that type no character (arrows, Home, Delete) pass.
        return Ascii >= 0 && !Txt_Rot_KeyPress(Ascii);
    }
    return false;
}

} // namespace olpra
