// Putting a unit system in force.
#pragma once

#include <cstdint>

#include "common/state.h"

namespace olpra {

// Fills Cur_Units with the English set, sets Value_Round to 1000 and has the
// English menu item ticked.  Unit_System is left as it is.
void Set_English_Units(Unit_State& Units);

// Fills Cur_Units with the metric set, sets Value_Round to 10 and has the
// metric menu item ticked.  Unit_System is left as it is.
void Set_Metric_Units(Unit_State& Units);

// Makes the data's own units the display units: the five conversion factors
// become 1.0; captions, formats, scales and the layout factor stay.
void Reset_Unit_Factors(Unit_State& Units);

// The rule by which a record is shown: metric data always in metric with
// every factor 1.0; English data in English while Unit_System is English,
// else in metric through the factors.
void Set_Units_For_Data(Unit_State& Units, bool Data_Is_Metric);

// The unit set that rule shows a record in while Unit_System is the chosen
// system, without putting it in force: for a figure of the data kept in the
// data's own display units, whatever set another record left in force.
Unit_Set Units_For_Data(std::int16_t Unit_System, bool Data_Is_Metric);

// The application rate a full-circle head's flow gives over one spacing
// (Head_Spc along the line, Lat_Spc across it, or Pattern_Width with two
// rows for Double Row), in the data's own rate unit: gallons per minute over
// square feet in inches per hour, or litres per minute over square metres in
// millimetres per hour for metric data (a metric record, or a full grid whose
// type code says so).  0 for a part circle, no flow or a zero spacing.  The
// spacings are in the display units of Cur_Units.
float Theoretical_Rate_Over(const Program_State& State, double Head_Spc, double Lat_Spc,
                            double Pattern_Width, std::int16_t Spc_Type);

} // namespace olpra
