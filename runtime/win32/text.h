// Where GBK text (the logic's) meets the wide text of the Win32 API: nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace rt::win32 {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view text);
std::wstring wideFromGbk(std::string_view gbk);
std::string gbkFromWide(std::wstring_view text);

}  // namespace rt::win32
