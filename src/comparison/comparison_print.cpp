#include "comparison/comparison_print.h"

namespace olpra {

std::string Configuration_Text(const Shell_State&, const Compare_Entry&) {
    return {};
}
void Print_Comparison(platform::Canvas&, Program_State&, const Compare_Entry&, const Compare_Entry&,
                      const Economics&) {}
void Print_Audit_Form(platform::Canvas&, Program_State&) {}

} // namespace olpra
