// The printed single-leg profile report: one page with the report header,
// the radius of throw, the profile chart on the user's own axes or else on
// the automatic axes of the profile printed, and a table of every
// catchment's distance and rate.
#pragma once

#include <functional>

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// One axis of the profile chart: its extent and its major and minor steps
// (a minor step of 0 is the major one).
struct Chart_Axis_Values {
    float Max = 0;
    float Major = 0;
    float Minor = 0;
};

// The automatic distance axis of a profile of Num_Catch catchments Step
// apart: the smallest multiple of 10 beyond the end of the profile line,
// in steps of 10 and 1.
Chart_Axis_Values Automatic_Distance_Axis(int Num_Catch, float Step);
// The automatic rate axis for a largest value Data_Max: the smallest
// multiple of 0.5 that holds it (0.5 at least), in halves and tenths.
Chart_Axis_Values Automatic_Rate_Axis(float Data_Max);

// Prints one page for the current radial profile (State.Profile) on the
// custom axes in State.Settings (X_Max ... Y_Minor) where the user set them
// (X_Custom, Y_Custom), else on the profile's own automatic axes, leaving the chart's page extents
// in State.Chart.  The page ends with New_Page; the document is left open for the caller to end.
// When the header fails the page stops there; a printer failure after the header is reported once
// ("Printer Error"), ends the document and sets Print_Err.
void Print_Profile_Report(platform::Canvas& Printer, Program_State& State);

// Prints a list of records as one print job, one page each, as they are
// stored (without an arc the overlap window assumes).  For every index
// from 0 to Count - 1, Prepare_Record(Index) makes that record the current
// one (reads it, derives its profile, draws its chart so that the axis
// values are set) and returns false to leave it out (a record that is not to
// be printed or that could not be drawn; the callback shows its own
// message).  The run stops at the first printer failure, which has then been
// reported and has ended the document; otherwise the document is ended when
// the list is done, even when no page was printed.  Shows the hourglass while
// it runs.  Returns false when a printer failure stopped the run
// (Print_Err is set then).
bool Print_Profile_Run(platform::Canvas& Printer, Program_State& State, int Count,
                       const std::function<bool(int Index)>& Prepare_Record);

} // namespace olpra
