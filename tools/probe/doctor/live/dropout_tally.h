// The moments of a sample in which the camera would not follow the user: runs of frames
// the plugin's rules zeroed for a nonzero status (the tracker lost the user), and runs in
// which no new frame came (the pose held, then zeroed once the hold ran out).
#ifndef TOOLS_PROBE_DOCTOR_LIVE_DROPOUT_TALLY_H
#define TOOLS_PROBE_DOCTOR_LIVE_DROPOUT_TALLY_H

#include <vector>

#include "tools/probe/doctor/live/frame_row.h"

namespace probe {

// A run of repeated frames shorter than this is a tracker slower than the reads, not a
// stall a user would see; one the hold ran out in always counts.
inline constexpr double kStallSeconds = 0.25;

enum class DropoutKind { kLost, kStalled };
inline constexpr int kDropoutKindCount = 2;

struct Dropout {
  DropoutKind kind;
  double from;             // seconds into the sample: the read the camera stopped following at
  double to;               // the read that brought a new pose back, or the sample's last read
  bool toEnd;              // it lasted until the sample ended
  long frames;             // the reads in it
  long zeroedAfterHold;    // stalled: the reads zeroed once the hold ran out
  unsigned status;         // lost: the first nonzero status
  double Seconds() const { return to - from; }
};

// Each kind's dropouts over the whole sample.
struct DropoutKindSummary {
  long count = 0;
  double seconds = 0.0;
  Dropout longest = {};
  long zeroedAfterHold = 0;
};

struct DropoutSummary {
  std::vector<Dropout> first;  // the first kKeptDropouts of either kind, by their start
  long count = 0;              // of either kind
  DropoutKindSummary kinds[kDropoutKindCount];
  const DropoutKindSummary& Of(DropoutKind kind) const { return kinds[static_cast<int>(kind)]; }
};

class DropoutTally final : public FrameRowSink {
 public:
  // Every dropout is counted, the first ones kept whole: an hour of a flickering tracker
  // must not grow without bound.
  static constexpr std::size_t kKeptDropouts = 5;

  void Add(const FrameRow& row) override;
  // What the sample read so far holds, a run still open counted up to the last read.
  DropoutSummary Summary() const;

 private:
  struct Run {
    bool open = false;
    Dropout dropout = {};
  };
  // Ends the run at the read at seconds; a stall is kept only when a user would see it.
  static void Close(Run& run, double seconds, bool toEnd, DropoutSummary& summary);

  Run lost_;
  Run stalled_;
  bool anyRead_ = false;
  double lastRead_ = 0.0;
  DropoutSummary summary_;
};

}  // namespace probe

#endif
