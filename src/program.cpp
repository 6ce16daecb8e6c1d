#include "program.h"

#include <limits>

#include "equation_files.h"
#include "platform.h"
#include "solver.h"

int run_program() {
    prepare_console();

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (read_coefficients("input.txt", &a, &b, &c) != kReadOk) {
        console_printf("Ошибка при чтении коэффициентов\n");
        return -1;
    }
    console_printf("Коэффициенты успешно считаны: a = %.2f, b = %.2f, c = %.2f\n", a, b, c);

    // Without an equation there is no discriminant: the report shows NaN for it.
    double D = std::numeric_limits<double>::quiet_NaN();
    double root1 = std::numeric_limits<double>::quiet_NaN();
    double root2 = std::numeric_limits<double>::quiet_NaN();
    const int result = solve_quadratic(a, b, c, &D, &root1, &root2);
    complete_report_values(a, b, c, result, &D, &root1, &root2);

    if (write_results("output.txt", a, b, c, D, root1, root2, result) != kWriteOk) {
        return -1;
    }
    if (computes_discriminant(a, b, c)) {
        console_printf("Данные успешно записаны в файл!\n");
    }
    return 0;
}
