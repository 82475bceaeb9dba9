// The layout window's print command in the densogram view.
#include "layout/grid_frm.h"

#include <QToolButton>

#include "layout/layout_canvas.h"
#include "layout_eval/frm_print.h"

namespace olpra {

void Grid_Frm::Show_Frm_Print() {
    Layout_Print_Services Print;
    Print.Make_Printer = Services().Make_Printer;
    Print.Grid_Caption = Grid_Label(Lay(), State().Units.Cur_Units);
    Print.Hide_SC = [this] { Cmd_SC->hide(); };
    olpra::Show_Frm_Print(State(), Print, this);
}

} // namespace olpra
