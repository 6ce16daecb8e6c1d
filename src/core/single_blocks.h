// The float array forms' blocks: the coefficients of up to kSingleBlock equations widened to
// double, and the answers of the vector loops over them (single_loops.h), one per form, which
// each array variant builds with its instruction set (root_arrays.cpp). The lanes' answers are
// floats held in doubles, so that every array that a loop reads or writes holds doubles: GCC
// then makes vector code of each loop for every instruction set, SSE2's included.
#pragma once

#include <cstddef>

#include "compiler.h"

namespace quadratic {

inline constexpr std::size_t kSingleBlock = 128;

struct SingleBlockIn {
    double a[kSingleBlock], b[kSingleBlock], c[kSingleBlock];
};

struct SingleRealOut {
    double count[kSingleBlock], x1[kSingleBlock], x2[kSingleBlock];
};

struct SingleComplexOut {
    double count[kSingleBlock], re1[kSingleBlock], im1[kSingleBlock], re2[kSingleBlock], im2[kSingleBlock];
};

struct SingleBoundsOut {
    double count[kSingleBlock], x1[kSingleBlock], side1[kSingleBlock], x2[kSingleBlock], side2[kSingleBlock];
};

// One array variant's loops (root_arrays.cpp builds one set per instruction set).
struct SingleBlockLoops {
    std::size_t (*real)(const SingleBlockIn& in, SingleRealOut& out, std::size_t m);
    std::size_t (*complex)(const SingleBlockIn& in, SingleComplexOut& out, std::size_t m);
    std::size_t (*bounds)(const SingleBlockIn& in, SingleBoundsOut& out, std::size_t m);
};

}  // namespace quadratic
