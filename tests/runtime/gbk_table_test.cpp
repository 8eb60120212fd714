// The program's own GBK table against ICU's windows-936-2000 converter, which it is made
// from and which the program used to convert through: every one- and two-byte GBK
// sequence, every code point, and the invalid inputs of both directions must come out byte
// for byte as ICU gives them.
#include "runtime/gbk.h"
#include "tools/gbk_icu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string hexBytes(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
        text += (text.empty() ? "" : " ") + std::string(byte);
    }
    return "[" + text + "]";
}

std::string shown(const std::optional<std::string>& bytes)
{
    return bytes ? hexBytes(*bytes) : "nothing";
}

// Runs every input through the table and through ICU in all three directions that apply,
// and reports the first few differences with their bytes.
class Comparison {
public:
    void decode(const std::string& gbk)
    {
        check("gbkToUtf8", gbk, rt::gbkToUtf8(gbk), gbk_icu::gbkToUtf8(gbk));
    }

    void encode(const std::string& utf8)
    {
        check("utf8ToGbk", utf8, rt::utf8ToGbk(utf8), gbk_icu::utf8ToGbk(utf8));
        check("utf8ToGbkExact", utf8, rt::utf8ToGbkExact(utf8), gbk_icu::utf8ToGbkExact(utf8));
    }

    int differences() const { return m_differences; }

private:
    template <typename Result>
    void check(const char* direction, const std::string& input, const Result& table,
               const Result& icu)
    {
        if (table == icu)
            return;
        if (++m_differences <= 10)
            ADD_FAILURE() << direction << " " << hexBytes(input) << ": table gives " << shown(table)
                          << ", ICU " << shown(icu);
    }

    int m_differences = 0;
};

// Every text of `length` bytes drawn from `bytes`.
void forEachText(const std::vector<unsigned char>& bytes, std::size_t length,
                 const std::function<void(const std::string&)>& visit)
{
    std::vector<std::size_t> digits(length, 0);
    std::string text(length, '\0');
    while (true) {
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>(bytes[digits[i]]);
        visit(text);
        std::size_t i = 0;
        while (i < length && ++digits[i] == bytes.size())
            digits[i++] = 0;
        if (i == length)
            return;
    }
}

// One byte of every kind a GBK decoder tells apart: ASCII below, inside and above the
// second-byte range, 0x7F, 0x80 (the euro sign), the first and last lead bytes, lead bytes
// of the symbol, user-defined and character rows, and 0xFF.
const std::vector<unsigned char> kGbkByteKinds = {0x00, 0x30, 0x3F, 0x40, 0x41, 0x7E, 0x7F,
                                                  0x80, 0x81, 0xA1, 0xAA, 0xB0, 0xFE, 0xFF};

// One byte of every kind a UTF-8 decoder tells apart: ASCII, the edges of the continuation
// bytes' sub-ranges (which decide overlong forms, surrogates and the top of Unicode), the
// lead bytes that are never valid, and the lead bytes of each length and special case.
const std::vector<unsigned char> kUtf8ByteKinds = {
    0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
    0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF};

TEST(GbkTable, DecodesEveryOneAndTwoByteSequenceAsIcuDoes)
{
    Comparison comparison;
    for (unsigned first = 0; first < 0x100; ++first) {
        comparison.decode(std::string(1, static_cast<char>(first)));
        for (unsigned second = 0; second < 0x100; ++second)
            comparison.decode({static_cast<char>(first), static_cast<char>(second)});
    }
    EXPECT_EQ(comparison.differences(), 0);
}

TEST(GbkTable, DecodesLongerTextsOfEveryKindOfByteAsIcuDoes)
{
    Comparison comparison;
    for (std::size_t length = 3; length <= 4; ++length)
        forEachText(kGbkByteKinds, length,
                    [&](const std::string& text) { comparison.decode(text); });
    // Longer texts of any bytes, with real characters among them (fixed seed).
    std::mt19937 random(936);
    std::uniform_int_distribution<int> byte(0, 0xFF);
    std::uniform_int_distribution<std::size_t> length(1, 24);
    for (int i = 0; i < 50000; ++i) {
        std::string text(length(random), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        comparison.decode(text);
    }
    EXPECT_EQ(comparison.differences(), 0);
}

TEST(GbkTable, EncodesEveryCodePointAsIcuDoes)
{
    Comparison comparison;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;  // no scalar value; their UTF-8 forms are invalid input, below
        comparison.encode(gbk_icu::utf8Of(c));
    }
    EXPECT_EQ(comparison.differences(), 0);
}

TEST(GbkTable, EncodesInvalidUtf8AsIcuDoes)
{
    Comparison comparison;
    for (unsigned first = 0; first < 0x100; ++first) {
        comparison.encode(std::string(1, static_cast<char>(first)));
        for (unsigned second = 0; second < 0x100; ++second)
            comparison.encode({static_cast<char>(first), static_cast<char>(second)});
    }
    for (std::size_t length = 3; length <= 4; ++length)
        forEachText(kUtf8ByteKinds, length,
                    [&](const std::string& text) { comparison.encode(text); });
    // Longer texts mixing characters of every length with stray bytes (fixed seed).
    const std::vector<std::string> pieces = {
        "a",        "\xC3\xA9", "\xE4\xB8\xAD", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xC2\xAD", "\x80",     "\xE4\xB8",     "\xED\xA0\x80", "\xF4\x90",
        "\xFF",     "\xC0\xAF"};
    std::mt19937 random(65001);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> count(1, 12);
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        for (std::size_t n = count(random); n > 0; --n)
            text += pieces[piece(random)];
        comparison.encode(text);
    }
    EXPECT_EQ(comparison.differences(), 0);
}

