// The platform layer's part that every platform shares: formatting in the C locale, the texts'
// conversion to Windows-1251, the decisions that the tests check on every platform, and the
// pieces of a text of any length. What each platform does itself is in platform_posix.cpp or
// platform_windows.cpp, behind platform_layer.h.
#include "platform.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cp1251.h"
#include "platform_layer.h"

namespace quadratic {
namespace {

using layer::kTextCapacity;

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

// A piece of a text of the user's: as it was typed where the console shows any character, and
// otherwise in Windows-1251, '?' for each character that it lacks.
bool write_piece_of_text(const char* piece) {
    if (const std::optional<bool> written = layer::write_console_characters(piece)) {
        return *written;
    }
    char bytes[kTextCapacity];
    utf8_to_cp1251(piece, bytes, sizeof bytes);
    return layer::write_console_text(bytes);
}

}  // namespace

void prepare_console() {
    layer::keep_failed_writes_from_ending_the_run();
    layer::set_console_code_page();
}

void make_null_file() { layer::empty_null_file(); }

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

bool charset_stated_in(const char* locale_name, char* name, std::size_t capacity) {
    const char* dot = std::strchr(locale_name, '.');
    if (dot == nullptr) {
        return false;
    }
    const std::size_t length = std::strcspn(dot + 1, "@");
    if (length == 0 || length >= capacity) {
        return false;
    }
    std::memcpy(name, dot + 1, length);
    name[length] = '\0';
    return true;
}

bool console_printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const FormattedText text = format_text(format, args);
    va_end(args);
    return layer::write_console_text(text.bytes) && text.complete;
}

bool console_write_text(const char* text) {
    bool written = true;
    while (*text != '\0') {
        // A piece whose Windows-1251 form, a byte a character, fits the text buffer.
        char piece[kTextCapacity / 2];
        const std::size_t length = whole_characters(text, sizeof piece - 1);
        std::memcpy(piece, text, length);
        piece[length] = '\0';
        written = write_piece_of_text(piece) && written;
        text += length;
    }
    return written;
}

std::FILE* open_text_file_for_writing(const char* path) { return std::fopen(path, "w"); }

bool file_printf(std::FILE* file, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const FormattedText text = format_text(format, args);
    va_end(args);
    return text.complete && layer::write_text_lines(file, text.bytes);
}

}  // namespace quadratic
