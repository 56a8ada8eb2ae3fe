// Measures one host frame on the plugin and on the references, then prints how the
// plugin compares with each, from the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/frame_plugins.h"
#include "benchmarks/frame_work.h"

namespace {

void MeasureFrame(benchmark::State& state, const FramePlugin* kind) {
  InternalsPlugin* plugin = kind->create();
  const std::string problem = StartLikeHost(*kind, *plugin);
  if (!problem.empty()) state.SkipWithError(problem.c_str());
  double values[kCameraControlCount] = {};
  for (auto _ : state) {
    RunFrame(*plugin, values);
    benchmark::DoNotOptimize(values);
  }
  StopLikeHost(*plugin);
  kind->destroy(plugin);
}

// Prints as the console reporter does and keeps each benchmark's CPU time per frame
// of every repetition, to compare medians at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
      }
    }
  }

  // Median CPU time per frame; 0 when the benchmark did not run.
  double Median(const std::string& name) const {
    auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) return 0.0;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

struct Ratio {
  const char* label;
  const char* numerator;
  const char* denominator;
  const char* target;
};

constexpr Ratio kRatios[] = {
    {"frame / one-pass floor", kTrackIRPluginName, kOnePassFloorName, "target: at most 2"},
    {"frame / dispatch floor", kTrackIRPluginName, kDispatchFloorName, "for scale"},
    {"straightforward / frame", kStraightforwardName, kTrackIRPluginName, "target: at least 5"},
};

void PrintRatios(const RatioReporter& reporter) {
  std::printf("\nMedian CPU time per frame (ns):");
  for (const FramePlugin& kind : kFramePlugins) {
    std::printf("  %s %.2f", kind.name, reporter.Median(kind.name));
  }
  std::printf("\n");
  for (const Ratio& ratio : kRatios) {
    const double numerator = reporter.Median(ratio.numerator);
    const double denominator = reporter.Median(ratio.denominator);
    if (numerator <= 0.0 || denominator <= 0.0) continue;
    std::printf("%-26s %6.2f   (%s)\n", ratio.label, numerator / denominator, ratio.target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const FramePlugin& kind : kFramePlugins) {
    benchmark::RegisterBenchmark(kind.name, MeasureFrame, &kind)->Unit(benchmark::kNanosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatios(reporter);
  return 0;
}
