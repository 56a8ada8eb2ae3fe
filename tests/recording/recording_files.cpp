#include "recording_files.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

RecordingHeader SampleHeader(bool folderRecorded) {
  RecordingHeader header = {};
  std::strcpy(header.probeVersion, "0.1.0");
  header.profileId = 20217;
  header.versionAnswered = 1;
  header.version = 0x0500;
  std::strcpy(header.startUtc, "2026-12-24T10:56:50Z");
  header.folderRecorded = folderRecorded ? 1 : 0;
  if (folderRecorded) std::strcpy(header.folder, "C:\\Program Files\\Tracker, new");
  return header;
}

std::vector<RecordingFrame> SampleFrames(int count) {
  std::vector<RecordingFrame> frames(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RecordingFrame& frame = frames[static_cast<std::size_t>(i)];
    frame.timeSeconds = i / 60.0;
    frame.callMilliseconds = 0.125 * i;
    frame.status = static_cast<std::uint16_t>(i % 3 == 2 ? 1 : 0);
    frame.signature = static_cast<std::uint16_t>(i + 1);
    for (int v = 0; v < RECORDING_POSE_VALUE_COUNT; ++v) {
      frame.pose[v] = static_cast<float>(100 * v + i) - 0.5f;
    }
    for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
      frame.answers[c].answered = (c + i) % 2;
      frame.answers[c].value = frame.answers[c].answered ? (c + 1) * 0.01 + i : 0.0;
    }
  }
  return frames;
}

std::string ScratchPath(const char* use) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr
                         ? std::string(test->test_suite_name()) + "." + test->name()
                         : std::string("set_up");
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return testing::TempDir() + use + "_" + name + ".csv";
}

namespace {

std::FILE* OpenScratch(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (file == nullptr) throw std::runtime_error("cannot make " + path);
  return file;
}

std::string Contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  return text;
}

}  // namespace

std::string WriteRecording(const RecordingHeader& header,
                           const std::vector<RecordingFrame>& frames) {
  const std::string path = ScratchPath("scratch");
  std::FILE* file = OpenScratch(path);
  bool ok = RecordingWriteHeader(file, &header) != 0;
  for (const RecordingFrame& frame : frames) ok = ok && RecordingWriteFrame(file, &frame) != 0;
  ok = ok && RecordingWriteEnd(file, frames.size()) != 0;
  const std::string text = Contents(file);
  std::fclose(file);
  std::remove(path.c_str());
  if (!ok) throw std::runtime_error("the writer failed");
  return text;
}

void ReadRecording(const std::string& text, const char* fileName, ReadOutcome& outcome) {
  const std::string path = ScratchPath("scratch");
  std::FILE* file = OpenScratch(path);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  char error[RECORDING_ERROR_CAPACITY];
  const bool read = RecordingRead(file, fileName, &outcome.recording, error) != 0;
  std::fclose(file);
  std::remove(path.c_str());
  outcome.error = read ? "" : error;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}
