#include "common/pressure.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/numbers.h"

namespace olpra {

namespace {

// The number of digit placeholders after the pattern's point.
int Pattern_Decimals(std::string_view Pattern) {
    const std::size_t Point = Pattern.find('.');
    int Decimals = 0;
    if (Point != std::string_view::npos) {
        for (std::size_t I = Point + 1; I < Pattern.size(); ++I) {
            Decimals += (Pattern[I] == '0' || Pattern[I] == '#') ? 1 : 0;
        }
    }
    return Decimals;
}

// Value taken to Significant digits and then rounded at its Decimals-th
// decimal, a half away from zero, working on the decimal digits themselves
// so that no binary neighbour of a half decides the rounding.
double Decimal_Round(double Value, int Significant, int Decimals) {
    if (!std::isfinite(Value) || Value == 0.0) {
        return 0.0;
    }
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Significant - 1, std::fabs(Value));
    // "d.dddddde+XX": Mantissa holds the digits as a whole number, so that
    // |Value| = Mantissa x 10^Exponent.
    std::int64_t Mantissa = Buffer[0] - '0';
    const char* P = Buffer + 2;
    for (int I = 1; I < Significant; ++I, ++P) {
        Mantissa = Mantissa * 10 + (*P - '0');
    }
    const int Exponent = std::atoi(P + 1) - (Significant - 1);
    // Whole units of 10^-Decimals.
    const int Shift = Exponent + Decimals;
    std::int64_t Units = 0;
    if (Shift >= 0) {
        if (Shift > 9) {
            // Far beyond any pressure: whole at every decimal already.
            const double Magnitude = std::strtod(Buffer, nullptr);
            return Value < 0 ? -Magnitude : Magnitude;
        }
        Units = Mantissa;
        for (int I = 0; I < Shift; ++I) {
            Units *= 10;
        }
    } else if (-Shift <= 18) {
        std::int64_t Divisor = 1;
        for (int I = 0; I < -Shift; ++I) {
            Divisor *= 10;
        }
        Units = (Mantissa + Divisor / 2) / Divisor;
    }
    // The nearest double of a number with Decimals decimals formats back to
    // that number.
    std::string Text = std::to_string(Units);
    if (Decimals > 0) {
        if (Text.size() <= static_cast<std::size_t>(Decimals)) {
            Text.insert(0, static_cast<std::size_t>(Decimals) + 1 - Text.size(), '0');
        }
        Text.insert(Text.size() - static_cast<std::size_t>(Decimals), 1, '.');
    }
    const double Magnitude = std::strtod(Text.c_str(), nullptr);
    return Value < 0 ? -Magnitude : Magnitude;
}

} // namespace

std::string Pressure_Text(const Test_Info_Rec& Rec, const Unit_Set& Units,
                          std::string_view Pattern) {
    const double Pressure = Leading_Number(Rec.Get(Test_Field::Base_Pressure)) *
                            static_cast<double>(Units.Press_Factor);
    return Format_Pattern(Decimal_Round(Pressure, 7, Pattern_Decimals(Pattern)), Pattern);
}

} // namespace olpra
