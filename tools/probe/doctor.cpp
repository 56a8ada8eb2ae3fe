#include "doctor.h"

#include <algorithm>
#include <cstring>

#include "doctor_live.h"
#include "doctor_step_names.h"
#include "doctor_texts.h"
#include "probe_options.h"
#include "tracker_client/client_loader.h"
#include "windows_error.h"

namespace probe {

namespace {

// Said after every registry fault: the plugin reads the value once per host start.
constexpr char kRestartHost[] =
    " The plugin reads this value only when the host starts it, so a value written or "
    "changed later is seen only after the host application is restarted.";

constexpr char kRegistryKeyShown[] = "HKEY_CURRENT_USER\\";

// What the plugin does without each entry point it binds, in binding order.
struct EntryPointRole {
  const char* name;
  bool required;
  const char* withoutIt;
};

constexpr EntryPointRole kEntryPointRoles[] = {
    {"NP_RegisterWindowHandle", true, "tracking never starts"},
    {"NP_UnregisterWindowHandle", false, "the window is not unregistered when the host stops"},
    {"NP_RegisterProgramProfileID", true, "tracking never starts"},
    {"NP_QueryVersion", false, "the version is not asked for (the plugin does not use it)"},
    {"NP_RequestData", true, "tracking never starts"},
    {"NP_GetData", true, "no head pose is ever read"},
    {"NP_StopCursor", false, "the tracker's mouse-cursor control is not switched off"},
    {"NP_StartDataTransmission", true, "tracking never starts"},
    {"NP_StopDataTransmission", false, "data transmission is not stopped when the host stops"},
};

// The plugin binds exactly these, in this order.
#define DOCTOR_ENTRY_POINT_NAME(name, type) #name,
constexpr const char* kBoundEntryPointNames[] = {
    CLIENT_ENTRY_POINT_LIST(DOCTOR_ENTRY_POINT_NAME)};
#undef DOCTOR_ENTRY_POINT_NAME

constexpr bool SameText(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}

constexpr bool RolesMatchBoundEntryPoints() {
  if (sizeof kEntryPointRoles / sizeof kEntryPointRoles[0] !=
      sizeof kBoundEntryPointNames / sizeof kBoundEntryPointNames[0]) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof kEntryPointRoles / sizeof kEntryPointRoles[0]; ++i) {
    if (!SameText(kEntryPointRoles[i].name, kBoundEntryPointNames[i])) return false;
  }
  return true;
}
static_assert(RolesMatchBoundEntryPoints(), "one role for each bound entry point, in order");

std::string DescribeByte(unsigned char byte) {
  char text[32];
  if (byte == 0) {
    std::snprintf(text, sizeof text, "the end of the text");
  } else if (byte == '\n') {
    std::snprintf(text, sizeof text, "a line break (0x0a)");
  } else if (byte >= 0x20 && byte < 0x7f) {
    std::snprintf(text, sizeof text, "'%c' (0x%02x)", byte, byte);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02x", byte);
  }
  return text;
}

DoctorStep CompareSignatureText(const char* name, const char* field,
                                const unsigned char* expected, std::size_t expectedSize) {
  const std::size_t difference = FirstSignatureDifference(field, expected, expectedSize);
  const std::size_t textLength = expectedSize - 1;
  if (difference == expectedSize) {
    return {name, StepOutcome::kPassed,
            "matches the " + std::to_string(textLength) + " characters this build expects", ""};
  }
  return {name, StepOutcome::kFailed,
          "differs from byte " + std::to_string(difference) + " on: the client has " +
              DescribeByte(static_cast<unsigned char>(field[difference])) +
              " where this build expects " + DescribeByte(expected[difference]),
          "The client answers the handshake with other texts than the ones this build was "
          "configured with, so the plugin refuses it. Either this NPClient64.dll is not the "
          "tracker vendor's client, or the plugin was built with other texts "
          "(CLIENT_SIGNATURE_TEXT1_FILE, CLIENT_SIGNATURE_TEXT2_FILE): rebuild it with the "
          "texts the client gives, which trackir-probe doctor --save-texts DIR saves."};
}

DoctorStep RegistryStep(LocateOutcome outcome, DWORD valueSize, const char* folder) {
  const std::string key = std::string(kRegistryKeyShown) + kClientRegistryKey;
  const std::string value = std::string("the value \"") + kClientRegistryValue + "\"";
  const std::string shownSize = std::to_string(valueSize) + " bytes";
  switch (outcome) {
    case LocateOutcome::kFound:
      return {"registry value", StepOutcome::kPassed,
              value + " holds " + shownSize + ": the folder '" + folder + "'", ""};
    case LocateOutcome::kKeyNotOpened:
      return {"registry key", StepOutcome::kFailed,
              "the key " + key + " does not exist or cannot be read",
              std::string("Install the TrackIR software, which creates it, or create the key "
                          "with a string value \"") +
                  kClientRegistryValue + "\" holding the folder of NPClient64.dll." +
                  kRestartHost};
    case LocateOutcome::kSizeQueryFailed:
      return {"registry value", StepOutcome::kFailed,
              std::string("the key has no value \"") + kClientRegistryValue + "\"",
              std::string("Add the string value \"") + kClientRegistryValue + "\" to " + key +
                  ", holding the folder of NPClient64.dll." + kRestartHost};
    case LocateOutcome::kValueTooLarge:
      return {"registry value", StepOutcome::kFailed,
              value + " holds " + shownSize + "; the plugin reads only values of fewer than " +
                  std::to_string(kClientPathCapacity) + " bytes",
              "Store a shorter folder path in the value (move the client to a shorter folder "
              "if need be)." +
                  std::string(kRestartHost)};
    case LocateOutcome::kValueNotRead:
      return {"registry value", StepOutcome::kFailed,
              value + " reported " + shownSize + " but could not be read (it may have changed "
              "while being read)",
              std::string("Run the doctor again; if this persists, write the value anew.") +
                  kRestartHost};
  }
  return {};
}

void ExamineEntryPoints(HMODULE client, std::vector<DoctorStep>& steps) {
  for (const EntryPointRole& role : kEntryPointRoles) {
    if (GetProcAddress(client, role.name) != nullptr) {
      steps.push_back({role.name, StepOutcome::kPassed, "exported", ""});
    } else if (role.required) {
      steps.push_back({role.name, StepOutcome::kFailed,
                       std::string("missing: without it ") + role.withoutIt,
                       "This NPClient64.dll lacks an entry point the plugin needs: install the "
                       "tracker vendor's current client software."});
    } else {
      steps.push_back({role.name, StepOutcome::kNote,
                       std::string("missing, which the plugin allows: ") + role.withoutIt, ""});
    }
  }
}

void ExamineLoadedClient(HMODULE client, std::vector<DoctorStep>& steps) {
  ClientSignature signature;
  if (!ReadClientSignature(client, signature)) {
    steps.push_back({"NP_GetSignature", StepOutcome::kFailed,
                     "missing: without it the client cannot be verified, so the plugin "
                     "refuses it",
                     "This NPClient64.dll is not the tracker vendor's client: install the "
                     "TrackIR software, or point the registry value at its folder."});
  } else {
    steps.push_back({"NP_GetSignature", StepOutcome::kPassed, "exported, and answered", ""});
    steps.push_back(CompareSignatureText("signature text 1", signature.text1,
                                         kExpectedSignatureText1,
                                         sizeof kExpectedSignatureText1));
    steps.push_back(CompareSignatureText("signature text 2", signature.text2,
                                         kExpectedSignatureText2,
                                         sizeof kExpectedSignatureText2));
  }
  // Looked at even after a failed handshake: it tells whether more is wrong.
  ExamineEntryPoints(client, steps);
}

const char* OutcomeLabel(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::kPassed:
      return "ok  ";
    case StepOutcome::kNote:
      return "note";
    case StepOutcome::kFailed:
      return "FAIL";
  }
  return "";
}

}  // namespace

