#include "tools/probe/command_line/doctor_options.h"

#include <CLI/CLI.hpp>

#include "tools/probe/command_line/option_values.h"

namespace probe {

namespace {

constexpr double kMaximumSampleSeconds = 3600.0;

}  // namespace

void AddDoctorOptions(CLI::App& doctor, DoctorOptions& options) {
  doctor
      .add_option("--sample-seconds", options.sampleSeconds,
                  "read live frames for S seconds (default 2; 0: none)")
      ->type_name("S")
      ->transform(NumberWithin(0.0, LowerBound::kIncluded, kMaximumSampleSeconds,
                               "a number of seconds from 0 to 3600"));
  doctor
      .add_option("--save-texts", options.saveTextsFolder,
                  "save the client's two handshake texts in folder DIR")
      ->type_name("DIR")
      ->check(NotEmpty("a folder"));
}

}  // namespace probe
