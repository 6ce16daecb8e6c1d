// The solver's exponent helpers against the C library's ilogb, frexp and ldexp, over their whole
// domains: every binade, random mantissas and signs, and every scale that makes a difference.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "binary_scaling.h"

namespace {

// Writes x in C99 hexadecimal floating form, which shows a double exactly, so that a failure of
// one last bit can be told apart in the message.
std::string hexadecimal(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// A double of random mantissa and sign in the binade [2^e, 2^(e+1)), or the subnormal grid.
double random_in_binade(std::mt19937_64& random, int e) {
    const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t sign = random() & (std::uint64_t{1} << 63);
    if (e < -1022) {
        // The leading bit goes to place e + 1074 and the fraction is cut to the places below it: e
        // = −1074 gives bit 0 alone, the smallest subnormal, and e = −1023 gives bit 51 with 51
        // random bits. An e below −1074 would make the shift count negative.
        return std::bit_cast<double>(sign | (fraction >> (-1022 - e))
                                     | (std::uint64_t{1} << (52 + 1022 + e)));
    }
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(e + 1023) << 52) | fraction);
}

// Stricter than ==, which takes 0.0 and −0.0 for equal: a lost sign of zero fails here.
bool same_bits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

TEST(BinaryScaling, ScaleUnitIntoRangeIsLdexpOverItsDomain) {
    std::mt19937_64 random(20261221);
    for (int e = -65; e < 64 && !HasFailure(); ++e) {
        for (int sample = 0; sample < 4; ++sample) {
            // The step e = −65 stands for zero, in both signs by turns; the real binades begin at
            // −64.
            const double x = e < -64 ? (sample % 2 == 0 ? 0.0 : -0.0) : random_in_binade(random, e);
            for (int n = -3000; n <= 3000; ++n) {
                const double scaled = quadratic::scale_unit_into_range(x, n);
                if (!same_bits(scaled, std::ldexp(x, n))) {
                    ADD_FAILURE() << hexadecimal(x) << "·2^" << n << " gives " << hexadecimal(scaled)
                                  << ", not " << hexadecimal(std::ldexp(x, n));
                    // Leaves only the loop over n, so a failing binade reports at most one n for
                    // each of its four samples before HasFailure() ends the outer loop.
                    break;
                }
            }
        }
    }
}

TEST(BinaryScaling, ScaleByPowerOfTwoIsLdexpForAnyDouble) {
    std::mt19937_64 random(20261222);
    // Steps of 3 from −1074 still end on 1023, so both the smallest subnormal and the top binade
    // are tried.
    for (int e = -1074; e < 1024 && !HasFailure(); e += 3) {
        const double x = random_in_binade(random, e);
        // The range exceeds the 2098 binades of a double, so even the smallest subnormal is scaled
        // to overflow and the largest values to zero.
        for (int n = -2200; n <= 2200; n += 7) {
            const double scaled = quadratic::scale_by_power_of_two(x, n);
            if (!same_bits(scaled, std::ldexp(x, n))) {
                ADD_FAILURE() << hexadecimal(x) << "·2^" << n << " gives " << hexadecimal(scaled) << ", not "
                              << hexadecimal(std::ldexp(x, n));
                break;
            }
        }
    }
    for (const double special : {0.0, -0.0, HUGE_VAL, -HUGE_VAL}) {
        EXPECT_TRUE(same_bits(quadratic::scale_by_power_of_two(special, 3000), special));
        EXPECT_TRUE(same_bits(quadratic::scale_by_power_of_two(special, -3000), special));
    }
    // Only NaN-ness is asked for, not the bits of the NaN.
    EXPECT_TRUE(std::isnan(quadratic::scale_by_power_of_two(NAN, 5)));
}

TEST(BinaryScaling, ExponentsAreIlogbAndFrexp) {
    std::mt19937_64 random(20261223);
    for (int e = -1074; e < 1024; ++e) {
        const double x = random_in_binade(random, e);
        EXPECT_EQ(quadratic::binary_exponent(x), std::ilogb(x)) << hexadecimal(x);
        int exponent = 0;
        // frexp's mantissa lies in [1/2, 1), so its exponent is one above ilogb's: 8 gives 3 from
        // ilogb, but 0.5 and 4 from frexp.
        const double mantissa = std::frexp(x, &exponent);
        const quadratic::UnboundedDouble split = quadratic::as_unbounded(x);
        EXPECT_TRUE(same_bits(split.mantissa, mantissa) && split.exponent == exponent) << hexadecimal(x);
    }
    // Zero has no binade for the loop to reach; as frexp does, the split must keep its sign and
    // give exponent 0.
    const quadratic::UnboundedDouble zero = quadratic::as_unbounded(-0.0);
    EXPECT_TRUE(same_bits(zero.mantissa, -0.0) && zero.exponent == 0);
}

}  // namespace
