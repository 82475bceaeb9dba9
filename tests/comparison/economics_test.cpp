/*
 * Checks the money helpers and the economic analysis of a system comparison. To_Currency turns an
 * amount into a Currency count of ten-thousandths, rounding halves to the even neighbour and
 * giving no value outside the signed 64-bit range. Box_Value reads the leading number of a box
 * text, with &H and &O prefixes. Economic_Analysis takes the three box texts, both selection flags
 * and both scheduling coefficients from Analysis_Inputs and fills an Economics record, or returns
 * a refusal with a message and the index of the box to focus. Savings_Line, Return_Line and
 * Savings_Not_Negative then format that record, so the tests read every result through them.
 */
#include "comparison/economics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace olpra {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The ends of the Currency range in ten-thousandths; Currency_Amount(Max_Currency) reads back as
// 922337203685477.5807.
constexpr Currency Max_Currency = std::numeric_limits<Currency>::max();
constexpr Currency Min_Currency = std::numeric_limits<Currency>::min();

TEST(To_Currency, RoundsToFourDecimalsHalfEvenWithinTheRange) {
    EXPECT_EQ(To_Currency(0), 0);
    // The amount times 10000: 1500 gives 15000000 and -2.25 gives -22500.
    EXPECT_EQ(To_Currency(1500), 15000000);
    EXPECT_EQ(To_Currency(-2.25), -22500);
    // 1.23456 is 12345.6 units and rounds up to 12346; -1.23454 is -12345.4 units and rounds to
    // -12345.
    EXPECT_EQ(To_Currency(1.23456), 12346);
    EXPECT_EQ(To_Currency(-1.23454), -12345);
    // Halves of the last place go to the even neighbour.
    EXPECT_EQ(To_Currency(0.00005), 0);
    // 0.00025 is 2.5 units and goes down to 2, 0.00035 is 3.5 units and goes up to 4, and 2.00015
    // is 20001.5 units and goes up to 20002.
    EXPECT_EQ(To_Currency(0.00025), 2);
    EXPECT_EQ(To_Currency(0.00035), 4);
    EXPECT_EQ(To_Currency(2.00015), 20002);
    EXPECT_EQ(To_Currency(-0.00005), 0);
    // The ends of the range, and just beyond them.
    EXPECT_EQ(To_Currency(-922337203685477.5808), Min_Currency);
    // 9e14 gives 9e18 units, still under the limit near 9.22e18.
    EXPECT_EQ(To_Currency(900000000000000.0), 9000000000000000000);
    EXPECT_EQ(To_Currency(922337203685477.5807), std::nullopt); // 2^63 as a double
    EXPECT_EQ(To_Currency(-922337203685478.0), std::nullopt);
    // Amounts far past the range, both infinities and NaN give no value rather than a clamped one.
    for (const double Bad : {1e20, -1e20, 1e300, Inf, -Inf, NaN}) {
        EXPECT_EQ(To_Currency(Bad), std::nullopt) << Bad;
    }
    EXPECT_DOUBLE_EQ(Currency_Amount(-22500), -2.25);
    EXPECT_DOUBLE_EQ(Currency_Amount(Max_Currency), 922337203685477.5807);
}

TEST(Box_Value, LeadingNumberWithHexadecimalAndOctalPrefixes) {
    const struct {
        const char* Text;
        double Value;
    } Cases[] = {
        {"3000", 3000},  {"3,000", 3}, {"1 500", 1500}, {"abc", 0},   {"", 0},      {"$100", 0},
        {"12.5e1", 125}, {"-4", -4},   {"1E20", 1e20},  {"&H1F", 31}, {"&h1f", 31}, {" &H 1 F", 31},
        {"&HFFz", 255},  {"&O17", 15}, {"&o17", 15},    {"&O18", 1},  {"&O8", 0},   {"&HZ", 0},
        {"&", 0},        {"&X12", 0},  {"-&H1F", 0},
    };
    // Reading stops at the first character that cannot continue the number, so "3,000" gives 3 and
    // "$100" gives 0. Spaces inside a number are skipped, so "1 500" gives 1500. After &H or &O
    // the digits of that base are read until one does not fit: "&HFFz" gives 255, "&O18" gives 1
    // and "&O8" gives 0. A sign before the prefix, an unknown prefix letter or no digit at all
    // gives 0.
    for (const auto& C : Cases) {
        EXPECT_EQ(Box_Value(C.Text), C.Value) << '"' << C.Text << '"';
    }
    // More hexadecimal digits than a double holds read as 0, not infinity.
    EXPECT_EQ(Box_Value("&H" + std::string(300, 'F')), 0.0);
}

