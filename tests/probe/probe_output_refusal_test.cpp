// No output overwrites a file unasked: every file the probe writes (adopt --out, doctor
// --record, --plot and --save-texts, plot's picture) is refused when it exists unless
// --replace is given, and always when it is the plugin DLL, the probe itself or the
// command's input, whatever the spelling (case, relative or full path, 8.3 short name,
// hard link). A refusal names the file and the option, ends with exit status 4, and
// leaves every file as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "client_registry_value.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"
#include "running_probe.h"
#include "tools/probe/shared/unicode_text.h"

namespace {

constexpr unsigned long kRefused = 4;
constexpr char kNotes[] = "the user's own notes\r\n";

// Each case's plugin folder holds, beside the probe and the plugin, notes.txt and
// recording.csv (the user's files) and the names the case links to the plugin.
enum class Spelling { kAsGiven, kFullPath, kShortName };

struct RefusalCase {
  std::string label;
  std::vector<std::string> arguments;  // "{dir}" becomes the folder's full path
  std::vector<std::string> hardLinksToPlugin;  // made in the folder first
  unsigned long status;
  std::vector<std::string> words;  // each in the output
  std::string changed;             // the one file that may change ("": none)
  Spelling spelling = Spelling::kAsGiven;  // how the last argument is spelled
  std::string scenario = "other-signature";  // the simulated client's: adopt's client
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

class ProbeOutputRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
  return text;
}

TEST_P(ProbeOutputRefusalTest, RefusedUnlessAskedAndNeverOverTheProbesOwnFiles) {
  const RefusalCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("refusal-" + CaseName(c.label));
  WriteBytes(folder + "\\notes.txt", kNotes);
  WriteBytes(folder + "\\recording.csv", kNotes);
  for (const std::string& link : c.hardLinksToPlugin) {
    const std::string path = folder + "\\" + link;
    CreateDirectoryW(probe::WideFromUtf8(path.substr(0, path.rfind('\\'))).c_str(), nullptr);
    DeleteFileW(probe::WideFromUtf8(path).c_str());  // an earlier run's
    ASSERT_TRUE(CreateHardLinkW(probe::WideFromUtf8(path).c_str(), probe::WideFromUtf8(folder + "\\TrackIRPlugin.dll").c_str(),
                                nullptr))
        << "could not link " << path << " (error " << GetLastError() << ")";
  }
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(Replaced(argument, "{dir}", folder));
  if (c.spelling == Spelling::kShortName) {
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(probe::WideFromUtf8(arguments.back()).c_str(), shortName, MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_NE(probe::Utf8FromWide(shortName), arguments.back()) << "no short name to try";
    arguments.back() = probe::Utf8FromWide(shortName);
  }
  std::vector<std::pair<std::string, std::string>> before;
  for (const std::string& name : FolderListing(folder)) {
    before.push_back({name, FileBytes(folder + "\\" + name)});
  }

  RunningProbe probe(folder + "\\trackir-probe.exe", arguments,
                     {{"SIM_CLIENT_SCENARIO", c.scenario}}, folder);
  ASSERT_TRUE(probe.Started());
  const unsigned long status = probe.WaitForExit();
  const std::string output = probe.Output();
  EXPECT_EQ(status, c.status) << output;
  for (const std::string& words : c.words) {
    EXPECT_NE(output.find(Replaced(words, "{dir}", folder)), std::string::npos)
        << words << "\n" << output;
  }
  for (const auto& file : before) {
    if (file.first == c.changed) continue;
    EXPECT_EQ(FileBytes(folder + "\\" + file.first), file.second) << file.first << " changed";
  }
  if (!c.changed.empty()) {
    EXPECT_NE(FileBytes(folder + "\\" + c.changed), kNotes) << c.changed << " was not replaced";
  }
  // No temporary name is left.
  for (const std::string& name : FolderListing(folder)) {
    EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;
  }
}

constexpr char kIsThePlugin[] = "is the plugin DLL";
constexpr char kNotEvenWithReplace[] = "never writes over it, not even with --replace";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeOutputRefusalTest,
    ::testing::Values(
        RefusalCase{"adopt out the plugin by its name",
                    {"adopt", "--out", "TrackIRPlugin.dll"}, {}, kRefused,
                    {"trackir-probe adopt: --out 'TrackIRPlugin.dll' is the plugin DLL",
                     kNotEvenWithReplace}, ""},
        RefusalCase{"adopt out the plugin in another case",
                    {"adopt", "--out", "trackirplugin.DLL", "--replace"}, {}, kRefused,
                    {kIsThePlugin}, ""},
        RefusalCase{"adopt out the plugin by its full path",
                    {"adopt", "--out", "{dir}\\TrackIRPlugin.dll", "--replace"}, {}, kRefused,
                    {kIsThePlugin}, ""},
        RefusalCase{"adopt out the plugin by its short name",
                    {"adopt", "--replace", "--out", "{dir}\\TrackIRPlugin.dll"}, {}, kRefused,
                    {kIsThePlugin}, "", Spelling::kShortName},
        RefusalCase{"adopt out a hard link to the plugin",
                    {"adopt", "--out", "other name.dll", "--replace"}, {"other name.dll"},
                    kRefused, {"'other name.dll' is the plugin DLL"}, ""},
        RefusalCase{"adopt out the probe", {"adopt", "--out", "TRACKIR-PROBE.exe", "--replace"},
                    {}, kRefused, {"is the probe itself"}, ""},
        RefusalCase{"adopt out a file of the user's", {"adopt", "--out", "notes.txt"}, {},
                    kRefused,
                    {"--out 'notes.txt' exists: give --replace to replace it, or give --out "
                     "another file"},
                    ""},
        RefusalCase{"adopt out a file of the user's with replace",
                    {"adopt", "--out", "notes.txt", "--replace"}, {}, 0, {}, "notes.txt"},
        RefusalCase{"doctor record over the plugin",
                    {"doctor", "--record", ".\\TrackIRPlugin.dll", "--replace"}, {}, kRefused,
                    {"trackir-probe doctor: --record", kIsThePlugin}, ""},
        RefusalCase{"doctor record over a file of the user's",
                    {"doctor", "--record", "notes.txt"}, {}, kRefused,
                    {"--record 'notes.txt' exists: give --replace"}, ""},
        RefusalCase{"doctor record over a file of the user's with replace",
                    {"doctor", "--record", "notes.txt", "--replace", "--sample-seconds", "0.5"},
                    {}, 0, {}, "notes.txt", Spelling::kAsGiven, "sweep"},
        RefusalCase{"doctor plot over its own recording",
                    {"doctor", "--record", "new.csv", "--plot", "NEW.CSV", "--replace"}, {},
                    kRefused, {"--plot 'NEW.CSV' is the recording --record writes"}, ""},
        RefusalCase{"doctor save texts over a link to the plugin",
                    {"doctor", "--save-texts", "texts"}, {"texts\\signature_text1.txt"},
                    kRefused, {"--save-texts", kIsThePlugin}, ""},
        RefusalCase{"plot over its own recording",
                    {"plot", "recording.csv", "{dir}\\RECORDING.csv", "--replace"}, {}, kRefused,
                    {"trackir-probe plot: FILE.svg", "is the recording it draws"}, ""},
        RefusalCase{"plot over a file of the user's",
                    {"plot", "recording.csv", "notes.txt"}, {}, kRefused,
                    {"FILE.svg 'notes.txt' exists: give --replace"}, ""}),
    CaseLabel());

}  // namespace
