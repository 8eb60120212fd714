// GBK (code page 936) <-> UTF-8 through a table of our own, made at build time from ICU's
// windows-936-2000 converter (tools/gbk_table_gen), which equals the Windows table on every
// valid sequence. The program does not need ICU to run, and converts every input, invalid
// ones included, exactly as that converter does. Stateless: a lead byte at the very end of
// the input is not held back but turned into U+FFFD like any other invalid byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Invalid and unassigned sequences become U+FFFD: a lead byte with a second byte that cannot
// follow it (below 0x40, 0x7F, 0xFF) becomes U+FFFD by itself, and the second byte is read
// again, so "\x81" "A" gives U+FFFD "A".
std::string gbkToUtf8(std::string_view gbk);

// Characters GBK cannot hold become '?', and so does each maximal invalid piece of the
// UTF-8 input ("\xE4\xB8" cut short gives one '?', a UTF-8-encoded surrogate three).
// Default-ignorable characters that GBK cannot hold (U+00AD, U+200B, U+FEFF, ...) are left
// out without a trace.
std::string utf8ToGbk(std::string_view utf8);

// As utf8ToGbk, but nothing when a character cannot be held or the input is not UTF-8.
// Default-ignorable characters are left out here too, so a text can come back shorter, even
// empty.
std::optional<std::string> utf8ToGbkExact(std::string_view utf8);

}  // namespace rt
