#include "layout/grid_frm.h"

#include <QResizeEvent>

namespace olpra {

Grid_Frm::Grid_Frm(Program_State& State, Grid_Frm_Services Services, QWidget* Parent)
    : platform::Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Layout"));
}

Grid_Frm::~Grid_Frm() = default;

bool Grid_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    return platform::Mdi_Form::eventFilter(Watched, Event);
}

void Grid_Frm::resizeEvent(QResizeEvent* Event) {
    platform::Mdi_Form::resizeEvent(Event);
}

void Grid_Frm::Form_Load() {}

bool Grid_Frm::Query_Unload() {
    return true;
}

void Grid_Frm::Form_Unload() {}

bool Grid_Frm::Ask_Save_Layout() {
    return true;
}

void Grid_Frm::Mnu_Exit_Click(int /*Index*/) {}

void Grid_Frm::Cmd_X_Click() {}

void Grid_Frm::Mnu_English_Click() {}

void Grid_Frm::Mnu_Metric_Click() {}

void Grid_Frm::Mnu_Outside_Click() {}

void Grid_Frm::Mnu_Rotate_Click(int /*Index*/) {}

void Grid_Frm::Mnu_Edit_Spr_Click() {}

void Grid_Frm::Mnu_Printer_Set_Click() {}

void Grid_Frm::Mnu_Compare_Click() {}

void Grid_Frm::Mnu_Single_Click() {}

void Grid_Frm::Mnu_Full_Grid_Click() {}

void Grid_Frm::Mnu_About_Click() {}

void Grid_Frm::Mnu_Help_Click(int /*Index*/) {}

void Grid_Frm::Mnu_Arrange_Click(int /*Index*/) {}

void Grid_Frm::Mnu_Spr_Click(int /*Index*/) {}

void Grid_Frm::Img_Sprs_Click(int /*Index*/) {}

void Grid_Frm::Mnu_Anchor_Click() {}

void Grid_Frm::Mnu_Draw_Spr_Click() {}

void Grid_Frm::Mnu_Clear_Click() {}

void Grid_Frm::Mnu_Done_Click() {}

void Grid_Frm::Mnu_SC_Click() {}

void Grid_Frm::Mnu_Ad_Comp_Click() {}

void Grid_Frm::Toolbar1_ButtonClick(const QString& /*Key*/) {}

void Grid_Frm::Toolbar2_ButtonClick(const QString& /*Key*/) {}

void Grid_Frm::Toolbar3_ButtonClick(const QString& /*Key*/) {}

void Grid_Frm::Toolbar4_ButtonClick(const QString& /*Key*/) {}

void Grid_Frm::Txt_Arc_Change() {}

bool Grid_Frm::Txt_Arc_KeyPress(int /*Key_Ascii*/) {
    return false;
}

bool Grid_Frm::Txt_XY_KeyPress(int /*Index*/, int /*Key_Ascii*/) {
    return false;
}

void Grid_Frm::Set_Mode() {}

void Grid_Frm::Enable_Button(const QString& /*Key*/, bool /*On*/) {}

void Grid_Frm::Cmd_Close_Click() {}

void Grid_Frm::Cmd_SC_Click() {}

void Grid_Frm::Cmd_Compare_Click() {}

void Grid_Frm::Copy_Densogram() {}

} // namespace olpra
