#include "grids/dens_mod.h"

namespace olpra {

bool DensMod(Program_State&, platform::Canvas&, Orientation_Vars&) { return false; }

} // namespace olpra
