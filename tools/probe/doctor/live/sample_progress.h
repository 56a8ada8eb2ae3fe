// The status line of a long live sample: how far it is, how many frames came and how
// fast, what the tracker says now, and how many rows the recording holds, renewed about
// once a second so that a sample of minutes shows that it is alive.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_SAMPLE_PROGRESS_H
#define TOOLS_PROBE_DOCTOR_LIVE_SAMPLE_PROGRESS_H

#include <cstddef>
#include <functional>
#include <string>

#include "tools/probe/doctor/live/frame_row.h"

namespace probe {

// A sample this long or shorter ends before a status line would tell anything.
inline constexpr double kProgressAfterSeconds = 5.0;
inline constexpr double kProgressEverySeconds = 1.0;

struct SampleFigures {
  double elapsedSeconds;
  double sampleSeconds;
  long framesRead;
  double newFramesPerSecond;  // since the line before
  unsigned lastStatus;
  bool recording;
  std::size_t rowsWritten;
};

// "  12:05 of 15:00  frames 43500, 60 new/s, sees you (status 0), 43500 recorded": ASCII
// only, so that its length is its width on the console, and within 79 columns for any
// sample of up to an hour.
std::string ProgressLine(const SampleFigures& figures);

// Passes every read on to rows, and hands show a fresh line about once a second.
class SampleProgress final : public FrameRowSink {
 public:
  using Show = std::function<void(const std::string& line)>;
  // rowsWritten: how many rows the recording holds, or none without --record.
  SampleProgress(FrameRowSink& rows, double sampleSeconds, std::function<std::size_t()> rowsWritten,
                 Show show);
  void Add(const FrameRow& row) override;

 private:
  FrameRowSink& rows_;
  double sampleSeconds_;
  std::function<std::size_t()> rowsWritten_;
  Show show_;
  long framesRead_ = 0;
  long newFrames_ = 0;
  long newFramesShown_ = 0;
  double shownAt_ = 0.0;
};

}  // namespace probe

#endif
