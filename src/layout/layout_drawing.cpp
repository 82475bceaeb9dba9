/*
 * Snaps pointer positions to the grid's divisions and edits the layout's drawing state. Corners
 * being drawn sit in Draw_Pts after index 0, each with a Join. Add_Corner appends them and, when a
 * click repeats a corner of the current chain, moves the chain into Poly_Info as a header followed
 * by corners. Poly_Info keeps a free slot at its end for the next header, which Peel_Last and
 * Clear_Drawing preserve.
 */
#include "layout/layout_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numbers.h"

namespace olpra {

namespace {

// Tenths, an exact half away from zero.
double Round_Tenths(float Value) {
    return std::round(static_cast<double>(Value) * 10.0) / 10.0;
}

} // namespace

float Snap_Click(float Value, float Divisions) {
    if (Divisions == 1.0f) {
        return static_cast<float>(Round_Half_Even(Value));
    }
    if (Divisions == 0.1f) {
        return static_cast<float>(Round_Tenths(Value));
    }
    if (Divisions == 0.5f) {
        // Rounds to tenths first and lets the tenths digit decide: 0 to 2 give the whole, 8 and 9
        // the next whole, 3 to 7 the half; 2.27 becomes 2.3 and so 2.5, while 2.83 becomes 3.
        const double Tenths = Round_Tenths(Value);
        const double Whole = Fix(Tenths);
        const double Sign = Tenths < 0 ? -1.0 : 1.0;
        const long Digit = std::lround(std::fabs(Tenths) * 10.0) % 10;
        if (Digit <= 2) {
            return static_cast<float>(Whole);
        }
        if (Digit >= 8) {
            return static_cast<float>(Whole + Sign);
        }
        return static_cast<float>(Whole + Sign * 0.5);
    }
    return Value;
}

float Snap_Move(float Value, float Divisions) {
    if (Divisions == 1.0f || Divisions == 0.1f) {
        return Snap_Click(Value, Divisions);
    }
    if (Divisions == 0.5f) {
        const float Whole = static_cast<float>(Fix(Value));
        const float Fraction = Value - Whole;
        // Dragging uses the raw fraction, where only values strictly between 0.25 and 0.75 give
        // the half, so 2.25 rounds to 2 and 2.75 to 3.
        if (Fraction > 0.25f && Fraction < 0.75f) {
            return Whole + 0.5f;
        }
        return static_cast<float>(Round_Half_Even(Value));
    }
    return Value;
}

void Clamp_To_Layout(const Layout_State& Lay, float& X, float& Y) {
    X = std::max(0.0f, std::min(X, static_cast<float>(Lay.Lay_Width)));
    Y = std::max(0.0f, std::min(Y, static_cast<float>(Lay.Lay_Height)));
}

std::string Coordinate_Text(float Value) {
    return Format_Pattern(Value, "##0.0");
}

std::vector<Poly_Pair> Corners_In_Progress(const Layout_State& Lay) {
    const int Count = Lay.Num_Pts();
    int Start = 1;
    // The newest point whose Join is not -1 started the current chain; if there is none, the chain
    // starts at 1.
    for (int I = Count; I >= 1; --I) {
        if (Round_To_Int16(Lay.Draw_Pts[static_cast<std::size_t>(I)].Join) != -1) {
            Start = I;
            break;
        }
    }
    std::vector<Poly_Pair> Corners;
    for (int I = Start; I <= Count; ++I) {
        const Draw_Point& P = Lay.Draw_Pts[static_cast<std::size_t>(I)];
        Corners.push_back({P.X, P.Y});
    }
    return Corners;
}

bool Joins_Corner(const Layout_State& Lay, bool Pen_Down) {
    return Pen_Down && Lay.Num_Pts() > 0;
}

Corner_Click Add_Corner(Layout_State& Lay, bool& Pen_Down, float X, float Y, std::int16_t Tool) {
    Corner_Click Result;
    Result.Tool = Tool;
    Result.To = {X, Y};
    if (Lay.Num_Pts() + 1 > Drawing_Entry_Max) {
        Result.What = Corner_Click::Kind::Refused;
        return Result;
    }
    if (!Joins_Corner(Lay, Pen_Down)) {
        Lay.Draw_Pts.push_back({X, Y, 0});
        Pen_Down = true;
        Result.What = Corner_Click::Kind::Started;
        return Result;
    }
    std::vector<Poly_Pair> Corners = Corners_In_Progress(Lay);
    const Draw_Point& Last = Lay.Draw_Pts.back();
    Result.From = {Last.X, Last.Y};
    // Matching any corner of the chain, not only the first, closes it; the test is exact.
    const bool Closes = std::any_of(Corners.begin(), Corners.end(), [&](const Poly_Pair& C) {
        return C.First == X && C.Second == Y;
    });
    // The new corner is the polygon's corner number n, counted from 0.
    const std::size_t N = Corners.size();
    // Closing grows Poly_Info by N + 2: the free slot becomes the header, followed by N corners,
    // the click and a new free slot. When that would pass Drawing_Entry_Max, nothing is added.
    if (Closes && (Lay.Poly_Info.size() + N + 2 > static_cast<std::size_t>(Drawing_Entry_Max) ||
                   Lay.Num_Poly >= Drawing_Entry_Max)) {
        Result.What = Corner_Click::Kind::Refused;
        return Result;
    }
    Lay.Draw_Pts.push_back({X, Y, -1});
    if (!Closes) {
        Result.What = Corner_Click::Kind::Added;
        return Result;
    }
    // The header goes into the free slot at the end; a new free slot
    // follows the corners.
    const std::size_t S = Lay.Poly_Info.size() - 1;
    Lay.Poly_Info.resize(S + N + 3);
    // A triangle clicked A, B, C, A gives header {3, Tool}, then A, B, C and A again.
    Lay.Poly_Info[S] = {static_cast<float>(N), static_cast<float>(Tool)};
    for (std::size_t K = 0; K < N; ++K) {
        Lay.Poly_Info[S + 1 + K] = Corners[K];
    }
    Lay.Poly_Info[S + 1 + N] = {X, Y};
    ++Lay.Num_Poly;
    // Also drops the click just pushed, leaving only index 0.
    Lay.Draw_Pts.resize(1);
    Pen_Down = false;
    Result.What = Corner_Click::Kind::Closed;
    Result.Corners = std::move(Corners);
    return Result;
}

Peel_Kind Peel_Last(Layout_State& Lay, bool& Pen_Down) {
    if (Lay.Num_Poly > 0 && Lay.Num_Pts() == 0) {
        --Lay.Num_Poly;
        // Walk the headers of the polygons kept; the removed one's header
        // slot becomes the free slot.
        const std::size_t Last = Lay.Poly_Info.size() - 1;
        // Starting from 0 and stepping N + 2 per kept polygon lands on the removed polygon's
        // header; the min with Last stops a bad count from running past the end.
        std::size_t H = 0;
        for (int I = 0; I < Lay.Num_Poly && H < Last; ++I) {
            const int N = std::max<int>(0, Round_To_Int16(Lay.Poly_Info[H].First));
            H = std::min(Last, H + static_cast<std::size_t>(N) + 2);
        }
        Lay.Poly_Info.resize(H + 1);
        return Peel_Kind::Polygon;
    }
    if (Lay.Num_Pts() > 0) {
        // Removing a chain's starting point lifts the pen, so the next click starts a new chain.
        if (Round_To_Int16(Lay.Draw_Pts.back().Join) != -1) {
            Pen_Down = false;
        }
        Lay.Draw_Pts.pop_back();
        return Peel_Kind::Corner;
    }
    return Peel_Kind::Nothing;
}

int Backup_Heads(Layout_State& Lay) {
    const int Count = Lay.Lay_Head_Count();
    int Remove = 0;
    if (Lay.Last_Step_Fill != 0) {
        Lay.Last_Step_Fill = 0;
        // Right after a fill step, all of the fill's heads go, clamped to those present; otherwise
        // only the newest head goes.
        Remove = std::clamp<int>(Lay.Fill_Count, 0, Count);
    } else if (Count > 0) {
        Remove = 1;
    }
    if (Remove > 0) {
        // Index 0 is kept: Count 5 with Remove 2 leaves heads 1 to 3.
        Lay.Lay_Heads.resize(static_cast<std::size_t>(Count - Remove) + 1);
        Lay.Picked_Head = -1;
    }
    return Remove;
}

void Forget_Fill_Step(Layout_State& Lay) {
    Lay.Fill_Count = 0;
    Lay.Last_Step_Fill = 0;
}

void Clear_Drawing(Layout_State& Lay, bool& Pen_Down) {
    Lay.Draw_Pts.resize(1);
    Lay.Num_Poly = 0;
    Lay.Poly_Info.resize(1);
    Pen_Down = false;
}

} // namespace olpra
