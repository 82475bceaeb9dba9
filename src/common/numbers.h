// Number conventions shared by every part of the program: how a text is read
// as a number, how whole numbers are rounded, and how numbers are turned into
// text with and without a format pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olpra {

// The numeric value of a text: its leading number.  Blanks, tabs and line
// feeds anywhere in the text are skipped; then an optional sign, digits, one
// decimal point "." and an optional exponent ("E" or "e", optional sign,
// digits) are taken, and reading stops at the first other character.  A text
// that does not start with a number reads as 0; so does a number too large
// for a double, so that no infinity enters a calculation.
double Leading_Number(std::string_view Text);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).  Uses the current rounding mode of the FPU, which
// the program never changes from round-to-nearest.
double Round_Half_Even(double Value);

// Round_Half_Even into a 16-bit or 32-bit integer.  Values outside the
// type's range saturate at its limits instead of overflowing.
std::int16_t Round_To_Int16(double Value);
std::int32_t Round_To_Int32(double Value);

// Integer part, truncated toward zero.
double Fix(double Value);

// A shade of the densograms and the 3-D view, 0 (most water) to 255 (none),
// from Level, the shade worked out for Value as 255 less Value's share of
// the scale: held within 0..255.  A level that is no number (an infinite
// value at a scale of 0, no value at an infinite scale, or a value that is
// no number) is 0 for a value above 0 and 255 for any other.
int Shade_Level(double Level, double Value);

// Applies a number format pattern.  "0" is a digit that is always shown, "#"
// a digit shown only when it is significant, "." the decimal point (always
// shown); a "%" shows the value times 100 ("##0%" turns 0.873 into 87%); a
// "," between two digit placeholders of the integer part puts a thousands
// separator before every third integer digit from the right ("$###,##0"
// turns 1234567 into "$1,234,567"); a "," anywhere else stands for itself.
// A ";" starts a second section for negative values, which formats the
// magnitude without a sign ("$###,##0;($###,##0)" turns -750 into "($750)");
// a negative value that rounds to zero there takes the first section.  Every
// other character stands for itself, in its place.  The value
// is rounded to the pattern's decimals, an exact half away from zero as
// printed figures conventionally do (0.125 with "0.00" -> "0.13", while
// 2.675, whose double lies just below, gives "2.67").  The integer digits
// fill the integer placeholders from the right; more integer digits than the
// pattern has are all shown.  Trailing "#" decimals that are zero are left
// out.  Without a second section a negative value gets a leading "-" unless
// it rounds to zero.  A
// value that is not finite is formatted as 0.
// Examples: ("###", 50) -> "50", ("###", 0) -> "", ("#0.00", 0.5) -> "0.50",
// ("##0.0", 3.14159) -> "3.1", ("0.000 ", 0.1) -> "0.100 ",
// ("0.0#", 1.5) -> "1.5", ("0.0#", 1.25) -> "1.25", ("##0", 12345) -> "12345".
std::string Format_Pattern(double Value, std::string_view Pattern);

// Unpatterned text of a 32-bit float, as the program's files have always
// written them: C's "%.7G" without the zero before the point.  At most 7
// significant digits, no trailing zeros, "." as the decimal point whatever
// the locale (0.5 -> ".5", -0.25 -> "-.25", 100 -> "100", 0 and -0 -> "0"), and the
// exponent form "1.234568E+07" (sign and at least two exponent digits) when
// the rounded magnitude is 1E+07 or more or below 1E-04 (0.00001 -> "1E-05").
std::string Float_Text(float Value);

// The same for a 64-bit float, with at most 15 significant digits.
std::string Double_Text(double Value);

} // namespace olpra
