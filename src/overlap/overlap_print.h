// The overlap window's print run: recomputes the evaluation from the window's
// inputs and prints every chosen report, each as a print job of its own, in a
// fixed order (profile, grid listing, densogram, histogram, sliding window),
// naming each step in a status line.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/state.h"
#include "engine/grid_pattern.h"
#include "engine/overlap.h"
#include "platform/canvas.h"
#include "views/result_frm.h"

namespace olpra {

// The report procedures a run calls; the real ones unless a test puts its
// own in.
struct Overlap_Reports {
    std::function<void(platform::Canvas&, Program_State&)> Profile;
    std::function<void(platform::Canvas&, Program_State&, std::int16_t Part,
                       std::int16_t Chk_Offset)>
        Grid_Listing;
    std::function<void(platform::Canvas&, Program_State&, const Overlap_Inputs&,
                       const Measured_Grid*)>
        Densogram;
    std::function<void(platform::Canvas&, Program_State&)> Histogram;
    std::function<void(platform::Canvas&, Program_State&)> Window_Summary;

    Overlap_Reports();
};

// The reports ticked in the dialog.
struct Overlap_Print_Choice {
    bool Profile = false;
    bool Grid_List = false;
    bool Grid_Part = false; // the partial listing; wins over Grid_List
    bool Densogram = false;
    bool Histogram = false;
    bool Sld_Window = false;

    bool Any() const {
        return Profile || Grid_List || Grid_Part || Densogram || Histogram || Sld_Window;
    }
};

struct Overlap_Print_Run {
    Overlap_Print_Choice Reports;
    // The sub-heading as typed (code page 1252).
    std::string Sub_Head;
    // The overlap window's boxes, inputs and kept data.
    Overlap_Command_Inputs Command;
    // The one printer of the run, opened when the first report prints.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // Shows a step's name; the caller lets the screen repaint.
    std::function<void(const QString&)> Status;
    Overlap_Reports Print;
};

enum class Overlap_Print_End {
    Nothing_Ticked, // a beep; nothing else happened
    Refused,        // a message said why; nothing printed
    Printed,        // every chosen report printed
    Printer_Failed, // a report reported a printer failure; later ones skipped
};

// Which report boxes the dialog offers for a source and spacing type: every
// box but the profile for a grid source; for Single Head no histogram or
// sliding window, and no full listing (profile source) or no densogram (grid
// source).  The partial listing is always offered.
struct Offered_Print_Boxes {
    bool Profile = true;
    bool Grid_List = true;
    bool Grid_Part = true;
    bool Densogram = true;
    bool Histogram = true;
    bool Sld_Window = true;
};
Offered_Print_Boxes Offered_Overlap_Reports(std::int16_t Data_Source, std::int16_t Spc_Type);

// The listing of a single-sprinkler grid: the measured grid with its head
// cell filled from its neighbours (Fill_Listing_Head_Cell), every cell turned
// into a rate per hour in display units, no mirror images.  Test_Minutes must
// be above 0.
void Single_Head_Listing_Grid(Program_State& State, const Measured_Grid& Measured,
                              float Test_Minutes);

// The head cell (Head_Row, Head_Col) of a measured grid receives the mean of
// its neighbours below, above, right and left that lie in the grid: the sum
// is rounded to a whole number (halves to even) after each addition, then
// divided by the count (4, 3 on an edge, 2 in a corner).  A grid of one cell,
// a head outside the grid or a head between cells (no cell of its own)
// leaves the grid as it is.
void Fill_Listing_Head_Cell(Grid_State& Grid);

// The run: the sub-heading, the spacing taken and checked, the evaluation
// rebuilt from the window's kept data (never from a grid file) when it is not
// current, then each ticked report in order while Print_Err stays clear.
// After the densogram report, which refines the pattern for paper, the
// spacing is taken again and the pattern rebuilt, so that the histogram and
// sliding-window reports print the evaluation the run began with.
Overlap_Print_End Run_Overlap_Print(Program_State& State, const Overlap_Print_Run& Run);

} // namespace olpra
