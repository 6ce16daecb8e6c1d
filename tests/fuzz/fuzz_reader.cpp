// Arbitrary bytes as input.txt through read_coefficients, checked against a classifier of its
// own built on strtod: the status, the values read, and no file left open.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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
        result.values[result.count] = value;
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzz::scratch_directory() / "input.txt").string();
    test_support::write_file(path, fuzz::bytes(data, size));
    const Classified expected = classify(std::string(reinterpret_cast<const char*>(data), size));

    constexpr double kUnset = 0.375;
    double values[3] = {kUnset, kUnset, kUnset};
    const int descriptors = test_support::open_descriptor_count();
    const ReadStatus status = read_coefficients(path.c_str(), &values[0], &values[1], &values[2]);

    fuzz::require(status == ReadStatus::kOk || status == ReadStatus::kCannotOpen || status == ReadStatus::kTooFewNumbers
                      || status == ReadStatus::kExtraCharacters,
                  "status is one of 0, -1, -2, -3");
    fuzz::require(status == expected.status, "status agrees with the strtod classifier");
    for (int i = 0; i < 3; ++i) {
        fuzz::require(same_value(values[i], i < expected.count ? expected.values[i] : kUnset),
                      "values read agree with strtod; the others are untouched");
    }
    fuzz::require(test_support::open_descriptor_count() == descriptors, "no file left open");
    return 0;
}
