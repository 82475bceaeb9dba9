#include "reports/histogram_report.h"

namespace olpra {

void Print_Histogram(platform::Canvas& Printer, Program_State& State) {
    (void)Printer, (void)State;
}

void Print_Histogram_Classes(platform::Canvas& Printer, Program_State& State) {
    (void)Printer, (void)State;
}

} // namespace olpra
