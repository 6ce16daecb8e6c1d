#include "platform.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "cp1251.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#endif

namespace {

// Room for any text of the program: a "%.2f" of the largest double takes 313 characters, and no
// line holds more than three numbers besides under a hundred bytes of its own.
constexpr std::size_t kTextCapacity = 2048;

struct FormattedText {
    char bytes[kTextCapacity];
    bool complete;
};

// Formats the UTF-8 format in the C locale, then turns the result into Windows-1251.
FormattedText format_text(const char* format, std::va_list args) {
    char utf8[kTextCapacity];
    const int length = std::vsnprintf(utf8, sizeof utf8, format, args);
    utf8[sizeof utf8 - 1] = '\0';  // terminated even if formatting failed
    FormattedText text{};
    text.complete = length >= 0 && static_cast<std::size_t>(length) < sizeof utf8;
    utf8_to_cp1251(utf8, text.bytes, sizeof text.bytes);
    return text;
}

void write_console_bytes(const char* bytes, std::size_t length) {
    // A console that cannot take the text has nowhere else to be told so.
    (void)std::fwrite(bytes, 1, length, stdout);
}

#ifdef _WIN32

constexpr UINT kWindows1251 = 1251;

void set_console_code_page() {
    SetConsoleOutputCP(kWindows1251);
    SetConsoleCP(kWindows1251);
    // Text mode stores each line feed as CR LF, in a console and in a redirected one alike.
    (void)_setmode(_fileno(stdout), _O_TEXT);
}

void write_console_text(const char* text) {
    write_console_bytes(text, std::strlen(text));
}

#else

constexpr std::size_t kCharsetNameCapacity = 64;

// The character set of the user's locale, looked up without changing the program's own locale,
// so that numbers keep their decimal point. Empty when the locale is unknown.
void user_charset(char (&name)[kCharsetNameCapacity]) {
    name[0] = '\0';
    locale_t user_locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user_locale == static_cast<locale_t>(nullptr)) {
        return;
    }
    const char* codeset = nl_langinfo_l(CODESET, user_locale);
    if (codeset != nullptr && std::strlen(codeset) < sizeof name) {
        std::strcpy(name, codeset);
    }
    freelocale(user_locale);
}

// "CP1251", "cp1251", "WINDOWS-1251" and "windows_1251" all name Windows-1251.
bool names_windows_1251(const char* charset) {
    char letters[kCharsetNameCapacity];
    std::size_t count = 0;
    for (const char* p = charset; *p != '\0' && count + 1 < sizeof letters; ++p) {
        if (*p != '-' && *p != '_') {
            letters[count++] = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
        }
    }
    letters[count] = '\0';
    return std::strcmp(letters, "CP1251") == 0 || std::strcmp(letters, "WINDOWS1251") == 0;
}

// Converts Windows-1251 text into the given character set; false when iconv cannot, for
// instance for Cyrillic on an ASCII terminal.
bool convert_from_windows_1251(const char* text, const char* charset, char* converted,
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
    // A Linux terminal has no code page: console_printf converts each text instead.
}

void write_console_text(const char* text) {
    char charset[kCharsetNameCapacity];
    if (isatty(STDOUT_FILENO) == 1) {
        user_charset(charset);
    } else {
        charset[0] = '\0';
    }
    if (charset[0] != '\0' && !names_windows_1251(charset)) {
        // Every Windows-1251 byte takes at most three bytes in UTF-8.
        char converted[kTextCapacity * 4];
        std::size_t length = 0;
        if (convert_from_windows_1251(text, charset, converted, sizeof converted, &length)) {
            write_console_bytes(converted, length);
            return;
        }
    }
    write_console_bytes(text, std::strlen(text));
}

#endif

bool write_text_lines(std::FILE* file, const char* text) {
#ifdef _WIN32
    // The file is in text mode, which stores each line feed as CR LF.
    return std::fputs(text, file) >= 0;
#else
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n' && std::fputc('\r', file) == EOF) {
            return false;
        }
        if (std::fputc(*p, file) == EOF) {
            return false;
        }
    }
    return true;
#endif
}

}  // namespace

void prepare_console() {
    if (std::FILE* null_file = std::fopen("null", "w")) {
        std::fclose(null_file);
    }
    set_console_code_page();
}

void console_printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const FormattedText text = format_text(format, args);
    va_end(args);
    write_console_text(text.bytes);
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
