/*
 * Holds the program's Russian texts, plain strings and printf formats, and picks among them by
 * read status, outcome or result code. Nothing is formatted here: the caller passes the arguments
 * that the chosen text's conversions take, in their order. The pointers returned refer to static
 * storage, so they stay valid for the whole run and are not to be freed.
 */
#include "texts.h"

namespace quadratic::texts {

// A const array at namespace scope is local to its file by default; the extern declarations in
// texts.h give these external linkage.
const char kCoefficientsRead[] = "Коэффициенты успешно считаны: a = %.2f, b = %.2f, c = %.2f\n";
const char kReadFailed[] = "Ошибка при чтении коэффициентов\n";
const char kReportWritten[] = "Данные успешно записаны в файл!\n";
const char kWriteFailed[] = "Ошибка записи файла\n";
const char kPressAnyKey[] = "Нажмите любую клавишу, чтобы закрыть окно\n";

// The 255 is the low eight bits of −1, which is all that a Linux exit status keeps.
const char kUsage[] =
    "Использование: quadratic [--]\n"
    "           или quadratic --help | -h | /?\n"
    "           или quadratic --version | -V\n"
    "Решает квадратное уравнение a*x^2 + b*x + c = 0. Читает три числа a, b и c\n"
    "из файла input.txt в текущей папке и записывает отчёт из трёх строк в файл\n"
    "output.txt там же.\n"
    "Код завершения: 0, если коэффициенты прочитаны и отчёт записан; -1 (оболочка\n"
    "Linux показывает 255), если input.txt не прочитан, отчёт не записан или\n"
    "аргумент неизвестен.\n"
    "  --help, -h, /?    эта справка\n"
    "  --version, -V     версия программы\n"
    "  --                конец параметров: quadratic -- работает как без аргументов\n";
const char kVersion[] =
    "quadratic %s\n"
    "%s\n"
    "Лицензия MIT: это свободная программа, её можно изменять и распространять.\n"
    "Никаких гарантий нет.\n";
// The macro has to expand to a string literal, as it initializes a char array.
const char kVersionNumber[] = QUADRATIC_VERSION_TEXT;
const char kCopyright[] = QUADRATIC_COPYRIGHT;
const char kUnknownArgument[] = "Неизвестный аргумент: ";
const char kUsageHint[] = "Справка: quadratic --help\n";

const char* read_error(ReadStatus status) {
    switch (status) {
        case ReadStatus::kCannotOpen:
            return "Ошибка, не удалось открыть файл. \n";
        case ReadStatus::kTooFewNumbers:
            return "Ошибка, файл должен содержать три числовых значения\n";
        case ReadStatus::kExtraCharacters:
            return "Ошибка! Файл содержит лишние символы\n";
        case ReadStatus::kOk:
            break;
    }
    // kOk has no text, so a caller checks for nullptr before printing.
    return nullptr;
}

// The two-root line and the no-roots line are the same on the console and in the report.
constexpr char kTwoRoots[] = "Два корня: %.2f и %.2f\n";
constexpr char kNoRoots[] = "Корней нет\n";

const char* verdict(Outcome outcome) {
    switch (outcome) {
        case Outcome::kNotQuadratic:
        case Outcome::kEveryNumberSolves:  // the library's a = 0 too, which the program never meets
            // The letter after "Коэффициент" is the Cyrillic а.
            return "Коэффициент а не может быть равен нулю. Уравнение не является квадратным\n";
        case Outcome::kPurelyImaginaryRoots:
            return "Уравнение не имеет действительных корней\n";
        case Outcome::kZeroConstant:
            return "Корни уравнения: x1 = 0 и x2 = %.2f\n";
        case Outcome::kTwoRoots:
            return kTwoRoots;
        case Outcome::kOneRoot:
            return "Один корень: %.2f\n";
        case Outcome::kNoRoots:
            break;
    }
    // Reached by kNoRoots, and by a value outside the enumeration, so the result is never null.
    return kNoRoots;
}

const char kReportCoefficients[] = "Коэффициенты уравнения: a = %.2f, b = %.2f, c = %.2f\n";
const char kReportDiscriminant[] = "Дискриминант D = %.2f\n";

// Coarser than verdict, as it sees only the code. Code 1 stands for both c = 0 and D = 0, so its
// format takes two numbers in either case: x² − 3x = 0 gives x1 = 0.00 and x2 = 3.00. Codes 0, −1
// and −2 share the no-roots line, where the console words them differently.
const char* report_roots(int result_code) {
    if (result_code == kResultTwoRoots) {
        return kTwoRoots;
    }
    if (result_code == kResultOneRoot) {
        return "Корни уравнения: x1 = %.2f и x2 = %.2f\n";
    }
    return kNoRoots;
}

}  // namespace quadratic::texts
