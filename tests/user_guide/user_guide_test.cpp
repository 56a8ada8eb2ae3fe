// The troubleshooting table of the user guide starts with the row that sends the reader to
// trackir-probe selftest, then has a row for every step the doctor can print, and names no
// step the doctor does not have.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/probe/checks/report/step_catalogue.h"

namespace {

constexpr char kTableSection[] = "## Troubleshooting";
constexpr std::size_t kStepColumn = 1;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream stream(row.substr(1));  // after the leading '|'
  std::string cell;
  while (std::getline(stream, cell, '|')) cells.push_back(Trimmed(cell));
  return cells;
}

// The step column of each row of the first table in the troubleshooting section,
// without the header row and the separator.
std::vector<std::string> TroubleshootingSteps() {
  std::ifstream guide(USER_GUIDE_PATH);
  EXPECT_TRUE(guide) << "cannot read " << USER_GUIDE_PATH;
  std::string line;
  while (std::getline(guide, line) && line != kTableSection) {
  }
  EXPECT_EQ(line, kTableSection) << "the guide has no section " << kTableSection;
  std::vector<std::string> steps;
  bool inTable = false;
  std::size_t row = 0;
  while (std::getline(guide, line) && line.rfind("## ", 0) != 0) {
    const bool tableLine = !line.empty() && line[0] == '|';
    if (inTable && !tableLine) break;
    inTable = tableLine;
    if (!tableLine || row++ < 2) continue;
    const std::vector<std::string> cells = Cells(line);
    EXPECT_GT(cells.size(), kStepColumn) << line;
    if (cells.size() > kStepColumn) steps.push_back(cells[kStepColumn]);
  }
  return steps;
}

std::string Quoted(const std::string& name) { return "`" + name + "`"; }

TEST(UserGuideTest, TroubleshootingHasARowForEveryDoctorStep) {
  std::vector<std::string> rows = TroubleshootingSteps();
  ASSERT_FALSE(rows.empty());
  // Before any doctor step: whether the DLL itself works, with no tracker.
  EXPECT_EQ(rows.front(), Quoted("selftest")) << "the first row is not the selftest's";
  rows.erase(rows.begin());
  const std::multiset<std::string> steps(rows.begin(), rows.end());
  std::set<std::string> known;
  for (const char* name : probe::kDoctorStepNames) {
    known.insert(Quoted(name));
    EXPECT_GT(steps.count(Quoted(name)), 0u) << "no row for the step \"" << name << "\"";
  }
  for (const std::string& step : rows) {
    EXPECT_EQ(known.count(step), 1u) << "a row names " << step << ", which is no doctor step";
  }
}

}  // namespace
