// Nanoseconds per solve: quadratic::solve against the textbook formula on the same random inputs,
// and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "solver.h"
#include "textbook.h"

namespace {

struct Coefficients {
    double a, b, c;
};

// Equations with two real roots: the solver's longest path.
std::vector<Coefficients> two_root_equations() {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_real_distribution<double> leading(0.1, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < 4096; ++i) {
        const double a = leading(engine);
        const double x1 = root(engine);
        const double x2 = root(engine);
        equations.push_back({a, -a * (x1 + x2), a * x1 * x2});
    }
    return equations;
}

// Coefficients drawn uniformly from [−10, 10]: two roots or none, about evenly.
std::vector<Coefficients> uniform_coefficients() {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    std::vector<Coefficients> equations;
    for (int i = 0; i < 4096; ++i) {
        equations.push_back({coefficient(engine), coefficient(engine), coefficient(engine)});
    }
    return equations;
}

// Coefficients of random sign and mantissa with exponents spread over 2^±1000: the paths for
// coefficients far from 1, where the solver scales.
std::vector<Coefficients> wide_range_coefficients() {
    std::mt19937_64 engine(3);
    std::uniform_int_distribution<int> exponent(-1000, 1000);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    const auto number = [&] {
        const double magnitude = std::ldexp(mantissa(engine), exponent(engine));
        return (engine() & 1) != 0 ? -magnitude : magnitude;
    };
    std::vector<Coefficients> equations;
    for (int i = 0; i < 4096; ++i) {
        equations.push_back({number(), number(), number()});
    }
    return equations;
}

// Two roots a relative 2^−20 to 2^−45 apart: b² and 4ac cancel deeply.
std::vector<Coefficients> near_double_roots() {
    std::mt19937_64 engine(5);
    std::uniform_real_distribution<double> root(-1000.0, 1000.0);
    std::uniform_int_distribution<int> closeness(20, 45);
    std::vector<Coefficients> equations;
    for (int i = 0; i < 4096; ++i) {
        const double x1 = root(engine);
        const double x2 = x1 * (1.0 + std::ldexp(1.0, -closeness(engine)));
        equations.push_back({1.0, -(x1 + x2), x1 * x2});
    }
    return equations;
}

using Solver = quadratic::Solution (*)(double, double, double);

void run(benchmark::State& state, Solver solve, const std::vector<Coefficients>& equations) {
    for (auto _ : state) {
        for (const Coefficients& e : equations) {
            const quadratic::Solution solution = solve(e.a, e.b, e.c);
            benchmark::DoNotOptimize(solution.root1);
            benchmark::DoNotOptimize(solution.root2);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(equations.size()));
    state.counters["ns_per_solve"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<long>(equations.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const std::vector<Coefficients> kTwoRoots = two_root_equations();
const std::vector<Coefficients> kUniform = uniform_coefficients();
const std::vector<Coefficients> kWideRange = wide_range_coefficients();
const std::vector<Coefficients> kNearDoubleRoots = near_double_roots();

// The fastest of the repetitions: what the code costs when the machine's neighbours are quiet.
double fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

BENCHMARK_CAPTURE(run, two_roots/solve, quadratic::solve, kTwoRoots)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, two_roots/textbook, textbook_roots, kTwoRoots)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, uniform/solve, quadratic::solve, kUniform)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, uniform/textbook, textbook_roots, kUniform)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, wide_range/solve, quadratic::solve, kWideRange)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, wide_range/textbook, textbook_roots, kWideRange)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, near_double_roots/solve, quadratic::solve, kNearDoubleRoots)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(run, near_double_roots/textbook, textbook_roots, kNearDoubleRoots)
    ->ComputeStatistics("min", fastest);

// Prints the usual table, then the ratio solve / textbook for each input set.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const auto counter = r.counters.find("ns_per_solve");
            // Interleaved repetitions, so that neither side gets the quieter moments.
            if (counter != r.counters.end() && r.run_type == Run::RT_Aggregate
                && r.aggregate_name == "min") {
                ns_per_solve_[r.run_name.function_name] = counter->second.value * 1e9;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* inputs : {"two_roots", "uniform", "wide_range", "near_double_roots"}) {
            const std::string prefix = std::string("run/") + inputs + "/";
            const double solver = ns_per_solve_[prefix + "solve"];
            const double textbook = ns_per_solve_[prefix + "textbook"];
            if (textbook > 0) {
                std::printf("%s: solve %.2f ns, textbook %.2f ns per solve, ratio %.2f\n",
                            inputs, solver, textbook, solver / textbook);
            }
        }
    }

private:
    std::map<std::string, double> ns_per_solve_;
};

}  // namespace

int main(int argc, char** argv) {
    // Defaults that make the ratio steady; flags on the command line come after and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=60";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char min_time[] = "--benchmark_min_time=0.02";
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates, min_time});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
