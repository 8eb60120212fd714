// A temporary run folder with its own 配置文件 for tests without windows: the kinds file,
// the standards file and tables sealed by the program's own seal function. Texts are given
// as UTF-8 and stored as the program keeps them, in GBK. Removed with everything in it.
#pragma once

#include "data/data_cipher.h"
#include "runtime/gbk.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace test {

class RunFolder {
public:
    RunFolder() : m_folder("kalvon-run-")
    {
        std::filesystem::create_directory(m_folder.path() / utf8Path("配置文件"));
    }

    // The run directory as the program takes it: GBK.
    std::string gbkPath() const { return rt::utf8ToGbk(utf8Text(m_folder.path())); }
    std::filesystem::path file(std::string_view utf8Name) const
    {
        return m_folder.path() / utf8Path("配置文件") / utf8Path(utf8Name);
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
    TempFolder m_folder;
};

}  // namespace test
