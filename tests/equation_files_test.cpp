// The coefficient reader's statuses and the result file's bytes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "equation_files.h"
#include "result_codes.h"
#include "solver.h"
#include "test_support.h"

namespace {

using quadratic::kResultNoRealRoots;
using quadratic::kResultNoRoots;
using quadratic::kResultNotQuadratic;
using quadratic::kResultOneRoot;
using quadratic::kResultTwoRoots;
using quadratic::ReadStatus;
using quadratic::WriteStatus;
using test_support::cp1251;
using test_support::crlf;
using test_support::read_file;
using test_support::ScratchDirectory;
using test_support::write_file;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* const kTooFewLine = "Ошибка, файл должен содержать три числовых значения\n";
const char* const kExtraLine = "Ошибка! Файл содержит лишние символы\n";

struct ReadCase {
    const char* name;
    std::string_view content;
    ReadStatus status;
    const char* console;         // UTF-8; empty for none
    double a = 0, b = 0, c = 0;  // checked when the status is ReadStatus::kOk
};

void PrintTo(const ReadCase& r, std::ostream* os) { *os << r.name; }

// The same double to the bit, so that -0 is not 0; any NaN is any other.
bool same_double(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y)
           || (std::isnan(x) && std::isnan(y));
}

class ReadCoefficients : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCoefficients, GivesStatusLineAndValues) {
    const ReadCase& r = GetParam();
    ScratchDirectory dir;
    write_file(dir / "input.txt", r.content);
    double a = 0;
    double b = 0;
    double c = 0;
    const int descriptors_before = test_support::open_descriptor_count();
    testing::internal::CaptureStdout();
    const ReadStatus status = read_coefficients((dir / "input.txt").string().c_str(), &a, &b, &c);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(console, cp1251(r.console));
    EXPECT_EQ(test_support::open_descriptor_count(), descriptors_before) << "the file was left open";
    if (r.status == ReadStatus::kOk) {
        EXPECT_TRUE(same_double(a, r.a)) << a;
        EXPECT_TRUE(same_double(b, r.b)) << b;
        EXPECT_TRUE(same_double(c, r.c)) << c;
    }
}

// 2^53 + 1 lies halfway between two doubles; a nonzero digit 800 places on puts it above.
const std::string kAboveHalfway = "9007199254740993." + std::string(800, '0') + "1 0 0";

// 1.5·2^−1074 = 3·5^1075·10^−1075, written out in its 752 digits: exactly halfway between the
// two smallest subnormals, so it goes to the even one, 2^−1073.
const std::string kSubnormalMidpoint = test_support::exact_digits(3, 5, 1075) + "e-1075 0 -1";

// 2^1024 − 2^970, where rounding to nearest begins to overflow, written out: the largest double
// lies below it and infinity at it. 10^−100 less, it is still the largest double.
const std::string kOverflowMidpoint = test_support::exact_digits((std::uint64_t{1} << 54) - 1, 2, 970);
const std::string kJustBelowOverflowMidpoint = [] {
    std::string digits = kOverflowMidpoint;
    --digits.back();  // it ends in 2: 2^970 ends in 4, 2^54 − 1 in 3
    return digits + "." + std::string(100, '9') + " 0 -1";
}();
const std::string kAtOverflowMidpoint = kOverflowMidpoint + " 0 -1";

