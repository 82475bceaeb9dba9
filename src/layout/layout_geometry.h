// The layout window's geometry as plain computations: the canvas margin and
// size for a layout, and where the window's table, scroll bars, corner
// squares and command strip go for a given inner size.  The window applies
// the results to its controls.
#pragma once

#include <array>
#include <cstdint>

#include "common/layout_state.h"

namespace olpra {

// The canvas margin in grid units for a point size: 34 / Point_Size to the
// nearest whole number, halves to even (6, 5, 4, 4, 3, 3, 3, 3, 2, 2 for the
// point sizes 6 to 15).  A point size of 0 or less counts as 6.
std::int16_t Border_Units_For(std::int16_t Point_Size);

// The canvas size in pixels: the layout plus its margin on every side.
struct Canvas_Size {
    int Width = 0;
    int Height = 0;
};
Canvas_Size Layout_Canvas_Size(std::int32_t Lay_Width, std::int32_t Lay_Height,
                               std::int16_t Point_Size, std::int16_t Border_Units);

// The fixed parts of the window's design.
struct Window_Design {
    int Bar_Width = 17;  // the vertical bar's width
    int Bar_Height = 17; // the horizontal bar's height
    int Square_Width = 17;
    int Square_Height = 17;
    int Strip_Top = 28; // the command strip below the toolbars
    int Strip_Height = 24;
    int Table_Top = 52;
};

struct Resize_Input {
    int W = 0; // the window's inner size
    int H = 0;
    std::int32_t Lay_Width = 0;
    std::int32_t Lay_Height = 0;
    std::int16_t Point_Size = 10;
    std::int16_t Border_Units = 3;
    Canvas_Size Canvas;
    // The vertical bar's minimum, its top position (-1 - Border_Units as the
    // canvas sizing sets it).
    int V_Min = -4;
    bool Canvas_Visible = false;
    bool Layout_Open = false;
    Window_Design Design;
};

struct Bar_Place {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
};

struct Resize_Layout {
    int Table_Width = 0;
    int Table_Height = 0;
    Bar_Place HScroll;
    Bar_Place VScroll;
    // The scroll maxima in grid units; they may lie below the minimum when
    // the canvas fits (the bar is then hidden).  The vertical one brings
    // the canvas's bottom at least as far up as -Point_Size x value would.
    int H_Max = 0;
    int V_Max = 0;
    // 0 bottom right, 1 above the vertical bar, 2 left of the horizontal bar.
    std::array<Bar_Place, 3> Squares{};
    int Strip_Width = 0;
    int Cmd_X_Left = 0;
};

// Where everything goes for the window's inner size W x H.  Sizes never go
// below 0 (a window made smaller than its strip).
Resize_Layout Compute_Resize(const Resize_Input& In);

// The canvas's offset in pixels for a scroll value in grid units: -P x value,
// held in a 16-bit integer as the scroll handlers have always done.
std::int16_t Scroll_Offset(std::int16_t Point_Size, int Value);

// The canvas top while the vertical bar is hidden: its first row right
// below the command strip.
inline constexpr int Hidden_Bar_Canvas_Top = 53;

// The canvas top for the vertical bar's Value: at the bar's Minimum the
// canvas lies where it lies without the bar, its first row wholly below
// the command strip, and each step down the bar moves it Point_Size pixels
// up.  (The canvas is seen only below the strip: a top position measured
// from the window's top, as the offset across is, would keep the first
// rows of a tall canvas under the strip.)  Held in 16 bits as
// Scroll_Offset.
std::int16_t Scroll_Top(std::int16_t Point_Size, int Value, int Minimum);

} // namespace olpra
