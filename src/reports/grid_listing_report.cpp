#include "reports/grid_listing_report.h"

namespace olpra {

void Print_Grid_Listing(platform::Canvas&, Program_State&) {}

} // namespace olpra
