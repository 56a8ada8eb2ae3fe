// What selftest concludes from its host sessions: one check per line, each against what
// the plugin's rules say it must do with the frames the client delivered (computed by the
// rules' own model, tools/rules_model, not by the plugin's code).
#ifndef TOOLS_PROBE_SELFTEST_SELFTEST_CHECKS_H
#define TOOLS_PROBE_SELFTEST_SELFTEST_CHECKS_H

#include <cstdint>
#include <vector>

#include "tools/probe/checks/report/doctor_step.h"
#include "tools/probe/selftest/client_session.h"

namespace probe {

struct ScenarioSession {
  const char* scenario;  // the client's scenario: "sweep", "lost", "frozen"
  ClientSession session;
};

// The checks of the sessions, in the order they are printed: the client accepted, the
// tracking start, one frame per update, each of the twelve controls at every update, lost
// tracking, a frozen tracker, the tracking stop.
std::vector<DoctorStep> CheckSessions(const std::vector<ScenarioSession>& sessions,
                                      std::uint16_t profileId);

// The check "client accepted" alone: ProvidesInputs true at every update.
DoctorStep CheckClientAccepted(const std::vector<ScenarioSession>& sessions);

// What to do when a check fails.
extern const char kSelftestAdvice[];

}  // namespace probe

#endif
