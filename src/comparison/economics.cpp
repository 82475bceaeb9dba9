#include "comparison/economics.h"

namespace olpra {

std::optional<Currency> To_Currency(double) {
    return std::nullopt;
}
double Currency_Amount(Currency) {
    return 0;
}
double Box_Value(std::string_view) {
    return 0;
}
std::optional<Analysis_Refusal> Economic_Analysis(const Analysis_Inputs&, Economics&) {
    return std::nullopt;
}
std::string Savings_Line(const Economics&) {
    return {};
}
std::string Return_Line(const Economics&) {
    return {};
}
bool Savings_Not_Negative(const Economics&) {
    return true;
}

} // namespace olpra
