// The probe's reference (docs/probe.md) names every option each command's --help lists,
// in that command's table of its "Options" section, and its tables name no option the
// command does not have. The commands are taken from the run's help, so a new command
// needs its own table too.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "probe_test_paths.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string FirstWord(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return text.substr(start, text.find(' ', start) - start);
}

std::string Help(const std::string& command) {
  std::vector<std::string> arguments;
  if (!command.empty()) arguments.push_back(command);
  arguments.push_back("--help");
  const ProcessResult result = RunProcess(ProbeProgram(), arguments, {});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, 0u) << result.errors;
  return result.output;
}

// The entries of a help section ("Options:", "Positionals:", "Subcommands:"): the first
// word of each line indented by two spaces, up to the next blank line. An option's
// spellings ("-h,--help") are entries of their own.
std::set<std::string> HelpEntries(const std::string& help, const std::string& section) {
  std::set<std::string> entries;
  bool inSection = false;
  for (const std::string& line : Lines(help)) {
    if (line.empty()) {
      inSection = false;
    } else if (line.back() == ':' && line[0] != ' ') {
      inSection = line.size() >= section.size() &&
                  line.compare(line.size() - section.size(), section.size(), section) == 0;
    } else if (inSection && line.rfind("  ", 0) == 0 && line[2] != ' ') {
      std::stringstream spellings(FirstWord(line));
      std::string spelling;
      while (std::getline(spellings, spelling, ',')) entries.insert(spelling);
    }
  }
  return entries;
}

std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options = HelpEntries(help, "options:");
  const std::set<std::string> more = HelpEntries(help, "Options:");
  const std::set<std::string> positionals = HelpEntries(help, "Positionals:");
  options.insert(more.begin(), more.end());
  options.insert(positionals.begin(), positionals.end());
  return options;
}

// The names in the first column of the table under the reference's heading for the
// command ("### `trackir-probe doctor` ..."), within its "## Options" section: each
// back-quoted cell's first word ("`--plugin PATH`" gives "--plugin").
std::set<std::string> ReferenceOptions(const std::string& command, bool* found) {
  std::ifstream reference(PROBE_TEST_PROBE_REFERENCE);
  EXPECT_TRUE(reference) << "cannot read " << PROBE_TEST_PROBE_REFERENCE;
  const std::string heading = "### `trackir-probe" + (command.empty() ? "`" : " " + command);
  std::set<std::string> names;
  std::string line;
  bool inOptions = false;
  bool inCommand = false;
  *found = false;
  std::size_t row = 0;
  while (std::getline(reference, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("## ", 0) == 0) {
      inOptions = line == "## Options";
      inCommand = false;
    } else if (inOptions && line.rfind("### ", 0) == 0) {
      const bool named = line.compare(0, heading.size(), heading) == 0 &&
                         (line.size() == heading.size() || line[heading.size()] == ' ' ||
                          line[heading.size()] == '`');
      inCommand = named;
      *found = *found || inCommand;
      row = 0;
    } else if (inCommand && line.rfind("|", 0) == 0 && row++ >= 2) {  // after the header and the rule
      const std::string cell = line.substr(2, line.find(" |", 2) - 2);
      std::size_t quote = cell.find('`');
      while (quote != std::string::npos) {
        const std::size_t close = cell.find('`', quote + 1);
        if (close == std::string::npos) break;
        names.insert(FirstWord(cell.substr(quote + 1, close - quote - 1)));
        quote = cell.find('`', close + 1);
      }
    }
  }
  return names;
}

TEST(ProbeReferenceTest, EveryCommandsOptionsAreInTheReferenceAndNoOthers) {
  std::vector<std::string> commands = {""};
  for (const std::string& name : HelpEntries(Help(""), "Subcommands:")) commands.push_back(name);
  ASSERT_GT(commands.size(), 1u) << "the run's help lists no commands";
  for (const std::string& command : commands) {
    const std::string shown = command.empty() ? "trackir-probe" : "trackir-probe " + command;
    const std::set<std::string> helped = HelpOptions(Help(command));
    EXPECT_GT(helped.count("--help"), 0u) << shown << " --help lists no --help: not parsed";
    bool found = false;
    const std::set<std::string> documented = ReferenceOptions(command, &found);
    ASSERT_TRUE(found) << "docs/probe.md's Options section has no table for " << shown;
    for (const std::string& option : helped) {
      EXPECT_GT(documented.count(option), 0u)
          << "docs/probe.md does not describe " << shown << "'s option " << option;
    }
    for (const std::string& option : documented) {
      EXPECT_GT(helped.count(option), 0u)
          << "docs/probe.md describes " << option << " for " << shown << ", which its --help does not list";
    }
  }
}

}  // namespace
