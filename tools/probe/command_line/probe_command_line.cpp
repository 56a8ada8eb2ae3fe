#include "tools/probe/command_line/probe_command_line.h"

#include <CLI/CLI.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/probe/command_line/parse_error_words.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

constexpr char kRunDescription[] =
    "Runs a plugin DLL the way the host application does and shows its twelve camera\n"
    "controls. \"trackir-probe doctor\" checks the tracker client instead.";

// A command named after the program's name, with options of its own.
struct NamedCommand {
  ProbeCommand command;
  const char* name;
  const char* alias;        // another spelling of the name; null: none
  const char* inMessages;   // how a refusal names it ("the doctor")
  const char* summary;      // in the list of commands
  const char* description;  // at the top of its own help
  void (*addOptions)(CLI::App& command, ProbeCommandLine& commandLine);
};

constexpr NamedCommand kNamedCommands[] = {
    // "--doctor" is kept from before the doctor was a command of its own.
    {ProbeCommand::kDoctor, "doctor", "--doctor", "the doctor",
     "check the tracker client for the plugin (also: --doctor)",
     "Checks the tracker client the way the plugin finds it when the host starts it,\n"
     "follows it as far as live frames, and says what to do about the first step that\n"
     "fails.",
     [](CLI::App& command, ProbeCommandLine& commandLine) {
       AddDoctorOptions(command, commandLine.doctor);
     }},
    {ProbeCommand::kPlot, "plot", nullptr, "plot",
     "draw a recording of the doctor's (--record) as an SVG picture",
     "Draws a recording that \"trackir-probe doctor --record FILE\" wrote as an SVG picture\n"
     "that a web browser opens: the pose values, the frames whose status was not 0 or\n"
     "whose signature did not change, where the plugin's hold ended, and the twelve\n"
     "control answers.",
     [](CLI::App& command, ProbeCommandLine& commandLine) {
       AddPlotOptions(command, commandLine.plot);
     }},
    {ProbeCommand::kAdopt, "adopt", nullptr, "adopt",
     "make the DLL beside the probe accept the installed tracker client",
     "Takes the doctor's steps up to the handshake, then writes TrackIRPlugin.dll anew with\n"
     "the handshake texts of the tracker client installed here in its handshake record,\n"
     "checks the new DLL as the host would load it, and only then puts it in place,\n"
     "keeping the previous one as TrackIRPlugin.dll.previous. The new DLL accepts any\n"
     "library that answers these texts: run it with the tracker vendor's client installed.",
     [](CLI::App& command, ProbeCommandLine& commandLine) {
       AddAdoptOptions(command, commandLine.adopt);
     }},
    {ProbeCommand::kSelftest, "selftest", nullptr, "selftest",
     "check the plugin DLL on this computer, without a tracker",
     "Loads TrackIRPlugin.dll (or --plugin PATH) and drives it as the host application does\n"
     "against the simulated tracker client in the folder selftest beside the probe, through\n"
     "frames with known poses, and checks all twelve camera controls against the plugin's\n"
     "rules. The registry is pointed at that client for the probe's own process only: your\n"
     "tracker's registry value is not written. It says nothing about the tracker or the host.",
     [](CLI::App& command, ProbeCommandLine& commandLine) {
       AddSelftestOptions(command, commandLine.selftest);
     }},
    {ProbeCommand::kReplay, "replay", nullptr, "replay",
     "replay a recording of the doctor's (--record) through the plugin DLL",
     "Runs TrackIRPlugin.dll (or --plugin PATH) as selftest does, the simulated client serving\n"
     "the recording's frames one per update, and compares each update's twelve answers with\n"
     "the recording's, bit for bit: it ends with the first difference (its line and control)\n"
     "or with all answers as recorded.",
     [](CLI::App& command, ProbeCommandLine& commandLine) {
       AddReplayOptions(command, commandLine.selftest);
     }},
};

std::string OptionName(const std::string& argument) {
  return argument.substr(0, argument.find('='));
}

class CommandLine {
 public:
  explicit CommandLine(ProbeCommandLine& commandLine) : commandLine_(commandLine) {
    app_.description(kRunDescription);
    app_.footer(kExitStatusHelp);
    app_.get_formatter()->column_width(22);
    app_.set_help_flag("-h,--help", "show this help");
    app_.set_version_flag("--version", std::string("trackir-probe ") + TRACKIR_PROBE_VERSION,
                          "show the probe's version");
    // A repeated option takes its last value. Arguments a command does not know are left
    // over rather than refused at once, so that the refusal can name the command an
    // option belongs to (FindMisplacedArgument).
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.allow_extras();
    AddRunOptions(app_, commandLine_.run);
    for (const NamedCommand& named : kNamedCommands) {
      CLI::App* command = app_.add_subcommand(named.name, named.summary);
      // Its own help starts with what it does; the list of commands shows the summary.
      command->footer(std::string(named.description) + "\n\n" + kExitStatusHelp);
      command->allow_extras();
      named.addOptions(*command, commandLine_);
      commands_.push_back(command);
    }
  }

