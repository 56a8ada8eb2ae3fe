#include "tools/probe/checks/plugin_record/plugin_handshake.h"

#include <cstdio>
#include <utility>

#include "tools/handshake/sha256.h"
#include "tools/probe/checks/report/shared_advice.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/whole_file.h"

namespace probe {

namespace {

constexpr char kBesideThePlugin[] =
    "Run the trackir-probe.exe that lies beside the TrackIRPlugin.dll the host loads (the "
    "doctor also takes --plugin PATH).";

DoctorStep Refused(const std::string& finding, const std::string& advice) {
  return {kStepHandshakeRecord, StepOutcome::kFailed, finding, advice};
}

}  // namespace

std::string OriginWords(unsigned char origin) {
  switch (origin) {
    case HANDSHAKE_ORIGIN_OWN:
      return "the project's own (only its simulated client answers it)";
    case HANDSHAKE_ORIGIN_CONFIGURED:
      return "configured when the DLL was built";
    case HANDSHAKE_ORIGIN_ADOPTED:
      return "adopted from an installed client";
    default:
      return "unknown";
  }
}

std::string ProfileIdWords(std::uint16_t profileId) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(profileId));
  return std::to_string(profileId) + " (" + hex + ")";
}

std::string TextWords(const std::string& text) {
  return std::to_string(text.size()) + " bytes, SHA-256 " + Sha256Hex(text);
}

DoctorStep ReadPluginHandshake(const std::string& path, PluginHandshake& read) {
  read = PluginHandshake{};
  read.path = path;
  WholeFile file = ReadWholeFile(path);
  if (file.read != WholeFile::Read::kRead) {
    return Refused("'" + path + "' " + UnreadWords(file, "this plugin"),
                   file.read == WholeFile::Read::kTooLarge ? std::string(kAdviceExtractAgain)
                                                           : std::string(kBesideThePlugin));
  }
  read.image = std::move(file.bytes);
  read.found = FindHandshakeRecord(read.image);
  switch (read.found.result) {
    case RecordSearch::kFound:
      break;
    case RecordSearch::kMissing:
      return Refused("'" + path + "' is not this plugin: it holds no handshake record",
                     std::string(kBesideThePlugin) +
                         " If that is this file, it is not one this project made. " + kAdviceExtractAgain);
    case RecordSearch::kDoubled:
      return Refused("'" + path + "' holds " + std::to_string(read.found.markerCount) +
                         " handshake records, not one, so which one it expects cannot be told",
                     std::string("It is not a TrackIRPlugin.dll this project made. ") + kAdviceExtractAgain);
    case RecordSearch::kWrongVersion:
      return Refused("'" + path + "' holds a handshake record of layout version " +
                         std::to_string(read.found.layoutVersion) +
                         ", which this probe does not read",
                     "Use the trackir-probe.exe that came in the same zip as this DLL.");
    case RecordSearch::kDamaged:
      return Refused("the handshake record in '" + path +
                         "' is damaged: its check value does not match its contents",
                     std::string("The file is damaged. ") + kAdviceExtractAgain);
  }
  const HandshakeValues values = ValuesOf(read.found.record);
  return {kStepHandshakeRecord, StepOutcome::kPassed,
          "origin: " + OriginWords(values.origin) + ", profile id " +
              ProfileIdWords(values.profileId),
          "",
          {"in " + path, "expected text 1: " + TextWords(values.text1),
           "expected text 2: " + TextWords(values.text2)}};
}

}  // namespace probe
