// The program's own conversions between UTF-8 and Windows-1251 against the system's (iconv, or
// Windows' code page 1251), character by character.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "cp1251.h"
#include "test_support.h"

namespace {

using quadratic::cp1251_to_console_units;
using quadratic::cp1251_to_utf8;
using quadratic::utf8_to_cp1251;

std::string utf8_of(char32_t code_point) {
    std::string text;
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
    } else {
        text += static_cast<char>(0xC0 | (code_point >> 6));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return text;
}

std::string converted(const std::string& utf8) {
    char out[64];
    std::fill(std::begin(out), std::end(out), 'x');
    const std::size_t length = utf8_to_cp1251(utf8.c_str(), out, sizeof out);
    return std::string(out, length);
}

TEST(Cp1251, EveryCyrillicLetterAndAsciiMatchesIconv) {
    std::u32string letters = U"ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (char32_t ch = 0x20; ch < 0x7F; ++ch) {
        letters += ch;
    }
    for (const char32_t letter : letters) {
        const std::string utf8 = utf8_of(letter);
        EXPECT_EQ(converted(utf8), test_support::cp1251(utf8))
            << "U+" << std::hex << static_cast<unsigned>(letter);
    }
}

// The code page's other characters too, each as iconv has it: an argument of the user's may
// hold any.
TEST(Cp1251, EveryCharacterOfTheCodePageMatchesIconv) {
    for (unsigned byte = 0x80; byte < 0xC0; ++byte) {
        const std::string utf8 = test_support::utf8_of_cp1251_byte(static_cast<unsigned char>(byte));
        if (!utf8.empty()) {
            EXPECT_EQ(converted(utf8), std::string(1, static_cast<char>(byte)))
                << "byte 0x" << std::hex << byte;
        }
    }
}

TEST(Cp1251, OtherCharactersAndBrokenSequencesBecomeQuestionMarks) {
    EXPECT_EQ(converted("\xC3\xBC"), "?");      // ü, which the code page lacks
    EXPECT_EQ(converted("\xEF\xBF\xBD"), "?");  // the replacement character, which it lacks too
    EXPECT_EQ(converted("\xED\xA0\x80"), "?");  // a surrogate, which is no character
    EXPECT_EQ(converted("\xE0\x80\x80"), "?");  // a character not in its shortest form
    // clang-format off
    EXPECT_EQ(converted("a\xD0" "b"), "a?b");         // a lead byte without its continuation
    EXPECT_EQ(converted("\x80" "z"), "?z");           // a stray continuation byte
    EXPECT_EQ(converted("\xE0\xA4\x85"), "?");        // a three-byte character led by 0xE0
    EXPECT_EQ(converted("\xFF\xFE\x80"), "???");      // bytes that begin no sequence: one each
    EXPECT_EQ(converted("\xC0\xAF"), "??");           // an overlong lead, then a stray byte
}
// clang-format on

// Each buffer is filled before a conversion, so that only the terminator it writes ends the text.
constexpr char kFiller = 'x';

TEST(Cp1251, StopsAtTheCapacity) {
    char out[4];
    std::fill(std::begin(out), std::end(out), kFiller);
    EXPECT_EQ(utf8_to_cp1251("Корней", out, sizeof out), 3u);
    EXPECT_EQ(std::string(out), "\xCA\xEE\xF0");
}

TEST(Cp1251, EveryByteConvertsToUtf8AsTheSystemDoes) {
    for (unsigned byte = 1; byte < 0x100; ++byte) {
        const char text[2] = {static_cast<char>(byte), '\0'};
        char out[8];
        std::fill(std::begin(out), std::end(out), kFiller);
        const std::size_t length = cp1251_to_utf8(text, out, sizeof out);
        EXPECT_EQ(out[length], '\0') << "byte 0x" << std::hex << byte << " left unterminated";
        const std::string expected = test_support::utf8_of_cp1251_byte(static_cast<unsigned char>(byte));
        // 0x98 is the one byte without a character: it shows as the replacement character.
        EXPECT_EQ(std::string(out, length), expected.empty() ? "\xEF\xBF\xBD" : expected)
            << "byte 0x" << std::hex << byte;
    }
}

TEST(Cp1251, ConversionToUtf8StopsBeforeACharacterThatDoesNotFit) {
    char out[4];  // room for one Cyrillic letter and an ASCII one, and the terminator
    std::fill(std::begin(out), std::end(out), kFiller);
    // clang-format off
    EXPECT_EQ(cp1251_to_utf8("\xCA" "a\xEE", out, sizeof out), 3u);
    // clang-format on
    EXPECT_EQ(std::string(out), "Кa");
    // Four bytes of text would fit exactly, but not with the terminator.
    std::fill(std::begin(out), std::end(out), kFiller);
    // clang-format off
    EXPECT_EQ(cp1251_to_utf8("\xCA" "ab", out, sizeof out), 3u);
    // clang-format on
    EXPECT_EQ(std::string(out), "Кa");
}

// A text of the user's goes as it is to a console that shows any character: every character
// whole, '?' for what is no UTF-8.
TEST(Cp1251, ValidUtf8KeepsEveryCharacterAndReplacesTheRest) {
    char out[32];
    std::fill(std::begin(out), std::end(out), kFiller);
    // clang-format off
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80 \xC3\x28 \xED\xA0\x80";
    // clang-format on
    const std::size_t length = quadratic::valid_utf8(text.c_str(), out, sizeof out);
    // clang-format off
    EXPECT_EQ(std::string(out), "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80 ?( ?");
    // clang-format on
    EXPECT_EQ(length, std::string(out).size());
    // A character that would not fit whole is left out.
    std::fill(std::begin(out), std::end(out), kFiller);
    EXPECT_EQ(quadratic::valid_utf8("a\xE6\x97\xA5", out, 4), 1u);
    EXPECT_STREQ(out, "a");
}

TEST(Cp1251, ConsoleUnitsOfUtf8AreUtf16) {
    char16_t out[16];
    std::fill(std::begin(out), std::end(out), u'x');
    const std::size_t length =
        quadratic::utf8_to_console_units("\xC3\xBC\n\xE6\x97\xA5\xF0\x9F\x98\x80\xC3", out, std::size(out));
    EXPECT_EQ(std::u16string(out, length), u"ü\r\n日\U0001F600?");
    // A surrogate pair that would not fit whole is left out.
    EXPECT_EQ(quadratic::utf8_to_console_units("a\xF0\x9F\x98\x80", out, 2), 1u);
}

// A console gets each byte as its character, and each line feed as CR LF.
TEST(Cp1251, ConsoleUnitsEndEachLineCrLf) {
    char16_t out[16];
    std::fill(std::begin(out), std::end(out), u'x');
    // clang-format off
    const std::size_t length = cp1251_to_console_units("\xCA\n\n" "a\x98", out, std::size(out));
    // clang-format on
    EXPECT_EQ(std::u16string(out, length), u"К\r\n\r\na\uFFFD");
    // A line feed that would not fit whole is left out.
    EXPECT_EQ(cp1251_to_console_units("ab\n", out, 3), 2u);
}

}  // namespace
