// The choice of the code for the processor, made in one place (dispatch.cpp): the processor is
// probed once into one set of features, and one table of entry points, the target's, is chosen
// from them for every entry point of the library and the program's solve.
#pragma once

#include <atomic>

#include "compiler.h"
#include "solver.h"

namespace quadratic {

// The chosen target's entry points as the calls read them. Each pointer starts at its resolver,
// which makes the choice on the first call, stores all four, and calls on; the array variant
// starts empty, and chosen_array_variant makes the choice where it finds it so. Constant-
// initialized, so that a call from another file's static initializer finds them ready; the
// relaxed atomic load is a plain load, and threads that race to choose store the same choice.
struct ChosenEntryPoints {
    std::atomic<Solver> solve;
    std::atomic<RealSolver> real_roots;
    std::atomic<ComplexSolver> complex_roots;
    std::atomic<const ArrayVariant*> arrays;
};
extern QUADRATIC_HIDDEN ChosenEntryPoints chosen;

Outcome resolve_solve(double a, double b, double c, double* D, double* root1, double* root2);
RealRoots resolve_real_roots(double a, double b, double c);
ComplexRoots resolve_complex_roots(double a, double b, double c);

// The chosen array variant: every array form, the float ones included, takes it.
const ArrayVariant& chosen_array_variant();

// For the tests, which hold the variants against each other, from the same targets: each
// variant that this build holds and this processor can run, the chosen one first. Return how
// many.
int runnable_solver_variants(SolverVariant (&variants)[3]);
int runnable_array_variants(ArrayVariant (&variants)[3]);

}  // namespace quadratic
