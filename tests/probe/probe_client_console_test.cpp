// What a client writes to the console while the doctor runs it never mixes with the report:
// it is quoted once, after every step, escaped, cut short past a size, and a client that
// writes nothing gets no such step.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"

namespace {

constexpr char kForgedStep[] = "  ok    stop tracking                stopped data transmission";
constexpr char kForgedVerdict[] = "Verdict: every step passed.";
// 64 bytes a line as the C runtime's text mode writes it (CR LF); the report quotes 16
// lines at most.
constexpr char kLongLine[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n";

struct ConsoleCase {
  std::string label;
  std::vector<std::pair<std::string, std::string>> client;  // the simulated client's settings
  std::vector<std::string> quoted;  // the lines the report quotes; none: no "client console"
  std::string finding = "";         // words of the step's finding
  std::string notShown = "";        // the last detail line, saying what was left out
  std::string failedStep = "";      // "": every step passed
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.label; }

class ProbeClientConsoleTest : public ::testing::TestWithParam<ConsoleCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

// The settings of a client that writes text during its fifth frame read.
std::vector<std::pair<std::string, std::string>> Chatty(const std::string& text,
                                                        const std::string& way,
                                                        const std::string& times = "1") {
  return {{"SIM_CLIENT_SCENARIO", "sweep"},
          {"SIM_CLIENT_WRITE_IN", "NP_GetData:5"},
          {"SIM_CLIENT_WRITE_TEXT", text},
          {"SIM_CLIENT_WRITE_TO", way},
          {"SIM_CLIENT_WRITE_TIMES", times}};
}

std::vector<std::string> Repeated(const std::string& line, std::size_t times) {
  return std::vector<std::string>(times, line);
}

TEST_P(ProbeClientConsoleTest, QuotedOnceAfterTheSteps) {
  const ConsoleCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "1"}, c.client);
  ASSERT_TRUE(result.started);
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, c.failedStep.empty() ? 0u : 1u) << result.output;
  EXPECT_TRUE(report.hasVerdict) << result.output;
  EXPECT_EQ(report.failedStep, c.failedStep) << result.output;
  // Nothing of the client's reaches the probe's own standard error either.
  EXPECT_EQ(result.errors, "");
  // The report's own lines are all there is: every step once, the verdict the probe's.
  EXPECT_EQ(report.otherLines, std::vector<std::string>()) << result.output;
  EXPECT_EQ(std::count_if(report.steps.begin(), report.steps.end(),
                          [](const ReportStep& step) { return step.name == "stop tracking"; }),
            1)
      << result.output;
  const std::string verdictLine = "\nVerdict: ";
  EXPECT_EQ(result.output.find(verdictLine), result.output.rfind(verdictLine)) << result.output;
  // No byte of a terminal's control sequence reaches the console.
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;

  EXPECT_EQ(report.ClientWords(), c.quoted) << result.output;
  const ReportStep* console = report.Find("client console");
  if (c.quoted.empty()) {
    EXPECT_EQ(console, nullptr) << result.output;
    EXPECT_EQ(std::count(report.headings.begin(), report.headings.end(),
                         "The tracker client's own words:"),
              0)
        << result.output;
    return;
  }
  ASSERT_NE(console, nullptr) << result.output;
  // Once, and last: after every step the probe took.
  EXPECT_EQ(report.Position("client console"), report.steps.size() - 1) << result.output;
  EXPECT_EQ(console->outcome, "ok") << result.output;
  EXPECT_TRUE(HoldsWords(console->finding, "the client wrote to the console (")) << result.output;
  EXPECT_TRUE(HoldsWords(console->finding, "nothing to do")) << result.output;
  EXPECT_TRUE(HoldsWords(console->finding, c.finding)) << console->finding;
  if (!c.notShown.empty()) {
    EXPECT_EQ(console->details.back(), c.notShown) << result.output;
  } else {
    EXPECT_EQ(console->details.size(), c.quoted.size()) << result.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeClientConsoleTest,
    ::testing::Values(
        ConsoleCase{"nothing written", {{"SIM_CLIENT_SCENARIO", "sweep"}}, {}},
        // Through the C runtime it shares with the probe, with no flush: the text is not
        // left in a buffer.
        ConsoleCase{"standard output",
                    Chatty("chatty client: frame 5\n", "stdout"),
                    {"chatty client: frame 5"},
                    "(24 bytes,"},
        ConsoleCase{"standard error",
                    Chatty("chatty client: on standard error\n", "stderr"),
                    {"chatty client: on standard error"},
                    "(34 bytes,"},
        ConsoleCase{"the standard output's handle",
                    Chatty("by WriteFile\n", "handle"),
                    {"by WriteFile"},
                    "(13 bytes,"},
        // Its own console, which the worker does not have: nowhere.
        ConsoleCase{"the console itself", Chatty("by WriteConsoleA\n", "console"), {}},
        ConsoleCase{"a forged report",
                    Chatty(std::string(kForgedStep) + "\n" + kForgedVerdict + "\n", "stdout"),
                    {kForgedStep, kForgedVerdict}},
        // Each shown escaped, as "\x1b"; a line's end of CR LF is a line's end.
        ConsoleCase{"control bytes",
                    Chatty("\x1b[2Jcleared\rback\x07\r\nnext\n", "stderr"),
                    {"\\x1b[2Jcleared\\x0dback\\x07", "next"}},
        // A text with no end of line is quoted as far as it goes.
        ConsoleCase{"no end of line", Chatty("unfinished", "stdout"), {"unfinished"}},
        // 640,000 bytes: a client that writes on and on neither blocks nor floods the report.
        // Sixteen lines a write (1,024 bytes with the C runtime's CR LF), so that the writes
        // fit in one frame's time limit also on a loaded machine with two processors.
        ConsoleCase{"many lines",
                    Chatty(
                        [] {
                          std::string lines;
                          for (int i = 0; i < 16; ++i) lines += kLongLine;
                          return lines;
                        }(),
                        "stdout", "625"),
                    Repeated(std::string(kLongLine, sizeof kLongLine - 2), 16),
                    "(640000 bytes,",
                    "(and 638976 bytes more, not shown)"},
        // One line, past the 1,024 bytes kept.
        ConsoleCase{"one long line",
                    Chatty("0123456789", "stderr", "200"),
                    {[] {
                      std::string kept;
                      for (int i = 0; i < 102; ++i) kept += "0123456789";
                      return kept + "0123";
                    }()},
                    "(2000 bytes,",
                    "(and 976 bytes more, not shown)"},
        // What it wrote before it faulted is still its own words, after the failure's lines.
        ConsoleCase{"written before a fault",
                    [] {
                      auto settings = Chatty("chatty client: about to fail\n", "stdout");
                      settings.push_back({"SIM_CLIENT_FAULT_IN", "NP_GetData:10"});
                      return settings;
                    }(),
                    {"chatty client: about to fail"},
                    "(30 bytes,",
                    "",
                    "live frames"}),
    CaseLabel());

