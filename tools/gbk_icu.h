// GBK (code page 936) <-> UTF-8 through ICU's windows-936-2000 converter: the reference the
// program's own table is made from (gbk_table_gen) and checked against (the runtime tests).
// Same contracts as rt::gbkToUtf8, rt::utf8ToGbk and rt::utf8ToGbkExact, with every text
// going through ICU, ASCII included. Build and test time only: the program does not link it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gbk_icu {

std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);
std::optional<std::string> utf8ToGbkExact(std::string_view utf8);

// The UTF-8 bytes of one code point (any value up to 0x10FFFF, surrogates too), for
// walking every code point through the converters.
std::string utf8Of(char32_t c);

// The ICU version the converter came from, for the generated table's header.
std::string icuVersion();

}  // namespace gbk_icu
