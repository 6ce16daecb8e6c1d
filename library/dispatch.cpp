// The one choice of the code for the processor: its features, probed once; the targets that
// this build holds (targets.h), each a table of entry points; and the one chosen, which every
// call of the library and the program's solve goes through.
#include "dispatch.h"

#include <utility>

#include "quadratic/roots.hpp"
#include "targets.h"

namespace quadratic {
namespace {

#if QUADRATIC_X86_VARIANTS
// What the processor offers beyond the build's target, as bits, kProbed among them once the
// processor has been asked: threads that race to probe store the same bits. (Elsewhere the
// build's target is all there is to run.)
constexpr unsigned kProbed = 1u;
constexpr unsigned kFusedMultiplyAdd = 2u;
constexpr unsigned kAvx2 = 4u;    // with fused multiply-add
constexpr unsigned kAvx512 = 8u;  // AVX-512F and VL, with AVX2
std::atomic<unsigned> probed_features{0};

unsigned probe() {
    __builtin_cpu_init();  // the first call may come from a static initializer that runs before it
    unsigned features = kProbed;
    if (__builtin_cpu_supports("fma")) {
        features |= kFusedMultiplyAdd;
        if (__builtin_cpu_supports("avx2")) {
            features |= kAvx2;
            if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) {
                features |= kAvx512;
            }
        }
    }
    return features;
}

// The features, probed on the first call.
unsigned processor_features() {
    unsigned features = probed_features.load(std::memory_order_relaxed);
    if (features == 0) [[unlikely]] {
        features = probe();
        probed_features.store(features, std::memory_order_relaxed);
    }
    return features;
}
#endif

// One target's entry points: its solver variant (the program's solve and the per-call
// real_roots) and its array variant (the array forms, the float ones, and the per-call
// complex_roots).
struct EntryPoints {
    const SolverVariant* solver;
    const ArrayVariant* arrays;
};

// Each target: its solver variant and its array variant. The base one runs on every processor of
// the build's target; each other needs what its name says.
#if QUADRATIC_FMA_GUARANTEED
constexpr EntryPoints kBase{&kFusedSolver, &kBaseArrays};
#else
constexpr EntryPoints kBase{&kSplitSolver, &kBaseArrays};
#endif
#if QUADRATIC_X86_VARIANTS
constexpr EntryPoints kFma{&kFusedSolver, &kBaseArrays};
constexpr EntryPoints kAvx2Target{&kFusedSolver, &kAvx2Arrays};
#if QUADRATIC_AVX512_SOLVER
constexpr EntryPoints kAvx512Target{&kAvx512Solver, &kAvx512Arrays};
#else
constexpr EntryPoints kAvx512Target{&kFusedSolver, &kAvx512Arrays};
#endif
#endif

// The targets that this processor can run, from the base one up. Returns how many.
int runnable_targets(const EntryPoints* (&targets)[4]) {
    int count = 0;
    targets[count++] = &kBase;
#if QUADRATIC_X86_VARIANTS
    const unsigned features = processor_features();
    if ((features & kFusedMultiplyAdd) != 0) {
        targets[count++] = &kFma;
    }
    if ((features & kAvx2) != 0) {
        targets[count++] = &kAvx2Target;
    }
    if ((features & kAvx512) != 0) {
        targets[count++] = &kAvx512Target;
    }
#endif
    return count;
}

// The target for this processor: the last that it can run.
const EntryPoints& chosen_target() {
    const EntryPoints* targets[4];
    return *targets[runnable_targets(targets) - 1];
}

void choose() {
    const EntryPoints& target = chosen_target();
    chosen.solve.store(target.solver->solve, std::memory_order_relaxed);
    chosen.real_roots.store(target.solver->real_roots, std::memory_order_relaxed);
    chosen.complex_roots.store(target.arrays->complex_roots_one, std::memory_order_relaxed);
    chosen.arrays.store(target.arrays, std::memory_order_relaxed);
}

// The variants of the runnable targets, each once, the chosen one first, after `always`, which
// the tests hold the others against on every processor.
template <class Variant, const Variant* EntryPoints::*member>
int runnable_variants(const Variant& always, Variant (&variants)[3]) {
    const EntryPoints* targets[4];
    const int target_count = runnable_targets(targets);
    int count = 0;
    variants[count++] = always;
    for (int t = 0; t < target_count; ++t) {
        const Variant& variant = *(targets[t]->*member);
        bool listed = false;
        for (int i = 0; i < count; ++i) {
            listed = listed || variants[i].name == variant.name;
        }
        if (!listed) {
            variants[count++] = variant;
        }
    }
    const char* first = (targets[target_count - 1]->*member)->name;
    for (int i = 1; i < count; ++i) {
        if (variants[i].name == first) {
            std::swap(variants[0], variants[i]);
        }
    }
    return count;
}

}  // namespace

ChosenEntryPoints chosen{resolve_solve, resolve_real_roots, resolve_complex_roots, nullptr};

Outcome resolve_solve(double a, double b, double c, double* D, double* root1, double* root2) {
    choose();
    return chosen.solve.load(std::memory_order_relaxed)(a, b, c, D, root1, root2);
}

RealRoots resolve_real_roots(double a, double b, double c) {
    choose();
    return chosen.real_roots.load(std::memory_order_relaxed)(a, b, c);
}

ComplexRoots resolve_complex_roots(double a, double b, double c) {
    choose();
    return chosen.complex_roots.load(std::memory_order_relaxed)(a, b, c);
}

const ArrayVariant& chosen_array_variant() {
    const ArrayVariant* variant = chosen.arrays.load(std::memory_order_relaxed);
    if (variant == nullptr) [[unlikely]] {
        choose();
        variant = chosen.arrays.load(std::memory_order_relaxed);
    }
    return *variant;
}

int runnable_solver_variants(SolverVariant (&variants)[3]) {
    return runnable_variants<SolverVariant, &EntryPoints::solver>(kSplitSolver, variants);
}

int runnable_array_variants(ArrayVariant (&variants)[3]) {
    return runnable_variants<ArrayVariant, &EntryPoints::arrays>(kBaseArrays, variants);
}

}  // namespace quadratic