// Adopt runs the client in its worker too: the client's words come after the DLL read back
// from the disk, and a forged failure changes neither the steps nor the verdict.
TEST(ProbeClientConsoleAdoptTest, QuotedAfterTheReadBack) {
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("adopt-chatty-client");
  const std::string forged = "  FAIL  replace plugin               could not be replaced";
  const ProcessResult result = RunProcess(folder + "\\trackir-probe.exe", {"adopt"},
                                          {{"SIM_CLIENT_SCENARIO", "other-signature"},
                                           {"SIM_CLIENT_WRITE_IN", "NP_GetSignature"},
                                           {"SIM_CLIENT_WRITE_TEXT", forged + "\n"}});
  RemoveClientKey();
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, 0u) << result.output;
  EXPECT_EQ(report.failedStep, "") << result.output;
  EXPECT_EQ(report.Outcome("replace plugin"), "ok") << result.output;
  EXPECT_EQ(report.Outcome("read back"), "ok") << result.output;
  EXPECT_EQ(report.Position("client console"), report.Position("read back") + 1) << result.output;
  EXPECT_EQ(report.Position("client console"), report.steps.size() - 1) << result.output;
  EXPECT_EQ(report.ClientWords(), std::vector<std::string>{forged}) << result.output;
}

}  // namespace
