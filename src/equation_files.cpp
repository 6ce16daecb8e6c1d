#include "equation_files.h"

#include <cstdio>

#include "platform.h"
#include "solver.h"

namespace {

int scan_coefficients(std::FILE* file, double* a, double* b, double* c) {
    if (std::fscanf(file, "%lf %lf %lf", a, b, c) != 3) {
        console_printf("Ошибка, файл должен содержать три числовых значения\n");
        return kReadTooFewNumbers;
    }
    char extra = '\0';
    if (std::fscanf(file, " %c", &extra) == 1) {
        console_printf("Ошибка! Файл содержит лишние символы\n");
        return kReadExtraCharacters;
    }
    return kReadOk;
}

bool write_report_lines(std::FILE* file, double a, double b, double c, double D, double root1,
                        double root2, int result) {
    if (!file_printf(file, "Коэффициенты уравнения: a = %.2f, b = %.2f, c = %.2f\n", a, b, c)
        || !file_printf(file, "Дискриминант D = %.2f\n", D)) {
        return false;
    }
    if (result == kResultTwoRoots) {
        return file_printf(file, "Два корня: %.2f и %.2f\n", root1, root2);
    }
    if (result == kResultOneRoot) {
        return file_printf(file, "Корни уравнения: x1 = %.2f и x2 = %.2f\n", root1, root2);
    }
    return file_printf(file, "Корней нет\n");
}

}  // namespace

int read_coefficients(const char* path, double* a, double* b, double* c) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        console_printf("Ошибка, не удалось открыть файл. \n");
        return kReadCannotOpen;
    }
    const int status = scan_coefficients(file, a, b, c);
    std::fclose(file);
    return status;
}

int write_results(const char* path, double a, double b, double c, double D, double root1,
                  double root2, int result) {
    std::FILE* file = open_text_file_for_writing(path);
    bool written = false;
    if (file != nullptr) {
        written = write_report_lines(file, a, b, c, D, root1, root2, result);
        // The close flushes the buffer, so a full disk often shows only here.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        console_printf("Ошибка записи файла\n");
        return kWriteFailed;
    }
    return kWriteOk;
}
