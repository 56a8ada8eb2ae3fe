#include "tools/recording/recording_plot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pose/pose_sampling.h"
#include "tools/recording/recorded_frame.h"
#include "tools/recording/recording_values.h"

namespace {

// The picture's size in its own units: 16:9, the shape of a browser window; it scales to
// the window's width, so a unit is a pixel in a window 1280 pixels wide.
constexpr double kWidth = 1280;
constexpr double kHeight = 720;
constexpr double kPlotLeft = 90;
constexpr double kPlotRight = 1040;  // the legends lie to the right
constexpr double kLegendLeft = 1060;
constexpr double kPoseTitle = 51;  // the pose panel's title, above its markers
// Above the pose panel, a row of markers for each kind of mark: one over every band.
constexpr double kMarkerTop = 56;
constexpr double kMarkerHeight = 9;
constexpr double kPoseTop = 84;
constexpr double kPoseHeight = 256;
constexpr double kStripHeight = 8;  // under the pose panel: the unchanged signatures
constexpr double kControlsTop = 420;
constexpr double kControlsHeight = 230;

// The curves are reduced to pixel columns of the plot; a band is never narrower than two
// of them, so that a dropout of one frame in an hour is still seen.
constexpr int kColumns = static_cast<int>(kPlotRight - kPlotLeft);
constexpr double kNarrowestBand = 2;

// The largest magnitude a pose value (a float) can hold, and so the largest answer the
// plugin gives for one. A recording holding more came from no client; its range would
// overflow the axes' arithmetic.
constexpr double kLargestDrawable = FLT_MAX;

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

// Text for the picture: XML's special characters as entities, and every byte outside
// printable ASCII (a control byte would make the document ill-formed, a stray byte
// would be no UTF-8) as \xHH, as the reader shows them.
std::string EscapedXml(const char* text) {
  static const char kHexDigits[] = "0123456789abcdef";
  std::string escaped;
  for (; *text != '\0'; ++text) {
    const unsigned char byte = static_cast<unsigned char>(*text);
    switch (byte) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default:
        if (byte >= 0x20 && byte <= 0x7e) {
          escaped += static_cast<char>(byte);
        } else {
          escaped += "\\x";
          escaped += kHexDigits[byte >> 4];
          escaped += kHexDigits[byte & 0xf];
        }
    }
  }
  return escaped;
}

// "NAME: line N, field F (COLUMN): expected WHAT, found "VALUE"", as the reader words a
// refusal.
std::string Refusal(const char* fileName, std::size_t frame, int column, const char* expected,
                    double found) {
  char value[RECORDING_VALUE_CAPACITY];
  char text[RECORDING_ERROR_CAPACITY];
  std::snprintf(text, sizeof text, "%s: line %lu, field %d (%s): expected %s, found \"%s\"",
                fileName, static_cast<unsigned long>(RECORDING_FIRST_FRAME_LINE + frame),
                column + 1, kRecordingColumnNames[column], expected,
                RecordingFormatDouble(found, value));
  return text;
}

// The first value the picture cannot draw, as a refusal; empty when it can draw them all.
// Pose values need no judging: a float's range is drawable, its infinities and NaNs are
// drawn at the panel's edges and on its zero line, and told.
std::string FirstUndrawable(const Recording& recording, const char* fileName) {
  double previous = 0.0;
  for (std::size_t i = 0; i < recording.frameCount; ++i) {
    const RecordingFrame& frame = recording.frames[i];
    if (!std::isfinite(frame.timeSeconds)) {
      return Refusal(fileName, i, RECORDING_COLUMN_TIME, "a time in seconds that is a number",
                     frame.timeSeconds);
    }
    if (frame.timeSeconds < previous) {
      char expected[96];
      char earlier[RECORDING_VALUE_CAPACITY];
      std::snprintf(expected, sizeof expected, "a time no earlier than the row before's (%s)",
                    RecordingFormatDouble(previous, earlier));
      return Refusal(fileName, i, RECORDING_COLUMN_TIME, expected, frame.timeSeconds);
    }
    previous = frame.timeSeconds;
    for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
      const double value = frame.answers[c].value;
      if (std::isfinite(value) && std::fabs(value) > kLargestDrawable) {
        return Refusal(fileName, i, RECORDING_COLUMN_FIRST_ANSWER + c,
                       "a magnitude the plugin can give (at most 3.4e38 either way)", value);
      }
    }
  }
  return std::string();
}

