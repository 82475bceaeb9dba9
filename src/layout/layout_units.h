// The unit system a layout was made in, told by its heads.
//
// A layout file keeps no unit system: its distances are grid units of
// Unit_Length feet or metres.  What it keeps is every head's radius of
// throw as its data gave it when the head was placed, and that radius
// depends on the system in use then: the data of an English test give
// their radius in feet under English units and converted to metres under
// metric ones, while metric data give their metres under either.  So a
// head of English data whose stored radius is its data's radius in one
// system, and not in the other, tells the system it was placed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/layout_state.h"

namespace olpra {

// How far a grid test reaches from its head, in catch spacings: half its
// larger side, or all of its columns for a quarter circle (Arc 90), which
// stands in a corner.
float Grid_Reach(int Grid_Cols, int Grid_Rows, float Arc);

// The radius the layout designer gives a head of data whose own radius is
// Own_Radius (feet for English data, metres for metric data) while
// Unit_System is in use: English data in metric units are converted to
// metres; anything else is taken as it stands.
float Radius_In_System(float Own_Radius, bool English_Data, std::int16_t Unit_System);

// The data behind a head: whether they are English, and their own radius.
struct Head_Data_Radius {
    bool English = false;
    float Own_Radius = 0;
};

// Reads the data of File (record Record_No of a profile file, else a grid
// file) in Folder, found as the layout finds its data files.  Nothing when
// the file or the record cannot be read.  Nothing shared is read or changed
// and nothing is shown.
std::optional<Head_Data_Radius>
Read_Head_Data_Radius(const std::string& Folder, const std::string& File, std::int16_t Record_No);

// The system that Heads (entry 0 unused) were placed in, told by the heads
// of English data in Folder whose stored radius is their data's radius in
// exactly one system.  Nothing when no head tells, or when heads tell
// different systems (a layout added to in both).
std::optional<std::int16_t> Layout_Unit_System(const std::vector<Layout_Sprinkler>& Heads,
                                               const std::string& Folder);

} // namespace olpra
