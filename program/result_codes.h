// The result codes that solve_quadratic returns and the report's writer tells apart, from the
// solver's outcome.
#pragma once

#include "solve.h"

namespace quadratic {

// The result codes of solve_quadratic, which callers and the report's writer tell apart.
inline constexpr int kResultNotQuadratic = -1;  // a = 0
inline constexpr int kResultNoRealRoots = -2;   // b = 0 and D < 0
inline constexpr int kResultNoRoots = 0;        // D < 0 or NaN
inline constexpr int kResultOneRoot = 1;        // c = 0 (roots 0 and −b/a), or D = 0
inline constexpr int kResultTwoRoots = 2;       // D > 0

int result_code(Outcome outcome);

// True for the outcomes that computed a discriminant to decide: all but a = 0 and c = 0.
bool decided_by_discriminant(Outcome outcome);

}  // namespace quadratic
