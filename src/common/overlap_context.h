// The snapshot of one evaluation's inputs, kept by the overlap window between
// its activations and by every result window for its read-outs and prints.
#pragma once

#include <cstdint>
#include <string>

#include "common/state.h"

namespace olpra {

struct Overlap_Context {
    std::int16_t Source_Kind = 0; // Data_Source: 1 profile, 2 full grid
    std::int16_t Spc_Type = 0;
    float Lat_Spc = 0;
    float Head_Spc = 0;
    float Offset_Dist = 0;
    // Profile source: the record's number in its file, from 1.
    std::int16_t Record_No = 0;
    // Profile source: the profile file's full path.  Grid source: the grid
    // file's name without folder.
    std::string Data_File;
    // Grid source: the folder of the grid file, in full (a path is never cut
    // here, or a reload would read another file).
    std::string Data_Folder;
    std::int16_t Unit_System = English_System;
    std::int16_t SC_Window_Pct = 5;
    float Flow = 0;
    std::int16_t Assumed_Arc = 0;
    std::int32_t Hist_Cells = 0;
    float Hist_Top = 0;
    std::int16_t Value_Round = 1000;
    std::int16_t Repeat_Offset = 0; // the "Repeating" box: 1 ticked
};

} // namespace olpra
