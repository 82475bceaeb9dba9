/*
 * Runs a fill by moving Last_Place_X or Last_Place_Y a step at a time and calling the press at
 * each position. Because the press edits those same fields, every next step starts from the
 * snapped and clamped point it left. Progress is judged from that pressed value, so a position
 * that snaps back ends the loop. Run_Fill then stores the number of heads added and marks the last
 * step as a fill.
 */
#include "layout/layout_fill.h"

#include <cstdint>

#include "layout/layout_placement.h"

namespace olpra {

namespace {

// This is tested before each press, so no fill goes beyond Max_Lay_Heads heads.
bool Full(const Layout_State& Lay) {
    return Lay.Lay_Head_Count() >= Max_Lay_Heads;
}

// Along the row (Across) or the column of the last head, up to but not on
// Limit.
void Fill_Line(Layout_State& Lay, float Distance, float Limit, bool Across,
               const Fill_Press& Press) {
    if (!(Distance > 0)) {
        return;
    }
    // Pos refers to the layout's own coordinate, so the press's changes carry into the next step.
    float& Pos = Across ? Lay.Last_Place_X : Lay.Last_Place_Y;
    do {
        if (Full(Lay)) {
            return;
        }
        const float Before = Pos;
        Pos += Distance;
        // Only positions strictly inside the limit are pressed. With Limit 10 and Distance 3 from
        // 1, positions 4 and 7 are pressed; 7 <= 7 allows one more step, to 10, which is not
        // pressed, and the loop ends.
        if (Pos < Limit) {
            Press(Lay.Last_Place_X, Lay.Last_Place_Y);
        }
        // This is checked after the press: if snapping left Pos at or behind its start, the line
        // makes no progress and stops.
        if (!(Pos > Before)) {
            return;
        }
    } while (Pos <= Limit - Distance);
}

void Fill_Rows(Layout_State& Lay, const Fill_Press& Press) {
    const float Across = Lay.Fill_Dist_Across;
    const float Down = Lay.Fill_Dist_Down;
    if (!(Across > 0) || !(Down > 0)) {
        return;
    }
    const float Width = static_cast<float>(Lay.Lay_Width);
    const float Height = static_cast<float>(Lay.Lay_Height);
    float& X = Lay.Last_Place_X;
    float& Y = Lay.Last_Place_Y;
    const float Start_X = X;
    bool Shifted = false;
    bool Row_Start = true;
    bool First_Row = true;
    float Prev_X = 0;
    float Prev_Row_Y = 0;
    for (;;) {
        if (Full(Lay)) {
            return;
        }
        if (X < Width && Y < Height) {
            Press(X, Y);
        }
        if (Row_Start) {
            // Each new row must start lower than the one before it, and each step within a row
            // must move right; otherwise the press snapped it back.
            if (!First_Row && !(Y > Prev_Row_Y)) {
                return;
            }
            Prev_Row_Y = Y;
            First_Row = false;
            Row_Start = false;
        } else if (!(X > Prev_X)) {
            return;
        }
        Prev_X = X;
        X += Across;
        if (X <= Width - Across) {
            continue;
        }
        Y += Down;
        Shifted = !Shifted;
        // Every second row starts Offset_Dist further across, giving the shifted pattern.
        X = Start_X + (Shifted ? Lay.Offset_Dist : 0.0f);
        Row_Start = true;
        // A row with Y equal to Height is still walked, but nothing on it is pressed, because
        // presses need Y < Height.
        if (Y > Height) {
            return;
        }
    }
}

} // namespace

void Run_Fill(Layout_State& Lay, Fill_Kind Kind, const Fill_Press& Press) {
    const int Before = Lay.Lay_Head_Count();
    switch (Kind) {
    case Fill_Kind::Across:
        Fill_Line(Lay, Lay.Fill_Dist_Across, static_cast<float>(Lay.Lay_Width), true, Press);
        break;
    case Fill_Kind::Down:
        Fill_Line(Lay, Lay.Fill_Dist_Down, static_cast<float>(Lay.Lay_Height), false, Press);
        break;
    case Fill_Kind::Across_Down:
        Fill_Rows(Lay, Press);
        break;
    }
    // The count is the difference in heads before and after, so it includes only the heads the
    // presses actually placed.
    Lay.Fill_Count = static_cast<std::int16_t>(Lay.Lay_Head_Count() - Before);
    Lay.Last_Step_Fill = -1;
}

} // namespace olpra
