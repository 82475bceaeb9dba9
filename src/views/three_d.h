// The 3-D relief of a value table: every number of the table raised over an
// oblique green base, each table row drawn as a line across the columns and
// each column as a line across the rows, shaded from white (no water) to pure
// blue (the largest value).  The sprinkler positions and the driest and
// wettest SC windows are marked on the base.
//
// One helper for every relief the program draws (the densogram window's 3-D
// view, its printed report and the grid window's views): the table read back
// from its texts, the largest value M, the projection, the shades, the base,
// the markers, the surface, the SC windows, and the read-out under the
// pointer with its two cross-sections.
//
// Coordinates: column c runs to the right, row r down the picture; row 1 lies
// at the back.  Each row is shifted 0.2 of a column to the right of the row
// before it, and a value v moves its point up and to the right by v x H, H
// being the distortion factor over M.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/state.h"

class QTableWidget;

namespace olpra {

namespace platform {
class Canvas;
}

inline const QColor Relief_Base_Colour(0, 90, 20);
inline const QColor Relief_Marker_Colour(100, 100, 100);
inline const QColor Relief_Driest_Colour(255, 0, 0);
inline const QColor Relief_Wettest_Colour(255, 255, 0);
inline const QColor Row_Trace_Colour(0, 255, 0);
inline const QColor Column_Trace_Colour(255, 0, 0);

// The distortion factor as the views use it: a stored factor outside the
// scroll bar's range is held to 1..10.
int Relief_Factor(int Distort);

// The numbers of a value table, read back from the texts it shows.
class Relief_Table {
public:
    Relief_Table() = default;
    // Texts(Row, Col) gives the text of data row Row and data column Col,
    // both counted from 1.  A text is read as its leading number, 0 when it
    // begins with none.
    Relief_Table(int Rows, int Cols, const std::function<std::string(int Row, int Col)>& Texts);

    int Cols() const { return Cols_; } // N_c
    int Rows() const { return Rows_; } // N_r
    bool Empty() const { return Cols_ < 1 || Rows_ < 1; }
    // The largest value, never below 0 (M).
    float Max() const { return Max_; }
    // v(c, r): column C (1..N_c) and row R (1..N_r).
    float Value(int C, int R) const;
    const std::string& Text(int C, int R) const;

private:
    std::size_t Index(int C, int R) const;

