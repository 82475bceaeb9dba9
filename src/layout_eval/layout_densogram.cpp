#include "layout_eval/layout_densogram.h"

#include <algorithm>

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

void Draw_Densogram_Cells(platform::Canvas& C, const Layout_State& Lay, const Unit_Set& Units,
                          bool Dens_Multi, const Dens_Palette_Colours& Palette) {
    C.Scale_Pixels();
    // The boxes' edges are their fill: a wider pen left by the window marks
    // would spill past them.
    const int Kept_Width = C.Draw_Width;
    const platform::Line_Style Kept_Style = C.Draw_Style;
    C.Draw_Width = 1;
    C.Draw_Style = platform::Line_Style::Solid;
    const double P = Lay.Point_Size;
    const double B = Lay.Border_Units;
    const double Half = P / 2;
    const std::int16_t M = Dens_Multi ? 0 : Largest_Value(Lay);
    // Each box is centred on its point's pixel and reaches one pixel into
    // its neighbours, so that the rounding of odd sizes leaves no gaps; the
    // later box covers the overlap.
    for (int Y = 0; Y <= Lay.Lay_Height; ++Y) {
        for (int X = 0; X <= Lay.Lay_Width; ++X) {
            const std::int16_t V = Lay.Cell_Map(X, Y);
            const QColor Colour =
                Dens_Multi
                    ? Palette_Colour(Palette[static_cast<std::size_t>(Palette_Class(V, Units))])
                    : Blue_Shade(V, M);
            C.Filled_Box(X * P + B * P - 1 - Half, Y * P + B * P - 1 - Half,
                         (X + 1) * P + B * P + 1 - Half, (Y + 1) * P + B * P + 1 - Half, Colour);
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
