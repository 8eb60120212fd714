// gbk_table_gen: writes the program's GBK <-> Unicode table, taken from ICU's windows-936-2000
// converter, as a C++ source that runtime/gbk.cpp includes. The program then converts
// without ICU, and exactly as ICU does: every one- and two-byte GBK sequence and every code
// point is converted here through ICU, the very way the program used to, and the table holds
// the results, invalid and unassigned sequences included.
//
//   gbk_table_gen OUT.inc
//
// The table's shape is checked as it is made: should another ICU version convert in a way
// the table cannot express (a pair giving two characters, a byte that combines with more
// than one following byte, a character outside the Basic Multilingual Plane), this stops
// with a message instead of writing a table that converts differently. Build time only.
#include "tools/gbk_icu.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Page entries: what a code point becomes in GBK. One byte below 0x100, else lead << 8 | trail.
constexpr std::uint16_t kUnmappable = 0;    // '?' (or no result in the exact variant)
constexpr std::uint16_t kDropped = 0xFFFF;  // nothing: ICU leaves out default-ignorable ones

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits = 4)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string bytesName(const std::string& bytes)
{
    std::string name;
    for (const char c : bytes)
        name += (name.empty() ? "" : " ") + hex(static_cast<unsigned char>(c), 2);
    return name;
}

// ICU's output is well-formed UTF-8; its code points.
std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        result.push_back(c);
        i += length;
    }
    return result;
}

// A code unit the tables can hold: one BMP character that is not NUL (0 marks "no pair").
char16_t tableUnit(const std::vector<char32_t>& decoded, const std::string& input)
{
    if (decoded.size() != 1 || decoded[0] == 0 || decoded[0] > 0xFFFF
        || (decoded[0] >= 0xD800 && decoded[0] < 0xE000))
        throw Failure("GBK " + bytesName(input) + " does not decode to one BMP character");
    return static_cast<char16_t>(decoded[0]);
}

struct Tables {
    std::array<char16_t, 128> single{};       // bytes 0x80..0xFF alone
    std::array<std::uint8_t, 128> leadRow{};  // 1 + row in `rows`, 0 for no lead byte
    unsigned trailFirst = 0;
    unsigned trailLast = 0;
    std::vector<std::vector<char16_t>> rows;
    std::vector<unsigned> pageOf;
    std::vector<std::array<std::uint16_t, 256>> pages;
};

void makeDecodingTables(Tables& tables)
{
    for (unsigned b = 0; b < 0x80; ++b) {
        const std::string input(1, static_cast<char>(b));
        if (gbk_icu::gbkToUtf8(input) != input)
            throw Failure("GBK " + bytesName(input) + " is not ASCII");
    }
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const std::string input(1, static_cast<char>(b));
        tables.single[b - 0x80] = tableUnit(codePoints(gbk_icu::gbkToUtf8(input)), input);
    }
    // pair[l][t]: the one character l t decodes to, or 0 when l decodes by itself and t
    // is then read again (ICU's output is then exactly that of l alone and t alone).
    std::vector<std::array<char16_t, 256>> pair(128);
    unsigned first = 0x100;
    unsigned last = 0;
    for (unsigned l = 0x80; l < 0x100; ++l) {
        for (unsigned t = 0; t < 0x100; ++t) {
            const std::string input{static_cast<char>(l), static_cast<char>(t)};
            const std::vector<char32_t> decoded = codePoints(gbk_icu::gbkToUtf8(input));
            const char32_t alone = t < 0x80 ? t : tables.single[t - 0x80];
            if (decoded == std::vector<char32_t>{tables.single[l - 0x80], alone})
                continue;
            pair[l - 0x80][t] = tableUnit(decoded, input);
            first = std::min(first, t);
            last = std::max(last, t);
        }
    }
    if (first > last)
        throw Failure("no GBK byte pair decodes as one character");
    tables.trailFirst = first;
    tables.trailLast = last;
    for (unsigned l = 0x80; l < 0x100; ++l) {
        const auto& entries = pair[l - 0x80];
        std::vector<char16_t> row(entries.begin() + first, entries.begin() + last + 1);
        if (row == std::vector<char16_t>(row.size(), 0))
            continue;
        tables.rows.push_back(row);
        if (tables.rows.size() > 0xFF)
            throw Failure("more lead bytes than the row index holds");
        tables.leadRow[l - 0x80] = static_cast<std::uint8_t>(tables.rows.size());
    }
}

