/*
 * Converts between GBK and UTF-8 through ICU. Each public function picks a Direction. convert then
 * takes that direction's thread-local converter pair, opening it on first use, and runs
 * ucnv_convertEx from the source converter to the target in one call. It returns the bytes, or
 * nothing on any ICU failure. The lossy directions give the target converter a '?' substitution,
 * while the exact one installs stop callbacks. utf8Of encodes by hand, without ICU.
 */
#include "tools/gbk_icu.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uversion.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace gbk_icu {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    // ICU reports an unknown converter name through status, which is then thrown as an error
    // naming it.
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no converter ") + name);
    return converter;
}

// These values index the three-slot array in converters, so their order and count must match it.
enum class Direction { GbkToUtf8, Utf8ToGbk, Utf8ToGbkExact };

// One pair per direction and thread, reset by every conversion, so that nothing carries
// over from one call to the next: conversions of many short texts stay cheap.
struct ConverterPair {
    Converter source;
    Converter target;
};

ConverterPair openPair(Direction direction)
{
    // Both GBK-bound directions read UTF-8 and write windows-936-2000; GbkToUtf8 is the reverse.
    const bool toGbk = direction != Direction::GbkToUtf8;
    ConverterPair pair{openConverter(toGbk ? "UTF-8" : "windows-936-2000"),
                       openConverter(toGbk ? "windows-936-2000" : "UTF-8")};
    UErrorCode status = U_ZERO_ERROR;
    if (direction == Direction::Utf8ToGbkExact) {
        // Any substitution makes the conversion fail.
        ucnv_setToUCallBack(pair.source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &status);
        ucnv_setFromUCallBack(pair.target.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                              nullptr, &status);
    } else {
        ucnv_setSubstChars(pair.target.get(), "?", 1, &status);
    }
    if (U_FAILURE(status))
        throw std::runtime_error("cannot set up the ICU converters");
    return pair;
}

ConverterPair& converters(Direction direction)
{
    // Slots start with null converters, and a null source marks a slot not yet opened; if openPair
    // throws, the slot stays empty and the next call retries.
    thread_local ConverterPair pairs[3];
    const auto at = static_cast<std::size_t>(direction);
    if (!pairs[at].source)
        pairs[at] = openPair(direction);
    return pairs[at];
}

// Converts in one go, flushing at the end, so that nothing is held back.
std::optional<std::string> convert(Direction direction, std::string_view input)
{
    ConverterPair& pair = converters(direction);
    // GBK -> UTF-8 grows at most 3 times (a substitution per byte); UTF-8 -> GBK never grows.
    std::vector<char> buffer(input.size() * 4 + 16);
    char* outPtr = buffer.data();
    const char* inPtr = input.data();
    UErrorCode status = U_ZERO_ERROR;
    // Too small a buffer makes ICU report an overflow error, so the result would be nothing; 10
    // input bytes get 56.
    ucnv_convertEx(pair.target.get(), pair.source.get(), &outPtr, buffer.data() + buffer.size(),
                   &inPtr, input.data() + input.size(), nullptr, nullptr, nullptr, nullptr,
                   /*reset=*/true, /*flush=*/true, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The output runs from the buffer's start to where ICU left outPtr.
    return std::string(buffer.data(), outPtr);
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk)
{
    // A failed conversion gives an empty string, the same as an empty input.
    return convert(Direction::GbkToUtf8, gbk).value_or(std::string());
}

std::string utf8ToGbk(std::string_view utf8)
{
    return convert(Direction::Utf8ToGbk, utf8).value_or(std::string());
}

std::optional<std::string> utf8ToGbkExact(std::string_view utf8)
{
    // Nothing when any character would need a substitute.
    return convert(Direction::Utf8ToGbkExact, utf8);
}

std::string icuVersion()
{
    UVersionInfo version;
    u_getVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return text;
}

// For example U+4E2D is below 0x10000, so it takes three bytes: E4, B8, AD.
std::string utf8Of(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace gbk_icu
