// The densogram and histograms of one spacing of a multiple-spacing search:
// the spacing of a row of the results window's list, evaluated again from
// the search's own data and inputs (never from what the shared state or the
// overlap window hold now), shown in a new result window as the overlap
// window's commands show theirs.
#pragma once

#include <optional>
#include <string>

#include "common/state.h"
#include "overlap/evaluation.h"
#include "overlap/multi_spacing.h"
#include "views/result_frm.h"

namespace olpra {

class Densogram_Frm;
class Histogram_Window;

// The step a row of the list stands for: row R (from 0) holds step R + 1; no
// row (-1, or a row the list does not hold) stands for the best step, and
// for step 1 when no step had an SC.  0 when the search has no step.
int Searched_Step(const Multi_Spc_Search& Search, int Row);

// The spacing of that step as the walk reached it (in the units and, for
// Single Row, in the order the user typed it).
MS_Spacing Searched_Spacing(const Multi_Spc_Search& Search, int Row);

// Puts the search's evaluation in force for the spacing of Row: the
// snapshot's spacing type, data source, unit system, SC window, assumed arc
// and "Repeating" choice; the data read again (profile record, or grid file
// through Read_Grid, the overlap starting from the grid the search kept),
// with the assumed arc applied again; the spacing in the
// shared spacing inputs (Double Row: with its pattern width).  Source
// receives the data as read again.  The message to show when the data could
// not be read or the arc not assumed.
std::optional<std::string> Use_Searched_Spacing(Program_State& State,
                                                const Multi_Spc_Search& Search, int Row,
                                                const Grid_File_Reader& Read_Grid,
                                                Overlap_Source& Source);

// The densogram of the spacing of Row in a new window: the search's
// evaluation put in force, evaluated (overlap, statistics, SC), refined and
// sized by the search's densogram slider.  Null when it could not be shown;
// the reason was shown then.  Either way the view leaves the spacing, grid
// and results it computed, and puts back the unit system and unit set, the
// SC window, the record and profile, the assumed arc, the offset type's name,
// the spacing type and the data kind that were in force.
Densogram_Frm* Show_Searched_Densogram(Program_State& State, const Multi_Spc_Search& Search,
                                       int Row, const Result_Services& Services);

// The histogram of the spacing of Row in a new Histogram_Frm, or a
// HistogramA_Frm while Hist_Pct is on.  Null when it could not be shown; the
// reason was shown then.  What it puts back is as for the densogram.
Histogram_Window* Show_Searched_Histogram(Program_State& State, const Multi_Spc_Search& Search,
                                          int Row, const Result_Services& Services);

} // namespace olpra
