/*
 * Turns the grid-size dialog's raw entries into a verdict and applies an accepted one to the
 * layout. Check_Grid_Size rounds width, height and point as doubles. It then tests divisions,
 * point range, non-zero size, the unit cap, the pixel cap and finally the open layout's phase and
 * content, so the first failing test alone sets the message, the focus and any reset flag.
 * Store_Grid_Size ignores a refused verdict, so the caller may pass either kind.
 */
#include "layout/grid_size_check.h"

#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "common/state.h"

namespace olpra {

namespace {

// The two caps interact: 200 x 200 passes only up to point 10, since 10 x 200 = 2000 pixels.
constexpr double Max_Grid_Units = 200;
constexpr double Max_Canvas_Pixels = 2000;

Grid_Size_Verdict Refuse(std::string Message, Grid_Size_Focus Focus) {
    Grid_Size_Verdict V;
    V.Message = std::move(Message);
    V.Focus = Focus;
    return V;
}

} // namespace

// Truncates: point 6 gives 333 and point 15 gives 133; a point of 0 or less gives 0 rather than
// dividing.
int Max_Grid_For_Point(int Point) {
    return Point > 0 ? static_cast<int>(Max_Canvas_Pixels / Point) : 0;
}

// Exact float comparison; in metric a length of 1.5 matches K = 3 and gives 2, while 1.25 matches
// nothing.
int Ratio_Index_For(float Unit_Length, std::int16_t Unit_System) {
    for (int K = 1; K <= 5; ++K) {
        const float Length =
            Unit_System == Metric_System ? static_cast<float>(K) / 2.0f : static_cast<float>(K);
        if (Unit_Length == Length) {
            return K - 1;
        }
    }
    return -1;
}

Grid_Size_Verdict Check_Grid_Size(const Grid_Size_Entry& Entry, const Layout_State& Layout,
                                  std::int16_t Unit_System) {
    // Whole numbers, still as double: a pasted 1e9 stays 1e9 and is refused
    // as too large instead of wrapping into a small 16-bit value.
    const double W = Round_Half_Even(Entry.Width);
    const double H = Round_Half_Even(Entry.Height);
    const double P = Round_Half_Even(Entry.Point);
    const double D_Wide = Entry.Divisions;
    // Beyond 1e30, and for NaN, the divisions become 0 before narrowing to float, so they fall to
    // the refusal below.
    const float D = std::fabs(D_Wide) <= 1e30 ? static_cast<float>(D_Wide) : 0.0f;

    if (D != 1.0f && D != 0.1f && D != 0.5f) {
        auto V = Refuse("Divisions can only be 0.1, 0.5, or 1.0!", Grid_Size_Focus::Divisions);
        V.Reset_Divisions = true;
        return V;
    }
    if (P > 15 || P < 6) {
        auto V = Refuse("Point size must be between 6 and 15!", Grid_Size_Focus::Point);
        V.Reset_Point = true;
        return V;
    }
    if (W <= 0 || H <= 0) {
        return Refuse("Can't have a zero value!",
                      W > 0 ? Grid_Size_Focus::Height : Grid_Size_Focus::Width);
    }
    if (W > Max_Grid_Units || H > Max_Grid_Units) {
        return Refuse("Maximum grid size is 200 x 200",
                      W <= Max_Grid_Units ? Grid_Size_Focus::Height : Grid_Size_Focus::Width);
    }
    // Point 12 with width 180 gives 2160 pixels, which is refused with 166 x 166 named as the
    // largest.
    if (P * H > Max_Canvas_Pixels || P * W > Max_Canvas_Pixels) {
        const std::string Largest = std::to_string(Max_Grid_For_Point(static_cast<int>(P)));
        return Refuse("Maximum grid size for a point size of " +
                          std::to_string(static_cast<int>(P)) + " is " + Largest + " x " + Largest,
                      P * W <= Max_Canvas_Pixels ? Grid_Size_Focus::Height
                                                 : Grid_Size_Focus::Width);
    }
    if (Layout.Place_Phase && Layout.Grid_Resize &&
        (W != Layout.Lay_Width || H != Layout.Lay_Height)) {
        return Refuse("Grid Size cannot be changed!", Grid_Size_Focus::None);
    }
    const bool Has_Content =
        Layout.Lay_Head_Count() > 0 || Layout.Num_Pts() > 0 || Layout.Num_Poly > 0;
    // An empty layout may also shrink; any head, drawing point or closed polygon forbids it.
    if (Layout.Grid_Resize && Has_Content && (W < Layout.Lay_Width || H < Layout.Lay_Height)) {
        return Refuse("Grid Size cannot be reduced, only expanded!", Grid_Size_Focus::None);
    }

    Grid_Size_Verdict V;
    V.Accepted = true;
    V.Width = static_cast<std::int32_t>(W);
    V.Height = static_cast<std::int32_t>(H);
    V.Point = static_cast<std::int16_t>(P);
    V.Divisions = D;
    // Position 2 gives 3 feet, or 1.5 metres.
    if (Entry.Ratio_Index >= 0 && Entry.Ratio_Index <= 4) {
        V.Unit_Length = static_cast<float>(Entry.Ratio_Index + 1);
        if (Unit_System == Metric_System) {
            V.Unit_Length /= 2.0f;
        }
    } else {
        // No ratio chosen: a layout whose unit length is none of the list's
        // keeps it.
        V.Unit_Length = Layout.Unit_Length;
    }
    return V;
}

void Store_Grid_Size(const Grid_Size_Verdict& Verdict, Layout_State& Layout) {
    if (!Verdict.Accepted) {
        return;
    }
    Layout.Lay_Width = Verdict.Width;
    Layout.Lay_Height = Verdict.Height;
    Layout.Divisions = Verdict.Divisions;
    Layout.Point_Size = Verdict.Point;
    Layout.Unit_Length = Verdict.Unit_Length;
    Layout.Set_Point_Size = Layout.Point_Size;
}

} // namespace olpra