std::vector<DoctorStep> ExamineTrackerClient() {
  std::vector<DoctorStep> steps;
  char path[kClientPathCapacity] = {};
  DWORD valueSize = 0;
  const LocateOutcome located = LocateClientFolder(path, kClientPathCapacity, valueSize);
  if (located != LocateOutcome::kKeyNotOpened) {
    steps.push_back({"registry key", StepOutcome::kPassed,
                     std::string(kRegistryKeyShown) + kClientRegistryKey + " opened", ""});
  }
  steps.push_back(RegistryStep(located, valueSize, path));
  if (located != LocateOutcome::kFound) return steps;

  if (!AppendClientFileName(path, kClientPathCapacity)) {
    steps.push_back({"full path", StepOutcome::kFailed,
                     "the folder and \"" + std::string(kClientFileName + 1) +
                         "\" do not fit the plugin's " + std::to_string(kClientPathCapacity) +
                         "-byte path",
                     std::string("Move the client to a folder with a shorter path and store "
                                 "that in the value.") +
                         kRestartHost});
    return steps;
  }
  steps.push_back({"full path", StepOutcome::kPassed, path, ""});

  const HMODULE client = LoadLibraryA(path);
  if (client == nullptr) {
    const DWORD error = GetLastError();
    steps.push_back({"load", StepOutcome::kFailed,
                     FileExists(path) ? "the file exists but Windows could not load it (" +
                                            DescribeWindowsError(error) + ")"
                                      : std::string("there is no file at that path"),
                     std::string("The folder in the registry value must hold the 64-bit "
                                 "NPClient64.dll: reinstall the TrackIR software or correct "
                                 "the value.") +
                         kRestartHost});
    return steps;
  }
  steps.push_back({"load", StepOutcome::kPassed, "loaded", ""});
  ExamineLoadedClient(client, steps);
  FreeLibrary(client);
  return steps;
}

