#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "cp1251.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <optional>
#else
#include <fcntl.h>
#include <iconv.h>
#include <initializer_list>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quadratic {
namespace {

// Room for any formatted line of the program: a "%.2f" of the largest double takes 313
// characters, and no line holds more than three numbers besides under a hundred bytes of its
// own. A text of the user's, of any length, goes out in pieces (console_write_text).
constexpr std::size_t kTextCapacity = 2048;

struct FormattedText {
    char bytes[kTextCapacity];
    bool complete;
};

// "%.2f" shows a NaN's sign on some C libraries ("-nan") and not on others; the sign means
// nothing to a user, so every NaN shows as "nan" everywhere. The formats of the program hold
// "-nan" nowhere else; an argument of the user's is written by console_write_text, untouched.
void drop_nan_signs(char* text) {
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        if (in[0] == '-' && in[1] == 'n' && in[2] == 'a' && in[3] == 'n') {
            continue;  // skip the minus sign only
        }
        *out++ = *in;
    }
    *out = '\0';
}

// Formats the UTF-8 format in the C locale, then turns the result into Windows-1251.
FormattedText format_text(const char* format, std::va_list args) {
    char utf8[kTextCapacity];
    const int length = std::vsnprintf(utf8, sizeof utf8, format, args);
    utf8[sizeof utf8 - 1] = '\0';  // terminated even if formatting failed
    drop_nan_signs(utf8);
    FormattedText text{};
    text.complete = length >= 0 && static_cast<std::size_t>(length) < sizeof utf8;
    utf8_to_cp1251(utf8, text.bytes, sizeof text.bytes);
    return text;
}

#ifdef _WIN32

// Flushed at once, so that a failed write shows here, where its line was written.
bool write_console_bytes(const char* bytes, std::size_t length) {
    return std::fwrite(bytes, 1, length, stdout) == length && std::fflush(stdout) == 0;
}

constexpr UINT kWindows1251 = 1251;

void set_console_code_page() {
    SetConsoleOutputCP(kWindows1251);
    SetConsoleCP(kWindows1251);
    // Text mode stores each line feed as CR LF, in a redirected stdout as in a console.
    (void)_setmode(_fileno(stdout), _O_TEXT);
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

HANDLE console_input() {
    return GetStdHandle(STD_INPUT_HANDLE);
}

// The handle behind the C library's stdout, which is where the bytes go when it is no console.
HANDLE console_output() {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
}

// A console decodes the bytes it is given as it sees fit, whatever its code page says, but
// shows characters as they are: so a console gets the text as UTF-16, with each line feed as
// CR LF as text mode would store it. Nothing when standard output is no console; otherwise
// whether the console took all of it.
std::optional<bool> write_to_console(const char* text) {
    const HANDLE out = console_output();
    if (!is_console(out)) {
        return std::nullopt;
    }
    // Each byte is one UTF-16 unit, a line feed two.
    wchar_t wide[kTextCapacity * 2];
    DWORD length = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == '\n') {
            wide[length++] = L'\r';
        }
        wide[length++] = static_cast<wchar_t>(cp1251_to_unicode(*p));
    }
    std::fflush(stdout);  // nothing of the program's may overtake what it wrote before
    DWORD written = 0;
    return WriteConsoleW(out, wide, length, &written, nullptr) != 0 && written == length;
}

