#include "runtime/files.h"

#include "runtime/gbk.h"
#include "runtime/platform.h"

#include <algorithm>

namespace rt {

std::string nativePath(std::string_view gbkPath)
{
    // Decode first: in "運\x5C..." the 0x5C is the second half of a character, not a '\'.
    std::string path = gbkToUtf8(gbkPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string readFile(std::string_view gbkPath)
{
    const std::string path = nativePath(gbkPath);
    if (path.empty())
        return std::string();
    return platform::readWholeFile(path).value_or(std::string());
}

std::string runDirectory()
{
    const std::optional<std::string> folder = platform::executableDirectory();
    return folder ? utf8ToGbk(*folder) : std::string();
}

bool setCurrentDirectory(std::string_view gbkPath)
{
    return platform::changeDirectory(nativePath(gbkPath));
}

}  // namespace rt