  std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& errors) {
    // CLI11 takes the arguments last first. An alias stands for its command only as the
    // first argument: elsewhere it is some option's value, or refused as unknown.
    std::vector<std::string> arguments;
    for (int i = argc - 1; i >= 0; --i) {
      arguments.emplace_back(i == 0 ? Unaliased(argv[i]) : std::string(argv[i]));
    }
    std::string fault;
    try {
      app_.parse(arguments);
      // A flag's value ("--text=false") is converted only here.
      fault = FindMisplacedArgument();
    } catch (const CLI::Success& answered) {
      // Help and the version, in the probe's own words; escaped all the same, as
      // everything the command line answers.
      std::ostringstream answer;
      std::ostringstream refusal;
      const int status = app_.exit(answered, answer, refusal);
      out << PrintableLines(answer.str());
      errors << PrintableLines(refusal.str());
      return status;
    } catch (const CLI::ParseError& error) {
      return Refuse(DescribeParseError(error), errors);
    }
    if (!fault.empty()) return Refuse(fault, errors);
    const std::size_t chosen = ChosenCommand();
    commandLine_.command =
        chosen < commands_.size() ? kNamedCommands[chosen].command : ProbeCommand::kRun;
    return std::nullopt;
  }

 private:
  static std::string Unaliased(const std::string& argument) {
    for (const NamedCommand& named : kNamedCommands) {
      if (named.alias != nullptr && argument == named.alias) return named.name;
    }
    return argument;
  }

  // The index of the named command given; commands_.size() for the run.
  std::size_t ChosenCommand() const {
    std::size_t i = 0;
    while (i < commands_.size() && !commands_[i]->parsed()) ++i;
    return i;
  }

  bool IsRunOption(const std::string& argument) const {
    const CLI::Option* option = app_.get_option_no_throw(OptionName(argument));
    return option != nullptr && option->get_group() == kRunOptionGroup;
  }

  // What the chosen command cannot take, described; "" when there is nothing.
  std::string FindMisplacedArgument() {
    if (const std::string conflict = FinishRunOptions(app_, commandLine_.run); !conflict.empty()) {
      return conflict;
    }
    const std::size_t chosen = ChosenCommand();
    if (chosen < commands_.size()) {
      for (const CLI::Option* option : app_.get_options()) {
        if (option->get_group() == kRunOptionGroup && option->count() > 0) {
          return NotForTheCommand(option->get_name(), chosen);
        }
      }
    }
    const std::vector<std::string> unknown = app_.remaining(true);
    if (unknown.empty()) return "";
    const std::string& argument = unknown.front();
    if (chosen < commands_.size() && IsRunOption(argument)) {
      return NotForTheCommand(OptionName(argument), chosen);
    }
    if (chosen == commands_.size()) {
      for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i]->get_option_no_throw(OptionName(argument)) != nullptr) {
          return OptionName(argument) + " is an option of " + kNamedCommands[i].inMessages +
                 ", not of the run: give it after \"" + kNamedCommands[i].name + "\"";
        }
      }
    }
    return "unknown argument '" + argument + "'";
  }

  static std::string NotForTheCommand(const std::string& name, std::size_t command) {
    return name + " is an option of the run, not of " + kNamedCommands[command].inMessages;
  }

  std::optional<int> Refuse(const std::string& message, std::ostream& errors) const {
    const std::size_t chosen = ChosenCommand();
    // The message may quote the command line, whose bytes are shown escaped.
    errors << "trackir-probe: " << PrintableText(message) << "\n"
           << "See \"trackir-probe "
           << (chosen < commands_.size() ? std::string(kNamedCommands[chosen].name) + " " : "")
           << "--help\".\n";
    return kExitBadCommandLine;
  }

  ProbeCommandLine& commandLine_;
  CLI::App app_{"", "trackir-probe"};
  std::vector<CLI::App*> commands_;  // one per named command, in the table's order
};

}  // namespace

std::optional<int> ParseProbeCommandLine(int argc, const char* const* argv,
                                         ProbeCommandLine& commandLine, std::ostream& out,
                                         std::ostream& errors) {
  CommandLine parser(commandLine);
  return parser.Parse(argc, argv, out, errors);
}

}  // namespace probe
