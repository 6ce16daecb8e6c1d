// Arbitrary bit patterns as a, b, c through compute_roots: a result code the solver can give,
// exactly the outputs that the outcome writes, and no NaN root from finite coefficients.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "solver.h"

namespace {

// A NaN with a payload no arithmetic produces: an output still holding it was left alone.
constexpr std::uint64_t kUnsetBits = 0x7FF4DEADBEEF1234u;

double unset() {
    double value = 0;
    std::memcpy(&value, &kUnsetBits, sizeof value);
    return value;
}

bool written(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != kUnsetBits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 * sizeof(double)) {
        return 0;
    }
    double a = 0;
    double b = 0;
    double c = 0;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + sizeof a, sizeof b);
    std::memcpy(&c, data + 2 * sizeof a, sizeof c);

    double D = unset();
    double root1 = unset();
    double root2 = unset();
    const int result = compute_roots(a, b, c, &D, &root1, &root2);

    fuzz::require(result == kResultNotQuadratic || result == kResultNoRealRoots
                      || result == kResultNoRoots || result == kResultOneRoot
                      || result == kResultTwoRoots,
                  "a result code of the solver");
    fuzz::require(written(D) == computes_discriminant(a, b, c), "D written exactly when computed");
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    switch (result) {
        case kResultNotQuadratic:
            fuzz::require(a == 0 && !written(root1) && !written(root2), "a = 0 writes nothing");
            break;
        case kResultTwoRoots:
            fuzz::require(written(root1) && written(root2), "two roots written");
            fuzz::require(!finite || (!std::isnan(root1) && !std::isnan(root2)),
                          "finite coefficients give no NaN root");
            break;
        case kResultOneRoot:
            fuzz::require(written(root1), "the root written");
            fuzz::require(written(root2) == (b == 0 || c == 0), "x2 written only for b = 0 or c = 0");
            fuzz::require(!finite || !std::isnan(root1), "finite coefficients give no NaN root");
            break;
        default:  // no roots
            fuzz::require(!written(root1) && !written(root2), "no root written");
            // D may be stored as −0 when its negative value lies below the range; a NaN is no sign.
            fuzz::require((result == kResultNoRealRoots) == (b == 0 && !std::isnan(D)),
                          "b = 0 with D < 0 has its own verdict");
            break;
    }
    return 0;
}
