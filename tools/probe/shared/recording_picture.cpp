#include "tools/probe/shared/recording_picture.h"

#include <cstdio>

#include "tools/probe/shared/unicode_text.h"
#include "tools/recording/recording.h"
#include "tools/recording/recording_plot.h"

namespace probe {

namespace {

std::FILE* Open(const std::string& path, const wchar_t* mode) {
  return _wfopen(WideFromUtf8(path).c_str(), mode);
}

}  // namespace

bool DrawRecordingFile(const std::string& recordingPath, const std::string& picturePath,
                       std::string& error) {
  std::FILE* in = Open(recordingPath, L"rb");
  if (in == nullptr) {
    error = recordingPath + ": the recording cannot be opened";
    return false;
  }
  Recording recording;
  char message[RECORDING_ERROR_CAPACITY];
  const bool read = RecordingRead(in, recordingPath.c_str(), &recording, message) != 0;
  std::fclose(in);
  if (!read) {
    error = message;
    return false;
  }
  std::string svg;
  const bool drawn = PlotRecording(recording, recordingPath.c_str(), svg, error);
  RecordingRelease(&recording);
  if (!drawn) return false;

  std::FILE* out = Open(picturePath, L"wb");
  bool written = out != nullptr && std::fwrite(svg.data(), 1, svg.size(), out) == svg.size();
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  if (!written) {
    _wremove(WideFromUtf8(picturePath).c_str());
    error = picturePath + ": the picture cannot be written there";
  }
  return written;
}

}  // namespace probe
