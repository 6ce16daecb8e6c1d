#include "number_scanner.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quadratic {
namespace {

constexpr int kEnd = -1;

// A double's fields: the bias of its exponent, and the exponent's bits.
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;

// Reads the next block; false at the end of the file or on a read error. A short block means
// the end: the C library reads until it has the whole block or meets one of the two.
bool refill(ByteReader* reader) {
    if (reader->at_end) {
        return false;
    }
    reader->block_length = std::fread(reader->block, 1, sizeof reader->block, reader->file);
    reader->block_position = 0;
    if (reader->block_length < sizeof reader->block) {
        reader->at_end = true;
        reader->failed = std::ferror(reader->file) != 0;
    }
    return reader->block_length > 0;
}

int next_byte(ByteReader* reader) {
    if (reader->given_back_count > 0) {
        return reader->given_back[--reader->given_back_count];
    }
    if (reader->block_position == reader->block_length && !refill(reader)) {
        return kEnd;
    }
    return reader->block[reader->block_position++];
}

// Gives a character back; the next read returns it first. The notation never needs more than
// the room there is.
void give_back(ByteReader* reader, int ch) {
    if (ch != kEnd) {
        reader->given_back[reader->given_back_count++] = ch;
    }
}

// The whitespace of the C locale: ' ', and '\t' '\n' '\v' '\f' '\r', which are 9 to 13.
bool is_space(int ch) { return ch == ' ' || static_cast<unsigned>(ch - '\t') <= '\r' - '\t'; }

bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

bool is_hex_digit(int ch) { return is_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

int lower(int ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; }

// Takes bytes from the block, a block at a time, for as long as `skip` takes them: skip(first,
// end) returns the first byte it does not take. Calls on_taken(first, last) for each stretch
// taken; returns at a byte not taken (left in the block) or at the end of the file. Characters
// given back must have been read first.
template <class Skip, class OnTaken>
void take_while(ByteReader* reader, Skip skip, OnTaken on_taken) {
    do {
        const unsigned char* first = reader->block + reader->block_position;
        const unsigned char* const end = reader->block + reader->block_length;
        const unsigned char* last = skip(first, end);
        on_taken(first, last);
        reader->block_position = static_cast<std::size_t>(last - reader->block);
        if (last != end) {
            return;
        }
    } while (refill(reader));
}

// True when all eight bytes of the word are whitespace. Each test works on every byte at once
// and sets its high bit: bytes below 0x80 cannot carry into their neighbours when 0x72, 0x77 or
// 0x7F is added, and a byte at or above 0x80 is no whitespace anyway.
bool all_space(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = kOnes * 0x80;
    if ((word & kHigh) != 0) {
        return false;
    }
    const std::uint64_t at_least_tab = word + kOnes * (0x80 - '\t');
    const std::uint64_t past_return = word + kOnes * (0x80 - '\r' - 1);
    const std::uint64_t not_blank = (word ^ (kOnes * ' ')) + kOnes * 0x7F;
    return (((at_least_tab & ~past_return) | ~not_blank) & kHigh) == kHigh;
}

// Whitespace is skipped eight bytes at a time: a file may hold a hundred megabytes of it.
const unsigned char* skip_spaces(const unsigned char* first, const unsigned char* end) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    while (static_cast<std::size_t>(end - first) >= kWord) {
        std::uint64_t word = 0;
        std::memcpy(&word, first, kWord);
        if (!all_space(word)) {
            break;
        }
        first += kWord;
    }
    while (first != end && is_space(*first)) {
        ++first;
    }
    return first;
}

// Characters given back are taken one by one; the rest of a run straight from the block.
int skip_space(ByteReader* reader) {
    int ch = next_byte(reader);
    while (is_space(ch)) {
        if (reader->given_back_count == 0) {
            take_while(reader, skip_spaces, [](const unsigned char*, const unsigned char*) {});
        }
        ch = next_byte(reader);
    }
    return ch;
}

// Correct rounding of a decimal needs at most 767 significant digits, and a sticky digit for
// whatever nonzero digits follow; beyond that more digits cannot change the double.
constexpr int kKeptDigits = 800;

// The significant digits of a number's mantissa, with the place of its point: the value is
// 0.DIGITS × base^point_place (base 10, or 16 for hexadecimal).
struct Mantissa {
    char digits[kKeptDigits + 1] = {};
    int count = 0;
    bool dropped_nonzero = false;
    long long point_place = 0;
    bool any_digit = false;
};

void add_digit(Mantissa* m, int ch, bool before_point) {
    m->any_digit = true;
    if (m->count == 0 && ch == '0') {
        if (!before_point) {
            --m->point_place;  // a zero between the point and the first significant digit
        }
        return;
    }
    if (m->count < kKeptDigits) {
        m->digits[m->count++] = static_cast<char>(ch);
    } else if (ch != '0') {
        m->dropped_nonzero = true;
    }
    if (before_point) {
        ++m->point_place;
    }
}

// Reads a run of digits of one kind onto the mantissa, starting with `ch`; returns the first
// other character. Once the kept digits are full, the rest of a long run is taken straight from
// the block: it can only tell whether a nonzero digit was dropped, and where the point stands.
int read_digit_run(ByteReader* reader, Mantissa* m, int ch, bool before_point,
                   bool (*is_digit_of_base)(int)) {
    const auto skip_digits = [is_digit_of_base](const unsigned char* first, const unsigned char* end) {
        while (first != end && is_digit_of_base(*first)) {
            ++first;
        }
        return first;
    };
    const auto drop_digits = [m, before_point](const unsigned char* first, const unsigned char* last) {
        for (const unsigned char* p = first; p != last; ++p) {
            m->dropped_nonzero = m->dropped_nonzero || *p != '0';
        }
        if (before_point) {
            m->point_place += last - first;
        }
    };
    while (is_digit_of_base(ch)) {
        add_digit(m, ch, before_point);
        if (m->count == kKeptDigits && reader->given_back_count == 0) {
            take_while(reader, skip_digits, drop_digits);
        }
        ch = next_byte(reader);
    }
    return ch;
}

// Reads digits of one kind onto the mantissa, the point among them; returns the first other
// character. A point is taken only once.
int read_digits(ByteReader* reader, Mantissa* m, int ch, bool (*is_digit_of_base)(int)) {
    ch = read_digit_run(reader, m, ch, true, is_digit_of_base);
    if (ch == '.') {
        ch = read_digit_run(reader, m, next_byte(reader), false, is_digit_of_base);
    }
    return ch;
}

// An exponent after its letter: [sign] digits. When no digit follows, the letter and the sign
// are not part of the number and go back. Returns the character after the number.
constexpr long long kExponentLimit = 1'000'000'000'000'000;  // past any double and any file

int read_exponent(ByteReader* reader, int letter, long long* exponent) {
    int ch = next_byte(reader);
    int sign_char = kEnd;
    if (ch == '+' || ch == '-') {
        sign_char = ch;
        ch = next_byte(reader);
    }
    if (!is_digit(ch)) {
        give_back(reader, ch);
        give_back(reader, sign_char);
        return letter;
    }
    long long value = 0;
    while (is_digit(ch)) {
        value = value < kExponentLimit ? value * 10 + (ch - '0') : kExponentLimit;
        ch = next_byte(reader);
    }
    *exponent = sign_char == '-' ? -value : value;
    return ch;
}

// A decimal number as a short text that fast_float rounds exactly as the full one: the kept
// digits, a sticky 1 for dropped nonzero digits, and the exponent that places the point, with
// the sign applied afterwards (negation is exact). fast_float rounds correctly to nearest, ties
// to even, for any number of digits, in any locale, and needs no runtime library; the C
// libraries' strtod do not all round so. Out of range it gives the rounded result, infinity or
// zero, as the text is 0.d… × 10^scale with a nonzero first digit.
double decimal_value(const Mantissa& m, long long exponent) {
    char text[kKeptDigits + 64];
    char* end = text;
    *end++ = '0';
    *end++ = '.';
    end = std::copy(m.digits, m.digits + m.count, end);
    if (m.dropped_nonzero) {
        *end++ = '1';
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, m.point_place + exponent).ptr;
    double magnitude = 0;
    fast_float::from_chars(text, end, magnitude, fast_float::chars_format::scientific);
    return magnitude;
}

int hex_digit_value(char digit) { return is_digit(digit) ? digit - '0' : lower(digit) - 'a' + 10; }

// The double nearest to bits·2^exponent, ties to even, where `sticky` says that something
// nonzero lies below the lowest bit: one rounding, to 53 bits or to the subnormal grid, and
// infinity past the largest double. bits is nonzero.
double round_binary(std::uint64_t bits, bool sticky, long long exponent) {
    const int leading_zeros = std::countl_zero(bits);
    bits <<= leading_zeros;
    const long long top = exponent + 63 - leading_zeros;  // the leading bit's place: 2^top
    if (top > 1023) {
        return std::numeric_limits<double>::infinity();
    }
    if (top < -1075) {
        return 0.0;  // below half the smallest subnormal
    }
    // The bits kept: 53, or fewer on the subnormal grid, whose lowest place is 2^−1074.
    const int kept = top >= -1022 ? 53 : static_cast<int>(top + 1075);
    const int dropped = 64 - kept;  // 11 to 64
    std::uint64_t result = dropped == 64 ? 0 : bits >> dropped;
    const std::uint64_t rest = dropped == 64 ? bits : bits & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (sticky || (result & 1) != 0))) {
        ++result;
    }
    if (top < -1022) {
        // The subnormal's bits are its significand; a carry into 2^52 makes it the smallest
        // normal number, whose bits are the same.
        return std::bit_cast<double>(result);
    }
    long long biased = top + kExponentBias;
    if (result == std::uint64_t{1} << 53) {
        result >>= 1;
        ++biased;
    }
    if (biased > 2046) {
        return std::numeric_limits<double>::infinity();
    }
    const std::uint64_t fraction = result & ~kExponentMask;  // result is below 2^53
    return std::bit_cast<double>(static_cast<std::uint64_t>(biased) << 52 | fraction);
}

