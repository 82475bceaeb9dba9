#include "overlap/multi_spc.h"

namespace olpra {

void Multi_Spc::Densogram() {}

void Multi_Spc::Histogram() {}

} // namespace olpra
