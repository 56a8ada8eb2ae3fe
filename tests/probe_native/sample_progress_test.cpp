// The status line of a long live sample: what it says, and that it comes about once a
// second, and only for a sample long enough to need it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/probe/doctor/live/sample_progress.h"

namespace {

TEST(SampleProgressTest, LineSaysHowFarWhatCameAndWhatTheTrackerSays) {
  struct Case {
    probe::SampleFigures figures;
    std::string line;
  };
  const Case cases[] = {
      {{12.9, 900.0, 774, 59.6, 0, false, 0},
       "  0:12 of 15:00  frames 774, 60 new/s, sees you (status 0)"},
      // The longest sample, recorded: still within a console's 80 columns.
      {{3599.99, 3600.0, 215999, 0.0, 7, true, 215999},
       "  59:59 of 60:00  frames 215999, 0 new/s, lost you (status 7), 215999 recorded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(probe::ProgressLine(c.figures), c.line);
    EXPECT_LT(c.line.size(), 80u);
  }
}

class NoRows final : public probe::FrameRowSink {
 public:
  void Add(const probe::FrameRow& /*row*/) override { ++rows; }
  long rows = 0;
};

// Reads 60 a second for the sample's length: new frames, but none in the sixth second
// (up to the read at 6 s, when the sixth line comes).
std::vector<std::string> LinesOf(double sampleSeconds, NoRows& rows) {
  std::vector<std::string> lines;
  probe::SampleProgress progress(rows, sampleSeconds, [] { return std::size_t{42}; },
                                 [&lines](const std::string& line) { lines.push_back(line); });
  for (int read = 0; read < static_cast<int>(sampleSeconds * 60.0); ++read) {
    probe::FrameRow row = {};
    row.seconds = read / 60.0;
    row.outcome = read >= 300 && read <= 360 ? FrameOutcome::kHeld : FrameOutcome::kNew;
    progress.Add(row);
  }
  return lines;
}

TEST(SampleProgressTest, ComesAboutOnceASecondOnlyForALongSample) {
  NoRows shortRows;
  EXPECT_TRUE(LinesOf(probe::kProgressAfterSeconds, shortRows).empty());
  EXPECT_EQ(shortRows.rows, 300);  // every read still passed on

  NoRows rows;
  const std::vector<std::string> lines = LinesOf(10.0, rows);
  EXPECT_EQ(rows.rows, 600);
  ASSERT_GE(lines.size(), 8u);
  ASSERT_LE(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "  0:01 of 0:10  frames 61, 60 new/s, sees you (status 0), 42 recorded");
  // The rate is over the second before each line: none while the frames repeated.
  EXPECT_NE(lines[5].find(" 0 new/s"), std::string::npos) << lines[5];
  EXPECT_NE(lines[6].find(" 60 new/s"), std::string::npos) << lines[6];
}

}  // namespace
