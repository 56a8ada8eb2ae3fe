// A recording read for replay: its rows, each with the line of the file it came from, so
// that a difference can be found in the file.
#ifndef TOOLS_PROBE_SELFTEST_REPLAYED_RECORDING_H
#define TOOLS_PROBE_SELFTEST_REPLAYED_RECORDING_H

#include <string>
#include <vector>

#include "tools/recording/recording.h"
#include "tracker_client/client_records.h"

namespace probe {

class ReplayedRecording {
 public:
  ReplayedRecording() = default;
  ~ReplayedRecording() { RecordingRelease(&recording_); }
  ReplayedRecording(const ReplayedRecording&) = delete;
  ReplayedRecording& operator=(const ReplayedRecording&) = delete;

  // Reads the file with the recordings' one reader; false with its refusal ("NAME: line
  // N: expected ..., found ...") otherwise.
  bool Read(const std::string& path, std::string& error);

  std::size_t RowCount() const { return recording_.frameCount; }
  const RecordingFrame& Row(std::size_t index) const { return recording_.frames[index]; }
  std::size_t LineOf(std::size_t index) const { return rowLines_[index]; }
  // The row's frame as the client delivers it.
  ClientFrame FrameOf(std::size_t index) const;

 private:
  Recording recording_ = {};
  std::vector<std::size_t> rowLines_;
};

}  // namespace probe

#endif
