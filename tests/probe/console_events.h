// Console events sent to the programs a test starts: Ctrl+C through the console they
// share with the test, and the events that end a process, as Windows delivers them.
#ifndef TESTS_PROBE_CONSOLE_EVENTS_H
#define TESTS_PROBE_CONSOLE_EVENTS_H

#include <gtest/gtest.h>

// For cases that press Ctrl+C in a child sharing this program's console: this program
// keeps running through each Ctrl+C, and a case is skipped where the console passes no
// Ctrl+C on (under Wine, anywhere but a terminal), or fails there when
// TRACKIR_NEEDS_CONSOLE_EVENTS says the run gives it one. A fixture deriving from it
// calls its SetUp first and stages nothing when the case was skipped.
class ConsoleCtrlCTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Closing the console, logging off and shutting down (CTRL_CLOSE_EVENT, ...), delivered
// to process as Windows delivers them: on a thread started in it at the system's console
// routine, which calls the process's handlers. Windows ends the process once that thread's
// handler returns; the caller does that part. (The process is let take the event even where
// it ignores Ctrl+C, as Windows does.) Returns the thread's handle, null when it
// could not be started.
void* StartConsoleEvent(void* process, unsigned long event);

#endif
