#include "tools/probe/checks/plugin_file/release_dll.h"

#include "tools/handshake/release_digest.h"
#include "tools/probe/checks/report/shared_advice.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/whole_file.h"

namespace probe {

namespace {

// The release's BUILD-INFO.txt is a few KB; a larger file is not one.
constexpr std::uint64_t kLargestBuildInfoBytes = 1u << 20;

constexpr char kBuildInfoName[] = "BUILD-INFO.txt";

// Said when BUILD-INFO.txt cannot be used: the DLL is not judged, and nothing else
// depends on it.
constexpr char kExtractBuildInfo[] =
    "The DLL was not compared with the release. To compare it, extract BUILD-INFO.txt from "
    "the release zip beside it; no other step depends on it.";

DoctorStep Note(const std::string& finding, const std::string& buildInfoPath) {
  return {kStepReleaseDll, StepOutcome::kNote, finding, kExtractBuildInfo, {"in " + buildInfoPath}};
}

std::string LineWords(std::size_t line) { return "line " + std::to_string(line); }

}  // namespace

std::string BuildInfoBeside(const std::string& pluginPath) {
  return FolderOf(pluginPath) + "\\" + kBuildInfoName;
}

bool ReleaseDllStep(const PluginHandshake& plugin, DoctorStep& step) {
  const std::string path = BuildInfoBeside(plugin.path);
  const WholeFile file = ReadWholeFile(path, kLargestBuildInfoBytes);
  if (file.read == WholeFile::Read::kMissing) return false;
  if (file.read != WholeFile::Read::kRead) {
    step = Note("BUILD-INFO.txt beside the DLL " + UnreadWords(file, kBuildInfoName), path);
    return true;
  }
  const BuildInfoDigest expected =
      FindReleaseDigest(std::string(file.bytes.begin(), file.bytes.end()));
  const std::string label = std::string("'") + kReleaseDigestLabel;
  switch (expected.read) {
    case BuildInfoDigest::Read::kFound:
      break;
    case BuildInfoDigest::Read::kMissing:
      step = Note("BUILD-INFO.txt beside the DLL holds no line " + label +
                      "...', so the DLL cannot be compared with the release (a BUILD-INFO.txt "
                      "of an earlier release, or not this project's)",
                  path);
      return true;
    case BuildInfoDigest::Read::kDoubled:
      step = Note("BUILD-INFO.txt beside the DLL holds the line " + label + "...' more than "
                      "once (again at " + LineWords(expected.line) +
                      "), so which release it describes cannot be told",
                  path);
      return true;
    case BuildInfoDigest::Read::kMalformed:
      step = Note("BUILD-INFO.txt beside the DLL is damaged: its " + LineWords(expected.line) +
                      " holds no SHA-256 (64 hex digits) after " + label + "'",
                  path);
      return true;
  }
  const std::string actual = ReleaseDigest(plugin.image, plugin.found.offset);
  const std::vector<std::string> details = {
      "BUILD-INFO.txt: " + path, "the release's digest (handshake record zeroed): " + expected.digest,
      "this DLL's digest (handshake record zeroed): " + actual};
  if (actual != expected.digest) {
    step = {kStepReleaseDll, StepOutcome::kFailed,
            "not the release's DLL: outside its handshake record it differs from the DLL that "
            "BUILD-INFO.txt beside it describes",
            std::string("The file is damaged, or BUILD-INFO.txt beside it is another "
                        "release's (copy the one from the zip the DLL came from). ") +
                kAdviceExtractAgain,
            details};
    return true;
  }
  step = {kStepReleaseDll, StepOutcome::kPassed,
          plugin.found.record.origin == HANDSHAKE_ORIGIN_ADOPTED
              ? "the release's DLL, adopted: only its handshake record differs from the release, "
                "so its line in SHA256SUMS shows BAD by design"
              : "the release's DLL, as BUILD-INFO.txt beside it describes it",
          "", details};
  return true;
}

}  // namespace probe
