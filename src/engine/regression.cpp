/*
 * Fits a least-squares polynomial from running sums. XYAdd folds each point into power sums of x
 * and of x times y and marks the fit stale. The next Coeff or RegVal builds the normal equations
 * from those sums, solves them by elimination into Coef_, and keeps the result or the failure
 * until the next point, Init or degree change. The degree used is capped by the point count, so
 * two points always fit a line.
 */
#include "engine/regression.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/numbers.h"

namespace olpra {

RegressionObject::RegressionObject() {
    Init();
    Degree_ = 2;
}

// Normal_Mat_ is not cleared here, because Build_Normal rewrites every entry that the solve reads.
void RegressionObject::Init() {
    Solved_ = false;
    Unsolvable_ = false;
    Sum_X_.fill(0);
    Sum_XY_.fill(0);
    Coef_.fill(0);
}

void RegressionObject::Degree(std::int32_t Value) {
    if (Value < 0 || Value > Max_Degree) {
        throw Engine_Error(
            Invalid_Degree_Error, "RegressionObject",
            std::to_string(Value) +
                " is an invalid property value! Use 0<= Degree <= " + std::to_string(Max_Degree));
    }
    Init();
    Degree_ = Value;
}

std::int32_t RegressionObject::XYCount() const {
    return Round_To_Int32(Sum_X_[0]);
}

void RegressionObject::XYAdd(double X, double Y) {
    Solved_ = false;
    Unsolvable_ = false;
    // Sum_X_[0] also serves as the point count. For example, at degree 2 the point (2, 3) adds 1,
    // 2, 4, 8, 16 to Sum_X_[0..4] and 3, 6, 12 to Sum_XY_[0..2].
    Sum_X_[0] += 1;
    Sum_XY_[0] += Y;
    double P = 1;
    for (std::int32_t I = 1; I <= Degree_; ++I) {
        P = P * X;
        Sum_X_[static_cast<std::size_t>(I)] += P;
        Sum_XY_[static_cast<std::size_t>(I)] += P * Y;
    }
    // Powers up to 2 * Degree_ are needed because entry (i, j) of the normal equations is the sum
    // of x^(i+j).
    for (std::int32_t I = Degree_ + 1; I <= 2 * Degree_; ++I) {
        P = P * X;
        Sum_X_[static_cast<std::size_t>(I)] += P;
    }
}

std::int32_t RegressionObject::Effective_Degree() const {
    const std::int32_t Count = XYCount();
    // With fewer than Degree_ + 1 points the system would be singular, so the degree drops: degree
    // 2 with two points gives 1, a line through both.
    return Count > Degree_ ? Degree_ : Count - 1;
}

void RegressionObject::Build_Normal(std::int32_t D) {
    for (std::int32_t I = 0; I <= D; ++I) {
        auto& Row = Normal_Mat_[static_cast<std::size_t>(I)];
        for (std::int32_t J = 0; J <= D; ++J) {
            Row[static_cast<std::size_t>(J)] = Sum_X_[static_cast<std::size_t>(I + J)];
        }
    }
    // Column D + 1 takes the right-hand side, making the matrix augmented for Gauss_Solve.
    Load_RHS(D);
}

void RegressionObject::Load_RHS(std::int32_t D) {
    for (std::int32_t I = 0; I <= D; ++I) {
        Normal_Mat_[static_cast<std::size_t>(I)][static_cast<std::size_t>(D + 1)] =
            Sum_XY_[static_cast<std::size_t>(I)];
    }
}

bool RegressionObject::Gauss_Solve(std::int32_t D) {
    const auto Dn = static_cast<std::size_t>(D);
    auto& M = Normal_Mat_;
    for (std::size_t K = 0; K <= Dn; ++K) {
        // Partial pivoting; of equal magnitudes the upper row stays.
        std::size_t P = K;
        double Largest = std::fabs(M[K][K]);
        for (std::size_t I = K + 1; I <= Dn; ++I) {
            if (std::fabs(M[I][K]) > Largest) {
                P = I;
                Largest = std::fabs(M[I][K]);
            }
        }
        if (Largest == 0) {
            return false;
        }
        if (P > K) {
            for (std::size_t J = K; J <= Dn + 1; ++J) {
                std::swap(M[K][J], M[P][J]);
            }
        }
        for (std::size_t I = K + 1; I <= Dn; ++I) {
            const double F = M[I][K] / M[K][K];
            M[I][K] = 0;
            for (std::size_t J = K + 1; J <= Dn + 1; ++J) {
                M[I][J] -= F * M[K][J];
            }
        }
    }
    for (std::size_t I = Dn + 1; I-- > 0;) {
        double S = M[I][Dn + 1];
        for (std::size_t J = I + 1; J <= Dn; ++J) {
            S -= M[I][J] * Coef_[J];
        }
        Coef_[I] = S / M[I][I];
        if (!std::isfinite(Coef_[I])) {
            return false;
        }
    }
    Solved_ = true;
    return true;
}

void RegressionObject::Solve() {
    const std::int32_t D = Effective_Degree();
    // With no points, neither flag is set, so every later read retries the solve and returns 0.
    if (D < 0) {
        return;
    }
    Build_Normal(D);
    if (!Gauss_Solve(D)) {
        // A singular system (all points on one x, for instance): the fit
        // cannot be solved, and reads 0 until the points change.
        Coef_.fill(0);
        Unsolvable_ = true;
    }
}

bool RegressionObject::Ensure_Solved() {
    if (!Solved_ && !Unsolvable_) {
        Solve();
    }
    return Solved_;
}

double RegressionObject::Coeff(std::int32_t K) {
    if (!Ensure_Solved()) {
        return 0;
    }
    // The absolute value is taken in 64 bits so that negating the smallest 32-bit K cannot
    // overflow.
    const std::int64_t Index = std::llabs(static_cast<std::int64_t>(K));
    if (Index > Effective_Degree()) {
        return 0;
    }
    return Coef_[static_cast<std::size_t>(Index)];
}

double RegressionObject::RegVal(double X) {
    if (!Ensure_Solved()) {
        return 0;
    }
    const std::int32_t D = Effective_Degree();
    double Sum = 0;
    for (std::int32_t I = 0; I <= D; ++I) {
        Sum += Coef_[static_cast<std::size_t>(I)] * std::pow(X, I);
    }
    return Sum;
}

} // namespace olpra
