#include "runtime/gbk.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace rt {
namespace {

// kSingleByte, kLeadRow, kTrailFirst, kTrailLast, kPairs; kPageOf, kPages, kUnmappable,
// kDropped: made by tools/gbk_table_gen.
#include "gbk_table.inc"

// Bytes below 0x80 are ASCII in GBK and in UTF-8 alike, so such a text converts to itself
// in every direction; most cells of a table (serial numbers, weights) are such texts.
bool isAscii(std::string_view text)
{
    // Eight bytes at a time; a text with Chinese in it usually fails on its first word.
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0x80)
            return false;
    return true;
}

// Converts into a buffer of `capacity` bytes, on the stack for short texts; the result is
// then copied out at its exact size, so that a short text allocates nothing but the result.
template <typename Convert>
auto throughBuffer(std::size_t capacity, Convert convert)
{
    char onStack[512];
    std::unique_ptr<char[]> onHeap;
    char* buffer = onStack;
    if (capacity > sizeof onStack) {
        onHeap = std::make_unique_for_overwrite<char[]>(capacity);
        buffer = onHeap.get();
    }
    return convert(buffer);
}

char* appendUtf8(char* out, char16_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// One step through UTF-8 from a byte of 0x80 or more: a character, or the maximal piece of
// a well-formed sequence that stops short (at least one byte), which ICU replaces as a whole.
struct Utf8Step {
    std::size_t length;
    bool valid;
    char32_t c;
};

Utf8Step nextCharacter(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = *at;
    std::size_t length = 0;
    char32_t c = 0;
    unsigned char low = 0x80;  // range of the second byte; the others are 0x80 to 0xBF
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return {1, false, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i == end || at[i] < low || at[i] > high)
            return {i, false, 0};
        c = (c << 6) | (at[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {length, true, c};
}

std::uint16_t gbkCode(char32_t c) { return kPages[kPageOf[c >> 8]][c & 0xFF]; }

std::optional<std::string> encode(std::string_view utf8, bool exact)
{
    if (isAscii(utf8))
        return std::string(utf8);
    // At most two bytes for every byte of input (one '?' for an invalid byte).
    return throughBuffer(utf8.size() * 2, [&](char* buffer) -> std::optional<std::string> {
        char* out = buffer;
        const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
        const auto* end = at + utf8.size();
        while (at != end) {
            if (*at < 0x80) {
                *out++ = static_cast<char>(*at++);
                continue;
            }
            const Utf8Step step = nextCharacter(at, end);
            at += step.length;
            if (!step.valid && exact)
                return std::nullopt;
            // ICU reads an invalid piece as U+FFFD, which it then encodes like any character.
            const std::uint16_t code = gbkCode(step.valid ? step.c : U'\uFFFD');
            if (code == kDropped)
                continue;
            if (code == kUnmappable) {
                if (exact)
                    return std::nullopt;
                *out++ = '?';
            } else if (code < 0x100) {
                *out++ = static_cast<char>(code);
            } else {
                *out++ = static_cast<char>(code >> 8);
                *out++ = static_cast<char>(code & 0xFF);
            }
        }
        return std::string(buffer, out);
    });
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk)
{
    if (isAscii(gbk))
        return std::string(gbk);
    // At most three bytes for every byte of input (U+FFFD for an invalid byte).
    return throughBuffer(gbk.size() * 3, [&](char* buffer) {
        char* out = buffer;
        const auto* at = reinterpret_cast<const unsigned char*>(gbk.data());
        const auto* end = at + gbk.size();
        while (at != end) {
            const unsigned char lead = *at;
            if (lead < 0x80) {
                *out++ = static_cast<char>(lead);
                ++at;
                continue;
            }
            // Branches rather than a conditional move, so that finding the next character does
            // not wait for the table lookups (a text of Chinese decodes three times as fast).
            const unsigned row = kLeadRow[lead - 0x80];
            if (row != 0 && end - at > 1) {
                const unsigned trail = at[1] - kTrailFirst;  // wraps around below the range
                if (trail <= kTrailLast - kTrailFirst) {
                    if (const char16_t paired = kPairs[row - 1][trail]; paired != 0) {
                        out = appendUtf8(out, paired);
                        at += 2;
                        continue;
                    }
                }
            }
            out = appendUtf8(out, kSingleByte[lead - 0x80]);
            ++at;
        }
        return std::string(buffer, out);
    });
}

std::string utf8ToGbk(std::string_view utf8) { return encode(utf8, false).value_or(std::string()); }

std::optional<std::string> utf8ToGbkExact(std::string_view utf8) { return encode(utf8, true); }

}  // namespace rt
