// Reading a profile record for evaluation: the record, the unit set in which
// it is shown, and the radial profile of application rates along its leg.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/state.h"

namespace olpra {

enum class Load_Status {
    Ok,
    Cannot_Open,
    No_Such_Record,
    Too_Many_Catchments,
    Negative_Catchments,
    Bad_Spacing,
    Bad_Duration,
    Bad_Rates,
};

// A sentence the caller can show the user.
std::string Load_Status_Text(Load_Status Status);

// Whether the record's units code names metric data (it reads as 2 or 5).
bool Is_Metric_Record(const Test_Info_Rec& Rec);

// Puts the record's unit set in force and derives its radial profile.  A
// record with more than 60 catch cans or a negative number of them, a
// catchment spacing that is not a positive distance, a test duration that is
// not positive, or catch values whose rates a 32-bit float cannot hold as
// finite numbers cannot be evaluated: then nothing is changed and the reason
// is returned.
Load_Status Derive_Radial_Profile(const Test_Info_Rec& Rec, Unit_State& Units,
                                  Radial_Profile& Profile);

// Reads record Rec_No (from 1) of the profile file at Path (blanks around the
// path are ignored) into Cur_Test and derives its radial profile.  On any
// failure Cur_Test, the unit set and the profile are left as they were.
Load_Status Load_Profile(std::string_view Path, std::int32_t Rec_No, Test_Info_Rec& Cur_Test,
                         Unit_State& Units, Radial_Profile& Profile);

} // namespace olpra