// Both systems are selected, so a case reaches the cost checks unless it clears a flag itself.
Analysis_Inputs Inputs(const char* Annual, const char* Replacement, const char* Interest,
                       float Current_SC, float Optional_SC) {
    Analysis_Inputs In;
    In.Annual_Text = Annual;
    In.Replacement_Text = Replacement;
    In.Interest_Text = Interest;
    In.Current_Selected = true;
    In.Optional_Selected = true;
    In.Current_SC = Current_SC;
    In.Optional_SC = Optional_SC;
    return In;
}

// The expected savings are Annual × (1 − Optional_SC / Current_SC): 3000 × (1 − 1.2/1.5) = 600.
// With no rate, 1000 owed less 600 leaves 400, and year 2 pays it with 200 to spare, so 2 −
// 200/600 ≈ 1.7. At 10 %, 1100 − 600 leaves 500, which grows to 550 and is paid in year 2 with 50
// to spare, so 2 − 50/600 ≈ 1.9.
TEST(Economic_Analysis, WorkedExamples) {
    const struct {
        const char* Annual;
        const char* Replacement;
        const char* Interest;
        float Current_SC;
        float Optional_SC;
        const char* Savings;
        const char* Return;
        bool Green;
    } Cases[] = {
        {"3000", "1000", "", 1.5f, 1.2f, "Annual Savings = $600", "ROI = 1.7 Years", true},
        {"3000", "1000", "10", 1.5f, 1.2f, "Annual Savings = $600", "ROI = 1.9 Years", true},
        // Year 1: 1000 x 1.7 - 600 = 1100, more than the replacement cost.
        {"3000", "1000", "70", 1.5f, 1.2f, "Annual Savings = $600", "No Return", true},
        {"2500", "4000", "8", 1.6f, 1.2f, "Annual Savings = $625", "ROI = 9.3 Years", true},
        {"3000", "1000", "", 1.2f, 1.5f, "Annual Savings = ($750)", "No Return", false},
        {"3000", "1000", "", 1.3f, 1.3f, "Annual Savings = $0", "No Return", true},
        {"3000", "1000", "", 0.0f, 1.2f, "Annual Savings = $0", "No Return", true},
        // An SC of 0 or less (a layout whose search found no window) is no
        // system to save against, on either side.
        {"3000", "1000", "", 1.5f, 0.0f, "Annual Savings = $0", "No Return", true},
        {"3000", "1000", "", 1.5f, -1.0f, "Annual Savings = $0", "No Return", true},
        {"3000", "1000", "", -1.0f, 1.2f, "Annual Savings = $0", "No Return", true},
        {"3000", "1000", "", 0.0f, 0.0f, "Annual Savings = $0", "No Return", true},
        {"1 500", "1000", "", 1.5f, 1.2f, "Annual Savings = $300", "ROI = 3.3 Years", true},
        {"3,000", "&H1F", "", 1.5f, 1.2f, "Annual Savings = $1", "ROI = 51.7 Years", true},
        {"3000000", "1000", "", 2.0f, 1.0f, "Annual Savings = $1,500,000", "ROI = 0.0 Years", true},
        // The debt stays at 1000 - 100 + 100 every year.
        {"500", "1000", "10", 1.25f, 1.0f, "Annual Savings = $100", "No Return", true},
        // Savings of $1 a year: 32767 years still count, one more does not.
        {"2", "32767", "", 2.0f, 1.0f, "Annual Savings = $1", "ROI = 32767.0 Years", true},
        {"2", "32768", "", 2.0f, 1.0f, "Annual Savings = $1", "No Return", true},
        // A debt that grows past the currency range.
        {"3000", "900000000000000", "1E13", 1.5f, 1.2f, "Annual Savings = $600", "No Return", true},
        // A negative rate is taken as it is: 1000 x 0.5 - 600 pays it in a year.
        {"3000", "1000", "-50", 1.5f, 1.2f, "Annual Savings = $600", "ROI = 0.8 Years", true},
    };
    // Every case must be accepted, and even a no-return case must leave a finite ROI_Years behind.
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Annual) + " / " + C.Replacement + " / " + C.Interest + " / " +
                     std::to_string(C.Current_SC) + " / " + std::to_string(C.Optional_SC));
        Economics Figures;
        const auto Refusal = Economic_Analysis(
            Inputs(C.Annual, C.Replacement, C.Interest, C.Current_SC, C.Optional_SC), Figures);
        // The streamed message is evaluated only when the assertion fails, that is when Refusal
        // holds a value, so it never dereferences an empty optional.
        ASSERT_FALSE(Refusal) << Refusal->Message;
        EXPECT_EQ(Savings_Line(Figures), C.Savings);
        EXPECT_EQ(Return_Line(Figures), C.Return);
        EXPECT_EQ(Savings_Not_Negative(Figures), C.Green);
        EXPECT_TRUE(std::isfinite(Figures.ROI_Years));
    }
}

