// Runs frames on one plugin, for counting instructions under callgrind:
//   frame_loop <plugin> <frames>
// where <plugin> is one of the names of kFramePlugins. The frames themselves run in
// RunFrame, which a callgrind run collects alone (--toggle-collect).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchmarks/frame_plugins.h"
#include "benchmarks/frame_work.h"

int main(int argc, char** argv) {
  const FramePlugin* kind = argc == 3 ? FindFramePlugin(argv[1]) : nullptr;
  const long frames = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (kind == nullptr || frames <= 0) {
    std::fprintf(stderr, "usage: %s <plugin> <frames>; plugins:", argv[0]);
    for (const FramePlugin& each : kFramePlugins) std::fprintf(stderr, " %s", each.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  InternalsPlugin* plugin = kind->create();
  const std::string problem = StartLikeHost(*kind, *plugin);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  double values[kCameraControlCount] = {};
  double checksum = 0.0;
  for (long frame = 0; frame < frames; ++frame) {
    RunFrame(*plugin, values);
    checksum += values[0];
  }
  StopLikeHost(*plugin);
  kind->destroy(plugin);
  std::printf("%s: %ld frames (checksum %g)\n", kind->name, frames, checksum);
  return 0;
}
