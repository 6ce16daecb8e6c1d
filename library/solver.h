// The core's interface between its own files: the variants of the solver and of the array
// forms, which dispatch.cpp chooses among, the exact path of the complex roots, and the strided
// forms through one variant. The core knows nothing of the console or the files (its folder
// builds as a target of its own), and of the platform only how a Windows DLL exports its names
// (compiler.h) and Windows x64's calling convention, for which it builds one more variant of its
// solver; it returns its answers and prints nothing.
#pragma once

#include <cstddef>

#include "compiler.h"
#include "for_program/solve.h"
#include "single_blocks.h"

namespace quadratic {

struct RealRoots;
struct ComplexRoots;

using Solver = Outcome (*)(double a, double b, double c, double* D, double* root1, double* root2);
using RealSolver = RealRoots (*)(double a, double b, double c);
using ComplexSolver = ComplexRoots (*)(double a, double b, double c);

// One variant of the solver, built for one kind of product and instruction set
// (solver_variants.cpp): the program's solve and the library's real_roots as it has them.
struct SolverVariant {
    const char* name;
    Solver solve;
    RealSolver real_roots;
};

// The library's complex roots by the exact path, for any coefficients (complex_roots.cpp): what
// the common case flags goes here.
ComplexRoots complex_roots_exactly(double a, double b, double c);

// The per-call complex roots' common case, built for each array variant's instruction set
// (complex_roots.cpp), which the array variants list.
ComplexRoots complex_roots_base(double a, double b, double c);
ComplexRoots complex_roots_avx2(double a, double b, double c);    // where QUADRATIC_X86_VARIANTS
ComplexRoots complex_roots_avx512(double a, double b, double c);  // where QUADRATIC_X86_VARIANTS

// One variant of the array forms and of the per-call complex roots, built for one instruction
// set (root_arrays.cpp): the strided forms of <quadratic/roots.h>, and complex_roots.
using RealRootsStrided = void (*)(std::size_t n, const double* a, std::ptrdiff_t a_step, const double* b,
                                  std::ptrdiff_t b_step, const double* c, std::ptrdiff_t c_step, int* count,
                                  std::ptrdiff_t count_step, double* x1, std::ptrdiff_t x1_step, double* x2,
                                  std::ptrdiff_t x2_step);
using ComplexRootsStrided = RealRootsStrided;  // z1 and z2 in the place of x1 and x2

struct ArrayVariant {
    const char* name;
    RealRootsStrided real_roots;
    ComplexRootsStrided complex_roots;
    ComplexSolver complex_roots_one;
    SingleBlockLoops single;  // the float forms' vector loops
};

// The variants that this build holds, as targets.h decides: the solver's, with split or fused
// products (and for AVX-512 under Windows' calling convention), and the array forms', for the
// base instruction set, AVX2 with FMA, and AVX-512. dispatch.cpp picks among them.
extern const SolverVariant kSplitSolver;
extern const SolverVariant kFusedSolver;   // where QUADRATIC_FMA_GUARANTEED or QUADRATIC_X86_VARIANTS
extern const SolverVariant kAvx512Solver;  // where QUADRATIC_AVX512_SOLVER
extern const ArrayVariant kBaseArrays;
extern const ArrayVariant kAvx2Arrays;    // where QUADRATIC_X86_VARIANTS
extern const ArrayVariant kAvx512Arrays;  // where QUADRATIC_X86_VARIANTS

// The strided forms of <quadratic/roots.h> through one array variant, in the caller's
// floating-point environment (root_arrays.cpp): the C functions call them with the chosen one.
void real_roots_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                             std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step, const double* c,
                             std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, double* x1,
                             std::ptrdiff_t x1_step, double* x2, std::ptrdiff_t x2_step);
void complex_roots_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                                std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
                                const double* c, std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step,
                                double* z1, std::ptrdiff_t z1_step, double* z2, std::ptrdiff_t z2_step);
void real_root_bounds_strided_with(const ArrayVariant& variant, std::size_t n, const double* a,
                                   std::ptrdiff_t a_step, const double* b, std::ptrdiff_t b_step,
                                   const double* c, std::ptrdiff_t c_step, int* count,
                                   std::ptrdiff_t count_step, double* x1_lower, std::ptrdiff_t x1_lower_step,
                                   double* x1_upper, std::ptrdiff_t x1_upper_step, double* x2_lower,
                                   std::ptrdiff_t x2_lower_step, double* x2_upper,
                                   std::ptrdiff_t x2_upper_step);

// The float forms' strided functions through one array variant (single_roots.cpp), as above.
void real_roots_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                             std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step, const float* c,
                             std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, float* x1,
                             std::ptrdiff_t x1_step, float* x2, std::ptrdiff_t x2_step);
void complex_roots_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                                std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step, const float* c,
                                std::ptrdiff_t c_step, int* count, std::ptrdiff_t count_step, float* z1,
                                std::ptrdiff_t z1_step, float* z2, std::ptrdiff_t z2_step);
void real_root_bounds_strided_with(const ArrayVariant& variant, std::size_t n, const float* a,
                                   std::ptrdiff_t a_step, const float* b, std::ptrdiff_t b_step,
                                   const float* c, std::ptrdiff_t c_step, int* count,
                                   std::ptrdiff_t count_step, float* x1_lower, std::ptrdiff_t x1_lower_step,
                                   float* x1_upper, std::ptrdiff_t x1_upper_step, float* x2_lower,
                                   std::ptrdiff_t x2_lower_step, float* x2_upper,
                                   std::ptrdiff_t x2_upper_step);

}  // namespace quadratic
