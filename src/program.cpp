#include "program.h"

#include "equation_files.h"
#include "platform.h"
#include "solver.h"
#include "texts.h"
#include "verdict.h"

namespace quadratic {

int run_program() {
    prepare_console();

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (read_coefficients("input.txt", &a, &b, &c) != ReadStatus::kOk) {
        console_printf("%s", texts::kReadFailed);
        return -1;
    }
    console_printf(texts::kCoefficientsRead, a, b, c);

    const Solution solution = solve(a, b, c);
    print_verdict(solution);
    if (write_results("output.txt", a, b, c, solution.D, solution.root1, solution.root2,
                      result_code(solution.outcome))
        != WriteStatus::kOk) {
        return -1;
    }
    // Said only once the report is safely written, and only for the equations that had a
    // discriminant to decide.
    if (decided_by_discriminant(solution.outcome)) {
        console_printf("%s", texts::kReportWritten);
    }
    return 0;
}

}  // namespace quadratic
