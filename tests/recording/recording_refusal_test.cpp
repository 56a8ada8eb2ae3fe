// Damaged recordings are refused whole, with the file name, the line and what was
// expected there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "recording_files.h"

// The column row as the file holds it, spelled out so that a change of the columns shows.
#define COLUMN_ROW                                                                             \
  "time_s,call_ms,status,signature,roll,pitch,yaw,x,y,z,Camera_YawLeft,Camera_YawRight,"     \
  "Camera_PitchUp,Camera_PitchDown,Camera_RollLeft,Camera_RollRight,Camera_MoveForward,"     \
  "Camera_MoveBackward,Camera_MoveLeft,Camera_MoveRight,Camera_MoveUp,Camera_MoveDown"

namespace {

// A whole recording of three frames: header lines 1-6, the column row on line 7, frames
// on lines 8-10, the closing line 11.
std::string Whole() { return WriteRecording(SampleHeader(false), SampleFrames(3)); }

// The text of line number (1-based), without its line break.
std::string Line(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

std::string ReplaceLine(const std::string& text, int number, const std::string& line) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  std::string changed = text;
  changed.replace(start, text.find('\n', start) - start, line);
  return changed;
}

std::string DropLine(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  std::string changed = text;
  changed.erase(start, text.find('\n', start) + 1 - start);
  return changed;
}

// Field index (0-based) of a frame line replaced by value.
std::string ReplaceField(const std::string& line, int index, const std::string& value) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = line.find(',', start) + 1;
  const std::size_t end = line.find(',', start);
  std::string changed = line;
  changed.replace(start, (end == std::string::npos ? line.size() : end) - start, value);
  return changed;
}

std::string ReplaceFrameField(const std::string& text, int lineNumber, int index,
                              const std::string& value) {
  return ReplaceLine(text, lineNumber, ReplaceField(Line(text, lineNumber), index, value));
}

struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& whole)> damage;
  std::string error;  // after "rec.csv: "
};

void PrintTo(const DamageCase& value, std::ostream* out) { *out << value.name; }

class DamagedRecording : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecording, IsRefusedWithTheLineAndWhatWasExpected) {
  ReadOutcome outcome;
  ReadRecording(GetParam().damage(Whole()), "rec.csv", outcome);
  EXPECT_EQ(outcome.error, "rec.csv: " + GetParam().error);
  EXPECT_EQ(outcome.recording.frameCount, 0u);
  EXPECT_EQ(outcome.recording.frames, nullptr);
}

