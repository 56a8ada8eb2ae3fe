#include "tools/probe/command_line/adopt_options.h"

#include <CLI/CLI.hpp>

#include "tools/probe/command_line/option_values.h"

namespace probe {

void AddAdoptOptions(CLI::App& adopt, AdoptOptions& options) {
  AddProfileIdOption(adopt, options.profileId,
                     "the profile id the new DLL registers (default: the one it holds now)");
  CLI::Option* out =
      adopt
          .add_option("--out", options.outPath,
                      "write the new DLL to FILE only (default: replace TrackIRPlugin.dll "
                      "beside the probe, keeping the previous one)")
          ->type_name("FILE")
          ->check(NotEmpty("the path of a file"));
  adopt
      .add_flag("--replace", options.replace,
                "with --out, replace FILE if it exists (never the plugin DLL or the probe)")
      ->needs(out);
}

}  // namespace probe
