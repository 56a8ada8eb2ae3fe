// Recordings made and read in memory for the tests, through the one writer and reader.
#ifndef TESTS_RECORDING_RECORDING_FILES_H
#define TESTS_RECORDING_RECORDING_FILES_H

#include <string>
#include <vector>

#include "tools/recording/recording.h"

// A header with every field set; the folder recorded or left out.
RecordingHeader SampleHeader(bool folderRecorded);
// count frames whose values all differ, answers alternating answered and "none".
std::vector<RecordingFrame> SampleFrames(int count);

// The file the writer makes of them, closing line included.
std::string WriteRecording(const RecordingHeader& header,
                           const std::vector<RecordingFrame>& frames);

// What the reader makes of text, read as fileName: the error, empty when it was taken.
struct ReadOutcome {
  std::string error;
  Recording recording;  // empty on error; released by the destructor
  ~ReadOutcome() { RecordingRelease(&recording); }
};
void ReadRecording(const std::string& text, const char* fileName, ReadOutcome& outcome);

// A file name of the running test's own, for one use: the cases run in processes side by
// side (and MinGW's tmpfile() names its files by a counter that two processes share).
std::string ScratchPath(const char* use);

// A file at path holding text.
void WriteFile(const std::string& path, const std::string& text);

#endif