// clang-format off
const ReadCase kReads[] = {
    {"Plain", "1 -3 2", ReadStatus::kOk, "", 1, -3, 2},
    {"OnePerLineThenEmptyLine", "1\n-3\n2\n\n", ReadStatus::kOk, "", 1, -3, 2},
    {"BlanksAround", " \t 1   -3  2 \t \n ", ReadStatus::kOk, "", 1, -3, 2},
    {"WindowsLineEnds", "1\r\n-3\r\n2\r\n", ReadStatus::kOk, "", 1, -3, 2},
    {"SignEndsNumber", "1-3 2", ReadStatus::kOk, "", 1, -3, 2},
    {"DecimalsAndExponents", "0.5 -2.5e1 +1E-3", ReadStatus::kOk, "", 0.5, -25, 0.001},
    {"InfinityAndNaN", "inf -INFINITY nan", ReadStatus::kOk, "", kInf, -kInf, kNaN},
    {"HexadecimalAndSpelledOut", "0x1.8p1 Infinity nan(42)", ReadStatus::kOk, "", 3, kInf, kNaN},
    {"InfinityRunsOn", "infinf 2", ReadStatus::kOk, "", kInf, kInf, 2},
    {"LongDigitsRoundAsTheWholeText", kAboveHalfway, ReadStatus::kOk, "", 9007199254740994.0, 0, 0},
    {"SubnormalMidpointTiesToEven", kSubnormalMidpoint, ReadStatus::kOk, "", 0x1p-1073, 0, -1},
    {"JustBelowTheOverflowMidpoint", kJustBelowOverflowMidpoint, ReadStatus::kOk, "", DBL_MAX, 0, -1},
    {"AtTheOverflowMidpoint", kAtOverflowMidpoint, ReadStatus::kOk, "", kInf, 0, -1},
    {"HexadecimalAboveTheSmallestHalf", "0x0.8000000000000001p-1074 0x1.000000000000000000001p-1075 "
     "0x1p-1075", ReadStatus::kOk, "", 0x1p-1074, 0x1p-1074, 0},
    // Above half of 2^-1074 by a bit within 64: glibc 2.36's strtod gives 0 for the first.
    {"HexadecimalJustAboveTheSmallestHalf", "0x1.00000000000008p-1075 -0x1.0000000000001p-1075 "
     "0x1.00000000000008p-1076", ReadStatus::kOk, "", 0x1p-1074, -0x1p-1074, 0},
    {"ZerosAfterThePoint", "1 0 -0.04", ReadStatus::kOk, "", 1, 0, -0.04},
    {"NegativeZeros", "-0 -0.0e5 -0x0p3", ReadStatus::kOk, "", -0.0, -0.0, -0.0},
    // Exponents past any counter: 2^64 + 1 must not wrap around to 1.
    {"ExponentsPastAnyCounter", "1e18446744073709551617 1e-18446744073709551617 0x1p-18446744073709551617",
     ReadStatus::kOk, "", kInf, 0, 0},
    {"HexadecimalExponentPastAnyCounter", "0x1p18446744073709551617 -9e99999999999999999999999999 0e18446744073709551617",
     ReadStatus::kOk, "", kInf, -kInf, 0},
    // Halfway between two doubles but for the ".5", 46 digits on.
    {"LastDigitsDecide", "1 1000000000000000008985451538799888813474709504.5 0", ReadStatus::kOk, "", 1,
     0x1.66bb7f0435c9fp+149, 0},
    {"ExponentWithoutDigits", "1 2 3e+", ReadStatus::kExtraCharacters, kExtraLine},
    {"ExponentWithoutDigitsMidway", "1e 2 3", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"Empty", "", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"OnlyWhitespace", " \n\t", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"TwoNumbers", "1 2", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"DecimalComma", "1,5 2 3", ReadStatus::kTooFewNumbers, kTooFewLine},
    // "inf", then "init", which no number begins: five characters went back to be read again.
    {"InfinityCutShort", "infinit 1 2", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"ByteOrderMark", "\xEF\xBB\xBF" "1 -3 2", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"Word", "one two three", ReadStatus::kTooFewNumbers, kTooFewLine},
    {"FourNumbers", "1 2 3 4", ReadStatus::kExtraCharacters, kExtraLine},
    {"LetterAfterThird", "1 2 3x", ReadStatus::kExtraCharacters, kExtraLine},
    {"CommentAfterNumbers", "1 2 3 # x^2+2x+3", ReadStatus::kExtraCharacters, kExtraLine},
    {"NulAfterNumbers", std::string_view("1 2 3\0", 6), ReadStatus::kExtraCharacters, kExtraLine},
    // "nan" is the number; the "(" that no ")" closes is left, and no number begins with it.
    {"UnclosedNaNParenthesis", "1 2 nan(", ReadStatus::kExtraCharacters, kExtraLine},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ReadCoefficients, testing::ValuesIn(kReads), test_support::CaseName());

