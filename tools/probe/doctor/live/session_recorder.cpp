#include "tools/probe/doctor/live/session_recorder.h"

#include <windows.h>

#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/output_file.h"
#include "tools/recording/recorded_frame.h"

namespace probe {

SessionRecorder::~SessionRecorder() {
  // Never finished: what was there stays, and the partial recording goes.
  if (file_ != nullptr) {
    std::fclose(file_);
    DeleteFileUtf8(temporary_);
  }
}

bool SessionRecorder::Start(const std::string& path, bool replace, const RecordingHeader& header,
                            std::string& error) {
  path_ = path;
  replace_ = replace;
  temporary_ = TemporaryNameFor(path);
  std::string why;
  file_ = OpenFileStream(temporary_, "wb", why);
  if (file_ == nullptr) {
    error = path + " could not be written (" + why + ")";
    return false;
  }
  written_ = RecordingWriteHeader(file_, &header) != 0;
  return true;
}

void SessionRecorder::Add(const FrameRow& row) {
  if (file_ == nullptr) return;
  const RecordingFrame recorded = RecordedFrame(row.seconds, row.callSeconds, row.frame, row.pose);
  written_ = RecordingWriteFrame(file_, &recorded) != 0 && written_;
  ++frames_;
}

bool SessionRecorder::Finish(std::string& error) {
  if (file_ == nullptr) return false;
  written_ = RecordingWriteEnd(file_, frames_) != 0 && written_;
  written_ = std::fclose(file_) == 0 && written_;
  file_ = nullptr;
  if (!written_) {
    DeleteFileUtf8(temporary_);
    error = "could not write all of " + path_ + " (is the disk full?)";
    return false;
  }
  return PlaceOutputFile(temporary_, path_, replace_, error);
}

RecordingHeader RecordingHeaderNow(const char* probeVersion, unsigned profileId) {
  RecordingHeader header = {};
  std::snprintf(header.probeVersion, sizeof header.probeVersion, "%s", probeVersion);
  header.profileId = profileId;
  SYSTEMTIME now;
  GetSystemTime(&now);
  std::snprintf(header.startUtc, sizeof header.startUtc, "%04u-%02u-%02uT%02u:%02u:%02uZ",
                static_cast<unsigned>(now.wYear), static_cast<unsigned>(now.wMonth),
                static_cast<unsigned>(now.wDay), static_cast<unsigned>(now.wHour),
                static_cast<unsigned>(now.wMinute), static_cast<unsigned>(now.wSecond));
  return header;
}

}  // namespace probe
