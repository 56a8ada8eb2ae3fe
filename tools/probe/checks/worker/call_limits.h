// How long doctor and adopt let the client take before it calls a call hung.
#ifndef TOOLS_PROBE_CHECKS_WORKER_CALL_LIMITS_H
#define TOOLS_PROBE_CHECKS_WORKER_CALL_LIMITS_H

namespace probe {

// The client's start-up code, the handshake, and each call of the start and stop
// sequences: a few seconds, for a tracker software that is busy starting.
inline constexpr unsigned long kClientCallLimitMilliseconds = 5000;
// One frame: far more than a host's update can wait, far less than a user.
inline constexpr unsigned long kFrameCallLimitMilliseconds = 500;
// What the read loop may take beyond its sample (each read is bounded by its own limit).
inline constexpr unsigned long kSampleMarginMilliseconds = 2000;
// After a hang or a fault: the stop sequence, run on a thread of its own.
inline constexpr unsigned long kStopLimitMilliseconds = 5000;
// Once the worker has ended: how long what it wrote last may take to be read. Its pipes
// close with it, so this is waited in full only when a process it started holds one
// open; on a loaded machine the reading thread can take more than half a second to run,
// and a worker that had finished would then be reported as having ended unexpectedly.
inline constexpr unsigned long kLastOutputMilliseconds = 2000;

}  // namespace probe

#endif
