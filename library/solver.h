// Solving a·x² + b·x + c = 0 for one set of double coefficients: the numeric core, which knows
// nothing of the console or the files (its folder builds as a target of its own), and of the
// platform only Windows x64's calling convention, for which it builds one more variant of its
// solver. It returns its answer and prints nothing.
#pragma once

#include <atomic>
#include <cstddef>

#include "compiler.h"
#include "for_program/solve.h"
#include "single_blocks.h"

namespace quadratic {

struct RealRoots;

// One variant of the solver, built for one kind of product and instruction set: the program's
// solve and the library's real_roots as it has them.
struct SolverVariant {
    const char* name;
    Outcome (*solve)(double a, double b, double c, double* D, double* root1, double* root2);
    RealRoots (*real_roots)(double a, double b, double c);
};

// For the tests, which hold the variants against each other: each variant that this build holds
// and this processor can run, the one that solve and real_roots take first. Returns how many.
int runnable_solver_variants(SolverVariant (&variants)[3]);

struct ComplexRoots;

// The variants that the library's real_roots and complex_roots call, through these pointers
// (roots.cpp defines them beside the two functions, which so reach them directly; the Windows
// build would reach another file's through a pointer of the linker's). Each starts at its
// resolver, which stores the variant for this processor on the first call and calls it.
// Constant-initialized, so that a call from another file's static initializer finds them
// ready; the relaxed atomic load is a plain load, and threads that race to resolve store the
// same choice.
using RealSolver = RealRoots (*)(double a, double b, double c);
using ComplexSolver = ComplexRoots (*)(double a, double b, double c);
extern QUADRATIC_HIDDEN std::atomic<RealSolver> chosen_real_roots;
extern QUADRATIC_HIDDEN std::atomic<ComplexSolver> chosen_complex_roots;
RealRoots resolve_real_roots(double a, double b, double c);        // solver_variants.cpp
ComplexRoots resolve_complex_roots(double a, double b, double c);  // root_arrays.cpp

// The library's complex roots by the exact path, for any coefficients (roots.cpp): what the
// common case flags goes here.
ComplexRoots complex_roots_exactly(double a, double b, double c);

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
    ComplexRoots (*complex_roots_one)(double a, double b, double c);
    SingleBlockLoops single;  // the float forms' vector loops
};

// The variant for this processor, picked on the first call (root_arrays.cpp): every array form,
// the float ones included, takes it.
const ArrayVariant& chosen_array_variant();

// For the tests, as runnable_solver_variants: each array variant that this build holds and this
// processor can run, the one that the library takes first. Returns how many.
int runnable_array_variants(ArrayVariant (&variants)[3]);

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
