// The guided check is for a double-click only: a command typed into a shell, with
// arguments or without, runs as it always did.
#include <gtest/gtest.h>

#include "tools/probe/guided/guided_start.h"

namespace {

TEST(GuidedStartTest, OnlyADoubleClickGuides) {
  struct Case {
    const char* what;
    int arguments;
    probe::ConsoleAtStart console;
    bool guided;
  };
  const Case cases[] = {
      {"File Explorer: a console of its own", 0, {1, true}, true},
      {"cmd or PowerShell: the shell shares its console", 0, {2, true}, false},
      {"a double-click with arguments (a shortcut that gives them)", 1, {1, true}, false},
      {"a shell, with a command", 1, {3, true}, false},
      // Wine on a Unix terminal: alone on the terminal's console, no Windows parent.
      {"a Unix terminal", 0, {1, false}, false},
      {"no console at all (output to a pipe)", 0, {0, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(probe::StartedByDoubleClick(c.arguments, c.console), c.guided) << c.what;
  }
}

}  // namespace
