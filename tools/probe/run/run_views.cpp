#include "tools/probe/run/run_views.h"

#include <windows.h>

#include <cmath>

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/recording/recording_values.h"

namespace probe {

namespace {

const char* ShortName(std::size_t control) {
  return kCameraControlNames[control] + kCameraControlPrefixLength;
}

std::string DescribePlugin(const RunStart& start) {
  char text[1024];
  std::snprintf(text, sizeof text, "plugin \"%s\" (type %d, version %d) from %s",
                PrintableText(start.plugin->Name()).c_str(), start.plugin->Type(),
                start.plugin->Version(), PrintableText(start.plugin->Path()).c_str());
  return text;
}

std::string DescribeWindow(const RunStart& start) {
  char text[256];
  std::snprintf(text, sizeof text, "window %p (%s), view info %s, %g updates per second",
                static_cast<void*>(start.window), start.windowKind,
                start.wantsViewInfo ? "given" : "not wanted", start.rate);
  return text;
}

constexpr int kBarWidth = 40;
constexpr double kRedrawInterval = 1.0 / 30.0;
constexpr std::size_t kLineWidth = 79;

std::string Bar(const ControlReading& reading) {
  if (!reading.answered) return "  (no answer)";
  const double clipped = std::isnan(reading.value) ? 0.0 : std::fmin(std::fabs(reading.value), 1.0);
  const int filled = static_cast<int>(std::lround(clipped * kBarWidth));
  std::string bar = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "]";
  char number[32];
  // Adding +0 shows the plugin's -0 (a zero on the negative side) as a plain 0 here.
  std::snprintf(number, sizeof number, " %7.4f", reading.value + 0.0);
  return bar + number;
}

}  // namespace

const char* DescribeRunEnd(RunEnd end) {
  switch (end) {
    case RunEnd::kUpdateLimit:
      return "the update limit";
    case RunEnd::kTimeLimit:
      return "the time limit";
    case RunEnd::kInterrupted:
      return "an interrupt";
  }
  return "";
}

const char* NoInputsAdvice(const RunOutcome& outcome) {
  if (outcome.updates == 0 || outcome.updatesWithInputs > 0) return nullptr;
  return "the plugin provided no inputs in the whole run: it found no tracker client it "
         "could use. Run \"trackir-probe doctor\" to see which step fails and what to do.";
}

void TextView::Start(const RunStart& start) {
  PrintFormatted(out_, "# %s\n# %s\n", DescribePlugin(start).c_str(), DescribeWindow(start).c_str());
}

void TextView::Update(const UpdateReading& reading) {
  if (reading.update % every_ != 0) return;
  std::string line = "update " + std::to_string(reading.update) +
                     (reading.providesInputs ? " inputs=yes" : " inputs=no");
  for (std::size_t i = 0; i < kCameraControlCount; ++i) {
    // Room for any double with six decimals (DBL_MAX has 309 digits before the point).
    char value[RECORDING_VALUE_CAPACITY + 320] = "none";
    if (reading.controls[i].answered && exactValues_) {
      RecordingFormatDouble(reading.controls[i].value, value);
    } else if (reading.controls[i].answered) {
      std::snprintf(value, sizeof value, "%.6f", reading.controls[i].value);
    }
    line += std::string(" ") + ShortName(i) + "=" + value;
  }
  PrintText(out_, line + "\n");
}

void TextView::Finish(const RunOutcome& outcome, RunEnd end) {
  PrintFormatted(out_, "# ended after %ld updates, at %s\n", outcome.updates, DescribeRunEnd(end));
  if (const char* advice = NoInputsAdvice(outcome)) PrintFormatted(out_, "# %s\n", advice);
}

void LiveView::Start(const RunStart& start) {
  char text[512];
  std::snprintf(text, sizeof text, "%s (type %d, version %d)",
                PrintableText(start.plugin->Name()).c_str(), start.plugin->Type(),
                start.plugin->Version());
  header_ = {text, PrintableText(start.plugin->Path())};
  if (!caption_.empty()) header_.insert(header_.begin(), caption_);
  std::snprintf(text, sizeof text, "window %p (%s), %g updates/s; Ctrl+C stops",
                static_cast<void*>(start.window), start.windowKind, start.rate);
  header_.push_back(text);
}

void LiveView::Update(const UpdateReading& reading) {
  last_ = reading;
  if (drawn_ && reading.secondsElapsed - lastDrawSeconds_ < kRedrawInterval) return;
  Draw(reading);
}

std::vector<std::string> LiveView::Compose(const UpdateReading& reading) const {
  std::vector<std::string> lines = header_;
  char status[128];
  std::snprintf(status, sizeof status, "provides inputs: %s   updates: %ld   time: %.1f s",
                reading.providesInputs ? "yes" : "no", reading.update, reading.secondsElapsed);
  lines.push_back(status);
  lines.push_back("");
  for (std::size_t i = 0; i < kCameraControlCount; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "  %-14s ", ShortName(i));
    lines.push_back(label + Bar(reading.controls[i]));
  }
  return lines;
}

