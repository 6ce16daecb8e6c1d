#include "textbook.h"

#include <cmath>
#include <limits>

quadratic::Solution textbook_roots(double a, double b, double c) {
    using quadratic::Outcome;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (a == 0) {
        return {Outcome::kNoEquation, kNaN, kNaN, kNaN};
    }
    if (c == 0) {
        return {Outcome::kZeroConstant, b * b, 0, -b / a};
    }
    const double d = b * b - 4.0 * a * c;
    if (d > 0) {
        const double root_of_d = std::sqrt(d);
        return {Outcome::kTwoRoots, d, (-b + root_of_d) / (2.0 * a), (-b - root_of_d) / (2.0 * a)};
    }
    if (d == 0) {
        const double root = -b / (2.0 * a);
        return {Outcome::kOneRoot, d, root, root};
    }
    return {Outcome::kNoRoots, d, kNaN, kNaN};
}
