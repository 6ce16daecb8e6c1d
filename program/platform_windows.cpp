// The platform layer on Windows: the console through its API, text files in the runtime's text
// mode, and the arguments from the wide command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cp1251.h"
#include "platform.h"
#include "platform_layer.h"

namespace quadratic {
namespace {

using layer::kTextCapacity;

// Flushed at once, so that a failed write shows here, where its line was written.
bool write_console_bytes(const char* bytes, std::size_t length) {
    return std::fwrite(bytes, 1, length, stdout) == length && std::fflush(stdout) == 0;
}

bool is_folder(HANDLE handle) {
    FILE_STANDARD_INFO info{};
    return GetFileType(handle) == FILE_TYPE_DISK
           && GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) != 0
           && info.Directory != FALSE;
}

// The file id that Wine gives a handle of a Unix file: its inode.
std::optional<unsigned long long> file_id(HANDLE handle) {
    FILE_ID_INFO info{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info) == 0) {
        return std::nullopt;
    }
    unsigned long long low = 0;
    std::memcpy(&low, info.FileId.Identifier, sizeof low);
    return low;
}

// The whole of a small file, or nothing when it cannot be read.
std::optional<std::string> read_whole_file(const wchar_t* path) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string text;
    char block[4096];
    DWORD got = 0;
    bool read = true;
    while ((read = ReadFile(file, block, sizeof block, &got, nullptr) != 0) && got != 0) {
        text.append(block, got);
    }
    CloseHandle(file);
    return read ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

// The inode of a line of /proc/net/unix: its seventh field.
std::optional<unsigned long long> listed_inode(std::string_view line) {
    std::size_t at = 0;
    for (int field = 0; field < 6 && at != std::string_view::npos; ++field) {
        at = line.find(' ', line.find_first_not_of(' ', at));
    }
    at = at == std::string_view::npos ? at : line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    unsigned long long inode = 0;
    const char* const last = line.data() + line.size();
    const std::from_chars_result read = std::from_chars(line.data() + at, last, inode);
    return read.ec == std::errc{} ? std::optional<unsigned long long>(inode) : std::nullopt;
}

// Whether Linux lists the inode among its Unix sockets, or nothing when the list cannot be read.
// /proc/net/unix has a line per socket after its header; Wine reaches Linux's files through its
// \\?\unix\ prefix.
std::optional<bool> is_unix_socket_inode(unsigned long long inode) {
    const std::optional<std::string> table = read_whole_file(L"\\\\?\\unix\\proc\\net\\unix");
    if (!table) {
        return std::nullopt;
    }
    const std::string_view text(*table);
    for (std::size_t start = text.find('\n'); start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start + 1), text.size());
        if (listed_inode(text.substr(start + 1, end - start - 1)) == inode) {
            return true;
        }
        start = end;
    }
    return false;
}

// Whether standard output is a stream that whoever started the run gave it. Windows gives a
// process whose parent closed its streams no handles at all, and writes to those fail. Wine,
// started from a shell with its standard input and output closed, puts handles of its own
// files in their place instead: its working folder as standard input, and the socket to its
// server as standard output, where the first line written breaks Wine's protocol and ends the
// run with status 0 before it wrote its report. Every Windows query answers alike for that
// socket and for a pipe, so the socket is told by its inode among Linux's Unix sockets, and
// looked for only beside a folder as standard input, which no parent gives. Where the list
// cannot be read, a pipe beside a folder is taken for the socket: its lines are lost, never
// the report.
bool output_was_given(HANDLE input, HANDLE output) {
    if (!is_folder(input) || GetFileType(output) != FILE_TYPE_PIPE) {
        return true;
    }
    const std::optional<unsigned long long> inode = file_id(output);
    const std::optional<bool> is_socket = inode ? is_unix_socket_inode(*inode) : std::nullopt;
    return is_socket.has_value() && !*is_socket;
}

// Looked up once, as the run starts: standard output does not change while it lasts.
bool output_is_usable = true;

constexpr UINT kWindows1251 = 1251;

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

HANDLE console_input() { return GetStdHandle(STD_INPUT_HANDLE); }