void LiveView::Draw(const UpdateReading& reading) {
  // Every line at one width, counted in characters: shorter text leaves nothing of the
  // last drawing behind, and no line wraps and moves the block.
  std::vector<std::wstring> lines;
  for (const std::string& line : Compose(reading)) {
    lines.push_back(WideFromUtf8(line));
    lines.back().resize(kLineWidth, L' ');
  }
  const short height = static_cast<short>(lines.size());
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!drawn_) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    consoleCursor_ = GetConsoleScreenBufferInfo(console, &info) != 0;
    if (consoleCursor_) {
      // The block takes the top of a cleared window, like a full-screen console tool.
      // (Wine's console on a Unix terminal places the block right only this way.)
      const SMALL_RECT window = info.srWindow;
      const COORD top = {0, window.Top};
      const DWORD cells =
          static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(window.Bottom - window.Top + 1);
      DWORD written = 0;
      FillConsoleOutputCharacterA(console, ' ', cells, top, &written);
      FillConsoleOutputAttribute(console, info.wAttributes, cells, top, &written);
      blockTop_ = window.Top;
      attributes_ = info.wAttributes;
    } else {
      PrintText(out_, std::string(lines.size(), '\n'));  // room for the block
    }
  }
  drawn_ = true;
  lastDrawSeconds_ = reading.secondsElapsed;

  if (consoleCursor_) {
    // One write of the whole block: far quicker than text through the cursor.
    std::vector<CHAR_INFO> cells(lines.size() * kLineWidth);
    for (std::size_t row = 0; row < lines.size(); ++row) {
      for (std::size_t column = 0; column < kLineWidth; ++column) {
        CHAR_INFO& cell = cells[row * kLineWidth + column];
        cell.Char.UnicodeChar = lines[row][column];
        cell.Attributes = attributes_;
      }
    }
    const COORD size = {static_cast<short>(kLineWidth), height};
    SMALL_RECT region = {0, blockTop_, static_cast<short>(kLineWidth - 1),
                         static_cast<short>(blockTop_ + height - 1)};
    WriteConsoleOutputW(console, cells.data(), size, COORD{0, 0}, &region);
    // Anything printed later goes below the block.
    SetConsoleCursorPosition(console, COORD{0, static_cast<short>(blockTop_ + height)});
    return;
  }
  std::string screen = "\x1b[" + std::to_string(lines.size()) + "F";
  for (const std::wstring& line : lines) screen += Utf8FromWide(line) + "\n";
  PrintText(out_, screen);
}

void LiveView::Finish(const RunOutcome& outcome, RunEnd end) {
  if (last_.update > 0) Draw(last_);
  PrintFormatted(out_, "ended after %ld updates, at %s\n", outcome.updates, DescribeRunEnd(end));
  if (const char* advice = NoInputsAdvice(outcome)) PrintFormatted(out_, "%s\n", advice);
}

bool OutputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

}  // namespace probe
