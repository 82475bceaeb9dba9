#include "layout_eval/coverage_fill.h"

namespace olpra {

Fill_Outcome Fill_Layout_Grid(Layout_State& Lay, const Fill_Inputs& /*In*/) {
    Lay.Lay_Cancel = false;
    return {};
}

} // namespace olpra