TEST(Economic_Analysis, KeepsTheFiguresForThePrintout) {
    Economics Figures;
    // A default Economics already formats as no savings and no return, shown in green.
    EXPECT_EQ(Savings_Line(Figures), "Annual Savings = $0");
    EXPECT_EQ(Return_Line(Figures), "No Return");
    EXPECT_TRUE(Savings_Not_Negative(Figures));

    ASSERT_FALSE(Economic_Analysis(Inputs("2500", "4000", "8", 1.6f, 1.2f), Figures));
    // Stored amounts are in ten-thousandths (2500 becomes 25000000), and 8 % is kept as the
    // fraction 0.08.
    EXPECT_EQ(Figures.Cur_Cost, 25000000);
    EXPECT_EQ(Figures.Repl_Cost, 40000000);
    EXPECT_EQ(Figures.Interest_Frac, 0.08f);
    EXPECT_EQ(Figures.Annual_Savings, 6250000);
    // No_Return is 0 when a payback year was found and -1 when none was.
    EXPECT_EQ(Figures.No_Return, 0);
    // Paid in year 10 with 418.40 to spare.
    EXPECT_NEAR(Figures.ROI_Years, 10.0 - 418.40 / 625.0, 0.001);

    ASSERT_FALSE(Economic_Analysis(Inputs("3000", "1000", "70", 1.5f, 1.2f), Figures));
    EXPECT_EQ(Figures.No_Return, -1);
    EXPECT_EQ(Figures.Interest_Frac, 0.7f);

    // The endless case stops in its first year: no whole year is counted.
    ASSERT_FALSE(Economic_Analysis(Inputs("500", "1000", "10", 1.25f, 1.0f), Figures));
    EXPECT_EQ(Figures.No_Return, -1);
    // With No_Return at -1, ROI_Years still holds a figure, 10 here, and Return_Line shows "No
    // Return" in its place.
    EXPECT_FLOAT_EQ(Figures.ROI_Years, 10.0f);
}

// Each case starts from the figures of an accepted analysis, so the fields a refusal overwrites
// and the ones it keeps can both be seen.
TEST(Economic_Analysis, RefusesInOrderKeepingWhatWasReadSoFar) {
    Economics Before;
    ASSERT_FALSE(Economic_Analysis(Inputs("2500", "4000", "8", 1.6f, 1.2f), Before));

    const struct {
        const char* Annual;
        const char* Replacement;
        const char* Interest;
        bool Current;
        bool Optional;
        const char* Message;
        int Focus;
        Currency Cur_Cost; // as left after the refusal
        Currency Repl_Cost;
    } Cases[] = {
        {"abc", "", "", false, false, "No current system selected", 0, 0, 40000000},
        {"3000", "1000", "", false, true, "No current system selected", 0, 30000000, 40000000},
        {"3000", "1000", "", true, false, "No optional system selected", 0, 30000000, 40000000},
        {"abc", "1000", "", true, true, "Need Current Cost", 0, 0, 40000000},
        {"-5", "1000", "", true, true, "Need Current Cost", 0, -50000, 40000000},
        {"0.00004", "1000", "", true, true, "Need Current Cost", 0, 0, 40000000},
        {"3,000", "", "", true, true, "Need Replacement Cost", 1, 30000, 0},
        {"3000", "-1", "", true, true, "Need Replacement Cost", 1, 30000000, -10000},
        // A figure out of range changes nothing, whatever was read before it.
        {"1E20", "1000", "", false, false, "Number out of range", 0, 25000000, 40000000},
        {"1E20", "1000", "", true, true, "Number out of range", 0, 25000000, 40000000},
        {"3000", "1E20", "", true, true, "Number out of range", 1, 25000000, 40000000},
        {"3000", "1000", "1E20", true, true, "Number out of range", 2, 25000000, 40000000},
        {"3000", "1000",
         "&H"
         "FFFFFFFFFFFFFFFF",
         true, true, "Number out of range", 2, 25000000, 40000000},
    };
    // The annual cost is read and stored even when no system is selected (3000 becomes 30000000),
    // while the replacement cost is read only after the annual cost passes. A cost of 0 or less is
    // stored first and then refused, as -5 and 0.00004 show; the latter rounds to 0. Text out of
    // range in any box is caught before anything is stored or any selection is checked.
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Annual) + " / " + C.Replacement + " / " + C.Interest);
        Analysis_Inputs In = Inputs(C.Annual, C.Replacement, C.Interest, 1.5f, 1.2f);
        In.Current_Selected = C.Current;
        In.Optional_Selected = C.Optional;
        // A copy, so every case begins from the same accepted figures.
        Economics Figures = Before;
        const auto Refusal = Economic_Analysis(In, Figures);
        ASSERT_TRUE(Refusal);
        EXPECT_EQ(Refusal->Message, C.Message);
        EXPECT_EQ(Refusal->Focus_Box, C.Focus);
        EXPECT_EQ(Figures.Cur_Cost, C.Cur_Cost);
        EXPECT_EQ(Figures.Repl_Cost, C.Repl_Cost);
        // The results of the last analysis stand.
        EXPECT_EQ(Figures.Annual_Savings, Before.Annual_Savings);
        EXPECT_EQ(Figures.ROI_Years, Before.ROI_Years);
        EXPECT_EQ(Figures.Interest_Frac, Before.Interest_Frac);
        EXPECT_EQ(Figures.No_Return, Before.No_Return);
    }
}

