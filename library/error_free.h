// Error-free transformations of doubles and the little double-double arithmetic built on them.
// A DoubleDouble is the unevaluated sum hi + lo, |lo| about half an ulp of hi or less: some 106
// significant bits. All of it needs round-to-nearest and no overflow or underflow, which the
// solver secures by scaling.
#pragma once

#include <cmath>

#include "compiler.h"
#include "targets.h"

namespace quadratic {

struct DoubleDouble {
    double hi;
    double lo;
};

// x + y = sum + two_sum_error(x, y, sum) exactly, where sum = x + y (Knuth).
QUADRATIC_INLINE double two_sum_error(double x, double y, double sum) {
    const double y_part = sum - x;
    const double x_part = sum - y_part;
    return (x - x_part) + (y - y_part);
}

QUADRATIC_INLINE DoubleDouble two_sum(double x, double y) {
    const double sum = x + y;
    return {sum, two_sum_error(x, y, sum)};
}

// x + y = sum + fast_two_sum_error(x, y, sum) exactly, where sum = x + y and |x| ≥ |y| or
// x = 0 (Dekker).
QUADRATIC_INLINE double fast_two_sum_error(double x, double y, double sum) { return y - (sum - x); }

QUADRATIC_INLINE DoubleDouble fast_two_sum(double x, double y) {
    const double sum = x + y;
    return {sum, fast_two_sum_error(x, y, sum)};
}

// x + y in double-double, with a relative error of a few units of 2^−106.
QUADRATIC_INLINE DoubleDouble add(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble high = two_sum(x.hi, y.hi);
    const DoubleDouble low = two_sum(x.lo, y.lo);
    const DoubleDouble sum = fast_two_sum(high.hi, high.lo + low.hi);
    return fast_two_sum(sum.hi, sum.lo + low.lo);
}

// Exact products, two ways. Each offers two_product(x, y) = {x·y, its rounding error},
// residual(x, y, z) = x − y·z, for y·z close to x (the remainder of a quotient x/z ≈ y or of a
// square root √x ≈ y = z): exact whenever it is representable, and otherwise rounded once,
// which moves so small a value by a negligible amount; and multiply_add(x, y, z) = x·y + z,
// rounded once where fused and twice where split.

// One fused multiply-add each: fast where the processor has the instruction.
struct FusedProducts {
    QUADRATIC_INLINE static DoubleDouble two_product(double x, double y) {
        const double product = x * y;
        return {product, std::fma(x, y, -product)};
    }
    QUADRATIC_INLINE static double residual(double x, double y, double z) { return std::fma(-y, z, x); }
    QUADRATIC_INLINE static double multiply_add(double x, double y, double z) { return std::fma(x, y, z); }
};

// Dekker's product of 26-bit halves: exact on any processor while |x|, |y| < 2^995.
struct SplitProducts {
    QUADRATIC_INLINE static DoubleDouble split(double v) {
        constexpr double kSplitter = 134217729.0;  // 2^27 + 1
        const double scaled = kSplitter * v;
        const double high = scaled - (scaled - v);
        return {high, v - high};
    }
    QUADRATIC_INLINE static DoubleDouble two_product(double x, double y) {
        const double product = x * y;
        const DoubleDouble xs = split(x);
        const DoubleDouble ys = split(y);
        return {product, ((xs.hi * ys.hi - product) + xs.hi * ys.lo + xs.lo * ys.hi) + xs.lo * ys.lo};
    }
    QUADRATIC_INLINE static double residual(double x, double y, double z) {
        const DoubleDouble product = two_product(y, z);
        return (x - product.hi) - product.lo;
    }
    QUADRATIC_INLINE static double multiply_add(double x, double y, double z) { return x * y + z; }
};

// The products of the code built for the target itself (targets.h): fused where it has FMA,
// split halves otherwise (SSE2, the x86-64 baseline).
#if QUADRATIC_FMA_GUARANTEED
using BaseProducts = FusedProducts;
#else
using BaseProducts = SplitProducts;
#endif

}  // namespace quadratic
