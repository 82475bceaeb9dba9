// The overlapped application-rate pattern of identical sprinklers on a
// repeating spacing, built from the radial profile of one sprinkler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/state.h"

namespace olpra {

// What the overlap window's controls say about the overlap grid.
struct Overlap_Inputs {
    // "Manual" overlap catchment spacing chosen.
    bool Opt_OVS_Manual = false;
    // The manual overlap catchment spacing as typed, in display distance
    // units; its leading number counts.
    std::string Txt_OVS;
    // 1: the repeating offset box is ticked.
    std::int16_t Chk_Offset = 0;
};

// The most cells a grid may hold: the statistics count the cells in a
// 16-bit number.
inline constexpr int Max_Grid_Cells = 32767;

enum class Overlap_Status {
    Ok,
    // A distance, the catchment spacing or the distance factor is not
    // positive: there is no pattern to compute.
    Bad_Distances,
    // The overlap catchment spacing gives a grid of no cells, or of more than
    // Max_Grid_Cells.
    Bad_Grid_Size,
    // The data are a full-grid test, whose pattern is not built from a
    // radial profile.
    Grid_Data,
};

std::string Overlap_Status_Text(Overlap_Status Status);

// One sprinkler head that contributes to the pattern.  A cell whose centre is
// X along the laterals and Y across them lies dx = X + |P| (head before the
// first column) or |P| - X (otherwise) and dy = Y + |Q| (Q <= 0) or Q - Y
// (Q > 0) from it.
struct Overlap_Head {
    float X = 0; // position along its lateral before any shift
    float P = 0; // position along its lateral, shift included
    float Q = 0; // position of its lateral across the laterals
    bool Before_First_Col = false;
};

// The heads that Calc_Overlap lays for the current inputs, in the order in
// which it adds their water.  For Single Row, Spacing must already hold the
// pattern width in Head_Spc and the distance between heads in Lat_Spc.
std::vector<Overlap_Head> Overlap_Heads(const Spacing_Inputs& Spacing,
                                        const Radial_Profile& Profile,
                                        const Test_Info_Rec& Cur_Test,
                                        const Overlap_Inputs& Inputs);

// Builds the overlap pattern into Grid for the spacing inputs, from the
// radial profile.  Every cell gets the sum of the rates that all heads within
// the leg's reach lay on its centre, each read off the profile by linear
// interpolation.  For Single Row it leaves Head_Spc and Lat_Spc exchanged;
// Grid_Valid is set for the general types only.  On a status other than Ok
// the grid is left as it was.
Overlap_Status Calc_Overlap(Grid_State& Grid, Spacing_Inputs& Spacing,
                            const Radial_Profile& Profile, const Unit_Set& Units,
                            const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs);

} // namespace olpra
