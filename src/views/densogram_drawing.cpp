/*
 * Paints the densogram of the evaluated grid and fills its value table. Draw_Densogram fixes the
 * order: the computed cells are painted, then copied into the mirror quadrants pixel by pixel, and
 * only then are the laterals, heads, SC windows, legend and part-circle mask drawn over them. That
 * order keeps the overlay marks from being duplicated by the copy. Every drawing routine reads the
 * same Densogram_Drawing: its cell size, its grid, spacing and statistics, and its palette.
 * Coordinates are pixels of the scale that Prepare_Densogram_Picture sets, so that must run first.
 */
#include "views/densogram_drawing.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numbers.h"
#include "platform/picture_box.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// Pi to six decimals: the angles of the part-circle mask are computed with
// this value.
constexpr double Pi = 3.141593;

// Millimetres per hour in one inch per hour, inverted.
constexpr double Inches_Per_Mm = 0.03937;

} // namespace

// Inch rates are recognised only by this pair: a depth factor of exactly 1 together with a
// rounding of 1000.
bool Rates_In_Inches(float Depth_Factor, std::int16_t Value_Round) {
    return Depth_Factor == 1.0f && Value_Round == 1000;
}

// Returns the palette index, 0 to 45. Inch rates are first converted to mm/h, so 0.5 in/h becomes
// 12.7 and then class 13. A non-positive or NaN rate gives class 0, and anything above 45 gives
// 45.
int Rate_Class(float Value, float Depth_Factor, std::int16_t Value_Round) {
    double Rate = Value;
    if (Rates_In_Inches(Depth_Factor, Value_Round)) {
        Rate = Value / Inches_Per_Mm;
    }
    const double K = Round_Half_Even(Rate);
    if (!(K > 0)) {
        return 0;
    }
    return K > 45 ? 45 : static_cast<int>(K);
}

// Red and green follow one level while blue stays at 255. With Dens_Scale = 255 / Data_Max, the
// level passed to Shade_Level runs from 255 at a value of 0 down to 0 at Data_Max.
QColor Blue_Shade(float Value, float Dens_Scale) {
    const int Shade =
        Shade_Level(Round_Half_Even(255.0 - static_cast<double>(Dens_Scale * Value)), Value);
    return QColor(Shade, Shade, 255);
}

// The pixel size of the whole pattern, mirror copies included. For example, 20 columns mirrored
// twice at 10 pixels a cell give 400.
int Densogram_Drawing::Width() const {
    return Grid->Mirror_Cols * Grid->Grid_Cols * Cell;
}

int Densogram_Drawing::Height() const {
    return Grid->Mirror_Rows * Grid->Grid_Rows * Cell;
}

// Adds two cells of margin on each side and four pixels of border, so the 400 of the example
// becomes 444.
int Densogram_Picture_Width(const Densogram_Drawing& D) {
    return D.Width() + 4 * D.Cell + 4;
}

int Densogram_Picture_Height(const Densogram_Drawing& D) {
    return D.Height() + 4 * D.Cell + 4;
}

void Prepare_Densogram_Picture(platform::Picture_Box& Pic, const Densogram_Drawing& D) {
    const int Pic_W = Densogram_Picture_Width(D);
    const int Pic_H = Densogram_Picture_Height(D);
    Pic.Set_Size(QSize(Pic_W, Pic_H));
    Pic.Back_Color = Qt::white;
    Pic.Auto_Redraw = true;
    // One unit per pixel, the pattern starting two cells in; the last four
    // pixels each way are the border.
    const double C2 = 2.0 * D.Cell;
    // With a 10-pixel cell, the left edge lies at -20 and the pattern's first cell starts at 0.
    Pic.Scale_Corners(-C2, -C2, Pic_W - C2, Pic_H - C2);
    Pic.Cls();
}

