#include "data/profile_data.h"

#include "runtime/gbk.h"
#include "runtime/split_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data {
namespace {

using namespace std::string_literals;

std::vector<rt::TableRow> toGbk(const std::vector<rt::TableRow>& utf8)
{
    std::vector<rt::TableRow> gbk;
    for (const rt::TableRow& row : utf8)
        gbk.push_back({rt::utf8ToGbk(row[0]), rt::utf8ToGbk(row[1]), rt::utf8ToGbk(row[2]),
                       rt::utf8ToGbk(row[3])});
    return gbk;
}

// Fixtures are written in UTF-8 and parsed as the GBK bytes the plaintext really holds.
TEST(ParseProfile, lines_with_four_fields_are_rows)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<rt::TableRow> want;
    };
    const Case cases[] = {
        {"four_fields", "1//HW100x100//17.2//宽翼缘\r\n", {{"1", "HW100x100", "17.2", "宽翼缘"}}},
        {"trailing_separator_leaves_three_fields", "7//HW100x100//17.2//\r\n", {}},
        {"empty_third_field_kept", "7//HW100x100////17.2\r\n", {{"7", "HW100x100", "", "17.2"}}},
        {"six_fields_give_the_first_four", "1//a//2.5//b//c//d\r\n", {{"1", "a", "2.5", "b"}}},
        {"blanks_kept", " 1 // a // 2.5 // b \r\n", {{" 1 ", " a ", " 2.5 ", " b "}}},
        {"notes_and_blank_lines_skipped",
         "型号表\r\n\r\n1//a//1.1//x\r\n说明//只有//三段\r\n2//b//2.2//y\r\n",
         {{"1", "a", "1.1", "x"}, {"2", "b", "2.2", "y"}}},
        {"first_line_is_a_row_like_any_other",
         "序号//型号//kg/m等//其它\r\n",
         {{"序号", "型号", "kg/m等", "其它"}}},
        {"last_line_without_line_end",
         "1//a//1.1//x\r\n2//b//2.2//y",
         {{"1", "a", "1.1", "x"}, {"2", "b", "2.2", "y"}}},
        {"lf_only_text_is_one_line", "1//a//1.1//x\n2//b//2.2//y\n", {{"1", "a", "1.1", "x\n2"}}},
        {"nul_ends_the_text",
         "1//a//1.1//x\r\n\0"
         "2//b//2.2//y\r\n"s,
         {{"1", "a", "1.1", "x"}}},
        {"nul_before_the_first_row",
         "\0"
         "1//a//1.1//x\r\n"s,
         {}},
        {"empty_text", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseProfile(rt::utf8ToGbk(c.text)), toGbk(c.want)) << c.name;
}

// The rows as the plain two-level split gives them: lines at CR LF, fields at "//".
std::vector<rt::TableRow> splitReference(std::string_view plaintext)
{
    std::vector<rt::TableRow> rows;
    for (const std::string& line :
         rt::splitText(plaintext.substr(0, plaintext.find('\0')), "\r\n")) {
        const std::vector<std::string> fields = rt::splitText(line, "//");
        if (fields.size() >= 4)
            rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return rows;
}

// Every text of up to seven bytes over the bytes that matter to the split (separator and
// line-end halves, a lead byte that may swallow one of them, a NUL, a plain letter) gives
// the rows of the two-level split.
TEST(ParseProfile, matches_the_two_level_split_on_every_short_text)
{
    constexpr char kAlphabet[] = {'/', '\r', '\n', 'a', '\x81', '\0'};
    constexpr std::size_t kLetters = sizeof kAlphabet;
    std::string text;
    std::size_t checked = 0;
    for (std::size_t length = 0; length <= 7; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i)
            combinations *= kLetters;
        text.resize(length);
        for (std::size_t n = 0; n < combinations; ++n) {
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kLetters)
                text[i] = kAlphabet[rest % kLetters];
            ASSERT_EQ(parseProfile(text), splitReference(text)) << testing::PrintToString(text);
            ++checked;
        }
    }
    EXPECT_GT(checked, 300000u);
}

// Longer rows, where a lead byte swallows a separator half or a CR.
TEST(ParseProfile, lead_bytes_hide_separators_and_line_ends)
{
    const std::string texts[] = {
        "1//a\x81//b//c//d\r\n2//e//f//g\r\n",
        "1//a//b//c\x81\r\n2//e//f//g\r\n",
        "1//a//b//\x81/c/\r\n",
        "1///a///b///c\r\n",
        "1//a//b//c\x81",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(parseProfile(text), splitReference(text)) << testing::PrintToString(text);
}

TEST(ConfigPaths, run_directory_config_folder_and_name_in_gbk)
{
    const std::string runDir = rt::utf8ToGbk("C:\\工具\\五金");
    const std::string folder = runDir + rt::utf8ToGbk("\\配置文件\\");
    EXPECT_EQ(configFilePath(runDir, "x.ini"), folder + "x.ini");
    EXPECT_EQ(kindsFilePath(runDir), folder + rt::utf8ToGbk("1种类.ini"));
    EXPECT_EQ(standardsFilePath(runDir), folder + rt::utf8ToGbk("0标准配置.ini"));
    EXPECT_EQ(profileFilePath(runDir, rt::utf8ToGbk("H型钢")), folder + rt::utf8ToGbk("H型钢.kvd"));
}

// The kind name goes in unchanged: blanks, an empty name, even separators.
TEST(ConfigPaths, kind_name_inserted_unchanged)
{
    EXPECT_EQ(profileFilePath("D:", ""), rt::utf8ToGbk("D:\\配置文件\\.kvd"));
    EXPECT_EQ(profileFilePath("D:", " a "), rt::utf8ToGbk("D:\\配置文件\\ a .kvd"));
    EXPECT_EQ(profileFilePath("D:", "..\\x"), rt::utf8ToGbk("D:\\配置文件\\..\\x.kvd"));
}

}  // namespace
}  // namespace data
