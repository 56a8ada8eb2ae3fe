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
  doctor.add_flag("--replace", options.replace,
                  "replace what --save-texts, --record or --plot would write where a file "
                  "is already (never the plugin DLL or the probe)");
  CLI::Option* record =
      doctor
          .add_option("--record", options.recordPath,
                      "write every frame of the live sample to FILE (CSV)")
          ->type_name("FILE")
          ->check(NotEmpty("a file"));
  doctor
      .add_flag("--record-folder", options.recordFolder,
                "with --record, name the client's folder in the recording")
      ->needs(record);
  doctor
      .add_option("--plot", options.plotPath, "with --record, draw the recording in FILE.svg")
      ->type_name("FILE.svg")
      ->check(NotEmpty("a file"))
      ->needs(record);
  AddPluginPathOption(doctor, options.pluginPath);
  AddProfileIdOption(doctor, options.profileId,
                     "register N in the live stage instead of the plugin's profile id");
}

}  // namespace probe