float Draw_Densogram_Cells(platform::Canvas& Pic, const Densogram_Drawing& D) {
    // A grid with no positive maximum gets scale 0, which gives every cell the same shade.
    const float Scale = D.Data_Max > 0 ? 255.0f / D.Data_Max : 0.0f;
    Pic.Draw_Style = platform::Line_Style::Solid;
    Pic.Draw_Width = 1;
    Pic.Fill_Style = platform::Fill_Mode::Transparent;
    Pic.Fill_Color = Qt::white;
    const Grid_State& G = *D.Grid;
    const int C = D.Cell;
    // Only the computed block is painted here; Mirror_Densogram supplies the rest.
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            const float V = G.Cur_Grid(I, J);
            // The palette colour is used only when Multi is set and a palette exists, so
            // Draw_Legend must follow the same rule.
            const QColor Colour = D.Multi && D.Palette != nullptr
                                      ? Palette_Colour((*D.Palette)[static_cast<std::size_t>(
                                            Rate_Class(V, D.Depth_Factor, D.Value_Round))])
                                      : Blue_Shade(V, Scale);
            // A box on a picture covers the pixels of both its corners, so
            // this one fills exactly the cell's c x c pixels: neighbouring
            // cells meet without a gap or an overlap, the margins stay
            // white, and every cell-wide strip that the mirroring copies
            // holds one whole cell and nothing of its neighbours.
            Pic.Filled_Box((J - 1) * C, (I - 1) * C, J * C - 1, I * C - 1, Colour);
        }
    }
    return Scale;
}

// Works in image pixels, where pixel 0 lies two cells left of the pattern. It moves whole
// cell-wide strips, so each strip keeps its own pixel order.
void Mirror_Densogram(platform::Picture_Box& Pic, const Densogram_Drawing& D) {
    const int C = D.Cell;
    // A zero step would never advance either loop below.
    if (C < 1) {
        return;
    }
    // The drawable area, without the border.
    const int Inner_W = Pic.Image().width() - 4;
    const int Inner_H = Pic.Image().height() - 4;
    if (D.Grid->Mirror_Cols == 2) {
        // With C = 10 and Inner_W = 440, grid column 20 occupies image pixels 210 to 219. The step
        // X = 220 copies it to 220, so column 21 repeats column 20. The loop stops at the middle.
        for (int X = C; 2 * X <= Inner_W; X += C) {
            Pic.Copy_Rect(QRect(X - C, 0, C, Pic.Image().height()), QPoint(Inner_W - X, 0));
        }
    }
    // Rows are copied after columns, so each row strip already holds the mirrored columns and
    // fills the corner quadrant. Its width stops at Inner_W, leaving the border alone.
    if (D.Grid->Mirror_Rows == 2) {
        for (int Y = C; 2 * Y <= Inner_H; Y += C) {
            Pic.Copy_Rect(QRect(0, Y - C, Inner_W, C), QPoint(0, Inner_H - Y));
        }
    }
}

namespace {

void Dot(platform::Canvas& Pic, double X, double Y, double R) {
    Pic.Circle(X, Y, R, Head_Colour);
}

// Both dotted helpers reach two cells past the pattern into the margins, then restore the solid
// style for the dots.
void Dotted_Horizontal(platform::Canvas& Pic, const Densogram_Drawing& D, double Y) {
    Pic.Draw_Style = platform::Line_Style::Dot;
    Pic.Line(-2.0 * D.Cell, Y, D.Width() + 2.0 * D.Cell, Y);
    Pic.Draw_Style = platform::Line_Style::Solid;
}

void Dotted_Vertical(platform::Canvas& Pic, const Densogram_Drawing& D, double X) {
    Pic.Draw_Style = platform::Line_Style::Dot;
    Pic.Line(X, -2.0 * D.Cell, X, D.Height() + 2.0 * D.Cell);
    Pic.Draw_Style = platform::Line_Style::Solid;
}

} // namespace

