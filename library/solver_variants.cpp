// The solver's variants and their dispatch: solver_steps.h built once for each kind of product
// and instruction set that the processor may have, the variant for this processor picked on
// the first call, and the program's solve and the library's real_roots through it (roots.cpp).
#include <atomic>
#include <utility>

#include "solver.h"
#include "solver_steps.h"

namespace quadratic {
namespace {

// Exact products through fused multiply-add when the processor has it: chosen at compile time
// where the target guarantees it (GCC and Clang define __FMA__ for it; MSVC's /arch:AVX2,
// which defines __AVX2__, implies it), and at run time on x86-64 compilers that can ask. Each
// variant is the whole solver built for its kind of product. QUADRATIC_SPLIT_PRODUCTS_ONLY
// builds no fused variant at all, whatever the target offers.
#if defined(QUADRATIC_SPLIT_PRODUCTS_ONLY)
#define QUADRATIC_FUSED_VARIANT 0
#elif defined(__FMA__) || (defined(_MSC_VER) && defined(__AVX2__)) || defined(__aarch64__) \
    || defined(_M_ARM64)
#define QUADRATIC_FUSED_VARIANT 1
#define QUADRATIC_FUSED_ATTRIBUTE
bool has_fused_multiply_add() { return true; }
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUADRATIC_FUSED_VARIANT 1
#define QUADRATIC_FUSED_ATTRIBUTE __attribute__((target("fma")))
bool has_fused_multiply_add() { return __builtin_cpu_supports("fma"); }
#else
#define QUADRATIC_FUSED_VARIANT 0
#endif

// And where the processor has AVX-512, under the Windows x64 calling convention (_WIN64), a
// third variant: the fused one with 32 vector registers instead of 16. Its common path keeps
// more values in registers at once than the six that this convention lets a function use
// freely: a function that uses xmm6 to xmm15 must give them back as it found them, a store and
// a load of each on every call, while xmm16 to xmm31 are free. Under the System V convention,
// where all are free, the longer instructions make it a little slower than the fused variant,
// so it is not built there, but for its tests (QUADRATIC_AVX512_VARIANT_ANYWHERE).
#if QUADRATIC_FUSED_VARIANT && (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) \
    && !(defined(__AVX512F__) && defined(__AVX512VL__)) \
    && (defined(_WIN64) || defined(QUADRATIC_AVX512_VARIANT_ANYWHERE))
#define QUADRATIC_AVX512_VARIANT 1
#define QUADRATIC_AVX512_ATTRIBUTE __attribute__((target("fma,avx512f,avx512vl")))
bool has_avx512() {
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx512f")
           && __builtin_cpu_supports("avx512vl");
}
#else
#define QUADRATIC_AVX512_VARIANT 0
#endif

// One variant: the program's solve and the library's real_roots, each with its `uncommon_case`
// out of line, all four built with the variant's instruction set (`attribute`), so that the
// templates inlined into them take it all through.
#define QUADRATIC_DEFINE_VARIANT(name, Products, attribute) \
    QUADRATIC_NOINLINE attribute Outcome uncommon_case_##name(double a, double b, double c, double* D, \
                                                              double* root1, double* root2) { \
        return store(solve_uncommon_case<Products, Decision::kRoundedDiscriminant>(a, b, c), D, root1, \
                     root2); \
    } \
    QUADRATIC_NOINLINE attribute Outcome solve_##name(double a, double b, double c, double* D, \
                                                      double* root1, double* root2) { \
        return solve_with<Products, uncommon_case_##name>(a, b, c, D, root1, root2); \
    } \
    QUADRATIC_NOINLINE attribute RealRoots real_roots_uncommon_case_##name(double a, double b, double c) { \
        return real_roots_uncommon_case<Products>(a, b, c); \
    } \
    QUADRATIC_NOINLINE attribute RealRoots real_roots_##name(double a, double b, double c) { \
        return real_roots_with<Products, real_roots_uncommon_case_##name>(a, b, c); \
    }

QUADRATIC_DEFINE_VARIANT(split, SplitProducts, )
#if QUADRATIC_FUSED_VARIANT
QUADRATIC_DEFINE_VARIANT(fused, FusedProducts, QUADRATIC_FUSED_ATTRIBUTE)
#endif
#if QUADRATIC_AVX512_VARIANT
QUADRATIC_DEFINE_VARIANT(avx512, FusedProducts, QUADRATIC_AVX512_ATTRIBUTE)
#endif

// The variant for this processor, resolved on the first call and then called straight through
// the pointer: each pointer starts at its resolver, which stores the choice and calls it. The
// pointers are constant-initialized, so a call from another file's static initializer finds
// them ready; the relaxed atomic load is a plain load, and threads that race to resolve store
// the same choice.
struct Variant {
    Solver solve;
    RealSolver real_roots;
};

Variant pick() {
#if QUADRATIC_AVX512_VARIANT
    if (has_avx512()) {
        return {solve_avx512, real_roots_avx512};
    }
#endif
#if QUADRATIC_FUSED_VARIANT
    if (has_fused_multiply_add()) {
        return {solve_fused, real_roots_fused};
    }
#endif
    return {solve_split, real_roots_split};
}

Outcome resolve_solve(double a, double b, double c, double* D, double* root1, double* root2);
std::atomic<Solver> chosen_solve{resolve_solve};

Outcome resolve_solve(double a, double b, double c, double* D, double* root1, double* root2) {
    const Solver chosen = pick().solve;
    chosen_solve.store(chosen, std::memory_order_relaxed);
    return chosen(a, b, c, D, root1, root2);
}

}  // namespace

RealRoots resolve_real_roots(double a, double b, double c) {
    const RealSolver chosen = pick().real_roots;
    chosen_real_roots.store(chosen, std::memory_order_relaxed);
    return chosen(a, b, c);
}

int runnable_solver_variants(SolverVariant (&variants)[3]) {
    int count = 0;
    variants[count++] = {"split", solve_split, real_roots_split};
#if QUADRATIC_FUSED_VARIANT
    if (has_fused_multiply_add()) {
        variants[count++] = {"fused", solve_fused, real_roots_fused};
    }
#endif
#if QUADRATIC_AVX512_VARIANT
    if (has_avx512()) {
        variants[count++] = {"avx512", solve_avx512, real_roots_avx512};
    }
#endif
    // The chosen one first.
    const Solver chosen = pick().solve;
    for (int i = 1; i < count; ++i) {
        if (variants[i].solve == chosen) {
            std::swap(variants[0], variants[i]);
        }
    }
    return count;
}

Outcome solve(double a, double b, double c, double* D, double* root1, double* root2) {
    return chosen_solve.load(std::memory_order_relaxed)(a, b, c, D, root1, root2);
}

}  // namespace quadratic
