// The profile table parser over any plaintext. Its rows are exactly those of splitting the
// text into CR LF lines and each line at "//": one row for every line of at least four
// fields; no cell holds a NUL, a line end or a field separator at a character boundary; a
// row's cells appear in its line in order.
#include "data/profile_data.h"
#include "fuzz_input.h"
#include "runtime/split_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view plaintext(reinterpret_cast<const char*>(data), size);
    const std::vector<rt::TableRow> rows = data::parseProfile(plaintext);
    const std::string_view text = plaintext.substr(0, plaintext.find('\0'));
    const std::vector<std::string> lines = rt::splitText(text, "\r\n");
    fuzz::check(rows.size() <= lines.size(), "at most one row a line");
    // The same rows as the plain two-level split: lines at CR LF, then fields at "//".
    std::size_t next = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = rt::splitText(line, "//");
        if (fields.size() < 4)
            continue;
        fuzz::check(next < rows.size(), "a row for every line of four fields", line);
        const rt::TableRow want{fields[0], fields[1], fields[2], fields[3]};
        fuzz::check(rows[next++] == want, "the fields of the two-level split", line);
    }
    fuzz::check(next == rows.size(), "no row without its line");
    for (const rt::TableRow& row : rows) {
        std::string line;
        for (const std::string& cell : row) {
            fuzz::check(cell.find('\0') == std::string::npos, "no NUL in a cell", cell);
            fuzz::check(!fuzz::holdsAtBoundary(cell, "\r\n"), "no line end in a cell", cell);
            fuzz::check(!fuzz::holdsAtBoundary(cell, "//"), "no separator in a cell", cell);
            line += cell + "//";
        }
        line.resize(line.size() - 2);
        fuzz::check(text.find(line) != std::string_view::npos, "a row is a line's start", line);
    }
    return 0;
}
