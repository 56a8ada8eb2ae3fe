#include "tools/probe/doctor/handshake/entry_points_stage.h"

#include <string>

#include "tracker_client/client_entry_points.h"

namespace probe {

namespace {

// What the plugin does without each entry point it binds, in binding order.
struct EntryPointRole {
  const char* name;
  bool required;
  const char* withoutIt;
};

constexpr EntryPointRole kEntryPointRoles[] = {
    {"NP_RegisterWindowHandle", true, "tracking never starts"},
    {"NP_UnregisterWindowHandle", false, "the window is not unregistered when the host stops"},
    {"NP_RegisterProgramProfileID", true, "tracking never starts"},
    {"NP_QueryVersion", false, "the version is not asked for (the plugin does not use it)"},
    {"NP_RequestData", true, "tracking never starts"},
    {"NP_GetData", true, "no head pose is ever read"},
    {"NP_StopCursor", false, "the tracker's mouse-cursor control is not switched off"},
    {"NP_StartDataTransmission", true, "tracking never starts"},
    {"NP_StopDataTransmission", false, "data transmission is not stopped when the host stops"},
};

constexpr bool SameText(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}

// The plugin binds exactly these, in this order, and requires the same ones.
constexpr bool RolesMatchBoundEntryPoints() {
  if (sizeof kEntryPointRoles / sizeof kEntryPointRoles[0] !=
      kClientEntryPointCount - kFirstBoundEntryPoint) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof kEntryPointRoles / sizeof kEntryPointRoles[0]; ++i) {
    const ClientEntryPointRow& bound = kClientEntryPoints[kFirstBoundEntryPoint + i];
    if (!SameText(kEntryPointRoles[i].name, bound.name) ||
        kEntryPointRoles[i].required != bound.required) {
      return false;
    }
  }
  return true;
}
static_assert(RolesMatchBoundEntryPoints(), "one role for each bound entry point, in order");

}  // namespace

void ExamineEntryPoints(DoctorRun& run, StepReport& report) {
  for (const EntryPointRole& role : kEntryPointRoles) {
    if (GetProcAddress(run.client.module, role.name) != nullptr) {
      report.Step({role.name, StepOutcome::kPassed, "exported", ""});
    } else if (role.required) {
      report.Step({role.name, StepOutcome::kFailed,
                   std::string("missing: without it ") + role.withoutIt, kAdviceMissingEntryPoint});
    } else {
      report.Step({role.name, StepOutcome::kNote,
                   std::string("missing, which the plugin allows: ") + role.withoutIt, ""});
    }
  }
  report.WhenPassed("When the host starts the plugin, it will find, verify and bind this client.");
}

}  // namespace probe
