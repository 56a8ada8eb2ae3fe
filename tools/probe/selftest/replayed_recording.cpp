#include "tools/probe/selftest/replayed_recording.h"

#include <cstdio>

#include "tools/probe/shared/file_calls.h"

namespace probe {

bool ReplayedRecording::Read(const std::string& path, std::string& error) {
  std::string why;
  std::FILE* in = OpenFileStream(path, "rb", why);
  if (in == nullptr) {
    error = path + ": the recording cannot be opened (" + why + ")";
    return false;
  }
  char message[RECORDING_ERROR_CAPACITY];
  const bool read = RecordingRead(in, path.c_str(), &recording_, message) != 0;
  if (!read) {
    std::fclose(in);
    error = message;
    return false;
  }
  // The reader took the file as whole: every line is a '#' line, the column row, or a
  // row, in that order, so the rows are the lines after the column row that start with
  // no '#'.
  std::rewind(in);
  std::size_t line = 1;
  bool atLineStart = true;
  bool pastColumnRow = false;
  for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
    if (atLineStart && c != '#') {
      if (pastColumnRow) rowLines_.push_back(line);
      pastColumnRow = true;
    }
    atLineStart = c == '\n';
    if (atLineStart) ++line;
  }
  std::fclose(in);
  if (rowLines_.size() != recording_.frameCount) {
    error = path + ": the rows could not be told from the other lines";
    return false;
  }
  return true;
}

ClientFrame ReplayedRecording::FrameOf(std::size_t index) const {
  ClientFrame frame;
  RecordingClientFrame(&Row(index), &frame);
  return frame;
}

}  // namespace probe
