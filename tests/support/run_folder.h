// A temporary run folder with its own 配置文件 for tests without windows: the kinds file,
// the standards file and tables sealed by the program's own seal function. Texts are given
// as UTF-8 and stored as the program keeps them, in GBK. Removed with everything in it.
#pragma once

#include "data/data_cipher.h"
#include "runtime/gbk.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

// A path from UTF-8 text, the same on every platform.
inline std::filesystem::path utf8Path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

class RunFolder {
public:
    RunFolder()
    {
        // A fresh folder of our own: another test process may be making one at the same time.
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int n = 0;; ++n) {
            m_path = base / ("kalvon-run-" + std::to_string(n));
            if (std::filesystem::create_directory(m_path))
                break;
            if (n > 100000)
                throw std::runtime_error("cannot make a run folder");
        }
        std::filesystem::create_directory(m_path / utf8Path("配置文件"));
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The run directory as the program takes it: GBK.
    std::string gbkPath() const
    {
        const std::u8string path = m_path.u8string();
        return rt::utf8ToGbk(std::string(path.begin(), path.end()));
    }
    std::filesystem::path file(std::string_view utf8Name) const
    {
        return m_path / utf8Path("配置文件") / utf8Path(utf8Name);
    }

    void writeBytes(std::string_view utf8Name, const std::string& bytes) const
    {
        std::ofstream out(file(utf8Name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void writeKinds(std::string_view utf8) const { writeBytes("1种类.ini", rt::utf8ToGbk(utf8)); }
    void writeStandards(std::string_view utf8) const
    {
        writeBytes("0标准配置.ini", rt::utf8ToGbk(utf8));
    }
    void writeTable(std::string_view kind, std::string_view utf8Plaintext) const
    {
        writeBytes(std::string(kind) + ".kvd", data::sealDataFile(rt::utf8ToGbk(utf8Plaintext)));
    }

private:
    std::filesystem::path m_path;
};

}  // namespace test
