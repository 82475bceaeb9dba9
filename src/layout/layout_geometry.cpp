/*
 * Computes the layout window's sizes and positions from plain numbers: the canvas margin and size,
 * where the table, bars, corner squares and strip go, the scroll ranges, and the canvas offsets
 * for a scroll value. Every function is a pure computation on its inputs.
 */
#include "layout/layout_geometry.h"

#include <algorithm>

#include "common/numbers.h"

namespace olpra {

std::int16_t Border_Units_For(std::int16_t Point_Size) {
    // A point size of 0 or less counts as 6, which avoids a division by zero. For example, 34 / 10
    // = 3.4 rounds to 3.
    const double P = Point_Size > 0 ? Point_Size : 6;
    return Round_To_Int16(34.0 / P);
}

Canvas_Size Layout_Canvas_Size(std::int32_t Lay_Width, std::int32_t Lay_Height,
                               std::int16_t Point_Size, std::int16_t Border_Units) {
    // The margin is added on both sides: a layout 50 wide at point size 10 with 3 units of margin
    // is 500 + 60 = 560 pixels.
    return {Point_Size * Lay_Width + 2 * Border_Units * Point_Size,
            Point_Size * Lay_Height + 2 * Border_Units * Point_Size};
}

Resize_Layout Compute_Resize(const Resize_Input& In) {
    const Window_Design& D = In.Design;
    const int W = In.W;
    const int H = In.H;
    Resize_Layout R;
    R.Table_Width = std::max(W, 0);
    R.Table_Height = std::max(H - D.Table_Top, 0);

    const int Strip_Bottom = D.Strip_Top + D.Strip_Height;
    R.HScroll.Width = std::max(W - D.Bar_Width - D.Square_Width, 0);
    R.HScroll.Height = D.Bar_Height;
    R.VScroll.Width = D.Bar_Width;
    R.VScroll.Height = std::max(H - D.Bar_Height - Strip_Bottom - D.Square_Height, 0);
    R.HScroll.Left = D.Square_Width;
    R.HScroll.Top = H - D.Bar_Height;
    R.VScroll.Left = W - D.Bar_Width;
    R.VScroll.Top = Strip_Bottom + D.Square_Height;

    for (Bar_Place& S : R.Squares) {
        S.Width = D.Square_Width;
        S.Height = D.Square_Height;
    }
    R.Squares[0].Left = R.VScroll.Left;
    R.Squares[0].Top = R.HScroll.Top;
    R.Squares[1].Left = R.VScroll.Left;
    R.Squares[1].Top = Strip_Bottom;
    R.Squares[2].Left = 0;
    R.Squares[2].Top = R.HScroll.Top;

    const int PS = In.Point_Size > 0 ? In.Point_Size : 6;
    const int B = In.Border_Units;
    // The range is the layout plus both margins, less the window's width in grid units, plus 2.
    // For example, 50 + 6 - 400 / 10 + 2 = 18.
    R.H_Max = Round_To_Int32(In.Lay_Width + 2.0 * B - static_cast<double>(W) / PS + 2);
    R.V_Max = Round_To_Int32(In.Lay_Height + 2.0 * B - static_cast<double>(H) / PS + 2);
    // Scroll_Top puts the canvas Lower pixels lower than -PS x value would
    // at every value: the steps that make up those pixels, added at the
    // end, bring its bottom as far up again.
    const int Lower = Hidden_Bar_Canvas_Top + PS * In.V_Min;
    if (Lower > 0) {
        // This divides rounding up: with Lower = 53 + 10 x -4 = 13 and PS = 10, two extra steps
        // are added.
        R.V_Max += (Lower + PS - 1) / PS;
    }

    R.HScroll.Visible = W - PS < In.Canvas.Width;
    R.VScroll.Visible = H - D.Table_Top < In.Canvas.Height;
    // With neither a visible canvas nor an open layout, both bars are hidden whatever the sizes.
    if (!In.Canvas_Visible && !In.Layout_Open) {
        R.HScroll.Visible = false;
        R.VScroll.Visible = false;
    }
    R.Squares[0].Visible = R.HScroll.Visible || R.VScroll.Visible;
    R.Squares[1].Visible = R.VScroll.Visible;
    R.Squares[2].Visible = R.HScroll.Visible;

    R.Strip_Width = std::max(W, 0);
    R.Cmd_X_Left = R.Strip_Width - 20;
    return R;
}

std::int16_t Scroll_Offset(std::int16_t Point_Size, int Value) {
    return static_cast<std::int16_t>(-(Point_Size * Value));
}

std::int16_t Scroll_Top(std::int16_t Point_Size, int Value, int Minimum) {
    // At Value == Minimum the top is 53, and each step adds Point_Size pixels upward. For example,
    // at point size 10, Minimum -4 and Value 0, the top is 53 - 40 = 13.
    return static_cast<std::int16_t>(Hidden_Bar_Canvas_Top - Point_Size * (Value - Minimum));
}

} // namespace olpra
