#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

// Text and numbers are converted with std::from_chars and std::to_chars only:
// unlike strtod and printf they ignore the process locale, which the user
// interface sets from the desktop, so that "." stays the decimal point of
// every number the program reads or writes.

namespace olpra {

namespace {

bool Is_Skipped(char C) {
    return C == ' ' || C == '\t' || C == '\n';
}

bool Is_Digit(char C) {
    return C >= '0' && C <= '9';
}

// Collects the leading number of Text, with the skipped characters left out,
// into Out: digits, at most one ".", and an exponent only when it is
// complete.  Returns false when Text does not start with a number.
bool Extract_Number(std::string_view Text, std::string& Out, bool& Negative) {
    std::size_t I = 0;
    const auto Next = [&]() -> int {
        while (I < Text.size() && Is_Skipped(Text[I])) {
            ++I;
        }
        return I < Text.size() ? static_cast<unsigned char>(Text[I]) : -1;
    };

    Negative = false;
    int C = Next();
    if (C == '+' || C == '-') {
        Negative = C == '-';
        ++I;
        C = Next();
    }

    bool Any_Digit = false;
    bool Seen_Point = false;
    while (true) {
        if (C >= 0 && Is_Digit(static_cast<char>(C))) {
            Any_Digit = true;
        } else if (C == '.' && !Seen_Point) {
            Seen_Point = true;
        } else {
            break;
        }
        Out.push_back(static_cast<char>(C));
        ++I;
        C = Next();
    }
    if (!Any_Digit) {
        return false;
    }

    if (C == 'e' || C == 'E') {
        // The exponent is taken only when at least one digit follows its
        // optional sign; otherwise the number ends before the "E".
        std::string Exponent = "e";
        ++I;
        C = Next();
        if (C == '+' || C == '-') {
            Exponent.push_back(static_cast<char>(C));
            ++I;
            C = Next();
        }
        bool Exponent_Digit = false;
        while (C >= 0 && Is_Digit(static_cast<char>(C))) {
            Exponent_Digit = true;
            Exponent.push_back(static_cast<char>(C));
            ++I;
            C = Next();
        }
        if (Exponent_Digit) {
            Out += Exponent;
        }
    }
    return true;
}

// Is Magnitude (not negative) exactly halfway between two multiples of
// 10^-Decimals?  That is the case exactly when Magnitude * 2^(Decimals + 1)
// is an odd integer: Magnitude * 10^Decimals * 2 = that number * 5^Decimals,
// which is odd exactly when it is.
bool Is_Exact_Tie(double Magnitude, int Decimals) {
    const double Scaled = std::ldexp(Magnitude, Decimals + 1);
    return std::isfinite(Scaled) && std::fmod(Scaled, 2.0) == 1.0;
}

// Magnitude written in fixed notation with exactly Decimals decimals.
std::string To_Fixed(double Magnitude, int Decimals) {
    // Up to 309 integer digits for the largest double, the point and the
    // decimals.
    std::string Text(static_cast<std::size_t>(Decimals) + 320, '\0');
    const auto Result = std::to_chars(Text.data(), Text.data() + Text.size(), Magnitude,
                                      std::chars_format::fixed, Decimals);
    Text.resize(Result.ec == std::errc{} ? static_cast<std::size_t>(Result.ptr - Text.data()) : 0);
    return Text;
}

// Magnitude written with exactly Decimals decimals, correctly rounded from
// its exact binary value.  An exact half rounds away from zero, as printed
// figures conventionally do (to_chars alone would round it to even).
std::string Fixed_Digits(double Magnitude, int Decimals) {
    if (!Is_Exact_Tie(Magnitude, Decimals)) {
        return To_Fixed(Magnitude, Decimals);
    }
    // A tie is exact with one decimal more, and that decimal is a 5: drop it
    // and add one in the last place that is kept.
    std::string Text = To_Fixed(Magnitude, Decimals + 1);
    Text.pop_back();
    if (Decimals == 0) {
        Text.pop_back(); // The point.
    }
    std::size_t I = Text.size();
    while (I-- > 0) {
        if (Text[I] == '.') {
            continue;
        }
        if (Text[I] != '9') {
            ++Text[I];
            return Text;
        }
        Text[I] = '0';
    }
    return "1" + Text;
}

bool Is_Placeholder(char C) {
    return C == '0' || C == '#';
}

// %.<Precision>G of Value, without the zero before the decimal point.
std::string General_Text(double Value, int Precision) {
    if (Value == 0.0) {
        return "0"; // Also for -0.
    }
    char Buffer[64];
    const auto Result =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general, Precision);
    std::string Text(Buffer, Result.ec == std::errc{} ? Result.ptr : Buffer);
    for (char& C : Text) { // "E", and "INF" and "NAN" as %G writes them.
        if (C >= 'a' && C <= 'z') {
            C = static_cast<char>(C - 'a' + 'A');
        }
    }
    const std::size_t Zero = Text[0] == '-' ? 1 : 0;
    if (Text.size() > Zero + 1 && Text[Zero] == '0' && Text[Zero + 1] == '.') {
        Text.erase(Zero, 1);
    }
    return Text;
}

template <typename Int> Int Saturating_Round(double Value) {
    if (std::isnan(Value)) {
        return 0;
    }
    const double Rounded = Round_Half_Even(Value);
    // Both limits of int16 and int32 are exact doubles.
    constexpr auto Low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr auto High = static_cast<double>(std::numeric_limits<Int>::max());
    if (Rounded <= Low) {
        return std::numeric_limits<Int>::min();
    }
    if (Rounded >= High) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(Rounded);
}

} // namespace

