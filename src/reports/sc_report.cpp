#include "reports/sc_report.h"

namespace olpra {

void Print_SC_Report(platform::Canvas& Printer, Program_State& State, std::int16_t Part,
                     std::int16_t Chk_Offset) {
    (void)Printer, (void)State, (void)Part, (void)Chk_Offset;
}

void Print_SC_Report_Half(platform::Canvas& Printer, Program_State& State,
                          const std::string& Suffix) {
    (void)Printer, (void)State, (void)Suffix;
}

} // namespace olpra
