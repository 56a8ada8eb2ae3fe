#include "probe_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace probe {

namespace {

constexpr double kMaximumRate = 1000.0;
constexpr double kMaximumSampleSeconds = 3600.0;

bool ParsePositiveNumber(const char* text, double& number) {
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !(parsed > 0.0)) return false;
  number = parsed;
  return true;
}

bool ParsePositiveCount(const char* text, long& count) {
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || parsed <= 0) return false;
  count = parsed;
  return true;
}

const char* SetTextView(ProbeOptions& options, const char*) {
  options.view = ProbeView::kText;
  return nullptr;
}

const char* SetLiveView(ProbeOptions& options, const char*) {
  options.view = ProbeView::kLive;
  return nullptr;
}

const char* SetDoctor(ProbeOptions& options, const char*) {
  options.command = ProbeCommand::kDoctor;
  return nullptr;
}

const char* SetHelp(ProbeOptions& options, const char*) {
  options.command = ProbeCommand::kHelp;
  return nullptr;
}

// One option: its name, whether it takes a value, and what it does with it. A setter
// returns an explanation of a bad value, or null.
struct OptionRule {
  const char* name;
  bool takesValue;
  const char* (*apply)(ProbeOptions& options, const char* value);
};

const OptionRule kOptionRules[] = {
    {"--plugin", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       o.pluginPath = v;
       return nullptr;
     }},
    {"--seconds", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       return ParsePositiveNumber(v, o.seconds) ? nullptr : "a number of seconds above 0";
     }},
    {"--updates", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       return ParsePositiveCount(v, o.updates) ? nullptr : "a whole number above 0";
     }},
    {"--rate", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       double rate = 0.0;
       if (!ParsePositiveNumber(v, rate) || rate > kMaximumRate) {
         return "updates per second, above 0 and at most 1000";
       }
       o.rate = rate;
       return nullptr;
     }},
    {"--every", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       return ParsePositiveCount(v, o.every) ? nullptr : "a whole number above 0";
     }},
    {"--sample-seconds", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       errno = 0;
       char* end = nullptr;
       const double seconds = std::strtod(v, &end);
       if (end == v || *end != '\0' || errno != 0 || !(seconds >= 0.0) ||
           seconds > kMaximumSampleSeconds) {
         return "a number of seconds from 0 to 3600";
       }
       o.sampleSeconds = seconds;
       return nullptr;
     }},
    {"--save-texts", true,
     [](ProbeOptions& o, const char* v) -> const char* {
       if (*v == '\0') return "a folder";
       o.saveTextsFolder = v;
       return nullptr;
     }},
    {"--text", false, SetTextView},
    {"--live", false, SetLiveView},
    {"doctor", false, SetDoctor},
    {"--doctor", false, SetDoctor},
    {"--help", false, SetHelp},
    {"-h", false, SetHelp},
};

const OptionRule* FindRule(const char* name) {
  for (const OptionRule& rule : kOptionRules) {
    if (std::strcmp(rule.name, name) == 0) return &rule;
  }
  return nullptr;
}

}  // namespace

bool ParseProbeOptions(int argc, const char* const* argv, ProbeOptions& options,
                       std::string& error) {
  for (int i = 0; i < argc; ++i) {
    const OptionRule* rule = FindRule(argv[i]);
    if (rule == nullptr) {
      error = std::string("unknown argument '") + argv[i] + "'";
      return false;
    }
    const char* value = nullptr;
    if (rule->takesValue) {
      if (i + 1 >= argc) {
        error = std::string(rule->name) + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (const char* problem = rule->apply(options, value)) {
      error = std::string(rule->name) + " takes " + problem + ", not '" + value + "'";
      return false;
    }
  }
  return true;
}

const char* ProbeUsage() {
  return "usage: trackir-probe [options]     run the plugin as the host does\n"
         "       trackir-probe doctor        check the tracker client the way the plugin "
         "finds it\n"
         "\n"
         "  --plugin PATH   the plugin DLL (default: TrackIRPlugin.dll beside this program)\n"
         "  --seconds S     stop after S seconds (default: run until Ctrl+C)\n"
         "  --updates N     stop after N input updates\n"
         "  --rate HZ       input updates per second (default 60, at most 1000)\n"
         "  --live          the controls as live bars (the default on a console)\n"
         "  --text          one plain line per update (the default otherwise)\n"
         "  --every N       with --text, one line per N updates\n"
         "  --doctor        same as the doctor command\n"
         "  --sample-seconds S  doctor: read live frames for S seconds (default 2; 0: none)\n"
         "  --save-texts DIR    doctor: save the client's handshake texts in DIR\n"
         "  --help          this text\n"
         "\n"
         "Exit status: 0 success; 1 the doctor found a failing step; 2 bad command line;\n"
         "3 the plugin could not be loaded or is not a plugin this probe drives.\n";
}

}  // namespace probe