// The handle behind the C library's stdout, which is where the bytes go when it is no console.
HANDLE console_output() { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))); }

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// Whether the console took all the units.
bool write_units(HANDLE console, const char16_t* units, std::size_t count) {
    const auto length = static_cast<DWORD>(count);
    DWORD written = 0;
    return WriteConsoleW(console, reinterpret_cast<const wchar_t*>(units), length, &written, nullptr) != 0
           && written == length;
}

// A console decodes the bytes it is given as it sees fit, whatever its code page says, but
// shows characters as they are: so a console gets the text as UTF-16, with each line feed as
// CR LF as text mode would store it. Nothing when standard output is no console; otherwise
// whether the console took all of it. (Nothing waits in stdout's buffer meanwhile: the bytes
// that go there are flushed as they are written.)
std::optional<bool> write_to_console(const char* text) {
    const HANDLE out = console_output();
    if (!is_console(out)) {
        return std::nullopt;
    }
    // Each byte is one UTF-16 unit, a line feed two.
    char16_t units[kTextCapacity * 2];
    return write_units(out, units, cp1251_to_console_units(text, units, kTextCapacity * 2));
}

}  // namespace

namespace layer {

void set_console_code_page() {
    output_is_usable = output_was_given(console_input(), console_output());
    SetConsoleOutputCP(kWindows1251);
    SetConsoleCP(kWindows1251);
    // Text mode stores each line feed as CR LF, in a redirected stdout as in a console.
    (void)_setmode(_fileno(stdout), _O_TEXT);
}

bool write_console_text(const char* text) {
    if (!output_is_usable) {
        return false;
    }
    if (const std::optional<bool> written = write_to_console(text)) {
        return *written;
    }
    return write_console_bytes(text, std::strlen(text));
}

// A console shows any character that it is given as UTF-16.
std::optional<bool> write_console_characters(const char* utf8) {
    const HANDLE out = console_output();
    if (!output_is_usable || !is_console(out)) {
        return std::nullopt;
    }
    // Each byte is at most one UTF-16 unit, a line feed two.
    char16_t units[kTextCapacity * 2];
    return write_units(out, units, utf8_to_console_units(utf8, units, kTextCapacity * 2));
}

// A failed write on Windows only returns its error.
void keep_failed_writes_from_ending_the_run() {}

// Creates null, or empties it when it is a plain file: a link or other reparse point (whose
// target may be any file of the user's), a folder or a device is left alone. Should the name
// change hands between the look and the open, the open does not follow a reparse point.
void empty_null_file() {
    if (!null_may_be_emptied(GetFileAttributesW(L"null"))) {
        return;
    }
    const HANDLE file =
        CreateFileW(L"null", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

// The file is in text mode, which stores each line feed as CR LF.
bool write_text_lines(std::FILE* file, const char* text) { return std::fputs(text, file) >= 0; }

}  // namespace layer

bool console_closes_with_the_run() {
    DWORD processes[2];
    const DWORD count = GetConsoleProcessList(processes, 2);
    return closes_with_the_run(count, is_console(console_input()), is_console(console_output()));
}

// Keys pressed before the question do not answer it; a key's release, or a mouse or window
// event, is no key.
void wait_for_a_key() {
    const HANDLE input = console_input();
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) != 0 && read == 1) {
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (record.EventType == KEY_EVENT
            && answers_the_question(key.bKeyDown != 0, key.wVirtualKeyCode,
                                    static_cast<char16_t>(key.uChar.UnicodeChar))) {
            return;
        }
    }
}

// Each argument from the wide command line, converted to UTF-8 into memory of the process's
// (kept to its end, as argv is). Where Windows cannot split the command line as the runtime
// did, the runtime's argv stands.
const char* const* arguments_as_utf8(int argc, const char* const* argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return argv;
    }
    const HANDLE heap = GetProcessHeap();
    auto** utf8 =
        static_cast<char**>(HeapAlloc(heap, 0, sizeof(char*) * (static_cast<std::size_t>(argc) + 1)));
    bool converted = utf8 != nullptr && count == argc;
    for (int i = 0; converted && i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        utf8[i] = size > 0 ? static_cast<char*>(HeapAlloc(heap, 0, static_cast<std::size_t>(size))) : nullptr;
        converted = utf8[i] != nullptr
                    && WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8[i], size, nullptr, nullptr) == size;
    }
    LocalFree(wide);
    if (!converted) {
        return argv;
    }
    utf8[argc] = nullptr;
    return utf8;
}

}  // namespace quadratic
