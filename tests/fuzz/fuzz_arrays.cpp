// Arrays of equations through the array forms, in every variant that this processor runs,
// against the per-call functions, to the bit, both in the caller's environment that the input
// chose: element i of every output must be what quadratic_real_roots, quadratic_complex_roots
// and quadratic_real_root_bounds give for equation i, nothing outside the n elements may be
// written, and the environment must be as it was. The float forms likewise, over the equations
// rounded to float and over the floats that their bits hold.
//
// The first byte of an input chooses the layout: bits 0 to 5 the steps of a, b and c (two bits
// each: contiguous, broadcast with a step of 0, every third element, or backwards), bit 6
// whether the real roots are written over a and b and the complex ones over (a, c) pairs, as
// NumPy's out= may. The second chooses the environment: a rounding direction, flush-to-zero and
// denormals-are-zero, with traps on invalid and divide-by-zero. The rest is the equations, 24
// bytes each, and the last few bytes, when they make no whole equation, pick equations near a
// double root.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "caller_environments.h"
#include "fuzz_support.h"
#include "quadratic/roots.h"
#include "dispatch.h"
#include "solver.h"

namespace {

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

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
                   const Strided& c, bool over_inputs, const caller_environments::Environment& environment) {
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
    std::vector<int> bounds_count(n + 1, 7);
    std::vector<double> bounds(4 * n + 1, kUnwritten);  // x1_lower, x1_upper, x2_lower, x2_upper of each
    constexpr std::ptrdiff_t kDouble = sizeof(double);
    constexpr std::ptrdiff_t kComplex = sizeof(std::complex<double>);
    caller_environments::InEnvironment in(environment);
    if (over_inputs) {
        x1.assign(coefficient_a.begin(), coefficient_a.end());
        x1.push_back(kUnwritten);
        x2.assign(coefficient_b.begin(), coefficient_b.end());
        x2.push_back(kUnwritten);
        quadratic::real_roots_strided_with(variant, n, x1.data(), kDouble, x2.data(), kDouble,
                                           coefficient_c.data(), kDouble, count.data(), sizeof(int),
                                           x1.data(), kDouble, x2.data(), kDouble);
        for (std::size_t i = 0; i < n; ++i) {
            z1[i] = {coefficient_a[i], 0};
            z2[i] = {coefficient_c[i], 0};
        }
        auto* first = reinterpret_cast<double*>(z1.data());
        auto* second = reinterpret_cast<double*>(z2.data());
        quadratic::complex_roots_strided_with(variant, n, first, kComplex, coefficient_b.data(), kDouble,
                                              second, kComplex, complex_count.data(), sizeof(int), first,
                                              kComplex, second, kComplex);
    } else {
        quadratic::real_roots_strided_with(variant, n, a.first, a.step, b.first, b.step, c.first, c.step,
                                           count.data(), sizeof(int), x1.data(), kDouble, x2.data(), kDouble);
        quadratic::complex_roots_strided_with(
            variant, n, a.first, a.step, b.first, b.step, c.first, c.step, complex_count.data(), sizeof(int),
            reinterpret_cast<double*>(z1.data()), kComplex, reinterpret_cast<double*>(z2.data()), kComplex);
    }
    quadratic::real_root_bounds_strided_with(variant, n, a.first, a.step, b.first, b.step, c.first, c.step,
                                             bounds_count.data(), sizeof(int), bounds.data(), 4 * kDouble,
                                             bounds.data() + 1, 4 * kDouble, bounds.data() + 2, 4 * kDouble,
                                             bounds.data() + 3, 4 * kDouble);
    std::vector<int> want_count(n), want_complex_count(n), want_bounds_count(n);
    std::vector<double> want(10 * n);  // roots, re and im of each root, lower and upper of each
    for (std::size_t i = 0; i < n; ++i) {
        double* const w = &want[10 * i];
        want_count[i] = quadratic_real_roots(coefficient_a[i], coefficient_b[i], coefficient_c[i], w);
        want_complex_count[i] =
            quadratic_complex_roots(coefficient_a[i], coefficient_b[i], coefficient_c[i], w + 2, w + 4);
        want_bounds_count[i] =
            quadratic_real_root_bounds(coefficient_a[i], coefficient_b[i], coefficient_c[i], w + 6, w + 8);
    }
    fuzz::require(in.control_kept(), "an array form changed the caller's environment");
    for (std::size_t i = 0; i < n; ++i) {
        const double* const w = &want[10 * i];
        fuzz::require(count[i] == want_count[i] && same_bits(x1[i], w[0]) && same_bits(x2[i], w[1]),
                      "the real array form differs from quadratic_real_roots");
        fuzz::require(complex_count[i] == want_complex_count[i] && same_bits(z1[i].real(), w[2])
                          && same_bits(z1[i].imag(), w[4]) && same_bits(z2[i].real(), w[3])
                          && same_bits(z2[i].imag(), w[5]),
                      "the complex array form differs from quadratic_complex_roots");
        fuzz::require(bounds_count[i] == want_bounds_count[i] && same_bits(bounds[4 * i], w[6])
                          && same_bits(bounds[4 * i + 1], w[8]) && same_bits(bounds[4 * i + 2], w[7])
                          && same_bits(bounds[4 * i + 3], w[9]),
                      "the bounds' array form differs from quadratic_real_root_bounds");
    }
    fuzz::require(count[n] == 7 && complex_count[n] == 7 && x1[n] == kUnwritten && x2[n] == kUnwritten
                      && z1[n] == kUnwritten && z2[n] == kUnwritten,
                  "an array form wrote past its n elements");
    fuzz::require(bounds_count[n] == 7 && bounds[4 * n] == kUnwritten,
                  "the bounds' array form wrote past its n elements");
}

