#include "layout_eval/layout_densogram.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <algorithm>
#include <vector>

#include "common/numbers.h"
#include "layout_eval/layout_evaluation.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

constexpr double Inches_Per_Mm = 0.03937;

QColor Blue_Shade(std::int16_t Value, std::int16_t Max) {
    const int Level = Blue_Level(Value, Max);
    return QColor(Level, Level, 255);
}

// The largest value of the drawn points, at least 0.
std::int16_t Largest_Value(const Layout_State& Lay) {
    std::int16_t M = 0;
    for (int Y = 0; Y <= Lay.Lay_Height; ++Y) {
        for (int X = 0; X <= Lay.Lay_Width; ++X) {
            M = std::max(M, Lay.Cell_Map(X, Y));
        }
    }
    return M;
}

} // namespace

QImage Densogram_Cell_Image(const Layout_State& Lay, const Unit_Set& Units, bool Dens_Multi,
                            const Dens_Palette_Colours& Palette) {
    const int W = std::max(0, static_cast<int>(Lay.Lay_Width));
    const int H = std::max(0, static_cast<int>(Lay.Lay_Height));
    QImage Cells(W + 1, H + 1, QImage::Format_RGB32);
    const std::int16_t M = Dens_Multi ? 0 : Largest_Value(Lay);
    for (int Y = 0; Y <= H; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Cells.scanLine(Y));
        for (int X = 0; X <= W; ++X) {
            const std::int16_t V = Lay.Cell_Map(X, Y);
            const QColor Colour =
                Dens_Multi
                    ? Palette_Colour(Palette[static_cast<std::size_t>(Palette_Class(V, Units))])
                    : Blue_Shade(V, M);
            Row[X] = Colour.rgb();
        }
    }
    return Cells;
}

namespace {

// The cells' boxes on the pixels of one axis: box K (0..Last) runs from
// pixel First + K x Point_Size over Point_Size + 3 pixels, so that it is
// centred on its point's pixel and reaches one pixel into its neighbours
// (the rounding of odd sizes leaves no gaps); where boxes overlap the later
// one shows.  Each pixel of the picture within Pixels is given the box it
// shows, or -1 outside them all.
struct Cell_Axis {
    int First = 0;
    std::vector<int> Cell_Of_Pixel;
    int Begin = 0; // the first pixel of the picture that some box covers
    int End = 0;   // one past the last

    Cell_Axis(int Point_Size, int Border_Units, int Last, int Pixels) {
        // The box's left edge is at K P + B P - 1 - P / 2; an edge half way
        // into a pixel starts in that pixel.
        First = Border_Units * Point_Size - 1 - (Point_Size + 1) / 2;
        const int Past = First + Last * Point_Size + Point_Size + 3;
        Begin = std::clamp(First, 0, Pixels);
        End = std::clamp(Past, Begin, Pixels);
        Cell_Of_Pixel.resize(static_cast<std::size_t>(End - Begin));
        for (int Pixel = Begin; Pixel < End; ++Pixel) {
            Cell_Of_Pixel[static_cast<std::size_t>(Pixel - Begin)] =
                std::min(Last, (Pixel - First) / Point_Size);
        }
    }
};

} // namespace

void Draw_Densogram_Cells(platform::Canvas& C, const Layout_State& Lay, const Unit_Set& Units,
                          bool Dens_Multi, const Dens_Palette_Colours& Palette) {
    C.Scale_Pixels();
    const QImage Cells = Densogram_Cell_Image(Lay, Units, Dens_Multi, Palette);
    const int P = Lay.Point_Size;
    const int B = Lay.Border_Units;
    const int Last_X = Cells.width() - 1;
    const int Last_Y = Cells.height() - 1;

    // On a picture the cells are scaled to their boxes once, as one image.
    if (P > 0) {
        const Cell_Axis Across(P, B, Last_X, static_cast<int>(C.Scale_Width()));
        const Cell_Axis Down(P, B, Last_Y, static_cast<int>(C.Scale_Height()));
        const int Width = Across.End - Across.Begin;
        const int Height = Down.End - Down.Begin;
        if (Width <= 0 || Height <= 0) {
            return;
        }
        QImage Boxes(Width, Height, QImage::Format_RGB32);
        int Row_Cell = -1;
        const QRgb* Row_Made = nullptr;
        for (int Y = 0; Y < Height; ++Y) {
            auto* Row = reinterpret_cast<QRgb*>(Boxes.scanLine(Y));
            const int Cell_Y = Down.Cell_Of_Pixel[static_cast<std::size_t>(Y)];
            if (Cell_Y == Row_Cell && Row_Made != nullptr) {
                std::copy(Row_Made, Row_Made + Width, Row);
                continue;
            }
            const auto* Cell_Row = reinterpret_cast<const QRgb*>(Cells.constScanLine(Cell_Y));
            for (int X = 0; X < Width; ++X) {
                Row[X] = Cell_Row[Across.Cell_Of_Pixel[static_cast<std::size_t>(X)]];
            }
            Row_Cell = Cell_Y;
            Row_Made = Row;
        }
        if (C.Put_Image(Boxes, QPoint(Across.Begin, Down.Begin))) {
            return;
        }
    }

    // Elsewhere box by box.  The boxes' edges are their fill: a wider pen
    // left by the window marks would spill past them.
    const int Kept_Width = C.Draw_Width;
    const platform::Line_Style Kept_Style = C.Draw_Style;
    C.Draw_Width = 1;
    C.Draw_Style = platform::Line_Style::Solid;
    const double Half = P / 2.0;
    for (int Y = 0; Y <= Last_Y; ++Y) {
        for (int X = 0; X <= Last_X; ++X) {
            C.Filled_Box(X * P + B * P - 1 - Half, Y * P + B * P - 1 - Half,
                         (X + 1) * P + B * P + 1 - Half, (Y + 1) * P + B * P + 1 - Half,
                         QColor(Cells.pixel(X, Y)));
        }
    }
    C.Draw_Width = Kept_Width;
    C.Draw_Style = Kept_Style;
}

void Draw_Densogram_Legend(platform::Canvas& C, const Unit_Set& Units,
                           const Dens_Palette_Colours& Palette) {
    const bool Inches = Units.Depth_Round == 1000;
    C.Scale_Corners(0, 0, 3, 15);
    C.Set_Font_Size(6);
    C.Set_Font_Bold(false);
    C.Font_Transparent = true;
    for (int Col = 0; Col <= 2; ++Col) {
        for (int Row = 1; Row <= 15; ++Row) {
            const int K = 15 * Col + Row;
            const double Rate = Inches ? K * Inches_Per_Mm : K;
            const QString Label = QString::fromStdString(Format_Pattern(Rate, Units.Depth_Format));
            C.Filled_Box(Col, Row - 1, Col + 1, Row,
                         Palette_Colour(Palette[static_cast<std::size_t>(K)]));
            C.Fore_Color = K == 45 ? Qt::white : Qt::black;
            C.Set_Current(Col + 0.5 - C.Text_Width(Label) / 2, Row - 1);
            C.Print(Label);
        }
    }
    C.Fore_Color = Qt::black;
}

} // namespace olpra
