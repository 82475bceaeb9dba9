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
    std::int16_t Mod_Row_Off = 0; // cells the grid lies below the square's top
    std::int16_t Mod_Col_Off = 0; // cells it lies right of the square's left
    std::int16_t Rot_Angle = 0;
    float Arc_Start = 0;
    float Arc_End = 0;
    std::int16_t Arc_Radius = 0;
    std::int16_t Head_Px_X = 0; // the centre of the head's cell, pixels
    std::int16_t Head_Px_Y = 0;
};

// Draws the grid in State on Pic for the orientation mode and sets Vars.
// A grid whose square would be at most 31 cells a side is refined first
// (Double_Grid; Catch_Spc halved), so Cur_Grid, its size, its head and
// Catch_Spc describe the drawn grid afterwards.  Cells are 6 pixels
// (Dens_Cell_Size), shaded from white to blue by Data_Max (Dens_Scale set),
// the head's cell (9999) red; a grid without one leaves Head_Px_X/Y at 0.
// On a picture box the densogram becomes its persistent image and later
// drawing (the arc indicator, dotted) goes over it.  False when it failed
// (the reason has been shown, title "Grids"); the window then does not enter
// the mode.
bool DensMod(Program_State& State, platform::Canvas& Pic, Orientation_Vars& Vars);

// Arc_End of an arc of Degrees: the start, -2 pi, turned by the arc.
float Arc_End_For(double Degrees);

} // namespace olpra