// The float forms over the same equations rounded to float (and the doubles' bits halved into
// floats, so that every float pattern occurs), contiguous, in every variant: each element as the
// per-call float functions give it in the same environment.
void check_floats(const quadratic::ArrayVariant& variant, const std::vector<double>& a,
                  const std::vector<double>& b, const std::vector<double>& c,
                  const caller_environments::Environment& environment) {
    std::vector<float> fa, fb, fc;
    for (std::size_t i = 0; i < a.size(); ++i) {
        float halves[6];
        const double values[3] = {a[i], b[i], c[i]};
        std::memcpy(halves, values, sizeof halves);
        fa.push_back(static_cast<float>(a[i]));
        fb.push_back(static_cast<float>(b[i]));
        fc.push_back(static_cast<float>(c[i]));
        fa.push_back(halves[0]);
        fb.push_back(halves[2]);
        fc.push_back(halves[4]);
    }
    const std::size_t n = fa.size();
    constexpr std::ptrdiff_t kFloat = sizeof(float);
    std::vector<int> count(n), complex_count(n), bounds_count(n), want_count(n), want_complex_count(n),
        want_bounds_count(n);
    std::vector<float> x1(n), x2(n), z1(2 * n), z2(2 * n), lo(2 * n + 2), hi(2 * n + 2);  // + 2: n may be 0
    std::vector<float> want_x(2 * n), want_z(4 * n), want_lo(2 * n), want_hi(2 * n);
    bool kept = false;
    {
        caller_environments::InEnvironment in(environment);
        quadratic::real_roots_strided_with(variant, n, fa.data(), kFloat, fb.data(), kFloat, fc.data(),
                                           kFloat, count.data(), sizeof(int), x1.data(), kFloat, x2.data(),
                                           kFloat);
        quadratic::complex_roots_strided_with(variant, n, fa.data(), kFloat, fb.data(), kFloat, fc.data(),
                                              kFloat, complex_count.data(), sizeof(int), z1.data(),
                                              2 * kFloat, z2.data(), 2 * kFloat);
        quadratic::real_root_bounds_strided_with(variant, n, fa.data(), kFloat, fb.data(), kFloat, fc.data(),
                                                 kFloat, bounds_count.data(), sizeof(int), lo.data(),
                                                 2 * kFloat, hi.data(), 2 * kFloat, lo.data() + 1, 2 * kFloat,
                                                 hi.data() + 1, 2 * kFloat);
        for (std::size_t i = 0; i < n; ++i) {
            float re[2];
            float im[2];
            want_count[i] = quadratic_real_rootsf(fa[i], fb[i], fc[i], &want_x[2 * i]);
            want_complex_count[i] = quadratic_complex_rootsf(fa[i], fb[i], fc[i], re, im);
            want_z[4 * i] = re[0];
            want_z[4 * i + 1] = im[0];
            want_z[4 * i + 2] = re[1];
            want_z[4 * i + 3] = im[1];
            want_bounds_count[i] =
                quadratic_real_root_boundsf(fa[i], fb[i], fc[i], &want_lo[2 * i], &want_hi[2 * i]);
        }
        kept = in.control_kept();
    }
    fuzz::require(kept, "a float form changed the caller's environment");
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (std::size_t i = 0; i < n; ++i) {
        fuzz::require(
            count[i] == want_count[i] && same(x1[i], want_x[2 * i]) && same(x2[i], want_x[2 * i + 1]),
            "the float real array form differs from quadratic_real_rootsf");
        fuzz::require(complex_count[i] == want_complex_count[i] && same(z1[2 * i], want_z[4 * i])
                          && same(z1[2 * i + 1], want_z[4 * i + 1]) && same(z2[2 * i], want_z[4 * i + 2])
                          && same(z2[2 * i + 1], want_z[4 * i + 3]),
                      "the float complex array form differs from quadratic_complex_rootsf");
        fuzz::require(bounds_count[i] == want_bounds_count[i] && same(lo[2 * i], want_lo[2 * i])
                          && same(lo[2 * i + 1], want_lo[2 * i + 1]) && same(hi[2 * i], want_hi[2 * i])
                          && same(hi[2 * i + 1], want_hi[2 * i + 1]),
                      "the float bounds' array form differs from quadratic_real_root_boundsf");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned layout = data[0];
    static const std::vector<caller_environments::Environment> environments =
        caller_environments::every_environment();
    const caller_environments::Environment& environment =
        environments[(size > 1 ? data[1] : 0) % environments.size()];
    std::vector<double> a, b, c;
    std::size_t at = 2;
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
        check_variant(variants[v], n, sa, sb, sc, (layout & 0x40) != 0, environment);
        check_floats(variants[v], a, b, c, environment);
    }
    return 0;
}
