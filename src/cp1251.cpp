#include "cp1251.h"

namespace {

// The Windows-1251 byte of a code point of the program's texts, or '?'.
char cp1251_byte(unsigned code_point) {
    if (code_point < 0x80) {
        return static_cast<char>(code_point);
    }
    if (code_point >= 0x0410 && code_point <= 0x044F) {  // А … я
        return static_cast<char>(0xC0 + (code_point - 0x0410));
    }
    if (code_point == 0x0401) {  // Ё
        return static_cast<char>(0xA8);
    }
    if (code_point == 0x0451) {  // ё
        return static_cast<char>(0xB8);
    }
    return '?';
}

// The length of the UTF-8 sequence that this lead byte starts; 1 for a stray byte.
int sequence_length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace

std::size_t utf8_to_cp1251(const char* utf8, char* out, std::size_t capacity) {
    std::size_t length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0 && length + 1 < capacity) {
        const int count = sequence_length(*p);
        unsigned code_point = count == 1 ? *p : *p & (0x7Fu >> count);
        int used = 1;
        while (used < count && (p[used] & 0xC0) == 0x80) {
            code_point = (code_point << 6) | (p[used] & 0x3Fu);
            ++used;
        }
        out[length++] = used == count && !(count == 1 && *p >= 0x80) ? cp1251_byte(code_point) : '?';
        p += used;
    }
    if (capacity > 0) {
        out[length] = '\0';
    }
    return length;
}