struct DecodeCase {
    const char* name;
    std::string gbk;
    std::string utf8;
};

TEST(GbkTable, DecodesInvalidSequencesToReplacementCharacters)
{
    const DecodeCase cases[] = {
        {"lone_lead_byte_at_end", "a\x81", "a\xEF\xBF\xBD"},
        {"lead_byte_then_space_keeps_the_space", "\x81 ", "\xEF\xBF\xBD "},
        {"letter_after_a_lead_byte_is_its_second_half", "\x81\x41", "丄"},
        {"lead_byte_then_colon", "\xB0:", "\xEF\xBF\xBD:"},
        {"lead_byte_then_nul", std::string("\xB0\0", 2), std::string("\xEF\xBF\xBD\0", 4)},
        {"lead_byte_then_0x7F", "\xB0\x7F", "\xEF\xBF\xBD\x7F"},
        {"lead_byte_then_0xFF", "\xB0\xFF", "\xEF\xBF\xBD\xEF\xA3\xB5"},  // U+F8F5
        {"second_byte_0x80_pairs", "\xB0\x80", "皜"},
        {"euro_byte_does_not_lead", "\x80\x40", "€@"},
        {"byte_0xFF_alone", "\xFF", "\xEF\xA3\xB5"},
        {"pair_then_lone_lead_byte", "\xB0\xA1\xB0", "啊\xEF\xBF\xBD"},
        {"lead_byte_pairs_with_the_next_lead_byte", "\xB0\xB0\xA1", "鞍\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::gbkToUtf8(c.gbk), c.utf8) << c.name;
        EXPECT_EQ(gbk_icu::gbkToUtf8(c.gbk), c.utf8) << c.name << " (ICU)";
    }
}

struct EncodeCase {
    const char* name;
    std::string utf8;
    std::string gbk;  // the exact variant gives nothing where this holds a '?'
};

TEST(GbkTable, EncodesInvalidUtf8AndUnmappableCharactersAsQuestionMarks)
{
    const EncodeCase cases[] = {
        {"cut_short_at_end", "a\xE4\xB8", "a?"},
        {"cut_short_before_ascii", "\xE4\xB8!", "?!"},
        {"lone_continuation_byte", "\x80", "?"},
        {"surrogate_is_three_pieces", "\xED\xA0\x80", "???"},
        {"overlong_nul", "\xC0\x80", "??"},
        {"overlong_three_bytes", "\xE0\x80\xAF", "???"},
        {"above_u10ffff", "\xF4\x90\x80\x80", "????"},
        {"five_byte_form", "\xF8\x88\x80\x80\x80", "?????"},
        {"four_byte_cut_short", "\xF0\x9F\x98", "?"},
        {"outside_the_bmp", "a😀b", "a?b"},
        {"replacement_character", "\xEF\xBF\xBD", "?"},
        {"thai_letter", "\xE0\xB8\x81", "?"},
        {"pinyin_e_acute", "é", "\xA8\xA6"},
        {"euro_sign_one_byte", "\xE2\x82\xAC", "\x80"},
        {"private_use_u_f8f5", "\xEF\xA3\xB5", "\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::utf8ToGbk(c.utf8), c.gbk) << c.name;
        EXPECT_EQ(gbk_icu::utf8ToGbk(c.utf8), c.gbk) << c.name << " (ICU)";
        const std::optional<std::string> exact =
            c.gbk.find('?') == std::string::npos ? std::optional(c.gbk) : std::nullopt;
        EXPECT_EQ(rt::utf8ToGbkExact(c.utf8), exact) << c.name;
        EXPECT_EQ(gbk_icu::utf8ToGbkExact(c.utf8), exact) << c.name << " (ICU)";
    }
}

TEST(GbkTable, LeavesOutDefaultIgnorableCharactersItCannotHold)
{
    // As ICU does, in both variants: a soft hyphen, a zero-width space, a byte-order mark,
    // a variation selector and a tag character vanish.
    for (const char* ignorable :
         {"\xC2\xAD", "\xE2\x80\x8B", "\xEF\xBB\xBF", "\xEF\xB8\x8F", "\xF3\xA0\x80\x81"}) {
        const std::string text = std::string("a") + ignorable + "b";
        EXPECT_EQ(rt::utf8ToGbk(text), "ab") << hexBytes(ignorable);
        EXPECT_EQ(rt::utf8ToGbkExact(text), "ab") << hexBytes(ignorable);
        EXPECT_EQ(gbk_icu::utf8ToGbkExact(text), "ab") << hexBytes(ignorable) << " (ICU)";
    }
}

}  // namespace
