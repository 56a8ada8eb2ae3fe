// The simulated tracker client, staged for measurement: found through the registry
// value, serving a new frame with a pose on every axis at each data call, logging nothing.
#ifndef BENCHMARKS_QUIET_CLIENT_H
#define BENCHMARKS_QUIET_CLIENT_H

#include <string>

// Empty on success, otherwise what went wrong.
std::string StageQuietClient();

#endif