// A hexadecimal number's value, assembled exactly: its digits are bits, so the first sixteen
// (64 bits) with a sticky bit for any nonzero digit after them, times the power of two that
// places the point, are rounded once. No conversion library reads them alike on every platform.
double hexadecimal_value(const Mantissa& m, long long exponent) {
    constexpr int kDigitsInWord = 16;
    std::uint64_t bits = 0;
    bool sticky = m.dropped_nonzero;
    for (int i = 0; i < m.count; ++i) {
        if (i < kDigitsInWord) {
            bits = bits << 4 | static_cast<std::uint64_t>(hex_digit_value(m.digits[i]));
        } else {
            sticky = sticky || m.digits[i] != '0';
        }
    }
    const int taken = std::min(m.count, kDigitsInWord);
    // Each hexadecimal digit is four binary places: the value is 0.d… × 2^(4·point_place).
    return round_binary(bits, sticky, 4 * (m.point_place - taken) + exponent);
}

double convert(const Mantissa& m, bool negative, bool hexadecimal, long long exponent) {
    if (m.count == 0) {
        return negative ? -0.0 : 0.0;
    }
    const double magnitude = hexadecimal ? hexadecimal_value(m, exponent) : decimal_value(m, exponent);
    return negative ? -magnitude : magnitude;
}

