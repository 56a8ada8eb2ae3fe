/*
 * Declares the run's options on a CLI11 app and, after the parse, turns the two view flags into
 * one choice. AddRunOptions binds most options straight to fields of the record, so that record
 * has to outlive the parse. The view flags are bound to no field; FinishRunOptions looks them up
 * by name in the same app, so it must come after both AddRunOptions and the parse.
 */
#include "tools/probe/command_line/run_options.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>

#include "tools/probe/command_line/option_values.h"
#include "tools/probe/command_line/shared_options.h"

namespace probe {

namespace {

// The help and the refusal text of --rate spell this limit out too, so all three change together.
constexpr double kMaximumRate = 1000.0;
constexpr char kLiveFlag[] = "--live";
constexpr char kTextFlag[] = "--text";

}  // namespace

void AddRunOptions(CLI::App& app, RunOptions& options) {
  AddPluginPathOption(app, options.pluginPath)->group(kRunOptionGroup);
  app.add_option("--seconds", options.seconds, "stop after S seconds (default: run until Ctrl+C)")
      ->type_name("S")
      ->transform(NumberWithin(0.0, LowerBound::kExcluded, HUGE_VAL, "a number of seconds above 0"))
      ->group(kRunOptionGroup);
  // The default 0 means no limit, but a typed 0 is refused; only leaving the option out gives a
  // run without this limit.
  app.add_option("--updates", options.updates, "stop after N input updates")
      ->type_name("N")
      ->transform(WholeNumberWithin(1, LONG_MAX, "a whole number above 0"))
      ->group(kRunOptionGroup);
  app.add_option("--rate", options.rate, "input updates per second (default 60, at most 1000)")
      ->type_name("HZ")
      ->transform(NumberWithin(0.0, LowerBound::kExcluded, kMaximumRate,
                               "updates per second, above 0 and at most 1000"))
      ->group(kRunOptionGroup);
  app.add_flag(kLiveFlag, "the controls as live bars (the default on a console)")
      ->group(kRunOptionGroup);
  app.add_flag(kTextFlag, "one plain line per update (the default otherwise)")
      ->group(kRunOptionGroup);
  app.add_option("--every", options.every, "with --text, one line per N updates")
      ->type_name("N")
      ->transform(WholeNumberWithin(1, LONG_MAX, "a whole number above 0"))
      ->group(kRunOptionGroup);
  app.add_flag("--exact-values", options.exactValues,
               "with --text, each value as the shortest decimal that reads back to it")
      ->group(kRunOptionGroup);
}

namespace {

// A flag's value as given: "--live", or "--live=false" as CLI11 allows.
bool FlagGiven(const CLI::App& app, const char* name) {
  const CLI::Option* flag = app.get_option(name);
  // With --live=false the count is 1 but the value is false, so it does not clash with --text.
  return flag->count() > 0 && flag->as<bool>();
}

}  // namespace

std::string FinishRunOptions(const CLI::App& app, RunOptions& options) {
  const bool live = FlagGiven(app, kLiveFlag);
  const bool text = FlagGiven(app, kTextFlag);
  // Tested before options is touched, so a refusal leaves view as it was.
  if (live && text) return "--live and --text cannot both be given";
  if (live) options.view = RunViewChoice::kLive;
  if (text) options.view = RunViewChoice::kText;
  return "";
}

}  // namespace probe
