// Number texts that a conversion which is not correctly rounded gets wrong, each with the double
// it must read as, known by construction: the exact decimal midpoint between two neighbouring
// doubles (hundreds of digits for the small ones) goes to the even one, and the same moved by
// one unit in its 800th significant digit goes to the nearer; so for hexadecimal midpoints with
// long tails. These run against the Windows build too, whose C library's strtod misread them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "number_reading.h"
#include "test_support.h"

namespace {

class NumberTexts : public testing::Test {
protected:
    // Reads the text as the coefficient a; it must be `expected`, to the bit.
    void check(const std::string& text, double expected) {
        const std::optional<double> a = test_support::read_as_coefficient(dir_, text);
        ASSERT_TRUE(a.has_value()) << "refused: " << test_support::abbreviated(text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*a), std::bit_cast<std::uint64_t>(expected))
            << "read " << test_support::hexadecimal(*a) << ", must be " << test_support::hexadecimal(expected)
            << ": " << test_support::abbreviated(text);
    }

    // A positive double below the largest, with random bits: one in four subnormal, where
    // conversions go wrong most.
    double random_double() {
        const std::uint64_t top = random_() % 4 == 0 ? 0x000FFFFFFFFFFFFFu : 0x7FEFFFFFFFFFFFFEu;
        return std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>(1, top)(random_));
    }

    test_support::ScratchDirectory dir_;
    std::mt19937_64 random_{20261220};
};

// x = m·2^unit and its neighbour above; their midpoint is (2m + 1)·2^(unit − 1), whose decimal is
// (2m + 1)·2^(unit − 1) or (2m + 1)·5^(1 − unit)·10^(unit − 1).
struct Neighbours {
    double low, high;
    std::string midpoint_digits;  // the significant digits
    long exponent10;              // the midpoint is digits·10^exponent10
};

// The unit of x's last place.
int unit_of(double x) {
    int exponent = 0;
    std::frexp(x, &exponent);
    return x == 0 ? -1074 : std::max(exponent - 53, -1074);
}

Neighbours neighbours_of(double x) {
    const int unit = unit_of(x);
    const auto m = static_cast<std::uint64_t>(std::ldexp(x, -unit));
    const double high = std::nextafter(x, INFINITY);
    if (unit - 1 >= 0) {
        return {x, high, test_support::exact_digits(2 * m + 1, 2, unit - 1), 0};
    }
    return {x, high, test_support::exact_digits(2 * m + 1, 5, 1 - unit), unit - 1};
}

// "e12", "p-1074": an exponent after its letter. (Built by appending: GCC 12 warns falsely of
// overlapping copies in "e" + std::to_string(…).)
std::string exponent_part(char letter, long exponent) {
    std::string part(1, letter);
    part += std::to_string(exponent);
    return part;
}

double even_of(const Neighbours& n) {
    return (std::bit_cast<std::uint64_t>(n.low) & 1) == 0 ? n.low : n.high;
}

TEST_F(NumberTexts, DecimalMidpointsAndTheirNeighbours) {
    for (int i = 0; i < 1000 && !HasFailure(); ++i) {
        // The two ends first: half the smallest subnormal, and where rounding overflows.
        const Neighbours n = neighbours_of(i == 0 ? 0.0 : (i == 1 ? DBL_MAX : random_double()));
        const std::string place = exponent_part('e', n.exponent10);
        check(n.midpoint_digits + place, even_of(n));
        // One unit in the 800th significant digit, above and below.
        const std::size_t padding = 800 - std::min<std::size_t>(800, n.midpoint_digits.size());
        const std::string digits = n.midpoint_digits + std::string(padding, '0');
        const std::string moved_place = exponent_part('e', n.exponent10 - static_cast<long>(padding));
        std::string above = digits;
        ++above.back();  // a 0, or the midpoint's last digit, which is odd
        check(above + moved_place, n.high);
        std::string below = digits;
        std::size_t k = below.size() - 1;
        for (; below[k] == '0'; --k) {
            below[k] = '9';
        }
        --below[k];
        check(below + moved_place, n.low);
        // A nonzero digit past the 800 that the reader keeps still tips the midpoint up: right
        // after them, after the point, and after a long run of zeros read without being kept.
        const long past = n.exponent10 - static_cast<long>(padding);
        check(digits + "1" + exponent_part('e', past - 1), n.high);
        check(digits + ".1" + exponent_part('e', past), n.high);
        check(digits + std::string(5000, '0') + "3" + exponent_part('e', past - 5001), n.high);
    }
}

TEST_F(NumberTexts, HexadecimalMidpointsWithLongTails) {
    for (int i = 0; i < 1000 && !HasFailure(); ++i) {
        // 0 first: half the smallest subnormal and just above it.
        const Neighbours n = neighbours_of(i == 0 ? 0.0 : random_double());
        // The low neighbour in units of its last place, m·2^unit as 0x<m>p<unit>: the midpoint
        // is 0x<m>.8p<unit>.
        const int unit = unit_of(n.low);
        char m[32];
        std::snprintf(m, sizeof m, "0x%llx.", static_cast<unsigned long long>(std::ldexp(n.low, -unit)));
        const std::string power = exponent_part('p', unit);
        check(m + std::string("8") + power, even_of(n));
        check(m + std::string("8") + std::string(200, '0') + "1" + power, n.high);
        check(m + std::string("7") + std::string(200, 'f') + power, n.low);
    }
}

}  // namespace
