#include "near_tie.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "binary_scaling.h"

namespace quadratic {
namespace {

// A double split into its mantissa and exponent; infinity counts as 2^1024, the neighbour of
// the largest double, where the rounding to it begins. The integer arithmetic below takes the
// mantissa as a whole number below 2^53, in units of 2^(exponent − 53).
UnboundedDouble split_candidate(double x) {
    return std::isinf(x) ? UnboundedDouble{std::copysign(0.5, x), 1025} : as_unbounded(x);
}

std::uint64_t whole_mantissa(const UnboundedDouble& x) {
    return static_cast<std::uint64_t>(std::fabs(x.mantissa) * 0x1p53);
}

int unit_exponent(const UnboundedDouble& x) { return x.exponent - 53; }

bool is_negative(const UnboundedDouble& x) { return std::signbit(x.mantissa); }

// Unsigned integers of 32-bit limbs, least significant first, and a signed accumulator wide
// enough for either sum below with any double coefficients and midpoint. Units lie at or above
// 2^−1126 (a subnormal's whole mantissa counts in units 52 places below its last bit at most),
// a midpoint's at or above 2^−1127. a·m² + b·m + c: its terms' lowest binary places lie at or
// above 2^−3383, and their values below 2^3080. 4a²m² + b² − 4ac: its lowest places at or
// above 2^−4504, and, m being within an ulp of the part whose 4a²y² is 4ac − b² < 2^2050, its
// values below 2^2051. 6592 bits hold every such sum with its sign.
constexpr int kProductLimbs = 8;  // a's mantissa squared times |M|² is below 2^106·2^112
constexpr int kAccumulatorLimbs = 206;

struct Magnitude {
    std::uint32_t limbs[kProductLimbs] = {};
    int count = 0;
};

Magnitude magnitude_of(std::uint64_t value) {
    Magnitude m;
    m.limbs[0] = static_cast<std::uint32_t>(value);
    m.limbs[1] = static_cast<std::uint32_t>(value >> 32);
    m.count = 2;
    return m;
}

Magnitude times(const Magnitude& x, std::uint64_t y) {
    const Magnitude factor = magnitude_of(y);
    Magnitude product;
    product.count = x.count + factor.count;
    for (int i = 0; i < x.count; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < factor.count; ++j) {
            const std::uint64_t sum =
                static_cast<std::uint64_t>(x.limbs[i]) * factor.limbs[j] + product.limbs[i + j] + carry;
            product.limbs[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product.limbs[i + factor.count] = static_cast<std::uint32_t>(carry);
    }
    return product;
}

// A two's complement integer that collects ±magnitude·2^(exponent − lowest).
class Accumulator {
public:
    explicit Accumulator(int lowest_exponent) : lowest_(lowest_exponent) {}

    void add(const Magnitude& magnitude, int exponent, bool negative) {
        const int shift = exponent - lowest_;
        const int word = shift / 32;
        const int bit = shift % 32;
        std::uint64_t carry = negative ? 1 : 0;  // −x = ~x + 1, limb by limb
        for (int i = word; i < kAccumulatorLimbs; ++i) {
            const int j = i - word;
            std::uint64_t piece = 0;
            if (j < magnitude.count) {
                piece = static_cast<std::uint64_t>(magnitude.limbs[j]) << bit;
            }
            if (bit != 0 && j >= 1 && j - 1 < magnitude.count) {
                piece |= static_cast<std::uint64_t>(magnitude.limbs[j - 1]) >> (32 - bit);
            }
            std::uint32_t limb = static_cast<std::uint32_t>(piece);
            if (negative) {
                limb = ~limb;
            }
            const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) + limb + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        // Below `word` a negative term is ~0 + 1 with the carry: all zero limbs stay zero, and
        // the carry of that +1 arrives at `word` exactly as it was started there.
    }

    // −1, 0 or +1.
    int sign() const {
        if ((limbs_[kAccumulatorLimbs - 1] >> 31) != 0) {
            return -1;
        }
        for (const std::uint32_t limb : limbs_) {
            if (limb != 0) {
                return 1;
            }
        }
        return 0;
    }

private:
    int lowest_;
    std::uint32_t limbs_[kAccumulatorLimbs] = {};
};

// A term ±magnitude·2^exponent of a sum.
struct Term {
    Magnitude magnitude;
    int exponent;
    bool negative;
};

int sign_of_sum(const Term* terms, int count) {
    int lowest = terms[0].exponent;
    for (int i = 1; i < count; ++i) {
        lowest = terms[i].exponent < lowest ? terms[i].exponent : lowest;
    }
    Accumulator sum(lowest);
    for (int i = 0; i < count; ++i) {
        sum.add(terms[i].magnitude, terms[i].exponent, terms[i].negative);
    }
    return sum.sign();
}

// The midpoint of two neighbouring doubles x and y as ±M·2^exponent, exactly: both are whole
// multiples of the smaller unit of the two.
struct Midpoint {
    bool negative;
    std::uint64_t magnitude;  // below 2^56
    int exponent;
};

Midpoint midpoint(double x, double y) {
    const UnboundedDouble sx = split_candidate(x);
    const UnboundedDouble sy = split_candidate(y);
    const int unit = std::min(unit_exponent(sx), unit_exponent(sy));
    const auto value = [unit](const UnboundedDouble& v) {
        if (v.mantissa == 0) {
            return std::int64_t{0};  // its exponent says nothing, and may lie far from the other's
        }
        const auto scaled = static_cast<std::int64_t>(whole_mantissa(v) << (unit_exponent(v) - unit));
        return is_negative(v) ? -scaled : scaled;
    };
    const std::int64_t sum = value(sx) + value(sy);  // twice the midpoint, in units of 2^unit
    return {sum < 0, static_cast<std::uint64_t>(sum < 0 ? -sum : sum), unit - 1};
}

// The signs of g(m) = sign(a)·f(m) and of g'(m) = sign(a)·f'(m), exactly.
struct SignsAtMidpoint {
    int value;
    int slope;
};

SignsAtMidpoint signs_at(double a, double b, double c, const Midpoint& m) {
    const UnboundedDouble sa = as_unbounded(a);
    const UnboundedDouble sb = as_unbounded(b);
    const UnboundedDouble sc = as_unbounded(c);
    const bool flip = is_negative(sa);  // g = −f when a < 0
    const Magnitude a_m = times(magnitude_of(whole_mantissa(sa)), m.magnitude);
    // f(m) = a·m² + b·m + c.
    // clang-format off
    const Term value_terms[] = {
        {times(a_m, m.magnitude), unit_exponent(sa) + 2 * m.exponent, is_negative(sa) != flip},
        {times(magnitude_of(whole_mantissa(sb)), m.magnitude), unit_exponent(sb) + m.exponent,
         (is_negative(sb) != m.negative) != flip},
        {magnitude_of(whole_mantissa(sc)), unit_exponent(sc), is_negative(sc) != flip},
    };
    // clang-format on
    // f'(m) = 2a·m + b.
    // clang-format off
    const Term slope_terms[] = {
        {a_m, unit_exponent(sa) + m.exponent + 1, (is_negative(sa) != m.negative) != flip},
        {magnitude_of(whole_mantissa(sb)), unit_exponent(sb), is_negative(sb) != flip},
    };
    // clang-format on
    return {sign_of_sum(value_terms, 3), sign_of_sum(slope_terms, 2)};
}

int root_against_midpoint(RootSide side, SignsAtMidpoint at_m) {
    return root_against_signs(side, at_m.value, at_m.slope);
}

// The sign of 4a²m² + b² − 4ac, exactly, for m > 0.
int imaginary_square_against(double a, double b, double c, const Midpoint& m) {
    const UnboundedDouble sa = as_unbounded(a);
    const UnboundedDouble sb = as_unbounded(b);
    const UnboundedDouble sc = as_unbounded(c);
    const Magnitude a_m = times(magnitude_of(whole_mantissa(sa)), m.magnitude);
    // clang-format off
    const Term terms[] = {
        {times(times(a_m, m.magnitude), whole_mantissa(sa)), 2 + 2 * unit_exponent(sa) + 2 * m.exponent, false},
        {times(magnitude_of(whole_mantissa(sb)), whole_mantissa(sb)), 2 * unit_exponent(sb), false},
        {times(magnitude_of(whole_mantissa(sa)), whole_mantissa(sc)), 2 + unit_exponent(sa) + unit_exponent(sc),
         is_negative(sa) == is_negative(sc)},
    };
    // clang-format on
    return sign_of_sum(terms, 3);
}

// Of two neighbouring doubles, the one that a value rounds to, given the sign of the value
// less their midpoint: the nearer one, or at the midpoint the one with the even last bit.
double nearer(double one, double other, int value_against_midpoint) {
    if (value_against_midpoint == 0) {
        return (std::bit_cast<std::uint64_t>(one) & 1) == 0 ? one : other;
    }
    const bool one_is_above = one > other;
    return (value_against_midpoint > 0) == one_is_above ? one : other;
}

}  // namespace

int root_against_signs(RootSide side, int value, int slope) {
    if (side == RootSide::kLarger) {
        // m at or left of the vertex lies left of the larger root; right of it, g tells.
        return slope <= 0 ? 1 : -value;
    }
    return slope >= 0 ? -1 : value;
}

double settle_near_tie(double a, double b, double c, RootSide side, double one, double other) {
    return nearer(one, other, root_against_midpoint(side, signs_at(a, b, c, midpoint(one, other))));
}

double settle_imaginary_tie(double a, double b, double c, double one, double other) {
    return nearer(one, other, -imaginary_square_against(a, b, c, midpoint(one, other)));
}

int root_against(double a, double b, double c, RootSide side, double point) {
    return root_against_midpoint(side, signs_at(a, b, c, midpoint(point, point)));
}

int imaginary_against(double a, double b, double c, double point) {
    if (point == 0) {
        return 1;  // the part is positive
    }
    return -imaginary_square_against(a, b, c, midpoint(point, point));
}

int quotient_against(double p, int doubling, double q, double point) {
    const UnboundedDouble sp = as_unbounded(p);
    const UnboundedDouble sq = as_unbounded(q);
    const Midpoint m = midpoint(point, point);
    // 2^doubling·p·m + q, whose sign with p's gives the side: the root less m is −(p·m + q)/p.
    // clang-format off
    const Term terms[] = {
        {times(magnitude_of(whole_mantissa(sp)), m.magnitude), unit_exponent(sp) + m.exponent + doubling,
         is_negative(sp) != m.negative},
        {magnitude_of(whole_mantissa(sq)), unit_exponent(sq), is_negative(sq)},
    };
    // clang-format on
    const int value = sign_of_sum(terms, 2);
    return is_negative(sp) ? value : -value;
}

}  // namespace quadratic
