#include "reports/field_area_report.h"

namespace olpra {

void Print_Distribution_Curve(platform::Canvas& Printer, Program_State& State) {
    (void)Printer, (void)State;
}

} // namespace olpra
