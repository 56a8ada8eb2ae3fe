// The picture of a recording is well-formed SVG at any length: its curves keep every
// frame's point while the frames are fewer than the plot's pixel columns, and each
// column's extremes beyond, so that a spike survives and an hour is no larger than a
// minute; a band, however short, is two columns wide with a marker above the plot; a
// value it cannot draw is refused with its line.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "recording_files.h"
#include "tools/recording/recording_plot.h"

namespace {

constexpr int kPlotColumns = 950;

// The points of a polyline's points attribute.
std::vector<std::pair<double, double>> Points(const char* points) {
  std::vector<std::pair<double, double>> parsed;
  for (const char* c = points; *c != '\0';) {
    char* end = nullptr;
    const double x = std::strtod(c, &end);
    if (end == c || *end != ',') break;
    const double y = std::strtod(end + 1, &end);
    parsed.emplace_back(x, y);
    c = end;
    while (*c == ' ') ++c;
  }
  return parsed;
}

// Every element of the document, depth first.
void Collect(const tinyxml2::XMLElement* element, std::vector<const tinyxml2::XMLElement*>& all) {
  for (; element != nullptr; element = element->NextSiblingElement()) {
    all.push_back(element);
    Collect(element->FirstChildElement(), all);
  }
}

struct ParsedPlot {
  std::string svg;
  tinyxml2::XMLDocument document;
  std::vector<const tinyxml2::XMLElement*> elements;

  std::vector<const tinyxml2::XMLElement*> OfClass(const char* name, const char* className) const {
    std::vector<const tinyxml2::XMLElement*> found;
    for (const auto* element : elements) {
      const char* value = element->Attribute("class");
      if (std::strcmp(element->Name(), name) == 0 && value != nullptr &&
          std::strcmp(value, className) == 0) {
        found.push_back(element);
      }
    }
    return found;
  }

  // Each curve's points, by its data-name.
  std::map<std::string, std::vector<std::pair<double, double>>> Curves() const {
    std::map<std::string, std::vector<std::pair<double, double>>> curves;
    for (const auto* element : elements) {
      if (std::strcmp(element->Name(), "polyline") != 0) continue;
      const char* name = element->Attribute("data-name");
      EXPECT_NE(name, nullptr);
      if (name == nullptr) continue;
      const auto points = Points(element->Attribute("points"));
      auto& curve = curves[name];
      curve.insert(curve.end(), points.begin(), points.end());
    }
    return curves;
  }
};

// TinyXML-2 takes control bytes and stray bytes that XML forbids, so the bytes are judged
// first: the picture is ASCII, and XML 1.0 allows no control byte but the line breaks.
// Called inside ASSERT_NO_FATAL_FAILURE, so that a picture that does not parse ends the case
// there, before it reads the missing document.
void Parse(const RecordingHeader& header, const std::vector<RecordingFrame>& frames,
           ParsedPlot& plot) {
  const Recording recording = {header, const_cast<RecordingFrame*>(frames.data()), frames.size()};
  std::string refusal;
  ASSERT_TRUE(PlotRecording(recording, "plot.csv", plot.svg, refusal)) << refusal;
  for (std::size_t i = 0; i < plot.svg.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(plot.svg[i]);
    ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte <= 0x7e)) << "byte " << int{byte} << " at " << i;
  }
  ASSERT_EQ(plot.document.Parse(plot.svg.c_str(), plot.svg.size()), tinyxml2::XML_SUCCESS)
      << plot.document.ErrorStr();
  const tinyxml2::XMLElement* root = plot.document.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Name(), "svg");
  EXPECT_STREQ(root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
  Collect(root, plot.elements);
  // Every coordinate is a number.
  for (const auto* element : plot.elements) {
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
      const std::string value = a->Value();
      EXPECT_EQ(value.find("nan"), std::string::npos) << element->Name() << " " << a->Name();
      EXPECT_EQ(value.find("inf"), std::string::npos) << element->Name() << " " << a->Name();
    }
  }
}

void Parse(const std::vector<RecordingFrame>& frames, ParsedPlot& plot) {
  Parse(SampleHeader(false), frames, plot);
}

double Width(const tinyxml2::XMLElement* rect) { return rect->DoubleAttribute("width"); }

// 200 frames: a status run, a frozen stretch past the hold, another status run.
std::vector<RecordingFrame> SessionWithEveryMark() {
  std::vector<RecordingFrame> frames = SampleFrames(200);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].status = (i >= 10 && i < 20) || (i >= 150 && i < 160) ? 1 : 0;
    frames[i].signature = static_cast<std::uint16_t>(i >= 40 && i < 120 ? 40 : i + 1);
  }
  return frames;
}

