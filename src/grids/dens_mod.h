// The densogram of the orientation mode: the current grid centred on its
// head in a square, refined once when small, with the arc indicator's
// figures and the head's pixel position for turning it.
#pragma once

#include <cstdint>

#include "common/state.h"

namespace olpra {

namespace platform {
class Canvas;
}

// The grid window's orientation variables.
struct Orientation_Vars {
    std::int16_t Mod_Head_Row = 0;
    std::int16_t Mod_Head_Col = 0;
    std::int16_t Mod_Row_Off = 0;
    std::int16_t Mod_Col_Off = 0;
    std::int16_t Rot_Angle = 0;
    float Arc_Start = 0;
    float Arc_End = 0;
    std::int16_t Arc_Radius = 0;
    std::int16_t Head_Px_X = 0; // the centre of the head's cell, pixels
    std::int16_t Head_Px_Y = 0;
};

// Draws the grid in State on Pic for the orientation mode and sets Vars.
// False when it failed (the reason has been shown); the window then does
// not enter the mode.
bool DensMod(Program_State& State, platform::Canvas& Pic, Orientation_Vars& Vars);

} // namespace olpra
