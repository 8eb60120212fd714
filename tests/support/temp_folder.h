// A fresh temporary folder of the test's own, removed with everything in it, and the
// conversions between UTF-8 text and paths that hold on every platform (a narrow string
// is not UTF-8 everywhere).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test {

inline std::filesystem::path utf8Path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "kalvon-test-")
    {
        // Another test process may be making one at the same time: take the first free name.
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int n = 0;; ++n) {
            m_path = base / (std::string(prefix) + std::to_string(n));
            if (std::filesystem::create_directory(m_path))
                break;
            if (n > 100000)
                throw std::runtime_error("cannot make a temporary folder");
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace test
