#include "grids/water_audit.h"

namespace olpra {

bool Run_Water_Audit(Program_State&, QWidget*) { return false; }

} // namespace olpra