TEST(ReadCoefficients, MissingFileIsAnOpenError) {
    ScratchDirectory dir;
    double a = 7;
    const int descriptors_before = test_support::open_descriptor_count();
    testing::internal::CaptureStdout();
    EXPECT_EQ(read_coefficients((dir / "input.txt").string().c_str(), &a, &a, &a), ReadStatus::kCannotOpen);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), cp1251("Ошибка, не удалось открыть файл. \n"));
    EXPECT_EQ(test_support::open_descriptor_count(), descriptors_before);
    EXPECT_EQ(a, 7);
}

// The numbers read before the failure stay, to the bit: "0x" with no digit after it is the
// number 0 and an "x", and that 0 keeps its sign.
TEST(ReadCoefficients, KeepsValuesConvertedBeforeAFailure) {
    struct Case {
        const char* text;
        double a, b, c;  // c is 9 before the read
    };
    for (const Case& k : {Case{"4 5 x", 4, 5, 9}, Case{"-0x 1 2", -0.0, 0, 9}}) {
        ScratchDirectory dir;
        write_file(dir / "input.txt", k.text);
        double a = 1;
        double b = 0;
        double c = 9;
        testing::internal::CaptureStdout();
        EXPECT_EQ(read_coefficients((dir / "input.txt").string().c_str(), &a, &b, &c),
                  ReadStatus::kTooFewNumbers);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(same_double(a, k.a) && same_double(b, k.b) && same_double(c, k.c))
            << k.text << ": " << a << ", " << b << ", " << c;
    }
}

// Reads input.txt from the directory, printing into a string; returns the status.
ReadStatus read_quietly(const ScratchDirectory& dir, double* a, double* b, double* c) {
    testing::internal::CaptureStdout();
    const ReadStatus status = read_coefficients((dir / "input.txt").string().c_str(), a, b, c);
    testing::internal::GetCapturedStdout();
    return status;
}

// Whitespace is skipped eight bytes at a time: every byte value, at every place within such a
// word, must be told apart as whitespace or not.
TEST(ReadCoefficients, EveryByteAmongBlanksIsWhitespaceOrExtra) {
    ScratchDirectory dir;
    for (int byte = 1; byte < 0x100; ++byte) {
        const bool whitespace = byte == ' ' || (byte >= '\t' && byte <= '\r');
        for (std::size_t place = 0; place < 8; ++place) {
            std::string text = "1 2 3" + std::string(16, ' ');
            text[5 + 3 + place] = static_cast<char>(byte);
            write_file(dir / "input.txt", text);
            double a = 0;
            double b = 0;
            double c = 0;
            EXPECT_EQ(read_quietly(dir, &a, &b, &c),
                      whitespace ? ReadStatus::kOk : ReadStatus::kExtraCharacters)
                << "byte 0x" << std::hex << byte << " at " << place;
        }
    }
}

