// Qt sets the C locale from the user's environment, so the conversions must give the same
// texts under a comma-decimal locale. A German locale is used when the system has one;
// otherwise one is compiled into a temporary folder with localedef (no root needed, but
// the locale sources of Debian's "locales" package must be installed).
#include "runtime/conversions.h"
#include "runtime/input_rewrite.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace {

// The last two are names Windows knows.
constexpr const char* kCommaLocales[] = {"de_DE.UTF-8",         "de_DE.utf8", "fr_FR.UTF-8",
                                         "ru_RU.UTF-8",         "de_DE",      "fr_FR",
                                         "German_Germany.1252", "de-DE"};

bool useInstalledCommaLocale()
{
    for (const char* name : kCommaLocales) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
            return true;
    }
    std::setlocale(LC_ALL, "C");
    return false;
}

// Compiles a German locale into the folder with localedef, where there is one.
bool useCompiledCommaLocale(const std::string& folder)
{
#ifdef _WIN32
    (void)folder;
    return false;
#else
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
        return false;
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1)
        return false;
    setenv("LOCPATH", folder.c_str(), 1);
    return useInstalledCommaLocale();
#endif
}

class CommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        if (!useInstalledCommaLocale() && !useCompiledCommaLocale(test::utf8Text(m_folder.path())))
            GTEST_SKIP() << "no comma-decimal locale available";
        m_name = std::setlocale(LC_ALL, nullptr);
#ifndef _WIN32
        // MinGW's libstdc++ makes named C++ locales for "C" only; a Windows build's printf
        // and strtod follow the C locale alone.
        std::locale::global(std::locale(m_name));
#endif
    }
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
#ifndef _WIN32
        unsetenv("LOCPATH");
#endif
    }
    std::string m_name;
    const test::TempFolder m_folder{"kalvon-locales-"};
};

TEST_F(CommaLocale, ConversionsKeepThePoint)
{
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", 7.85);
    ASSERT_STREQ(printed, "7,85") << "locale " << m_name << " is not in effect";

    EXPECT_EQ(rt::toText(7.85), "7.85");
    EXPECT_EQ(rt::toText(1e-5), "1e-005");
    EXPECT_EQ(rt::toNumber("7.85"), 7.85);
    EXPECT_EQ(rt::toNumber("7,85"), 7) << "a comma never belongs to a number";
    EXPECT_EQ(rt::formatSignificant(2700.5, 6), "2700.5");
    EXPECT_EQ(rt::rewriteOnFocusLoss(rt::InputMode::Single, "7850.00001"), "7850");
    EXPECT_EQ(rt::rewriteOnFocusLoss(rt::InputMode::Double, ".5"), "0.5");
}

}  // namespace
