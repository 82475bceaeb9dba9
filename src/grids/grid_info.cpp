#include "grids/grid_info.h"

namespace olpra {

void Run_Test_Info_Dialog(Program_State& State, const std::string&, const Grid_Entry_Hooks&) {
    State.Grid.Grid_Entry_Mode = 0;
}

} // namespace olpra
