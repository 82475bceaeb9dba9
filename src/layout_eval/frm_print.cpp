#include "layout_eval/frm_print.h"

namespace olpra {

Frm_Print::Frm_Print(Program_State& State, Layout_Print_Services Services, QWidget* Parent)
    : QDialog(Parent), State_(State), Services_(std::move(Services)) {}

void Frm_Print::Cmd_Print_Click() {}

void Show_Frm_Print(Program_State& /*State*/, const Layout_Print_Services& /*Services*/,
                    QWidget* /*Parent*/) {}

} // namespace olpra
