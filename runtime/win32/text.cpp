#include "runtime/win32/text.h"

#include "runtime/gbk.h"

#include <windows.h>

namespace rt::win32 {

std::wstring wideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// Through UTF-8 and the program's own GBK table, so that both window layers convert alike.
std::wstring wideFromGbk(std::string_view gbk) { return wideFromUtf8(gbkToUtf8(gbk)); }
std::string gbkFromWide(std::wstring_view text) { return utf8ToGbk(utf8FromWide(text)); }

}  // namespace rt::win32
