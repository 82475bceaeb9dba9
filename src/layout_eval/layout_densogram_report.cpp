#include "layout_eval/layout_densogram_report.h"

#include "platform/canvas.h"

namespace olpra {

void Print_Layout_Densogram(platform::Canvas& /*Printer*/, Program_State& /*State*/,
                            const std::function<void()>& /*Hide_SC*/) {}

} // namespace olpra
