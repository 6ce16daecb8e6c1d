// The solver with its verdict on the console. solve_quadratic has one role: the program's
// solver in the interface of plain doubles and an int result code, for callers that take the
// program's parts as a library (its tests and fuzz targets among them). The program's own run
// takes quadratic::solve and print_verdict apart, as it says that the report was written only
// after writing it, which needs the outcome that the result code folds together.
#pragma once

#include "result_codes.h"

namespace quadratic {

// Prints the verdict line of a solution.
void print_verdict(const Solution& solution);

}  // namespace quadratic

// Solves a·x² + b·x + c = 0 (quadratic::solve) and prints the verdict. Writes only the outputs
// that its outcome names and leaves the others exactly as handed over:
//   a = 0                    nothing
//   c = 0 (b ≠ 0)            root1 = 0, root2 = −b/a
//   D > 0                    D, root1, root2
//   D = 0                    D, root1
//   D < 0 or NaN             D
// Returns the result code (quadratic::kResult…).
int solve_quadratic(double a, double b, double c, double* D, double* root1, double* root2);
