/*
 * Windows side of the platform calls, built on the wide (UTF-16) API. UTF-8 paths are widened
 * before each call and the executable's folder is narrowed back to UTF-8. Handle owns a Win32
 * handle so every early return closes it. Both converters make two calls: one with no buffer to
 * measure, one to fill.
 */
#include "runtime/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>

namespace rt::platform {
namespace {

// Owns one handle and closes it when destroyed, unless it is INVALID_HANDLE_VALUE (what a failed
// CreateFileW gives). Copying is deleted so only one owner ever closes it.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace

std::wstring wideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The call with a null buffer only counts the UTF-16 units needed. If the conversion fails the
    // count is 0 and the result is empty.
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

std::optional<std::string> executableDirectory()
{
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0)
            return std::nullopt;
        // A name that fills the whole buffer may have been cut. With MAX_PATH (260), a
        // 300-character name comes back as 260, so the buffer doubles to 520 and the call is
        // repeated.
        if (length < exe.size()) {
            exe.resize(length);
            break;
        }
        exe.resize(exe.size() * 2);  // the name was cut: try a larger buffer
    }
    // Either separator ends the folder part, so "C:\tools\run.exe" gives "C:\tools", with no
    // trailing separator.
    const std::size_t separator = exe.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return std::nullopt;
    exe.resize(separator);
    return utf8FromWide(exe);
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    const std::wstring name = wideFromUtf8(path);
    // An empty path, or one that did not convert, is refused before the API sees it.
    if (name.empty())
        return std::nullopt;
    Handle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // FILE_TYPE_DISK refuses pipes and character devices, as the POSIX side refuses anything but a
    // regular file.
    if (file.get() == INVALID_HANDLE_VALUE || ::GetFileType(file.get()) != FILE_TYPE_DISK)
        return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    std::array<char, 65536> chunk;
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr))
            return std::nullopt;  // never half a file
        // Reading stops only when ReadFile reports zero bytes, so the size above is only a
        // reservation hint.
        if (got == 0)
            return bytes;
        bytes.append(chunk.data(), got);
    }
}

bool changeDirectory(const std::string& path)
{
    const std::wstring name = wideFromUtf8(path);
    return !name.empty() && ::SetCurrentDirectoryW(name.c_str()) != 0;
}

}  // namespace rt::platform
