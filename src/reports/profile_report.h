// The printed single-leg profile report: one page with the report header,
// the radius of throw, the profile chart in the axis values the screen chart
// left, and a table of every catchment's distance and rate.
#pragma once

#include <array>
#include <functional>

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// One axis of the profile chart: its end and its major and minor steps.
struct Profile_Axis {
    float Max = 0;
    float Major = 0;
    float Minor = 0;
};

// The distance axis a chart takes by itself for a profile of Num_Catch
// catchments Step apart (display units): the smallest multiple of 10 beyond
// the end of the profile line, major steps of 10, minor steps of 1.
Profile_Axis Auto_Distance_Axis(int Num_Catch, float Step);

// The rate axis a chart takes by itself: the smallest multiple of 0.5 (at
// least 0.5) that holds the largest of Values 1 to Num_Catch, major steps of
// half that, minor steps of a tenth.  Data_Max receives the largest value.
Profile_Axis Auto_Rate_Axis(const std::array<float, Max_Catch + 1>& Values, int Num_Catch,
                            float& Data_Max);

// Prints one page for the current radial profile (State.Profile) on the axes
// in State.Settings (X_Max ... Y_Minor), leaving the chart's page extents in
// State.Chart.  The page ends with New_Page; the document is left open for
// the caller to end.  When the header fails the page stops there; a printer
// failure after the header is reported once ("Printer Error"), ends the
// document and sets Print_Err.
void Print_Profile_Report(platform::Canvas& Printer, Program_State& State);

// The same page for a profile whose chart was not drawn on the screen (the
// overlap print's): on the custom axes of State.Settings (X_Custom, Y_Custom)
// and, for an axis that is not custom, on the axis the profile takes by
// itself, never on the axes of a chart the profile window drew for another
// record.  The settings are left as they are.
void Print_Own_Profile_Report(platform::Canvas& Printer, Program_State& State);

// Prints a list of records as one print job, one page each.  For every index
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
