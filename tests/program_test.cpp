// The whole program, run as a user runs it: in a directory of its own with an input.txt, its
// console, exit status, output.txt and null checked byte for byte.
//
// QUADRATIC_EXE names the program to run (the build's own by default), QUADRATIC_LAUNCHER a
// command to run it through (such as wine), and QUADRATIC_CONSOLE_CRLF=1 says that its console
// lines end CR LF, as on Windows (see test_support.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace {

using test_support::cp1251;
using test_support::crlf;
using test_support::read_file;
using test_support::ScratchDirectory;
using test_support::write_file;

enum class Setup {
    kPreviousReport,     // output.txt holds an earlier report
    kReadOnlyReport,     // ... and may not be written (the program runs unprivileged)
    kOutputIsDirectory,  // a directory stands where output.txt goes
    kOutputIsFullDisk,   // output.txt is a link to /dev/full
    kInputIsDirectory,   // a directory stands where input.txt goes; output.txt as before
    kNullIsFifo,         // a FIFO, with no reader, stands where null goes; output.txt as before
    kNullIsLink,         // null is a link to a file of notes; output.txt as before
    kNoNull,             // no null yet; output.txt as before (the run must create neither)
};

constexpr std::string_view kNotes = "notes\n";

struct ProgramCase {
    const char* name;
    std::optional<std::string_view> input;  // nullopt: no input.txt
    Setup setup;
    std::string console;  // UTF-8, lines ending LF
    int exit_status;
    std::optional<std::string_view> report;   // UTF-8; nullopt: output.txt must be left as it was
    std::vector<std::string> arguments = {};  // on the command line
};

void PrintTo(const ProgramCase& p, std::ostream* os) { *os << p.name; }

constexpr std::string_view kPreviousReport = "previous report\r\n";

std::vector<std::string> program_command() { return test_support::program_command(QUADRATIC_EXE); }

// Makes output.txt read-only and readies the directory for a run as nobody, who may not be able
// to reach the build (a clone inside a private home folder, say): the program is copied into
// the directory. Returns the command to run, or nothing with the reason filled in.
std::optional<std::vector<std::string>> prepare_read_only_run(const ScratchDirectory& dir,
                                                              test_support::RunOptions* options,
                                                              std::string* skip_reason) {
    std::vector<std::string> command = program_command();
    namespace fs = std::filesystem;
    write_file(dir / "output.txt", kPreviousReport);
    fs::permissions(dir / "output.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (geteuid() != 0) {
        return command;  // the file's permissions bite us already
    }
    if (test_support::has_launcher()) {
        *skip_reason = "a launcher cannot be run as another user here, and root may write any file";
        return std::nullopt;
    }
    options->run_as = test_support::unprivileged_user();
    if (!options->run_as) {
        *skip_reason = "this system has no user nobody to run the program as";
        return std::nullopt;
    }
    const fs::path copy = dir / "quadratic";
    fs::copy_file(command.back(), copy);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                              | fs::perms::others_read | fs::perms::others_exec);
    // Whoever runs the program may enter the directory and empty null.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir / "null", fs::perms::all);
    command.back() = copy.string();
    return command;
}

class Program : public testing::TestWithParam<ProgramCase> {};

