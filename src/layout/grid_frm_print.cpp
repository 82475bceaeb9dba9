// The layout window's print command in the densogram view.
#include "layout/grid_frm.h"

namespace olpra {

void Grid_Frm::Show_Frm_Print() {}

} // namespace olpra
