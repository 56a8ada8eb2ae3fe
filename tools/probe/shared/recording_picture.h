// A recording file drawn into a picture file: what the plot command does, and the
// doctor's --plot once its recording is written.
#ifndef TOOLS_PROBE_SHARED_RECORDING_PICTURE_H
#define TOOLS_PROBE_SHARED_RECORDING_PICTURE_H

#include <string>

namespace probe {

// Reads the recording (paths in UTF-8) and writes its SVG picture. False, with error set
// and no picture written, when the recording is refused (the reader's or the picture's
// message: the file, the line and what was expected there) or the picture cannot be
// written. The picture goes under a temporary name first; a file at picturePath is
// replaced only when replace.
bool DrawRecordingFile(const std::string& recordingPath, const std::string& picturePath,
                       bool replace, std::string& error);

}  // namespace probe

#endif
