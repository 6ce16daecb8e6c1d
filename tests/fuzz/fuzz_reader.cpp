// Arbitrary bytes as input.txt through read_coefficients, checked against a classifier of its
// own built on strtod (with MPFR's value for a hexadecimal number): the status, the values read,
// and no file left open. The reader takes the file 64 KiB at a time: an input whose first byte
// has its high bit set puts the rest of it after almost a block of blanks or line feeds, so
// that its numbers, the whitespace before them and the look-ahead of their notation straddle
// the end of the block. (reader.dict holds the words of the notations, for -dict.)
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <mpfr.h>

#include "equation_files.h"
#include "fuzz_support.h"

namespace {

bool is_space(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

using quadratic::ReadStatus;

struct Classified {
    ReadStatus status;
    int count;  // numbers converted
    double values[3];
};

bool is_hexadecimal(const char* start, const char* end) {
    const char* p = start + (start != end && (*start == '+' || *start == '-'));
    return end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// glibc's strtod (2.36) rounds some hexadecimal numbers wrongly where they underflow:
// 0x1.00000000000008p-1075, just above half of 2^-1074, gives 0. So a hexadecimal number's value
// comes from MPFR, rounded once to a double with its subnormal range; strtod says only where the
// number ends. Where MPFR reads less or more of it than strtod, strtod's value stands.
double hexadecimal_value(const char* start, const char* end, double strtod_value) {
    const std::string number(start, end);
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);  // 2^-1074 = 0.5 * 2^-1073, in MPFR's convention
    mpfr_set_emax(1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    char* stop = nullptr;
    int ternary = mpfr_strtofr(x, number.c_str(), &stop, 0, MPFR_RNDN);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const double value = stop == number.c_str() + number.size() ? mpfr_get_d(x, MPFR_RNDN) : strtod_value;
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return value;
}

// Three strtod numbers, then only whitespace. strtod stops at a NUL byte, which then counts
// as a character that begins no number.
Classified classify(const std::string& text) {
    Classified result{ReadStatus::kOk, 0, {0, 0, 0}};
    std::size_t position = 0;
    for (; result.count < 3; ++result.count) {
        while (position < text.size() && is_space(text[position])) {
            ++position;
        }
        const char* start = text.c_str() + position;
        char* end = nullptr;
        const double value = std::strtod(start, &end);
        if (end == start) {
            result.status = ReadStatus::kTooFewNumbers;
            return result;
        }
        result.values[result.count] =
            is_hexadecimal(start, end) ? hexadecimal_value(start, end, value) : value;
        position += static_cast<std::size_t>(end - start);
    }
    while (position < text.size() && is_space(text[position])) {
        ++position;
    }
    result.status = position < text.size() ? ReadStatus::kExtraCharacters : ReadStatus::kOk;
    return result;
}

bool same_value(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::isnan(x) && std::isnan(y) && std::signbit(x) == std::signbit(y);
    }
    return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_standard_output();
    return 0;
}

// The file's text: the input but its first byte, after the blanks that its first byte asks for.
std::string text_of(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::string text;
    if ((data[0] & 0x80) != 0) {
        text.assign(kBlock - 32 + (data[0] & 0x3F), (data[0] & 0x40) != 0 ? '\n' : ' ');
    }
    text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text = text_of(data, size);
    const std::string path = (fuzz::scratch_directory() / "input.txt").string();
    test_support::write_file(path, text);
    const Classified expected = classify(text);

    constexpr double kUnset = 0.375;
    double values[3] = {kUnset, kUnset, kUnset};
    const int descriptors = test_support::open_descriptor_count();
    const ReadStatus status = read_coefficients(path.c_str(), &values[0], &values[1], &values[2]);

    fuzz::require(status == ReadStatus::kOk || status == ReadStatus::kCannotOpen
                      || status == ReadStatus::kTooFewNumbers || status == ReadStatus::kExtraCharacters,
                  "status is one of 0, -1, -2, -3");
    fuzz::require(status == expected.status, "status agrees with the strtod classifier");
    for (int i = 0; i < 3; ++i) {
        fuzz::require(same_value(values[i], i < expected.count ? expected.values[i] : kUnset),
                      "values read agree with strtod; the others are untouched");
    }
    fuzz::require(test_support::open_descriptor_count() == descriptors, "no file left open");
    return 0;
}
