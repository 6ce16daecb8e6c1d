// Arbitrary bytes as input.txt through one whole run in a scratch directory: a failed read
// leaves the previous output.txt byte for byte, a successful run leaves exactly three CR LF
// lines of the report, and the console shows only the program's own texts.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "program.h"

namespace {

const std::string kPreviousReport = "previous report\r\n";

// The program's texts in Windows-1251, with numbers as "%.2f" prints any double.
const std::string kNumber = "-?(?:[0-9]+\\.[0-9]{2}|inf|nan)";

std::regex line_pattern(const char* utf8) {
    std::string pattern;
    for (const char ch : test_support::cp1251(utf8)) {
        if (ch == '#') {
            pattern += kNumber;
        } else if (std::string(".()[]{}*+?^$|\\").find(ch) != std::string::npos) {
            pattern += '\\';
            pattern += ch;
        } else {
            pattern += ch;
        }
    }
    return std::regex(pattern);
}

// The coefficient report: the line that says the reading succeeded.
const std::regex& coefficients_read() {
    static const std::regex line = line_pattern("Коэффициенты успешно считаны: a = #, b = #, c = #");
    return line;
}

const std::vector<std::regex>& console_lines() {
    static const std::vector<std::regex> lines = {
        line_pattern("Ошибка, не удалось открыть файл. "),
        line_pattern("Ошибка, файл должен содержать три числовых значения"),
        line_pattern("Ошибка! Файл содержит лишние символы"),
        line_pattern("Ошибка при чтении коэффициентов"),
        coefficients_read(),
        line_pattern("Коэффициент а не может быть равен нулю. Уравнение не является квадратным"),
        line_pattern("Корни уравнения: x1 = 0 и x2 = #"),
        line_pattern("Два корня: # и #"),
        line_pattern("Один корень: #"),
        line_pattern("Корней нет"),
        line_pattern("Уравнение не имеет действительных корней"),
        line_pattern("Данные успешно записаны в файл!"),
        line_pattern("Ошибка записи файла"),
    };
    return lines;
}

bool is_program_line(const std::string& line) {
    for (const std::regex& pattern : console_lines()) {
        if (std::regex_match(line, pattern)) {
            return true;
        }
    }
    return false;
}

// Splits text into lines ending in `end`; false when anything is left after the last one.
bool split_lines(const std::string& text, const std::string& end, std::vector<std::string>* lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find(end, start);
        if (stop == std::string::npos) {
            return false;
        }
        lines->push_back(text.substr(start, stop - start));
        start = stop + end.size();
    }
    return true;
}

// Runs the program with its standard output in a file, and returns what it printed.
std::string run_capturing_console(int* status) {
    const std::filesystem::path console_path = fuzz::scratch_directory() / "console";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int console = open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    fuzz::require(saved >= 0 && console >= 0 && dup2(console, STDOUT_FILENO) >= 0, "capturing the console");
    close(console);
    const char* const arguments[] = {"quadratic"};
    *status = quadratic::run_program(1, arguments);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return test_support::read_file(console_path).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::require(chdir(fuzz::scratch_directory().c_str()) == 0, "entering the scratch directory");
    console_lines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test_support::write_file("input.txt", fuzz::bytes(data, size));
    test_support::write_file("output.txt", kPreviousReport);
    int status = 0;
    const std::string console = run_capturing_console(&status);
    const std::string report = test_support::read_file("output.txt").value_or("");

    std::vector<std::string> lines;
    fuzz::require(split_lines(console, "\n", &lines), "the console ends with a whole line");
    for (const std::string& line : lines) {
        fuzz::require(is_program_line(line), "every console line is one of the program's texts");
    }
    fuzz::require(status == 0 || status == -1, "exit status 0 or -1");
    const bool read = !lines.empty() && std::regex_match(lines[0], coefficients_read());
    if (!read) {
        fuzz::require(status == -1, "a failed read exits -1");
        fuzz::require(report == kPreviousReport, "a failed read leaves output.txt as it was");
        return 0;
    }
    fuzz::require(status == 0, "a run that read and wrote exits 0");
    std::vector<std::string> report_lines;
    fuzz::require(split_lines(report, "\r\n", &report_lines) && report_lines.size() == 3,
                  "output.txt holds exactly three CR LF lines");
    for (const std::string& line : report_lines) {
        fuzz::require(line.find_first_of("\r\n") == std::string::npos, "no stray line ends");
    }
    static const std::regex first = line_pattern("Коэффициенты уравнения: a = #, b = #, c = #");
    static const std::regex second = line_pattern("Дискриминант D = #");
    static const std::regex two_roots = line_pattern("Два корня: # и #");
    static const std::regex both_roots = line_pattern("Корни уравнения: x1 = # и x2 = #");
    static const std::regex no_roots = line_pattern("Корней нет");
    fuzz::require(std::regex_match(report_lines[0], first), "line 1 is the coefficients");
    fuzz::require(std::regex_match(report_lines[1], second), "line 2 is the discriminant");
    fuzz::require(std::regex_match(report_lines[2], two_roots) || std::regex_match(report_lines[2], both_roots)
                      || std::regex_match(report_lines[2], no_roots),
                  "line 3 is the roots");
    return 0;
}
