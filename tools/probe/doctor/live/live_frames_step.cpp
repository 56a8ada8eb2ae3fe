#include "tools/probe/doctor/live/live_frames_step.h"

#include <cstdio>
#include <vector>

#include "tools/probe/doctor/report/step_names.h"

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

std::vector<std::string> Details(const FrameTally& tally, bool interrupted,
                                 const std::string& rate) {
  std::vector<std::string> details;
  details.push_back("frames read: " + std::to_string(tally.FramesRead()) + " in " +
                    Formatted("%.2f s", tally.SpanSeconds()) +
                    (interrupted ? ", the sample ended early by Ctrl+C" : ""));
  details.push_back("status 0: " + Frames(tally.ZeroStatusFrames()));
  for (const auto& status : tally.NonzeroStatuses()) {
    details.push_back("status " + std::to_string(status.first) + ": " + Frames(status.second));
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
    char line[128];
    std::snprintf(line, sizeof line, "  %-5s from %.2f to %.2f", kPoseValues[i].name,
                  static_cast<double>(tally.Lowest(i)), static_cast<double>(tally.Highest(i)));
    details.push_back(line);
  }
  return details;
}

std::string StatusesSeen(const FrameTally& tally) {
  std::string statuses;
  for (const auto& status : tally.NonzeroStatuses()) {
    statuses += (statuses.empty() ? "" : ", ") + std::string("status ") +
                std::to_string(status.first) + " in " + Frames(status.second);
  }
  return statuses;
}

}  // namespace

LiveFramesJudgement JudgeLiveFrames(const FrameTally& tally, bool interrupted) {
  const std::string rate = Formatted("%.1f per second", tally.NewFrameRate());
  std::vector<std::string> details = Details(tally, interrupted, rate);
  if (interrupted && tally.FramesRead() < 2) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "the sample was ended by Ctrl+C before two frames were read",
             "Run the doctor again and let it read frames to the end.", details},
            ""};
  }
  // A frame with a nonzero status is never new to the plugin: such a sample is judged by
  // its statuses first.
  if (tally.ZeroStatusFrames() == 0) {
    return {{kStepLiveFrames, StepOutcome::kFailed,
             "every frame had a nonzero status (" + StatusesSeen(tally) +
                 "): the client answers but reports no pose",
             kNoPoseAdvice, details},
            ""};
  }
  if (tally.NewFrames() == 0) {
    return {
        {kStepLiveFrames, StepOutcome::kFailed,
         "no new frame in " + Frames(tally.FramesRead()) + ": the frame signature never changed",
         kNotTrackingAdvice, details},
        ""};
  }
  if (!tally.PoseChanged()) {
    return {{kStepLiveFrames, StepOutcome::kNote,
             "new frames arrive (" + rate +
                 ") but no pose value changed: move your head during the sample",
             "", details},
            "New frames arrive (" + rate +
                "), but no pose value changed: move your head while the doctor reads frames, "
                "and run it again."};
  }
  return {{kStepLiveFrames, StepOutcome::kPassed,
           "new frames arrive at " + rate + " and the pose changes", "", details},
          "Once the host's window is there, new frames arrive at " + rate + " and the pose moves."};
}

}  // namespace probe