void PrintDoctorStep(const DoctorStep& step, std::FILE* out) {
  std::fprintf(out, "  %s  %-28s %s\n", OutcomeLabel(step.outcome), step.name.c_str(),
               step.finding.c_str());
  for (const std::string& detail : step.details) std::fprintf(out, "        %s\n", detail.c_str());
}

namespace {

const DoctorStep* FirstStep(const std::vector<DoctorStep>& steps,
                            bool (*wanted)(const DoctorStep& step)) {
  const auto found = std::find_if(steps.begin(), steps.end(), wanted);
  return found == steps.end() ? nullptr : &*found;
}

bool Failed(const DoctorStep& step) { return step.outcome == StepOutcome::kFailed; }

bool SignatureAnswered(const DoctorStep& step) {
  return step.name == kStepGetSignature && step.outcome == StepOutcome::kPassed;
}

// The verdict on every step taken; whenPassed completes "Verdict: every step passed."
// when none failed. Returns the exit status.
int PrintDoctorVerdict(const std::vector<DoctorStep>& steps, const std::string& whenPassed,
                       std::FILE* out) {
  const DoctorStep* firstFailure = FirstStep(steps, Failed);
  if (firstFailure == nullptr) {
    std::fprintf(out, "Verdict: every step passed. %s\n", whenPassed.c_str());
    return kExitSuccess;
  }
  std::fprintf(out, "Verdict: failed at \"%s\": %s.\n%s\n", firstFailure->name.c_str(),
               firstFailure->finding.c_str(), firstFailure->advice.c_str());
  return kExitDoctorFoundFault;
}

}  // namespace

int RunDoctor(const ProbeOptions& options, std::FILE* out) {
  std::vector<DoctorStep> steps = ExamineTrackerClient();
  std::fprintf(out, "Tracker client, as the plugin finds it when the host starts it:\n");
  for (const DoctorStep& step : steps) PrintDoctorStep(step, out);

  if (!options.saveTextsFolder.empty()) {
    steps.push_back(SaveClientTexts(options.saveTextsFolder,
                                    FirstStep(steps, SignatureAnswered) != nullptr));
    PrintDoctorStep(steps.back(), out);
  }

  std::string whenPassed =
      "When the host starts the plugin, it will find, verify and bind this client.";
  const bool anyFailed = FirstStep(steps, Failed) != nullptr;
  // Tracking is started only on a client the plugin would take.
  if (!anyFailed && options.sampleSeconds > 0.0) {
    whenPassed += " " + ExamineLiveFrames(options.sampleSeconds, steps, out);
  } else if (!anyFailed) {
    whenPassed += " Live frames were not read (--sample-seconds 0).";
  }
  return PrintDoctorVerdict(steps, whenPassed, out);
}

}  // namespace probe
