#include "tools/probe/shared/recording_picture.h"

#include <cstdio>

#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/output_file.h"
#include "tools/recording/recording.h"
#include "tools/recording/recording_plot.h"

namespace probe {

bool DrawRecordingFile(const std::string& recordingPath, const std::string& picturePath,
                       bool replace, std::string& error) {
  std::string why;
  std::FILE* in = OpenFileStream(recordingPath, "rb", why);
  if (in == nullptr) {
    error = recordingPath + ": the recording cannot be opened (" + why + ")";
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

  // The writer's words name the file and Windows' reason.
  return WriteOutputFile(picturePath, svg, replace, error);
}

}  // namespace probe
