// The textbook formula over arrays of equations, the yardstick for the array forms' speed: built
// with -O3 -march=native -fno-math-errno -fno-trapping-math in its own unit, so that the compiler
// vectorizes every loop for this very processor (without -fno-trapping-math GCC leaves the
// complex loop scalar on AVX2, for the selects after its divisions), and answering as the array
// forms do (a count, and the roots). Its answers are whatever the formula rounds to: it neither
// scales nor checks. The float loops compute in float throughout, as a float32 user writes them.
#pragma once

#include <cstddef>

// x1 = (−b − √d)/(2a), x2 = (−b + √d)/(2a) and count 2 where d = b² − 4ac > 0; one root where
// d = 0; NaN and count 0 otherwise.
void textbook_real_loop(std::size_t n, const double* a, const double* b, const double* c, int* count,
                        double* x1, double* x2);

// The same, and where d < 0 the pair −b/(2a) ∓ i·√−d/(2a), as (re, im) pairs.
void textbook_complex_loop(std::size_t n, const double* a, const double* b, const double* c, int* count,
                           double* z1, double* z2);

// The same in float.
void textbook_real_loop(std::size_t n, const float* a, const float* b, const float* c, int* count, float* x1,
                        float* x2);
void textbook_complex_loop(std::size_t n, const float* a, const float* b, const float* c, int* count,
                           float* z1, float* z2);