bool scan_decimal(ByteReader* reader, int ch, bool negative, double* value) {
    Mantissa m;
    ch = read_digits(reader, &m, ch, is_digit);
    if (!m.any_digit) {
        return false;
    }
    long long exponent = 0;
    if (ch == 'e' || ch == 'E') {
        ch = read_exponent(reader, ch, &exponent);
    }
    give_back(reader, ch);
    *value = convert(m, negative, false, exponent);
    return true;
}

// After "0x": hexadecimal digits with an optional point; without any, the number is the 0.
bool scan_hexadecimal(ByteReader* reader, int x, bool negative, double* value) {
    int ch = next_byte(reader);
    int point = kEnd;
    if (ch == '.') {
        point = ch;
        ch = next_byte(reader);
    }
    if (!is_hex_digit(ch)) {
        give_back(reader, ch);
        give_back(reader, point);
        give_back(reader, x);
        *value = negative ? -0.0 : 0.0;
        return true;
    }
    Mantissa m;
    if (point != kEnd) {
        give_back(reader, ch);
        ch = '.';
    }
    ch = read_digits(reader, &m, ch, is_hex_digit);
    long long exponent = 0;
    if (ch == 'p' || ch == 'P') {
        ch = read_exponent(reader, ch, &exponent);
    }
    give_back(reader, ch);
    *value = convert(m, negative, true, exponent);
    return true;
}

