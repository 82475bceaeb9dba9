#include "comparison/economics.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "common/numbers.h"

namespace olpra {

namespace {

constexpr double Ten_Thousand = 10000.0;

bool Is_Skipped(char C) {
    return C == ' ' || C == '\t' || C == '\n';
}

// The digits of Text in the given base from I on, blanks skipped as in
// every typed number, up to the first character that is not such a digit.
double Prefixed_Number(std::string_view Text, std::size_t I, int Base) {
    double Value = 0.0;
    for (; I < Text.size(); ++I) {
        const char C = Text[I];
        if (Is_Skipped(C)) {
            continue;
        }
        int Digit = Base;
        if (C >= '0' && C <= '9') {
            Digit = C - '0';
        } else if (C >= 'a' && C <= 'f') {
            Digit = C - 'a' + 10;
        } else if (C >= 'A' && C <= 'F') {
            Digit = C - 'A' + 10;
        }
        if (Digit >= Base) {
            break;
        }
        Value = Value * Base + Digit;
    }
    // Thousands of digits could still carry it past the largest double.
    return std::isfinite(Value) ? Value : 0.0;
}

constexpr const char* Out_Of_Range = "Number out of range";

} // namespace

std::optional<Currency> To_Currency(double Amount) {
    const double Scaled = Round_Half_Even(Amount * Ten_Thousand);
    // -2^63 is exact as a double; 2^63 is the first value above the range.
    constexpr double Low = -9223372036854775808.0;
    constexpr double High = 9223372036854775808.0;
    if (!std::isfinite(Scaled) || Scaled < Low || Scaled >= High) {
        return std::nullopt;
    }
    return static_cast<Currency>(Scaled);
}

double Currency_Amount(Currency Value) {
    return static_cast<double>(Value) / Ten_Thousand;
}

double Box_Value(std::string_view Text) {
    std::size_t I = 0;
    while (I < Text.size() && Is_Skipped(Text[I])) {
        ++I;
    }
    if (I + 1 < Text.size() && Text[I] == '&') {
        const char Prefix = Text[I + 1];
        if (Prefix == 'H' || Prefix == 'h') {
            return Prefixed_Number(Text, I + 2, 16);
        }
        if (Prefix == 'O' || Prefix == 'o') {
            return Prefixed_Number(Text, I + 2, 8);
        }
    }
    return Leading_Number(Text);
}

std::optional<Analysis_Refusal> Economic_Analysis(const Analysis_Inputs& Inputs,
                                                  Economics& Figures) {
    // Worked on a copy: a refusal for a missing cost leaves the costs read so
    // far, one for a figure out of range leaves Figures as they were.
    Economics Next = Figures;
    const auto Refuse = [&](const char* Message, int Focus_Box) {
        Figures.Cur_Cost = Next.Cur_Cost;
        Figures.Repl_Cost = Next.Repl_Cost;
        return Analysis_Refusal{Message, Focus_Box};
    };

    const auto Cur_Cost = To_Currency(Box_Value(Inputs.Annual_Text));
    if (!Cur_Cost) {
        return Analysis_Refusal{Out_Of_Range, 0};
    }
    Next.Cur_Cost = *Cur_Cost;
    if (!Inputs.Current_Selected) {
        return Refuse("No current system selected", 0);
    }
    if (!Inputs.Optional_Selected) {
        return Refuse("No optional system selected", 0);
    }
    if (Next.Cur_Cost <= 0) {
        return Refuse("Need Current Cost", 0);
    }
    const auto Repl_Cost = To_Currency(Box_Value(Inputs.Replacement_Text));
    if (!Repl_Cost) {
        return Analysis_Refusal{Out_Of_Range, 1};
    }
    Next.Repl_Cost = *Repl_Cost;
    if (Next.Repl_Cost <= 0) {
        return Refuse("Need Replacement Cost", 1);
    }

    // The cost of a system is taken as proportional to its SC.  An SC of 0
    // or less (a layout whose search found no window) describes no system:
    // on either side it gives no savings.
    if (Inputs.Current_SC > 0 && Inputs.Optional_SC > 0) {
        const double Ratio =
            static_cast<double>(Inputs.Optional_SC) / static_cast<double>(Inputs.Current_SC);
        const auto Savings = To_Currency(Currency_Amount(Next.Cur_Cost) * (1.0 - Ratio));
        if (!Savings) {
            return Analysis_Refusal{Out_Of_Range, 0};
        }
        Next.Annual_Savings = *Savings;
    } else {
        Next.Annual_Savings = 0;
    }

    // The rate is taken as typed, negative or empty, but like every typed
    // figure it must fit a currency value (the comparison file keeps it so).
    // A rate of -100 % or below is out of range as well: it would wipe out
    // the debt in a year, or turn it into a credit that "pays back" the
    // replacement in a negative number of years.  The test is on the
    // fraction as kept, so that a rate a hair above -100 that rounds to it
    // is refused too.
    const double Interest = Box_Value(Inputs.Interest_Text);
    const auto Interest_Frac = static_cast<float>(Interest / 100.0);
    if (!To_Currency(Interest) || !(Interest_Frac > -1.0f)) {
        return Analysis_Refusal{Out_Of_Range, 2};
    }
    Next.Interest_Frac = Interest_Frac;
    Next.No_Return = 0;

    // Years until the savings have paid the replacement back, the debt
    // growing by the interest every year.  The debt must fall every year
    // and the count stays a 16-bit number; otherwise there is no return.
    Next.ROI_Years = 0;
    if (Next.Annual_Savings > 0) {
        Currency Debt = Next.Repl_Cost;
        std::int16_t Years = 0;
        const double Growth = 1.0 + static_cast<double>(Next.Interest_Frac);
        while (true) {
            const auto Grown = To_Currency(Currency_Amount(Debt) * Growth);
            // The growth is above 0 and the debt positive, so the grown debt
            // is 0 or more and the debt after the savings at least their
            // negative: the payback below is never less than the years
            // counted before the last one.
            if (!Grown) {
                Next.No_Return = -1;
                break;
            }
            const Currency After = *Grown - Next.Annual_Savings;
            const Currency Before = Debt;
            Debt = After;
            if (Debt > Next.Repl_Cost || Debt >= Before ||
                Years == std::numeric_limits<std::int16_t>::max()) {
                Next.No_Return = -1;
                break;
            }
            ++Years;
            if (Debt <= 0) {
                break;
            }
        }
        Next.ROI_Years =
            static_cast<float>(static_cast<double>(Years) +
                               Currency_Amount(Debt) / Currency_Amount(Next.Annual_Savings));
    }

    Figures = Next;
    return std::nullopt;
}

std::string Savings_Line(const Economics& Figures) {
    return "Annual Savings = " +
           Format_Pattern(Currency_Amount(Figures.Annual_Savings), "$###,##0;($###,##0)");
}

std::string Return_Line(const Economics& Figures) {
    if (Figures.Annual_Savings > 0 && Figures.No_Return == 0) {
        return "ROI = " + Format_Pattern(Figures.ROI_Years, "#0.0") + " Years";
    }
    return "No Return";
}

bool Savings_Not_Negative(const Economics& Figures) {
    return Figures.Annual_Savings >= 0;
}

} // namespace olpra
