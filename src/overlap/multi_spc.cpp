#include "overlap/multi_spc.h"

#include <utility>

namespace olpra {

Multi_Spc::Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search_In,
                     QWidget* Parent)
    : Mdi_Form(Parent), Search(std::move(Search_In)), State_(State),
      Services_(std::move(Services)) {}

Multi_Spc::~Multi_Spc() = default;

void Multi_Spc::Form_Activate() {}

void Multi_Spc::Form_Deactivate() {
    Need_Restore = true;
}

void Multi_Spc::Lst_Stats_DblClick() {
    Densogram();
}

void Multi_Spc::Toolbar1_ButtonClick(const QString& Key) {
    (void)Key;
}

void Multi_Spc::Mnu_Arr_Click(int Index) {
    (void)Index;
}

Multi_Spc* Show_Multi_Spc(Program_State& State, Result_Services Services, Multi_Spc_Search Search) {
    (void)State, (void)Services, (void)Search;
    return nullptr;
}

} // namespace olpra
