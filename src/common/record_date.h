// Test dates as records and grid files store them: "mm/dd/yy", month first
// and joined by "/", on every machine whatever its locale, so that a file
// reads the same wherever it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace olpra {

// The date stored when none was typed: 30 December 1899.
inline constexpr std::string_view Zero_Record_Date = "12/30/99";

// The date as the edit boxes label it.
inline constexpr std::string_view Record_Date_Order = "mm/dd/yy";

// A typed date in its stored form.  The text is month, day and year, in
// this order, separated by "/", "-", "." or blanks; a year of one or two
// digits is 2000 to 2029 for 00 to 29 and 1930 to 1999 for 30 to 99, a year
// of four digits is taken as it stands; without a year the date is in the
// current year.  A blank text gives Zero_Record_Date.  A text that names no
// day of the calendar (13/05/97, 02/30/98, 99/99/99, letters) gives none.
std::optional<std::string> Record_Date_From_Typed(std::string_view Typed);

} // namespace olpra
