#include "layout_eval/sc_frm.h"

namespace olpra {

SC_Frm::SC_Frm(std::int16_t /*Unit_System*/, std::int32_t Lay_Width, std::int32_t Lay_Height,
               QWidget* Parent)
    : QDialog(Parent), Lay_Width_(Lay_Width), Lay_Height_(Lay_Height) {}

bool SC_Frm::Txt_Window_KeyPress(int /*Key_Ascii*/) {
    return true;
}

void SC_Frm::Cmd_OK_Click() {}

std::optional<float> Ask_SC_Window(std::int16_t /*Unit_System*/, std::int32_t /*Lay_Width*/,
                                   std::int32_t /*Lay_Height*/, QWidget* /*Parent*/) {
    return std::nullopt;
}

} // namespace olpra
