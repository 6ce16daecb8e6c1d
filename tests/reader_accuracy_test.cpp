// The reader against an exact conversion (MPFR's), for texts whose double is not known by
// construction: long runs of zeros between significant digits, exponents far past the range and
// those that bring a long text back into it. Every text must read as the double nearest to its
// value, ties to even, subnormals included. (number_texts_test.cpp holds the midpoints.)
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "number_reading.h"
#include "test_support.h"

namespace {

using test_support::ScratchDirectory;

// The text's value rounded to the nearest double, ties to even, subnormals included.
double exact_conversion(const std::string& text) {
    const mpfr_exp_t saved_min = mpfr_get_emin();
    const mpfr_exp_t saved_max = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t value;
    mpfr_init2(value, 53);
    const int inexact = mpfr_strtofr(value, text.c_str(), nullptr, 0, MPFR_RNDN);
    mpfr_subnormalize(value, inexact, MPFR_RNDN);
    const double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
    return result;
}

class ReaderAccuracy : public testing::Test {
protected:
    // Reads the text as the coefficient a and checks it against the exact conversion.
    void check(const std::string& text) {
        const std::optional<double> a = test_support::read_as_coefficient(dir_, text);
        ASSERT_TRUE(a.has_value()) << "refused: " << test_support::abbreviated(text);
        const double expected = exact_conversion(text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*a), std::bit_cast<std::uint64_t>(expected))
            << "read " << test_support::hexadecimal(*a) << ", exactly " << test_support::hexadecimal(expected)
            << ": " << test_support::abbreviated(text);
    }

    ScratchDirectory dir_;
    std::mt19937_64 random_{20261220};
};

// Long runs of zeros between significant digits, exponents far past the range, and the ones
// that bring a long text back into it.
TEST_F(ReaderAccuracy, ZerosAndExponents) {
    std::uniform_int_distribution<int> zeros(0, 2000);
    std::uniform_int_distribution<int> exponent(-400, 400);
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        const int run = zeros(random_);
        const std::string leading = std::string(static_cast<std::size_t>(zeros(random_) % 50), '0');
        check(leading + "1" + std::string(static_cast<std::size_t>(run), '0') + "1e"
              + std::to_string(exponent(random_) - run));
        check("0." + std::string(static_cast<std::size_t>(run), '0') + "25e"
              + std::to_string(exponent(random_) + run));
    }
    for (const char* text :
         {"1e999999999999", "1e-999999999999", "0.0000000000000000000001e-300", "0e999999999999",
          "123456789e-340", "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623158e308",
          "1.797693134862315807e308"}) {
        check(text);
    }
}

}  // namespace