// Reads the rest of a word whose first letter has been read; false on the first mismatch, with
// the characters read so far given back when `give_back_on_mismatch` is set.
bool read_word_rest(ByteReader* reader, const char* rest, bool give_back_on_mismatch) {
    int read[8];
    int count = 0;
    for (const char* p = rest; *p != '\0'; ++p) {
        const int ch = next_byte(reader);
        read[count++] = ch;
        if (lower(ch) != *p) {
            if (give_back_on_mismatch) {
                while (count > 0) {
                    give_back(reader, read[--count]);
                }
            }
            return false;
        }
    }
    return true;
}

bool scan_infinity(ByteReader* reader, bool negative, double* value) {
    if (!read_word_rest(reader, "nf", false)) {
        return false;
    }
    const int ch = next_byte(reader);
    if (lower(ch) == 'i') {
        if (!read_word_rest(reader, "nity", true)) {
            give_back(reader, ch);  // "inf" alone; the "i..." that follows is not part of it
        }
    } else {
        give_back(reader, ch);
    }
    *value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
}

bool is_nan_char(int ch) { return is_digit(ch) || (lower(ch) >= 'a' && lower(ch) <= 'z') || ch == '_'; }

bool scan_nan(ByteReader* reader, bool negative, double* value) {
    if (!read_word_rest(reader, "an", false)) {
        return false;
    }
    int ch = next_byte(reader);
    if (ch == '(') {
        do {
            ch = next_byte(reader);
        } while (is_nan_char(ch));
        if (ch != ')') {
            // No closing parenthesis: the number is "nan", and the "(" that follows cannot
            // begin a number; giving back that one character leaves the same verdict.
            give_back(reader, ch);
            give_back(reader, '(');
        }
    } else {
        give_back(reader, ch);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    *value = negative ? -nan : nan;
    return true;
}

}  // namespace

bool scan_number(ByteReader* reader, double* value) {
    int ch = skip_space(reader);
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = next_byte(reader);
    }
    if (lower(ch) == 'i') {
        return scan_infinity(reader, negative, value);
    }
    if (lower(ch) == 'n') {
        return scan_nan(reader, negative, value);
    }
    if (ch == '0') {
        const int next = next_byte(reader);
        if (lower(next) == 'x') {
            return scan_hexadecimal(reader, next, negative, value);
        }
        give_back(reader, next);
    }
    return scan_decimal(reader, ch, negative, value);
}

bool anything_but_whitespace_left(ByteReader* reader) { return skip_space(reader) != kEnd || reader->failed; }

}  // namespace quadratic
