#include "overlap/multi_spc.h"

namespace olpra {

void Multi_Spc::Copy_Graph() {}

void Multi_Spc::Copy_Stats() {}

void Multi_Spc::Print_Graph() {}

void Multi_Spc::Print_Stats() {}

} // namespace olpra