double Leading_Number(std::string_view Text) {
    std::string Number;
    bool Negative = false;
    if (!Extract_Number(Text, Number, Negative)) {
        return 0.0;
    }
    double Value = 0.0;
    const auto Result = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    if (Result.ec != std::errc{} || !std::isfinite(Value)) {
        // Too large for a double (or too small to be anything but zero).
        return 0.0;
    }
    return Negative ? -Value : Value;
}

double Round_Half_Even(double Value) {
    return std::nearbyint(Value);
}

std::int16_t Round_To_Int16(double Value) {
    return Saturating_Round<std::int16_t>(Value);
}

std::int32_t Round_To_Int32(double Value) {
    return Saturating_Round<std::int32_t>(Value);
}

double Fix(double Value) {
    return std::trunc(Value);
}

int Shade_Level(double Level, double Value) {
    if (std::isnan(Level)) {
        return Value > 0 ? 0 : 255;
    }
    return static_cast<int>(std::clamp(Level, 0.0, 255.0));
}

namespace {

// Is the "," at Comma of an integer part a thousands separator: a digit
// placeholder on either side of it, whatever else stands between?
bool Grouped_Comma(std::string_view Int_Part, std::size_t Comma) {
    return Int_Part.substr(0, Comma).find_first_of("0#") != std::string_view::npos &&
           Int_Part.substr(Comma + 1).find_first_of("0#") != std::string_view::npos;
}

// One section of a pattern applied to Value.  Show_Sign puts a "-" before a
// negative value that does not round to zero; Shows_Nonzero tells whether any
// digit shown is not zero.
std::string Format_Section(double Value, std::string_view Pattern, bool Show_Sign,
                           bool& Shows_Nonzero) {
    // A percent sign shows the value in hundredths: 0.873 with "##0%" is 87%.
    if (Pattern.find('%') != std::string_view::npos) {
        Value *= 100.0;
    }
    // Checked after the scaling, which can carry a huge value past the
    // largest double.
    if (!std::isfinite(Value)) {
        Value = 0.0;
    }

    const std::size_t Point = Pattern.find('.');
    const std::size_t Int_End = Point == std::string_view::npos ? Pattern.size() : Point;
    int Decimals = 0;
    if (Point != std::string_view::npos) {
        for (std::size_t I = Point + 1; I < Pattern.size(); ++I) {
            Decimals += Is_Placeholder(Pattern[I]) ? 1 : 0;
        }
    }

    const std::string Digits = Fixed_Digits(std::fabs(Value), Decimals);
    const std::size_t Digits_Point = Digits.find('.');
    std::string_view Int_Digits(Digits.data(),
                                Digits_Point == std::string::npos ? Digits.size() : Digits_Point);
    const std::string_view Frac_Digits = Digits_Point == std::string::npos
                                             ? std::string_view{}
                                             : std::string_view(Digits).substr(Digits_Point + 1);
    // A zero integer part has no significant digits: the "0" placeholders
    // show it, the "#" ones show nothing.
    while (!Int_Digits.empty() && Int_Digits.front() == '0') {
        Int_Digits.remove_prefix(1);
    }

    // A "," between two digit placeholders of the integer part asks for
    // thousands separators; it takes no place of its own.
    std::string Int_Pattern;
    bool Grouped = false;
    for (std::size_t I = 0; I < Int_End; ++I) {
        if (Pattern[I] == ',' && Grouped_Comma(Pattern.substr(0, Int_End), I)) {
            Grouped = true;
        } else {
            Int_Pattern.push_back(Pattern[I]);
        }
    }
    const std::string_view Int_Part = Int_Pattern;

    // The integer digits, right to left into the integer placeholders; the
    // leftmost placeholder takes every digit that is left over.  Digit marks
    // which characters of Int_Text are digits, for the separators.
    std::string Int_Text;
    std::vector<bool> Digit;
    const auto Put_Front = [&](std::string_view Chars, bool Are_Digits) {
        Int_Text.insert(0, Chars);
        Digit.insert(Digit.begin(), Chars.size(), Are_Digits);
    };
    std::size_t Leftmost = std::string_view::npos;
    for (std::size_t I = 0; I < Int_Part.size(); ++I) {
        if (Is_Placeholder(Int_Part[I])) {
            Leftmost = I;
            break;
        }
    }
    std::size_t Remaining = Int_Digits.size();
    for (std::size_t I = Int_Part.size(); I-- > 0;) {
        const char P = Int_Part[I];
        if (!Is_Placeholder(P)) {
            Put_Front(Int_Part.substr(I, 1), false);
        } else if (I == Leftmost && Remaining > 0) {
            Put_Front(Int_Digits.substr(0, Remaining), true);
            Remaining = 0;
        } else if (Remaining > 0) {
            --Remaining;
            Put_Front(Int_Digits.substr(Remaining, 1), true);
        } else if (P == '0') {
            Put_Front("0", true);
        }
    }
    if (Leftmost == std::string_view::npos && Remaining > 0) {
        // No integer placeholder: the digits go at the end of the integer
        // part, just before the point if there is one.
        Int_Text += Int_Digits;
        Digit.insert(Digit.end(), Int_Digits.size(), true);
    }
    if (Grouped) {
        // A separator before every third digit from the right.
        std::string With_Separators;
        int Count = 0;
        for (std::size_t I = Int_Text.size(); I-- > 0;) {
            if (Digit[I]) {
                if (Count > 0 && Count % 3 == 0) {
                    With_Separators.insert(With_Separators.begin(), ',');
                }
                ++Count;
            }
            With_Separators.insert(With_Separators.begin(), Int_Text[I]);
        }
        Int_Text = std::move(With_Separators);
    }

    std::string Text = Int_Text;
    if (Point != std::string_view::npos) {
        // Decimals are shown up to the last one that is a "0" placeholder or
        // not zero: zeros in trailing "#" places are not significant.
        std::size_t Last_Shown = 0; // One past the last decimal shown.
        std::size_t K = 0;
        for (std::size_t I = Point + 1; I < Pattern.size(); ++I) {
            if (Is_Placeholder(Pattern[I])) {
                if (Pattern[I] == '0' || (K < Frac_Digits.size() && Frac_Digits[K] != '0')) {
                    Last_Shown = K + 1;
                }
                ++K;
            }
        }
        Text.push_back('.');
        K = 0;
        for (std::size_t I = Point + 1; I < Pattern.size(); ++I) {
            if (!Is_Placeholder(Pattern[I])) {
                Text.push_back(Pattern[I]);
            } else {
                if (K < Last_Shown) {
                    Text.push_back(K < Frac_Digits.size() ? Frac_Digits[K] : '0');
                }
                ++K;
            }
        }
    }

    // A negative value that rounds to zero has no sign.
    Shows_Nonzero = Digits.find_first_of("123456789") != std::string::npos;
    if (Show_Sign && std::signbit(Value) && Shows_Nonzero) {
        Text.insert(Text.begin(), '-');
    }
    return Text;
}

} // namespace

std::string Format_Pattern(double Value, std::string_view Pattern) {
    const std::size_t Split = Pattern.find(';');
    bool Shows_Nonzero = false;
    if (Split == std::string_view::npos) {
        return Format_Section(Value, Pattern, true, Shows_Nonzero);
    }
    const std::string_view Positive = Pattern.substr(0, Split);
    std::string_view Negative = Pattern.substr(Split + 1);
    Negative = Negative.substr(0, Negative.find(';'));
    if (Negative.empty()) {
        return Format_Section(Value, Positive, true, Shows_Nonzero);
    }
    if (std::isfinite(Value) && Value < 0.0) {
        // The negative section shows the magnitude; its own characters say
        // that the value is negative.
        std::string Text = Format_Section(-Value, Negative, false, Shows_Nonzero);
        if (Shows_Nonzero) {
            return Text;
        }
    }
    // A value that rounds to zero in the negative section takes the first.
    return Format_Section(Value, Positive, true, Shows_Nonzero);
}

std::string Float_Text(float Value) {
    return General_Text(static_cast<double>(Value), 7);
}

std::string Double_Text(double Value) {
    return General_Text(Value, 15);
}

} // namespace olpra
