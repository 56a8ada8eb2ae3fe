#include "tools/probe/checks/handshake/handshake_stage.h"

#include <cstdio>
#include <string>

#include "tools/probe/checks/report/step_catalogue.h"
#include "tracker_client/client_loader.h"

namespace probe {

namespace {

std::string DescribeByte(unsigned char byte) {
  char text[32];
  if (byte == 0) {
    std::snprintf(text, sizeof text, "the end of the text");
  } else if (byte == '\n') {
    std::snprintf(text, sizeof text, "a line break (0x0a)");
  } else if (byte >= 0x20 && byte < 0x7f) {
    std::snprintf(text, sizeof text, "'%c' (0x%02x)", byte, byte);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02x", byte);
  }
  return text;
}

DoctorStep CompareSignatureText(const char* name, const char* field, const unsigned char* expected,
                                std::size_t expectedSize) {
  const std::size_t difference = FirstSignatureDifference(field, expected, expectedSize);
  const std::size_t textLength = expectedSize - 1;
  if (difference == expectedSize) {
    return {name, StepOutcome::kPassed,
            "matches the " + std::to_string(textLength) + " characters the plugin expects", ""};
  }
  return {name, StepOutcome::kFailed,
          "differs from byte " + std::to_string(difference) + " on: the client has " +
              DescribeByte(static_cast<unsigned char>(field[difference])) +
              " where the plugin expects " + DescribeByte(expected[difference]),
          "The client answers the handshake with other texts than the ones the plugin's "
          "handshake record holds, so the plugin refuses it. With the tracker vendor's client "
          "installed, run trackir-probe adopt: it writes the plugin anew with the texts this "
          "client answers (the zip's plugin holds the project's own, which only its simulated "
          "client answers)."};
}

}  // namespace

void CompareText1(CheckRun& run, StepReport& report) {
  report.Step(CompareSignatureText(kStepSignatureText1, run.client.trace.signature.text1,
                                   run.expected.text1, run.expected.size1));
}

void CompareText2(CheckRun& run, StepReport& report) {
  report.Step(CompareSignatureText(kStepSignatureText2, run.client.trace.signature.text2,
                                   run.expected.text2, run.expected.size2));
}

}  // namespace probe