// The file is read 64 KiB at a time: a number, the whitespace before it and the look-ahead of its
// notation may all straddle the end of a block.
TEST(ReadCoefficients, NumbersStraddleTheEndOfABlock) {
    constexpr std::size_t kBlock = 64 * 1024;
    ScratchDirectory dir;
    struct Tail {
        const char* text;
        ReadStatus status;
        double first;
    };
    for (const Tail& tail : {Tail{"-1.25e+2 7 0x1p-3", ReadStatus::kOk, -125.0},
                             Tail{"1e+ 2 3", ReadStatus::kTooFewNumbers, 1.0},
                             Tail{"infinity 2 nan(x_1)", ReadStatus::kOk, kInf}}) {
        for (std::size_t before = kBlock - 12; before <= kBlock + 2; ++before) {
            write_file(dir / "input.txt", std::string(before, before % 2 == 0 ? ' ' : '\n') + tail.text);
            double values[3] = {0, 0, 0};
            EXPECT_EQ(read_quietly(dir, &values[0], &values[1], &values[2]), tail.status)
                << tail.text << " after " << before;
            EXPECT_EQ(values[0], tail.first) << tail.text << " after " << before;
        }
    }
    // A number of a hundred thousand digits, read partly through the block and partly around it.
    const std::string digits = "0." + std::string(100'000, '3') + " 1 1";
    write_file(dir / "input.txt", digits);
    double a = 0;
    double b = 0;
    double c = 0;
    EXPECT_EQ(read_quietly(dir, &a, &b, &c), ReadStatus::kOk);
    EXPECT_EQ(a, 1.0 / 3.0);
}

struct WriteCase {
    const char* name;
    double D, root1, root2;
    int result;
    const char* line2;
    const char* line3;
};

void PrintTo(const WriteCase& w, std::ostream* os) { *os << w.name; }

class WriteResults : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteResults, WritesThreeWindowsLines) {
    const WriteCase& w = GetParam();
    ScratchDirectory dir;
    testing::internal::CaptureStdout();
    EXPECT_EQ(write_results((dir / "output.txt").string().c_str(), 1, -3, 2, w.D, w.root1, w.root2, w.result),
              WriteStatus::kOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "success is the caller's to report";
    const std::string expected = crlf(
        cp1251(std::string("Коэффициенты уравнения: a = 1.00, b = -3.00, c = 2.00\n") + w.line2 + w.line3));
    EXPECT_EQ(read_file(dir / "output.txt"), expected);
}

// clang-format off
const WriteCase kWrites[] = {
    {"TwoRoots", 1, 2, 1, kResultTwoRoots, "Дискриминант D = 1.00\n", "Два корня: 2.00 и 1.00\n"},
    {"OneRoot", 0, -1, -1, kResultOneRoot, "Дискриминант D = 0.00\n",
     "Корни уравнения: x1 = -1.00 и x2 = -1.00\n"},
    {"NoRoots", -3, kNaN, kNaN, kResultNoRoots, "Дискриминант D = -3.00\n", "Корней нет\n"},
    {"NoRealRoots", -16, kNaN, kNaN, kResultNoRealRoots, "Дискриминант D = -16.00\n", "Корней нет\n"},
    {"NotQuadratic", kNaN, kNaN, kNaN, kResultNotQuadratic, "Дискриминант D = nan\n", "Корней нет\n"},
    {"NonFinite", kInf, -kInf, 1e20, kResultTwoRoots, "Дискриминант D = inf\n",
     "Два корня: -inf и 100000000000000000000.00\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, WriteResults, testing::ValuesIn(kWrites), test_support::CaseName());

// The emitted bytes are Windows-1251 whatever converted them: check a few against the code page.
TEST(WriteResults, EmitsWindows1251Bytes) {
    ScratchDirectory dir;
    ASSERT_EQ(write_results((dir / "output.txt").string().c_str(), 0, 0, 0, 0, 0, 0, kResultNoRoots),
              WriteStatus::kOk);
    const std::string bytes = read_file(dir / "output.txt").value();
    EXPECT_EQ(bytes.substr(bytes.size() - 12), "\xCA\xEE\xF0\xED\xE5\xE9\x20\xED\xE5\xF2\r\n");
}

class WriteFailure : public testing::Test {
protected:
    void expect_failure(const std::filesystem::path& path) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(write_results(path.string().c_str(), 1, -3, 2, 1, 2, 1, kResultTwoRoots),
                  WriteStatus::kFailed);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), cp1251("Ошибка записи файла\n"));
    }
    ScratchDirectory dir;
};

TEST_F(WriteFailure, DirectoryInThePlaceOfTheFile) {
    std::filesystem::create_directory(dir / "output.txt");
    expect_failure(dir / "output.txt");
}

// Not on Windows, which has no device that is always full.
#ifndef _WIN32
TEST_F(WriteFailure, FullDiskShowsAtClose) {
    std::filesystem::create_symlink("/dev/full", dir / "output.txt");
    expect_failure(dir / "output.txt");
}
#endif

}  // namespace
