// The helpers that need nothing of the operating system.
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

// Schoolbook multiplication on the decimal text, repeated count times, so the length is bounded by
// memory and not by an integer type. With m = 75 and factor 5, the 5 gives 25 (write 5, carry 2),
// the 7 gives 37 (write 7, carry 3), and the leftover 3 goes in front: "375".
std::string exact_digits(std::uint64_t m, unsigned factor, int count) {
    std::string digits = std::to_string(m);  // most significant first
    for (int i = 0; i < count; ++i) {
        unsigned carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const unsigned product = static_cast<unsigned>(*it - '0') * factor + carry;
            *it = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        // The carry stays below factor but can have two digits, so it goes in lowest digit first:
        // 9·99 leaves 1 and carry 89, then 9 and 8 are put in front, giving "891".
        for (; carry > 0; carry /= 10) {
            digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        }
    }
    return digits;
}

// A CR already in the text is kept, so CR LF comes out as CR CR LF: pass text with bare line
// feeds.
std::string crlf(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\n') {
            out += '\r';
        }
        out += ch;
    }
    return out;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as writing to an unopened stream sets its error state.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload a missing path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

// A variable set but empty counts as unset. The result may point into the environment or be
// fallback itself, so callers copy or compare it at once.
const char* environment_or(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

bool has_launcher() { return *environment_or("QUADRATIC_LAUNCHER", "") != '\0'; }

std::vector<std::string> program_command(const std::string& built) {
    std::vector<std::string> command;
    if (has_launcher()) {
        // The whole value becomes one word, spaces included, and must precede the program.
        command.emplace_back(environment_or("QUADRATIC_LAUNCHER", ""));
    }
    command.emplace_back(environment_or("QUADRATIC_EXE", built.c_str()));
    return command;
}

bool console_lines_end_crlf() {
#ifdef _WIN32
    return true;
#else
    return std::string_view(environment_or("QUADRATIC_CONSOLE_CRLF", "0")) == "1";
#endif
}

std::string expected_console(std::string_view utf8) {
    const std::string bytes = cp1251(utf8);
    return console_lines_end_crlf() ? crlf(bytes) : bytes;
}

}  // namespace test_support
