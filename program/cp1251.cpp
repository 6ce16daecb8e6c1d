#include "cp1251.h"

#include <cstring>

// The decoder is the body of each converter's loop: inlined into all three.
#if defined(__GNUC__) || defined(__clang__)
#define QUADRATIC_LOOP_BODY inline __attribute__((always_inline))
#else
#define QUADRATIC_LOOP_BODY inline
#endif

namespace quadratic {
namespace {

// Bytes 0x80–0xBF; 0xC0–0xFF are А–я, U+0410–U+044F, in order.
// clang-format off
constexpr char16_t kUpperHalf[64] = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 90
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // B8
};
// clang-format on

// The Windows-1251 byte of a code point, or '?' for one that the code page lacks.
char cp1251_byte(unsigned code_point) {
    if (code_point < 0x80) {
        return static_cast<char>(code_point);
    }
    if (code_point >= 0x0410 && code_point <= 0x044F) {  // А … я
        return static_cast<char>(0xC0 + (code_point - 0x0410));
    }
    for (unsigned i = 0; i < 64 && code_point != 0xFFFD; ++i) {  // 0x98 has no character
        if (kUpperHalf[i] == code_point) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// The length of the UTF-8 sequence that this lead byte starts; 1 for ASCII and for a byte that
// begins no sequence (a continuation byte, 0xC0, 0xC1, 0xF5 and above), so that each such byte
// is one replacement of its own.
int sequence_length(unsigned char lead) {
    if (lead >= 0xF5) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

constexpr unsigned kNoCharacter = 0xFFFFFFFFu;

// The character that the UTF-8 sequence at `p` encodes, and in `used` how many bytes it takes;
// kNoCharacter for a byte that begins no sequence, a sequence cut short (both take the bytes
// read so far), or one that encodes no character in its shortest form, a surrogate or a code
// point past U+10FFFF (which takes its whole length).
QUADRATIC_LOOP_BODY unsigned decode_utf8(const unsigned char* p, int* used) {
    const int count = sequence_length(*p);
    unsigned code_point = count == 1 ? *p : *p & (0x7Fu >> count);
    *used = 1;
    while (*used < count && (p[*used] & 0xC0) == 0x80) {
        code_point = (code_point << 6) | (p[*used] & 0x3Fu);
        ++*used;
    }
    constexpr unsigned kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (*used != count || (count == 1 && *p >= 0x80) || code_point < kShortest[count]
        || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
        return kNoCharacter;
    }
    return code_point;
}

// Appends the UTF-16 units that a Windows console is given for one character: a line feed as
// CR LF, a character past the Basic Multilingual Plane as its surrogate pair. False, with
// nothing appended, when they do not fit.
bool append_console_units(unsigned code_point, char16_t* out, std::size_t capacity, std::size_t* length) {
    const std::size_t size = code_point == '\n' || code_point > 0xFFFF ? 2 : 1;
    if (*length + size > capacity) {
        return false;
    }
    if (code_point == '\n') {
        out[(*length)++] = u'\r';
    }
    if (code_point > 0xFFFF) {
        out[(*length)++] = static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
        out[(*length)++] = static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    } else {
        out[(*length)++] = static_cast<char16_t>(code_point);
    }
    return true;
}

}  // namespace

std::size_t utf8_to_cp1251(const char* utf8, char* out, std::size_t capacity) {
    std::size_t length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0 && length + 1 < capacity) {
        if (*p < 0x80) {  // most of every text: ASCII is itself
            out[length++] = static_cast<char>(*p++);
            continue;
        }
        int used = 0;
        const unsigned code_point = decode_utf8(p, &used);
        out[length++] = code_point == kNoCharacter ? '?' : cp1251_byte(code_point);
        p += used;
    }
    if (capacity > 0) {
        out[length] = '\0';
    }
    return length;
}

char16_t cp1251_to_unicode(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    }
    return kUpperHalf[byte - 0x80];
}

std::size_t cp1251_to_console_units(const char* text, char16_t* out, std::size_t capacity) {
    std::size_t length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0 && append_console_units(cp1251_to_unicode(*p), out, capacity, &length)) {
        ++p;
    }
    return length;
}

std::size_t cp1251_to_utf8(const char* text, char* out, std::size_t capacity) {
    std::size_t length = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned code_point = cp1251_to_unicode(*p);
        const std::size_t size = code_point < 0x80 ? 1 : (code_point < 0x800 ? 2 : 3);
        if (length + size + 1 > capacity) {
            break;
        }
        if (size == 1) {
            out[length++] = static_cast<char>(code_point);
        } else if (size == 2) {
            out[length++] = static_cast<char>(0xC0 | (code_point >> 6));
            out[length++] = static_cast<char>(0x80 | (code_point & 0x3F));
        } else {
            out[length++] = static_cast<char>(0xE0 | (code_point >> 12));
            out[length++] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            out[length++] = static_cast<char>(0x80 | (code_point & 0x3F));
        }
    }
    if (capacity > 0) {
        out[length] = '\0';
    }
    return length;
}

std::size_t valid_utf8(const char* utf8, char* out, std::size_t capacity) {
    std::size_t length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        int used = 0;
        const bool valid = decode_utf8(p, &used) != kNoCharacter;
        const std::size_t size = valid ? static_cast<std::size_t>(used) : 1;
        if (length + size + 1 > capacity) {
            break;
        }
        if (valid) {
            std::memcpy(out + length, p, size);
        } else {
            out[length] = '?';
        }
        length += size;
        p += used;
    }
    if (capacity > 0) {
        out[length] = '\0';
    }
    return length;
}

std::size_t utf8_to_console_units(const char* utf8, char16_t* out, std::size_t capacity) {
    std::size_t length = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        int used = 0;
        const unsigned code_point = decode_utf8(p, &used);
        if (!append_console_units(code_point == kNoCharacter ? '?' : code_point, out, capacity, &length)) {
            break;
        }
        p += used;
    }
    return length;
}

}  // namespace quadratic
