#include "tools/recording/recording_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pose/pose_sampling.h"
#include "tools/recording/recorded_frame.h"

namespace {

// The picture's size in its own units: 16:9, the shape of a browser window; it scales to
// the window's width.
constexpr double kWidth = 1280;
constexpr double kHeight = 720;
constexpr double kPlotLeft = 90;
constexpr double kPlotRight = 1040;  // the legends lie to the right
constexpr double kLegendLeft = 1060;
constexpr double kPoseTop = 70;
constexpr double kPoseHeight = 270;
constexpr double kStripHeight = 8;  // under the pose panel: the unchanged signatures
constexpr double kControlsTop = 420;
constexpr double kControlsHeight = 230;

// Per pose value (the recording's column order: roll, pitch, yaw, x, y, z).
constexpr const char* kPoseColours[RECORDING_POSE_VALUE_COUNT] = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b"};

// Per control (answering order): the colour of its axis, solid for the first direction
// of a pair and dashed for the second.
constexpr RecordingPoseValue kControlAxes[CAMERA_CONTROL_COUNT] = {
    RECORDING_YAW, RECORDING_YAW, RECORDING_PITCH, RECORDING_PITCH, RECORDING_ROLL, RECORDING_ROLL,
    RECORDING_Z,   RECORDING_Z,   RECORDING_X,     RECORDING_X,     RECORDING_Y,    RECORDING_Y};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string EscapedXml(const char* text) {
  std::string escaped;
  for (; *text != '\0'; ++text) {
    switch (*text) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += *text;
    }
  }
  return escaped;
}

