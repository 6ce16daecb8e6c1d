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

// The answers: the counts as the caller's ints, and the parts as floats; the bounds' counts and
// sides as floats, as their lanes keep them.
struct SingleRealOut {
    int count[kSingleBlock];
    float x1[kSingleBlock], x2[kSingleBlock];
};

struct SingleComplexOut {
    int count[kSingleBlock];
    float re1[kSingleBlock], im1[kSingleBlock], re2[kSingleBlock], im2[kSingleBlock];
};

struct SingleBoundsOut {
    float count[kSingleBlock], x1[kSingleBlock], side1[kSingleBlock], x2[kSingleBlock], side2[kSingleBlock];
};

// One array variant's loops (root_arrays.cpp builds one set per instruction set).
struct SingleBlockLoops {
    std::size_t (*real)(SingleBlockIn in, SingleRealOut& out, std::size_t m);
    std::size_t (*complex)(SingleBlockIn in, SingleComplexOut& out, std::size_t m);
    std::size_t (*bounds)(SingleBlockIn in, SingleBoundsOut& out, std::size_t m);
};

}  // namespace quadratic
