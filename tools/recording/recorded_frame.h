// One read of the client's frame as a recording keeps it: the frame, and the twelve
// answers the plugin gives for the pose that frame leaves, from the plugin's own code.
#ifndef TOOLS_RECORDING_RECORDED_FRAME_H
#define TOOLS_RECORDING_RECORDED_FRAME_H

#include "pose/head_pose.h"
#include "tools/recording/recording.h"
#include "tracker_client/client_records.h"

// seconds: since the sample began; callSeconds: how long NP_GetData took; pose: what
// ApplyFrame left for the host once this frame was applied.
RecordingFrame RecordedFrame(double seconds, double callSeconds, const ClientFrame& frame,
                             const HeadPose& pose);

// The frame a recorded row holds, as the client wrote it (the fields it does not keep
// zeroed).
ClientFrame RecordedClientFrame(const RecordingFrame& row);

#endif
