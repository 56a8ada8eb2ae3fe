// The plain way to answer a camera control: the prefix test, then the whole name
// compared with each of the twelve names in answering order. The reference that the
// plugin's own answering is measured against.
#ifndef BENCHMARKS_STRAIGHTFORWARD_CONTROLS_H
#define BENCHMARKS_STRAIGHTFORWARD_CONTROLS_H

#include "pose/head_pose.h"

bool StraightforwardAnswer(const HeadPose& pose, const char* name, double& value);

#endif
