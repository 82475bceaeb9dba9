#include "grids/head_pos.h"

namespace olpra {

bool Run_Head_Pos(Program_State&, const Head_Pos_Hooks&) { return false; }

} // namespace olpra
