#include "tools/probe/doctor/entry_points/entry_points_stage.h"

#include <string>

#include "tools/probe/checks/report/shared_advice.h"
#include "tracker_client/client_entry_points.h"

namespace probe {

namespace {

// What the plugin does without each entry point it binds. Whether it needs one comes
// from the plugin's own list.
struct MissingEntryPointCost {
  const char* name;
  const char* withoutIt;
};

constexpr MissingEntryPointCost kMissingEntryPointCosts[] = {
    {"NP_RegisterWindowHandle", "tracking never starts"},
    {"NP_UnregisterWindowHandle", "the window is not unregistered when the host stops"},
    {"NP_RegisterProgramProfileID", "tracking never starts"},
    {"NP_QueryVersion", "the version is not asked for (the plugin does not use it)"},
    {"NP_RequestData", "tracking never starts"},
    {"NP_GetData", "no head pose is ever read"},
    {"NP_StopCursor", "the tracker's mouse-cursor control is not switched off"},
    {"NP_StartDataTransmission", "tracking never starts"},
    {"NP_StopDataTransmission", "data transmission is not stopped when the host stops"},
};
constexpr std::size_t kBoundEntryPointCount = kClientEntryPointCount - kFirstBoundEntryPoint;

constexpr bool SameText(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}

// One cost for each bound entry point, in binding order.
constexpr bool CostsMatchBoundEntryPoints() {
  if (sizeof kMissingEntryPointCosts / sizeof kMissingEntryPointCosts[0] != kBoundEntryPointCount) {
    return false;
  }
  for (std::size_t i = 0; i < kBoundEntryPointCount; ++i) {
    if (!SameText(kMissingEntryPointCosts[i].name,
                  kClientEntryPoints[kFirstBoundEntryPoint + i].name)) {
      return false;
    }
  }
  return true;
}
static_assert(CostsMatchBoundEntryPoints(), "one cost for each bound entry point, in order");

}  // namespace

void ExamineEntryPoints(CheckRun& run, StepReport& report) {
  for (std::size_t i = 0; i < kBoundEntryPointCount; ++i) {
    const ClientEntryPointRow& entryPoint = kClientEntryPoints[kFirstBoundEntryPoint + i];
    const char* withoutIt = kMissingEntryPointCosts[i].withoutIt;
    if (GetProcAddress(run.client.module, entryPoint.name) != nullptr) {
      report.Step({entryPoint.name, StepOutcome::kPassed, "exported", ""});
    } else if (entryPoint.required) {
      report.Step({entryPoint.name, StepOutcome::kFailed,
                   std::string("missing: without it ") + withoutIt, kAdviceMissingEntryPoint});
    } else {
      report.Step({entryPoint.name, StepOutcome::kNote,
                   std::string("missing, which the plugin allows: ") + withoutIt, ""});
    }
  }
  report.WhenPassed("When the host starts the plugin, it will find, verify and bind this client.");
}

}  // namespace probe
