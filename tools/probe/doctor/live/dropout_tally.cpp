#include "tools/probe/doctor/live/dropout_tally.h"

#include <algorithm>

namespace probe {

void DropoutTally::Close(Run& run, double seconds, bool toEnd, DropoutSummary& summary) {
  if (!run.open) return;
  run.open = false;
  Dropout dropout = run.dropout;
  dropout.to = seconds;
  dropout.toEnd = toEnd;
  if (dropout.kind == DropoutKind::kStalled && dropout.zeroedAfterHold == 0 &&
      dropout.Seconds() <= kStallSeconds) {
    return;
  }
  DropoutKindSummary& kind = summary.kinds[static_cast<int>(dropout.kind)];
  if (kind.count == 0 || dropout.Seconds() > kind.longest.Seconds()) kind.longest = dropout;
  ++kind.count;
  kind.seconds += dropout.Seconds();
  kind.zeroedAfterHold += dropout.zeroedAfterHold;
  ++summary.count;
  if (summary.first.size() < kKeptDropouts) {
    // A stall can close after a loss that began later, so keep them by their start.
    const auto at = std::upper_bound(
        summary.first.begin(), summary.first.end(), dropout,
        [](const Dropout& a, const Dropout& b) { return a.from < b.from; });
    summary.first.insert(at, dropout);
  }
}

void DropoutTally::Add(const FrameRow& row) {
  const bool lost = row.outcome == FrameOutcome::kZeroedByStatus;
  const bool repeated =
      row.outcome == FrameOutcome::kHeld || row.outcome == FrameOutcome::kZeroedAfterHold;
  if (!lost) Close(lost_, row.seconds, false, summary_);
  if (!repeated) Close(stalled_, row.seconds, false, summary_);
  if (lost && !lost_.open) {
    lost_.open = true;
    lost_.dropout = {DropoutKind::kLost, row.seconds, row.seconds, false, 0, 0, row.frame.status};
  }
  if (repeated && !stalled_.open) {
    // No new frame since the read before this one.
    stalled_.open = true;
    const double since = anyRead_ ? lastRead_ : row.seconds;
    stalled_.dropout = {DropoutKind::kStalled, since, since, false, 0, 0, 0};
  }
  if (lost) ++lost_.dropout.frames;
  if (repeated) ++stalled_.dropout.frames;
  if (row.outcome == FrameOutcome::kZeroedAfterHold) ++stalled_.dropout.zeroedAfterHold;
  anyRead_ = true;
  lastRead_ = row.seconds;
}

DropoutSummary DropoutTally::Summary() const {
  DropoutSummary summary = summary_;
  Run lost = lost_;
  Run stalled = stalled_;
  Close(lost, lastRead_, true, summary);
  Close(stalled, lastRead_, true, summary);
  return summary;
}

}  // namespace probe