// A step of 1, 2 or 5 times a power of ten that cuts span (finite, above 0) into about
// count parts.
double NiceStep(double span, int count) {
  const double rough = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

// The finite values of a panel, zero included.
struct Range {
  double lowest = 0.0;
  double highest = 0.0;

  void Take(double value) {
    if (!std::isfinite(value)) return;
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
};

// A panel's frame of reference: time across, one value range up.
struct Panel {
  double top;
  double height;
  double lastSecond;  // time runs from 0, the sample's start
  double lowest = 0.0;
  double highest = 0.0;
  double step = 0.0;  // between the value axis' ticks
  int steps = 0;      // from lowest to highest

  Panel(double panelTop, double panelHeight, double last, Range range)
      : top(panelTop), height(panelHeight), lastSecond(last) {
    // Whole steps around the range. Its values are at most kLargestDrawable either way,
    // so every figure here is finite, and whole steps of about a fifth of the range make
    // at most seven of them.
    if (range.highest - range.lowest < 1e-9) range.highest = range.lowest + 1.0;
    step = NiceStep(range.highest - range.lowest, 5);
    lowest = std::floor(range.lowest / step) * step;
    highest = std::ceil(range.highest / step) * step;
    steps = static_cast<int>(std::lround((highest - lowest) / step));
  }

  double X(double seconds) const { return kPlotLeft + seconds / lastSecond * (kPlotRight - kPlotLeft); }
  // Infinities at the panel's edges, NaN on the zero line.
  double Y(double value) const {
    if (std::isnan(value)) value = 0.0;
    value = std::min(std::max(value, lowest), highest);
    return top + height - (value - lowest) / (highest - lowest) * height;
  }
};

// The pixel column a point of the plot falls in.
int ColumnAt(double x) {
  return std::min(std::max(static_cast<int>(std::floor(x - kPlotLeft)), 0), kColumns - 1);
}

class Picture {
 public:
  void Add(const std::string& element) { svg_ += element + "\n"; }

  void Text(double x, double y, const std::string& text, const char* attributes = "") {
    Add("<text x=\"" + Format("%.1f", x) + "\" y=\"" + Format("%.1f", y) + "\" " + attributes +
        ">" + text + "</text>");
  }

  void Line(double x1, double y1, double x2, double y2, const char* attributes,
            const std::string& title = "") {
    const std::string line = "<line x1=\"" + Format("%.1f", x1) + "\" y1=\"" + Format("%.1f", y1) +
                             "\" x2=\"" + Format("%.1f", x2) + "\" y2=\"" + Format("%.1f", y2) +
                             "\" " + attributes;
    Add(title.empty() ? line + "/>" : line + "><title>" + title + "</title></line>");
  }

  void Rect(double x, double y, double width, double height, const char* attributes,
            const std::string& title = "") {
    const std::string rect = "<rect x=\"" + Format("%.1f", x) + "\" y=\"" + Format("%.1f", y) +
                             "\" width=\"" + Format("%.1f", width) + "\" height=\"" +
                             Format("%.1f", height) + "\" " + attributes;
    Add(title.empty() ? rect + "/>" : rect + "><title>" + title + "</title></rect>");
  }

  // A small triangle above the plot in the given row, pointing down at x, so that a band
  // is seen at once.
  void Marker(double x, int row, const char* kind, const std::string& title) {
    const double half = kMarkerHeight / 2;
    const double top = kMarkerTop + row * kMarkerHeight;
    Add("<polygon class=\"marker " + std::string(kind) + "\" points=\"" + Format("%.1f", x - half) +
        "," + Format("%.1f", top) + " " + Format("%.1f", x + half) + "," + Format("%.1f", top) + " " +
        Format("%.1f", x) + "," + Format("%.1f", top + kMarkerHeight) + "\"><title>" + title +
        "</title></polygon>");
  }

  const std::string& Svg() const { return svg_; }

 private:
  std::string svg_;
};

// Axes, grid and tick labels of a panel; its title and the unit of its values. The ticks
// are counted, never stepped to a value, so no loop here depends on the data.
void DrawAxes(Picture& picture, const Panel& panel, double titleBaseline, const std::string& title,
              const char* unit) {
  const double bottom = panel.top + panel.height;
  picture.Text(kPlotLeft, titleBaseline, title, "class=\"title\"");
  for (int k = 0; k <= panel.steps; ++k) {
    const double value = panel.lowest + k * panel.step;
    const double y = panel.Y(value);
    picture.Line(kPlotLeft, y, kPlotRight, y, "class=\"grid\"");
    picture.Text(kPlotLeft - 8, y + 4, Format("%g", std::fabs(value) < panel.step / 1e6 ? 0.0 : value),
                 "text-anchor=\"end\"");
  }
  // About ten steps of time; the last second is finite and above 0.
  const double timeStep = NiceStep(panel.lastSecond, 10);
  const int timeSteps = static_cast<int>(std::floor(panel.lastSecond / timeStep + 1e-6));
  for (int k = 0; k <= timeSteps; ++k) {
    const double x = panel.X(k * timeStep);
    picture.Line(x, panel.top, x, bottom, "class=\"grid\"");
    picture.Text(x, bottom + 18, Format("%g", k * timeStep), "text-anchor=\"middle\"");
  }
  picture.Rect(kPlotLeft, panel.top, kPlotRight - kPlotLeft, panel.height, "class=\"frame\"");
  picture.Text(kPlotRight, bottom + 36, "time (s)", "text-anchor=\"end\"");
  picture.Text(24, panel.top + panel.height / 2, unit,
               ("text-anchor=\"middle\" transform=\"rotate(-90 24 " +
                Format("%.1f", panel.top + panel.height / 2) + ")\"")
                   .c_str());
}

// One curve as one polyline of at most four points per pixel column: the first, lowest,
// highest and last of the frames in it, in their order. A spike or a dropout of a single
// frame keeps its extreme, and an hour of frames is as small as a minute's.
void DrawCurve(Picture& picture, const Panel& panel, const Recording& recording,
               double (*value)(const RecordingFrame&, int), int which, const char* colour,
               bool dashed, const char* name) {
  std::string points;
  const auto pointAt = [&](std::size_t i) {
    const RecordingFrame& frame = recording.frames[i];
    char point[48];
    std::snprintf(point, sizeof point, "%s%.1f,%.1f", points.empty() ? "" : " ",
                  panel.X(frame.timeSeconds), panel.Y(value(frame, which)));
    points += point;
  };
  for (std::size_t first = 0; first < recording.frameCount;) {
    const int column = ColumnAt(panel.X(recording.frames[first].timeSeconds));
    std::size_t lowest = first;  // on the picture: the largest y is the lowest value
    std::size_t highest = first;
    double lowestY = panel.Y(value(recording.frames[first], which));
    double highestY = lowestY;
    std::size_t end = first + 1;
    for (; end < recording.frameCount && ColumnAt(panel.X(recording.frames[end].timeSeconds)) == column;
         ++end) {
      const double y = panel.Y(value(recording.frames[end], which));
      if (y > lowestY) {
        lowestY = y;
        lowest = end;
      }
      if (y < highestY) {
        highestY = y;
        highest = end;
      }
    }
    std::size_t kept[] = {first, lowest, highest, end - 1};
    std::sort(kept, kept + 4);
    const std::size_t* keptEnd = std::unique(kept, kept + 4);
    for (const std::size_t* i = kept; i != keptEnd; ++i) pointAt(*i);
    first = end;
  }
  picture.Add(std::string("<polyline class=\"series\" data-name=\"") + name + "\" stroke=\"" +
              colour + "\"" + (dashed ? " stroke-dasharray=\"6 3\"" : "") + " points=\"" + points +
              "\"/>");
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

// The stretches of the plot that runs of marked frames cover: each at least two columns
// wide, and runs less than a column apart taken together, so that at most one band lies
// in every three columns however many runs the recording holds.
struct Band {
  double left;
  double right;
  std::size_t first;  // frame
  std::size_t last;
  std::size_t marked;  // frames
};

std::vector<Band> Bands(const Recording& recording, const Panel& panel,
                        const std::vector<bool>& marked) {
  std::vector<Band> bands;
  ForEachRun(
      recording, [&](std::size_t i) { return marked[i]; },
      [&](std::size_t first, std::size_t last) {
        // A narrow run at the plot's right edge widens to its left.
        const double start = std::min(panel.X(recording.frames[first].timeSeconds),
                                      kPlotRight - kNarrowestBand);
        const double left = start;
        const double right = std::max(panel.X(EndOf(recording, last)), start + kNarrowestBand);
        if (!bands.empty() && left < bands.back().right + 1) {
          bands.back().right = std::max(bands.back().right, right);
          bands.back().last = last;
          bands.back().marked += last - first + 1;
          return;
        }
        bands.push_back(Band{left, right, first, last, last - first + 1});
      });
  return bands;
}

struct Marks {
  std::vector<bool> nonzeroStatus;
  std::vector<bool> unchangedSignature;  // the same signature as the frame before
  std::vector<std::size_t> holdEnds;     // the frames at which the plugin's hold ran out
  long notANumber = 0;
  long infinite = 0;
};

// What the plugin made of the frames, by its own frame rules from the state it starts with.
Marks FindMarks(const Recording& recording) {
  Marks marks;
  marks.nonzeroStatus.resize(recording.frameCount);
  marks.unchangedSignature.resize(recording.frameCount);
  SamplingState state = {0, 0};
  HeadPose pose = {};
  FrameOutcome previous = FrameOutcome::kNew;
  for (std::size_t i = 0; i < recording.frameCount; ++i) {
    const RecordingFrame& row = recording.frames[i];
    marks.nonzeroStatus[i] = row.status != 0;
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

std::string Seconds(double seconds) { return Format("%.3f s", seconds); }

// The bands of nonzero status across both panels, the strip of unchanged signatures under
// the pose panel, the lines where the hold ran out, and a marker above the plot for each.
void DrawMarks(Picture& picture, const Recording& recording, const Panel& pose,
               const Panel& controls, const Marks& marks) {
  for (const Band& band : Bands(recording, pose, marks.nonzeroStatus)) {
    const RecordingFrame& first = recording.frames[band.first];
    const std::string title = "status " + std::to_string(first.status) + " from " +
                              Seconds(first.timeSeconds) + " to " +
                              Seconds(EndOf(recording, band.last)) + " (" +
                              std::to_string(band.marked) + " frames not 0)";
    for (const Panel* panel : {&pose, &controls}) {
      picture.Rect(band.left, panel->top, band.right - band.left, panel->height, "class=\"status\"",
                   title);
    }
    picture.Marker((band.left + band.right) / 2, 0, "status", title);
  }

  const double strip = kPoseTop + kPoseHeight + 22;
  picture.Text(kPlotLeft - 8, strip + kStripHeight, "same", "text-anchor=\"end\" font-size=\"11\"");
  for (const Band& band : Bands(recording, pose, marks.unchangedSignature)) {
    const std::string title = std::to_string(band.marked) + " frames with an unchanged signature from " +
                              Seconds(recording.frames[band.first].timeSeconds);
    picture.Rect(band.left, strip, band.right - band.left, kStripHeight, "class=\"unchanged\"", title);
    picture.Marker((band.left + band.right) / 2, 1, "unchanged", title);
  }

  // A line two columns wide; ends closer than that to the one drawn before are that line.
  double lastDrawn = -kWidth;
  for (const std::size_t i : marks.holdEnds) {
    const double x = pose.X(recording.frames[i].timeSeconds);
    if (x < lastDrawn + kNarrowestBand) continue;
    lastDrawn = x;
    const std::string title = "the hold ran out at " + Seconds(recording.frames[i].timeSeconds) +
                              ": the camera dropped to rest";
    picture.Line(x, kPoseTop, x, kControlsTop + kControlsHeight, "class=\"hold\"", title);
    picture.Marker(x, 2, "hold", title);
  }
}

void DrawLegendEntry(Picture& picture, double y, const char* colour, bool dashed,
                     const std::string& label) {
  picture.Line(kLegendLeft, y - 4, kLegendLeft + 28, y - 4,
               (std::string("class=\"series\" stroke=\"") + colour + "\"" +
                (dashed ? " stroke-dasharray=\"6 3\"" : ""))
                   .c_str());
  picture.Text(kLegendLeft + 36, y, label);
}

void DrawLegends(Picture& picture) {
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

bool PlotRecording(const Recording& recording, const char* fileName, std::string& svg,
                   std::string& refusal) {
  svg.clear();
  refusal = recording.frameCount == 0 ? std::string(fileName) + ": no frames to draw"
                                      : FirstUndrawable(recording, fileName);
  if (!refusal.empty()) return false;

  double lastSecond = recording.frames[recording.frameCount - 1].timeSeconds;
  if (lastSecond < 1e-9) lastSecond = 1.0;
  Range poseRange;
  Range magnitudeRange;
  for (std::size_t i = 0; i < recording.frameCount; ++i) {
    for (const float value : recording.frames[i].pose) poseRange.Take(value);
    for (const RecordingAnswer& answer : recording.frames[i].answers) magnitudeRange.Take(answer.value);
  }
  const Panel pose(kPoseTop, kPoseHeight, lastSecond, poseRange);
  const Panel controls(kControlsTop, kControlsHeight, lastSecond, magnitudeRange);
  const Marks marks = FindMarks(recording);

  Picture picture;
  picture.Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  picture.Add("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Format("%g", kWidth) +
              " " + Format("%g", kHeight) + "\" font-family=\"sans-serif\" font-size=\"14\">");
  picture.Add("<title>" + Title(recording) + "</title>");
  // The marks' colours are none of the curves' and far from the axes' greys.
  picture.Add(
      "<style>.grid{stroke:#e4e4e4;stroke-width:1}.frame{fill:none;stroke:#888}"
      ".series{fill:none;stroke-width:1.5;stroke-linejoin:round}"
      ".status{fill:#ff1744;fill-opacity:0.45}.unchanged{fill:#00a5b8}"
      ".hold{stroke:#c000c0;stroke-width:2;stroke-dasharray:4 3}"
      ".marker{fill-opacity:1;stroke:none}.marker.hold{fill:#c000c0}"
      ".title{font-size:16px;font-weight:bold}.note{fill:#a00}</style>");
  picture.Rect(0, 0, kWidth, kHeight, "fill=\"white\"");
  picture.Text(kPlotLeft, 24, Title(recording), "class=\"title\"");

  // Under the curves: the marks, then the grid and axes.
  DrawMarks(picture, recording, pose, controls, marks);
  DrawAxes(picture, pose, kPoseTitle, "Pose values as the client sent them", "raw value");
  DrawAxes(picture, controls, kControlsTop - 12, "Control answers (none drawn at 0)", "magnitude");

  for (int v = 0; v < RECORDING_POSE_VALUE_COUNT; ++v) {
    DrawCurve(picture, pose, recording, PoseValue, v, kPoseColours[v], false,
              kRecordingPoseValueNames[v]);
  }
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
    DrawCurve(picture, controls, recording, Magnitude, c, kPoseColours[kControlAxes[c]],
              c % 2 == 1, kCameraControlNames[c]);
  }
  if (marks.notANumber + marks.infinite > 0) {
    picture.Text(kPlotLeft + 8, kPoseTop + 18,
                 std::to_string(marks.notANumber) + " values not a number (drawn at 0), " +
                     std::to_string(marks.infinite) + " infinite (drawn at the edge)",
                 "class=\"note\"");
  }
  DrawLegends(picture);
  picture.Add("</svg>");
  svg = picture.Svg();
  return true;
}