TEST_P(Program, RunsAsTheUserExpects) {
    const ProgramCase& p = GetParam();
    ScratchDirectory dir;
    if (p.input) {
        write_file(dir / "input.txt", *p.input);
    }
    if (p.setup != Setup::kNoNull) {
        write_file(dir / "null", "stale text\n");
    }
    std::vector<std::string> command = program_command();
    test_support::RunOptions options;
    switch (p.setup) {
        case Setup::kPreviousReport:
            write_file(dir / "output.txt", kPreviousReport);
            break;
        case Setup::kReadOnlyReport: {
            std::string skip_reason;
            auto read_only_command = prepare_read_only_run(dir, &options, &skip_reason);
            if (!read_only_command) {
                GTEST_SKIP() << skip_reason;
            }
            command = *read_only_command;
            break;
        }
        case Setup::kOutputIsDirectory:
            std::filesystem::create_directory(dir / "output.txt");
            break;
        case Setup::kOutputIsFullDisk:
            std::filesystem::create_symlink("/dev/full", dir / "output.txt");
            break;
        case Setup::kInputIsDirectory:
            std::filesystem::create_directory(dir / "input.txt");
            write_file(dir / "output.txt", kPreviousReport);
            break;
        case Setup::kNullIsFifo:
            std::filesystem::remove(dir / "null");
            ASSERT_EQ(mkfifo((dir / "null").c_str(), 0600), 0);
            write_file(dir / "output.txt", kPreviousReport);
            break;
        case Setup::kNoNull:
            write_file(dir / "output.txt", kPreviousReport);
            break;
        case Setup::kNullIsLink:
            if (test_support::has_launcher()) {
                GTEST_SKIP() << "Wine follows a Unix link where Windows would meet none";
            }
            std::filesystem::remove(dir / "null");
            write_file(dir / "notes.txt", kNotes);
            std::filesystem::create_symlink("notes.txt", dir / "null");
            write_file(dir / "output.txt", kPreviousReport);
            break;
    }

    command.insert(command.end(), p.arguments.begin(), p.arguments.end());
    const test_support::ProcessResult run = test_support::run_process(command, dir.path(), options);

    EXPECT_EQ(run.out, test_support::expected_console(p.console));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, p.exit_status);
    if (p.setup == Setup::kNullIsFifo) {
        EXPECT_TRUE(std::filesystem::is_fifo(dir / "null")) << "a FIFO named null is left alone";
    } else if (p.setup == Setup::kNoNull) {
        EXPECT_FALSE(std::filesystem::exists(dir / "null")) << "no null may be created";
    } else if (p.setup == Setup::kNullIsLink) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "null")) << "a link named null is left alone";
        EXPECT_EQ(read_file(dir / "notes.txt"), std::string(kNotes)) << "and so is what it links to";
    } else {
        EXPECT_EQ(read_file(dir / "null"), "") << "null must exist and be empty";
    }
    if (p.setup != Setup::kOutputIsDirectory && p.setup != Setup::kOutputIsFullDisk) {
        EXPECT_EQ(read_file(dir / "output.txt"),
                  p.report ? crlf(cp1251(*p.report)) : std::string(kPreviousReport));
    }
}

constexpr int kFailed = 255;  // −1 as a POSIX shell sees it

#define READ_FAILURE(line) line "Ошибка при чтении коэффициентов\n"
#define REPORT(a, b, c) "Коэффициенты успешно считаны: a = " a ", b = " b ", c = " c "\n"
#define FILE_HEAD(a, b, c, d) \
    "Коэффициенты уравнения: a = " a ", b = " b ", c = " c "\nДискриминант D = " d "\n"
#define SAVED "Данные успешно записаны в файл!\n"
#define USAGE \
    "Использование: quadratic [--]\n" \
    "           или quadratic --help | -h | /?\n" \
    "           или quadratic --version | -V\n" \
    "Решает квадратное уравнение a*x^2 + b*x + c = 0. Читает три числа a, b и c\n" \
    "из файла input.txt в текущей папке и записывает отчёт из трёх строк в файл\n" \
    "output.txt там же.\n" \
    "Код завершения: 0, если коэффициенты прочитаны и отчёт записан; -1 (оболочка\n" \
    "Linux показывает 255), если input.txt не прочитан, отчёт не записан или\n" \
    "аргумент неизвестен.\n" \
    "  --help, -h, /?    эта справка\n" \
    "  --version, -V     версия программы\n" \
    "  --                конец параметров: quadratic -- работает как без аргументов\n"
#define VERSION \
    "quadratic " QUADRATIC_VERSION_TEXT \
    "\n" \
    "Copyright (c) 2026 The quadratic developers\n" \
    "Лицензия MIT: это свободная программа, её можно изменять и распространять.\n" \
    "Никаких гарантий нет.\n"
