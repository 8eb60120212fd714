#include "runtime/win32/text.h"

#include "runtime/gbk.h"
#include "runtime/platform.h"

namespace rt::win32 {

std::wstring wideFromUtf8(std::string_view utf8) { return platform::wideFromUtf8(utf8); }
std::string utf8FromWide(std::wstring_view text) { return platform::utf8FromWide(text); }

// Through UTF-8 and the program's own GBK table, so that both window layers convert alike.
std::wstring wideFromGbk(std::string_view gbk) { return wideFromUtf8(gbkToUtf8(gbk)); }
std::string gbkFromWide(std::wstring_view text) { return utf8ToGbk(utf8FromWide(text)); }

}  // namespace rt::win32
