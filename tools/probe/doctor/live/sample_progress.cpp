#include "tools/probe/doctor/live/sample_progress.h"

#include <cmath>
#include <cstdio>

namespace probe {

namespace {

// "0:12", "15:00", "60:00": minutes and seconds, whole seconds rounded down.
std::string MinutesAndSeconds(double seconds) {
  const long whole = static_cast<long>(std::floor(seconds < 0.0 ? 0.0 : seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string ProgressLine(const SampleFigures& figures) {
  char text[160];
  std::snprintf(text, sizeof text, "  %s of %s  frames %ld, %.0f new/s, %s (status %u)",
                MinutesAndSeconds(figures.elapsedSeconds).c_str(),
                MinutesAndSeconds(figures.sampleSeconds).c_str(), figures.framesRead,
                figures.newFramesPerSecond, figures.lastStatus == 0 ? "sees you" : "lost you",
                figures.lastStatus);
  std::string line = text;
  if (figures.recording) line += ", " + std::to_string(figures.rowsWritten) + " recorded";
  return line;
}

SampleProgress::SampleProgress(FrameRowSink& rows, double sampleSeconds,
                               std::function<std::size_t()> rowsWritten, Show show)
    : rows_(rows),
      sampleSeconds_(sampleSeconds),
      rowsWritten_(std::move(rowsWritten)),
      show_(std::move(show)) {}

void SampleProgress::Add(const FrameRow& row) {
  rows_.Add(row);
  ++framesRead_;
  if (framesRead_ > 1 && row.outcome == FrameOutcome::kNew) ++newFrames_;
  if (sampleSeconds_ <= kProgressAfterSeconds || row.seconds - shownAt_ < kProgressEverySeconds) {
    return;
  }
  const double rate = static_cast<double>(newFrames_ - newFramesShown_) / (row.seconds - shownAt_);
  show_(ProgressLine({row.seconds, sampleSeconds_, framesRead_, rate, row.frame.status,
                      static_cast<bool>(rowsWritten_), rowsWritten_ ? rowsWritten_() : 0}));
  shownAt_ = row.seconds;
  newFramesShown_ = newFrames_;
}

}  // namespace probe
