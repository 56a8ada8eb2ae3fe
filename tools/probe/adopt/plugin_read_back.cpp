#include "tools/probe/adopt/plugin_read_back.h"

#include <utility>

#include "tools/handshake/handshake_image.h"
#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/whole_file.h"

namespace probe {

namespace {

// What the bytes are, by their handshake record.
std::string Described(const std::vector<unsigned char>& bytes, bool& adopted) {
  const FoundRecord found = FindHandshakeRecord(bytes);
  adopted = false;
  if (found.result != RecordSearch::kFound) return "a file that is not this plugin";
  const HandshakeValues values = ValuesOf(found.record);
  adopted = values.origin == HANDSHAKE_ORIGIN_ADOPTED;
  return std::string(adopted ? "the adopted DLL" : "a DLL not adopted") + " (origin: " +
         OriginWords(values.origin) + ", profile id " + ProfileIdWords(values.profileId) + ")";
}

}  // namespace

PluginReadBack::PluginReadBack(std::string path) : path_(std::move(path)) {
  WholeFile file = ReadWholeFile(path_);
  existed_ = file.read == WholeFile::Read::kRead;
  before_ = std::move(file.bytes);
}

bool PluginReadBack::AsItWas() const {
  const WholeFile now = ReadWholeFile(path_);
  if (now.read == WholeFile::Read::kMissing) return !existed_;
  return existed_ && now.read == WholeFile::Read::kRead && now.bytes == before_;
}

std::string PluginReadBack::NowHolds() const {
  const WholeFile now = ReadWholeFile(path_);
  const std::string name = FileName(path_);
  if (now.read == WholeFile::Read::kMissing) {
    return existed_ ? name + " is missing" : name + " was not written";
  }
  if (now.read != WholeFile::Read::kRead) return name + " " + UnreadWords(now, "this plugin");
  if (existed_ && now.bytes == before_) return name + " is as it was";
  bool adopted = false;
  return name + " now holds " + Described(now.bytes, adopted);
}

DoctorStep PluginReadBack::Step(bool adopted) const {
  const std::string name = FileName(path_);
  const WholeFile now = ReadWholeFile(path_);
  bool holdsAdopted = false;
  const std::string holds =
      now.read == WholeFile::Read::kRead ? Described(now.bytes, holdsAdopted) : "";
  const bool unchanged = now.read == WholeFile::Read::kRead ? existed_ && now.bytes == before_
                                                            : !existed_;
  if (adopted ? holdsAdopted : unchanged) {
    return {kStepReadBack, StepOutcome::kPassed,
            adopted ? name + " holds " + holds
                    : name + " is as it was" +
                          (existed_ ? ", the same " + std::to_string(before_.size()) + " bytes"
                                    : std::string(": not written")),
            "", {"read from the disk by the probe after adopt's last step: " + path_}};
  }
  return {kStepReadBack, StepOutcome::kFailed,
          (adopted ? name + " does not hold the adopted DLL: " : name + " changed: ") +
              NowHolds(),
          "Something else wrote the file while adopt ran, or the disk did not keep what was "
          "written: run trackir-probe doctor to see what the DLL expects, and extract "
          "TrackIRPlugin.dll from the release zip again if it fails."};
}

}  // namespace probe