// The spacing is mapped so that the pattern width W equals Head_Spc. Head dots are filled circles
// drawn in Head_Colour.
void Draw_Laterals_And_Heads(platform::Canvas& Pic, const Densogram_Drawing& D) {
    Pic.Draw_Style = platform::Line_Style::Solid;
    Pic.Draw_Width = 1;
    Pic.Fill_Style = platform::Fill_Mode::Solid;
    Pic.Fill_Color = Head_Colour;
    const Spacing_Inputs& S = *D.Spacing;
    const double W = D.Width();
    const double H = D.Height();
    // With Head_Spc 40, Offset_Dist 10 and W 400, this gives Xo = 100. A zero head spacing puts it
    // at 0.
    const double Xo = S.Head_Spc != 0 ? S.Offset_Dist * W / S.Head_Spc : 0.0;
    const double C = D.Cell;
    const int Type = S.Spc_Type;
    if (Type == Double_Row) {
        const double R = D.Refine() * C / 3.0;
        const double Pw = S.Pattern_Width;
        // The laterals sit symmetrically in the pattern width. With Pw 60, Lat_Spc 20 and H 300,
        // Y1 is 100 and Y2 is 200.
        const double Y1 = Pw != 0 ? (Pw - S.Lat_Spc) / 2.0 * H / Pw : 0.0;
        const double Y2 = Pw != 0 ? (S.Lat_Spc + (Pw - S.Lat_Spc) / 2.0) * H / Pw : 0.0;
        Dotted_Horizontal(Pic, D, Y1);
        Dotted_Horizontal(Pic, D, Y2);
        Dot(Pic, Xo, Y1, R);
        // When there is no offset, the upper lateral also gets a head at the right edge, matching
        // the lower one.
        if (S.Offset_Dist == 0) {
            Dot(Pic, W, Y1, R);
        }
        Dot(Pic, W, Y2, R);
        Dot(Pic, 0, Y2, R);
        return;
    }
    if (Type == Single_Row) {
        const double R = C / 2.0;
        const int Gc = D.Grid->Grid_Cols;
        // A profile's lateral stands at the edge of the computed block; otherwise it stands at
        // half its width.
        Dotted_Vertical(Pic, D, D.Saved_Source == Source_Profile ? Gc * C : Gc / 2.0 * C);
        Dot(Pic, W / 2, 0, R);
        Dot(Pic, W / 2, H, R);
        return;
    }
    // Any spacing type outside this range draws nothing more here.
    if (Type < Rectangular || Type > Offset) {
        return;
    }
    const double R = D.Refine() * C / 3.0;
    const bool Grid_Source = D.Draw_Source == Source_Full_Grid;
    Dotted_Horizontal(Pic, D, 0);
    Dotted_Horizontal(Pic, D, H);
    // A full grid of a staggered type also has a lateral halfway down.
    if (Grid_Source && Type != Rectangular) {
        Dotted_Horizontal(Pic, D, H / 2);
    }
    if (Grid_Source && Type != Rectangular) {
        if (Type == Offset && D.Chk_Offset == 1) {
            Dot(Pic, 0, 0, R);
            Dot(Pic, W, 0, R);
            Dot(Pic, Xo, H / 2, R);
            // The second lateral's head is at twice the offset, wrapped back by one head spacing.
            // With Head_Spc 40 and Offset_Dist 25, 50 becomes 10, which is drawn at x = 100 when W
            // is 400.
            double X2 = 2.0 * S.Offset_Dist;
            if (X2 > S.Head_Spc) {
                X2 -= S.Head_Spc;
            }
            Dot(Pic, S.Head_Spc != 0 ? X2 * W / S.Head_Spc : 0.0, H, R);
        } else {
            Dot(Pic, Xo, 0, R);
            Dot(Pic, Xo, H, R);
            // When Repeating is ticked, the middle-lateral edge heads are left out.
            if (D.Chk_Offset != 1) {
                Dot(Pic, 0, H / 2, R);
                Dot(Pic, W, H / 2, R);
            }
        }
    } else {
        Dot(Pic, 0, 0, R);
        Dot(Pic, W, 0, R);
    }
    // A profile source adds the bottom head at the offset position.
    if (D.Draw_Source == Source_Profile) {
        Dot(Pic, Xo, H, R);
    }
    // With no offset, the bottom corners carry heads just as the top corners do.
    if (Type == Rectangular || (Type == Offset && S.Offset_Dist == 0)) {
        Dot(Pic, W, H, R);
        Dot(Pic, 0, H, R);
    }
}

