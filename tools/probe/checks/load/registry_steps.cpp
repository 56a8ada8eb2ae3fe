#include "tools/probe/checks/load/registry_steps.h"

#include "tools/probe/checks/load/load_words.h"
#include "tools/probe/checks/load/registry_type_names.h"
#include "tools/probe/checks/report/step_catalogue.h"

namespace probe {

namespace {

constexpr char kRegistryKeyShown[] = "HKEY_CURRENT_USER\\";

std::string ValueShown(const ClientValueFacts& facts) {
  return std::string("the value \"") + kClientRegistryValue + "\" (" +
         RegistryTypeName(facts.type) + ")";
}

// The value was read: what its type and text mean to the plugin.
DoctorStep FoundValueStep(const ClientValueFacts& facts, const std::string& folder) {
  const std::string value = ValueShown(facts);
  if (folder.empty()) {
    const std::string held =
        facts.size == 0   ? "it holds no bytes"
        : facts.size == 1 ? "it holds only a terminator"
                          : "its " + std::to_string(facts.size) + " bytes start with a terminator";
    return {kStepRegistryValue, StepOutcome::kFailed, value + " is empty: " + held,
            kStoreFullFolder + std::string(kRestartHost)};
  }
  if (facts.type == REG_EXPAND_SZ && folder.find('%') != std::string::npos) {
    return {kStepRegistryValue, StepOutcome::kFailed,
            value + " holds " + Quoted(folder) +
                ", but the plugin does not expand variables: it takes the text as it stands",
            "Store the folder with its variables expanded (in a command prompt, \"echo " + folder +
                "\" shows it), as a string value (REG_SZ)." + kRestartHost};
  }
  const std::string typeRead = facts.type == REG_SZ || facts.type == REG_EXPAND_SZ
                                   ? ""
                                   : "; the plugin ignores the type and reads the bytes as text";
  return {kStepRegistryValue, StepOutcome::kPassed,
          value + " holds " + std::to_string(facts.size) + " bytes: the folder " + Quoted(folder) +
              typeRead,
          ""};
}

}  // namespace

DoctorStep RegistryKeyOpenedStep() {
  return {kStepRegistryKey, StepOutcome::kPassed,
          std::string(kRegistryKeyShown) + kClientRegistryKey + " opened", ""};
}

DoctorStep RegistryStep(LoadStage stage, const ClientValueFacts& facts, const char* folder) {
  const std::string key = std::string(kRegistryKeyShown) + kClientRegistryKey;
  const std::string value = ValueShown(facts);
  const std::string shownSize = std::to_string(facts.size) + " bytes";
  switch (stage) {
    case LoadStage::kKeyNotOpened:
      return {kStepRegistryKey, StepOutcome::kFailed,
              "the key " + key + " does not exist or cannot be read",
              std::string("Install the TrackIR software, which creates it, or create the key "
                          "with a string value \"") +
                  kClientRegistryValue + "\" holding the folder of NPClient64.dll." + kRestartHost};
    case LoadStage::kSizeQueryFailed:
      return {kStepRegistryValue, StepOutcome::kFailed,
              std::string("the key has no value \"") + kClientRegistryValue + "\"",
              std::string("Add the string value \"") + kClientRegistryValue + "\" to " + key +
                  ", holding the folder of NPClient64.dll." + kRestartHost};
    case LoadStage::kValueTooLarge:
      return {kStepRegistryValue, StepOutcome::kFailed,
              value + " holds " + shownSize + "; the plugin reads only values of fewer than " +
                  std::to_string(kClientPathCapacity) + " bytes",
              "Store a shorter folder path in the value (move the client to a shorter folder "
              "if need be)." +
                  std::string(kRestartHost)};
    case LoadStage::kValueNotRead:
      return {kStepRegistryValue, StepOutcome::kFailed,
              value + " reported " + shownSize +
                  " but could not be read (it may have changed "
                  "while being read)",
              std::string("Run the doctor again; if this persists, write the value anew.") +
                  kRestartHost};
    default:
      break;
  }
  return FoundValueStep(facts, folder);
}

}  // namespace probe
