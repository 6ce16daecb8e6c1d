// The platform layer on POSIX systems: a terminal in the user's character set, signals that
// would end the run, a file named null that must not be followed, and text files whose line
// feeds are stored as CR LF.
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "cp1251.h"
#include "platform.h"
#include "platform_layer.h"

namespace quadratic {
namespace {

using layer::kTextCapacity;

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

// The name of the user's locale for characters: the first of LC_ALL, LC_CTYPE and LANG that is
// set, as the C library takes them.
const char* locale_name_for_characters() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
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
    return *locale_name == '\0' || std::strcmp(locale_name, "C") == 0
           || std::strcmp(locale_name, "POSIX") == 0;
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
    if (!charset_stated_in(locale_name, charset.name, sizeof charset.name) && !charset_of_locale(charset.name)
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
bool convert_with_iconv(const char* text, const char* charset, char* converted, std::size_t capacity,
                        std::size_t* converted_length) {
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

}  // namespace

namespace layer {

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

std::optional<bool> write_console_characters(const char* utf8) {
    if (console_charset.output != Output::kUtf8) {
        return std::nullopt;
    }
    char valid[kTextCapacity];
    return write_console_bytes(valid, valid_utf8(utf8, valid, sizeof valid));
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

// Every byte may be a line feed that takes two.
bool write_text_lines(std::FILE* file, const char* text) {
    char lines[kTextCapacity * 2];
    std::size_t length = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines[length++] = '\r';
        }
        lines[length++] = *p;
    }
    return std::fwrite(lines, 1, length, file) == length;
}

}  // namespace layer

bool console_closes_with_the_run() { return false; }

void wait_for_a_key() {}

const char* const* arguments_as_utf8(int, const char* const* argv) { return argv; }

}  // namespace quadratic
