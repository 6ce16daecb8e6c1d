// The float array forms' vector loops, one per form, over a block (single_blocks.h): each lane is
// single_lanes.h's, and root_arrays.cpp builds the loops once per array variant, with its
// instruction set, under `#pragma omp simd` as the double forms' loops are.
#pragma once

#include <cstddef>

#include "compiler.h"
#include "single_blocks.h"
#include "single_lanes.h"

namespace quadratic {

// The first step over a block, into the block's estimates.
struct SingleBlockEstimates {
    double kind[kSingleBlock], first[kSingleBlock], second[kSingleBlock];
};

template <bool pair_parts>
QUADRATIC_INLINE void estimate_block(SingleBlockIn in, SingleBlockEstimates& e, std::size_t m) {
#pragma omp simd
    for (std::size_t i = 0; i < m; ++i) {
        const SingleEstimates lane = single_estimates<pair_parts, true>(in.a[i], in.b[i], in.c[i]);
        e.kind[i] = lane.kind;
        e.first[i] = lane.first;
        e.second[i] = lane.second;
    }
}

QUADRATIC_INLINE SingleEstimates estimates_at(const SingleBlockEstimates& e, std::size_t i) {
    return {e.kind[i], e.first[i], e.second[i]};
}

// A lane's answer into the block's arrays, for each form.
QUADRATIC_INLINE void store(SingleRealOut& out, std::size_t i, const SingleRealLane& lane) {
    out.count[i] = static_cast<float>(lane.count);
    out.x1[i] = static_cast<float>(lane.x1);
    out.x2[i] = static_cast<float>(lane.x2);
}

QUADRATIC_INLINE void store(SingleComplexOut& out, std::size_t i, const SingleComplexLane& lane) {
    out.count[i] = static_cast<float>(lane.count);
    out.re1[i] = static_cast<float>(lane.re1);
    out.im1[i] = static_cast<float>(lane.im1);
    out.re2[i] = static_cast<float>(lane.re2);
    out.im2[i] = static_cast<float>(lane.im2);
}

QUADRATIC_INLINE void store(SingleBoundsOut& out, std::size_t i, const SingleBoundsLane& lane) {
    out.count[i] = static_cast<float>(lane.count);
    out.x1[i] = static_cast<float>(lane.x1);
    out.side1[i] = static_cast<float>(lane.side1);
    out.x2[i] = static_cast<float>(lane.x2);
    out.side2[i] = static_cast<float>(lane.side2);
}

// One form over a block: the estimates, then `round` of each (its second step). Returns how many
// lanes it flagged, counted in a double as the lanes' own values are.
template <bool pair_parts, auto round, class Out>
QUADRATIC_INLINE std::size_t solve_single_block(SingleBlockIn in, Out& out, std::size_t m) {
    SingleBlockEstimates e;
    estimate_block<pair_parts>(in, e, m);
    double flagged = 0;
#pragma omp simd reduction(+ : flagged)
    for (std::size_t i = 0; i < m; ++i) {
        const auto lane = round(estimates_at(e, i));
        store(out, i, lane);
        flagged += lane.count == kSingleFlagged ? 1.0 : 0.0;
    }
    return static_cast<std::size_t>(flagged);
}

QUADRATIC_INLINE std::size_t solve_single_real_block(SingleBlockIn in, SingleRealOut& out, std::size_t m) {
    return solve_single_block<false, single_real_rounded<true>>(in, out, m);
}

QUADRATIC_INLINE std::size_t solve_single_complex_block(SingleBlockIn in, SingleComplexOut& out,
                                                        std::size_t m) {
    return solve_single_block<true, single_complex_rounded<true>>(in, out, m);
}

QUADRATIC_INLINE std::size_t solve_single_bounds_block(SingleBlockIn in, SingleBoundsOut& out,
                                                       std::size_t m) {
    return solve_single_block<false, single_bounds_rounded<true>>(in, out, m);
}

}  // namespace quadratic
