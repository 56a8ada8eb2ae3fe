// The doctor's --record: every frame of the live sample, with the answers the plugin
// gives for it, written to a recording file as it is read.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_SESSION_RECORDER_H
#define TOOLS_PROBE_DOCTOR_LIVE_SESSION_RECORDER_H

#include <cstdio>
#include <string>

#include "tools/probe/doctor/live/frame_row.h"
#include "tools/recording/recording.h"

namespace probe {

class SessionRecorder final : public FrameRowSink {
 public:
  SessionRecorder() = default;
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Makes the file under a temporary name beside path (UTF-8) and writes the header; Finish
  // puts it in place, replacing a file there only when replace. False, with error set,
  // when the file cannot be made.
  bool Start(const std::string& path, bool replace, const RecordingHeader& header,
             std::string& error);
  // Each read with the answers for the pose the plugin's frame rules left for the host.
  void Add(const FrameRow& row) override;
  // Writes the closing line and closes the file; false, with error set, when any of it
  // could not be written.
  bool Finish(std::string& error);
  std::size_t Frames() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;
  bool replace_ = false;
  std::size_t frames_ = 0;
  bool written_ = true;
};

// A header with the probe's version, the profile id and the start in UTC (now).
RecordingHeader RecordingHeaderNow(const char* probeVersion, unsigned profileId);

}  // namespace probe

#endif
