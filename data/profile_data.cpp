#include "data/profile_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace data {
namespace {

// The folder and file names in GBK, the encoding every path of the program is built in.
constexpr std::string_view kConfigFolder = "\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE";  // 配置文件
constexpr std::string_view kKindsFile = "1\xD6\xD6\xC0\xE0.ini";                // 1种类.ini
constexpr std::string_view kStandardsFile =
    "0\xB1\xEA\xD7\xBC\xC5\xE4\xD6\xC3.ini";  // 0标准配置.ini
constexpr std::string_view kProfileExtension = ".kvd";

// Where the next byte that the scan must look at stands, from `at` on: a byte of 0x80 or
// more, a CR or a '/'. Eight bytes at a time; everything else in a table (digits, letters,
// blanks, points) is passed over without a branch per byte.
std::size_t nextMarker(const char* bytes, std::size_t at, std::size_t size)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
    // High bit set in every byte of x that is zero, exactly (no borrow between bytes).
    const auto zeroBytes = [](std::uint64_t x) { return ~(((x & kLow) + kLow) | x) & kHigh; };
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            const std::uint64_t markers =
                (word & kHigh) | zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '/'));
            if (markers != 0)
                return at + static_cast<std::size_t>(std::countr_zero(markers)) / 8;
        }
    }
    for (; at < size; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x80 || byte == '\r' || byte == '/')
            return at;
    }
    return size;
}

std::size_t countLines(std::string_view text)
{
    std::size_t lines = 1;
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))));
         ++at)
        ++lines;
    return lines;
}

}  // namespace

std::vector<rt::TableRow> parseProfile(std::string_view plaintext)
{
    // One pass over the text finds the line ends and the field separators together, with
    // the rules of splitting the text into CR LF lines and each line at "//": both are
    // recognised only at a character boundary, and a line starts at one, so the two scans
    // see the same boundaries. Only the first four separators of a line matter.
    const std::string_view text = plaintext.substr(0, plaintext.find('\0'));
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::vector<rt::TableRow> rows;
    // Room for every row at once, so that growing moves no row: at most one a line, and a
    // row takes at least nine bytes ("//////x" and a line end). Untouched room costs
    // address space only.
    rows.reserve(std::min(countLines(text), size / 9 + 1));
    std::size_t at = 0;
    while (at < size) {
        const std::size_t lineStart = at;
        std::size_t lineEnd = size;
        std::array<std::size_t, 4> separators{};
        std::size_t separatorCount = 0;
        while ((at = nextMarker(bytes, at, size)) < size) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            if (byte >= 0x80) {
                at += 2;  // a two-byte character; a lone lead byte at the end ends the text
            } else if (byte == '\r' && at + 1 < size && bytes[at + 1] == '\n') {
                lineEnd = at;
                at += 2;
                break;
            } else if (byte == '/' && at + 1 < size && bytes[at + 1] == '/') {
                if (separatorCount < separators.size())
                    separators[separatorCount++] = at;
                at += 2;
            } else {
                ++at;
            }
        }
        // The fourth field runs to the fourth separator, or to the line's end when it is
        // not empty there (an empty last piece is no field).
        std::size_t fourthEnd = 0;
        if (separatorCount == 4)
            fourthEnd = separators[3];
        else if (separatorCount == 3 && separators[2] + 2 < lineEnd)
            fourthEnd = lineEnd;
        else
            continue;
        const auto field = [&](std::size_t from, std::size_t to) {
            return std::string(bytes + from, to - from);
        };
        rows.push_back({field(lineStart, separators[0]), field(separators[0] + 2, separators[1]),
                        field(separators[1] + 2, separators[2]),
                        field(separators[2] + 2, fourthEnd)});
    }
    return rows;
}

std::string configFilePath(std::string_view runDir, std::string_view fileName)
{
    std::string path(runDir);
    path += '\\';
    path += kConfigFolder;
    path += '\\';
    path += fileName;
    return path;
}

std::string kindsFilePath(std::string_view runDir) { return configFilePath(runDir, kKindsFile); }

std::string standardsFilePath(std::string_view runDir)
{
    return configFilePath(runDir, kStandardsFile);
}

std::string profileFilePath(std::string_view runDir, std::string_view kind)
{
    std::string name(kind);
    name += kProfileExtension;
    return configFilePath(runDir, name);
}

}  // namespace data
