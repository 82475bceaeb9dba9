#include "layout_eval/layout_report_header.h"

#include "platform/canvas.h"

namespace olpra {

void Print_Layout_Header(platform::Canvas& /*Printer*/, Program_State& State) {
    State.Reports.Print_Err = false;
}

void Print_Sprinkler_Table(platform::Canvas& /*Printer*/, const Program_State& /*State*/) {}

void Print_Layout_Stats(platform::Canvas& /*Printer*/, const Program_State& /*State*/,
                        std::int32_t /*Width*/, std::int32_t /*Height*/,
                        std::int16_t /*Grid_Refine*/) {}

} // namespace olpra
