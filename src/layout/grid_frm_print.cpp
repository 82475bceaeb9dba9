// The layout window's print command in the densogram view.
#include "layout/grid_frm.h"

#include <QToolButton>

#include "layout/layout_canvas.h"
#include "layout_eval/frm_print.h"

namespace olpra {

void Grid_Frm::Show_Frm_Print() {
    // The reports print in the layout's own units.
    const auto Units = Own_Units();
    Layout_Print_Services Print;
    Print.Make_Printer = Services().Make_Printer;
    Print.Grid_Caption = Grid_Label(Lay(), Own_Unit_Set());
    olpra::Show_Frm_Print(State(), Print, this);
}

} // namespace olpra
