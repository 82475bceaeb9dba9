// Program-wide variables of the printed reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace olpra {

// The sliding-window table, entry (window, item): windows 1 to 3 are the 1 %,
// 5 % and 10 % windows; items 1 to 4 the mean of the driest window, the mean
// of the wettest, the window's columns and its rows.  Row 0 and item 0 stay 0.
using Slide_Table_Array = std::array<std::array<float, 5>, 4>;

// The report scratch of one evaluation: what its drawing and its arc
// assumption leave for its pages.  A window that keeps its evaluation keeps
// these with it.
struct Evaluation_Reports {
    // 0, or the arc in degrees that the overlap window assumes.
    std::int16_t Assumed_Arc = 0;
    // Densogram shading: the largest value of the grid drawn, and
    // 255 / Data_Max (0 when Data_Max is 0).
    float Data_Max = 0;
    float Dens_Scale = 0;
    // Pixels per cell of the densogram drawn last on the screen, or page
    // units per cell of the densogram printed last.
    std::int16_t Dens_Cell_Size = 0;
    // The last sliding-window run's table, which its report prints.
    Slide_Table_Array Slide_Table{};
};

// The report variables: the evaluation's scratch, and what every report of
// the program prints whatever it evaluates.
struct Report_State : Evaluation_Reports {
    // The organisation's name, the first line of every report.
    std::string Org_Name;
    // The sub-heading typed in a print dialog, under the organisation's name.
    std::string Report_Sub_Head;
    // Set by a report header when the printer failed; every report stops then.
    bool Print_Err = false;
};

} // namespace olpra
