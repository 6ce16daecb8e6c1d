/*
 * Solves one equation, prints its verdict, and hands the answer back as an int code and up to
 * three outputs. One Solution drives both the console line and the writes, so the two agree. The
 * outcome selects the format and its arguments separately, so a changed text in verdict needs its
 * case here changed too.
 */
#include "solve_quadratic.h"

#include "platform.h"
#include "texts.h"

namespace quadratic {

void print_verdict(const Solution& solution) {
    const char* line = texts::verdict(solution.outcome);
    switch (solution.outcome) {
        case Outcome::kTwoRoots:
            console_printf(line, solution.root1, solution.root2);
            break;
        case Outcome::kOneRoot:
            console_printf(line, solution.root1);
            break;
        case Outcome::kZeroConstant:
            // The text already holds x1 = 0, so only root2 goes in: 1, −3, 0 prints x2 = 3.00.
            console_printf(line, solution.root2);
            break;
        case Outcome::kNotQuadratic:
        case Outcome::kEveryNumberSolves:
        case Outcome::kPurelyImaginaryRoots:
        case Outcome::kNoRoots:
            console_printf("%s", line);
            break;
    }
}

}  // namespace quadratic

int solve_quadratic(double a, double b, double c, double* D, double* root1, double* root2) {
    using quadratic::Outcome;
    const quadratic::Solution solution = quadratic::solve(a, b, c);
    quadratic::print_verdict(solution);
    if (quadratic::decided_by_discriminant(solution.outcome)) {
        *D = solution.D;
    }
    if (solution.outcome == Outcome::kTwoRoots || solution.outcome == Outcome::kOneRoot
        || solution.outcome == Outcome::kZeroConstant) {
        *root1 = solution.root1;
    }
    if (solution.outcome == Outcome::kTwoRoots || solution.outcome == Outcome::kZeroConstant) {
        *root2 = solution.root2;
    }
    // The code is no count of the outputs written: c = 0 returns 1 although both roots were
    // stored.
    return quadratic::result_code(solution.outcome);
}