TEST(RecordingPlot, AShortRecordingKeepsEveryFramesPoint) {
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(SessionWithEveryMark(), plot));
  std::map<std::string, std::size_t> pointsPerCurve;
  for (const auto& curve : plot.Curves()) pointsPerCurve[curve.first] = curve.second.size();
  std::map<std::string, std::size_t> expected;
  for (const char* name : kRecordingPoseValueNames) expected[name] = 200;
  for (const char* name : kCameraControlNames) expected[name] = 200;
  EXPECT_EQ(pointsPerCurve, expected);
}

TEST(RecordingPlot, MarksTheStatusRunsTheUnchangedSignaturesAndTheHoldsEnd) {
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(SessionWithEveryMark(), plot));
  // Two runs of nonzero status, each a band over both panels, and one in the legend.
  EXPECT_EQ(plot.OfClass("rect", "status").size(), 2u * 2 + 1);
  // Frames 40-119 repeat frame 39's signature: one run in the strip, one in the legend.
  EXPECT_EQ(plot.OfClass("rect", "unchanged").size(), 1u + 1);
  // The hold of 60 repeats ends at frame 100, once; one more line in the legend.
  EXPECT_EQ(plot.OfClass("line", "hold").size(), 1u + 1);
  // Each mark on the plot has its marker above it.
  EXPECT_EQ(plot.OfClass("polygon", "marker status").size(), 2u);
  EXPECT_EQ(plot.OfClass("polygon", "marker unchanged").size(), 1u);
  EXPECT_EQ(plot.OfClass("polygon", "marker hold").size(), 1u);
}

TEST(RecordingPlot, NonFiniteValuesAreDrawnAndTold) {
  std::vector<RecordingFrame> frames = SampleFrames(3);
  frames[1].pose[RECORDING_YAW] = NAN;
  frames[2].pose[RECORDING_X] = -INFINITY;
  frames[2].answers[0] = {1, INFINITY};
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(frames, plot));  // no "nan" or "inf" among the coordinates
  EXPECT_EQ(plot.OfClass("text", "note").size(), 1u);
}

// The largest values a client and the plugin can give make a range whose figures stay
// finite: drawn at the panels' edges.
TEST(RecordingPlot, TheLargestValuesAreDrawn) {
  std::vector<RecordingFrame> frames = SampleFrames(4);
  frames[1].pose[RECORDING_PITCH] = FLT_MAX;
  frames[2].pose[RECORDING_PITCH] = -FLT_MAX;
  frames[1].answers[3] = {1, FLT_MAX};
  frames[2].answers[3] = {1, -static_cast<double>(FLT_MAX)};
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(frames, plot));
  EXPECT_EQ(plot.Curves().size(), 18u);
}

// Fifteen minutes at 60 frames a second with a half-second dropout and a pitch spike of
// one frame: far more frames than columns, and both still seen.
TEST(RecordingPlot, AHalfSecondDropoutAndASpikeOfOneFrameSurviveFifteenMinutes) {
  constexpr std::size_t kFrames = 900 * 60;
  constexpr std::size_t kDropout = 450 * 60;  // 30 frames from here
  constexpr std::size_t kSpike = 600 * 60 + 7;
  std::vector<RecordingFrame> frames(kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) {
    RecordingFrame& frame = frames[i];
    frame.timeSeconds = i / 60.0;
    frame.signature = static_cast<std::uint16_t>(i + 1);
    frame.status = i >= kDropout && i < kDropout + 30 ? 1 : 0;
    frame.pose[RECORDING_YAW] = static_cast<float>(6000.0 * std::sin(i / 600.0));
    frame.pose[RECORDING_PITCH] = i == kSpike ? 8191.0f : 0.0f;
  }
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(frames, plot));

  // The dropout is 0.5 of 900 seconds, half a column: a band two columns wide in each
  // panel, with its marker over it.
  const auto bands = plot.OfClass("rect", "status");
  ASSERT_EQ(bands.size(), 2u + 1);
  for (int panel = 0; panel < 2; ++panel) EXPECT_GE(Width(bands[panel]), 2.0);
  const double bandLeft = bands[0]->DoubleAttribute("x");
  EXPECT_NEAR(bandLeft, 90 + 950 * 0.5, 1.0);
  const auto markers = plot.OfClass("polygon", "marker status");
  ASSERT_EQ(markers.size(), 1u);
  const auto marker = Points(markers[0]->Attribute("points"));
  ASSERT_EQ(marker.size(), 3u);
  EXPECT_NEAR(marker[2].first, bandLeft + Width(bands[0]) / 2, 0.1) << "its tip over the band";
  EXPECT_LT(marker[2].second, 84.0) << "above the plot";

  // Every curve keeps at most four points a column; pitch keeps its one frame off zero.
  const auto curves = plot.Curves();
  for (const auto& curve : curves) EXPECT_LE(curve.second.size(), 4u * kPlotColumns) << curve.first;
  std::set<double> pitchHeights;
  for (const auto& point : curves.at("pitch")) pitchHeights.insert(point.second);
  EXPECT_EQ(pitchHeights.size(), 2u) << "the zero line and the spike";
}

