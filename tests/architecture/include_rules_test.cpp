// The repository keeps docs/architecture.md's include rules, and the check finds each kind of
// breach when one is planted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "include_rules.h"

namespace {

namespace fs = std::filesystem;

// The folders the rules are about; tests/, fuzz/ and benchmarks/ may include anything.
const char* const kCheckedFolders[] = {"plugin_api", "plugin",     "tracker_client", "pose",
                                       "platform",   "sim_client", "tools"};

// The name an #include line quotes ("#  include "a/b.h""), or empty for any other line. Read
// by hand: with <regex>, g++ 12's sanitizer build warns of an uninitialised std::function
// inside the library, and the warning is an error.
std::string QuotedInclude(const std::string& line) {
  // No newline is listed because getline has already removed it. The carriage return is, so a file
  // with Windows line ends reads the same.
  const char* const space = " \t\r\f\v";
  std::size_t at = line.find_first_not_of(space);
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(space, at + 1);
  // The npos test has to come first: compare throws when its start lies past the end of the line.
  // A bare "#" stops here.
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(space, at + 7);
  // Angle-bracket includes leave here, and so does a longer word such as include_next, whose next
  // character is "_" rather than a quote.
  if (at == std::string::npos || line[at] != '"') return "";
  const std::size_t end = line.find('"', at + 1);
  // For #include "a/b.h" the quotes stand at 9 and 15, so this takes 15 - 9 - 1 = 5 characters
  // from 10 on: a/b.h. Whatever follows the closing quote is ignored.
  return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// Builds the map IncludeRuleBreaches takes. The keys must be root-relative with forward slashes,
// since the rules split paths at "/" and look include targets up by the same text.
IncludeTree ReadTree() {
  const fs::path root = REPOSITORY_ROOT;
  IncludeTree tree;
  for (const char* folder : kCheckedFolders) {
    // This form of the iterator throws when the folder does not exist, so a checked folder that is
    // renamed or removed fails the test instead of dropping out of it.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".c" && extension != ".cpp") continue;
      // Indexing adds the file even when it includes nothing. It must be in the tree all the same:
      // its folder needs a rule, and an include is resolved beside the including file only if the
      // target is a key.
      auto& includes = tree[entry.path().lexically_relative(root).generic_string()];
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::string name = QuotedInclude(line);
        if (!name.empty()) includes.push_back(name);
      }
    }
  }
  return tree;
}

TEST(IncludeRules, TheRepositoryKeepsThem) {
  const IncludeTree tree = ReadTree();
  // An empty tree has no breaches and would pass, so one file known to exist is asked for first,
  // and the test stops if it is absent.
  ASSERT_GT(tree.count("tools/probe/main.cpp"), 0u) << "the tree was not read";
  // ADD_FAILURE does not end the test, so one run lists every breach.
  for (const std::string& breach : IncludeRuleBreaches(tree)) ADD_FAILURE() << breach;
}

// The test above sees only loops that present files form. This one fails as soon as two rows
// permit each other, before any file makes use of it.
TEST(IncludeRules, TheRulesAllowNoFolderLoop) { EXPECT_EQ(LoopInTheRules(), ""); }

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PlantedCase {
  const char* name;
  IncludeTree tree;
  const char* breach;  // words of the one breach expected
};

class PlantedBreach : public testing::TestWithParam<PlantedCase> {};

// Each planted tree must break exactly one rule. The included file need not be planted for a
// folder breach, because an unknown target is resolved from the root by its text; for a loop both
// ends must be in the tree.
TEST_P(PlantedBreach, IsFound) {
  const std::vector<std::string> breaches = IncludeRuleBreaches(GetParam().tree);
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(breaches.size(), 1u) << testing::PrintToString(breaches);
  EXPECT_NE(breaches[0].find(GetParam().breach), std::string::npos) << breaches[0];
}

// The loop of two files is planted outside the probe on purpose: inside it the same pair would
// also be a loop of units and give two breaches. A loop's text starts at the first path in map
// order, so a comes before b.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedBreach,
    testing::Values(
        PlantedCase{"CommandIncludesAnotherCommand",
                    {{"tools/probe/adopt/a.cpp", {"tools/probe/doctor/doctor_command.h"}},
                     {"tools/probe/doctor/doctor_command.h", {}}},
                    "tools/probe/adopt/a.cpp includes \"tools/probe/doctor/doctor_command.h\": "
                    "tools/probe/adopt/ may not include tools/probe/doctor/"},
        PlantedCase{"ChecksIncludeACommand",
                    {{"tools/probe/checks/verdict.cpp", {"tools/probe/adopt/adopt_command.h"}}},
                    "tools/probe/checks/ may not include tools/probe/adopt/"},
        PlantedCase{"StageIncludesAnotherStage",
                    {{"tools/probe/doctor/live/a.cpp", {"tools/probe/checks/load/load_stage.h"}}},
                    "tools/probe/doctor/live/ may not include tools/probe/checks/load/"},
        PlantedCase{"LowerFolderIncludesAHigherOne",
                    {{"tools/probe/shared/a.cpp", {"tools/probe/command_line/options.h"}}},
                    "tools/probe/shared/ may not include tools/probe/command_line/"},
        PlantedCase{"ProductIncludesATool",
                    {{"pose/frame_rules.cpp", {"tools/recording/recording.h"}}},
                    "pose/ may not include tools/recording/"},
        PlantedCase{"ProductLayerIncludesTheOneAbove",
                    {{"tracker_client/client_loader.cpp", {"../plugin/trackir_plugin.h"}},
                     {"plugin/trackir_plugin.h", {}}},
                    "tracker_client/ may not include plugin/"},
        // Each include allowed by the folders, yet the two units include each other.
        PlantedCase{"UnitsIncludeEachOther",
                    {{"tools/probe/doctor/a.cpp", {"tools/probe/doctor/a.h", "tools/probe/doctor/b.h"}},
                     {"tools/probe/doctor/a.h", {}},
                     {"tools/probe/doctor/b.cpp", {"tools/probe/doctor/b.h", "tools/probe/doctor/a.h"}},
                     {"tools/probe/doctor/b.h", {}}},
                    "include loop: tools/probe/doctor/a -> tools/probe/doctor/b -> "
                    "tools/probe/doctor/a"},
        PlantedCase{"FilesIncludeEachOther",
                    {{"tools/recording/a.h", {"b.h"}}, {"tools/recording/b.h", {"a.h"}}},
                    "include loop: tools/recording/a.h -> tools/recording/b.h -> "
                    "tools/recording/a.h"},
        PlantedCase{"FolderWithoutARule",
                    {{"tools/probe/trace/trace.cpp", {"tools/probe/shared/console_text.h"}}},
                    "no rule says what tools/probe/trace/ may include"}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

}  // namespace