// A step of 1, 2 or 5 times a power of ten that cuts span into about count parts.
double NiceStep(double span, int count) {
  const double rough = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

// A panel's frame of reference: time across, one value range up.
struct Panel {
  double top;
  double height;
  double firstSecond;
  double lastSecond;
  double lowest;
  double highest;
  double step;  // between the value axis' ticks

  double X(double seconds) const {
    return kPlotLeft + (seconds - firstSecond) / (lastSecond - firstSecond) * (kPlotRight - kPlotLeft);
  }
  // Infinities at the panel's edges, NaN on the zero line.
  double Y(double value) const {
    if (std::isnan(value)) value = 0.0;
    value = std::min(std::max(value, lowest), highest);
    return top + height - (value - lowest) / (highest - lowest) * height;
  }
};

// The range the finite values span, zero included, widened to whole steps.
void FitRange(const std::vector<double>& values, Panel& panel) {
  double lowest = 0.0;
  double highest = 0.0;
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  if (highest - lowest < 1e-9) highest = lowest + 1.0;
  panel.step = NiceStep(highest - lowest, 5);
  panel.lowest = std::floor(lowest / panel.step) * panel.step;
  panel.highest = std::ceil(highest / panel.step) * panel.step;
}

class Picture {
 public:
  void Add(const std::string& element) { svg_ += element + "\n"; }

  void Text(double x, double y, const std::string& text, const char* attributes = "") {
    Add("<text x=\"" + Format("%.1f", x) + "\" y=\"" + Format("%.1f", y) + "\" " + attributes +
        ">" + text + "</text>");
  }

  void Line(double x1, double y1, double x2, double y2, const char* attributes) {
    Add("<line x1=\"" + Format("%.1f", x1) + "\" y1=\"" + Format("%.1f", y1) + "\" x2=\"" +
        Format("%.1f", x2) + "\" y2=\"" + Format("%.1f", y2) + "\" " + attributes + "/>");
  }

  void Rect(double x, double y, double width, double height, const char* attributes,
            const std::string& title = "") {
    std::string rect = "<rect x=\"" + Format("%.1f", x) + "\" y=\"" + Format("%.1f", y) +
                       "\" width=\"" + Format("%.1f", std::max(width, 1.0)) + "\" height=\"" +
                       Format("%.1f", height) + "\" " + attributes;
    Add(title.empty() ? rect + "/>" : rect + "><title>" + title + "</title></rect>");
  }

  const std::string& Svg() const { return svg_; }

 private:
  std::string svg_;
};

// Axes, grid and tick labels of a panel; its title and the unit of its values.
void DrawAxes(Picture& picture, const Panel& panel, const std::string& title, const char* unit) {
  const double bottom = panel.top + panel.height;
  picture.Text(kPlotLeft, panel.top - 12, title, "class=\"title\"");
  const double valueStep = panel.step;
  for (double value = panel.lowest; value <= panel.highest + valueStep / 2; value += valueStep) {
    const double y = panel.Y(value);
    picture.Line(kPlotLeft, y, kPlotRight, y, "class=\"grid\"");
    picture.Text(kPlotLeft - 8, y + 4, Format("%g", std::fabs(value) < valueStep / 1e6 ? 0.0 : value),
                 "text-anchor=\"end\"");
  }
  const double timeStep = NiceStep(panel.lastSecond - panel.firstSecond, 10);
  for (double second = std::ceil(panel.firstSecond / timeStep) * timeStep;
       second <= panel.lastSecond + timeStep / 1e6; second += timeStep) {
    const double x = panel.X(second);
    picture.Line(x, panel.top, x, bottom, "class=\"grid\"");
    picture.Text(x, bottom + 18, Format("%g", second), "text-anchor=\"middle\"");
  }
  picture.Rect(kPlotLeft, panel.top, kPlotRight - kPlotLeft, panel.height, "class=\"frame\"");
  picture.Text(kPlotRight, bottom + 36, "time (s)", "text-anchor=\"end\"");
  picture.Text(24, panel.top + panel.height / 2, unit,
               ("text-anchor=\"middle\" transform=\"rotate(-90 24 " +
                Format("%.1f", panel.top + panel.height / 2) + ")\"")
                   .c_str());
}

// One frame's point per frame, in polylines of at most kPointsPerPolyline points: a
// renderer may refuse one attribute of megabytes (an hour is 216,000 frames). The step
// from one polyline to the next, 1/60 s, is far below a pixel of a long recording.
constexpr std::size_t kPointsPerPolyline = 10000;

void DrawPolyline(Picture& picture, const Panel& panel, const Recording& recording,
                  double (*value)(const RecordingFrame&, int), int which, const char* colour,
                  bool dashed, const char* name) {
  const std::string attributes = std::string("class=\"series\" data-name=\"") + name +
                                 "\" stroke=\"" + colour + "\"" +
                                 (dashed ? " stroke-dasharray=\"6 3\"" : "");
  for (std::size_t first = 0; first < recording.frameCount; first += kPointsPerPolyline) {
    const std::size_t end = std::min(first + kPointsPerPolyline, recording.frameCount);
    std::string points;
    points.reserve((end - first) * 14);
    for (std::size_t i = first; i < end; ++i) {
      const RecordingFrame& frame = recording.frames[i];
      char point[48];
      std::snprintf(point, sizeof point, "%s%.1f,%.1f", i == first ? "" : " ",
                    panel.X(frame.timeSeconds), panel.Y(value(frame, which)));
      points += point;
    }
    picture.Add("<polyline " + attributes + " points=\"" + points + "\"/>");
  }
}

double PoseValue(const RecordingFrame& frame, int which) { return frame.pose[which]; }
double Magnitude(const RecordingFrame& frame, int which) { return frame.answers[which].value; }

// Where frame i's stretch of time ends: at the next frame, the last one at its own time.
double EndOf(const Recording& recording, std::size_t i) {
  return recording.frames[std::min(i + 1, recording.frameCount - 1)].timeSeconds;
}

// Runs of consecutive frames for which marked holds, drawn by draw(first, last).
template <typename Marked, typename Draw>
void ForEachRun(const Recording& recording, Marked marked, Draw draw) {
  for (std::size_t i = 0; i < recording.frameCount;) {
    if (!marked(i)) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < recording.frameCount && marked(last + 1)) ++last;
    draw(i, last);
    i = last + 1;
  }
}

