#include "reports/window_summary.h"

namespace olpra {

void Print_Window_Summary(platform::Canvas& Printer, Program_State& State) {
    (void)Printer, (void)State;
}

} // namespace olpra
