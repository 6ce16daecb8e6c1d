// Error-free transformations of doubles and the little double-double arithmetic built on them.
// A DoubleDouble is the unevaluated sum hi + lo with |lo| at most half an ulp of hi: about 106
// significant bits. All of it needs round-to-nearest and no overflow or underflow, which the
// solver secures by scaling.
#pragma once

#include <cmath>

struct DoubleDouble {
    double hi;
    double lo;
};

// x + y = sum.hi + sum.lo exactly (Knuth).
inline DoubleDouble two_sum(double x, double y) {
    const double sum = x + y;
    const double y_part = sum - x;
    const double x_part = sum - y_part;
    return {sum, (x - x_part) + (y - y_part)};
}

// x + y = sum.hi + sum.lo exactly, when |x| ≥ |y| or x = 0 (Dekker).
inline DoubleDouble fast_two_sum(double x, double y) {
    const double sum = x + y;
    return {sum, y - (sum - x)};
}

// x·y = product.hi + product.lo exactly.
inline DoubleDouble two_product(double x, double y) {
    const double product = x * y;
    return {product, std::fma(x, y, -product)};
}

// x + y in double-double, with a relative error of a few units of 2^−106.
inline DoubleDouble add(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble high = two_sum(x.hi, y.hi);
    const DoubleDouble low = two_sum(x.lo, y.lo);
    DoubleDouble sum = fast_two_sum(high.hi, high.lo + low.hi);
    return fast_two_sum(sum.hi, sum.lo + low.lo);
}

// x + y for a double-double x and a double y of the same sign, so nothing cancels.
inline DoubleDouble add_same_sign(double x, DoubleDouble y) {
    const DoubleDouble sum = two_sum(x, y.hi);
    return fast_two_sum(sum.hi, sum.lo + y.lo);
}

// √x of a positive double-double: one Newton step on the double square root.
inline DoubleDouble square_root(DoubleDouble x) {
    const double root = std::sqrt(x.hi);
    const double residual = std::fma(-root, root, x.hi);  // exact
    return fast_two_sum(root, (residual + x.lo) / (2.0 * root));
}

// x / y rounded to double: correctly rounded but where the quotient lies within about 2^−104
// of a rounding boundary, and always within one ulp.
inline double divide(DoubleDouble x, double y) {
    const double quotient = x.hi / y;
    const double remainder = std::fma(-quotient, y, x.hi);  // exact
    return quotient + (remainder + x.lo) / y;
}

// x / y rounded to double, with the same accuracy as divide.
inline double divide(double x, DoubleDouble y) {
    const double quotient = x / y.hi;
    const double remainder = std::fma(-quotient, y.hi, x);  // exact
    return quotient + (remainder - quotient * y.lo) / y.hi;
}
