// The exact oracle of the solver's tests and of its fuzz target, with MPFR: the exact
// discriminant and roots of double coefficients, the program's discriminant rounded at each
// step, and any of them rounded to the nearest double as the solver must round it.
#pragma once

#include <mpfr.h>

#include <cmath>

#include "caller_environments.h"

namespace exact_oracle {

// Enough bits to hold b² − 4ac exactly for any doubles: their binary places span 2^−2148 to
// 2^2050.
inline constexpr mpfr_prec_t kExactBits = 4300;

class Real {
public:
    explicit Real(mpfr_prec_t bits = kExactBits) { mpfr_init2(value_, bits); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// The program's discriminant rounded to 53 bits at every step, with unbounded exponents.
inline void rounded_discriminant(double a, double b, double c, Real& d) {
    Real square(53);
    Real four_a(53);
    Real four_a_c(53);
    mpfr_set_d(square.get(), b, MPFR_RNDN);
    mpfr_sqr(square.get(), square.get(), MPFR_RNDN);
    mpfr_set_d(four_a.get(), a, MPFR_RNDN);
    mpfr_mul_2ui(four_a.get(), four_a.get(), 2, MPFR_RNDN);
    mpfr_mul_d(four_a_c.get(), four_a.get(), c, MPFR_RNDN);
    mpfr_sub(d.get(), square.get(), four_a_c.get(), MPFR_RNDN);
}

// The value as a double: rounded to nearest (or in the direction given) into the double range,
// subnormals included.
inline double to_double(const Real& x, mpfr_rnd_t direction = MPFR_RNDN) {
    const mpfr_exp_t saved_min = mpfr_get_emin();
    const mpfr_exp_t saved_max = mpfr_get_emax();
    Real rounded(53);
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    const int inexact = mpfr_set(rounded.get(), x.get(), direction);
    mpfr_subnormalize(rounded.get(), mpfr_check_range(rounded.get(), inexact, direction), direction);
    const double result = mpfr_get_d(rounded.get(), direction);
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
    return result;
}

// b² − 4ac, exactly.
inline void exact_discriminant(double a, double b, double c, Real& delta) {
    Real four_a_c;
    mpfr_set_d(delta.get(), b, MPFR_RNDN);
    mpfr_sqr(delta.get(), delta.get(), MPFR_RNDN);
    mpfr_set_d(four_a_c.get(), a, MPFR_RNDN);
    mpfr_mul_d(four_a_c.get(), four_a_c.get(), c, MPFR_RNDN);
    mpfr_mul_2ui(four_a_c.get(), four_a_c.get(), 2, MPFR_RNDN);
    mpfr_sub(delta.get(), delta.get(), four_a_c.get(), MPFR_RNDN);
}

// The exact roots, with the non-cancelling q = −(b + sign(b)·√Δ)/2; false when Δ ≤ 0.
inline bool exact_roots(double a, double b, double c, Real& with_plus_root, Real& with_minus_root) {
    Real delta;
    exact_discriminant(a, b, c, delta);
    if (mpfr_sgn(delta.get()) <= 0) {
        return false;
    }
    Real q;
    mpfr_sqrt(q.get(), delta.get(), MPFR_RNDN);
    if (std::signbit(b)) {
        mpfr_sub_d(q.get(), q.get(), b, MPFR_RNDN);  // √Δ − b = |b| + √Δ
    } else {
        mpfr_add_d(q.get(), q.get(), b, MPFR_RNDN);
        mpfr_neg(q.get(), q.get(), MPFR_RNDN);
    }
    mpfr_div_2ui(q.get(), q.get(), 1, MPFR_RNDN);
    Real far;
    Real near;
    mpfr_div_d(far.get(), q.get(), a, MPFR_RNDN);
    mpfr_d_div(near.get(), c, q.get(), MPFR_RNDN);
    mpfr_set(with_plus_root.get(), std::signbit(b) ? far.get() : near.get(), MPFR_RNDN);
    mpfr_set(with_minus_root.get(), std::signbit(b) ? near.get() : far.get(), MPFR_RNDN);
    return true;
}

inline void exact_half_quotient(double a, double b, Real& root) {
    mpfr_set_d(root.get(), b, MPFR_RNDN);
    mpfr_div_d(root.get(), root.get(), a, MPFR_RNDN);
    mpfr_div_2ui(root.get(), root.get(), 1, MPFR_RNDN);
    mpfr_neg(root.get(), root.get(), MPFR_RNDN);
}

// The part as the library must give it: the exact value correctly rounded, and an exact 0 as +0.
inline double rounded_part(const Real& exact, mpfr_rnd_t direction = MPFR_RNDN) {
    return mpfr_zero_p(exact.get()) ? 0.0 : to_double(exact, direction);
}

// What real_roots and complex_roots must give for finite coefficients with a ≠ 0: the count by
// the sign of the exact discriminant, the real roots in ascending order (the double root twice)
// or NaN, and the complex parts, each correctly rounded.
struct LibraryAnswer {
    int count;
    double x1, x2;
    double re1, im1, re2, im2;
};

// The same for float coefficients, each part rounded once to float.
struct FloatAnswer {
    int count;
    float x1, x2;
    float re1, im1, re2, im2;
};

// The value rounded to float in `direction` (subnormals and overflow as float has them), and an
// exact 0 as +0.
inline float rounded_float_part(const Real& exact, mpfr_rnd_t direction) {
    if (mpfr_zero_p(exact.get())) {
        return 0.0f;
    }
    const mpfr_exp_t saved_min = mpfr_get_emin();
    const mpfr_exp_t saved_max = mpfr_get_emax();
    Real rounded(24);
    mpfr_set_emin(-148);
    mpfr_set_emax(128);
    const int inexact = mpfr_set(rounded.get(), exact.get(), direction);
    mpfr_subnormalize(rounded.get(), mpfr_check_range(rounded.get(), inexact, direction), direction);
    const float result = mpfr_get_flt(rounded.get(), direction);
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
    return result;
}

// The imaginary part √(4ac − b²)/(2|a|) of the complex roots, for a negative exact
// discriminant `delta`.
inline void exact_imaginary_part(double a, const Real& delta, Real& im) {
    mpfr_neg(im.get(), delta.get(), MPFR_RNDN);
    mpfr_sqrt(im.get(), im.get(), MPFR_RNDN);
    mpfr_div_d(im.get(), im.get(), std::fabs(a), MPFR_RNDN);
    mpfr_div_2ui(im.get(), im.get(), 1, MPFR_RNDN);
}

// The exact real roots in ascending order, the double root as both, for an exact discriminant
// of sign `sign` ≥ 0.
inline void exact_real_roots(double a, double b, double c, int sign, Real& low, Real& high) {
    if (sign == 0) {
        exact_half_quotient(a, b, low);
        mpfr_set(high.get(), low.get(), MPFR_RNDN);
        return;
    }
    exact_roots(a, b, c, low, high);
    if (mpfr_greater_p(low.get(), high.get())) {
        mpfr_swap(low.get(), high.get());
    }
}

// The exact answer of finite coefficients with a ≠ 0, to be rounded in any direction: the sign
// of the discriminant, and the real roots in ascending order or the real and the positive
// imaginary part.
class ExactAnswer {
public:
    ExactAnswer(double a, double b, double c) {
        Real delta;
        exact_discriminant(a, b, c, delta);
        sign_ = mpfr_sgn(delta.get());
        if (sign_ < 0) {
            exact_half_quotient(a, b, first_);
            exact_imaginary_part(a, delta, second_);
            mpfr_neg(negated_second_.get(), second_.get(), MPFR_RNDN);
        } else {
            exact_real_roots(a, b, c, sign_, first_, second_);
        }
    }

    // Each part rounded in `direction` on its own: z1's imaginary part is −im so rounded.
    LibraryAnswer rounded(mpfr_rnd_t direction) const {
        const double nan = std::nan("");
        if (sign_ < 0) {
            const double re = rounded_part(first_, direction);
            return {0,
                    nan,
                    nan,
                    re,
                    rounded_part(negated_second_, direction),
                    re,
                    rounded_part(second_, direction)};
        }
        const double x1 = rounded_part(first_, direction);
        const double x2 = rounded_part(second_, direction);
        return {sign_ > 0 ? 2 : 1, x1, x2, x1, 0.0, x2, 0.0};
    }

    // The same rounded once to float.
    FloatAnswer rounded_to_float(mpfr_rnd_t direction) const {
        const float nan = std::nanf("");
        if (sign_ < 0) {
            const float re = rounded_float_part(first_, direction);
            return {0,
                    nan,
                    nan,
                    re,
                    rounded_float_part(negated_second_, direction),
                    re,
                    rounded_float_part(second_, direction)};
        }
        const float x1 = rounded_float_part(first_, direction);
        const float x2 = rounded_float_part(second_, direction);
        return {sign_ > 0 ? 2 : 1, x1, x2, x1, 0.0f, x2, 0.0f};
    }

private:
    int sign_;
    Real first_;
    Real second_;
    Real negated_second_;
};

inline LibraryAnswer library_answer(double a, double b, double c) {
    return ExactAnswer(a, b, c).rounded(MPFR_RNDN);
}

// MPFR's rounding of a caller's direction.
inline mpfr_rnd_t mpfr_direction(caller_environments::Direction direction) {
    switch (direction) {
        case caller_environments::Direction::kUpward:
            return MPFR_RNDU;
        case caller_environments::Direction::kDownward:
            return MPFR_RNDD;
        case caller_environments::Direction::kTowardZero:
            return MPFR_RNDZ;
        case caller_environments::Direction::kToNearest:
            break;
    }
    return MPFR_RNDN;
}

// Rounding without exponent bounds, for every MPFR value of the process.
inline void use_unbounded_exponents() {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

}  // namespace exact_oracle
