// Arrays of equations through the array forms, in every variant that this processor runs,
// against the per-call functions, to the bit: element i of every output must be what
// quadratic_real_roots and quadratic_complex_roots give for equation i, and nothing outside the
// n elements may be written.
//
// The first byte of an input chooses the layout: bits 0 to 5 the steps of a, b and c (two bits
// each: contiguous, broadcast with a step of 0, every third element, or backwards), bit 6
// whether the real roots are written over a and b and the complex ones over (a, c) pairs, as
// NumPy's out= may. The rest is the equations, 24 bytes each, and the last few bytes, when they
// make no whole equation, pick equations near a double root.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "quadratic/roots.h"
#include "solver.h"

namespace {

bool same_bits(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// One coefficient array as the strided forms see it: its storage, where element 0 lies, and the
// step in bytes.
struct Strided {
    std::vector<double> storage;
    const double* first;
    std::ptrdiff_t step;
};

Strided lay_out(const std::vector<double>& values, unsigned how) {
    const std::size_t n = values.size();
    Strided s{};
    switch (how) {
        case 1:  // every element the first one: a broadcast
            s.storage = {values.empty() ? 0.0 : values[0]};
            s.step = 0;
            break;
        case 2:  // every third element
            s.storage.assign(3 * n + 1, 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                s.storage[3 * i] = values[i];
            }
            s.step = 3 * sizeof(double);
            break;
        case 3:  // backwards from the last element
            s.storage.assign(values.rbegin(), values.rend());
            s.storage.push_back(0.0);
            s.step = -static_cast<std::ptrdiff_t>(sizeof(double));
            break;
        default:
            s.storage = values;
            s.storage.push_back(0.0);
            s.step = sizeof(double);
    }
    s.first = how == 3 && n > 0 ? &s.storage[n - 1] : s.storage.data();
    return s;
}

double element(const Strided& s, std::size_t i) {
    return *reinterpret_cast<const double*>(reinterpret_cast<const unsigned char*>(s.first)
                                            + static_cast<std::ptrdiff_t>(i) * s.step);
}

void check_variant(const quadratic::ArrayVariant& variant, std::size_t n, const Strided& a, const Strided& b,
                   const Strided& c, bool over_inputs) {
    constexpr double kUnwritten = 12345.0;
    std::vector<double> coefficient_a(n), coefficient_b(n), coefficient_c(n);
    for (std::size_t i = 0; i < n; ++i) {
        coefficient_a[i] = element(a, i);
        coefficient_b[i] = element(b, i);
        coefficient_c[i] = element(c, i);
    }
    // One element past the end of each output must stay as it was.
    std::vector<int> count(n + 1, 7);
    std::vector<int> complex_count(n + 1, 7);
    std::vector<double> x1(n + 1, kUnwritten), x2(n + 1, kUnwritten);
    std::vector<std::complex<double>> z1(n + 1, kUnwritten), z2(n + 1, kUnwritten);
    constexpr std::ptrdiff_t kDouble = sizeof(double);
    constexpr std::ptrdiff_t kComplex = sizeof(std::complex<double>);
    if (over_inputs) {
        x1.assign(coefficient_a.begin(), coefficient_a.end());
        x1.push_back(kUnwritten);
        x2.assign(coefficient_b.begin(), coefficient_b.end());
        x2.push_back(kUnwritten);
        variant.real_roots(n, x1.data(), kDouble, x2.data(), kDouble, coefficient_c.data(), kDouble, count.data(),
                           sizeof(int), x1.data(), kDouble, x2.data(), kDouble);
        for (std::size_t i = 0; i < n; ++i) {
            z1[i] = {coefficient_a[i], 0};
            z2[i] = {coefficient_c[i], 0};
        }
        auto* first = reinterpret_cast<double*>(z1.data());
        auto* second = reinterpret_cast<double*>(z2.data());
        variant.complex_roots(n, first, kComplex, coefficient_b.data(), kDouble, second, kComplex,
                              complex_count.data(), sizeof(int), first, kComplex, second, kComplex);
    } else {
        variant.real_roots(n, a.first, a.step, b.first, b.step, c.first, c.step, count.data(), sizeof(int),
                           x1.data(), kDouble, x2.data(), kDouble);
        variant.complex_roots(n, a.first, a.step, b.first, b.step, c.first, c.step, complex_count.data(),
                              sizeof(int), reinterpret_cast<double*>(z1.data()), kComplex,
                              reinterpret_cast<double*>(z2.data()), kComplex);
    }
    for (std::size_t i = 0; i < n; ++i) {
        double roots[2];
        const int real = quadratic_real_roots(coefficient_a[i], coefficient_b[i], coefficient_c[i], roots);
        double re[2];
        double im[2];
        const int complex = quadratic_complex_roots(coefficient_a[i], coefficient_b[i], coefficient_c[i], re, im);
        fuzz::require(count[i] == real && same_bits(x1[i], roots[0]) && same_bits(x2[i], roots[1]),
                      "the real array form differs from quadratic_real_roots");
        fuzz::require(complex_count[i] == complex && same_bits(z1[i].real(), re[0]) && same_bits(z1[i].imag(), im[0])
                          && same_bits(z2[i].real(), re[1]) && same_bits(z2[i].imag(), im[1]),
                      "the complex array form differs from quadratic_complex_roots");
    }
    fuzz::require(count[n] == 7 && complex_count[n] == 7 && x1[n] == kUnwritten && x2[n] == kUnwritten
                      && z1[n] == kUnwritten && z2[n] == kUnwritten,
                  "an array form wrote past its n elements");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned layout = data[0];
    std::vector<double> a, b, c;
    std::size_t at = 1;
    for (; at + 24 <= size; at += 24) {
        double values[3];
        std::memcpy(values, data + at, sizeof values);
        a.push_back(values[0]);
        b.push_back(values[1]);
        c.push_back(values[2]);
    }
    // Each remaining byte: an equation (x − r)(x − r − ε) with roots a small step apart.
    for (; at < size; ++at) {
        const double r = 1.0 + data[at] / 256.0;
        const double e = std::ldexp(1.0, -20 - (data[at] & 31));
        a.push_back(1.0);
        b.push_back(-(2 * r + e));
        c.push_back(r * (r + e));
    }
    const std::size_t n = a.size();
    const Strided sa = lay_out(a, layout & 3);
    const Strided sb = lay_out(b, (layout >> 2) & 3);
    const Strided sc = lay_out(c, (layout >> 4) & 3);
    quadratic::ArrayVariant variants[3];
    const int runnable = quadratic::runnable_array_variants(variants);
    for (int v = 0; v < runnable; ++v) {
        check_variant(variants[v], n, sa, sb, sc, (layout & 0x40) != 0);
    }
    return 0;
}
