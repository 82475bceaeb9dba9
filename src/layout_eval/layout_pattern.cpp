#include "layout_eval/layout_pattern.h"

namespace olpra {

Layout_Pattern Profile_To_Pattern(const Test_Info_Rec& /*Rec*/, const Layout_Sprinkler& /*Head*/,
                                  std::int16_t /*Unit_System*/, float /*Dist_Factor*/) {
    return {};
}

} // namespace olpra