    int Cols_ = 0;
    int Rows_ = 0;
    float Max_ = 0;
    std::vector<float> Values_; // row by row
    std::vector<std::string> Texts_;
};

// The data rows and columns of a table widget (its headers are not data).
Relief_Table Read_Relief_Table(const QTableWidget& Table);

// The two scales of a drawing: the height H = D / M and the shade K = 255 / M.
// A table without water (M = 0) has both at 0: a flat white mesh.
struct Relief_Scales {
    float Height = 0;
    float Shade = 0;
};
Relief_Scales Relief_Scales_For(float Max, int Factor);

// The surface point of column C and row R holding V: P(c, r).
QPointF Relief_Point(int C, int R, float V, float Height_Scale);
// The shade of a value: (g, g, 255), g = 255 - K x v rounded (halves to
// even) and held to 0..255.
QColor Relief_Shade(float V, float Shade_Scale);
// The base parallelogram, corners in drawing order.
std::array<QPointF, 4> Relief_Base_Frame(int Cols, int Rows);

// What the markers on the base stand for.
struct Relief_Marks {
    std::int16_t Spc_Type = Rectangular;
    std::int16_t Source = Source_Profile; // the data kind evaluated
    float Head_Spc = 0;                   // as entered
    float Lat_Spc = 0;
    float Offset_Dist = 0;
    float Pattern_Width = 0;
    // The driest and wettest SC windows, in cells of the table: dry column
    // and row before the window, wet column and row, then the last column
    // and row of the dry window and of the wet one.
    std::array<std::int16_t, 8> SC_Bounds{};
};

// The centres of the sprinkler markers of the spacing type.
std::vector<QPointF> Relief_Head_Markers(int Cols, int Rows, const Relief_Marks& Marks);

// The four sides of an SC window on the base: the columns after First_Col
// to Last_Col and the rows after First_Row to Last_Row.
std::array<QLineF, 4> Relief_SC_Window(int First_Col, int First_Row, int Last_Col, int Last_Row);

// The screen view's coordinates: x from -1 to N_c + 0.2 N_r + D, y from -D
// (top) to N_r + 2.
void Set_Relief_Scale(platform::Canvas& Pic, int Cols, int Rows, int Factor);

// The radius of the markers on a picture Picture_Width pixels wide, in x
// units: a few pixels whatever the table.
double Relief_Marker_Radius(int Cols, double Picture_Width, double Twips_Per_Pixel);

// The height of the picture that shows the relief at Width pixels:
// 0.4 x Width x N_r / N_c.
int Relief_Picture_Height(int Cols, int Rows, int Width);

// The row lines, then the column lines, each in the shade of its second end.
void Draw_Relief_Surface(platform::Canvas& Pic, const Relief_Table& Table, float Height_Scale,
                         float Shade_Scale);

// Where the screen's relief and the printed one differ.
struct Relief_Look {
    QColor Base = Relief_Base_Colour;
    // The wettest window dashed and one pixel wide, so that it stays apart
    // from the driest on paper; otherwise as the driest.
    bool Dashed_Wettest = false;
};

// The whole relief in the canvas's current scale and line width: the base
// filled inside its black frame, the markers (filled grey, Marker_Radius in
// x units), the surface, and the SC windows (red and yellow) or, for Single
// Head, the frame again over the surface.  Leaves the fill style solid.
void Draw_Relief(platform::Canvas& Pic, const Relief_Table& Table, const Relief_Marks& Marks,
                 int Factor, double Marker_Radius, const Relief_Look& Look = {});

// ---- The read-out ------------------------------------------------------

// The distances the table's columns and rows span, from the spacing as
// entered: the distance between heads across the columns and between
// laterals along the rows, as the pattern uses them (Single Row has them
// exchanged).
struct Relief_Spans {
    float Across = 0;
    float Along = 0;
};
Relief_Spans Relief_Section_Spans(std::int16_t Spc_Type, float Head_Spc, float Lat_Spc);

// The cell under the pointer at (X, Y): column and row of the nearest base
// point in the sheared sense (halves to even), none outside the table.
struct Relief_Cell {
    int C = 0;
    int R = 0;
};
std::optional<Relief_Cell> Relief_Cell_At(const Relief_Table& Table, double X, double Y);

// Where the read-out label goes (top left, in the picture's units): below and
// beside the cell, sliding from the right of it to its left across the
// picture; three label heights higher near the bottom.
QPointF Relief_Label_Place(Relief_Cell Cell, double Label_Width, double Label_Height,
                           double Scale_Width, double Scale_Height);

// The cross-section picture's coordinates: x from -5 to N + 1 (N the larger
// count), y from 2M + 1 at the top down to 0.
void Set_Section_Scale(platform::Canvas& Horz, const Relief_Table& Table);

// The distance of a cell's centre: Lead, (Index - 0.5) x Span / Count in
// "#0.0", and the distance mark ("V: 12.5'").
std::string Section_Distance_Text(const char* Lead, int Index, float Span, int Count,
                                  const std::string& Dist_Mark);

// The traces of the cell's row (green) and column (red) on the relief and,
// on the cross-section picture, the two sections with their marks, the
// dividing line and the two distance texts.  Across and Along are the
// distances the table's columns and rows span.
void Draw_Relief_Traces(platform::Canvas& Pic, platform::Canvas& Horz, const Relief_Table& Table,
                        float Height_Scale, Relief_Cell Cell, float Across, float Along,
                        const std::string& Dist_Mark);

} // namespace olpra
