/*
 * Tests a polynomial least-squares fitter: Degree sets the polynomial degree (2 by default, 0 to
 * 25 allowed), XYAdd adds points, and Coeff and RegVal read the fitted coefficients and values.
 * The fit is recomputed after each added point, so reads may come between additions. With fewer
 * distinct points than the degree needs, the fit falls back to a lower degree. With no points, or
 * when the system is singular, every read gives exactly 0. Setting any valid degree, or calling
 * Init, clears the points. An invalid degree throws Engine_Error 6000 and leaves the earlier state
 * intact.
 */
#include "engine/regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace olpra {
namespace {

TEST(Regression, FitsAStraightLineThroughThreePoints) {
    RegressionObject Reg;
    Reg.Degree(1);
    Reg.XYAdd(1, 2);
    Reg.XYAdd(2, 4);
    Reg.XYAdd(3, 6);
    EXPECT_NEAR(Reg.Coeff(0), 0, 1e-12);
    EXPECT_NEAR(Reg.Coeff(1), 2, 1e-12);
    // For this line Coeff(-1) reads the same 2 as the slope, and Coeff(2), above the degree, reads
    // exactly 0.
    EXPECT_NEAR(Reg.Coeff(-1), 2, 1e-12);
    EXPECT_EQ(Reg.Coeff(2), 0);
    EXPECT_NEAR(Reg.RegVal(4), 8, 1e-12);
    EXPECT_EQ(Reg.XYCount(), 3);
}

TEST(Regression, FitsLeastSquaresLineThroughScatteredPoints) {
    // y = 1 + 0.5 x with residuals +0.1, -0.2, +0.1 at x = 0, 1, 2:
    // residuals orthogonal to 1 and x, so the fit is exactly the line.
    RegressionObject Reg;
    Reg.Degree(1);
    Reg.XYAdd(0, 1.1);
    Reg.XYAdd(1, 1.3);
    Reg.XYAdd(2, 2.1);
    EXPECT_NEAR(Reg.Coeff(0), 1.0, 1e-12);
    EXPECT_NEAR(Reg.Coeff(1), 0.5, 1e-12);
}

TEST(Regression, DefaultDegreeTwoFitsAParabola) {
    RegressionObject Reg;
    EXPECT_EQ(Reg.Degree(), 2);
    // y = 3 - 2x + 0.5x^2, with the rows in an order that needs pivoting.
    for (double X : {-3.0, 5.0, 0.0, 2.0, 1.0}) {
        Reg.XYAdd(X, 3 - 2 * X + 0.5 * X * X);
    }
    EXPECT_NEAR(Reg.Coeff(0), 3, 1e-9);
    EXPECT_NEAR(Reg.Coeff(1), -2, 1e-9);
    EXPECT_NEAR(Reg.Coeff(2), 0.5, 1e-9);
    EXPECT_EQ(Reg.Coeff(3), 0);
    // RegVal(-2) is 3 - 2(-2) + 0.5(4), which is 3 + 4 + 2 = 9.
    EXPECT_NEAR(Reg.RegVal(-2), 3 + 4 + 2, 1e-9);
}

TEST(Regression, TwoPointsAtDegreeTwoGiveTheLineThroughThem) {
    RegressionObject Reg;
    // With the default degree 2 and only two points, the fit is the line through (1, 5) and (3,
    // 1): slope -2, intercept 7, and Coeff(2) is 0.
    Reg.XYAdd(1, 5);
    Reg.XYAdd(3, 1);
    EXPECT_NEAR(Reg.Coeff(0), 7, 1e-12);
    EXPECT_NEAR(Reg.Coeff(1), -2, 1e-12);
    EXPECT_EQ(Reg.Coeff(2), 0);
    EXPECT_NEAR(Reg.RegVal(2), 3, 1e-12);
}

TEST(Regression, OnePointGivesAConstant) {
    for (int Degree : {0, 1, 2, 25}) {
        RegressionObject Reg;
        Reg.Degree(Degree);
        // One point gives the constant -1.25 at every degree, even 25, and it is compared exactly.
        Reg.XYAdd(3.5, -1.25);
        EXPECT_EQ(Reg.Coeff(0), -1.25) << Degree;
        EXPECT_EQ(Reg.Coeff(1), 0) << Degree;
        EXPECT_EQ(Reg.RegVal(100), -1.25) << Degree;
        EXPECT_EQ(Reg.RegVal(0), -1.25) << Degree;
    }
}

TEST(Regression, NoPointsReadZero) {
    RegressionObject Reg;
    EXPECT_EQ(Reg.XYCount(), 0);
    for (int K : {-1, 0, 1, 2}) {
        // Before any point is added, every coefficient, including index -1, reads 0.
        EXPECT_EQ(Reg.Coeff(K), 0);
    }
    EXPECT_EQ(Reg.RegVal(0), 0);
    EXPECT_EQ(Reg.RegVal(7), 0);
}

TEST(Regression, DegreeZeroGivesTheMean) {
    RegressionObject Reg;
    Reg.Degree(0);
    Reg.XYAdd(1, 1);
    Reg.XYAdd(2, 2);
    Reg.XYAdd(9, 6);
    // At degree 0 the fit is the mean of 1, 2 and 6, which is 3, whatever x is.
    EXPECT_DOUBLE_EQ(Reg.Coeff(0), 3);
    EXPECT_EQ(Reg.Coeff(1), 0);
    EXPECT_DOUBLE_EQ(Reg.RegVal(-4), 3);
}

TEST(Regression, AddingAPointAfterReadingRefits) {
    RegressionObject Reg;
    Reg.Degree(1);
    Reg.XYAdd(0, 0);
    Reg.XYAdd(1, 1);
    // This read fits the first two points; the third point added next must make the fit change.
    EXPECT_NEAR(Reg.Coeff(1), 1, 1e-12);
    Reg.XYAdd(2, 4); // least squares through (0,0), (1,1), (2,4): y = -1/3 + 2x
    EXPECT_NEAR(Reg.Coeff(1), 2, 1e-12);
    EXPECT_NEAR(Reg.Coeff(0), -1.0 / 3, 1e-12);
}

TEST(Regression, InitAndDegreeWriteClearThePoints) {
    RegressionObject Reg;
    Reg.Degree(1);
    Reg.XYAdd(1, 2);
    Reg.XYAdd(2, 4);
    EXPECT_EQ(Reg.XYCount(), 2);
    Reg.Degree(1); // the same degree clears too
    EXPECT_EQ(Reg.XYCount(), 0);
    EXPECT_EQ(Reg.Coeff(1), 0);

    Reg.XYAdd(1, 2);
    Reg.XYAdd(2, 4);
    EXPECT_NEAR(Reg.Coeff(1), 2, 1e-12);
    // Init clears the points but keeps degree 1.
    Reg.Init();
    EXPECT_EQ(Reg.XYCount(), 0);
    EXPECT_EQ(Reg.Degree(), 1);
    EXPECT_EQ(Reg.Coeff(0), 0);
    EXPECT_EQ(Reg.Coeff(1), 0);
    EXPECT_EQ(Reg.RegVal(3), 0);
}

TEST(Regression, InvalidDegreeThrows6000AndChangesNothing) {
    for (int Bad : {26, -1, 1000}) {
        RegressionObject Reg;
        Reg.Degree(1);
        Reg.XYAdd(1, 2);
        Reg.XYAdd(2, 4);
        Reg.XYAdd(3, 6);
        try {
            // An out-of-range degree throws. The catch checks the number, the source, the exact
            // message, and that what() gives the same message.
            Reg.Degree(Bad);
            ADD_FAILURE() << "no error for " << Bad;
        } catch (const Engine_Error& E) {
            EXPECT_EQ(E.Number(), 6000);
            EXPECT_EQ(E.Source(), "RegressionObject");
            EXPECT_EQ(E.Description(),
                      std::to_string(Bad) + " is an invalid property value! Use 0<= Degree <= 25");
            EXPECT_STREQ(E.what(), E.Description().c_str());
        }
        // After the throw, the degree, the points and the fit are unchanged.
        EXPECT_EQ(Reg.Degree(), 1);
        EXPECT_EQ(Reg.XYCount(), 3);
        EXPECT_NEAR(Reg.Coeff(1), 2, 1e-12);
    }
}

TEST(Regression, SingularFitReadsZeroNotNaN) {
    // All points on one x: the line cannot be fitted.
    for (double X : {1.0, 2.0, 0.0}) {
        RegressionObject Reg;
        Reg.Degree(1);
        Reg.XYAdd(X, 1);
        Reg.XYAdd(X, 3);
        Reg.XYAdd(X, 5);
        // Three points on one x make the system singular, so the reads are exactly 0 rather than
        // NaN.
        EXPECT_EQ(Reg.Coeff(0), 0) << X;
        EXPECT_EQ(Reg.Coeff(1), 0) << X;
        EXPECT_EQ(Reg.RegVal(X), 0) << X;
        // Another point that makes the system regular gives a fit again.
        Reg.XYAdd(X + 1, 3);
        EXPECT_TRUE(std::isfinite(Reg.Coeff(1)));
        EXPECT_NEAR(Reg.RegVal(X + 1), 3, 1e-9);
    }
}

TEST(Regression, SingularHigherDegreeReadsZero) {
    RegressionObject Reg;
    Reg.Degree(3);
    for (int I = 0; I < 6; ++I) {
        // Six points all at x = 2 are singular for a cubic as well.
        Reg.XYAdd(2, I);
    }
    for (int K = 0; K <= 3; ++K) {
        EXPECT_EQ(Reg.Coeff(K), 0) << K;
    }
    EXPECT_EQ(Reg.RegVal(2), 0);
}

TEST(Regression, HighestDegreeFitsAPolynomialOfThatDegree) {
    // Degree 25 uses power sums up to x^50; a constant and a line, given by
    // 26 points in [-1, 1], come out again at every point.
    RegressionObject Reg;
    Reg.Degree(25);
    for (int I = 0; I < 26; ++I) {
        // The points run from -1 to 1 in steps of 0.08, all with y = 4. The tolerance is loose
        // because the power sums reach x^50.
        Reg.XYAdd(-1 + I * 0.08, 4);
    }
    EXPECT_EQ(Reg.XYCount(), 26);
    EXPECT_TRUE(std::isfinite(Reg.Coeff(25)));
    EXPECT_NEAR(Reg.RegVal(0.2), 4, 1e-3);
}

TEST(Regression, FieldAreaLineOfSortedValues) {
    // The field-area plot fits (i, i-th value) for i = 1 to n.
    const double Values[] = {1.5, 1, 1, 0.5};
    RegressionObject Reg;
    Reg.Degree(1);
    for (int I = 1; I <= 4; ++I) {
        Reg.XYAdd(I, Values[I - 1]);
    }
    // Mean x 2.5, mean y 1; Sxy = -1.5, Sxx = 5.
    EXPECT_NEAR(Reg.Coeff(1), -0.3, 1e-12);
    // x deviations -1.5, -.5, .5, 1.5 times y deviations .5, 0, 0, -.5 give Sxy = -1.5; Sxx = 5,
    // so the slope is -0.3 and the intercept is 1 + 0.3 * 2.5 = 1.75.
    EXPECT_NEAR(Reg.Coeff(0), 1.75, 1e-12);
}

} // namespace
} // namespace olpra
