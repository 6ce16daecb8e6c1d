// The solver's variants: solver_steps.h built once for each kind of product and instruction
// set that targets.h says this build holds. dispatch.cpp picks one for the processor; the
// program's solve and the library's real_roots call it (real_roots.cpp).
#include "solver.h"
#include "solver_steps.h"
#include "targets.h"

namespace quadratic {
namespace {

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
#if QUADRATIC_FMA_GUARANTEED
QUADRATIC_DEFINE_VARIANT(fused, FusedProducts, )
#elif QUADRATIC_X86_VARIANTS
QUADRATIC_DEFINE_VARIANT(fused, FusedProducts, QUADRATIC_FMA_ATTRIBUTE)
#endif
#if QUADRATIC_AVX512_SOLVER
QUADRATIC_DEFINE_VARIANT(avx512, FusedProducts, QUADRATIC_AVX512_SCALAR_ATTRIBUTE)
#endif

}  // namespace

extern const SolverVariant kSplitSolver{"split", solve_split, real_roots_split};
#if QUADRATIC_FMA_GUARANTEED || QUADRATIC_X86_VARIANTS
extern const SolverVariant kFusedSolver{"fused", solve_fused, real_roots_fused};
#endif
#if QUADRATIC_AVX512_SOLVER
extern const SolverVariant kAvx512Solver{"avx512", solve_avx512, real_roots_avx512};
#endif

}  // namespace quadratic
