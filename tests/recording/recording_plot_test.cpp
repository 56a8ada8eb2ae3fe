// The picture of a recording is well-formed SVG whose curves hold one point per frame,
// with a band for each run of nonzero status and a mark where the hold ended.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "recording_files.h"
#include "tools/recording/recording_plot.h"

namespace {

int PointCount(const char* points) {
  int count = 0;
  bool inPoint = false;
  for (const char* c = points; *c != '\0'; ++c) {
    const bool blank = *c == ' ';
    if (!blank && !inPoint) ++count;
    inPoint = !blank;
  }
  return count;
}

// Every element of the document, depth first.
void Collect(const tinyxml2::XMLElement* element, std::vector<const tinyxml2::XMLElement*>& all) {
  for (; element != nullptr; element = element->NextSiblingElement()) {
    all.push_back(element);
    Collect(element->FirstChildElement(), all);
  }
}

struct ParsedPlot {
  tinyxml2::XMLDocument document;
  std::vector<const tinyxml2::XMLElement*> elements;

  int CountOfClass(const char* name, const char* className) const {
    int count = 0;
    for (const auto* element : elements) {
      const char* value = element->Attribute("class");
      count += std::strcmp(element->Name(), name) == 0 && value != nullptr &&
               std::strcmp(value, className) == 0;
    }
    return count;
  }
};

void Parse(const std::vector<RecordingFrame>& frames, ParsedPlot& plot) {
  Recording recording = {SampleHeader(false), const_cast<RecordingFrame*>(frames.data()),
                         frames.size()};
  const std::string svg = PlotRecording(recording);
  ASSERT_EQ(plot.document.Parse(svg.c_str(), svg.size()), tinyxml2::XML_SUCCESS)
      << plot.document.ErrorStr();
  const tinyxml2::XMLElement* root = plot.document.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Name(), "svg");
  EXPECT_STREQ(root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
  Collect(root, plot.elements);
}

// 200 frames: a status run, a frozen stretch past the hold, another status run.
std::vector<RecordingFrame> SessionWithEveryMark() {
  std::vector<RecordingFrame> frames = SampleFrames(200);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].status = (i >= 10 && i < 20) || (i >= 150 && i < 160) ? 1 : 0;
    frames[i].signature = static_cast<std::uint16_t>(i >= 40 && i < 120 ? 40 : i + 1);
  }
  return frames;
}

struct PlotLengthCase {
  const char* name;
  int frames;
};

void PrintTo(const PlotLengthCase& length, std::ostream* out) { *out << length.name; }

class PlotLength : public testing::TestWithParam<PlotLengthCase> {};

TEST_P(PlotLength, EveryCurveHoldsOnePointPerFrame) {
  std::vector<RecordingFrame> frames = SessionWithEveryMark();
  frames.resize(static_cast<std::size_t>(GetParam().frames), frames.back());
  ParsedPlot plot;
  Parse(frames, plot);
  std::map<std::string, int> pointsPerCurve;
  for (const auto* element : plot.elements) {
    if (std::strcmp(element->Name(), "polyline") != 0) continue;
    const char* name = element->Attribute("data-name");
    ASSERT_NE(name, nullptr);
    pointsPerCurve[name] += PointCount(element->Attribute("points"));
  }
  std::map<std::string, int> expected;
  for (const char* name : kRecordingPoseValueNames) expected[name] = GetParam().frames;
  for (const char* name : kCameraControlNames) expected[name] = GetParam().frames;
  EXPECT_EQ(pointsPerCurve, expected);
}

// Short, and long enough that each curve takes several polylines.
INSTANTIATE_TEST_SUITE_P(Lengths, PlotLength,
                         testing::Values(PlotLengthCase{"Short", 200}, PlotLengthCase{"Long", 25001}),
                         [](const testing::TestParamInfo<PlotLengthCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(RecordingPlot, MarksTheStatusRunsTheUnchangedSignaturesAndTheHoldsEnd) {
  ParsedPlot plot;
  Parse(SessionWithEveryMark(), plot);
  // Two runs of nonzero status, each a band over both panels, and one in the legend.
  EXPECT_EQ(plot.CountOfClass("rect", "status"), 2 * 2 + 1);
  // Frames 40-119 repeat frame 39's signature: one run in the strip, one in the legend.
  EXPECT_EQ(plot.CountOfClass("rect", "unchanged"), 1 + 1);
  // The hold of 60 repeats ends at frame 100, once; one more line in the legend.
  EXPECT_EQ(plot.CountOfClass("line", "hold"), 1 + 1);
}

TEST(RecordingPlot, NonFiniteValuesAreDrawnAndTold) {
  std::vector<RecordingFrame> frames = SampleFrames(3);
  frames[1].pose[RECORDING_YAW] = NAN;
  frames[2].pose[RECORDING_X] = -INFINITY;
  ParsedPlot plot;
  Parse(frames, plot);
  EXPECT_EQ(plot.CountOfClass("text", "note"), 1);
  for (const auto* element : plot.elements) {
    if (std::strcmp(element->Name(), "polyline") != 0) continue;
    EXPECT_EQ(std::string(element->Attribute("points")).find("nan"), std::string::npos);
    EXPECT_EQ(std::string(element->Attribute("points")).find("inf"), std::string::npos);
  }
}

}  // namespace
