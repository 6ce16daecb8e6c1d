// Inputs far larger than any equation needs: the program streams them, so its memory stays a
// small fraction of the file however long the whitespace or the number.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "test_support.h"

namespace {

using test_support::ScratchDirectory;

// docs/program.md promises under 2 MB, whatever the file, which is far below the files below.
// The peak is taken by a small probe process (PEAK_MEMORY_PROBE), as one started from this test
// would count the test's own memory too. Where the peak holds more than the program, the
// libraries that Windows counts into every working set, or Wine's whole emulation when
// quadratic.exe runs through it, it is held against that of a run on a small file instead:
// streamed, a file adds no more than the reader's block and a little stack.
constexpr long kPeakMemoryLimitKib = 2000 * 1000 / 1024;
constexpr long kGrowthLimitKib = 1000 * 1000 / 1024;

#ifdef _WIN32
// Wine forgets a process's counters as it ends, where Windows keeps them for whoever holds it:
// under Wine the suite built for Linux measures quadratic.exe instead, by the kernel's count.
bool runs_under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#endif

// Runs the program through the probe in the directory; returns the run and its peak in KiB.
std::pair<test_support::ProcessResult, long> run_measured(const ScratchDirectory& dir) {
    std::vector<std::string> command =
        test_support::program_command(test_support::native_path(QUADRATIC_EXE));
    command.insert(command.begin(), {PEAK_MEMORY_PROBE, (dir / "peak").string()});
    const test_support::ProcessResult run = test_support::run_process(command, dir.path());
    const std::optional<std::string> peak = test_support::read_file(dir / "peak");
    return {run, peak ? std::stol(*peak) : -1};
}

// The peak of a run on the smallest of inputs, measured once.
long small_run_peak() {
    static const long peak = [] {
        ScratchDirectory dir;
        test_support::write_file(dir / "input.txt", "1 -3 2\n");
        return run_measured(dir).second;
    }();
    return peak;
}

// Whether the peak counts more than the program itself.
bool peak_counts_more_than_the_program() {
#ifdef _WIN32
    return true;
#else
    return test_support::has_launcher();
#endif
}

// The file: head, then `filler` repeated `count` times, then tail.
struct LargeInput {
    const char* name;
    const char* head;
    char filler;
    std::size_t count;
    const char* tail;
    const char* console;  // UTF-8
    int exit_status;
};

void PrintTo(const LargeInput& l, std::ostream* os) { *os << l.name; }

void write_large_file(const std::filesystem::path& path, const LargeInput& l) {
    std::ofstream file(path, std::ios::binary);
    file << l.head;
    const std::string piece(1 << 20, l.filler);
    for (std::size_t left = l.count; left > 0;) {
        const std::size_t now = std::min(left, piece.size());
        file.write(piece.data(), static_cast<std::streamsize>(now));
        left -= now;
    }
    file << l.tail;
    ASSERT_TRUE(file.good());
}

class LargeInputs : public testing::TestWithParam<LargeInput> {};

TEST_P(LargeInputs, AreStreamedInLittleMemory) {
    const LargeInput& l = GetParam();
    ScratchDirectory dir;
    write_large_file(dir / "input.txt", l);
    const auto [run, peak] = run_measured(dir);
    EXPECT_EQ(run.out, test_support::expected_console(l.console));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, l.exit_status);
#ifdef _WIN32
    if (runs_under_wine()) {
        return;
    }
#endif
    ASSERT_GT(peak, 0) << "the probe measured nothing";
    if (peak_counts_more_than_the_program()) {
        EXPECT_LT(peak - small_run_peak(), kGrowthLimitKib)
            << "KiB more at the peak than for a small file, for " << l.count << " filler bytes";
        return;
    }
#if !defined(QUADRATIC_SANITIZED) && !defined(QUADRATIC_UNOPTIMIZED)
    EXPECT_LT(peak, kPeakMemoryLimitKib) << "KiB at the peak, for " << l.count << " filler bytes";
#endif
}

// clang-format off
const LargeInput kLargeInputs[] = {
    {"HundredMegabytesOfWhitespace", "", ' ', 100u << 20, "1 -3 2\n",
     "Коэффициенты успешно считаны: a = 1.00, b = -3.00, c = 2.00\n"
     "Два корня: 2.00 и 1.00\nДанные успешно записаны в файл!\n",
     0},
    {"MillionDigitFraction", "0.", '3', 1'000'000, " 1 1\n",
     "Коэффициенты успешно считаны: a = 0.33, b = 1.00, c = 1.00\n"
     "Корней нет\nДанные успешно записаны в файл!\n",
     0},
    // 10^999999 is beyond the double range: infinity, as its full text rounds.
    {"MillionDigitInteger", "1", '0', 999'999, " 1 1\n",
     "Коэффициенты успешно считаны: a = inf, b = 1.00, c = 1.00\n"
     "Корней нет\nДанные успешно записаны в файл!\n",
     0},
    {"MillionDigitsAfterTheNumbers", "1 2 3 ", '7', 1'000'000, "",
     "Ошибка! Файл содержит лишние символы\nОшибка при чтении коэффициентов\n", 255},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, LargeInputs, testing::ValuesIn(kLargeInputs), test_support::CaseName());

}  // namespace
