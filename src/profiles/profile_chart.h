// The profile chart: one single-leg radial profile drawn as a line chart of
// rate (or catch amount) over distance from the sprinkler, with its axes,
// captions and, for a record of the profile window, a block of test
// information; and the chart's reactions to the mouse.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "common/state.h"
#include "common/test_info_rec.h"
#include "platform/canvas.h"
#include "platform/picture_box.h"
#include "profiles/chart_axes.h"
#include "profiles/profile_file.h"

namespace olpra {

// Where Mode 1 reads its record: the profile file open in the profile window
// and the selected line of its record list (line k stands for record k + 1;
// -1 when no line is selected).
struct Chart_Record {
    Profile_File* File = nullptr;
    int Selected_Line = -1;
    // Whether a failure is told to the user here; a caller that decides
    // itself when to tell (once per selection) turns this off and shows
    // Failure_Text(Result).
    bool Report_Failure = true;
};

// What a drawn chart shows, enough to draw it again at another size of its
// picture: the profile, units and record it was drawn from, its axes and its
// bounds.
struct Chart_Picture {
    bool Record_Mode = true; // rates of a record, else the editor's catch amounts
    Radial_Profile Profile;
    Unit_Set Units;
    Test_Info_Rec Record;
    float Step = 0; // distance between neighbouring catchments on the chart
    Axis X;
    Axis Y;
    Chart_State Bounds;
};

struct Chart_Result {
    // The chart was drawn to the end.
    bool Drawn = false;
    // A failure stopped the draw (not set when Mode 1 had no line to draw).
    bool Failed = false;
    // Why, when the record could not be evaluated or an axis could not be
    // scaled: a sentence for the user; empty for other failures.
    std::string Reason;
    // Mode 1: the record exactly as read from the file, before the chart
    // rewrote its Num_Catchments; none when no record was read.
    std::optional<Test_Info_Rec> As_Read;
    // The picture was wiped for the draw: it now shows Picture, or nothing
    // when the draw failed.
    bool Cleared = false;
    // What was drawn, when the chart was drawn to the end.
    std::optional<Chart_Picture> Picture;
};

// The text that tells a failed draw: "Can't display profile!" with the
// reason, when there is one, below it.
QString Failure_Text(const Chart_Result& Result);

// Beeps and shows Failure_Text(Result) titled "PROFILE".
void Report_Chart_Failure(const Chart_Result& Result);

// Draws the profile chart on Pic.
//   Mode 1 (profile window): reads the selected record of Source.File into
//   Cur_Test, puts its unit set in force and derives the radial profile,
//   then draws application rates per hour; custom axes are honoured; the
//   information block (riser, radius, arc, flow) is drawn at the top right.
//   Num_Catchments of Cur_Test is rewritten to the last slot holding a
//   positive value, while Num_Catch keeps the count read.
//   Mode 2 (record editor): draws Catch_Vals, Num_Catch and Catch_Spc as
//   they stand, as catch amounts, always on automatic axes.
// Every draw sets the chart bounds and writes the axis values used into the
// settings of each axis that is not custom; Data_Max receives the largest
// plotted value when the Y axis was scaled automatically.
// Mode 1 without a selected line draws nothing and says nothing.  Any other
// failure (an unreadable record, a record the loader refuses, an axis
// maximum that is not positive) beeps and says "Can't display profile!"
// with the reason below it, unless Source says the caller tells it; a
// failure while reading leaves the previous chart and the state behind it
// as they were.
Chart_Result Draw_Profile(platform::Canvas& Pic, std::int16_t Mode, Program_State& State,
                          const Chart_Record& Source = {});

// Draws a chart again as Draw_Profile drew it, filling the picture at its
// present size; it reads and changes no state.
void Draw_Chart_Picture(platform::Canvas& Pic, const Chart_Picture& Chart);

// A mouse button pressed on the chart at (X, Y), chart units: chooses the
// axis under the pointer for scaling (Edit_X_Axis / Edit_Y_Axis) and marks
// its two ends with transient circles; a press elsewhere removes the marks
// and chooses neither.  Nothing happens while the record list is empty.
void Chart_Mouse_Down(platform::Picture_Box& Pic, Program_State& State, double X, double Y,
                      bool Has_Records);

// What the catch read-out label is to do when the pointer moves to (X, Y).
struct Chart_Readout {
    enum class Kind { Keep, Hide, Show } What = Kind::Keep;
    QString Text; // the caption when shown
};

// Keep while the record list is empty or the profile has no spacing; Hide
// outside the positive quadrant of the chart and beyond slot 60; otherwise
// Show the value of the nearest catchment in the depth format.
Chart_Readout Chart_Mouse_Move(const Program_State& State, double X, double Y, bool Has_Records);

// The same for a chart drawn from Profile, within Bounds, in the unit set
// Units: what a window kept of the chart it shows.
Chart_Readout Chart_Mouse_Move(const Radial_Profile& Profile, const Chart_State& Bounds,
                               const Unit_Set& Units, double X, double Y, bool Has_Records);

} // namespace olpra