bool write_console_text(const char* text) {
    if (const std::optional<bool> written = write_to_console(text)) {
        return *written;
    }
    return write_console_bytes(text, std::strlen(text));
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
    const HANDLE file = CreateFileW(L"null", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

#else

// Waits until standard output takes more bytes; false when it never will.
bool wait_for_room_on_stdout() {
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    int ready = 0;
    do {
        ready = poll(&out, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (out.revents & POLLOUT) != 0;
}

// Each line goes out in one write as it is made, with no buffer of the C library's between: a
// terminal shows it at once, and a run makes no more system calls than it has lines. A
// non-blocking standard output that is full is waited for. False when not all of it went out.
bool write_console_bytes(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for_room_on_stdout()) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

constexpr std::size_t kCharsetNameCapacity = 64;

// What standard output wants: the Windows-1251 bytes as they are (a file, a pipe, a terminal
// whose locale is Windows-1251 or unknown), UTF-8, or another character set that iconv knows.
enum class Output { kBytes, kUtf8, kOtherCharset };

struct ConsoleCharset {
    Output output = Output::kBytes;
    char name[kCharsetNameCapacity] = {};
};

// The character set's name in capitals without '-' and '_': "utf-8" is "UTF8".
void normalize_charset_name(const char* charset, char (&letters)[kCharsetNameCapacity]) {
    std::size_t count = 0;
    for (const char* p = charset; *p != '\0' && count + 1 < sizeof letters; ++p) {
        if (*p != '-' && *p != '_') {
            letters[count++] = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
        }
    }
    letters[count] = '\0';
}

// The character set that names the user's locale for characters: the first of LC_ALL,
// LC_CTYPE and LANG that is set, as the C library takes them.
const char* locale_name_for_characters() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

// The character set that a locale name states ("ru_RU.UTF-8", "C.UTF-8@euro"), copied into
// `name`; false when it states none.
bool charset_stated_in(const char* locale_name, char (&name)[kCharsetNameCapacity]) {
    const char* dot = std::strchr(locale_name, '.');
    if (dot == nullptr) {
        return false;
    }
    const std::size_t length = std::strcspn(dot + 1, "@");
    if (length == 0 || length >= sizeof name) {
        return false;
    }
    std::memcpy(name, dot + 1, length);
    name[length] = '\0';
    return true;
}

// The character set of a locale whose name states none ("C", "ru_RU"), from the locale itself,
// looked up without changing the program's own locale, so that numbers keep their decimal
// point. False when the locale is unknown.
bool charset_of_locale(char (&name)[kCharsetNameCapacity]) {
    locale_t user_locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user_locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const char* codeset = nl_langinfo_l(CODESET, user_locale);
    const bool found = codeset != nullptr && std::strlen(codeset) < sizeof name;
    if (found) {
        std::strcpy(name, codeset);
    }
    freelocale(user_locale);
    return found;
}

// True for a locale that says nothing of the terminal's characters: none set, C or POSIX.
bool is_default_locale(const char* locale_name) {
    return *locale_name == '\0' || std::strcmp(locale_name, "C") == 0 || std::strcmp(locale_name, "POSIX") == 0;
}

// A locale name that is a character set alone ("UTF-8", as macOS sets LC_CTYPE and ssh forwards
// it), copied into `name`: no language, no territory, no dot. Tried where no such locale exists.
bool is_bare_charset(const char* locale_name, char (&name)[kCharsetNameCapacity]) {
    if (std::strpbrk(locale_name, "._@") != nullptr || std::strlen(locale_name) >= sizeof name) {
        return false;
    }
    std::strcpy(name, locale_name);
    return true;
}

// What a terminal on standard output expects: the character set of the user's locale. Most
// locale names state it, which spares loading the locale. A locale that says nothing of it is
// taken for UTF-8, as most terminals are, and as Python takes the C locale (PEP 538).
ConsoleCharset look_up_console_charset() {
    ConsoleCharset charset;
    if (isatty(STDOUT_FILENO) != 1) {
        return charset;
    }
    const char* locale_name = locale_name_for_characters();
    if (is_default_locale(locale_name)) {
        charset.output = Output::kUtf8;
        return charset;
    }
    if (!charset_stated_in(locale_name, charset.name) && !charset_of_locale(charset.name)
        && !is_bare_charset(locale_name, charset.name)) {
        return charset;
    }
    char letters[kCharsetNameCapacity];
    normalize_charset_name(charset.name, letters);
    if (std::strcmp(letters, "UTF8") == 0) {
        charset.output = Output::kUtf8;
    } else if (std::strcmp(letters, "CP1251") != 0 && std::strcmp(letters, "WINDOWS1251") != 0) {
        charset.output = Output::kOtherCharset;
    }
    return charset;
}

// Looked up once per run, by prepare_console: standard output and the locale do not change
// while it lasts. This is the console's own state, the one the platform keeps.
ConsoleCharset console_charset;

// Room for four bytes per character, the most any character set of a terminal takes.
constexpr std::size_t kConvertedCapacity = kTextCapacity * 4;

// Converts Windows-1251 text into the given character set; false when iconv cannot, for
// instance for Cyrillic on an ASCII terminal.
bool convert_with_iconv(const char* text, const char* charset, char* converted,
                        std::size_t capacity, std::size_t* converted_length) {
    iconv_t converter = iconv_open(charset, "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    char* in = const_cast<char*>(text);
    std::size_t in_left = std::strlen(text);
    char* out = converted;
    std::size_t out_left = capacity;
    const bool done = iconv(converter, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)
                      && iconv(converter, nullptr, nullptr, &out, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    *converted_length = capacity - out_left;
    return done;
}

void set_console_code_page() {
    // A Linux terminal has no code page: console_printf converts each text instead, to the
    // character set it expects.
    console_charset = look_up_console_charset();
}

// A reader of standard output that has gone, or a file-size limit, makes a write fail, as a full
// disk does, rather than end the run: the report is still written, or its failure told by the
// exit status.
void keep_failed_writes_from_ending_the_run() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool write_console_text(const char* text) {
    const ConsoleCharset& charset = console_charset;
    char converted[kConvertedCapacity];
    std::size_t length = 0;
    if (charset.output == Output::kUtf8) {
        length = cp1251_to_utf8(text, converted, sizeof converted);
        return write_console_bytes(converted, length);
    }
    if (charset.output == Output::kOtherCharset
        && convert_with_iconv(text, charset.name, converted, sizeof converted, &length)) {
        return write_console_bytes(converted, length);
    }
    return write_console_bytes(text, std::strlen(text));
}

// Creates null, or empties it when it is a regular file. Anything else of that name, a link
// (whose target may be any file of the user's), a FIFO, a device or a directory, is left alone,
// and the open never waits: making this file must not stop or hang the run. Should the name
// change hands between the look and the open, O_NOFOLLOW refuses a link, O_TRUNC does nothing to
// a FIFO or a terminal, and O_NONBLOCK keeps the open from waiting on one.
void empty_null_file() {
    struct stat existing {};
    if (lstat("null", &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return;
    }
    const int fd =
        open("null", O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
        close(fd);
    }
}

#endif

bool write_text_lines(std::FILE* file, const char* text) {
#ifdef _WIN32
    // The file is in text mode, which stores each line feed as CR LF.
    return std::fputs(text, file) >= 0;
#else
    // Every byte may be a line feed that takes two.
    char lines[kTextCapacity * 2];
    std::size_t length = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines[length++] = '\r';
        }
        lines[length++] = *p;
    }
    return std::fwrite(lines, 1, length, file) == length;
#endif
}

}  // namespace

void prepare_console() {
    keep_failed_writes_from_ending_the_run();
    set_console_code_page();
}

void make_null_file() {
    empty_null_file();
}

bool closes_with_the_run(unsigned processes_on_console, bool input_is_console, bool output_is_console) {
    return processes_on_console == 1 && input_is_console && output_is_console;
}

bool answers_the_question(bool key_down, unsigned virtual_key, char16_t character) {
    // Windows' virtual-key codes of the three keys that answer whatever they type.
    constexpr unsigned kEnter = 0x0D;
    constexpr unsigned kEscape = 0x1B;
    constexpr unsigned kSpace = 0x20;
    return key_down
           && (character != 0 || virtual_key == kEnter || virtual_key == kEscape || virtual_key == kSpace);
}

bool null_may_be_emptied(unsigned long attributes) {
    // The attribute bits that Windows documents for these (FILE_ATTRIBUTE_*), and the value it
    // gives for a name that names nothing.
    constexpr unsigned long kNothing = 0xFFFFFFFFul;
    constexpr unsigned long kDirectory = 0x10;
    constexpr unsigned long kDevice = 0x40;
    constexpr unsigned long kReparsePoint = 0x400;
    return attributes == kNothing || (attributes & (kDirectory | kDevice | kReparsePoint)) == 0;
}

#ifdef _WIN32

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
            && answers_the_question(key.bKeyDown != 0, key.wVirtualKeyCode, static_cast<char16_t>(key.uChar.UnicodeChar))) {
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
    auto** utf8 = static_cast<char**>(HeapAlloc(heap, 0, sizeof(char*) * (static_cast<std::size_t>(argc) + 1)));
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

#else

bool console_closes_with_the_run() {
    return false;
}

void wait_for_a_key() {}

const char* const* arguments_as_utf8(int, const char* const* argv) {
    return argv;
}

#endif

bool console_printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const FormattedText text = format_text(format, args);
    va_end(args);
    return write_console_text(text.bytes) && text.complete;
}

// The length of a piece of `text` of at most `limit` bytes that ends between two characters:
// a cut before a continuation byte would split one.
std::size_t whole_characters(const char* text, std::size_t limit) {
    std::size_t length = 0;
    while (length < limit && text[length] != '\0') {
        ++length;
    }
    if (text[length] == '\0') {
        return length;
    }
    std::size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 && length - cut < 3) {
        --cut;
    }
    return cut > 0 ? cut : length;
}

bool console_write_text(const char* text) {
    bool written = true;
    while (*text != '\0') {
        // A piece whose Windows-1251 form, a byte a character, fits the text buffer.
        char piece[kTextCapacity / 2];
        const std::size_t length = whole_characters(text, sizeof piece - 1);
        std::memcpy(piece, text, length);
        piece[length] = '\0';
        char bytes[kTextCapacity];
        utf8_to_cp1251(piece, bytes, sizeof bytes);
        written = write_console_text(bytes) && written;
        text += length;
    }
    return written;
}

std::FILE* open_text_file_for_writing(const char* path) {
    return std::fopen(path, "w");
}

bool file_printf(std::FILE* file, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const FormattedText text = format_text(format, args);
    va_end(args);
    return text.complete && write_text_lines(file, text.bytes);
}

}  // namespace quadratic
