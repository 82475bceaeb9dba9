#include "layout_eval/layout_drawing_report.h"

#include "platform/canvas.h"

namespace olpra {

void Print_Layout(platform::Canvas& /*Printer*/, Program_State& /*State*/,
                  const QString& /*Grid_Caption*/) {}

} // namespace olpra
