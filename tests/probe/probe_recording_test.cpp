// A session recorded by the doctor and replayed through the release DLL: the DLL answers
// every update as the recording says the plugin did, and then holds and zeroes the last
// frame as the plugin's own rules do. The picture, and a damaged recording refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "pose/pose_sampling.h"
#include "probe_test_paths.h"
#include "probe_text_output.h"
#include "tools/recording/recorded_frame.h"
#include "tools/recording/recording.h"
#include "tools/recording/recording_values.h"

namespace {

// A file the case is to write: what an earlier run left there is removed first, since the
// probe writes over no file unasked.
std::string RecordingPath(const std::string& name) {
  CreateDirectoryA(PROBE_TEST_RECORDING_FOLDER, nullptr);
  const std::string path = std::string(PROBE_TEST_RECORDING_FOLDER) + "\\" + name;
  DeleteFileA(path.c_str());
  return path;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Contents(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

// The recording the doctor wrote, read by the one reader; empty after a test failure.
struct ReadBack {
  Recording recording = {};
  ~ReadBack() { RecordingRelease(&recording); }
};

void Read(const std::string& path, ReadBack& readBack) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr) << path;
  char error[RECORDING_ERROR_CAPACITY];
  const bool read = RecordingRead(file, path.c_str(), &readBack.recording, error) != 0;
  std::fclose(file);
  ASSERT_TRUE(read) << error;
}

// A control's value as the run's --exact-values view prints it.
std::string Shown(const RecordingAnswer& answer) {
  char text[RECORDING_VALUE_CAPACITY];
  return answer.answered ? RecordingFormatDouble(answer.value, text) : "none";
}

class ProbeRecordingTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { SetClientFolderValue(SimClientFolder("full")); }
  void TearDown() override { RemoveClientKey(); }
};

TEST_P(ProbeRecordingTest, ReplayThroughTheDllAnswersAsRecorded) {
  const std::string scenario = GetParam();
  const std::string path = RecordingPath(scenario + ".csv");
  std::remove(path.c_str());
  const ProcessResult doctor =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "3", "--record", path},
                 {{"SIM_CLIENT_SCENARIO", scenario}});
  ASSERT_TRUE(doctor.started);
  EXPECT_EQ(Unmet(ParseDoctorReport(doctor.output), {"record", "ok", "recorded 180 frames in " + path}),
            "")
      << doctor.output;
  ReadBack readBack;
  Read(path, readBack);
  const Recording& recording = readBack.recording;
  ASSERT_EQ(recording.frameCount, 180u);
  EXPECT_EQ(recording.header.folderRecorded, 0);

  // Past the recording's end the last frame comes again: long enough for the hold to end.
  const long updates = static_cast<long>(recording.frameCount) + kRepeatLimit + 5;
  const ProcessResult run = RunProcess(
      ProbeProgram(),
      {"--plugin", ReleasePlugin(), "--text", "--exact-values", "--updates",
       std::to_string(updates), "--rate", "1000"},
      {{"SIM_CLIENT_SCENARIO", "replay"}, {"SIM_CLIENT_RECORDING", path}});
  ASSERT_EQ(run.exitStatus, 0u) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::vector<UpdateLine> lines = ParseUpdateLines(run.output);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(updates));

  SamplingState state = {0, 0};
  HeadPose pose = {};
  for (long update = 1; update <= updates; ++update) {
    const std::size_t row =
        std::min(static_cast<std::size_t>(update - 1), recording.frameCount - 1);
    const ClientFrame frame = RecordedClientFrame(recording.frames[row]);
    ApplyFrame(frame, state, pose);
    // Within the recording, its own answers; past it, the plugin's rules on the last frame.
    const RecordingFrame expected = static_cast<std::size_t>(update) <= recording.frameCount
                                        ? recording.frames[row]
                                        : RecordedFrame(0.0, 0.0, frame, pose);
    const UpdateLine& line = lines[static_cast<std::size_t>(update - 1)];
    for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
      const std::string name = kCameraControlNames[c] + 7;  // as the view shows it
      EXPECT_EQ(line.controls.at(name), Shown(expected.answers[c]))
          << "update " << update << ", " << name;
    }
  }
}

// A frozen tracker (the hold and its end), lost tracking (nonzero status), and pose
// values that no decimal holds.
INSTANTIATE_TEST_SUITE_P(Scenarios, ProbeRecordingTest,
                         testing::Values("frozen", "lost", "infinite", "nan-first"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

class ProbeRecordingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClientFolderValue(SimClientFolder("full")); }
  void TearDown() override { RemoveClientKey(); }
};

