#include "layout_eval/layout_listing_report.h"

#include "platform/canvas.h"

namespace olpra {

void Print_Layout_Listing(platform::Canvas& /*Printer*/, Program_State& /*State*/) {}

} // namespace olpra
