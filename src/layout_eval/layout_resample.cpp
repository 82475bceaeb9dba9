#include "layout_eval/layout_resample.h"

namespace olpra {

Layout_Grid Unit_Grid(const Layout_State& /*Lay*/) {
    return {};
}

Layout_Grid Refine_Layout_Grid(const Layout_Grid& Grid) {
    return Grid;
}

Layout_Grid Coarsen_Layout_Grid(const Layout_Grid& Grid) {
    return Grid;
}

} // namespace olpra