const char kFormatLine[] = "the format line \"# format: trackir-recording 1\"";

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedRecording,
    testing::Values(
        DamageCase{"EmptyFile", [](const std::string&) { return std::string(); },
                   std::string("line 1: expected ") + kFormatLine +
                       ", found the end of the file: the recording is truncated"},
        DamageCase{"NotARecording",
                   [](const std::string&) { return std::string("yaw,pitch\n1,2\n"); },
                   std::string("line 1: expected ") + kFormatLine + ", found \"yaw,pitch\""},
        DamageCase{"OtherFormat",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 1, "# format: head-log 1");
                   },
                   std::string("line 1: expected ") + kFormatLine +
                       ", found \"# format: head-log 1\""},
        DamageCase{"LaterVersion",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 1, "# format: trackir-recording 2");
                   },
                   std::string("line 1: expected version 1 of the format (") + kFormatLine +
                       "), found \"# format: trackir-recording 2\""},
        DamageCase{"HeaderLineMissing",
                   [](const std::string& whole) { return DropLine(whole, 3); },
                   "line 3: expected the header line \"# profile id: ...\", found "
                   "\"# NP_QueryVersion: 0x0500\""},
        DamageCase{"ProfileIdNotANumber",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 3, "# profile id: 20x17");
                   },
                   "line 3: expected a profile id from 0 to 65535, found \"20x17\""},
        DamageCase{"StartNotInUtc",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 5, "# start: 24.12.2026 10:56");
                   },
                   "line 5: expected a time in UTC (YYYY-MM-DDTHH:MM:SSZ), found "
                   "\"24.12.2026 10:56\""},
        DamageCase{"ColumnMissingFromTheColumnRow",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 7, "time_s,call_ms,status,signature");
                   },
                   "line 7: expected the column row \"" COLUMN_ROW
                   "\", found \"time_s,call_ms,status,signature\""},
        DamageCase{"ColumnAddedToTheColumnRow",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 7, COLUMN_ROW ",extra");
                   },
                   "line 7: expected the column row \"" COLUMN_ROW
                   "\", found \"time_s,call_ms,status,signature,roll,pitch,yaw,x,y,z,Camera_\"..."},
        // One character more than the header's folder can hold.
        DamageCase{"FolderTooLong",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 6, "# folder: " + std::string(2048, 'f'));
                   },
                   "line 6: expected a folder of at most 2047 characters, found \"" +
                       std::string(60, 'f') + "\"..."},
        DamageCase{"RowMissingAField",
                   [](const std::string& whole) {
                     const std::string row = Line(whole, 9);
                     return ReplaceLine(whole, 9, row.substr(0, row.rfind(',')));
                   },
                   "line 9: expected 22 fields, found 21"},
        DamageCase{"RowWithAnExtraField",
                   [](const std::string& whole) {
                     return ReplaceLine(whole, 8, Line(whole, 8) + ",0");
                   },
                   "line 8: expected 22 fields, found 23"},
        DamageCase{"PoseValueNotANumber",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 10, 6, "1e3x"); },
                   "line 10, field 7 (yaw): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"1e3x\""},
        DamageCase{"ExponentWithoutDigits",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 10, 6, "1e"); },
                   "line 10, field 7 (yaw): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"1e\""},
        DamageCase{"SecondDecimalPoint",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 10, 6, "1.2.3"); },
                   "line 10, field 7 (yaw): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"1.2.3\""},
        // The bits of 1.0, which is no NaN.
        DamageCase{"NaNWhoseBitsAreANumber",
                   [](const std::string& whole) {
                     return ReplaceFrameField(whole, 8, 4, "nan:0x3F800000");
                   },
                   "line 8, field 5 (roll): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"nan:0x3F800000\""},
        // The bits of the double 1.0, in an answer's column (read as a double).
        DamageCase{"NaNWhoseBitsAreANumberInAnAnswer",
                   [](const std::string& whole) {
                     return ReplaceFrameField(whole, 8, 10, "nan:0x3FF0000000000000");
                   },
                   "line 8, field 11 (Camera_YawLeft): expected a magnitude: a number (or "
                   "\"inf\", \"-inf\", \"nan:0x\" and its bits in hex), or \"none\", found "
                   "\"nan:0x3FF0000000000000\""},
        DamageCase{"NaNWithoutItsBits",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 8, 4, "nan"); },
                   "line 8, field 5 (roll): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"nan\""},
        DamageCase{"EmptyPoseValue",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 8, 9, ""); },
                   "line 8, field 10 (z): expected a number (or \"inf\", \"-inf\", \"nan:0x\" "
                   "and its bits in hex), found \"\""},
        DamageCase{"StatusNotANumber",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 9, 2, "lost"); },
                   "line 9, field 3 (status): expected a status from 0 to 65535, found \"lost\""},
        DamageCase{"SignatureOutOfRange",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 9, 3, "65536"); },
                   "line 9, field 4 (signature): expected a frame signature from 0 to 65535, "
                   "found \"65536\""},
        DamageCase{"MagnitudeNotANumber",
                   [](const std::string& whole) { return ReplaceFrameField(whole, 8, 10, "yes"); },
                   "line 8, field 11 (Camera_YawLeft): expected a magnitude: a number (or "
                   "\"inf\", \"-inf\", \"nan:0x\" and its bits in hex), or \"none\", found \"yes\""},
        DamageCase{"CutInsideARow",
                   [](const std::string& whole) {
                     return whole.substr(0, whole.find(Line(whole, 10)) + 12);
                   },
                   "line 10: expected a line break at the end of the line, found the end of "
                   "the file: the recording is truncated"},
        DamageCase{"CutAfterARow",
                   [](const std::string& whole) { return DropLine(whole, 11); },
                   "line 11: expected a frame row or the closing line \"# end: N frames\", "
                   "found the end of the file: the recording is truncated"},
        DamageCase{"ClosingLineCountsOtherRows",
                   [](const std::string& whole) { return DropLine(whole, 9); },
                   "line 10: expected the closing line \"# end: 2 frames\" (the rows read), "
                   "found \"# end: 3 frames\""},
        DamageCase{"NoFrames",
                   [](const std::string& whole) {
                     return ReplaceLine(DropLine(DropLine(DropLine(whole, 8), 8), 8), 8,
                                        "# end: 0 frames");
                   },
                   "line 8: expected at least one frame row before the closing line, found "
                   "\"# end: 0 frames\""},
        DamageCase{"TextAfterTheClosingLine",
                   [](const std::string& whole) { return whole + "0.5,0,0\n"; },
                   "line 12: expected nothing after the closing line, found \"0.5,0,0\""}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A file passed through a tool that ends its lines in CR LF still reads.
TEST(RecordingLineEnds, CarriageReturnsBeforeLineBreaksAreTaken) {
  std::string text = Whole();
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.insert(at, "\r");
  }
  ReadOutcome outcome;
  ReadRecording(text, "crlf.csv", outcome);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.recording.frameCount, 3u);
}

}  // namespace
