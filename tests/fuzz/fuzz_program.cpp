// Arbitrary bytes as input.txt through one whole run in a scratch directory, with the
// arguments that the input's first byte chooses. A run that solves: a failed read leaves the
// previous output.txt byte for byte; a successful one shows the numbers that the reader read,
// leaves exactly three CR LF lines of the report whose coefficients are those shown and whose
// third line says what the verdict said, and says the report was written exactly after a
// verdict on a discriminant. Arguments of the program's own give the usage or the version,
// any other is named; neither reads or writes a file. Every console line is one of the
// program's texts.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "equation_files.h"
#include "fuzz_support.h"
#include "program.h"
#include "texts.h"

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

// The arguments that an input's first byte chooses, after the program's name, and what they
// ask for: a run that solves, the usage, the version, or the naming of `unknown`.
enum class Answer { kSolve, kUsage, kVersion, kUnknown };

struct Arguments {
    std::vector<const char*> words;
    Answer answer;
    const char* unknown = "";
};

const std::vector<Arguments> kArgumentSets = {
    {{}, Answer::kSolve},
    {{"--"}, Answer::kSolve},
    {{"--help"}, Answer::kUsage},
    {{"-V"}, Answer::kVersion},
    {{"--", "--help"}, Answer::kUnknown, "--help"},
    {{"x"}, Answer::kUnknown, "x"},
    {{"-h", "--"}, Answer::kUsage},
    {{"/?", "nan"}, Answer::kUnknown, "nan"},
};

// Runs the program with its standard output in a file, and returns what it printed.
std::string run_capturing_console(const std::vector<const char*>& arguments, int* status) {
    const std::filesystem::path console_path = fuzz::scratch_directory() / "console";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int console = open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    fuzz::require(saved >= 0 && console >= 0 && dup2(console, STDOUT_FILENO) >= 0, "capturing the console");
    close(console);
    std::vector<const char*> argv = {"quadratic"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    *status = quadratic::run_program(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return test_support::read_file(console_path).value_or("");
}

// "%.2f" of a value as the program shows it: every NaN without a sign.
std::string shown(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text) == "-nan" ? "nan" : text;
}

// The coefficients that the reader reads from input.txt, quietly; false when it fails.
bool read_quietly(double* a, double* b, double* c) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    fuzz::silence_standard_output();
    const bool read = read_coefficients("input.txt", a, b, c) == quadratic::ReadStatus::kOk;
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return read;
}

// The verdict on the console and the report's third line must say the same: the line of the
// result code that the verdict stands for, with the same roots.
void require_report_says_the_verdict(const std::string& verdict, const std::string& roots_line) {
    static const std::regex two_roots = line_pattern("Два корня: # и #");
    static const std::regex one_root = line_pattern("Один корень: #");
    static const std::regex zero_constant = line_pattern("Корни уравнения: x1 = 0 и x2 = #");
    static const std::regex number(kNumber);
    const auto numbers = [](const std::string& line) {
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator();
             ++it) {
            found.push_back(it->str());
        }
        return found;
    };
    const std::vector<std::string> given = numbers(verdict);
    if (std::regex_match(verdict, two_roots)) {
        fuzz::require(roots_line == verdict, "two roots: the report's line is the verdict's");
    } else if (std::regex_match(verdict, one_root)) {
        fuzz::require(
            roots_line == test_support::cp1251("Корни уравнения: x1 = " + given[0] + " и x2 = " + given[0]),
            "one root: the report shows it as both");
    } else if (std::regex_match(verdict, zero_constant)) {
        fuzz::require(roots_line == test_support::cp1251("Корни уравнения: x1 = 0.00 и x2 = " + given[0]),
                      "c = 0: the report shows 0 and -b/a");
    } else {
        fuzz::require(roots_line == test_support::cp1251("Корней нет"), "no roots: the report says so");
    }
}

