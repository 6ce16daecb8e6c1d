// The float array forms' blocks: the coefficients of up to kSingleBlock equations, and the answers
// of the vector loops over them (single_loops.h), one per form, which each array variant builds
// with its instruction set (root_arrays.cpp). The loops read and write floats and compute in
// double.
#pragma once

#include <cstddef>

#include "compiler.h"

namespace quadratic {

inline constexpr std::size_t kSingleBlock = 128;

// The block's coefficients: the caller's own arrays where they are contiguous, or copies.
struct SingleBlockIn {
    const float* a;
    const float* b;
    const float* c;
};

// Where the real and complex forms' loops write their answers: the counts as the caller's ints,
// the parts as floats, the complex roots as (re, im) pairs. These are the caller's own contiguous
// arrays where they overlap no coefficient of the block, or a block's arrays (below).
struct SingleRealAnswers {
    int* count;
    float* x1;
    float* x2;
};

struct SingleComplexAnswers {
    int* count;
    float* z1;
    float* z2;
};

// A block's arrays for the answers.
struct SingleRealBlock {
    int count[kSingleBlock];
    float x1[kSingleBlock], x2[kSingleBlock];
    SingleRealAnswers answers() { return {count, x1, x2}; }
};

struct SingleComplexBlock {
    int count[kSingleBlock];
    float z1[2 * kSingleBlock], z2[2 * kSingleBlock];
    SingleComplexAnswers answers() { return {count, z1, z2}; }
};

// The bounds' answers, their counts and sides as floats, as their lanes keep them.
struct SingleBoundsOut {
    float count[kSingleBlock], x1[kSingleBlock], side1[kSingleBlock], x2[kSingleBlock], side2[kSingleBlock];
};

// One array variant's loops (root_arrays.cpp builds one set per instruction set).
struct SingleBlockLoops {
    std::size_t (*real)(SingleBlockIn in, SingleRealAnswers out, std::size_t m);
    std::size_t (*complex)(SingleBlockIn in, SingleComplexAnswers out, std::size_t m);
    std::size_t (*bounds)(SingleBlockIn in, SingleBoundsOut& out, std::size_t m);
};

}  // namespace quadratic
