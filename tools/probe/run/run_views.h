// The two ways to show a run: plain lines for scripts and logs, or live bars on a console.
#ifndef TOOLS_PROBE_RUN_RUN_VIEWS_H
#define TOOLS_PROBE_RUN_RUN_VIEWS_H

#include <cstdio>
#include <string>
#include <vector>

#include "tools/probe/run/camera_control_names.h"
#include "tools/probe/shared/host_run.h"

namespace probe {

// Lines starting with '#' describe the run; each other line is one update:
//   update 16 inputs=yes YawLeft=1.000000 YawRight=0.000000 ... MoveDown=none
// A control shows the value ReadControl wrote, or "none" when it answered false.
class TextView final : public RunView {
 public:
  // exactValues: each value as the shortest decimal that reads back to the same bits (as
  // recordings hold them), instead of with six decimals.
  TextView(std::FILE* out, long every, bool exactValues)
      : out_(out), every_(every), exactValues_(exactValues) {}
  void Start(const RunStart& start) override;
  void Update(const UpdateReading& reading) override;
  void Finish(const RunOutcome& outcome, RunEnd end) override;

 private:
  std::FILE* out_;
  long every_;
  bool exactValues_;
};

// A block of bars, one per control, redrawn in place: through the console's cursor
// where output is a console, otherwise with terminal control sequences.
class LiveView final : public RunView {
 public:
  // caption: a line above the plugin's, or none.
  LiveView(std::FILE* out, std::string caption) : out_(out), caption_(std::move(caption)) {}
  void Start(const RunStart& start) override;
  void Update(const UpdateReading& reading) override;
  void Finish(const RunOutcome& outcome, RunEnd end) override;

 private:
  std::vector<std::string> Compose(const UpdateReading& reading) const;
  void Draw(const UpdateReading& reading);

  std::FILE* out_;
  std::string caption_;
  std::vector<std::string> header_;
  bool drawn_ = false;
  bool consoleCursor_ = false;  // the block is written into the console's buffer
  short blockTop_ = 0;
  unsigned short attributes_ = 0;
  double lastDrawSeconds_ = -1.0;
  UpdateReading last_ = {};
};

// Whether standard output is a console.
bool OutputIsConsole();

// The text every view shows for how a run ended.
const char* DescribeRunEnd(RunEnd end);

// What every view says after a run in which the plugin never provided inputs; null
// when it did, or when there was no update to ask.
const char* NoInputsAdvice(const RunOutcome& outcome);

}  // namespace probe

#endif