struct Marks {
  std::vector<bool> unchangedSignature;  // the same signature as the frame before
  std::vector<std::size_t> holdEnds;     // the frames at which the plugin's hold ran out
  long notANumber = 0;
  long infinite = 0;
};

// What the plugin made of the frames, by its own frame rules from the state it starts with.
Marks FindMarks(const Recording& recording) {
  Marks marks;
  marks.unchangedSignature.resize(recording.frameCount);
  SamplingState state = {0, 0};
  HeadPose pose = {};
  FrameOutcome previous = FrameOutcome::kNew;
  for (std::size_t i = 0; i < recording.frameCount; ++i) {
    const RecordingFrame& row = recording.frames[i];
    marks.unchangedSignature[i] = i > 0 && row.signature == recording.frames[i - 1].signature;
    const FrameOutcome outcome = ApplyFrame(RecordedClientFrame(row), state, pose);
    if (outcome == FrameOutcome::kZeroedAfterHold && previous != outcome) marks.holdEnds.push_back(i);
    previous = outcome;
    for (const float value : row.pose) {
      if (std::isnan(value)) ++marks.notANumber;
      if (std::isinf(value)) ++marks.infinite;
    }
  }
  return marks;
}

void DrawLegendEntry(Picture& picture, double y, const char* colour, bool dashed,
                     const std::string& label) {
  picture.Line(kLegendLeft, y - 4, kLegendLeft + 28, y - 4,
               (std::string("class=\"series\" stroke=\"") + colour + "\"" +
                (dashed ? " stroke-dasharray=\"6 3\"" : ""))
                   .c_str());
  picture.Text(kLegendLeft + 36, y, label);
}

std::string Title(const Recording& recording) {
  const RecordingHeader& header = recording.header;
  char version[32] = "none";
  if (header.versionAnswered) {
    std::snprintf(version, sizeof version, "0x%04llX",
                  static_cast<unsigned long long>(header.version));
  }
  char text[512];
  std::snprintf(text, sizeof text,
                "Tracker session from %s: %lu frames over %.1f s (probe %s, profile id %u, "
                "NP_QueryVersion %s)",
                header.startUtc, static_cast<unsigned long>(recording.frameCount),
                recording.frames[recording.frameCount - 1].timeSeconds, header.probeVersion,
                header.profileId, version);
  return EscapedXml(text);
}

}  // namespace

