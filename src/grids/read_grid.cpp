#include "grids/read_grid.h"

#include "grids/grid_file.h"

namespace olpra {

bool Read_Grid_File(const std::string& Path, Program_State& State, bool Rescale) {
    return !Load_Grid_File(Path, State, Rescale);
}

} // namespace olpra
