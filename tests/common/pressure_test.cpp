/*
 * Checks Pressure_Text, which reads the base pressure field of a test-info record as a number,
 * multiplies it by the unit set's pressure factor and formats the product with a pattern; blank or
 * unreadable text counts as zero.
 */
#include "common/pressure.h"

#include <gtest/gtest.h>

#include <string>

namespace olpra {
namespace {

Unit_Set With_Factor(float Factor) {
    Unit_Set U;
    U.Press_Factor = Factor;
    return U;
}

Test_Info_Rec With_Pressure(const std::string& Text) {
    Test_Info_Rec Rec;
    // Blanking the whole record first leaves only the pressure field holding anything but spaces.
    Rec.Bytes.fill(' ');
    Rec.Set(Test_Field::Base_Pressure, Text);
    return Rec;
}

// For example 30 × 6.895 is 206.85 in decimal, shown as 206.9 and 206.85; 45 × 6.895 is 310.275,
// shown as 310.3 and 310.28. The nine-digit case expects 1e9 × 6.895, not 999999999 × 6.895.
TEST(PressureText, OneConversionEachPatternRoundsItsOwnWay) {
    struct Case {
        const char* Stored;
        float Factor;
        const char* Pattern;
        const char* Shown;
    };
    // 6.895 kPa per psi as the metric unit set holds it, a 32-bit float
    // slightly below 6.895: the products must still round as the decimal
    // values they stand for.
    const Case Cases[] = {
        {"30", 6.895f, "##0.0", "206.9"},   {"30", 6.895f, "##0.00", "206.85"},
        {"45", 6.895f, "##0.0", "310.3"},   {"45", 6.895f, "##0.00", "310.28"},
        {"40", 6.895f, "##0.00", "275.80"}, {"50", 1.0f, "##0.0", "50.0"},
        {"12.25", 1.0f, "##0.0", "12.3"},   {"-12.25", 1.0f, "##0.0", "-12.3"},
        {"", 6.895f, "##0.0", "0.0"},       {"abc", 1.0f, "##0.00", "0.00"},
        {"0.04", 1.0f, "##0.0", "0.0"},     {"999999999", 6.895f, "##0.0", "6895000000.0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Stored) + " with " + C.Pattern);
        EXPECT_EQ(Pressure_Text(With_Pressure(C.Stored), With_Factor(C.Factor), C.Pattern),
                  C.Shown);
    }
}

TEST(PressureText, FarBeyondAnyPressureIsStillShown) {
    const std::string Text = Pressure_Text(With_Pressure("1e300"), With_Factor(6.895f), "##0.0");
    // The value is written in full with its decimal, not as an exponent.
    EXPECT_EQ(Text.substr(0, 4), "6895");
    EXPECT_EQ(Text.substr(Text.size() - 2), ".0");
}

} // namespace
} // namespace olpra
