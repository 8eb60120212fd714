// Runs the built kvdtool (its path comes from the build as KVDTOOL_PATH; on Windows it is
// kvdtool.exe beside this program) the way the build and other tools call it, and checks
// exit codes, stdout, stderr and files.
#include "data/data_cipher.h"
#include "runtime/gbk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// What one run of kvdtool left behind: its exit code, and every byte it wrote to stdout and
// stderr, read back from files once it has ended. The -1 is kept when the tool did not exit
// normally or could not be run.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads in binary mode, so CR LF pairs, NUL and 0x1A come back exactly as written. A file that
// cannot be opened, such as a missing stdout, yields an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is truncated, written in binary and closed by the end of
// this statement, before kvdtool is started to read it.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

#ifdef _WIN32
// The words of a command line written for a POSIX shell, as the tests write them: split at
// spaces, single quotes keeping a word's spaces.
std::vector<std::string> shellWords(const std::string& line)
{
    // Example: "pack 'a b' c" gives pack, a b and c, and "--password 'se cret'" gives --password
    // and se cret. There are no escapes, and a quote inside a word joins the quoted text onto it.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (quoted) {
            if (c == '\'')
                quoted = false;
            else
                word += c;
        } else if (c == '\'') {
            // An opening quote marks a word as started even when nothing follows, so '' yields one
            // empty argument.
            quoted = inWord = true;
        } else if (c == ' ') {
            // A run of several spaces ends at most one word, so no empty words come from extra
            // spaces.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// One argument of a Windows command line, quoted so that the C runtime's parser gives it
// back as it is.
std::wstring quotedArgument(const std::wstring& argument)
{
    // Words without a space, tab or quote pass as they are. An empty word must still be quoted, or
    // it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, 2n+1 backslashes read back as n backslashes and a literal quote. Before
        // any other character, the n backslashes stay as they are.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // The trailing backslashes are doubled so that the closing quote is not taken as escaped.
    out.append(2 * backslashes, L'\\');
    return out + L'"';
}

fs::path kvdtoolPath()
{
    // The buffer holds the longest extended-length path. The resize cuts it to the length the call
    // reports, so no NULs end up in the path.
    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / "kvdtool.exe";
}

// Opens one of the child's standard files as an inheritable handle. A write handle creates or
// truncates the file, and a read handle needs the file to exist. If opening fails, the handle is
// INVALID_HANDLE_VALUE and is passed on as it is. Copying is deleted, so each handle is closed
// exactly once.
class InheritedFile {
public:
    InheritedFile(const fs::path& path, bool write)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        m_handle = ::CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                                 FILE_SHARE_READ, &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~InheritedFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    InheritedFile(const InheritedFile&) = delete;
    InheritedFile& operator=(const InheritedFile&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Runs kvdtool.exe with the arguments and the three files as its standard handles; its exit
// code, or -1 (and a failure) when it could not be started or did not end within a minute.
// Under Wine, starting a process fails now and then (ERROR_INTERNAL_ERROR, about once in
// a few thousand starts): a start that fails is tried once more.
int runKvdtool(const std::string& args, const fs::path& in, const fs::path& out,
               const fs::path& err)
{
    const fs::path program = kvdtoolPath();
    // Every word goes through utf8Path before it is quoted, so UTF-8 file names such as H型钢.kvd
    // arrive intact as wide characters. The line is a non-const wstring because CreateProcessW may
    // write into its command-line buffer.
    std::wstring commandLine = quotedArgument(program.wstring());
    for (const std::string& word : shellWords(args))
        commandLine += L" " + quotedArgument(test::utf8Path(word).wstring());

    // These handles live until the function returns, after the child has ended, so the output
    // files are closed before run() reads them.
    const InheritedFile input(in, false), output(out, true), error(err, true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();
    PROCESS_INFORMATION process{};
    const auto start = [&] {
        // Handle inheritance (TRUE) is what lets the three handles set in startup reach the child.
        return ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                nullptr, nullptr, &startup, &process);
    };
    // The second start is tried only when the first one fails. GetLastError then reports the
    // failure of the second try.
    if (!start() && !start()) {
        ADD_FAILURE() << "cannot start kvdtool.exe: error " << ::GetLastError();
        return -1;
    }
    // This stays at (DWORD)-1, which casts back to -1, when the wait fails or times out.
    DWORD exitCode = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
        ADD_FAILURE() << "kvdtool.exe did not end within a minute";
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
#endif

// Each test gets its own fresh kvdtool-test-N folder, and the whole folder is removed when the
// fixture ends.
class KvdTool : public ::testing::Test {
protected:
    // `args` is pasted into a shell command line: the tests quote what needs quoting (on
    // Windows the words are taken apart and quoted again for its command line).
    Result run(const std::string& args, const std::string& input = "")
    {
        // stdin is always written, even when empty. The tool then reads an empty file that ends at
        // once, not the console.
        writeFile(file("stdin"), input);
#ifdef _WIN32
        Result result;
        result.exitCode = runKvdtool(args, file("stdin"), file("stdout"), file("stderr"));
#else
        // The tool path and the three redirected files are single-quoted for the shell. args is
        // pasted in as it is.
        const std::string command = "'" KVDTOOL_PATH "' " + args + " <'" + path("stdin") + "' >'"
                                    + path("stdout") + "' 2>'" + path("stderr") + "'";
        const int status = std::system(command.c_str());
        Result result;
        // A tool killed by a signal has no exit status, so the result counts it as -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        result.out = readFile(file("stdout"));
        result.err = readFile(file("stderr"));
        return result;
    }

    // A file of the test's folder by its UTF-8 name, and its path as UTF-8 text.
    fs::path file(const std::string& name) const { return m_dir / test::utf8Path(name); }
    std::string path(const std::string& name) const { return test::utf8Text(file(name)); }

    // The folder must be declared before m_dir, because m_dir is initialised from its path in
    // declaration order.
    const test::TempFolder m_folder{"kvdtool-test-"};
    const fs::path m_dir = m_folder.path();
};

TEST_F(KvdTool, seal_then_open_gives_back_arbitrary_bytes)
{
    // The fixed seed gives the same 5000 bytes on every run.
    std::mt19937 random(3);
    std::string bytes(5000, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    // The s suffix keeps the embedded NUL. CR LF, NUL and 0x1A are bytes a Windows text-mode
    // stream would change or stop at.
    bytes += "\r\n\0\x1a"s;

    // The quoted password with a space must reach the tool as one argument. The comparison relies
    // on sealing giving the same bytes for the same input and password.
    const Result sealed = run("seal --password 'se cret'", bytes);
    ASSERT_EQ(sealed.exitCode, 0) << sealed.err;
    EXPECT_EQ(sealed.out, data::sealDataFile(bytes, "se cret"));

    const Result opened = run("open --password 'se cret'", sealed.out);
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_EQ(opened.out, bytes);
}

TEST_F(KvdTool, default_password_is_the_data_file_password)
{
    const Result sealed = run("seal", "1//a//1.1//x\r\n");
    ASSERT_EQ(sealed.exitCode, 0);
    // With no --password given, the output must open with the password passed here.
    EXPECT_EQ(data::openDataFile(sealed.out, "kwm815"), "1//a//1.1//x\r\n");
}

TEST_F(KvdTool, open_of_garbage_fails_with_nothing_on_stdout)
{
    // The three inputs are plain text, sixteen 0x55 bytes and empty input. The last check requires
    // the message to be exactly one line: its first newline is its last character.
    for (const std::string& garbage : {"not a container"s, std::string(16, '\x55'), ""s}) {
        const Result opened = run("open", garbage);
        EXPECT_EQ(opened.exitCode, 1);
        EXPECT_EQ(opened.out, "");
        EXPECT_NE(opened.err, "");
        EXPECT_EQ(opened.err.find('\n'), opened.err.size() - 1) << "one line: " << opened.err;
    }
}

TEST_F(KvdTool, pack_then_dump_round_trip)
{
    // The source has a UTF-8 BOM, a # comment, a blank line, mixed CR LF and LF endings, a cell of
    // trailing spaces and an empty third field. The expected table drops the BOM, the comment and
    // the blank line, keeps the spaces and the empty field, ends every row with CR LF and is
    // stored in GBK.
    writeFile(file("table.txt"),
              "\xEF\xBB\xBF# 型号表\r\n"
              "1//HW100x100//17.2//宽翼缘\r\n"
              "\n"
              "2//HW125x125//23.8//  \n"
              "3//HN150x75////无\n");
    const Result packed = run("pack '" + path("table.txt") + "' '" + path("H型钢.kvd") + "'");
    ASSERT_EQ(packed.exitCode, 0) << packed.err;

    const std::string plain = data::openDataFile(readFile(file("H型钢.kvd")));
    EXPECT_EQ(plain, rt::utf8ToGbk("1//HW100x100//17.2//宽翼缘\r\n2//HW125x125//23.8//  \r\n"
                                   "3//HN150x75////无\r\n"));

    const Result dumped = run("dump '" + path("H型钢.kvd") + "'");
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    // dump gives the rows back as UTF-8, one row per LF line, with cells split by tabs. The empty
    // field shows as two tabs in a row.
    EXPECT_EQ(dumped.out,
              "1\tHW100x100\t17.2\t宽翼缘\n2\tHW125x125\t23.8\t  \n3\tHN150x75\t\t无\n");
}

TEST_F(KvdTool, pack_and_text_replace_an_existing_file)
{
    writeFile(file("槽钢.txt"), "1//[5//5.44//x\n");
    writeFile(file("槽钢.kvd"), "previous");
    // pack replaces the "previous" bytes with a sealed table.
    const Result packed = run("pack '" + path("槽钢.txt") + "' '" + path("槽钢.kvd") + "'");
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_EQ(data::openDataFile(readFile(file("槽钢.kvd"))), "1//[5//5.44//x\r\n");

    // text writes the same source unsealed, with CR LF endings, over the sealed file.
    const Result written = run("text '" + path("槽钢.txt") + "' '" + path("槽钢.kvd") + "'");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(readFile(file("槽钢.kvd")), "1//[5//5.44//x\r\n");
}

TEST_F(KvdTool, pack_refuses_what_the_program_could_not_read_back)
{
    struct Case {
        const char* name;
        std::string source;
        std::string mentions;
    };
    const Case cases[] = {
        {"emoji", "1//a//1//x\n2//b//2//\xF0\x9F\x98\x80\n", ":2:10: U+1F600"},
        {"invalid_utf8", "# note\n1//a//1//\xC3\n", ":2:10: not valid UTF-8"},
        {"euro_sign_is_a_lone_high_byte", "1//a//1//\xE2\x82\xAC\n", ":1:10: U+20AC"},
        {"nul", "1//a//1//x\n\n1//a\0//1//x\n"s, ":3:5: NUL"},
        {"nothing_but_comments", "# only\n\n", "no line to pack"},
        // Lines the program would skip without notice: a row lost.
        {"three_fields", "1//a//1//x\n# note\n\n2//b//2\n3//c//3//y\n", ":4: 3 fields"},
        {"trailing_separator_ends_no_field", "1//HW100x100//17.2//\n", ":1: 3 fields"},
        {"no_separator", "1//a//1//x\nHW100x100 17.2\n", ":2: 1 field,"},
    };
    for (const Case& c : cases) {
        writeFile(file("bad.txt"), c.source);
        // old.kvd is reset on each pass, so the check below shows that a failed pack leaves an
        // existing target untouched.
        writeFile(file("old.kvd"), "previous");
        const Result packed = run("pack '" + path("bad.txt") + "' '" + path("old.kvd") + "'");
        EXPECT_EQ(packed.exitCode, 1) << c.name;
        EXPECT_NE(packed.err.find(c.mentions), std::string::npos) << c.name << ": " << packed.err;
        EXPECT_EQ(readFile(file("old.kvd")), "previous") << c.name;

        // A failed pack to a new name must not create it.
        const Result fresh = run("pack '" + path("bad.txt") + "' '" + path("new.kvd") + "'");
        EXPECT_EQ(fresh.exitCode, 1) << c.name;
        EXPECT_FALSE(fs::exists(file("new.kvd"))) << c.name;
    }
    // The five entries are stdin, stdout, stderr, bad.txt and old.kvd.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 5)
        << "no temporary file left behind";
}

// One row a line: a tab, CR or LF inside a cell, and the backslash that escapes them, are
// written as \t, \r, \n and \\.
TEST_F(KvdTool, dump_escapes_what_would_break_its_lines)
{
    // Cells hold a tab, a lone LF, a backslash and lone CRs, and only CR LF ends a row. The
    // expected dump shows each of these escaped, with the backslash doubled, and the lines still
    // split only between rows.
    writeFile(m_dir / "odd.kvd", data::sealDataFile(rt::utf8ToGbk("1//a\tb//2.5//lf\nhere\r\n"
                                                                  "2//c:\\d//3\r//cr\rthere\r\n")));
    const Result dumped = run("dump '" + path("odd.kvd") + "'");
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_EQ(dumped.out, "1\ta\\tb\t2.5\tlf\\nhere\n2\tc:\\\\d\t3\\r\tcr\\rthere\n");
    EXPECT_NE(run("--help").out.find("\\t"), std::string::npos) << "the help names the escapes";
}

TEST_F(KvdTool, text_keeps_every_line_and_does_not_seal)
{
    // The standards text has a BOM, a ; comment, a # line, a blank line and mixed endings. The
    // output keeps every line except the BOM, ends each with CR LF and is GBK text that is not
    // sealed.
    writeFile(file("standards.ini"),
              "\xEF\xBB\xBF; 各种类的标准\n[H型钢]\r\n标准=GB/T 11263-2017\n\n# kept too\n");
    const Result written = run("text '" + path("standards.ini") + "' '" + path("out.ini") + "'");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(
        readFile(file("out.ini")),
        rt::utf8ToGbk("; 各种类的标准\r\n[H型钢]\r\n标准=GB/T 11263-2017\r\n\r\n# kept too\r\n"));
}

TEST_F(KvdTool, dump_of_a_bad_file_fails)
{
    // The three failures are eight bytes that are not a container, a missing file and a path that
    // is a directory.
    writeFile(file("bad.kvd"), "12345678");
    EXPECT_EQ(run("dump '" + path("bad.kvd") + "'").exitCode, 1);
    EXPECT_EQ(run("dump '" + path("missing.kvd") + "'").exitCode, 1);
    EXPECT_EQ(run("dump '" + test::utf8Text(m_dir) + "'").exitCode, 1);
}

TEST_F(KvdTool, usage)
{
    struct Case {
        const char* args;
        int exitCode;
    };
    // Exit 0 is for asked-for help, and 2 for a missing or unknown command, a missing path or
    // password value, or an extra argument.
    const Case cases[] = {
        {"--help", 0},        {"pack --help", 0},     {"", 2},           {"frobnicate", 2},
        {"pack only-one", 2}, {"seal --password", 2}, {"open extra", 2}, {"dump", 2},
    };
    for (const Case& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args;
        // Usage goes to stdout when help was asked for and to stderr on a usage error.
        const std::string& text = c.exitCode == 0 ? result.out : result.err;
        EXPECT_NE(text.find("usage: kvdtool"), std::string::npos) << c.args;
    }
}

}  // namespace