// The frame is inset four units inside the key's default scale and drawn two units wide.
void Draw_Key_Frame(platform::Picture_Box& Key, const QColor& Colour) {
    Key.Draw_Width = 2;
    Key.Fill_Style = platform::Fill_Mode::Transparent;
    Key.Scale_Default();
    const double Inner_W = Key.Scale_Width();
    const double Inner_H = Key.Scale_Height();
    Key.Box(4, 4, Inner_W - 4, Inner_H - 4, Colour);
}

namespace {

// Clears the key and reprints it, so repeated calls do not stack labels.
void Draw_Key(platform::Picture_Box& Key, const QColor& Colour, const char* First_Line) {
    Key.Cls();
    Draw_Key_Frame(Key, Colour);
    Key.Fore_Color = Qt::black;
    Key.Font_Transparent = true;
    Key.Set_Current(0, 110);
    Key.Print(QString::fromLatin1(First_Line));
    Key.Print(QStringLiteral("   Area"));
}

} // namespace

// Each window is outlined in its own colour, with a corner at its row and column in steps of Cell
// × Refine() and a span of SC_Win_Cols by SC_Win_Rows such steps. A Single Head pattern has no
// windows, so the keys stay blank.
void Draw_SC_Windows(platform::Canvas& Pic, platform::Picture_Box& Pic_SC,
                     platform::Picture_Box& Pic_SCHigh, const Densogram_Drawing& D) {
    Pic.Fill_Style = platform::Fill_Mode::Transparent;
    Pic.Draw_Width = 2;
    Pic_SC.Cls();
    if (D.Spacing->Spc_Type == Single_Head) {
        return;
    }
    const Stat_Results& S = *D.Stats;
    const double K = static_cast<double>(D.Cell) * D.Refine();
    Pic.Box(S.Dry_Col * K, S.Dry_Row * K, (S.Dry_Col + S.SC_Win_Cols) * K,
            (S.Dry_Row + S.SC_Win_Rows) * K, Driest_Colour);
    Draw_Key(Pic_SC, Driest_Colour, "  Driest");
    Pic.Box(S.Wet_Col * K, S.Wet_Row * K, (S.Wet_Col + S.SC_Win_Cols) * K,
            (S.Wet_Row + S.SC_Win_Rows) * K, Wettest_Colour);
    Draw_Key(Pic_SCHigh, Wettest_Colour, " Wettest");
}

// Converts a class back to the display unit: class 13 in inch rates is 13 × 0.03937 ≈ 0.512,
// printed with the depth format.
std::string Legend_Label(int K, const Densogram_Drawing& D) {
    const double Rate = Rates_In_Inches(D.Depth_Factor, D.Value_Round) ? K * Inches_Per_Mm : K;
    return Format_Pattern(Rate, D.Depth_Format);
}

// Lays out classes 1 to 45 in three columns of fifteen boxes, each 37 × 17 pixels. Class 0 has no
// box.
void Draw_Legend(platform::Picture_Box& Pic_Clrs, const Densogram_Drawing& D) {
    if (!D.Multi || D.Palette == nullptr) {
        return;
    }
    Pic_Clrs.Auto_Redraw = true;
    Pic_Clrs.Scale_Pixels();
    Pic_Clrs.Set_Font_Bold(false);
    Pic_Clrs.Set_Font_Size(6);
    Pic_Clrs.Fore_Color = Qt::black;
    Pic_Clrs.Font_Transparent = true;
    for (int Q = 0; Q <= 2; ++Q) {
        for (int S = 1; S <= 15; ++S) {
            const int K = 15 * Q + S;
            const QString Label = QString::fromStdString(Legend_Label(K, D));
            Pic_Clrs.Filled_Box(37 * Q, 17 * (S - 1), 37 * (Q + 1), 17 * S,
                                Palette_Colour((*D.Palette)[static_cast<std::size_t>(K)]));
            // Text turns white from class 45 on; the next call resets it to black.
            if (K == 45) {
                Pic_Clrs.Fore_Color = Qt::white;
            }
            Pic_Clrs.Set_Current(37 * Q + 18 - Pic_Clrs.Text_Width(Label) / 2, 17 * (S - 1));
            Pic_Clrs.Print(Label);
        }
    }
    Pic_Clrs.Draw_Width = 1;
    Pic_Clrs.show();
}

