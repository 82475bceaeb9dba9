#include "layout_eval/layout_evaluation.h"

namespace olpra {

bool Has_Irrigated_Cells(const Layout_State& /*Lay*/) {
    return true;
}

void Calc_Layout_Results(Layout_State& /*Lay*/, const Unit_Set& /*Units*/) {}

void Calc_Layout_SC_Results(Layout_State& /*Lay*/, float /*Typed_Area*/) {}

std::string Uniformity_Text(const Layout_Results& /*R*/) {
    return {};
}

std::string SC_Status_Text(const Layout_Results& /*R*/) {
    return {};
}

std::string Rate_Text(const Layout_Results& /*R*/, const Unit_Set& /*Units*/) {
    return {};
}

std::string Rate_Cell_Text(std::int16_t /*Value*/, const Unit_Set& /*Units*/) {
    return {};
}

int Palette_Class(std::int16_t /*Value*/, const Unit_Set& /*Units*/) {
    return 0;
}

int Blue_Level(std::int16_t /*Value*/, std::int16_t /*Max*/) {
    return 255;
}

std::int16_t Densogram_Point_Size(int /*Slider_Value*/) {
    return 6;
}

std::string Slider_Tip(int /*Slider_Value*/) {
    return {};
}

} // namespace olpra