std::uint16_t pageEntry(char32_t c)
{
    const std::string input = gbk_icu::utf8Of(c);
    const std::optional<std::string> exact = gbk_icu::utf8ToGbkExact(input);
    const std::string lossy = gbk_icu::utf8ToGbk(input);
    const std::string name = "U+" + hex(c).substr(2);
    if (c < 0x80) {
        if (exact != input || lossy != input)
            throw Failure(name + " does not encode as itself");
        return static_cast<std::uint16_t>(c);
    }
    if (!exact) {
        if (lossy != "?")
            throw Failure(name + " cannot be encoded, yet is not replaced by '?'");
        return kUnmappable;
    }
    if (lossy != *exact)
        throw Failure(name + " encodes differently with and without replacement");
    if (exact->empty())
        return kDropped;
    const auto lead = static_cast<unsigned char>((*exact)[0]);
    if (exact->size() == 1 && lead != 0)
        return lead;
    if (exact->size() == 2 && lead != 0) {
        const std::uint16_t code = lead << 8 | static_cast<unsigned char>((*exact)[1]);
        if (code != kDropped)
            return code;
    }
    throw Failure(name + " encodes as GBK " + bytesName(*exact));
}

void makeEncodingTables(Tables& tables)
{
    std::map<std::array<std::uint16_t, 256>, unsigned> known;
    for (char32_t page = 0; page < 0x1100; ++page) {
        std::array<std::uint16_t, 256> entries{};
        for (char32_t low = 0; low < 0x100; ++low) {
            const char32_t c = page << 8 | low;
            entries[low] = c >= 0xD800 && c < 0xE000 ? kUnmappable : pageEntry(c);
        }
        const auto [at, added] = known.emplace(entries, tables.pages.size());
        if (added)
            tables.pages.push_back(entries);
        tables.pageOf.push_back(at->second);
    }
    if (tables.pages.size() > 0x100)
        throw Failure("more distinct pages than the page index holds");
}

template <typename Values>
void writeValues(std::ostream& out, const Values& values, int digits, const char* indent)
{
    int column = 0;
    for (const auto value : values) {
        out << (column == 0 ? indent : " ") << hex(value, digits) << ",";
        if (++column == 12) {
            out << "\n";
            column = 0;
        }
    }
    if (column != 0)
        out << "\n";
}

template <typename Rows>
void writeRows(std::ostream& out, const Rows& rows)
{
    for (const auto& row : rows) {
        out << "    {\n";
        writeValues(out, row, 4, "        ");
        out << "    },\n";
    }
}

void writeTables(std::ostream& out, const Tables& tables)
{
    out << "// Made by gbk_table_gen from ICU " << gbk_icu::icuVersion()
        << "'s windows-936-2000 converter; do not edit.\n"
        << "// Included by runtime/gbk.cpp.\n\n";

    out << "// Bytes 0x80 to 0xFF by themselves: a byte that pairs with none of the bytes that\n"
        << "// follow it (or stands last) becomes this character, and what follows is read anew.\n"
        << "constexpr char16_t kSingleByte[128] = {\n";
    writeValues(out, tables.single, 4, "    ");
    out << "};\n\n";

    out << "// Bytes 0x80 to 0xFF: 1 + their row in kPairs when they lead a pair, else 0.\n"
        << "constexpr std::uint8_t kLeadRow[128] = {\n";
    writeValues(out, tables.leadRow, 2, "    ");
    out << "};\n\n";

    out << "// Second bytes outside this range never pair.\n"
        << "constexpr unsigned kTrailFirst = " << hex(tables.trailFirst, 2) << ";\n"
        << "constexpr unsigned kTrailLast = " << hex(tables.trailLast, 2) << ";\n\n";

    const unsigned rowLength = tables.trailLast - tables.trailFirst + 1;
    out << "// The character a lead byte and a second byte make together; 0 where they do not\n"
        << "// pair (the lead byte then stands by itself).\n"
        << "constexpr char16_t kPairs[" << tables.rows.size() << "][" << rowLength << "] = {\n";
    writeRows(out, tables.rows);
    out << "};\n\n";

    out << "// Encoding, by pages of 256 code points: an entry below 0x100 is one byte, else the\n"
        << "// lead byte in its high half and the second byte in its low half.\n"
        << "constexpr std::uint16_t kUnmappable = " << hex(kUnmappable) << ";  // becomes '?'\n"
        << "// Left out, as ICU leaves out the default-ignorable characters it cannot map.\n"
        << "constexpr std::uint16_t kDropped = " << hex(kDropped) << ";\n"
        << "constexpr std::uint8_t kPageOf[0x1100] = {\n";
    writeValues(out, tables.pageOf, 2, "    ");
    out << "};\n";
    out << "constexpr std::uint16_t kPages[" << tables.pages.size() << "][256] = {\n";
    writeRows(out, tables.pages);
    out << "};\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: gbk_table_gen OUT.inc\n";
        return 2;
    }
    const std::string outPath = argv[1];
    Tables tables;
    try {
        makeDecodingTables(tables);
        makeEncodingTables(tables);
    } catch (const std::exception& failure) {
        std::cerr << "gbk_table_gen: " << failure.what() << "\n";
        return 1;
    }
    std::ofstream out(outPath + ".part", std::ios::binary);
    writeTables(out, tables);
    out.close();
    if (!out || std::rename((outPath + ".part").c_str(), outPath.c_str()) != 0) {
        std::cerr << "gbk_table_gen: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
