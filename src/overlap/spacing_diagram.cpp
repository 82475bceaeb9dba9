/*
 * Draws the overlap window's layout plan. First it turns the spacing boxes into State.Spacing,
 * deriving dependent distances: equilateral laterals, triangular offsets, the single-row swap and
 * single-head size. Then it scales the canvas to the pattern plus a margin and draws laterals,
 * heads and their full or part wetted circles, the pattern rectangle and the
 * scheduling-coefficient square. Plan holds the canvas with the arc, throw radius and dot size of
 * one drawing. Positions lists the head and row coordinates. A zero spacing returns early, after
 * the state has been written but before the plan is complete.
 */
#include "overlap/spacing_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "common/numbers.h"

namespace olpra {

namespace {

// A drawing angle for the canvas: radians, negative so that the radius line
// to that end is drawn as well.  Zero cannot be negative, so it is given as a
// whole turn.
double Sector_End(double Degrees) {
    // Example: 90 degrees gives -π/2, and 0 gives -2π, which ends the arc at the same place as 0.
    if (Degrees == 0) {
        return -2 * std::numbers::pi;
    }
    return -Degrees * std::numbers::pi / 180;
}

// Loop positions as the plan steps them: accumulated from the start in
// single precision, one step at a time.
std::vector<float> Positions(float Start, float Stop, float Step) {
    std::vector<float> P;
    // A step that is zero, negative or not a number would never reach Stop, so it yields no
    // positions.
    if (!(Step > 0)) {
        return P;
    }
    // Stop is included only if the float sum reaches it without rounding past it.
    for (float V = Start; V <= Stop; V += Step) {
        P.push_back(V);
    }
    return P;
}

struct Plan {
    platform::Canvas& Pic;
    float Arc = 0;
    float Radius = 0;
    float Dot = 0; // radius of a head's dot

    void Head(float X, float Y) {
        Pic.Fill_Style = platform::Fill_Mode::Solid;
        Pic.Fill_Color = Diagram_Head_Green;
        Pic.Draw_Style = platform::Line_Style::Solid;
        Pic.Circle(X, Y, Dot, Diagram_Head_Green);
        // The fill goes back to transparent so later circles and boxes are drawn as outlines.
        Pic.Fill_Style = platform::Fill_Mode::Transparent;
    }

    void Wetted(float X, float Y, std::optional<std::pair<double, double>> Sector) {
        Pic.Draw_Style = platform::Line_Style::Dot;
        if (Sector) {
            Pic.Circle(X, Y, Radius, std::nullopt, Sector_End(Sector->first),
                       Sector_End(Sector->second));
        } else {
            Pic.Circle(X, Y, Radius);
        }
        Pic.Draw_Style = platform::Line_Style::Solid;
    }

