#include "include_rules.h"

#include <functional>
#include <set>

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// The build's generated header, which has no folder of its own.
constexpr const char* kBuildConstants = "client_build_constants.h";

// The probe's folders, then the others they may reach outside tools/probe/.
const std::vector<std::string> kProbeOutside = {
    "plugin_api", "tracker_client", "pose", "platform", "sim_client", "tools/handshake",
    "tools/recording", "tools/msvc_host", "tools/value_bits", "tools/rules_model"};

std::vector<std::string> Probe(std::vector<std::string> folders) {
  for (std::string& folder : folders) folder = "tools/probe/" + folder;
  folders.insert(folders.end(), kProbeOutside.begin(), kProbeOutside.end());
  return folders;
}

// What a stage may include: the checks' machinery, not another stage.
const std::vector<std::string> kStageMayInclude = {
    "checks", "checks/report", "checks/worker", "checks/plugin_record", "command_line", "shared"};
// What a command may include: every stage of checks/ and the machinery under them.
const std::vector<std::string> kCommandMayInclude = {
    "checks",          "checks/report", "checks/worker",    "checks/plugin_record",
    "checks/plugin_file", "checks/load", "checks/handshake", "command_line", "shared"};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// "a/./b/../c" as "a/c".
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// The file an include names: beside the including file when there is one there, else
// from the repository's root.
std::string Resolved(const IncludeTree& tree, const std::string& from, const std::string& text) {
  const std::string beside = Normal(Directory(from) + "/" + text);
  return tree.count(beside) != 0 ? beside : Normal(text);
}

// A header and its source taken together. In the probe two units must not need each other
// either: doctor_command.cpp including supervised_run.h while supervised_run.cpp includes
// doctor_command.h is a loop, though no file includes itself. (Outside it a source may
// implement two headers, one of which extends the other, as the Win32 stand-in's does.)
std::string Unit(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool InTheProbe(const std::string& path) { return path.rfind("tools/probe/", 0) == 0; }

// One loop of the graph, as "a -> b -> a", or "".
std::string FindLoop(const Graph& graph) {
  std::map<std::string, int> state;  // 1: on the current path, 2: done
  std::vector<std::string> path;
  std::string loop;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    const auto edges = graph.find(node);
    if (edges != graph.end()) {
      for (const std::string& next : edges->second) {
        if (state[next] == 1) {
          bool on = false;
          for (const std::string& step : path) {
            if (step == next) on = true;
            if (on) loop += step + " -> ";
          }
          loop += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& node : graph) {
    if (state[node.first] == 0 && visit(node.first)) return loop;
  }
  return "";
}

}  // namespace

std::string RuleFolder(const std::string& path) {
  const std::string folder = Directory(path);
  if (folder.rfind("tools/probe", 0) == 0) return folder;
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return path;  // a generated header
  if (path.compare(0, first, "tools") == 0) return path.substr(0, path.find('/', first + 1));
  return path.substr(0, first);
}

const std::map<std::string, std::vector<std::string>>& IncludeRules() {
  static const std::map<std::string, std::vector<std::string>> rules = {
      // The product: each layer includes only the ones under it.
      {"platform", {}},
      {"plugin_api", {"platform"}},
      {"tracker_client", {"platform"}},
      {"pose", {"tracker_client"}},
      {"plugin", {"plugin_api", "tracker_client", "pose", "platform", kBuildConstants}},
      // What stands on it.
      {"sim_client", {"tracker_client", "tools/recording", kBuildConstants}},
      {"tools/handshake", {"tracker_client"}},
      {"tools/recording", {"tracker_client", "pose", "tools/value_bits"}},
      {"tools/value_bits", {}},
      {"tools/rules_model", {"tools/value_bits"}},
      {"tools/msvc_host", {}},
      // The probe, folder by folder, as docs/architecture.md's "Inside the probe" has it.
      {"tools/probe/shared", Probe({})},
      {"tools/probe/command_line", Probe({"shared"})},
      {"tools/probe/checks/report", Probe({"shared"})},
      {"tools/probe/checks/worker", Probe({})},
      {"tools/probe/checks/plugin_record", Probe({"checks/report", "shared"})},
      {"tools/probe/checks",
       Probe({"checks/report", "checks/worker", "checks/plugin_record", "command_line", "shared"})},
      {"tools/probe/checks/plugin_file", Probe(kStageMayInclude)},
      {"tools/probe/checks/load", Probe(kStageMayInclude)},
      {"tools/probe/checks/handshake", Probe(kStageMayInclude)},
      {"tools/probe/doctor",
       Probe(Joined({"doctor/entry_points", "doctor/save_texts", "doctor/live"},
                    kCommandMayInclude))},
      {"tools/probe/doctor/entry_points", Probe(kStageMayInclude)},
      {"tools/probe/doctor/save_texts", Probe(kStageMayInclude)},
      {"tools/probe/doctor/live", Probe(kStageMayInclude)},
      {"tools/probe/adopt", Probe(kCommandMayInclude)},
      {"tools/probe/run", Probe({"command_line", "shared"})},
      {"tools/probe/plot", Probe({"command_line", "shared"})},
      {"tools/probe/selftest",
       Probe({"checks/report", "checks/plugin_record", "command_line", "shared"})},
      // Above the commands.
      {"tools/probe/guided", Probe(Joined({"doctor", "adopt", "run"}, kCommandMayInclude))},
      {"tools/probe",  // main.cpp
       Probe({"doctor", "adopt", "run", "plot", "selftest", "guided", "command_line", "shared"})},
  };
  return rules;
}

std::vector<std::string> IncludeRuleBreaches(const IncludeTree& tree) {
  const auto& rules = IncludeRules();
  std::vector<std::string> breaches;
  Graph files;
  Graph probeUnits;
  for (const auto& file : tree) {
    const std::string folder = RuleFolder(file.first);
    const auto rule = rules.find(folder);
    if (rule == rules.end()) {
      breaches.push_back(file.first + ": no rule says what " + folder +
                         "/ may include (add its row to docs/architecture.md and to "
                         "tests/architecture/include_rules.cpp)");
      continue;
    }
    for (const std::string& text : file.second) {
      const std::string target = Resolved(tree, file.first, text);
      const std::string targetFolder = RuleFolder(target);
      if (tree.count(target) != 0) {
        files[file.first].insert(target);
        if (InTheProbe(file.first) && InTheProbe(target) && Unit(target) != Unit(file.first)) {
          probeUnits[Unit(file.first)].insert(Unit(target));
        }
      }
      if (targetFolder == folder) continue;
      bool allowed = false;
      for (const std::string& may : rule->second) allowed = allowed || may == targetFolder;
      if (!allowed) {
        breaches.push_back(file.first + " includes \"" + text + "\": " + folder +
                           "/ may not include " + targetFolder + "/");
      }
    }
  }
  for (const Graph* graph : {&files, &probeUnits}) {
    const std::string loop = FindLoop(*graph);
    if (!loop.empty()) breaches.push_back("include loop: " + loop);
  }
  return breaches;
}

std::string LoopInTheRules() {
  Graph allowed;
  for (const auto& rule : IncludeRules()) {
    for (const std::string& may : rule.second) allowed[rule.first].insert(may);
  }
  return FindLoop(allowed);
}
