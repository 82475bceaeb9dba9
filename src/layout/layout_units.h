// The unit system a layout was made in, told by its heads, and what a head's
// data give in either system.
//
// A layout file keeps no unit system: its distances are grid units of
// Unit_Length feet or metres.  What it keeps is every head's radius of
// throw as its data gave it when the head was placed, and that radius
// depends on the system in use then: data of the other system than the one
// in use are converted (English feet to metres under metric units, metric
// metres to feet under English units), data of the system in use give their
// own radius.  So a head whose stored radius is its data's radius in one
// system, and not in the other, tells the system it was placed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout_state.h"
#include "common/test_info_rec.h"

namespace olpra {

// Whether a profile record's units code marks English data (" 1", " 3",
// " 4"); a grid's type code marks English data up to 4.
bool English_Profile_Code(std::string_view Units_Code);
bool English_Grid_Code(const std::string& Grid_Type_Code);

// How far a grid test reaches from its head, in catch spacings: half its
// larger side, or all of its columns for a quarter circle (Arc 90), which
// stands in a corner.
float Grid_Reach(int Grid_Cols, int Grid_Rows, float Arc);

// The radius the layout designer gives a head of data whose own radius is
// Own_Radius (feet for English data, metres for metric data) while
// Unit_System is in use: data of the other system are converted, data of
// the system in use are taken as they stand.
float Radius_In_System(float Own_Radius, bool English_Data, std::int16_t Unit_System);

// A strip grid's wetted rectangle around its head: across and down before
// the head (zero or negative) and after it (zero or positive).
struct Strip_Extent {
    float Before_X = 0;
    float Before_Y = 0;
    float After_X = 0;
    float After_Y = 0;
};

// The rectangle of a grid of Grid_Cols x Grid_Rows cells Catch_Spc apart
// whose head stands in cell (Head_Col, Head_Row), in the grid's own unit.
Strip_Extent Grid_Strip_Extent(int Grid_Cols, int Grid_Rows, int Head_Col, int Head_Row,
                               float Catch_Spc);

// Own (in the grid's own unit) in the system Unit_System, as a radius is:
// the one measure of a strip head's rectangle for its selection, its
// placing, its drawing and its opening.
Strip_Extent Strip_In_System(const Strip_Extent& Own, bool English_Data, std::int16_t Unit_System);

// The data behind a head as its data file holds them: the test record,
// whether the data are English, their own radius and, for a grid, its
// wetted rectangle in its own unit.
struct Head_Source {
    Test_Info_Rec Test;
    bool English = false;
    float Own_Radius = 0;
    std::optional<Strip_Extent> Own_Strip;
};

// A profile record's data (its leg length is its radius).
Head_Source Profile_Source(const Test_Info_Rec& Rec);

// Reads the data of File (record Record_No of a profile file, else a grid
// file) in Folder, found as the layout finds its data files.  Nothing when
// the file or the record cannot be read.  Nothing shared is read or changed
// and nothing is shown.
std::optional<Head_Source> Read_Head_Source(const std::string& Folder, const std::string& File,
                                            std::int16_t Record_No);

// What the heads of an opened layout (entry 0 unused) tell of the system
// they were placed in, read from their data in Folder.
struct Opened_Heads {
    // The system the heads tell; nothing when none tells, or when heads
    // tell different systems (a layout added to in both).
    std::optional<std::int16_t> System;
    // Each head's data as its file holds them now (nothing where they
    // cannot be read), entry 0 unused.
    std::vector<std::optional<Head_Source>> Data;
    // The system each head tells (entry 0 unused): nothing for a head
    // whose data cannot be read or whose radius tells neither system.
    std::vector<std::optional<std::int16_t>> Told;
    // The heads whose stored radius is their data's radius in neither
    // system: their data changed since they were placed.
    std::vector<int> Changed;
    // Whether any head's data give a radius: the heads could tell the
    // system, and when System is nothing, they do not.
    bool Radius_Given = false;
};
Opened_Heads Read_Opened_Heads(const std::vector<Layout_Sprinkler>& Heads,
                               const std::string& Folder);

// The system alone.
std::optional<std::int16_t> Layout_Unit_System(const std::vector<Layout_Sprinkler>& Heads,
                                               const std::string& Folder);

} // namespace olpra