// An hour of frames whose every value changes, every third frame with a nonzero status:
// the picture stays well under 5 MB (its size is measured here, not its time).
TEST(RecordingPlot, AnHourIsAsSmallAsAMinute) {
  ParsedPlot minute;
  ASSERT_NO_FATAL_FAILURE(Parse(SampleFrames(60 * 60), minute));
  ParsedPlot hour;
  ASSERT_NO_FATAL_FAILURE(Parse(SampleFrames(3600 * 60), hour));
  EXPECT_LT(hour.svg.size(), 1200000u) << "bytes";
  EXPECT_LT(hour.svg.size(), 2 * minute.svg.size()) << "bytes, against " << minute.svg.size();
  for (const auto& curve : hour.Curves()) EXPECT_LE(curve.second.size(), 4u * kPlotColumns) << curve.first;
  // The status runs, a frame apart, merge into one band and one marker.
  EXPECT_EQ(hour.OfClass("polygon", "marker status").size(), 1u);
}

TEST(RecordingPlot, TextFromTheRecordingIsEscaped) {
  RecordingHeader header = SampleHeader(false);
  std::strcpy(header.probeVersion, "0.1\x01<&>\"\xff");
  ParsedPlot plot;
  ASSERT_NO_FATAL_FAILURE(Parse(header, SampleFrames(3), plot));
  const tinyxml2::XMLElement* title = plot.document.RootElement()->FirstChildElement("title");
  ASSERT_NE(title, nullptr);
  EXPECT_NE(std::string(title->GetText()).find("probe 0.1\\x01<&>\"\\xff,"), std::string::npos)
      << title->GetText();
}

struct UndrawableCase {
  const char* name;
  void (*damage)(std::vector<RecordingFrame>& frames);
  const char* refusal;
};

void PrintTo(const UndrawableCase& c, std::ostream* out) { *out << c.name; }

class UndrawableValue : public testing::TestWithParam<UndrawableCase> {};

TEST_P(UndrawableValue, IsRefusedWithItsLine) {
  std::vector<RecordingFrame> frames = SampleFrames(4);
  GetParam().damage(frames);
  const Recording recording = {SampleHeader(false), frames.data(), frames.size()};
  std::string svg = "left over";
  std::string refusal;
  EXPECT_FALSE(PlotRecording(recording, "plot.csv", svg, refusal));
  EXPECT_EQ(refusal, GetParam().refusal);
  EXPECT_EQ(svg, "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, UndrawableValue,
    testing::Values(
        UndrawableCase{"InfiniteTime",
                       [](std::vector<RecordingFrame>& frames) { frames[2].timeSeconds = INFINITY; },
                       "plot.csv: line 10, field 1 (time_s): expected a time in seconds that is a "
                       "number, found \"inf\""},
        UndrawableCase{"TimeNotANumber",
                       [](std::vector<RecordingFrame>& frames) { frames[0].timeSeconds = NAN; },
                       "plot.csv: line 8, field 1 (time_s): expected a time in seconds that is a "
                       "number, found \"nan:0x7FF8000000000000\""},
        UndrawableCase{"TimeRunningBackwards",
                       [](std::vector<RecordingFrame>& frames) { frames[3].timeSeconds = 0.025; },
                       "plot.csv: line 11, field 1 (time_s): expected a time no earlier than the "
                       "row before's (0.03333333333333333), found \"0.025\""},
        UndrawableCase{"HugeMagnitude",
                       [](std::vector<RecordingFrame>& frames) { frames[1].answers[4] = {1, 1.7e308}; },
                       "plot.csv: line 9, field 15 (Camera_RollLeft): expected a magnitude the "
                       "plugin can give (at most 3.4e38 either way), found \"1.7e+308\""},
        UndrawableCase{"HugeNegativeMagnitude",
                       [](std::vector<RecordingFrame>& frames) { frames[3].answers[11] = {1, -1.7e308}; },
                       "plot.csv: line 11, field 22 (Camera_MoveDown): expected a magnitude the "
                       "plugin can give (at most 3.4e38 either way), found \"-1.7e+308\""}),
    [](const testing::TestParamInfo<UndrawableCase>& info) { return std::string(info.param.name); });

}  // namespace
