// Taking one frame from the client per input update.
#ifndef POSE_POSE_SAMPLING_H
#define POSE_POSE_SAMPLING_H

#include <cstdint>

#include "pose/head_pose.h"
#include "tracker_client/client_entry_points.h"

// How many further updates a repeated frame keeps its pose before it is zeroed.
constexpr std::uint16_t kRepeatLimit = 60;

// Reads one frame and updates, holds or zeroes the pose. Without a data entry point
// there is no frame, and nothing changes.
void SamplePose(const ClientEntryPoints& entryPoints, HeadPose& pose);

#endif
