// The walk over a command's rows of the step catalogue (checks/report/step_catalogue.h):
// each row's rule is asked given the steps before it, and its function examines it when
// the rule holds. Rows that name the function of the row above were examined by that
// call.
#ifndef TOOLS_PROBE_CHECKS_STEP_WALK_H
#define TOOLS_PROBE_CHECKS_STEP_WALK_H

#include <cstddef>

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/step_rules.h"

namespace probe {

// A row as a command walks it; Context is what that command's own functions are given
// beside the run and the report (adopt's options, say).
template <typename... Context>
struct StepRow {
  const char* name;
  StepRule taken;
  void (*examine)(CheckRun& run, StepReport& report, Context... context);
};

template <std::size_t kCount, typename... Context, typename... Given>
void WalkSteps(const StepRow<Context...> (&rows)[kCount], CheckRun& run, StepLog& log,
               Given&... context) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i > 0 && rows[i].examine == rows[i - 1].examine) continue;
    if (rows[i].taken(run, log)) rows[i].examine(run, log, context...);
  }
}

}  // namespace probe

#endif
