#include "equation_files.h"

#include <cstdio>
#include <initializer_list>

#include "number_scanner.h"
#include "platform.h"
#include "texts.h"

namespace quadratic {
namespace {

// The three numbers, then nothing but whitespace. Each number is stored as soon as it is read.
// A read error, as distinct from the end of the file, counts as a file that cannot be read.
ReadStatus scan_coefficients(ByteReader* reader, double* a, double* b, double* c) {
    for (double* coefficient : {a, b, c}) {
        if (!scan_number(reader, coefficient)) {
            return reader->failed ? ReadStatus::kCannotOpen : ReadStatus::kTooFewNumbers;
        }
    }
    if (anything_but_whitespace_left(reader)) {
        return reader->failed ? ReadStatus::kCannotOpen : ReadStatus::kExtraCharacters;
    }
    return ReadStatus::kOk;
}

bool write_report_lines(std::FILE* file, double a, double b, double c, double D, double root1, double root2,
                        int result) {
    return file_printf(file, texts::kReportCoefficients, a, b, c)
           && file_printf(file, texts::kReportDiscriminant, D)
           && file_printf(file, texts::report_roots(result), root1, root2);
}

}  // namespace
}  // namespace quadratic

quadratic::ReadStatus read_coefficients(const char* path, double* a, double* b, double* c) {
    using quadratic::ReadStatus;
    // Binary mode: line ends and a Ctrl-Z byte mean the same on every platform (CR is
    // whitespace anyway).
    std::FILE* file = std::fopen(path, "rb");
    ReadStatus status = ReadStatus::kCannotOpen;
    if (file != nullptr) {
        // The reader has a block of its own: a buffer of the C library's would only copy twice.
        std::setvbuf(file, nullptr, _IONBF, 0);
        quadratic::ByteReader reader;
        reader.file = file;
        status = quadratic::scan_coefficients(&reader, a, b, c);
        std::fclose(file);
    }
    if (const char* line = quadratic::texts::read_error(status)) {
        quadratic::console_printf("%s", line);
    }
    return status;
}

quadratic::WriteStatus write_results(const char* path, double a, double b, double c, double D, double root1,
                                     double root2, int result) {
    std::FILE* file = quadratic::open_text_file_for_writing(path);
    bool written = false;
    if (file != nullptr) {
        written = quadratic::write_report_lines(file, a, b, c, D, root1, root2, result);
        // A full disk often shows only when the buffer goes out: flush and look at the error
        // flag before the close, as not every C runtime reports a failed flush from fclose.
        written = std::fflush(file) == 0 && std::ferror(file) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        quadratic::console_printf("%s", quadratic::texts::kWriteFailed);
        return quadratic::WriteStatus::kFailed;
    }
    return quadratic::WriteStatus::kOk;
}
