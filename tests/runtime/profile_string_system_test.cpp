// The program's own profile-string lookup against the system's, GetPrivateProfileStringA,
// on every case of profile_string_cases.h, the standards-file cases among them. Runs in the
// Windows build, under Wine here, with the ANSI code page 936 (GBK) the data is written in.
#include "gbk_text.h"
#include "profile_string_cases.h"
#include "runtime/profile_string.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace {

// Where the program deliberately differs from the system: the lookup's own rule that an
// empty argument gives the empty text (the system takes an empty key as the key "").
bool knownDifference(const ProfileCase& c) { return std::string(c.name) == "empty_key_argument"; }

std::string systemLookup(const std::filesystem::path& file, const ProfileCase& c)
{
    std::string value(c.bufferSize, '\0');
    ::GetPrivateProfileStringA(c.section.c_str(), c.key.c_str(), "", value.data(),
                               static_cast<DWORD>(c.bufferSize), file.string().c_str());
    return value.substr(0, value.find('\0'));
}

TEST(ProfileStringAgainstSystem, EveryCaseAsTheSystemReadsIt)
{
    ASSERT_EQ(::GetACP(), 936u) << "run with the GBK code page (LC_ALL=zh_CN.UTF-8 under Wine)";
    const test::TempFolder folder("kalvon-ini-");
    const std::filesystem::path file = folder.path() / "case.ini";
    for (const ProfileCase& c : profileStringCases()) {
        if (knownDifference(c))
            continue;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.ini;
        EXPECT_EQ(rt::lookupProfileString(c.ini, c.section, c.key, c.bufferSize),
                  systemLookup(file, c))
            << c.name;
    }
}

}  // namespace
