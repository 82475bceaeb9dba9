#include "reports/grid_densogram_report.h"

namespace olpra {

bool Print_Grid_Densogram(platform::Canvas&, Program_State&,
                          const std::function<bool()>& Read_Grid) {
    return Read_Grid();
}

} // namespace olpra
