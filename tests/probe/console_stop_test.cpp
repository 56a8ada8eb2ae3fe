// The console's stop events as the probe's handler takes them. Closing the console, logging
// off or shutting down end the process once the handler returns, so for those the handler
// must hold the process until the work in progress has undone what it must (stopped the
// tracker's transmission, removed what it staged). Wine never sends a program these events,
// so each is delivered to the handler directly, on a thread of its own as the console does.

#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tools/probe/shared/console_stop.h"

namespace {

struct EndingEvent {
  const char* label;
  DWORD event;
};

void PrintTo(const EndingEvent& e, std::ostream* out) { *out << e.label; }

class ConsoleStopTest : public ::testing::TestWithParam<EndingEvent> {};

TEST_P(ConsoleStopTest, AnEventThatEndsTheProcessWaitsForTheCleanUp) {
  probe::ConsoleStopRequest request;
  std::atomic<bool> handlerReturned{false};
  std::thread console([&] {
    probe::HandleConsoleEvent(GetParam().event);
    handlerReturned.store(true);
  });
  // Until the handler has asked the work to stop, there is nothing to check.
  while (!request.Requested().load()) Sleep(1);
  // Well inside the handler's own wait: it must still be holding the process.
  Sleep(200);
  EXPECT_FALSE(handlerReturned.load()) << "the handler let the process end before the clean-up";
  request.CleanUpDone();
  console.join();
  EXPECT_TRUE(probe::StopWasRequested());
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleStopTest,
                         ::testing::Values(EndingEvent{"console_closed", CTRL_CLOSE_EVENT},
                                           EndingEvent{"log_off", CTRL_LOGOFF_EVENT},
                                           EndingEvent{"shut_down", CTRL_SHUTDOWN_EVENT}),
                         [](const ::testing::TestParamInfo<EndingEvent>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
