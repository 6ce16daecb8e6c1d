// The helpers that need the operating system, for Windows: its own code page 1251, and
// CreateProcess. The unit suites run against the Windows build with these, under Wine here.
#include <windows.h>

#include <random>
#include <stdexcept>

#include "test_support.h"

namespace test_support {

namespace {

// An empty result stands for two things: empty input, or text that is malformed in the given code
// page. A caller that must tell them apart has to look at its own input, as cp1251 does.
std::wstring wide_of(std::string_view text, UINT code_page) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // With no buffer the call only measures. The explicit size keeps a terminating null out of the
    // count, and MB_ERR_INVALID_CHARS makes malformed bytes give 0 instead of replacement
    // characters.
    const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length == 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

// The text in the code page; nothing when some character has no form there.
std::optional<std::string> narrow_of(const std::wstring& wide, UINT code_page) {
    // Windows treats a zero-length conversion as an error, so without this an empty text would
    // come back as having no form.
    if (wide.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(wide.size());
    BOOL used_default = FALSE;
    // For UTF-8 the call fails if it is given a pointer for the used-default flag, hence the null.
    BOOL* const check = code_page == CP_UTF8 ? nullptr : &used_default;  // UTF-8 has every character
    // Without WC_NO_BEST_FIT_CHARS Windows could swap a character for a similar one and not report
    // it as missing.
    const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr, 0, nullptr, check);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(code_page, flags, wide.data(), size, text.data(), length, nullptr, check);
    if (length == 0 || used_default) {
        return std::nullopt;
    }
    return text;
}

constexpr UINT kWindows1251 = 1251;

}  // namespace

std::string cp1251(std::string_view utf8) {
    const std::optional<std::string> bytes = narrow_of(wide_of(utf8, CP_UTF8), kWindows1251);
    // Malformed UTF-8 becomes an empty wide string, which narrow_of converts successfully to empty
    // bytes; the second test catches that case.
    if (!bytes || (bytes->empty() && !utf8.empty())) {
        throw std::runtime_error("text has no Windows-1251 form: " + std::string(utf8));
    }
    return *bytes;
}

// Windows gives the code page's one undefined byte, 0x98, the C1 control of the same number,
// where iconv knows no character; no byte of code page 1251 stands for a C1 control otherwise.
std::string utf8_of_cp1251_byte(unsigned char byte) {
    const char text = static_cast<char>(byte);
    const std::wstring wide = wide_of(std::string_view(&text, 1), kWindows1251);
    // Byte 0x98 widens to U+0098 and is turned away here, while 0xC0 widens to U+0410 and goes on
    // to become the two bytes D0 90.
    if (wide.size() != 1 || (wide[0] >= 0x80 && wide[0] <= 0x9F)) {
        return {};
    }
    return narrow_of(wide, CP_UTF8).value_or("");
}

ScratchDirectory::ScratchDirectory() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path()
            / ("quadratic-test-" + std::to_string(random() % 1'000'000'000));
        // A false result means that the directory already exists, perhaps another run's, so a new
        // number is drawn rather than sharing it.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch directory");
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<Unprivileged> unprivileged_user() { return std::nullopt; }

std::string native_path(const std::string& path) {
    // Wine maps drive Z: to the Unix root, so "/tmp/a" becomes "Z:/tmp/a"; relative paths and
    // those with a drive letter pass unchanged.
    return !path.empty() && path[0] == '/' ? "Z:" + path : path;
}

namespace {

// A file of the temporary folder that a child process can inherit as a standard handle.
class InheritableFile {
public:
    InheritableFile(const std::wstring& path, DWORD access, DWORD disposition) {
        // The TRUE marks the handle as inheritable; CreateProcessW passes on only handles marked
        // so.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        handle_ = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot open a file for a child process");
        }
    }
    ~InheritableFile() { CloseHandle(handle_); }
    // A copy would close the same handle a second time.
    InheritableFile(const InheritableFile&) = delete;
    InheritableFile& operator=(const InheritableFile&) = delete;
    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_;
};

// The command line of the words, each in quotes: none of the tests' words holds one.
std::wstring command_line(const std::vector<std::string>& command) {
    std::wstring line;
    for (std::size_t i = 0; i < command.size(); ++i) {
        // Only the program's path is translated; arguments reach the child as written. {"/bin/a",
        // "x y"} gives "Z:/bin/a" "x y".
        const std::string word = i == 0 ? native_path(command[i]) : command[i];
        line += (i == 0 ? L"\"" : L" \"") + wide_of(word, CP_UTF8) + L"\"";
    }
    return line;
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& working_directory, const RunOptions& options) {
    if (!options.environment.empty() || options.run_as || options.output != ChildOutput::kCaptured
        || options.no_file_may_grow) {
        throw std::logic_error("run_process takes no environment, user, output or limit on Windows");
    }
    // Output goes to files, not pipes, so the child cannot stall on a full pipe and nothing has to
    // be drained while it runs. The directory outlives the block below, because the files are read
    // after it.
    ScratchDirectory captured;
    const std::wstring out_path = (captured / "out").wstring();
    const std::wstring err_path = (captured / "err").wstring();
    ProcessResult result;
    {
        const InheritableFile input(L"NUL", GENERIC_READ, OPEN_EXISTING);
        const InheritableFile out(out_path, GENERIC_WRITE, CREATE_ALWAYS);
        const InheritableFile err(err_path, GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.handle();
        startup.hStdOutput = out.handle();
        startup.hStdError = err.handle();
        PROCESS_INFORMATION process{};
        // CreateProcessW may modify the command line in place, so it needs a writable buffer.
        std::wstring line = command_line(command);
        if (!options.raw_arguments.empty()) {
            line += L" " + wide_of(options.raw_arguments, CP_UTF8);
        }
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            working_directory.wstring().c_str(), &startup, &process)) {
            throw std::runtime_error("cannot start " + command.front());
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // Keeps the low eight bits, the range of a POSIX exit status: an exit code of -1 becomes
        // 255, and 256 becomes 0.
        result.exit_status = static_cast<int>(code & 0xFF);
    }
    result.out = read_file(captured / "out").value_or("");
    result.err = read_file(captured / "err").value_or("");
    return result;
}

int open_descriptor_count() {
    DWORD count = 0;
    // Counts handles of every kind, not just open files.
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return static_cast<int>(count);
}

}  // namespace test_support
