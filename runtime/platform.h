// The few things the core asks of the operating system, one small file per platform
// (platform_posix.cpp, platform_win32.cpp). Paths here are native: UTF-8 text with the
// platform's own separators accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::platform {

// The folder of the running executable, without a trailing separator, as UTF-8; nothing
// when it cannot be found out.
std::optional<std::string> executableDirectory();

// Every byte of a regular file; nothing when it is missing, is not a regular file (a FIFO,
// a device, a folder) or cannot be read to its end. Never blocks on a FIFO.
std::optional<std::string> readWholeFile(const std::string& path);

// Makes the folder the process's current directory; false when it cannot.
bool changeDirectory(const std::string& path);

#ifdef _WIN32
// UTF-8 <-> the UTF-16 of the Windows API.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view text);
#endif

}  // namespace rt::platform
