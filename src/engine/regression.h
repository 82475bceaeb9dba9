// Least-squares polynomial fit of degree 0 to 25.  Points are added one at a
// time and only running power sums are kept, so any number of points costs
// the same memory; the fit is solved on demand from the normal equations by
// Gaussian elimination with partial pivoting, in 64-bit floats.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace olpra {

// An error raised by the engine: a number, the object that raised it and a
// description (also what() returns).
class Engine_Error : public std::runtime_error {
public:
    Engine_Error(std::int32_t Number, std::string Source, const std::string& Description)
        : std::runtime_error(Description), Number_(Number), Source_(std::move(Source)) {}

    std::int32_t Number() const { return Number_; }
    const std::string& Source() const { return Source_; }
    std::string Description() const { return what(); }

private:
    std::int32_t Number_;
    std::string Source_;
};

// The error number of an invalid regression degree.
inline constexpr std::int32_t Invalid_Degree_Error = 6000;

class RegressionObject {
public:
    static constexpr std::int32_t Max_Degree = 25;

    // Degree 2, no points.
    RegressionObject();

    // Clears the points and the fit; the degree stays.
    void Init();

    // The coefficient of x^|K| of the fitted polynomial, 0 when |K| is above
    // the effective degree (the degree, lowered to the number of points less
    // one) or when the fit cannot be solved.
    double Coeff(std::int32_t K);

    std::int32_t Degree() const { return Degree_; }
    // A value from 0 to 25 clears the points and becomes the degree, even
    // when it equals the current one.  Any other value throws Engine_Error
    // 6000 and leaves the object unchanged.
    void Degree(std::int32_t Value);

    // Points added since the last Init or degree change.
    std::int32_t XYCount() const;

    void XYAdd(double X, double Y);

    // The fitted polynomial at X; 0 with no points or an unsolvable fit.
    double RegVal(double X);

private:
    static constexpr std::size_t Terms = Max_Degree + 1;

    // The degree the fit can have with the points at hand; -1 without points.
    std::int32_t Effective_Degree() const;

    void Build_Normal(std::int32_t D);
    void Load_RHS(std::int32_t D);
    // Eliminates and back-substitutes; false on a zero pivot or a result
    // that is not finite.
    bool Gauss_Solve(std::int32_t D);
    void Solve();
    // Solves when needed; true when Coef holds a usable fit.
    bool Ensure_Solved();

    std::int32_t Degree_ = 2;
    bool Solved_ = false;
    // Set when the points at hand give a singular system; cleared by the
    // next point or Init.
    bool Unsolvable_ = false;
    std::array<double, 2 * Max_Degree + 1> Sum_X_{};
    std::array<double, Terms> Sum_XY_{};
    std::array<std::array<double, Terms + 1>, Terms> Normal_Mat_{};
    std::array<double, Terms> Coef_{};
};

} // namespace olpra
