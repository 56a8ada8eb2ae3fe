// The saved texts' paths in the printed configure command: one argument each, every
// character as it is, for a POSIX shell and for cmd's prompt.
#include <gtest/gtest.h>

#include <string>

#include "tests/probe/case_names.h"
#include "tools/probe/doctor/save_texts/command_quoting.h"

namespace {

struct QuotingCase {
  std::string label;
  std::string path;
  std::string forShell;
  std::string forCmd;
};

void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.label; }

class CommandQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(CommandQuotingTest, ForShell) {
  EXPECT_EQ(probe::QuotedForShell(GetParam().path), GetParam().forShell);
}

TEST_P(CommandQuotingTest, ForCmd) {
  EXPECT_EQ(probe::QuotedForCmd(GetParam().path), GetParam().forCmd);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommandQuotingTest,
    ::testing::Values(
        QuotingCase{"plain", "/t/x_1-2.txt", "/t/x_1-2.txt", "/t/x_1-2.txt"},
        QuotingCase{"backslashes", "C:\\t\\x.txt", "'C:\\t\\x.txt'", "C:/t/x.txt"},
        QuotingCase{"space", "/my texts/x", "'/my texts/x'", "\"/my texts/x\""},
        QuotingCase{"single_quote", "/o'hara/x", "'/o'\\''hara/x'", "/o'hara/x"},
        // cmd: quotes it does not see, the program reads \" as a double quote.
        QuotingCase{"double_quote", "/a\"b/x", "'/a\"b/x'", "^\"/a\\^\"b/x^\""},
        QuotingCase{"ampersand", "/a&b/x", "'/a&b/x'", "\"/a&b/x\""},
        // cmd expands %NAME% within double quotes: a caret after each %, where no other
        // caret follows it already (before & and before the closing quote).
        QuotingCase{"percent", "/50%&x/a&b%y%", "'/50%&x/a&b%y%'", "^\"/50%^&x/a^&b%^y%^\""},
        QuotingCase{"percent_alone", "/100%", "/100%", "^\"/100%^\""},
        QuotingCase{"exclamation_mark", "/hi!/x", "'/hi!/x'", "\"/hi!/x\""},
        // Fullwidth c, e acute: as they are for cmd, quoted for the shell.
        QuotingCase{"non_ascii", "/\xef\xbd\x83/\xc3\xa9", "'/\xef\xbd\x83/\xc3\xa9'",
                    "/\xef\xbd\x83/\xc3\xa9"}),
    CaseLabel());

}  // namespace