// A run without arguments, or with "--" alone.
void check_solving_run(int status, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        fuzz::require(is_program_line(line), "every console line is one of the program's texts");
    }
    const std::string report = test_support::read_file("output.txt").value_or("");
    fuzz::require(status == 0 || status == -1, "exit status 0 or -1");
    const bool read = !lines.empty() && std::regex_match(lines[0], coefficients_read());
    double a = 0;
    double b = 0;
    double c = 0;
    fuzz::require(read == read_quietly(&a, &b, &c), "the coefficients are reported exactly when read");
    if (!read) {
        fuzz::require(status == -1, "a failed read exits -1");
        fuzz::require(report == kPreviousReport, "a failed read leaves output.txt as it was");
        return;
    }
    const std::string coefficients = "a = " + shown(a) + ", b = " + shown(b) + ", c = " + shown(c);
    fuzz::require(lines[0] == test_support::cp1251("Коэффициенты успешно считаны: " + coefficients),
                  "the console shows the coefficients read");
    fuzz::require(status == 0, "a run that read and wrote exits 0");
    std::vector<std::string> report_lines;
    fuzz::require(split_lines(report, "\r\n", &report_lines) && report_lines.size() == 3,
                  "output.txt holds exactly three CR LF lines");
    static const std::regex second = line_pattern("Дискриминант D = #");
    fuzz::require(report_lines[0] == test_support::cp1251("Коэффициенты уравнения: " + coefficients),
                  "line 1 is the coefficients read");
    fuzz::require(std::regex_match(report_lines[1], second), "line 2 is the discriminant");
    fuzz::require(lines.size() >= 2, "a verdict follows the coefficients");
    require_report_says_the_verdict(lines[1], report_lines[2]);
    static const std::regex not_quadratic =
        line_pattern("Коэффициент а не может быть равен нулю. Уравнение не является квадратным");
    static const std::regex zero_constant = line_pattern("Корни уравнения: x1 = 0 и x2 = #");
    const bool on_a_discriminant =
        !std::regex_match(lines[1], not_quadratic) && !std::regex_match(lines[1], zero_constant);
    const std::vector<std::string> expected_tail =
        on_a_discriminant ? std::vector<std::string>{test_support::cp1251("Данные успешно записаны в файл!")}
                          : std::vector<std::string>{};
    fuzz::require(std::vector<std::string>(lines.begin() + 2, lines.end()) == expected_tail,
                  "the report is said to be written exactly after a verdict on a discriminant");
}

// A run that answers its arguments: nothing read or written, only the answer.
void check_answering_run(const Arguments& arguments, int status, const std::string& console) {
    fuzz::require(test_support::read_file("output.txt").value_or("") == kPreviousReport,
                  "output.txt untouched");
    fuzz::require(!std::filesystem::exists("null"), "no null made");
    switch (arguments.answer) {
        case Answer::kUsage:
            fuzz::require(status == 0 && console == test_support::cp1251(quadratic::texts::kUsage),
                          "the usage");
            break;
        case Answer::kVersion:
            fuzz::require(status == 0 && console.rfind(test_support::cp1251("quadratic "), 0) == 0,
                          "the version");
            break;
        case Answer::kUnknown:
            fuzz::require(
                status == -1
                    && console
                           == test_support::cp1251(std::string("Неизвестный аргумент: ") + arguments.unknown
                                                   + "\n" + quadratic::texts::kUsageHint),
                "the unknown argument named");
            break;
        case Answer::kSolve:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    console_lines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Into the scratch directory for this input alone: with -jobs, the process that runs the
    // workers writes their logs in the folder it started in.
    const int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fuzz::require(start >= 0 && chdir(fuzz::scratch_directory().c_str()) == 0,
                  "entering the scratch directory");
    std::filesystem::remove("null");
    test_support::write_file("input.txt", fuzz::bytes(data + 1, size - 1));
    test_support::write_file("output.txt", kPreviousReport);
    const Arguments& arguments = kArgumentSets[data[0] % kArgumentSets.size()];
    int status = 0;
    const std::string console = run_capturing_console(arguments.words, &status);

    std::vector<std::string> lines;
    fuzz::require(split_lines(console, "\n", &lines), "the console ends with a whole line");
    if (arguments.answer == Answer::kSolve) {
        check_solving_run(status, lines);
    } else {
        check_answering_run(arguments, status, console);
    }
    fuzz::require(fchdir(start) == 0, "leaving the scratch directory");
    close(start);
    return 0;
}