#define USAGE_HINT "Справка: quadratic --help\n"
#define NOT_QUADRATIC "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n"

// 2^53 + 1, halfway between two doubles, and a nonzero digit 800 places on: it must round up.
// −1.7·10^308 as "%.2f" shows it.
#define MINUS_1_7E308 \
    "-16999999999999999388307957886599817433334607430407587450277311919353772917816056586433009178758470" \
    "7988572262467983188919169916105593357174268369962062473635296474636515660464935663040684957844303524" \
    "367815028553272712298986386310828644513212353921123253311675499856875650512437415429217994623324794" \
    "855339589632.00"

// Longer than any line the program formats, Cyrillic and all.
const std::string kLongArgument = [] {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "ёж-";
    }
    return text;
}();

const std::string kFourByteCharacters = [] {
    std::string text;
    for (int i = 0; i < 700; ++i) {
        text += "😀";
    }
    return text;
}();

// Cut into pieces of whole characters: the one-byte "x" puts every cut right before a lead byte.
const std::string kLongArgumentAfterOneByte = [] {
    std::string text = "x";
    for (int i = 0; i < 700; ++i) {
        text += "Ж";
    }
    return text;
}();

const std::string kLongNumber = "9007199254740993." + std::string(800, '0') + "1 1 0";

// clang-format off
const ProgramCase kCases[] = {
    // Reading fails: the reader's line, the reading error, exit −1, output.txt untouched.
    {"NoInputFile", std::nullopt, Setup::kPreviousReport,
     READ_FAILURE("Ошибка, не удалось открыть файл. \n"), kFailed, std::nullopt},
    {"EmptyInput", "", Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"TwoNumbers", "1 2\n", Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"DecimalComma", "1,5 2 3\n", Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"ByteOrderMark", "\xEF\xBB\xBF" "1 -3 2\n", Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"FourNumbers", "1 2 3 4\n", Setup::kPreviousReport,
     READ_FAILURE("Ошибка! Файл содержит лишние символы\n"), kFailed, std::nullopt},
    {"LetterAfterNumber", "1 2 3x\n", Setup::kPreviousReport,
     READ_FAILURE("Ошибка! Файл содержит лишние символы\n"), kFailed, std::nullopt},
    {"NulBetweenNumbers", std::string_view("1 2\0 3", 6), Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"NulAfterNumbers", std::string_view("1 2 3\0", 6), Setup::kPreviousReport,
     READ_FAILURE("Ошибка! Файл содержит лишние символы\n"), kFailed, std::nullopt},
    {"UndefinedWindows1251Byte", "\x98 1 2 3", Setup::kPreviousReport,
     READ_FAILURE("Ошибка, файл должен содержать три числовых значения\n"), kFailed, std::nullopt},
    {"BrokenUtf8AfterNumbers", "1 2 3 \xC3\x28", Setup::kPreviousReport,
     READ_FAILURE("Ошибка! Файл содержит лишние символы\n"), kFailed, std::nullopt},
    {"CtrlZAfterNumbers", "1 2 3\x1A", Setup::kPreviousReport,
     READ_FAILURE("Ошибка! Файл содержит лишние символы\n"), kFailed, std::nullopt},
    {"InputIsDirectory", std::nullopt, Setup::kInputIsDirectory,
     READ_FAILURE("Ошибка, не удалось открыть файл. \n"), kFailed, std::nullopt},

    // Two roots; the layouts of the input that mean the same numbers.
    {"TwoRoots", "1 -3 2\n", Setup::kPreviousReport,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"},
    {"SignEndsNumber", "1-3 2", Setup::kPreviousReport,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"},
    {"OnePerLineWindowsEnds", "  1\r\n-3\r\n\t2\r\n\r\n", Setup::kPreviousReport,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"},
    {"TwoRootsNegativeLeading", "-1 -3 -2", Setup::kPreviousReport,
     REPORT("-1.00", "-3.00", "-2.00") "Два корня: -2.00 и -1.00\n" SAVED, 0,
     FILE_HEAD("-1.00", "-3.00", "-2.00", "1.00") "Два корня: -2.00 и -1.00\n"},

    // Every notation of the C library converts alike on every platform.
    {"HexadecimalCoefficients", "0x1.8p1 -0x1p2 1", Setup::kPreviousReport,
     REPORT("3.00", "-4.00", "1.00") "Два корня: 1.00 и 0.33\n" SAVED, 0,
     FILE_HEAD("3.00", "-4.00", "1.00", "4.00") "Два корня: 1.00 и 0.33\n"},
    {"LongNumberRoundsAsWritten", kLongNumber, Setup::kPreviousReport,
     REPORT("9007199254740994.00", "1.00", "0.00") "Корни уравнения: x1 = 0 и x2 = -0.00\n", 0,
     FILE_HEAD("9007199254740994.00", "1.00", "0.00", "1.00") "Корни уравнения: x1 = 0.00 и x2 = -0.00\n"},

    // The longest numbers "%.2f" makes: three of them fit a line of the report.
    {"LongestNumbersFitTheReport", "-1.7e308 -1.7e308 -1.7e308", Setup::kPreviousReport,
     REPORT(MINUS_1_7E308, MINUS_1_7E308, MINUS_1_7E308) "Корней нет\n" SAVED, 0,
     FILE_HEAD(MINUS_1_7E308, MINUS_1_7E308, MINUS_1_7E308, "-inf") "Корней нет\n"},

    // One root: the double root stands as both x1 and x2 in the file.
    {"DoubleRoot", "1 2 1", Setup::kPreviousReport,
     REPORT("1.00", "2.00", "1.00") "Один корень: -1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "2.00", "1.00", "0.00") "Корни уравнения: x1 = -1.00 и x2 = -1.00\n"},
    // c = 0: roots 0 and −b/a, no discriminant computed, no success line; the file shows b·b.
    {"ZeroConstant", "2 4 0", Setup::kPreviousReport,
     REPORT("2.00", "4.00", "0.00") "Корни уравнения: x1 = 0 и x2 = -2.00\n", 0,
     FILE_HEAD("2.00", "4.00", "0.00", "16.00") "Корни уравнения: x1 = 0.00 и x2 = -2.00\n"},
    {"NoRoots", "1 1 1", Setup::kPreviousReport,
     REPORT("1.00", "1.00", "1.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("1.00", "1.00", "1.00", "-3.00") "Корней нет\n"},

    // a = 0 is no quadratic equation, yet the file is written; no discriminant exists.
    {"ZeroLeading", "0 1 2", Setup::kPreviousReport,
     REPORT("0.00", "1.00", "2.00") NOT_QUADRATIC, 0,
     FILE_HEAD("0.00", "1.00", "2.00", "nan") "Корней нет\n"},
    {"NegativeZeroLeading", "-0.0 1 2", Setup::kPreviousReport,
     REPORT("-0.00", "1.00", "2.00") NOT_QUADRATIC, 0,
     FILE_HEAD("-0.00", "1.00", "2.00", "nan") "Корней нет\n"},

    // b = 0, solved through D = −4ac.
    {"NoLinearTermTwoRoots", "1 0 -4", Setup::kPreviousReport,
     REPORT("1.00", "0.00", "-4.00") "Два корня: 2.00 и -2.00\n" SAVED, 0,
     FILE_HEAD("1.00", "0.00", "-4.00", "16.00") "Два корня: 2.00 и -2.00\n"},
    {"NoLinearTermDoubleZero", "-1 0 0", Setup::kPreviousReport,
     REPORT("-1.00", "0.00", "0.00") "Один корень: 0.00\n" SAVED, 0,
     FILE_HEAD("-1.00", "0.00", "0.00", "0.00") "Корни уравнения: x1 = 0.00 и x2 = 0.00\n"},
    {"NoLinearTermNoRealRoots", "1 0 4", Setup::kPreviousReport,
     REPORT("1.00", "0.00", "4.00") "Уравнение не имеет действительных корней\n" SAVED, 0,
     FILE_HEAD("1.00", "0.00", "4.00", "-16.00") "Корней нет\n"},

    // Values that are no finite numbers follow IEEE arithmetic.
    {"NaNLeading", "nan 1 1", Setup::kPreviousReport,
     REPORT("nan", "1.00", "1.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("nan", "1.00", "1.00", "nan") "Корней нет\n"},
    {"InfiniteLeading", "inf 1 1", Setup::kPreviousReport,
     REPORT("inf", "1.00", "1.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("inf", "1.00", "1.00", "-inf") "Корней нет\n"},
    // A NaN prints as "nan" whatever its sign, on every platform.
    {"NegativeNaNLeading", "-nan 2 3", Setup::kPreviousReport,
     REPORT("nan", "2.00", "3.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("nan", "2.00", "3.00", "nan") "Корней нет\n"},
    {"InfiniteLinearRootIsNaN", "1 inf 1", Setup::kPreviousReport,
     REPORT("1.00", "inf", "1.00") "Два корня: nan и -inf\n" SAVED, 0,
     FILE_HEAD("1.00", "inf", "1.00", "inf") "Два корня: nan и -inf\n"},
    {"InfinitiesCancelInDiscriminant", "inf -inf 1", Setup::kPreviousReport,
     REPORT("inf", "-inf", "1.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("inf", "-inf", "1.00", "nan") "Корней нет\n"},
    // b = 0 with a NaN discriminant has no answer of its own: no roots, like any other NaN.
    {"NoLinearTermNaNConstant", "1 0 nan", Setup::kPreviousReport,
     REPORT("1.00", "0.00", "nan") "Корней нет\n" SAVED, 0,
     FILE_HEAD("1.00", "0.00", "nan", "nan") "Корней нет\n"},
    {"NoLinearTermNaNLeading", "nan 0 1", Setup::kPreviousReport,
     REPORT("nan", "0.00", "1.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("nan", "0.00", "1.00", "nan") "Корней нет\n"},
    {"NoLinearTermInfiniteTimesZero", "inf 0 0", Setup::kPreviousReport,
     REPORT("inf", "0.00", "0.00") "Корней нет\n" SAVED, 0,
     FILE_HEAD("inf", "0.00", "0.00", "nan") "Корней нет\n"},

    // Whatever stands where null goes, the run goes on.
    {"NullIsFifo", "1 -3 2", Setup::kNullIsFifo,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"},

    {"NullIsLink", "1 -3 2", Setup::kNullIsLink,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"},

    // Arguments ask for the usage or the version, or are not the program's: no file is read,
    // made or changed.
    {"Help", "2 0 -8", Setup::kNoNull, USAGE, 0, std::nullopt, {"--help"}},
    {"ShortHelp", "2 0 -8", Setup::kNoNull, USAGE, 0, std::nullopt, {"-h"}},
    {"WindowsHelp", "2 0 -8", Setup::kNoNull, USAGE, 0, std::nullopt, {"/?"}},
    {"Version", "2 0 -8", Setup::kNoNull, VERSION, 0, std::nullopt, {"--version"}},
    {"ShortVersion", "2 0 -8", Setup::kNoNull, VERSION, 0, std::nullopt, {"-V"}},
    {"UnknownArgument", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: --frobnicate\n" USAGE_HINT, kFailed,
     std::nullopt, {"--frobnicate"}},
    {"UnknownAfterHelp", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: notes.txt\n" USAGE_HINT, kFailed,
     std::nullopt, {"--help", "notes.txt"}},
    // An argument is named as it was given: Cyrillic on every platform, -nan not made a number's
    // "nan", and any length whole, with its line end.
    {"CyrillicArgument", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: задача\n" USAGE_HINT, kFailed,
     std::nullopt, {"задача"}},
    // Where the console takes Windows-1251 bytes, a character that the code page lacks is a "?".
    {"ArgumentBeyondWindows1251", "2 0 -8", Setup::kNoNull,
     "Неизвестный аргумент: Gr??e №€ ??\n" USAGE_HINT, kFailed, std::nullopt, {"Grüße №€ 日本"}},
    {"NaNLikeArgument", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: -nan\n" USAGE_HINT, kFailed,
     std::nullopt, {"-nan"}},
    {"LongArgument", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: " + kLongArgument + "\n" USAGE_HINT,
     kFailed, std::nullopt, {kLongArgument}},
    {"LongArgumentAfterOneByte", "2 0 -8", Setup::kNoNull,
     "Неизвестный аргумент: " + kLongArgumentAfterOneByte + "\n" USAGE_HINT, kFailed, std::nullopt,
     {kLongArgumentAfterOneByte}},
    // Characters of four bytes, beyond Windows-1251: one "?" each, none split by a cut.
    {"LongArgumentOfFourByteCharacters", "2 0 -8", Setup::kNoNull,
     "Неизвестный аргумент: " + std::string(700, '?') + "\n" USAGE_HINT, kFailed, std::nullopt,
     {kFourByteCharacters}},
    // "--" ends the options: alone it is a plain run; whatever follows it is no option.
    {"EndOfOptions", "1 -3 2", Setup::kPreviousReport,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED, 0,
     FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n", {"--"}},
    {"HelpAfterEndOfOptions", "2 0 -8", Setup::kNoNull, "Неизвестный аргумент: --help\n" USAGE_HINT, kFailed,
     std::nullopt, {"--", "--help"}},
    {"EndOfOptionsAfterHelp", "2 0 -8", Setup::kNoNull, USAGE, 0, std::nullopt, {"--help", "--"}},

    // Writing fails: the error instead of the success line, exit −1.
    {"OutputIsDirectory", "1 -3 2", Setup::kOutputIsDirectory,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\nОшибка записи файла\n", kFailed,
     std::nullopt},
    {"DiskFull", "1 -3 2", Setup::kOutputIsFullDisk,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\nОшибка записи файла\n", kFailed,
     std::nullopt},
    {"DiskFullWithoutEquation", "0 1 2", Setup::kOutputIsFullDisk,
     REPORT("0.00", "1.00", "2.00") NOT_QUADRATIC "Ошибка записи файла\n", kFailed, std::nullopt},
    {"ReadOnlyOutput", "1 -3 2", Setup::kReadOnlyReport,
     REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\nОшибка записи файла\n", kFailed,
     std::nullopt},
    {"DiskFullZeroConstant", "2 4 0", Setup::kOutputIsFullDisk,
     REPORT("2.00", "4.00", "0.00") "Корни уравнения: x1 = 0 и x2 = -2.00\nОшибка записи файла\n",
     kFailed, std::nullopt},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, Program, testing::ValuesIn(kCases), test_support::CaseName());

// Standard output that cannot take the lines, or a file-size limit: the run goes on as it
// would with any failed write. These are the Linux program's: under Wine, its console layer
// stands between quadratic.exe and the pipe, and Windows has neither signal.
class Streams : public testing::Test {
protected:
    void SetUp() override {
        if (test_support::has_launcher()) {
            GTEST_SKIP() << "POSIX signals and pipes of the Linux program";
        }
        write_file(dir / "input.txt", "1 -3 2");
    }
    test_support::ProcessResult run(test_support::ChildOutput output, bool no_file_may_grow = false) {
        test_support::RunOptions options;
        options.output = output;
        options.no_file_may_grow = no_file_may_grow;
        return test_support::run_process(program_command(), dir.path(), options);
    }
    ScratchDirectory dir;
};

const std::string kTwoRootsReport =
    crlf(cp1251(FILE_HEAD("1.00", "-3.00", "2.00", "1.00") "Два корня: 2.00 и 1.00\n"));

TEST_F(Streams, ReaderThatHasGoneLosesOnlyTheConsole) {
    const test_support::ProcessResult result = run(test_support::ChildOutput::kClosedPipe);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(dir / "output.txt"), kTwoRootsReport);
}

TEST_F(Streams, FullNonBlockingOutputIsWaitedFor) {
    const test_support::ProcessResult result = run(test_support::ChildOutput::kFullNonBlockingPipe);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, cp1251(REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED));
    EXPECT_EQ(read_file(dir / "output.txt"), kTwoRootsReport);
}

TEST_F(Streams, FileSizeLimitIsAWriteError) {
    const test_support::ProcessResult result = run(test_support::ChildOutput::kCaptured, true);
    EXPECT_EQ(result.exit_status, kFailed);
    EXPECT_EQ(result.out,
              cp1251(REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\nОшибка записи файла\n"));
}

// The usage and the version are all that those runs give: a standard output that cannot take
// them fails the run, where a run that solves goes on (its report is what counts). /dev/full
// fails every write, and a pipe whose reader has gone every write that reaches it, under Wine
// too (where the C runtime keeps what goes to a pipe in its buffer until it is flushed).
struct FullOutputCase {
    const char* name;
    std::vector<std::string> arguments;
    int exit_status;
    test_support::ChildOutput output = test_support::ChildOutput::kFullDevice;
};

void PrintTo(const FullOutputCase& f, std::ostream* os) { *os << f.name; }

class FullOutput : public testing::TestWithParam<FullOutputCase> {};

TEST_P(FullOutput, FailsOnlyWhereTheTextIsTheAnswer) {
    ScratchDirectory dir;
    write_file(dir / "input.txt", "1 -3 2");
    std::vector<std::string> command = program_command();
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    test_support::RunOptions options;
    options.output = GetParam().output;
    EXPECT_EQ(test_support::run_process(command, dir.path(), options).exit_status, GetParam().exit_status);
}

// clang-format off
const FullOutputCase kFullOutput[] = {
    {"Usage", {"--help"}, kFailed},
    {"Version", {"-V"}, kFailed},
    {"Run", {}, 0},
    {"UsageToAClosedPipe", {"--help"}, kFailed, test_support::ChildOutput::kClosedPipe},
    {"RunToAClosedPipe", {}, 0, test_support::ChildOutput::kClosedPipe},
};
// clang-format on

// The usage and the version fit an 80-column console without wrapping: 79 characters a line at
// most, a byte each in Windows-1251.
TEST(CommandLine, UsageAndVersionFitTheConsole) {
    for (const char* option : {"--help", "--version"}) {
        ScratchDirectory dir;
        std::vector<std::string> command = program_command();
        command.emplace_back(option);
        const std::string out = test_support::run_process(command, dir.path()).out;
        std::size_t start = 0;
        for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
            const std::size_t width = end - start - (end > start && out[end - 1] == '\r' ? 1 : 0);
            EXPECT_LE(width, 79u) << option << ": " << out.substr(start, end - start);
            start = end + 1;
        }
        EXPECT_EQ(start, out.size()) << option << " ends its last line";
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, FullOutput, testing::ValuesIn(kFullOutput), test_support::CaseName());

// Started with standard streams closed, as a script or a service may start it: the run still
// writes its report and ends with its own status, whichever of the three are closed.
struct ClosedStreamsCase {
    const char* name;
    unsigned closed;  // bit n: descriptor n
};

void PrintTo(const ClosedStreamsCase& c, std::ostream* os) { *os << c.name; }

class ClosedStreams : public testing::TestWithParam<ClosedStreamsCase> {
protected:
    test_support::ProcessResult run_with(const std::vector<std::string>& arguments = {}) {
        test_support::RunOptions options;
        options.closed_streams = GetParam().closed;
        std::vector<std::string> command = program_command();
        command.insert(command.end(), arguments.begin(), arguments.end());
        return test_support::run_process(command, dir.path(), options);
    }
    int run(const std::vector<std::string>& arguments = {}) { return run_with(arguments).exit_status; }
    bool output_closed() const { return (GetParam().closed & 2u) != 0; }
    ScratchDirectory dir;
};

// The usage is all that --help gives: with no standard output to take it, the run fails.
TEST_P(ClosedStreams, UsageWithoutAnOutputFails) {
    EXPECT_EQ(run({"--help"}), output_closed() ? kFailed : 0);
}

// A standard output that is open gets the console's lines, whatever else is closed (under Wine,
// a closed standard input gives the run a folder in its place, as it does when the output's
// place holds Wine's own socket).
TEST_P(ClosedStreams, StillWriteTheReportAndTheOpenConsole) {
    write_file(dir / "input.txt", "1 -3 2");
    const test_support::ProcessResult result = run_with();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(dir / "output.txt"), kTwoRootsReport);
    if (!output_closed()) {
        EXPECT_EQ(result.out, test_support::expected_console(
                                  REPORT("1.00", "-3.00", "2.00") "Два корня: 2.00 и 1.00\n" SAVED));
    }
}

TEST_P(ClosedStreams, StillFailAFailedRead) {
    write_file(dir / "output.txt", kPreviousReport);
    EXPECT_EQ(run(), kFailed);
    EXPECT_EQ(read_file(dir / "output.txt"), std::string(kPreviousReport));
}

// clang-format off
const ClosedStreamsCase kClosedStreams[] = {
    {"Input", 1}, {"Output", 2}, {"InputAndOutput", 3}, {"Error", 4},
    {"InputAndError", 5}, {"OutputAndError", 6}, {"All", 7},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Run, ClosedStreams, testing::ValuesIn(kClosedStreams), test_support::CaseName());

std::string format_two_decimals(const char* format, double x, double y = 0, double z = 0) {
    char text[2048];
    std::snprintf(text, sizeof text, format, x, y, z);
    return text;
}

struct WideRangeCase {
    const char* name;
    const char* input;
    double a, b, c;
    const char* verdict;  // the solver's console line
    const char* D;        // as line 2 of output.txt shows it
    const char* roots;    // line 3 of output.txt
};

void PrintTo(const WideRangeCase& w, std::ostream* os) { *os << w.name; }

class WideRange : public testing::TestWithParam<WideRangeCase> {};

// Equations that the textbook formula gets wrong: overflow, underflow and cancellation.
TEST_P(WideRange, GivesTheRightAnswer) {
    const WideRangeCase& w = GetParam();
    ScratchDirectory dir;
    write_file(dir / "input.txt", w.input);
    const test_support::ProcessResult run = test_support::run_process(program_command(), dir.path());
    const std::string coefficients = format_two_decimals("a = %.2f, b = %.2f, c = %.2f", w.a, w.b, w.c);
    EXPECT_EQ(run.out, test_support::expected_console("Коэффициенты успешно считаны: " + coefficients + "\n"
                                                      + w.verdict + "Данные успешно записаны в файл!\n"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(dir / "output.txt"), crlf(cp1251("Коэффициенты уравнения: " + coefficients
                                                         + "\nДискриминант D = " + w.D + "\n" + w.roots)));
}

// clang-format off
const WideRangeCase kWideRange[] = {
    // 10^200·(x − 1)(x − 2): b·b and 4ac overflow, yet D is positive (and beyond the range).
    {"HugeCoefficients", "1e200 -3e200 2e200", 1e200, -3e200, 2e200, "Два корня: 2.00 и 1.00\n",
     "inf", "Два корня: 2.00 и 1.00\n"},
    // 10^−200·(x² + x + 1) has no real root; D = −3·10^−400 is negative below the range.
    {"TinyCoefficients", "1e-200 1e-200 1e-200", 1e-200, 1e-200, 1e-200, "Корней нет\n", "-0.00",
     "Корней нет\n"},
    // (x − 2·10^15)(x − 2.6): the small root must not cancel away.
    {"CancellingRoot", "1 -2000000000000002.6 5200000000000000", 1, -2000000000000002.6,
     5200000000000000, "Два корня: 2000000000000000.00 и 2.60\n", "3999999999999989383489384349696.00",
     "Два корня: 2000000000000000.00 и 2.60\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Examples, WideRange, testing::ValuesIn(kWideRange), test_support::CaseName());

}  // namespace
