/*
 * Tests the runtime's file helpers on a temporary folder. readFile takes a GBK path with
 * backslashes and returns the file's bytes, or an empty string. nativePath turns such a path into
 * a native one. runDirectory is checked against the running executable's folder as the system
 * reports it. The fixture makes a subfolder whose GBK name has a backslash trail byte, so a path
 * split inside a character is caught.
 */
#include "runtime/files.h"

#include "gbk_text.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ReadFile : public testing::Test {
protected:
    void SetUp() override
    {
        // 運 is DF 5C in GBK: its trail byte is a backslash.
        fs::create_directories(m_root / test::utf8Path("運"));
    }

    // The folder as the program writes paths: GBK with backslashes.
    std::string gbkRoot() const { return rt::utf8ToGbk(test::utf8Text(m_root)); }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // m_folder is declared before m_root, so the temporary folder exists when m_root copies its
    // path.
    test::TempFolder m_folder{"kalvon-files-"};
    fs::path m_root = m_folder.path();
};

TEST_F(ReadFile, ReadsAllBytesThroughATrailByteBackslash)
{
    // The length is given because the bytes hold a NUL, which would end the literal early.
    const std::string bytes("H\xD0\xCD\xB8\xD6\0\r\n7//HW", 12);
    write(m_root / test::utf8Path("運") / test::utf8Path("数据.kvd"), bytes);
    EXPECT_EQ(rt::readFile(gbkRoot() + gbk("\\運\\数据.kvd")), bytes);
}

TEST_F(ReadFile, EmptyWhenNotAReadableRegularFile)
{
#ifndef _WIN32
    const fs::path fifo = m_root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(rt::readFile(gbkRoot() + "\\pipe"), "") << "a FIFO must neither hang nor read";
#endif
    EXPECT_EQ(rt::readFile(gbkRoot() + gbk("\\運")), "") << "directory";
    EXPECT_EQ(rt::readFile(gbkRoot() + "\\missing.kvd"), "");
    EXPECT_EQ(rt::readFile(""), "");
    write(m_root / "empty", "");
    // An existing empty file also gives empty text, so an empty result does not tell failure from
    // emptiness.
    EXPECT_EQ(rt::readFile(gbkRoot() + "\\empty"), "");
}

TEST(NativePath, DecodesBeforeTurningBackslashes)
{
    EXPECT_EQ(rt::nativePath(gbk("\\run\\配置文件\\運.kvd")), "/run/配置文件/運.kvd");
    EXPECT_EQ(rt::nativePath(gbk("運")), "運") << "the trail byte is not a separator";
}

#if defined(__linux__) || defined(_WIN32)
// The running executable, straight from the system.
fs::path thisExecutable()
{
#ifdef _WIN32
    // 32768 wide characters is the longest path Windows allows; the call returns the characters
    // written, and resize trims the buffer to them.
    std::wstring name(32768, L'\0');
    name.resize(::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    return fs::path(name);
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

TEST(RunDirectory, IsTheFolderOfThisExecutable)
{
    const fs::path exe = thisExecutable();
    const std::string folder = rt::runDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(folder, rt::utf8ToGbk(test::utf8Text(exe.parent_path())));
    // Reading the executable through the returned folder, a backslash and its name shows the
    // folder works as a prefix for the program's own paths.
    EXPECT_EQ(rt::readFile(folder + "\\" + rt::utf8ToGbk(test::utf8Text(exe.filename()))).size(),
              fs::file_size(exe));
}
#endif

}  // namespace