TEST(Economic_Analysis, RatesOfMinusHundredPercentOrBelowAreOutOfRange) {
    // Costs and coefficients whose payback came out negative at rates below
    // -100 % (the "interest" turned the debt into a credit): -6.7 years for
    // the first at -500, -259.6 for the second.
    const struct {
        const char* Annual;
        const char* Replacement;
        float Current_SC;
        float Optional_SC;
    } Systems[] = {
        {"3000", "1000", 1.5f, 1.2f},
        {"300", "3894", 1.5f, 1.2f},
        {"2", "32767", 2.0f, 1.0f},      // savings of $1, a long payback
        {"3000000", "1000", 2.0f, 1.0f}, // savings far above the cost
        {"900000000000000", "1000", 1.5f, 0.1f},
    };
    // -99.999999999 % is refused as well, because its fraction rounds to -1 as a float.
    const struct {
        const char* Interest;
        bool Refused;
    } Rates[] = {
        {"-500", true},
        {"-100", true},
        {"-100.000001", true},
        {"-99.999999999", true},
        {"-90000000000000", true},
        {"-99.9", false},
        {"0", false},
        {"", false},
        {"5", false},
    };
    for (const auto& S : Systems) {
        for (const auto& R : Rates) {
            SCOPED_TRACE(std::string(S.Annual) + " / " + S.Replacement + " at " + R.Interest);
            Economics Figures;
            const auto Refusal = Economic_Analysis(
                Inputs(S.Annual, S.Replacement, R.Interest, S.Current_SC, S.Optional_SC), Figures);
            if (R.Refused) {
                ASSERT_TRUE(Refusal);
                EXPECT_EQ(Refusal->Message, "Number out of range");
                EXPECT_EQ(Refusal->Focus_Box, 2);
                EXPECT_EQ(Figures.Annual_Savings, 0);
                continue;
            }
            ASSERT_FALSE(Refusal) << Refusal->Message;
            ASSERT_GT(Figures.Annual_Savings, 0);
            EXPECT_GT(Figures.Interest_Frac, -1.0f);
            EXPECT_GE(Figures.ROI_Years, 0.0f);
            // A '-' anywhere in the line would mean a negative payback.
            EXPECT_EQ(Return_Line(Figures).find('-'), std::string::npos) << Return_Line(Figures);
        }
    }

    // Just above -100 % the debt nearly vanishes in the first year: 1000 x
    // 0.001 - 600 pays it with all but 1/600 of the year's savings to spare.
    Economics Figures;
    ASSERT_FALSE(Economic_Analysis(Inputs("3000", "1000", "-99.9", 1.5f, 1.2f), Figures));
    EXPECT_EQ(Return_Line(Figures), "ROI = 0.0 Years");
    // 1000 × 0.001 leaves 1 owed, paid with 599 of the 600 to spare: 1 − 599/600 = 1/600 of a
    // year.
    EXPECT_NEAR(Figures.ROI_Years, 1.0 / 600.0, 1e-4);
}

TEST(Economic_Analysis, SavingsOutOfRangeAreRefused) {
    // An SC next to zero (a damaged file) would make the savings enormous.
    for (const float Current_SC : {1e-30f, std::numeric_limits<float>::denorm_min()}) {
        Economics Figures;
        const auto Refusal =
            Economic_Analysis(Inputs("900000000000", "1000", "", Current_SC, 1.5f), Figures);
        ASSERT_TRUE(Refusal);
        EXPECT_EQ(Refusal->Message, "Number out of range");
        EXPECT_EQ(Figures.Cur_Cost, 0);
    }
}

} // namespace
} // namespace olpra
