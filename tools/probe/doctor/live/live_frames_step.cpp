#include "tools/probe/doctor/live/live_frames_step.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/probe/checks/report/step_catalogue.h"

namespace probe {

namespace {

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "1 frame", "2 frames".
std::string Counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Frames(long count) { return Counted(count, "frame", "frames"); }

constexpr char kNotTrackingAdvice[] =
    "The tracker software is not running or not tracking. Start it and check that its own "
    "preview follows your head, then start the host application; if the host was already "
    "running, restart it, since the plugin starts tracking only once, at the host's first "
    "window.";

constexpr char kNoPoseAdvice[] =
    "The tracker software answers but does not see your head. Check that its camera sees you "
    "and that its own preview follows your head (the camera's view, the lighting, the "
    "reflector or clip), then run the doctor again.";

// Statuses beyond these many are counted, not listed: a client cycling through statuses
// would otherwise make the verdict a page long.
constexpr std::size_t kShownStatuses = 5;

// The host updates its inputs about 60 times a second, and waits for the plugin's
// NP_GetData call each time.
constexpr double kHostUpdateSeconds = 1.0 / 60.0;

struct StatusCount {
  unsigned status;
  long frames;
};

// The nonzero statuses, the most frequent first (the lower status first among equals).
std::vector<StatusCount> StatusesByCount(const FrameTally& tally) {
  std::vector<StatusCount> statuses;
  for (const auto& status : tally.NonzeroStatuses()) statuses.push_back({status.first, status.second});
  std::stable_sort(statuses.begin(), statuses.end(),
                   [](const StatusCount& a, const StatusCount& b) { return a.frames > b.frames; });
  return statuses;
}

std::string OtherStatuses(std::size_t count) {
  return "and " + Counted(static_cast<long>(count), "other status", "other statuses");
}

std::string Milliseconds(double seconds) { return Formatted("%.1f ms", seconds * 1000.0); }

std::string CallTimesLine(const CallTimes& times) {
  std::string line = "NP_GetData call times: median " + Milliseconds(times.Median()) +
                     ", slowest " + Milliseconds(times.Slowest()) + " (the host can wait " +
                     Milliseconds(kHostUpdateSeconds) + " per update, a sixtieth of a second)";
  if (times.Slowest() > kHostUpdateSeconds) {
    line += "; the slowest call would have stalled the host's update";
  }
  return line;
}

constexpr char kSlowClientAdvice[] =
    "The host waits for this call at every update, so its camera and everything else would "
    "stutter at the client's pace. Restart the tracker software; if this persists, check what "
    "else loads the computer, or reinstall the tracker software.";

constexpr char kNonFiniteAdvice[] =
    "The client sends pose values that are no numbers: the plugin gives the host 0 for a value "
    "that is not a number and an infinite value as it is. Restart the tracker software and "
    "recentre it; if this persists, reinstall it.";

std::vector<std::string> Details(const FrameTally& tally, bool interrupted,
                                 const std::string& rate) {
  std::vector<std::string> details;
  details.push_back("frames read: " + std::to_string(tally.FramesRead()) + " in " +
                    Formatted("%.2f s", tally.SpanSeconds()) +
                    (interrupted ? ", the sample ended early by Ctrl+C" : ""));
  if (!tally.GetDataTimes().Empty()) details.push_back(CallTimesLine(tally.GetDataTimes()));
  details.push_back("status 0: " + Frames(tally.ZeroStatusFrames()));
  const std::vector<StatusCount> statuses = StatusesByCount(tally);
  for (std::size_t i = 0; i < statuses.size() && i < kShownStatuses; ++i) {
    details.push_back("status " + std::to_string(statuses[i].status) + ": " +
                      Frames(statuses[i].frames));
  }
  if (statuses.size() > kShownStatuses) {
    details.push_back(OtherStatuses(statuses.size() - kShownStatuses));
  }
  details.push_back("new frames (the frame signature changed): " +
                    std::to_string(tally.NewFrames()) + ", " + rate);
  details.push_back("what the host would receive: " +
                    Counted(tally.Outcomes(FrameOutcome::kNew), "new pose", "new poses") + ", " +
                    std::to_string(tally.Outcomes(FrameOutcome::kHeld)) + " held, " +
                    std::to_string(tally.Outcomes(FrameOutcome::kZeroedByStatus)) +
                    " zeroed by a nonzero status, " +
                    std::to_string(tally.Outcomes(FrameOutcome::kZeroedAfterHold)) +
                    " zeroed after holding " + std::to_string(kRepeatLimit) + " repeats");
  if (tally.ZeroStatusFrames() == 0) {
    details.push_back("pose: no frame with status 0, so no pose to show");
    return details;
  }
  details.push_back("pose over the " + Frames(tally.ZeroStatusFrames()) + " with status 0:");
  for (int i = 0; i < kPoseValueCount; ++i) {
    details.push_back("  " + tally.Axis(i).Describe(kPoseValues[i].name));
  }
  return details;
}

std::string StatusesSeen(const FrameTally& tally) {
  const std::vector<StatusCount> statuses = StatusesByCount(tally);
  std::string seen;
  for (std::size_t i = 0; i < statuses.size() && i < kShownStatuses; ++i) {
    seen += (seen.empty() ? "" : ", ") + std::string("status ") +
            std::to_string(statuses[i].status) + " in " + Frames(statuses[i].frames);
  }
  if (statuses.size() > kShownStatuses) seen += ", " + OtherStatuses(statuses.size() - kShownStatuses);
  return seen;
}

}  // namespace

LiveFramesJudgement JudgeLiveFrames(const FrameTally& tally, bool interrupted) {
  const std::string rate = Formatted("%.1f per second", tally.NewFrameRate());
  std::vector<std::string> details = Details(tally, interrupted, rate);
  if (interrupted && tally.FramesRead() < 2) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "the doctor cannot tell whether the camera will move: the sample was ended by "
             "Ctrl+C before two frames were read",
             "Run the doctor again and let it read frames to the end.", details},
            ""};
  }
  // A client too slow for the host's update loop fails, whatever it delivers.
  if (tally.GetDataTimes().Median() > kHostUpdateSeconds) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "the host would stutter, camera and all, at the tracker's pace: the median "
             "NP_GetData call took " + Milliseconds(tally.GetDataTimes().Median()) +
                 ", longer than the " + Milliseconds(kHostUpdateSeconds) +
                 " the host can wait per update",
             kSlowClientAdvice, details},
            ""};
  }
  // A frame with a nonzero status is never new to the plugin: such a sample is judged by
  // its statuses first.
  if (tally.ZeroStatusFrames() == 0) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "the camera will not move: the tracker reported in every frame that it could not "
             "see you (every frame had a nonzero status, " + StatusesSeen(tally) +
                 "): the client answers but reports no pose",
             kNoPoseAdvice, details},
            ""};
  }
  if (tally.NewFrames() == 0) {
    return {
        {kStepLiveFrames, StepOutcome::kFailed,
         "the camera will not move: the tracker sent no new head pose in the whole sample (no "
         "new frame in " + Frames(tally.FramesRead()) + ": the frame signature never changed)",
         kNotTrackingAdvice, details},
        ""};
  }
  if (tally.OnlyNonFinite()) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "the camera will not follow your head: the tracker sends no usable pose (no pose "
             "value of the " + Frames(tally.ZeroStatusFrames()) +
                 " with status 0 was a finite number; each was not a number or infinite)",
             kNonFiniteAdvice, details},
            ""};
  }
  if (!tally.PoseChanged()) {
    return {{kStepLiveFrames, StepOutcome::kNote,
             "the camera did not move in the sample, since your head pose did not change: move "
             "your head during the sample (new frames arrive (" + rate +
                 ") but no pose value changed)",
             "", details},
            "The camera did not move in the sample: new frames arrive (" + rate +
                "), but no pose value changed: move your head while the doctor reads frames, "
                "and run it again."};
  }
  return {{kStepLiveFrames, StepOutcome::kPassed,
           "the camera will follow your head: new frames arrive at " + rate +
               " and the pose changes",
           "", details},
          "Once the host's window is there, the camera will follow your head: new frames arrive "
          "at " + rate + " and the pose moves."};
}

}  // namespace probe
