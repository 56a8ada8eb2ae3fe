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

// Said under a BUILD-INFO.txt that cannot be used: the DLL is not judged, and nothing else
// depends on it. A note gives no advice of its own, so its lines say what to do.
constexpr char kExtractBuildInfo[] =
    "to compare the DLL with the release, extract BUILD-INFO.txt from the release zip beside "
    "it; no other step depends on it";

DoctorStep Note(const std::string& finding, const std::string& buildInfoPath) {
  return {
      kStepReleaseDll, StepOutcome::kNote, finding, "", {"in " + buildInfoPath, kExtractBuildInfo}};
}

std::string LineWords(std::size_t line) { return "line " + std::to_string(line); }

}  // namespace

std::optional<DoctorStep> ReleaseDllStep(const PluginHandshake& plugin) {
  const std::string path = FolderOf(plugin.path) + "\\" + kBuildInfoName;
  const WholeFile file = ReadWholeFile(path, kLargestBuildInfoBytes);
  if (file.read == WholeFile::Read::kMissing) return std::nullopt;
  if (file.read != WholeFile::Read::kRead) {
    return Note("BUILD-INFO.txt beside the DLL " + UnreadWords(file, kBuildInfoName), path);
  }
  const BuildInfoDigest expected =
      FindReleaseDigest(std::string(file.bytes.begin(), file.bytes.end()));
  const std::string label = std::string("'") + kReleaseDigestLabel;
  switch (expected.read) {
    case BuildInfoDigest::Read::kFound:
      break;
    case BuildInfoDigest::Read::kMissing:
      return Note("BUILD-INFO.txt beside the DLL holds no line " + label +
                      "...', so the DLL cannot be compared with the release (a BUILD-INFO.txt "
                      "of an earlier release, or not this project's)",
                  path);
    case BuildInfoDigest::Read::kDoubled:
      return Note("BUILD-INFO.txt beside the DLL holds the line " + label +
                      "...' more than "
                      "once (again at " +
                      LineWords(expected.line) + "), so which release it describes cannot be told",
                  path);
    case BuildInfoDigest::Read::kMalformed:
      return Note("BUILD-INFO.txt beside the DLL is damaged: its " + LineWords(expected.line) +
                      " holds no SHA-256 (64 hex digits) after " + label + "'",
                  path);
  }
  const std::string actual = ReleaseDigest(plugin.image, plugin.found.offset);
  const std::vector<std::string> details = {
      "BUILD-INFO.txt: " + path,
      "the release's digest (handshake record zeroed): " + expected.digest,
      "this DLL's digest (handshake record zeroed): " + actual};
  if (actual != expected.digest) {
    return DoctorStep{
        kStepReleaseDll, StepOutcome::kFailed,
        "not the release's DLL: outside its handshake record it differs from the DLL that "
        "BUILD-INFO.txt beside it describes",
        std::string("The file is damaged, or BUILD-INFO.txt beside it is another "
                    "release's (copy the one from the zip the DLL came from). ") +
            kAdviceExtractAgain,
        details};
  }
  return DoctorStep{
      kStepReleaseDll, StepOutcome::kPassed,
      plugin.found.record.origin == HANDSHAKE_ORIGIN_ADOPTED
          ? "the release's DLL, adopted: only its handshake record differs from the release, "
            "so its line in SHA256SUMS shows BAD by design"
          : "the release's DLL, as BUILD-INFO.txt beside it describes it",
      "", details};
}

}  // namespace probe
