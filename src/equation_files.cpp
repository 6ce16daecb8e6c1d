#include "equation_files.h"

#include <cstdio>
#include <initializer_list>

#include "number_scanner.h"
#include "platform.h"
#include "solver.h"

namespace {

// The three numbers, then nothing but whitespace. Each number is stored as soon as it is read.
int scan_coefficients(ByteReader* reader, double* a, double* b, double* c) {
    for (double* coefficient : {a, b, c}) {
        if (scan_number(reader, coefficient) != ScanResult::kNumber) {
            return reader->failed ? kReadCannotOpen : kReadTooFewNumbers;
        }
    }
    if (anything_but_whitespace_left(reader)) {
        return reader->failed ? kReadCannotOpen : kReadExtraCharacters;
    }
    return kReadOk;
}

void print_read_error(int status) {
    switch (status) {
        case kReadCannotOpen:
            console_printf("Ошибка, не удалось открыть файл. \n");
            break;
        case kReadTooFewNumbers:
            console_printf("Ошибка, файл должен содержать три числовых значения\n");
            break;
        case kReadExtraCharacters:
            console_printf("Ошибка! Файл содержит лишние символы\n");
            break;
        default:
            break;
    }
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
    // Binary mode: line ends and a Ctrl-Z byte mean the same on every platform (CR is
    // whitespace anyway).
    std::FILE* file = std::fopen(path, "rb");
    int status = kReadCannotOpen;
    if (file != nullptr) {
        // The reader has a block of its own: a buffer of the C library's would only copy twice.
        std::setvbuf(file, nullptr, _IONBF, 0);
        ByteReader reader;
        reader.file = file;
        status = scan_coefficients(&reader, a, b, c);
        std::fclose(file);
    }
    print_read_error(status);
    return status;
}

int write_results(const char* path, double a, double b, double c, double D, double root1,
                  double root2, int result) {
    std::FILE* file = open_text_file_for_writing(path);
    bool written = false;
    if (file != nullptr) {
        written = write_report_lines(file, a, b, c, D, root1, root2, result);
        // A full disk often shows only when the buffer goes out: flush and look at the error
        // flag before the close, as not every C runtime reports a failed flush from fclose.
        written = std::fflush(file) == 0 && std::ferror(file) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        console_printf("Ошибка записи файла\n");
        return kWriteFailed;
    }
    return kWriteOk;
}
