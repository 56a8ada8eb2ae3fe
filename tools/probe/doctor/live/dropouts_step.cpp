#include "tools/probe/doctor/live/dropouts_step.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "pose/pose_sampling.h"
#include "tools/probe/checks/report/step_catalogue.h"

namespace probe {

namespace {

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// "for 0.50 s, 0.67 s into the sample", or "for 0.30 s, from 1.70 s into the sample to
// its end".
std::string When(const Dropout& dropout) {
  return "for " + Seconds(dropout.Seconds()) + ", " + (dropout.toEnd ? "from " : "") +
         Seconds(dropout.from) + " into the sample" + (dropout.toEnd ? " to its end" : "");
}

struct KindWords {
  const char* what;     // what the tracker did, after "the tracker"
  const char* camera;   // what the camera does meanwhile
  const char* check;    // what to check, after "check"
};

constexpr KindWords kLostWords = {
    "reported that it could not see you",
    "the camera drops to rest while it cannot",
    "that the tracker's camera sees you the whole time (sit within its view, with no "
    "bright light or sunlight on the camera, the reflector or clip facing it) and that the "
    "tracker software's own preview follows your head without dropping out"};

constexpr KindWords kStalledWords = {
    "sent no new frame",
    "the camera stops following your head",
    "that the tracker software's own preview moves smoothly the whole time; if it "
    "stalls too, close what else loads the computer, check the camera's cable and USB port, "
    "and restart the tracker software"};

const KindWords& WordsOf(DropoutKind kind) {
  return kind == DropoutKind::kLost ? kLostWords : kStalledWords;
}

// The hold's end, as the user sees it.
std::string AfterTheHold() {
  return ", and once the plugin has held the last pose for " + std::to_string(kRepeatLimit) +
         " repeated frames it drops to rest";
}

// "for 0.50 s, 0.67 s into the sample, the tracker reported that it could not see you: the
// camera drops to rest while it cannot", or for several, how often and the longest.
std::string KindFinding(DropoutKind kind, const DropoutKindSummary& summary) {
  const KindWords& words = WordsOf(kind);
  std::string finding;
  if (summary.count == 1) {
    finding = When(summary.longest) + ", the tracker " + words.what;
  } else {
    finding = std::to_string(summary.count) + " times, for " + Seconds(summary.seconds) +
              " in all, the tracker " + words.what + " (the longest " + When(summary.longest) +
              ")";
  }
  finding += std::string(": ") + words.camera;
  if (kind == DropoutKind::kStalled && summary.zeroedAfterHold > 0) finding += AfterTheHold();
  return finding;
}

// One line for a dropout, its detail for developers in brackets.
std::string DropoutLine(const Dropout& dropout) {
  std::string line = Seconds(dropout.from) + " to " + Seconds(dropout.to) +
                     (dropout.toEnd ? " (the sample's end)" : "") + ": ";
  if (dropout.kind == DropoutKind::kLost) {
    return line + "tracking lost (" + std::to_string(dropout.frames) +
           " frames zeroed by a nonzero status, the first with status " +
           std::to_string(dropout.status) + ")";
  }
  return line + "no new frame (the frame signature did not change: " +
         std::to_string(dropout.frames - dropout.zeroedAfterHold) + " frames held, " +
         std::to_string(dropout.zeroedAfterHold) + " zeroed after the hold)";
}

// The finding as a sentence of the verdict: its first letter (always plain ASCII here) a
// capital.
std::string SentenceStart(std::string words) {
  if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words;
}

constexpr DropoutKind kKinds[] = {DropoutKind::kLost, DropoutKind::kStalled};

}  // namespace

LiveFramesJudgement JudgeDropouts(const DropoutSummary& summary) {
  if (summary.count == 0) {
    return {{kStepDropouts, StepOutcome::kPassed,
             "none: the tracker saw you and sent new frames throughout the sample", ""},
            ""};
  }
  std::string finding;
  std::string checks;
  for (const DropoutKind kind : kKinds) {
    if (summary.Of(kind).count == 0) continue;
    finding += (finding.empty() ? "" : "; ") + KindFinding(kind, summary.Of(kind));
    checks += (checks.empty() ? "" : "; and ") + std::string(WordsOf(kind).check);
  }
  std::vector<std::string> details;
  for (const Dropout& dropout : summary.first) details.push_back(DropoutLine(dropout));
  if (summary.count > static_cast<long>(summary.first.size())) {
    details.push_back("and " + std::to_string(summary.count - summary.first.size()) +
                      " more");
  }
  details.push_back("check " + checks + ".");
  const std::string sentence = "But the camera would not always follow you. " +
                               SentenceStart(finding) + ". Check " + checks + ".";
  return {{kStepDropouts, StepOutcome::kNote, finding, "", details}, sentence};
}

}  // namespace probe