// For a part circle, the directions outside the arc are first painted white as a pie, and then the
// head dot is drawn on top.
void Draw_Single_Head(platform::Canvas& Pic, const Densogram_Drawing& D) {
    if (D.Spacing->Spc_Type != Single_Head) {
        return;
    }
    const Grid_State& G = *D.Grid;
    const double C = D.Cell;
    if (D.Arc < 360) {
        // The directions outside the arc: from the bearing equal to the arc
        // clockwise on to straight up, that is counterclockwise on the
        // screen from straight up to the arc's end.
        Pic.Fill_Style = platform::Fill_Mode::Solid;
        Pic.Fill_Color = Qt::white;
        const double A = D.Arc * Pi / 180.0;
        // An arc of 90° gives End = 0, which is then replaced by 2π. An arc of 180° gives 3π/2.
        double End = A <= Pi / 2 ? Pi / 2 - A : 5 * Pi / 2 - A;
        if (End <= 0) {
            // Zero has no sign to ask for the radius line; a whole turn
            // names the same direction.
            End = 2 * Pi;
        }
        // The pie reaches the pattern's corners: water the profile throws a
        // little past the radius of throw lands there too, and the value
        // table shows every cell outside the arc as dry.
        const double Reach =
            (std::hypot(static_cast<double>(G.Grid_Cols), static_cast<double>(G.Grid_Rows)) + 1) *
            C;
        // The negative angles ask for radius lines, so a filled pie is drawn rather than an arc.
        Pic.Circle(G.Grid_Cols * C, G.Grid_Rows * C, Reach, QColor(Qt::white), -(Pi / 2), -End);
    }
    Pic.Fill_Style = platform::Fill_Mode::Solid;
    Pic.Fill_Color = Head_Colour;
    // A profile drawn as a profile puts the head at the corner of the computed block. Otherwise
    // the dot sits at the centre of the head cell.
    if (D.Draw_Source == Source_Profile && D.Saved_Source == Source_Profile) {
        Dot(Pic, G.Grid_Cols * C, G.Grid_Rows * C, C / 2);
    } else {
        Dot(Pic, (D.Head_Col - 0.5) * C, (D.Head_Row - 0.5) * C, C / 2);
    }
}

float Draw_Densogram(platform::Picture_Box& Pic, platform::Picture_Box& Pic_SC,
                     platform::Picture_Box& Pic_SCHigh, platform::Picture_Box& Pic_Clrs,
                     const Densogram_Drawing& D) {
    Pic.Auto_Redraw = true;
    const float Scale = Draw_Densogram_Cells(Pic, D);
    // The mirror copies the painted pixels, so it must run before any overlay. Otherwise the
    // overlay marks would be copied into the other quadrants.
    Mirror_Densogram(Pic, D);
    Draw_Laterals_And_Heads(Pic, D);
    Draw_SC_Windows(Pic, Pic_SC, Pic_SCHigh, D);
    Draw_Legend(Pic_Clrs, D);
    // The mask comes last so it covers the cells and laterals outside the arc, while the head dot
    // is drawn after it.
    Draw_Single_Head(Pic, D);
    Pic.Fill_Color = Qt::white;
    Pic.Set_Font_Bold(false);
    Pic.show();
    // What is drawn from now on (the read-out marks) is transient.
    Pic.Auto_Redraw = false;
    Pic_Clrs.Auto_Redraw = false;
    return Scale;
}