    // The part of the wetted circle of a head at unshifted X on row Y that
    // opens into the pattern; none for a full circle.
    std::optional<std::pair<double, double>> Sector_For(float X, float Y) const {
        // At 180 degrees or more, the row at Y == 0 gets the half from 180 to 0 degrees and any
        // other row the half from 0 to 180. Below 180, only the four corner heads are drawn, and
        // each gets the quarter chosen by whether its X and Y are zero.
        if (Arc >= 360) {
            return std::nullopt;
        }
        if (Arc >= 180) {
            return Y == 0 ? std::pair{180.0, 0.0} : std::pair{0.0, 180.0};
        }
        if (Y == 0) {
            return X == 0 ? std::pair{270.0, 0.0} : std::pair{180.0, 270.0};
        }
        return X == 0 ? std::pair{0.0, 90.0} : std::pair{90.0, 180.0};
    }
};

} // namespace

Diagram_Texts Draw_Spacing_Diagram(platform::Canvas& Pic, Program_State& State,
                                   std::int16_t Spc_Type, const Spacing_Boxes& Boxes,
                                   bool Repeating) {
    Diagram_Texts Texts;
    Spacing_Inputs& S = State.Spacing;

    const float Arc =
        static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    const float Radius = State.Profile.Radius_Throw;

    // Boxes is indexed from 1: 1 head spacing, 2 laterals, 3 offset, 4 pattern width.
    S.Head_Spc = Box_Number(Boxes[1]);
    S.Lat_Spc = Box_Number(Boxes[2]);
    if (Spc_Type == Equilateral) {
        S.Lat_Spc = S.Head_Spc * 0.866025f;
        Texts.Box2 = Format_Pattern(S.Lat_Spc, "##0.00");
    }
    S.Offset_Dist = Box_Number(Boxes[3]);
    // Example: heads 40 apart put 20 in the offset and "20.0" in Box3.
    if (Spc_Type == Triangular || Spc_Type == Equilateral) {
        S.Offset_Dist = S.Head_Spc / 2.0f;
        Texts.Box3 = Format_Pattern(S.Offset_Dist, "##0.0");
    }
    // F is 2 for a full circle from full-grid data, except for Rectangular and Single Row. The
    // pattern then spans two laterals. Example: H 40, L 30, F 2 gives E = 60.
    const float F = Arc == 360 && Spc_Type != Rectangular && Spc_Type != Single_Row &&
                            S.Data_Source == Source_Full_Grid
                        ? 2.0f
                        : 1.0f;
    float E = std::max(S.Head_Spc, F * S.Lat_Spc);

    if (Spc_Type == Single_Row) {
        // After the swap, Head_Spc holds the pattern width and Lat_Spc the distance between heads.
        std::swap(S.Head_Spc, S.Lat_Spc);
    }
    if (Spc_Type == Single_Head) {
        E = 2.0f * Radius;
        S.Head_Spc = 2.0f * Radius;
        S.Lat_Spc = S.Head_Spc;
    }
    if (Spc_Type != Offset && Spc_Type != Double_Row) {
        S.Offset_Dist = S.Head_Spc / 2.0f;
    }
    // The margin is 20% of E on every side, and XM centres the head spacing in the width E + 2M.
    // Example: H 40, E 60 gives M 12 and XM 22, so x runs from -22 to 62 and y from -12 to 72.
    const float M = 0.2f * E;
    const float XM = Spc_Type == Single_Head ? M : (2.0f * M + E - S.Head_Spc) / 2.0f;
    const float H = S.Head_Spc;
    const float L = S.Lat_Spc;

    Pic.Scale_Corners(-XM, -M, H + XM, E + M);
    Pic.Cls();
    Pic.Draw_Style = platform::Line_Style::Solid;
    Pic.Draw_Width = 1;

    Plan P{Pic, Arc, Radius, 0.04f * E};

    std::vector<float> Rows;
    // A part circle draws only rows 0 and L. A full circle draws laterals from -8L to 8L, or to
    // 16L when the pattern is two laterals tall.
    if (Arc < 360) {
        Rows = {0.0f, L};
    } else {
        const float Last = Spc_Type == Rectangular || Spc_Type == Single_Row ? 8 * L : 16 * L;
        Rows = Positions(-8 * L, Last, L);
    }
    float Heads_Start = -8 * H;
    auto Heads = [&] {
        if (Arc < 180) {
            return std::vector<float>{0.0f, H};
        }
        return Positions(Heads_Start, 8 * H, H);
    };

    auto Pattern_Rect = [&](float Width, float Height) {
        Pic.Draw_Width = 2;
        Pic.Draw_Style = platform::Line_Style::Solid;
        Pic.Box(0, 0, Width, Height, Diagram_Pattern_Blue);
        Pic.Draw_Width = 1;
    };

    if (Spc_Type >= Rectangular && Spc_Type <= Offset) {
        // T keeps the offset, because repeating steps S.Offset_Dist row by row and restores it
        // after the loop.
        const float T = S.Offset_Dist;
        if (Repeating) {
            S.Offset_Dist = 0;
            // Example: H 40, T 7 gives round(56) mod 40 = 16, so heads start at -336 instead of
            // -320.
            const double Whole_Heads = Round_Half_Even(H);
            if (H != 0 && L != 0 && Whole_Heads != 0) {
                Heads_Start -= static_cast<float>(
                    std::fmod(Round_Half_Even(8.0 * static_cast<double>(T)), Whole_Heads));
            }
        }
        if (Spc_Type == Rectangular) {
            S.Offset_Dist = 0;
        }
        // With a zero spacing, Positions would give no heads. The boxes have been read and the
        // texts are returned, but nothing more is drawn.
        if (H == 0 || L == 0) {
            return Texts;
        }
        // With a full circle the first row is at -8L, so after eight flips row 0 is shifted again.
        // With a part circle row 0 stays unshifted and row L is shifted.
        bool Parity = !(Arc < 360); // the rows start at y = 0 below a full circle
        for (float Y : Rows) {
            Pic.Line(-XM, Y, H + XM, Y);
            for (float X : Heads()) {
                const float At = Repeating || Parity ? X + S.Offset_Dist : X;
                P.Head(At, Y);
                P.Wetted(At, Y, P.Sector_For(X, Y));
            }
            if (Repeating) {
                S.Offset_Dist += T;
                // Repeating offsets wrap within one head spacing. Example: T 15, H 40 gives 0, 15,
                // 30, then 45 becomes 5.
                if (S.Offset_Dist >= H) {
                    S.Offset_Dist -= H;
                }
            }
            Parity = !Parity;
        }
        if (Repeating) {
            S.Offset_Dist = T;
        }
        Pattern_Rect(H, F * L);
    } else if (Spc_Type == Single_Row) {
        // The lateral is vertical at x = Offset_Dist, half the pattern width held in H, and the
        // heads step up it by L.
        Pic.Line(S.Offset_Dist, -M, S.Offset_Dist, E + M);
        if (H == 0 || L == 0) {
            return Texts;
        }
        for (float Y : Rows) {
            P.Head(S.Offset_Dist, Y);
            std::optional<std::pair<double, double>> Half;
            if (Arc < 360) {
                Half = Y == 0 ? std::pair{180.0, 0.0} : std::pair{0.0, 180.0};
            }
            P.Wetted(S.Offset_Dist, Y, Half);
        }
        Pattern_Rect(H, L);
    } else if (Spc_Type == Single_Head) {
        P.Head(Radius, Radius);
        std::optional<std::pair<double, double>> Sector;
        if (Arc < 360) {
            // The sector ends at 90 degrees and opens Arc degrees back from there. Example: 90
            // gives 0 to 90, and 270 gives 180 to 90 through 360.
            const double Start = Arc <= 90 ? 90.0 - Arc : 450.0 - Arc;
            Sector = std::pair{Start, 90.0};
        }
        P.Wetted(Radius, Radius, Sector);
        return Texts;
    } else if (Spc_Type == Double_Row) {
        S.Pattern_Width = Box_Number(Boxes[4]);
        const float PW = S.Pattern_Width;
        Pic.Draw_Width = 1;
        // The two laterals are centred in the pattern width. Example: PW 100, L 30, H 40 gives
        // rows at 35 and 65, and W 30 rescales x to -30 to 70.
        const float Y0 = (PW - L) / 2.0f;
        // A zero width returns with the canvas still cleared at the earlier scale.
        if (PW == 0) {
            return Texts;
        }
        const float W = (PW - H) / 2.0f;
        Pic.Scale_Corners(-W, 0, H + W, PW);
        if (H == 0 || L == 0) {
            return Texts;
        }
        bool Parity = true;
        for (float Y : {Y0, Y0 + L}) {
            Pic.Line(-W, Y, H + W, Y);
            for (float X : Heads()) {
                const float At = Parity ? X + S.Offset_Dist : X;
                P.Head(At, Y);
                P.Wetted(At, Y, P.Sector_For(X, Y));
            }
            Parity = !Parity;
        }
        Pattern_Rect(H, PW);
    }

    // The scheduling-coefficient window, centred on the spacing area.
    const double Side = std::sqrt(static_cast<double>(H) * static_cast<double>(L) *
                                  State.Settings.SC_Window_Pct / 100.0);
    const double Cx = H / 2.0;
    const double Cy = L / 2.0;
    Pic.Draw_Style = platform::Line_Style::Dot;
    Pic.Box(Cx - Side / 2, Cy - Side / 2, Cx + Side / 2, Cy + Side / 2, Diagram_SC_Red);
    Pic.Draw_Style = platform::Line_Style::Solid;
    return Texts;
}

} // namespace olpra
