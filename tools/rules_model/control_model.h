// The camera-control answers as the rules state them, written without the plugin's code:
// which names are answered, and the magnitude and result of each from a head pose.
#ifndef FUZZ_MODEL_CONTROL_MODEL_H
#define FUZZ_MODEL_CONTROL_MODEL_H

#include <cstddef>

// The six pose values in the order pitch, yaw, roll, x, y, z.
enum ModelAxis : std::size_t { kPitch, kYaw, kRoll, kX, kY, kZ, kAxisCount };

struct ModelPose {
  float axis[kAxisCount] = {};  // all +0.0
};

struct ControlAnswer {
  bool result = false;
  bool written = false;  // when false, the caller's value is left as it was
  double value = 0.0;
};

constexpr std::size_t kModelControlCount = 12;
extern const char* const kModelControlNames[kModelControlCount];

// What ReadControl answers for name, with the plugin's two flags and pose.
ControlAnswer ModelReadControl(const ModelPose& pose, bool active, bool clientLoaded,
                               const char* name);

#endif