// Builds the one-line summary beneath the densogram: CU, DU, application rate and scheduling
// coefficient, plus the water share for row patterns.
std::string Densogram_Stats_Line(const Program_State& State) {
    const Stat_Results& S = State.Stats;
    const Unit_Set& U = State.Units.Cur_Units;
    const std::string Blanks(10, ' ');
    std::string Text = "CU = " + Format_Pattern(S.Stat_CU, "##0%") +
                       "  DU = " + Format_Pattern(S.Stat_DU, "##0%") + Blanks +
                       "App. Rate: " + Format_Pattern(S.Stat_Mean, U.Depth_Format) + U.Rate_Unit +
                       Blanks + "Sched. Coeff. (" + std::to_string(State.Settings.SC_Window_Pct) +
                       "%): " + Format_Pattern(S.Stat_SC, "#0.0");
    // The share of the theoretical rate, from the rate the statistics box
    // prints: a full-circle sprinkler with a flow, metric by the same rule.
    const std::int16_t Type = State.Spacing.Spc_Type;
    if (Type == Single_Row || Type == Double_Row) {
        const double Theor = static_cast<double>(Theoretical_Rate(State)) * U.Depth_Factor;
        // A theoretical rate that is zero or not finite leaves the water share out.
        if (Theor != 0 && std::isfinite(Theor)) {
            Text += "  Water in Pat.: " + Format_Pattern(S.Stat_Mean / Theor, "##0%");
        }
    }
    // Any nonzero assumed arc flags the line as a modified arc.
    if (State.Reports.Assumed_Arc != 0) {
        Text += "    (Modified Arc)";
    }
    return Text;
}

// Builds the table from the whole pattern, mirrors included, using 1-based indices translated by
// Put.
void Fill_Value_Table(QTableWidget& Table, const Grid_State& G, const std::string& Depth_Format,
                      std::int16_t Spc_Type, float Arc) {
    const int Gr = G.Grid_Rows;
    const int Gc = G.Grid_Cols;
    const int Rows = G.Mirror_Rows * Gr;
    const int Cols = G.Mirror_Cols * Gc;
    Table.clear();
    Table.setRowCount(Rows);
    Table.setColumnCount(Cols);
    QFont Font = Table.font();
    Font.setBold(false);
    Table.setFont(Font);
    const auto Put = [&Table](int Row, int Col, const QString& Text) {
        auto* Item = new QTableWidgetItem(Text);
        // Without the editable flag, the cells can be selected but not changed.
        Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Table.setItem(Row - 1, Col - 1, Item);
    };
    for (int I = 1; I <= Gr; ++I) {
        for (int J = 1; J <= Gc; ++J) {
            const QString Text =
                QString::fromStdString(Format_Pattern(G.Cur_Grid(I, J), Depth_Format));
            Put(I, J, Text);
            // The mirrored copies; the column and row next to each seam
            // repeat the last computed ones.
            if (G.Mirror_Cols == 2) {
                // With Gc = 20, column 20 is also written to column 21, so the seam repeats the
                // edge value just as the densogram does.
                Put(I, 2 * Gc + 1 - J, Text);
            }
            if (G.Mirror_Rows == 2) {
                Put(2 * Gr + 1 - I, J, Text);
            }
            if (G.Mirror_Cols == 2 && G.Mirror_Rows == 2) {
                Put(2 * Gr + 1 - I, 2 * Gc + 1 - J, Text);
            }
        }
    }
    // For a single head, every cell outside the arc, mirror copies included, shows a formatted
    // zero.
    if (Spc_Type == Single_Head) {
        const QString Zero = QString::fromStdString(Format_Pattern(0.0, Depth_Format));
        for (int R = 1; R <= Rows; ++R) {
            for (int C = 1; C <= Cols; ++C) {
                if (Outside_Arc(R, C, Rows, Cols, Arc)) {
                    Put(R, C, Zero);
                }
            }
        }
    }
    // The headers number the rows and columns from 1, matching the listing.
    QStringList Row_Numbers;
    for (int R = 1; R <= Rows; ++R) {
        Row_Numbers << QString::number(R);
    }
    QStringList Col_Numbers;
    for (int C = 1; C <= Cols; ++C) {
        Col_Numbers << QString::number(C);
    }
    Table.setVerticalHeaderLabels(Row_Numbers);
    Table.setHorizontalHeaderLabels(Col_Numbers);
}

} // namespace olpra
