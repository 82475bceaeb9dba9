#include "layout_eval/layout_densogram.h"

#include "platform/canvas.h"

namespace olpra {

void Draw_Densogram_Cells(platform::Canvas& /*C*/, const Layout_State& /*Lay*/,
                          const Unit_Set& /*Units*/, bool /*Dens_Multi*/,
                          const Dens_Palette_Colours& /*Palette*/) {}

void Draw_Densogram_Legend(platform::Canvas& /*C*/, const Unit_Set& /*Units*/,
                           const Dens_Palette_Colours& /*Palette*/) {}

} // namespace olpra