TEST_F(ProbeRecordingFilesTest, FolderIsRecordedOnlyWhenAskedAndThePictureIsWritten) {
  const std::string path = RecordingPath("with_folder.csv");
  const std::string picture = RecordingPath("with_folder.svg");
  std::remove(picture.c_str());
  const ProcessResult doctor = RunProcess(
      ProbeProgram(),
      {"doctor", "--sample-seconds", "1", "--record", path, "--record-folder", "--plot", picture},
      {{"SIM_CLIENT_SCENARIO", "sweep"}});
  EXPECT_EQ(doctor.exitStatus, 0u) << doctor.output;
  EXPECT_NE(Contents(path).find("\n# folder: " + SimClientFolder("full") + "\n"),
            std::string::npos);
  EXPECT_EQ(Contents(picture).rfind("<?xml", 0), 0u);
  EXPECT_EQ(Unmet(ParseDoctorReport(doctor.output), {"picture", "ok", "drew the recording in " + picture}),
            "")
      << doctor.output;

  // The plot command draws the same picture from the file.
  const std::string again = RecordingPath("again.svg");
  const ProcessResult plot = RunProcess(ProbeProgram(), {"plot", path, again}, {});
  EXPECT_EQ(plot.exitStatus, 0u) << plot.errors;
  EXPECT_EQ(Contents(again), Contents(picture));
}

struct UnrecordedCase {
  const char* name;
  const char* sampleSeconds;
  std::string recording;
  std::string finding;  // after "record" on the step's line
};

void PrintTo(const UnrecordedCase& unrecorded, std::ostream* out) { *out << unrecorded.name; }

class ProbeUnrecordedTest : public ProbeRecordingFilesTest,
                            public testing::WithParamInterface<UnrecordedCase> {};

TEST_P(ProbeUnrecordedTest, RecordStepFailsAndSaysWhy) {
  const ProcessResult doctor = RunProcess(
      ProbeProgram(),
      {"doctor", "--sample-seconds", GetParam().sampleSeconds, "--record", GetParam().recording},
      {{"SIM_CLIENT_SCENARIO", "sweep"}});
  const DoctorReport report = ParseDoctorReport(doctor.output);
  EXPECT_EQ(doctor.exitStatus, 1u);
  EXPECT_EQ(Unmet(report, {"record", "FAIL", GetParam().finding}), "") << doctor.output;
  EXPECT_EQ(report.failedStep, "record") << doctor.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeUnrecordedTest,
    testing::Values(UnrecordedCase{"NoSample", "0", RecordingPath("no_sample.csv"),
                                   "nothing recorded: --sample-seconds 0 reads no frames"},
                    UnrecordedCase{"NoSuchFolder", "1", RecordingPath("missing\\in.csv"),
                                   RecordingPath("missing\\in.csv") + " could not be written (error 3: "}),
    [](const testing::TestParamInfo<UnrecordedCase>& info) { return std::string(info.param.name); });

// A recording's text up to its frame rows: the header and the column row.
std::string HeaderLines() {
  char row[RECORDING_COLUMN_ROW_CAPACITY];
  return "# format: trackir-recording 1\n# probe: 0.1.0\n# profile id: 20217\n"
         "# NP_QueryVersion: 0x0500\n# start: 2026-12-24T10:56:50Z\n"
         "# folder: " RECORDING_FOLDER_LEFT_OUT "\n" +
         std::string(RecordingColumnRow(row)) + "\n";
}

// A frame row at the given time, every value 0 and every control unanswered.
std::string RowAt(const char* seconds) {
  std::string row = std::string(seconds) + ",0.010,0,1,0,0,0,0,0,0";
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) row += ",none";
  return row + "\n";
}

struct RefusedRecordingCase {
  const char* name;
  std::string text;
  std::string refusal;  // after the file's name
};

void PrintTo(const RefusedRecordingCase& refused, std::ostream* out) { *out << refused.name; }

class PlotRefusalTest : public ProbeRecordingFilesTest,
                        public testing::WithParamInterface<RefusedRecordingCase> {};

// The reader's refusals and the picture's own come out of the plot command alike.
TEST_P(PlotRefusalTest, NamesTheLineAndDrawsNothing) {
  const std::string path = RecordingPath(std::string(GetParam().name) + ".csv");
  const std::string picture = RecordingPath(std::string(GetParam().name) + ".svg");
  std::remove(picture.c_str());
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs(GetParam().text.c_str(), file);
    std::fclose(file);
  }
  const ProcessResult plot = RunProcess(ProbeProgram(), {"plot", path, picture}, {});
  EXPECT_EQ(plot.exitStatus, 1u);
  std::string errors = plot.errors;
  errors.erase(std::remove(errors.begin(), errors.end(), '\r'), errors.end());
  EXPECT_EQ(errors, "trackir-probe plot: " + path + ": " + GetParam().refusal + "\n");
  EXPECT_FALSE(Exists(picture));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRefusalTest,
    testing::Values(
        RefusedRecordingCase{"AnotherVersion", "# format: trackir-recording 7\n",
                             "line 1: expected version 1 of the format (the format line "
                             "\"# format: trackir-recording 1\"), found \"# format: "
                             "trackir-recording 7\""},
        RefusedRecordingCase{"TimeRunningBackwards",
                             HeaderLines() + RowAt("0.5") + RowAt("0.25") + "# end: 2 frames\n",
                             "line 9, field 1 (time_s): expected a time no earlier than the row "
                             "before's (0.5), found \"0.25\""}),
    [](const testing::TestParamInfo<RefusedRecordingCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
