// The test suites' reader of the doctor's report: steps found by name whatever their
// padding, details kept with the step above them, the verdict's step and advice, and
// words matched whatever the columns, but never another figure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/probe/doctor_report.h"

namespace {

// A report as the probe prints it under Wine (CR LF), with a name that fills its column
// and one that does not fit it.
const std::string kReport =
    "The plugin, and the handshake it expects:\r\n"
    "  ok    handshake record             origin: adopted, profile id 777 (0x309)\r\n"
    "        in Z:\\plugins\\TrackIRPlugin.dll\r\n"
    "\r\n"
    "Live frames, as the plugin reads them (1 s, 60 reads per second):\r\n"
    "  ok    NP_RegisterProgramProfileID  exported\r\n"
    "  note  a name as wide as its column one space\r\n"
    "  FAIL  live frames                  every frame had a nonzero status\r\n"
    "        status 1: 15 frames\r\n"
    "        pose over the 30 frames with status 0:\r\n"
    "          yaw   from 0.00 to 12287.00\r\n"
    "  ok    stop tracking                \r\n"
    "Verdict: failed at \"live frames\": every frame had a nonzero status.\r\n"
    "Start the tracker software.\r\n"
    "Then run the doctor again.\r\n";

TEST(DoctorReportTest, ReadsStepsDetailsAndTheVerdict) {
  const DoctorReport report = ParseDoctorReport(kReport);
  ASSERT_EQ(report.steps.size(), 5u);
  const struct {
    std::string outcome, name, finding, heading;
  } expected[] = {
      {"ok", "handshake record", "origin: adopted, profile id 777 (0x309)",
       "The plugin, and the handshake it expects:"},
      {"ok", "NP_RegisterProgramProfileID", "exported", report.headings.at(1)},
      {"note", "a name as wide as its column", "one space", report.headings.at(1)},
      {"FAIL", "live frames", "every frame had a nonzero status", report.headings.at(1)},
      {"ok", "stop tracking", "", report.headings.at(1)},
  };
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    EXPECT_EQ(report.steps[i].outcome, expected[i].outcome) << i;
    EXPECT_EQ(report.steps[i].name, expected[i].name) << i;
    EXPECT_EQ(report.steps[i].finding, expected[i].finding) << i;
    EXPECT_EQ(report.steps[i].heading, expected[i].heading) << i;
  }
  EXPECT_EQ(report.headings.size(), 2u);
  EXPECT_EQ(report.steps[0].details, std::vector<std::string>{"in Z:\\plugins\\TrackIRPlugin.dll"});
  EXPECT_EQ(report.steps[3].details.size(), 3u);
  EXPECT_TRUE(report.steps[3].HasDetail("yaw   from 0.00 to 12287.00"));
  EXPECT_FALSE(report.steps[3].HasDetail("yaw   from 0.00"));
  EXPECT_TRUE(report.steps[4].details.empty());
  EXPECT_EQ(report.Position("live frames"), 3u);
  EXPECT_EQ(report.Position("load"), std::string::npos);
  EXPECT_EQ(report.Outcome("load"), "");

  EXPECT_TRUE(report.hasVerdict);
  EXPECT_EQ(report.failedStep, "live frames");
  EXPECT_EQ(report.verdictFinding, "every frame had a nonzero status");
  EXPECT_EQ(report.verdict,
            "Verdict: failed at \"live frames\": every frame had a nonzero status.\n"
            "Start the tracker software.\nThen run the doctor again.");
  EXPECT_TRUE(report.otherLines.empty());
}

TEST(DoctorReportTest, APassedVerdictNamesNoStepAndNoVerdictIsSaid) {
  const DoctorReport passed = ParseDoctorReport(
      "  ok    load                         loaded\nVerdict: every step passed. It works.\n");
  EXPECT_TRUE(passed.hasVerdict);
  EXPECT_EQ(passed.failedStep, "");
  EXPECT_EQ(passed.Outcome("load"), "ok");
  EXPECT_FALSE(ParseDoctorReport("  ok    load                         loaded\n").hasVerdict);
}

TEST(DoctorReportTest, WordsMatchWhateverThePaddingButNotAnotherFigure) {
  const DoctorReport report = ParseDoctorReport(kReport);
  const struct {
    std::string step, words;
    bool said;
  } cases[] = {
      {"live frames", "yaw from 0.00 to 12287.00", true},  // a detail, its padding aside
      {"live frames", "yaw  from 0.00 to 12287.00", true},
      {"live frames", "yaw from 0.00 to 12288.00", false},
      {"live frames", "status 1: 15 frames", true},
      {"live frames", "status 2: 15 frames", false},
      {"live frames", "a nonzero status", true},  // the finding
      {"stop tracking", "a nonzero status", false},  // another step's words
      {"no such step", "exported", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(report.StepSays(c.step, c.words), c.said) << c.step << ": " << c.words;
  }
  EXPECT_TRUE(report.Says("Then run the doctor again."));
  EXPECT_TRUE(report.Says("Live frames, as the plugin reads them"));
  EXPECT_FALSE(report.Says("every step passed"));
}

TEST(DoctorReportTest, SecondsAfterReadsTheFigureThatFollows) {
  EXPECT_EQ(SecondsAfter("LoadLibraryA did not return within 5.1 s; end", "within "), 5.1);
  EXPECT_EQ(SecondsAfter("within 0.5 s", "within "), 0.5);
  EXPECT_TRUE(std::isnan(SecondsAfter("within 5.1 seconds", "within ")));
  EXPECT_TRUE(std::isnan(SecondsAfter("within a while", "within ")));
  EXPECT_TRUE(std::isnan(SecondsAfter("returned", "within ")));
}

TEST(DoctorReportTest, UnmetSaysWhatDiffers) {
  const DoctorReport report = ParseDoctorReport(kReport);
  const struct {
    StepExpectation expected;
    std::string unmet;
  } cases[] = {
      {{"live frames", "FAIL", "status 1: 15 frames"}, ""},
      {{"stop tracking", "ok"}, ""},
      {{"live frames", "FAIL", "every frame had a nonzero status", Match::kWholeFinding}, ""},
      {{"live frames", "FAIL", "every frame had a nonzero", Match::kWholeFinding},
       "step \"live frames\" does not say \"every frame had a nonzero\" as its finding"},
      {{"live frames", "FAIL", "status 1: 15 frames", Match::kDetailLine}, ""},
      {{"live frames", "FAIL", "status 1: 15", Match::kDetailLine},
       "step \"live frames\" does not say \"status 1: 15\" as a detail line"},
      {{"live frames", "ok"}, "step \"live frames\" is FAIL, not ok"},
      {{"live frames", "FAIL", "status 3"}, "step \"live frames\" does not say \"status 3\""},
      {{"load", "ok"}, "no step \"load\" in the report"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Unmet(report, c.expected), c.unmet) << c.expected.step;
  }
}

}  // namespace
