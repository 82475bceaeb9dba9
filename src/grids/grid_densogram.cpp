#include "grids/grid_densogram.h"

#include "grids/read_grid.h"

namespace olpra {

Full_Densogram_Result Draw_Full_Densogram(Program_State& State, platform::Canvas&,
                                          const std::string& Path) {
    Full_Densogram_Result Result;
    Result.Ok = Read_Grid_File(Path, State);
    return Result;
}

} // namespace olpra
