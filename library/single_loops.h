// The float array forms' vector loops, one per form, over a block (single_blocks.h): the real and
// complex forms' lanes are single_array_lanes.h's, the bounds' single_lanes.h's, and
// root_arrays.cpp builds the loops once per array variant, with its instruction set, under
// `#pragma omp simd` as the double forms' loops are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler.h"
#include "single_blocks.h"
#include "single_array_lanes.h"
#include "single_lanes.h"

namespace quadratic {

// The first step over a block, into the block's estimates: the real and complex forms' and the
// bounds'.
struct SingleBlockEstimates {
    std::int32_t d_upper[kSingleBlock];
    double first[kSingleBlock], second[kSingleBlock];
};

struct SingleBoundsEstimates {
    double kind[kSingleBlock], first[kSingleBlock], second[kSingleBlock];
};

template <bool pair_parts>
QUADRATIC_INLINE void estimate_block(SingleBlockIn in, SingleBlockEstimates& e, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const SingleArrayEstimates lane = single_array_estimates<pair_parts>(in.a[i], in.b[i], in.c[i]);
        e.d_upper[i] = lane.d_upper;
        e.first[i] = lane.first;
        e.second[i] = lane.second;
    }
}

QUADRATIC_INLINE void estimate_block(SingleBlockIn in, SingleBoundsEstimates& e, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const SingleEstimates lane = single_estimates<true>(in.a[i], in.b[i], in.c[i]);
        e.kind[i] = lane.kind;
        e.first[i] = lane.first;
        e.second[i] = lane.second;
    }
}

QUADRATIC_INLINE SingleArrayEstimates estimates_at(const SingleBlockEstimates& e, std::size_t i) {
    return {e.d_upper[i], e.first[i], e.second[i]};
}

QUADRATIC_INLINE SingleEstimates estimates_at(const SingleBoundsEstimates& e, std::size_t i) {
    return {e.kind[i], e.first[i], e.second[i]};
}

// A lane's answer into the answers' arrays, for each form, and whether the lane is flagged (1) or
// not (0), in the type of the lane's count; the exact path stores its answers with them too. The real and complex forms take the answer by value:
// bound to a reference, it kept GCC from vectorizing the loop (it stored the answer to memory).
QUADRATIC_INLINE int store(SingleRealAnswers out, std::size_t i, SingleRealAnswer lane) {
    out.count[i] = lane.count;
    out.x1[i] = lane.x1;
    out.x2[i] = lane.x2;
    return lane.count == kSingleFlaggedCount ? 1 : 0;
}

QUADRATIC_INLINE int store(SingleComplexAnswers out, std::size_t i, SingleComplexAnswer lane) {
    out.count[i] = lane.count;
    out.z1[2 * i] = lane.re1;
    out.z1[2 * i + 1] = lane.im1;
    out.z2[2 * i] = lane.re2;
    out.z2[2 * i + 1] = lane.im2;
    return lane.count == kSingleFlaggedCount ? 1 : 0;
}

QUADRATIC_INLINE double store(SingleBoundsOut& out, std::size_t i, const SingleBoundsLane& lane) {
    out.count[i] = static_cast<float>(lane.count);
    out.x1[i] = static_cast<float>(lane.x1);
    out.side1[i] = static_cast<float>(lane.side1);
    out.x2[i] = static_cast<float>(lane.x2);
    out.side2[i] = static_cast<float>(lane.side2);
    return lane.count == kSingleFlagged ? 1.0 : 0.0;
}

// The second step over a block: `round` of each lane's estimates, into `out` (the caller's arrays
// or the block's). Returns how many lanes it flagged.
template <auto round, class Answers>
QUADRATIC_INLINE std::size_t round_block(SingleBlockIn in, const SingleBlockEstimates& e, Answers out,
                                         std::size_t m) {
    int flagged = 0;
#pragma omp simd reduction(+ : flagged)
    for (std::size_t i = 0; i < m; ++i) {
        flagged += store(out, i, round(estimates_at(e, i), in.b[i], in.c[i]));
    }
    return static_cast<std::size_t>(flagged);
}

QUADRATIC_INLINE std::size_t solve_single_real_block(SingleBlockIn in, SingleRealAnswers out, std::size_t m) {
    SingleBlockEstimates e;
    estimate_block<false>(in, e, m);
    return round_block<single_real_answer>(in, e, out, m);
}

QUADRATIC_INLINE std::size_t solve_single_complex_block(SingleBlockIn in, SingleComplexAnswers out,
                                                        std::size_t m) {
    SingleBlockEstimates e;
    estimate_block<true>(in, e, m);
    return round_block<single_complex_answer>(in, e, out, m);
}

QUADRATIC_INLINE std::size_t solve_single_bounds_block(SingleBlockIn in, SingleBoundsOut& out,
                                                       std::size_t m) {
    SingleBoundsEstimates e;
    estimate_block(in, e, m);
    double flagged = 0;
#pragma omp simd reduction(+ : flagged)
    for (std::size_t i = 0; i < m; ++i) {
        flagged += store(out, i, single_bounds_rounded<true>(estimates_at(e, i)));
    }
    return static_cast<std::size_t>(flagged);
}

}  // namespace quadratic
