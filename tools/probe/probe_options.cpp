#include "probe_options.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>
#include <vector>

#include "option_values.h"

namespace probe {

namespace {

constexpr double kMaximumRate = 1000.0;
constexpr double kMaximumSampleSeconds = 3600.0;

constexpr char kRunGroup[] = "Run options";
// The doctor command's other spelling, kept from before it was a subcommand.
constexpr char kDoctorFlag[] = "--doctor";
constexpr char kDoctorName[] = "doctor";

constexpr char kRunDescription[] =
    "Runs a plugin DLL the way the host application does and shows its twelve camera\n"
    "controls. \"trackir-probe doctor\" checks the tracker client instead.";
constexpr char kDoctorSummary[] = "check the tracker client for the plugin (also: --doctor)";
constexpr char kDoctorDescription[] =
    "Checks the tracker client the way the plugin finds it when the host starts it,\n"
    "follows it as far as live frames, and says what to do about the first step that\n"
    "fails.";
constexpr char kExitStatuses[] =
    "Exit status: 0 success; 1 the doctor found a failing step; 2 bad command line;\n"
    "3 the plugin could not be loaded, is of another kind, or gave no object.";

class CommandLine {
 public:
  explicit CommandLine(ProbeOptions& options) : options_(options) {
    app_.description(kRunDescription);
    app_.footer(kExitStatuses);
    app_.get_formatter()->column_width(22);
    app_.set_help_flag("-h,--help", "show this help");
    app_.set_version_flag("--version", std::string("trackir-probe ") + TRACKIR_PROBE_VERSION,
                          "show the probe's version");
    // A repeated option takes its last value. Arguments a mode does not know are left
    // over rather than refused at once, so that the refusal can name the mode an option
    // belongs to (FindMisplacedArgument).
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.allow_extras();
    AddRunOptions();
    AddDoctorOptions();
  }

  std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& errors) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> arguments;
    for (int i = argc - 1; i >= 0; --i) {
      arguments.emplace_back(argv[i] == std::string(kDoctorFlag) ? kDoctorName : argv[i]);
    }
    try {
      app_.parse(arguments);
    } catch (const CLI::Success& answered) {
      return app_.exit(answered, out, errors);
    } catch (const CLI::ParseError& error) {
      return Refuse(DescribeParseError(error), errors);
    }
    if (const std::string fault = FindMisplacedArgument(); !fault.empty()) {
      return Refuse(fault, errors);
    }
    options_.command = doctor_->parsed() ? ProbeCommand::kDoctor : ProbeCommand::kRun;
    if (live_) options_.view = ProbeView::kLive;
    if (text_) options_.view = ProbeView::kText;
    return std::nullopt;
  }

 private:
  void AddRunOptions() {
    app_.add_option("--plugin", options_.pluginPath,
                    "the plugin (default: TrackIRPlugin.dll beside the probe)")
        ->type_name("PATH")
        ->check(NotEmpty("the path of a plugin DLL"))
        ->group(kRunGroup);
    app_.add_option("--seconds", options_.seconds,
                    "stop after S seconds (default: run until Ctrl+C)")
        ->type_name("S")
        ->transform(
            NumberWithin(0.0, LowerBound::kExcluded, HUGE_VAL, "a number of seconds above 0"))
        ->group(kRunGroup);
    app_.add_option("--updates", options_.updates, "stop after N input updates")
        ->type_name("N")
        ->transform(WholeNumberWithin(1, LONG_MAX, "a whole number above 0"))
        ->group(kRunGroup);
    app_.add_option("--rate", options_.rate, "input updates per second (default 60, at most 1000)")
        ->type_name("HZ")
        ->transform(NumberWithin(0.0, LowerBound::kExcluded, kMaximumRate,
                                 "updates per second, above 0 and at most 1000"))
        ->group(kRunGroup);
    app_.add_flag("--live", live_, "the controls as live bars (the default on a console)")
        ->group(kRunGroup);
    app_.add_flag("--text", text_, "one plain line per update (the default otherwise)")
        ->group(kRunGroup);
    app_.add_option("--every", options_.every, "with --text, one line per N updates")
        ->type_name("N")
        ->transform(WholeNumberWithin(1, LONG_MAX, "a whole number above 0"))
        ->group(kRunGroup);
  }

  void AddDoctorOptions() {
    doctor_ = app_.add_subcommand(kDoctorName, kDoctorSummary);
    // Its own help starts with what it does; the list of commands shows the summary.
    doctor_->footer(std::string(kDoctorDescription) + "\n\n" + kExitStatuses);
    doctor_->allow_extras();
    doctor_
        ->add_option("--sample-seconds", options_.sampleSeconds,
                     "read live frames for S seconds (default 2; 0: none)")
        ->type_name("S")
        ->transform(NumberWithin(0.0, LowerBound::kIncluded, kMaximumSampleSeconds,
                                 "a number of seconds from 0 to 3600"));
    doctor_
        ->add_option("--save-texts", options_.saveTextsFolder,
                     "save the client's two handshake texts in folder DIR")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
  }

  // CLI11 words a fault of one option as "NAME: DETAIL"; the probe says
  // "NAME takes ..." or "NAME needs a value".
  static std::string DescribeParseError(const CLI::ParseError& error) {
    const std::string text = error.what();
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) return text;
    const std::string name = text.substr(0, colon);
    if (error.get_name() == "ValidationError") return name + " " + text.substr(colon + 2);
    if (error.get_name() == "ArgumentMismatch") return name + " needs a value";
    return text;
  }

  static std::string OptionName(const std::string& argument) {
    return argument.substr(0, argument.find('='));
  }

  bool IsRunOption(const std::string& argument) {
    const CLI::Option* option = app_.get_option_no_throw(OptionName(argument));
    return option != nullptr && option->get_group() == kRunGroup;
  }

  // What the chosen mode cannot take, described; "" when there is nothing.
  std::string FindMisplacedArgument() {
    if (live_ && text_) return "--live and --text cannot both be given";
    if (doctor_->parsed()) {
      for (const CLI::Option* option : app_.get_options()) {
        if (option->get_group() == kRunGroup && option->count() > 0) {
          return NotForTheDoctor(option->get_name());
        }
      }
    }
    const std::vector<std::string> unknown = app_.remaining(true);
    if (unknown.empty()) return "";
    const std::string& argument = unknown.front();
    if (doctor_->parsed() && IsRunOption(argument)) return NotForTheDoctor(OptionName(argument));
    if (!doctor_->parsed() && doctor_->get_option_no_throw(OptionName(argument)) != nullptr) {
      return OptionName(argument) +
             " is an option of the doctor, not of the run: give it after \"doctor\"";
    }
    return "unknown argument '" + argument + "'";
  }

  static std::string NotForTheDoctor(const std::string& name) {
    return name + " is an option of the run, not of the doctor";
  }

  std::optional<int> Refuse(const std::string& message, std::ostream& errors) const {
    errors << "trackir-probe: " << message << "\n"
           << (doctor_->parsed() ? "See \"trackir-probe doctor --help\".\n"
                                 : "See \"trackir-probe --help\".\n");
    return kExitBadCommandLine;
  }

  ProbeOptions& options_;
  CLI::App app_{"", "trackir-probe"};
  CLI::App* doctor_ = nullptr;
  bool live_ = false;
  bool text_ = false;
};

}  // namespace

std::optional<int> ParseProbeOptions(int argc, const char* const* argv, ProbeOptions& options,
                                     std::ostream& out, std::ostream& errors) {
  CommandLine commandLine(options);
  return commandLine.Parse(argc, argv, out, errors);
}

}  // namespace probe
