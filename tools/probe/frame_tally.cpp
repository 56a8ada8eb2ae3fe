/*
 * Folds frames one at a time into counts, a pose range and the times of the first and last read,
 * without keeping the frames themselves. The judgement then works from these totals alone: it
 * lists them as details and tests the possible failures from the most basic to the most specific,
 * so the first that applies is the one reported. Frames with a nonzero status count as read and
 * may count as new, but do not touch the pose range.
 */
#include "frame_tally.h"

#include <cstdio>

#include "doctor_step_names.h"

namespace probe {

namespace {

// A pointer to member lets the six pose fields be handled in one loop, by the same index as
// lowest_ and highest_.
struct PoseValue {
  const char* name;
  float ClientFrame::*field;
};

constexpr PoseValue kPoseValues[kPoseValueCount] = {
    {"pitch", &ClientFrame::pitch}, {"yaw", &ClientFrame::yaw}, {"roll", &ClientFrame::roll},
    {"x", &ClientFrame::x},         {"y", &ClientFrame::y},     {"z", &ClientFrame::z},
};

// The format must take exactly one double; a result of 64 characters or more is cut short.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Frames(long count) {
  return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

constexpr char kNotTrackingAdvice[] =
    "The tracker software is not running or not tracking. Start it and check that its own "
    "preview follows your head, then start the host application; if the host was already "
    "running, restart it, since the plugin starts tracking only once, at the host's first "
    "window.";

constexpr char kNoPoseAdvice[] =
    "The tracker software answers but does not see your head. Check that its camera sees you "
    "and that its own preview follows your head (the camera's view, the lighting, the "
    "reflector or clip), then run the doctor again.";

}  // namespace

// The first frame has nothing to be compared with and is not counted as new, so signatures 7, 7,
// 8, 9 give two new frames out of four. Only a difference matters, not an increase, so a signature
// that wraps round to 0 still counts.
void FrameTally::Add(const ClientFrame& frame, double seconds) {
  if (framesRead_ == 0) {
    firstRead_ = seconds;
  } else if (frame.frameSignature != lastSignature_) {
    ++newFrames_;
  }
  lastSignature_ = frame.frameSignature;
  lastRead_ = seconds;
  ++framesRead_;
  // Such a frame's pose is left out, because its values would widen the range without being a
  // measured pose.
  if (frame.status != 0) {
    ++nonzeroStatuses_[frame.status];
    return;
  }
  for (int i = 0; i < kPoseValueCount; ++i) {
    const float value = frame.*kPoseValues[i].field;
    // The first frame with status 0 sets both ends of the range. Without that test the arrays'
    // initial zeros would count as values: a yaw steady at 5 would seem to run from 0 to 5.
    if (zeroStatus_ == 0 || value < lowest_[i]) lowest_[i] = value;
    if (zeroStatus_ == 0 || value > highest_[i]) highest_[i] = value;
  }
  // Raised after the loop, since the loop uses 0 to recognise the first pose.
  ++zeroStatus_;
}

// Taken over the time from first to last read: 30 new frames in 1.5 seconds give 20 per second.
// With one read or none the span is 0, and the rate is 0 instead of a division by zero.
double FrameTally::NewFrameRate() const {
  const double span = lastRead_ - firstRead_;
  return span > 0.0 ? static_cast<double>(newFrames_) / span : 0.0;
}

// One value that differed at all is enough; there is no threshold. It is also false when no pose
// was seen, so Judge rules that case out first.
bool FrameTally::PoseChanged() const {
  for (int i = 0; i < kPoseValueCount; ++i) {
    if (highest_[i] > lowest_[i]) return true;
  }
  return false;
}

DoctorStep FrameTally::Judge(bool interrupted, std::string& sentence) const {
  const std::string rate = Formatted("%.1f per second", NewFrameRate());
  // Collected before any verdict because each outcome below carries the same details.
  std::vector<std::string> details;
  details.push_back("frames read: " + std::to_string(framesRead_) + " in " +
                    Formatted("%.2f s", lastRead_ - firstRead_) +
                    (interrupted ? ", the sample ended early by Ctrl+C" : ""));
  details.push_back("status 0: " + Frames(zeroStatus_));
  std::string statuses;
  // The map keeps the statuses in ascending order, whatever order they arrived in. The joined text
  // reads like "status 1 in 3 frames, status 2 in 1 frame".
  for (const auto& status : nonzeroStatuses_) {
    details.push_back("status " + std::to_string(status.first) + ": " + Frames(status.second));
    statuses += (statuses.empty() ? "" : ", ") + std::string("status ") +
                std::to_string(status.first) + " in " + Frames(status.second);
  }
  details.push_back("new frames (the frame signature changed): " + std::to_string(newFrames_) +
                    ", " + rate);
  if (zeroStatus_ == 0) {
    details.push_back("pose: no frame with status 0, so no pose to show");
  } else {
    details.push_back("pose over the " + Frames(zeroStatus_) + " with status 0:");
    for (int i = 0; i < kPoseValueCount; ++i) {
      char line[128];
      std::snprintf(line, sizeof line, "  %-5s from %.2f to %.2f", kPoseValues[i].name,
                    static_cast<double>(lowest_[i]), static_cast<double>(highest_[i]));
      details.push_back(line);
    }
  }

  // Emptied first, so a failing outcome returns no sentence and nothing left from the caller's
  // earlier use.
  sentence.clear();
  // Comes before the test for new frames: with fewer than two reads there can be none, and the
  // tracker software would be blamed for a sample that was merely cut short.
  if (interrupted && framesRead_ < 2) {
    return {kStepLiveFrames, StepOutcome::kFailed,
            "the sample was ended by Ctrl+C before two frames were read",
            "Run the doctor again and let it read frames to the end.", details};
  }
  if (newFrames_ == 0) {
    return {kStepLiveFrames, StepOutcome::kFailed,
            "no new frame in " + Frames(framesRead_) + ": the frame signature never changed",
            kNotTrackingAdvice, details};
  }
  // At least one new frame arrived by this point, so the client is delivering and the advice turns
  // to the camera and the head.
  if (zeroStatus_ == 0) {
    return {kStepLiveFrames, StepOutcome::kFailed,
            "every frame had a nonzero status (" + statuses +
                "): the client answers but reports no pose",
            kNoPoseAdvice, details};
  }
  // A note and not a failure, because a head held still gives the same picture as a pose that is
  // stuck.
  if (!PoseChanged()) {
    sentence = "New frames arrive (" + rate +
               "), but no pose value changed: move your head while the doctor reads frames, "
               "and run it again.";
    return {kStepLiveFrames, StepOutcome::kNote,
            "new frames arrive (" + rate +
                ") but no pose value changed: move your head during the sample",
            "", details};
  }
  sentence = "Once the host's window is there, new frames arrive at " + rate +
             " and the pose moves.";
  return {kStepLiveFrames, StepOutcome::kPassed, "new frames arrive at " + rate +
                                                     " and the pose changes",
          "", details};
}

}  // namespace probe
