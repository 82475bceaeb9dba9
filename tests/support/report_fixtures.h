// The state the report tests start from.
#pragma once

#include <string>

#include "common/state.h"
#include "engine/units.h"

namespace olpra::test {

// English units, the organisation's name and Sub_Head over the page, the
// spacing types' names, and a blank record of a full-circle sprinkler
// ("Rotor R5", 4 of flow) in English units.
inline void Set_Report_State(Program_State& State, const std::string& Sub_Head) {
    Set_English_Units(State.Units);
    State.Reports.Org_Name = "Irrigation Lab";
    State.Reports.Report_Sub_Head = Sub_Head;
    Test_Info_Rec& R = State.Cur_Test;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Sprinkler_Name, "Rotor R5");
    R.Set(Test_Field::Flow_Rate, "4");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    R.Set(Test_Field::Units_Code, " 4");
}

} // namespace olpra::test
