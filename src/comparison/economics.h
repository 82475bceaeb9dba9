// The economic analysis of the system comparison: the annual savings of the
// optional system over the current one, taking a system's yearly water cost
// as proportional to its scheduling coefficient, and the years until those
// savings have paid back the cost of the replacement.  Plain functions over
// the typed texts; the comparison window shows what they give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olpra {

// A currency amount: a signed 64-bit count of ten-thousandths.
using Currency = std::int64_t;

// Amount rounded to four decimals, a half going to the even neighbour; no
// value when Amount is not finite or lies outside the currency range.
std::optional<Currency> To_Currency(double Amount);

// The amount a currency value stands for.
double Currency_Amount(Currency Value);

// The value of a typed cost box: its leading number as every typed box reads
// it, and besides the prefixes &H (hexadecimal) and &O (octal).
double Box_Value(std::string_view Text);

// The figures of the last analysis, all zero before the first.
struct Economics {
    Currency Cur_Cost = 0;
    Currency Repl_Cost = 0;
    float Interest_Frac = 0;
    Currency Annual_Savings = 0;
    float ROI_Years = 0;
    std::int16_t No_Return = 0; // 0 or -1
};

// What the analysis reads besides its figures.
struct Analysis_Inputs {
    std::string Annual_Text;      // "Current Cost (&Annual)"
    std::string Replacement_Text; // "&Replacement Cost"
    std::string Interest_Text;    // "&Interest Rate (%)"
    bool Current_Selected = false;
    bool Optional_Selected = false;
    float Current_SC = 0;
    float Optional_SC = 0;
};

// Why an analysis was refused.
struct Analysis_Refusal {
    std::string Message;
    // The box that takes the focus after the message: 0 annual cost,
    // 1 replacement cost, 2 interest rate.
    int Focus_Box = 0;
};

// Runs the analysis into Figures.  Two systems save against each other only
// when both SCs are above 0; otherwise the savings are 0 and there is no
// return.  A refusal gives its message; the refusals
// for the costs may already have set Cur_Cost or Repl_Cost, as they are read
// in order, while a figure out of the currency range ("Number out of range",
// a typed figure or the savings they give, or an interest rate of -100 % or
// below) changes nothing at all.  The payback is never negative.  A debt
// that does not fall from one year to the next, that leaves the currency
// range, or that is not paid within 32767 years gives no return.
std::optional<Analysis_Refusal> Economic_Analysis(const Analysis_Inputs& Inputs,
                                                  Economics& Figures);

// The two result lines: "Annual Savings = $600" (negative amounts in
// parentheses) and "ROI = 1.7 Years" or "No Return".
std::string Savings_Line(const Economics& Figures);
std::string Return_Line(const Economics& Figures);
// Whether the result lines show in green (savings of 0 or more) or red.
bool Savings_Not_Negative(const Economics& Figures);

} // namespace olpra
