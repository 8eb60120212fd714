/*
 * Checks the program's profile-string lookup against every shared case, its cut of a long value
 * when no buffer size is given, and readConfigItem reading a GBK file under a GBK-encoded path,
 * where a missing section, a missing file and an empty path each give the empty text.
 */
#include "runtime/profile_string.h"

#include "gbk_text.h"
#include "profile_string_cases.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(LookupProfileString, WindowsProfileRules)
{
    for (const ProfileCase& c : profileStringCases()) {
        EXPECT_EQ(rt::lookupProfileString(c.ini, c.section, c.key, c.bufferSize), c.want) << c.name;
    }
}

TEST(LookupProfileString, LongValueCutToDefaultBuffer)
{
    const std::string value(20000, 'x');
    // With no buffer size given the default applies, so the wanted text is the first
    // kProfileBufferSize - 1 characters of the value.
    EXPECT_EQ(rt::lookupProfileString("[s]\r\nk=" + value, "s", "k"),
              value.substr(0, rt::kProfileBufferSize - 1));
}

TEST(ReadConfigItem, ReadsTheStandardsFile)
{
    const test::TempFolder folder("kalvon-standards-");
    const std::filesystem::path file = folder.path() / test::utf8Path("0标准配置.ini");
    std::ofstream(file, std::ios::binary) << gbk("[槽钢]\r\n标准=GB/T 706-2016\r\n");
    const std::string path = rt::utf8ToGbk(test::utf8Text(file));
    EXPECT_EQ(rt::readConfigItem(path, gbk("槽钢"), gbk("标准")), "GB/T 706-2016");
    EXPECT_EQ(rt::readConfigItem(path, gbk("H型钢"), gbk("标准")), "");
    EXPECT_EQ(rt::readConfigItem(path + ".missing", gbk("槽钢"), gbk("标准")), "");
    EXPECT_EQ(rt::readConfigItem("", gbk("槽钢"), gbk("标准")), "");
}

}  // namespace
