// The grid window's Overlap command: a grid around one head goes to the
// overlap window, a water audit to its report dialog.
#pragma once

#include <functional>
#include <string>

#include "common/state.h"

namespace olpra {

class Full_Grids;
struct Grid_Print_Services;

struct Grid_Overlap_Services {
    // Opens the overlap window on the grid file Name in Folder.
    std::function<void(const std::string& Folder, const std::string& Name)> Show_Overlap;
};

// The command (a file is selected).
void Grid_Overlap_Command(Full_Grids& Window, const Grid_Overlap_Services& Services,
                          const Grid_Print_Services& Print);

} // namespace olpra
