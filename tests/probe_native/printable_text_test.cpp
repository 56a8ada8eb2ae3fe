// What the probe prints from outside: printable UTF-8 as it is, every control character,
// invisible or reordering character and every byte that is not UTF-8 as "\xHH".
#include <gtest/gtest.h>

#include <string>

#include "tests/probe/case_names.h"
#include "tools/probe/shared/printable_text.h"

namespace {

struct PrintableCase {
  std::string label;
  std::string text;
  std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.label; }

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, ShowsWhatCanBeShown) {
  EXPECT_EQ(probe::PrintableText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextTest,
    ::testing::Values(
        PrintableCase{"ascii", "Z:\\texts 1/a~", "Z:\\texts 1/a~"},
        PrintableCase{"c0_controls_and_del", "\x1b[2Ja\nb\tc\x7f", "\\x1b[2Ja\\x0ab\\x09c\\x7f"},
        // Two, three and four bytes: fullwidth a, e acute, a CJK character, an emoji.
        PrintableCase{"utf8_of_each_length", "\xef\xbd\x81 \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80",
                      "\xef\xbd\x81 \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80"},
        // U+009B starts a terminal sequence like ESC [.
        PrintableCase{"c1_control", "a\xc2\x9b" "2J", "a\\xc2\\x9b2J"},
        PrintableCase{"direction_override_and_zero_width_space",
                      "a\xe2\x80\xae" "b\xe2\x80\x8b" "c", "a\\xe2\\x80\\xaeb\\xe2\\x80\\x8bc"},
        // U+200E and U+200F, the left-to-right and right-to-left marks.
        PrintableCase{"direction_marks", "a\xe2\x80\x8e" "b\xe2\x80\x8f",
                      "a\\xe2\\x80\\x8eb\\xe2\\x80\\x8f"},
        // A byte of the ANSI code page (e acute in 1252), then a valid character.
        PrintableCase{"code_page_byte", "caf\xe9 \xc3\xa9", "caf\\xe9 \xc3\xa9"},
        PrintableCase{"stray_continuation_byte", "a\x80" "b", "a\\x80b"},
        PrintableCase{"lead_byte_without_continuation", "\xc3(", "\\xc3("},
        // 0xc3 has the top bit of a continuation byte, but is a lead.
        PrintableCase{"lead_byte_after_lead_byte", "\xc3\xc3\xa9", "\\xc3\xc3\xa9"},
        PrintableCase{"sequence_cut_short_at_the_end", "a\xe6\x97", "a\\xe6\\x97"},
        PrintableCase{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
        PrintableCase{"overlong_three_bytes", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        PrintableCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        PrintableCase{"beyond_10ffff", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    CaseLabel());

TEST(PrintableLinesTest, KeepsTheLineBreaksOnly) {
  EXPECT_EQ(probe::PrintableLines("a\x1b\n\nb\r\n\xc3\xa9\n"), "a\\x1b\n\nb\\x0d\n\xc3\xa9\n");
  EXPECT_EQ(probe::PrintableLines("a\nlast\x1b"), "a\nlast\\x1b") << "a last line without a break";
}

}  // namespace
