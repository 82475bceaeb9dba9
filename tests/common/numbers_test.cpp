#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace olpra {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Leading_Case {
    const char* Text;
    double Expected;
};

TEST(Leading_Number, ReadsTheLeadingNumber) {
    const Leading_Case Cases[] = {
        // No number at the start.
        {"", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"+", 0.0},
        {"--5", 0.0},
        {"+-5", 0.0},
        {"\r5", 0.0},
        // Plain numbers and signs.
        {"12", 12.0},
        {"+7", 7.0},
        {"-3.25", -3.25},
        {".5", 0.5},
        {"5.", 5.0},
        // Blanks, tabs and line feeds are skipped anywhere.
        {" 1 2.5", 12.5},
        {"- 5", -5.0},
        {"\t3\n", 3.0},
        {"1 . 5", 1.5},
        {"1e 2", 100.0},
        // Reading stops at the first other character.
        {"12.5\r", 12.5},
        {"1.2.3", 1.2},
        {"12abc", 12.0},
        {"1x2", 1.0},
        {"3,5", 3.0},
        // Exponents; an incomplete one is not taken.
        {"1E3", 1000.0},
        {"2.5e-2", 0.025},
        {"1e+2", 100.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1E-x", 1.0},
        {"1ee2", 1.0},
        // Too large for a double, or too small to be anything but zero.
        {"1e400", 0.0},
        {"-1e400", 0.0},
        {"1e-400", 0.0},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Leading_Number(C.Text), C.Expected) << '"' << C.Text << '"';
    }
}

TEST(Leading_Number, IsTheCorrectlyRoundedDouble) {
    // Digit-by-digit accumulation gets these wrong.
    EXPECT_EQ(Leading_Number("0.1"), 0.1);
    EXPECT_EQ(Leading_Number("123456789012345678901234567890"), 1.2345678901234568e29);
    EXPECT_EQ(Leading_Number("2.2250738585072014e-308"), std::numeric_limits<double>::min());
    EXPECT_EQ(Leading_Number("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(Leading_Number("4.9e-324"), std::numeric_limits<double>::denorm_min());
    // Exactly halfway between 1 and the next double, and just above it.
    EXPECT_EQ(Leading_Number("1.00000000000000011102230246251565404236316680908203125"), 1.0);
    EXPECT_EQ(Leading_Number("1.00000000000000011102230246251565404236316680908203126"),
              std::nextafter(1.0, 2.0));
}

struct Round_Case {
    double Value;
    double Expected;
};

TEST(Rounding, HalfEvenAndFix) {
    const Round_Case Half_Even[] = {
        {2.5, 2.0}, {3.5, 4.0},    {-2.5, -2.0}, {0.5, 0.0},
        {1.5, 2.0}, {2.4999, 2.0}, {2.6, 3.0},   {-2.6, -3.0},
    };
    for (const auto& C : Half_Even) {
        EXPECT_EQ(Round_Half_Even(C.Value), C.Expected) << C.Value;
    }
    const Round_Case Truncated[] = {
        {2.7, 2.0}, {-2.7, -2.0}, {0.5, 0.0}, {-0.5, 0.0}, {3.0, 3.0}, {-1e20, -1e20},
    };
    for (const auto& C : Truncated) {
        EXPECT_EQ(Fix(C.Value), C.Expected) << C.Value;
    }
}

struct Int_Case {
    double Value;
    std::int64_t Expected;
};

TEST(Rounding, ToIntegersSaturates) {
    constexpr std::int64_t Min16 = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t Max16 = std::numeric_limits<std::int16_t>::max();
    const Int_Case Int16_Cases[] = {
        {2.5, 2},         {-3.5, -4},       {32766.5, 32766},  {32767.4, Max16},
        {32767.5, Max16}, {40000.0, Max16}, {-32768.5, Min16}, {-32769.0, Min16},
        {-1e10, Min16},   {Inf, Max16},     {-Inf, Min16},     {NaN, 0},
    };
    for (const auto& C : Int16_Cases) {
        EXPECT_EQ(Round_To_Int16(C.Value), C.Expected) << C.Value;
    }

    constexpr std::int64_t Min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
    const Int_Case Int32_Cases[] = {
        {2.5, 2},
        {-70000.5, -70000},
        {2147483646.5, 2147483646},
        {2147483647.5, Max32},
        {-2147483648.5, Min32},
        {1e300, Max32},
        {-1e300, Min32},
        {Inf, Max32},
        {-Inf, Min32},
        {NaN, 0},
    };
    for (const auto& C : Int32_Cases) {
        EXPECT_EQ(Round_To_Int32(C.Value), C.Expected) << C.Value;
    }
}

struct Pattern_Case {
    double Value;
    const char* Pattern;
    const char* Expected;
};

TEST(Format_Pattern, AppliesThePattern) {
    const Pattern_Case Cases[] = {
        // "0" always shows a digit, "#" only a significant one.
        {50.0, "###", "50"},
        {0.0, "###", ""},
        {0.4, "###", ""},
        {7.0, "000", "007"},
        {0.5, "#0.00", "0.50"},
        {0.5, "#.00", ".50"},
        {3.14159, "##0.0", "3.1"},
        {0.1, "0.000", "0.100"},
        // More integer digits than placeholders: all are shown.
        {12345.0, "##0", "12345"},
        {12345.0, "0", "12345"},
        {1e20, "0", "100000000000000000000"},
        {12.5, ".00", "12.50"},
        // Trailing "#" decimals show only when not zero; the point stays.
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1.0, "0.0#", "1.0"},
        {1.0, "0.##", "1."},
        {1.05, "0.##", "1.05"},
        // A percent sign shows hundredths.
        {0.873, "##0%", "87%"},
        {0.912, "##0%", "91%"},
        {1.0, "##0%", "100%"},
        {0.0, "##0%", "0%"},
        {0.00125, "0.0%", "0.1%"},
        // Other characters stay in their places.
        {0.1, "0.000 ", "0.100 "},
        {2.04, "0.0 m", "2.0 m"},
        {1234.0, "0 000", "1 234"},
        {1234567.0, "0 000", "1234 567"},
        {42.0, "abc", "abc42"},
        // Negative values, and those that round to zero.
        {-1.5, "0.0", "-1.5"},
        {-1.25, "(0.0)", "-(1.3)"},
        {-0.004, "0.00", "0.00"},
        {-0.4, "0", "0"},
        {-0.0, "0.0", "0.0"},
        {-1e-300, "#.##", "."},
        // Values that are not finite.
        {NaN, "0.0", "0.0"},
        {Inf, "##", ""},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Format_Pattern(C.Value, C.Pattern), C.Expected)
            << C.Value << " with \"" << C.Pattern << '"';
    }
}

