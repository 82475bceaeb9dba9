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
    // The overlap catchment spacing (for a full grid: the spacing over the
    // grid's catchment spacing) gives a grid of no cells, or of more than
    // Max_Grid_Cells.
    Bad_Grid_Size,
    // Full-grid data (Prepare_Grid_Pattern): the measured grid has no rows
    // or columns, its values are missing from Cur_Grid, or its head lies
    // outside it.
    Bad_Source_Grid,
    // Full-grid data: the test duration is not a positive number, so the
    // catches have no rate.
    Bad_Test_Duration,
    // A distance between heads or laterals is so small that a walk of heads
    // would not advance, or would lay more heads than a pattern can use.
    Spacing_Too_Small,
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

// The most positions one walk of heads along a lateral, or of laterals,
// lays.  The reach spans at most 16 spacings on either side of the pattern
// (the overlap of a grid: 8 before, 16 after), a repeating offset adds one
// or two, and the walk's slack beyond its last position adds a few more for
// any distance that a spacing box takes; only a distance of a small fraction
// of a foot lets the slack alone lay more than this.
inline constexpr int Max_Walk_Positions = 64;

// The positions of a walk: Lo, then each one Step further (added in single
// precision) while it does not pass Hi + Slack.  False, with Out incomplete,
// when a step no longer advances the position (a Step below half the
// spacing of floats at the position) or the walk would lay more than
// Max_Walk_Positions.
bool Walk_Positions(float Lo, float Hi, double Slack, float Step, std::vector<float>& Out);

// The heads that Calc_Overlap lays for the current inputs, in the order in
// which it adds their water, into Heads.  For Single Row, Spacing must
// already hold the pattern width in Head_Spc and the distance between heads
// in Lat_Spc.  Spacing_Too_Small (Heads then incomplete) when a walk of
// heads or laterals cannot be laid (Walk_Positions).
Overlap_Status Overlap_Heads(const Spacing_Inputs& Spacing, const Radial_Profile& Profile,
                             const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs,
                             std::vector<Overlap_Head>& Heads);

// Builds the overlap pattern into Grid for the spacing inputs, from the
// radial profile.  Every cell gets the sum of the rates that all heads within
// the leg's reach lay on its centre, each read off the profile by linear
// interpolation.  For Single Row it leaves Head_Spc and Lat_Spc exchanged.
// On a status other than Ok the grid is left as it was.
//
// With full-grid data (Data_Source 2) it sets Mirror_Rows, Mirror_Cols and
// Grid_Refine to 1 (whatever the status) and hands the whole work to Prepare_Grid_Pattern
// (engine/grid_pattern.h), which overlaps the measured grid in Grid (the
// profile's Catch_Spc being the grid's) and consumes it: a caller that
// overlaps the same grid again restores the measured grid first
// (Restore_Measured_Grid from a Keep_Measured_Grid copy, see
// grid_pattern.h), else it would overlap the earlier pattern.  Profile is
// read only here, so the Test_Minutes that Prepare_Grid_Pattern derives from
// Test_Duration is not passed back.
Overlap_Status Calc_Overlap(Grid_State& Grid, Spacing_Inputs& Spacing,
                            const Radial_Profile& Profile, const Unit_Set& Units,
                            const Test_Info_Rec& Cur_Test, const Overlap_Inputs& Inputs);

} // namespace olpra