std::string PlotRecording(const Recording& recording) {
  Picture picture;
  if (recording.frameCount == 0) return "";
  // Time runs from the sample's start.
  const double firstSecond = std::min(0.0, recording.frames[0].timeSeconds);
  double lastSecond = recording.frames[recording.frameCount - 1].timeSeconds;
  if (lastSecond - firstSecond < 1e-9) lastSecond = firstSecond + 1.0;

  std::vector<double> poseValues;
  std::vector<double> magnitudes;
  for (std::size_t i = 0; i < recording.frameCount; ++i) {
    for (const float value : recording.frames[i].pose) poseValues.push_back(value);
    for (const RecordingAnswer& answer : recording.frames[i].answers) magnitudes.push_back(answer.value);
  }
  Panel pose = {kPoseTop, kPoseHeight, firstSecond, lastSecond, 0, 0, 0};
  FitRange(poseValues, pose);
  Panel controls = {kControlsTop, kControlsHeight, firstSecond, lastSecond, 0, 0, 0};
  FitRange(magnitudes, controls);
  const Marks marks = FindMarks(recording);

  picture.Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  picture.Add("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Format("%g", kWidth) +
              " " + Format("%g", kHeight) + "\" font-family=\"sans-serif\" font-size=\"14\">");
  picture.Add("<title>" + Title(recording) + "</title>");
  picture.Add(
      "<style>.grid{stroke:#e4e4e4;stroke-width:1}.frame{fill:none;stroke:#888}"
      ".series{fill:none;stroke-width:1.5;stroke-linejoin:round}"
      ".status{fill:#f4b6b6;fill-opacity:0.55}.unchanged{fill:#777}"
      ".hold{stroke:#e08000;stroke-width:2;stroke-dasharray:4 3}"
      ".title{font-size:16px;font-weight:bold}.note{fill:#a00}</style>");
  picture.Rect(0, 0, kWidth, kHeight, "fill=\"white\"");
  picture.Text(kPlotLeft, 28, Title(recording), "class=\"title\"");

  // Under the curves: the bands of nonzero status, then the grid and axes.
  ForEachRun(
      recording, [&](std::size_t i) { return recording.frames[i].status != 0; },
      [&](std::size_t first, std::size_t last) {
        const double x = pose.X(recording.frames[first].timeSeconds);
        const std::string title =
            "status " + std::to_string(recording.frames[first].status) + " from " +
            Format("%.3f s", recording.frames[first].timeSeconds);
        for (const Panel* panel : {&pose, &controls}) {
          picture.Rect(x, panel->top, pose.X(EndOf(recording, last)) - x, panel->height,
                       "class=\"status\"", title);
        }
      });
  DrawAxes(picture, pose, "Pose values as the client sent them", "raw value");
  DrawAxes(picture, controls, "Control answers (none drawn at 0)", "magnitude");

  // Under the pose panel: a strip where the frame signature did not change.
  const double strip = kPoseTop + kPoseHeight + 22;
  picture.Text(kPlotLeft - 8, strip + kStripHeight, "same", "text-anchor=\"end\" font-size=\"11\"");
  ForEachRun(
      recording, [&](std::size_t i) { return marks.unchangedSignature[i]; },
      [&](std::size_t first, std::size_t last) {
        const double x = pose.X(recording.frames[first].timeSeconds);
        picture.Rect(x, strip, pose.X(EndOf(recording, last)) - x, kStripHeight,
                     "class=\"unchanged\"",
                     std::to_string(last - first + 1) + " frames with an unchanged signature");
      });
  for (const std::size_t i : marks.holdEnds) {
    const double x = pose.X(recording.frames[i].timeSeconds);
    picture.Line(x, kPoseTop, x, kControlsTop + kControlsHeight, "class=\"hold\"");
  }

  for (int v = 0; v < RECORDING_POSE_VALUE_COUNT; ++v) {
    DrawPolyline(picture, pose, recording, PoseValue, v, kPoseColours[v], false,
                 kRecordingPoseValueNames[v]);
  }
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
    DrawPolyline(picture, controls, recording, Magnitude, c, kPoseColours[kControlAxes[c]],
                 c % 2 == 1, kCameraControlNames[c]);
  }
  if (marks.notANumber + marks.infinite > 0) {
    picture.Text(kPlotLeft + 8, kPoseTop + 18,
                 std::to_string(marks.notANumber) + " values not a number (drawn at 0), " +
                     std::to_string(marks.infinite) + " infinite (drawn at the edge)",
                 "class=\"note\"");
  }

  // Legends: the pose values with the marks, then the controls.
  double y = kPoseTop + 4;
  for (int v = 0; v < RECORDING_POSE_VALUE_COUNT; ++v, y += 20) {
    DrawLegendEntry(picture, y, kPoseColours[v], false, kRecordingPoseValueNames[v]);
  }
  picture.Rect(kLegendLeft, y - 12, 28, 14, "class=\"status\"");
  picture.Text(kLegendLeft + 36, y, "status not 0");
  y += 20;
  picture.Rect(kLegendLeft, y - 8, 28, kStripHeight, "class=\"unchanged\"");
  picture.Text(kLegendLeft + 36, y, "same signature");
  y += 20;
  picture.Line(kLegendLeft, y - 4, kLegendLeft + 28, y - 4, "class=\"hold\"");
  picture.Text(kLegendLeft + 36, y, "hold ended");
  y = kControlsTop + 4;
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c, y += 19) {
    DrawLegendEntry(picture, y, kPoseColours[kControlAxes[c]], c % 2 == 1,
                    kCameraControlNames[c] + 7);  // without "Camera_"
  }
  picture.Add("</svg>");
  return picture.Svg();
}