TEST(Format_Pattern, RoundsExactHalvesAwayFromZero) {
    const Pattern_Case Cases[] = {
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {0.5, "0", "1"},
        {0.5, "#", "1"},
        {1.5, "0", "2"},
        {-2.5, "0", "-3"},
        {-0.5, "0", "-1"},
        {0.9375, "0.000", "0.938"},
        // Carries through every digit.
        {9.5, "0", "10"},
        {99.5, "#", "100"},
        {9.995, "0.00", "9.99"}, // The double lies just below 9.995.
        {9.9375, "0.000", "9.938"},
        // Doubles just off a decimal half round to the side they lie on.
        {2.675, "0.00", "2.67"},
        {1.005, "0.00", "1.00"},
        {0.15, "0.0", "0.1"},
        {0.35, "0.0", "0.3"},
        {std::nextafter(2.5, 0.0), "0", "2"},
        // A half where the spacing of doubles is as wide as the half: the
        // next double up would already be past the next half.
        {1125899906842624.25, "0.0", "1125899906842624.3"},
        {4503599627370495.5, "0", "4503599627370496"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Format_Pattern(C.Value, C.Pattern), C.Expected)
            << C.Value << " with \"" << C.Pattern << '"';
    }
}

TEST(Format_Pattern, ThousandsSeparatorsAndNegativeSection) {
    const Pattern_Case Cases[] = {
        // "," between integer placeholders groups every integer digit.
        {1234567.0, "$###,##0", "$1,234,567"},
        {600.0, "$###,##0", "$600"},
        {1000.0, "$###,##0", "$1,000"},
        {0.0, "$###,##0", "$0"},
        {599.9999, "$###,##0", "$600"},
        {999999.5, "#,##0", "1,000,000"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {7.0, "0,000", "0,007"},
        {1234.5678, "#,##0.00", "1,234.57"},
        {-1234.0, "#,##0", "-1,234"},
        // A "," with no placeholder on one side stands for itself.
        {5.0, "0,", "5,"},
        {5.0, ",0", ",5"},
        {1234.5, "0.0,0", "1234.5,0"},
        // The second section formats negative values without their sign.
        {-750.0, "$###,##0;($###,##0)", "($750)"},
        {-2500.0, "$###,##0;($###,##0)", "($2,500)"},
        {-749.9999, "$###,##0;($###,##0)", "($750)"},
        {625.0, "$###,##0;($###,##0)", "$625"},
        {1234567.0, "$###,##0;($###,##0)", "$1,234,567"},
        // What rounds to zero in the negative section takes the first.
        {-0.4, "$###,##0;($###,##0)", "$0"},
        {-0.0, "$###,##0;($###,##0)", "$0"},
        {-0.3, "0.0;(0)", "-0.3"},
        {NaN, "$###,##0;($###,##0)", "$0"},
        {-Inf, "$###,##0;($###,##0)", "$0"},
        // An empty second section leaves the sign to the first.
        {-5.0, "0;", "-5"},
        {-0.25, "0%;(0%)", "(25%)"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Format_Pattern(C.Value, C.Pattern), C.Expected)
            << C.Value << " with \"" << C.Pattern << '"';
    }
}

// Every pattern form the program formats with, against values at the ends
// of the double range: nothing may crash, a finite result shows all its
// integer digits, and a percentage that the scaling carries past the largest
// double formats as 0.
TEST(Format_Pattern, HugeValuesInEveryPatternForm) {
    const char* const Patterns[] = {
        "###",  "###.###", "###0", "##0", "##0%", "##0.",  "##0.###", "##0.0", "##0.00",
        "#0.0", "#0.00",   "0",    "0.",  "0.0#", "0.00",  "0.000 ",  "0.000", "##0.0 ",
        "0.#%", "%",       "0.0%", "#",   "#.##", "#,##0", "$###,##0"};
    constexpr double Max = std::numeric_limits<double>::max();
    const double Values[] = {
        1e307,        -1e307, 1.5e306, Max,  -Max, 1e300,
        3.4028235e38, 1e-300, Inf,     -Inf, NaN,  std::numeric_limits<double>::denorm_min()};
    for (const char* Pattern : Patterns) {
        const std::string_view P(Pattern);
        const bool Percent = P.find('%') != std::string_view::npos;
        for (const double Value : Values) {
            SCOPED_TRACE(std::string(Pattern) + " with " + std::to_string(Value));
            const std::string Text = Format_Pattern(Value, Pattern);
            const double Shown = Percent ? Value * 100.0 : Value;
            if (!std::isfinite(Shown)) {
                EXPECT_EQ(Text, Format_Pattern(0.0, Pattern));
            } else if (std::fabs(Shown) >= 1.0) {
                // Every integer digit of the value, and its sign.
                char Whole[400];
                const int Digits = std::snprintf(Whole, sizeof Whole, "%.0f", std::fabs(Shown));
                std::size_t Count = 0;
                for (const char C : Text) {
                    Count += C >= '0' && C <= '9' ? 1 : 0;
                }
                EXPECT_GE(Count, static_cast<std::size_t>(Digits));
                EXPECT_EQ(Text.front() == '-', Shown < 0);
            }
        }
    }
    EXPECT_EQ(Format_Pattern(1e307, "0.#%"), "0.%");
    EXPECT_EQ(Format_Pattern(1e307, "##0%"), "0%");
    EXPECT_EQ(Format_Pattern(1e300, "0.00").size(), 304u);
}

struct Float_Case {
    float Value;
    const char* Expected;
};

TEST(Float_Text, WritesSevenSignificantDigits) {
    const Float_Case Cases[] = {
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {-42.0f, "-42"},
        {0.3048f, ".3048"},
        {1.0f / 3.0f, ".3333333"},
        {2.0f / 3.0f, ".6666667"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e20f, "1E+20"},
        {0.0001f, ".0001"},
        {0.00001f, "1E-05"},
        {-1.5e-10f, "-1.5E-10"},
        {std::numeric_limits<float>::infinity(), "INF"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Float_Text(C.Value), C.Expected) << C.Value;
    }
}

struct Double_Case {
    double Value;
    const char* Expected;
};

TEST(Double_Text, WritesFifteenSignificantDigits) {
    const Double_Case Cases[] = {
        {0.0, "0"},
        {0.1, ".1"},
        {-0.25, "-.25"},
        {1.0 / 3.0, ".333333333333333"},
        {static_cast<double>(0.1f), ".100000001490116"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e100, "1E+100"},
        {0.00001, "1E-05"},
        {-2.5e-300, "-2.5E-300"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Double_Text(C.Value), C.Expected) << C.Value;
    }
}

} // namespace
} // namespace olpra
