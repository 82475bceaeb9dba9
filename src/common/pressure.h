// The pressure of a test record as every window and report shows it.
#pragma once

#include <string>
#include <string_view>

#include "common/test_info_rec.h"
#include "common/unit_set.h"

namespace olpra {

// The record's Base_Pressure (its leading number) times Press_Factor of
// Units, as text in the number format Pattern.  The product is taken to the
// seven significant digits that the 32-bit factor carries and rounded at the
// pattern's last decimal, an exact half away from zero, so that the places
// that show one pressure differ only by their patterns: 30 psi shown in kPa
// reads 206.9 with "##0.0" and 206.85 with "##0.00".
std::string Pressure_Text(const Test_Info_Rec& Rec, const Unit_Set& Units,
                          std::string_view Pattern);

} // namespace olpra
