/*
 * Retraces, step by step, how the plugin finds and binds the tracker client, and explains the
 * first fault with advice. ExamineTrackerClient goes from the registry value to the folder, the
 * full path, the file and the load, and stops at the first of these that fails; once the library
 * is loaded, its signature and entry points are examined without stopping. The findings collect in
 * one vector of DoctorStep, in the order taken. RunDoctor prints them, can go on to save texts and
 * read live frames, and takes the verdict from the same vector.
 */
#include "doctor.h"

#include <algorithm>
#include <cstring>

#include "doctor_live.h"
#include "doctor_step_names.h"
#include "doctor_texts.h"
#include "image_machine.h"
#include "printable_text.h"
#include "probe_options.h"
#include "registry_type_names.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/fully_qualified_folder.h"
#include "windows_error.h"

namespace probe {

namespace {

// Said after every registry fault: the plugin reads the value once per host start.
constexpr char kRestartHost[] =
    " The plugin reads this value only when the host starts it, so a value written or "
    "changed later is seen only after the host application is restarted.";

constexpr char kRegistryKeyShown[] = "HKEY_CURRENT_USER\\";

constexpr char kStoreFullFolder[] =
    "Store in the value the full path of the folder that holds NPClient64.dll, starting with "
    "its drive (C:\\...) or, for a network share, with \\\\server.";

// The narrow loader opens no path this long (error 206, the file name is too long).
constexpr std::size_t kNarrowPathLimit = 260;

// What the plugin does without each entry point it binds, in binding order.
struct EntryPointRole {
  const char* name;
  // True turns a missing export into a failed step, false into a note that leaves the verdict
  // alone.
  bool required;
  const char* withoutIt;
};

// Adding, dropping or reordering a row here without the same change in kClientEntryPoints stops
// the build at the static_assert below.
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

// Recursive so that it can run in a constant expression, which std::strcmp cannot. The characters
// are compared before the terminator test, so texts of different length stop at the shorter one's
// end: "NP" against "NPX" compares '\0' with 'X' and gives false.
constexpr bool SameText(const char* a, const char* b) {
  return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}

// The plugin binds exactly these, in this order, and requires the same ones.
constexpr bool RolesMatchBoundEntryPoints() {
  if (sizeof kEntryPointRoles / sizeof kEntryPointRoles[0] !=
      kClientEntryPointCount - kFirstBoundEntryPoint) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof kEntryPointRoles / sizeof kEntryPointRoles[0]; ++i) {
    const ClientEntryPointRow& bound = kClientEntryPoints[kFirstBoundEntryPoint + i];
    if (!SameText(kEntryPointRoles[i].name, bound.name) ||
        kEntryPointRoles[i].required != bound.required) {
      return false;
    }
  }
  return true;
}
static_assert(RolesMatchBoundEntryPoints(), "one role for each bound entry point, in order");

// Names one byte for a finding: 0x41 gives 'A' (0x41), 0xe9 gives byte 0xe9. Zero reads as the end
// of the text, which is what a text cut short has at the point of difference. The longest results
// are 19 characters, within the 32 bytes of the buffer.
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

// Compares one answered text with the expected one. expectedSize is the sizeof of the array and
// counts the terminator, so the characters reported are one fewer. A difference equal to
// expectedSize means the texts match; a smaller one is an index into both. With "abc" expected
// (size 4) and "abcd" answered, byte 3 differs: the client has 'd' where this build expects the
// end of the text.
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

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string ValueShown(const ClientValueFacts& facts) {
  return std::string("the value \"") + kClientRegistryValue + "\" (" +
         RegistryTypeName(facts.type) + ")";
}

// The value was read: what its type and text mean to the plugin.
DoctorStep FoundValueStep(const ClientValueFacts& facts, const std::string& folder) {
  const std::string value = ValueShown(facts);
  if (folder.empty()) {
    // The size counts the bytes stored, while folder stops at the first terminator, so 6 bytes
    // that begin with a zero byte still give an empty folder.
    const std::string held = facts.size == 0   ? "it holds no bytes"
                             : facts.size == 1 ? "it holds only a terminator"
                                               : "its " + std::to_string(facts.size) +
                                                     " bytes start with a terminator";
    return {kStepRegistryValue, StepOutcome::kFailed, value + " is empty: " + held,
            kStoreFullFolder + std::string(kRestartHost)};
  }
  // Only REG_EXPAND_SZ with a percent sign fails, since %ProgramFiles%\Client would be taken
  // literally. The same type without one passes, and a percent sign under REG_SZ is let through,
  // as it may be part of a real folder name.
  if (facts.type == REG_EXPAND_SZ && folder.find('%') != std::string::npos) {
    return {kStepRegistryValue, StepOutcome::kFailed,
            value + " holds " + Quoted(folder) +
                ", but the plugin does not expand variables: it takes the text as it stands",
            "Store the folder with its variables expanded (in a command prompt, \"echo " +
                folder + "\" shows it), as a string value (REG_SZ)." + kRestartHost};
  }
  const std::string typeRead = facts.type == REG_SZ || facts.type == REG_EXPAND_SZ
                                   ? ""
                                   : "; the plugin ignores the type and reads the bytes as text";
  return {kStepRegistryValue, StepOutcome::kPassed,
          value + " holds " + std::to_string(facts.size) + " bytes: the folder " +
              Quoted(folder) + typeRead,
          ""};
}

// Turns the outcome of LocateClientFolder into one step. A key that did not open is reported as
// kStepRegistryKey; the other outcomes concern the value, because ExamineTrackerClient has by then
// recorded the key as opened. folder is read only for kFound.
DoctorStep RegistryStep(LocateOutcome outcome, const ClientValueFacts& facts,
                        const char* folder) {
  const std::string key = std::string(kRegistryKeyShown) + kClientRegistryKey;
  const std::string value = ValueShown(facts);
  const std::string shownSize = std::to_string(facts.size) + " bytes";
  switch (outcome) {
    case LocateOutcome::kFound:
      return FoundValueStep(facts, folder);
    case LocateOutcome::kKeyNotOpened:
      return {kStepRegistryKey, StepOutcome::kFailed,
              "the key " + key + " does not exist or cannot be read",
              std::string("Install the TrackIR software, which creates it, or create the key "
                          "with a string value \"") +
                  kClientRegistryValue + "\" holding the folder of NPClient64.dll." +
                  kRestartHost};
    case LocateOutcome::kSizeQueryFailed:
      return {kStepRegistryValue, StepOutcome::kFailed,
              std::string("the key has no value \"") + kClientRegistryValue + "\"",
              std::string("Add the string value \"") + kClientRegistryValue + "\" to " + key +
                  ", holding the folder of NPClient64.dll." + kRestartHost};
    case LocateOutcome::kValueTooLarge:
      return {kStepRegistryValue, StepOutcome::kFailed,
              value + " holds " + shownSize + "; the plugin reads only values of fewer than " +
                  std::to_string(kClientPathCapacity) + " bytes",
              "Store a shorter folder path in the value (move the client to a shorter folder "
              "if need be)." +
                  std::string(kRestartHost)};
    case LocateOutcome::kValueNotRead:
      return {kStepRegistryValue, StepOutcome::kFailed,
              value + " reported " + shownSize + " but could not be read (it may have changed "
              "while being read)",
              std::string("Run the doctor again; if this persists, write the value anew.") +
                  kRestartHost};
  }
  return {};
}

std::string Backslashed(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// The plugin refuses any folder that is not fully qualified, since Windows would look for
// the library elsewhere than the value says.
DoctorStep FolderStep(const std::string& folder) {
  if (IsFullyQualifiedFolder(folder.c_str())) {
    return {kStepFolder, StepOutcome::kPassed, "fully qualified: the plugin uses it as it stands",
            ""};
  }
  // Must come before the single-separator case, which //server/share would also match and which
  // would suggest a Z: path for a network share. Here the advice turns it into \\server\share. For
  // a one-character folder, folder[1] is the string's terminating null, so the index is valid.
  if (IsPathSeparator(folder[0]) && IsPathSeparator(folder[1])) {
    return {kStepFolder, StepOutcome::kFailed,
            Quoted(folder) + " starts with two separators that are not both backslashes, so "
            "the plugin does not take it for a network share and refuses it",
            "For a network share, store it with backslashes: " + Quoted(Backslashed(folder)) +
                "." + kRestartHost};
  }
  // One leading separator leaves the drive open. A folder such as /opt/client is quoted as it
  // stands and offered as Z:\opt\client for Wine.
  if (IsPathSeparator(folder[0])) {
    return {kStepFolder, StepOutcome::kFailed,
            Quoted(folder) + " names no drive: Windows would take it on the current drive, "
            "whichever that is for the host, so the plugin refuses it",
            "Store the folder with its drive letter (C:\\...). Under Wine, a Linux folder "
            "takes the Z:\\ form: store " + Quoted("Z:" + Backslashed(folder)) + "." +
                kRestartHost};
  }
  // C:client has a drive but no separator after it, so it depends on that drive's working folder;
  // a plain name such as client is searched for in several places.
  const std::string where = IsDriveLetter(folder[0]) && folder[1] == ':'
                                ? "from the working folder Windows keeps for that drive"
                                : "from the host's program folder, the working folder and the "
                                  "PATH folders";
  return {kStepFolder, StepOutcome::kFailed,
          Quoted(folder) + " is not fully qualified: Windows would look for it " + where +
              ", so the plugin refuses it",
          kStoreFullFolder + std::string(kRestartHost)};
}

// Appends the client's file name to the folder in path, as the plugin does.
DoctorStep FullPathStep(char* path) {
  // The file name is appended in place, so after this step the caller's buffer holds the whole
  // path that ClientFileStep and LoadLibraryA receive.
  if (!AppendClientFileName(path, kClientPathCapacity)) {
    return {kStepFullPath, StepOutcome::kFailed,
            "the folder and \"" + std::string(kClientFileName + 1) +
                "\" do not fit the plugin's " + std::to_string(kClientPathCapacity) +
                "-byte path",
            std::string("Move the client to a folder with a shorter path and store that in "
                        "the value.") +
                kRestartHost};
  }
  const std::size_t length = std::strlen(path);
  // Fitting the plugin's buffer is not enough. A length of 259 passes and 260 fails, which is why
  // the advice names kNarrowPathLimit - 1 as the most.
  if (length >= kNarrowPathLimit) {
    return {kStepFullPath, StepOutcome::kFailed,
            Quoted(path) + " is " + std::to_string(length) +
                " characters long; the narrow loader the plugin uses opens no path of " +
                std::to_string(kNarrowPathLimit) + " characters or more (error 206)",
            "Move the client to a folder whose path, with \\NPClient64.dll after it, is at most " +
                std::to_string(kNarrowPathLimit - 1) +
                " characters long, and store that folder in the value." + kRestartHost};
  }
  return {kStepFullPath, StepOutcome::kPassed, path, ""};
}

// Pads to four digits: 0x1c4 gives 0x01c4. A 16-bit value never needs more, so the text takes 7
// bytes with its terminator and fits the 8.
std::string HexMachine(std::uint16_t machine) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", machine);
  return text;
}

// What is at the path, before Windows is asked to load it.
DoctorStep ClientFileStep(const std::string& folder, const std::string& path) {
  constexpr char kNeeds64Bit[] =
      "The plugin runs inside a 64-bit host and needs the 64-bit client, NPClient64.dll: "
      "install a version of the tracker software that provides it, or point the value at "
      "the folder that holds it.";
  // A missing file is sorted into three findings: a folder with only the 32-bit client, a folder
  // with neither file, and no folder at all. Of these, only the first gets the advice about a
  // 64-bit client.
  if (!FileExists(path)) {
    if (FileExists(folder + "\\NPClient.dll")) {
      return {kStepClientFile, StepOutcome::kFailed,
              "the folder holds NPClient.dll, the 32-bit client, but no NPClient64.dll",
              kNeeds64Bit + std::string(kRestartHost)};
    }
    return {kStepClientFile, StepOutcome::kFailed,
            FolderExists(folder) ? "there is no file at that path"
                                 : "there is no folder " + Quoted(folder),
            std::string("The folder in the registry value must hold the 64-bit "
                        "NPClient64.dll: reinstall the TrackIR software or correct the value.") +
                kRestartHost};
  }
  const ImageMachine image = ReadImageMachine(path);
  switch (image.kind) {
    // A note, not a failure: the walk goes on, and LoadLibraryA decides whether the file can be
    // used.
    case ImageMachine::Kind::kUnreadable:
      return {kStepClientFile, StepOutcome::kNote, "exists, but could not be read here", ""};
    case ImageMachine::Kind::kNotAnImage:
      return {kStepClientFile, StepOutcome::kFailed, "not a Windows DLL: the file has no PE header",
              "This NPClient64.dll is not a library at all (a damaged or partial copy, "
              "perhaps): reinstall the tracker software, or correct the value." +
                  std::string(kRestartHost)};
    case ImageMachine::Kind::kImage:
      break;
  }
  if (image.machine == kMachineX64) {
    return {kStepClientFile, StepOutcome::kPassed, "a 64-bit x64 DLL", ""};
  }
  return {kStepClientFile, StepOutcome::kFailed,
          (image.machine == kMachineX86 ? std::string("a 32-bit library")
                                        : "a library for another processor, not x64") +
              " (machine " + HexMachine(image.machine) +
              "): the plugin, built for 64-bit x64, cannot load it",
          kNeeds64Bit + std::string(kRestartHost)};
}

// Adds exactly one step per role, in table order, and does not stop at a missing one, so a single
// run shows every gap. The functions are only looked up, not called.
void ExamineEntryPoints(HMODULE client, std::vector<DoctorStep>& steps) {
  for (const EntryPointRole& role : kEntryPointRoles) {
    if (GetProcAddress(client, role.name) != nullptr) {
      steps.push_back({role.name, StepOutcome::kPassed, "exported", ""});
    } else if (role.required) {
      steps.push_back({role.name, StepOutcome::kFailed,
                       std::string("missing: without it ") + role.withoutIt,
                       kAdviceMissingEntryPoint});
    } else {
      steps.push_back({role.name, StepOutcome::kNote,
                       std::string("missing, which the plugin allows: ") + role.withoutIt, ""});
    }
  }
}

// If ReadClientSignature fails there are no texts to compare, so the two signature text steps are
// left out instead of being reported as failed.
void ExamineLoadedClient(HMODULE client, std::vector<DoctorStep>& steps) {
  ClientSignature signature;
  if (!ReadClientSignature(client, signature)) {
    steps.push_back({kStepGetSignature, StepOutcome::kFailed,
                     "missing: without it the client cannot be verified, so the plugin "
                     "refuses it",
                     "This NPClient64.dll is not the tracker vendor's client: install the "
                     "TrackIR software, or point the registry value at its folder."});
  } else {
    // This step passes as soon as the client has answered, even if the texts turn out different;
    // SignatureAnswered relies on that.
    steps.push_back({kStepGetSignature, StepOutcome::kPassed, "exported, and answered", ""});
    steps.push_back(CompareSignatureText(kStepSignatureText1, signature.text1,
                                         kExpectedSignatureText1,
                                         sizeof kExpectedSignatureText1));
    steps.push_back(CompareSignatureText(kStepSignatureText2, signature.text2,
                                         kExpectedSignatureText2,
                                         sizeof kExpectedSignatureText2));
  }
  // Looked at even after a failed handshake: it tells whether more is wrong.
  ExamineEntryPoints(client, steps);
}

// Each label is four characters wide, "ok" being padded with two spaces, so that the step names
// line up.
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
  // Each static step ends the walk when it fails: the later ones need its result.
  const auto failed = [&steps](DoctorStep step) {
    steps.push_back(std::move(step));
    return steps.back().outcome == StepOutcome::kFailed;
  };
  char path[kClientPathCapacity] = {};
  ClientValueFacts facts;
  const LocateOutcome located = LocateClientFolder(path, kClientPathCapacity, facts);
  // For any outcome but kKeyNotOpened, RegistryStep reports on the value alone, so the key gets
  // exactly one step either way.
  if (located != LocateOutcome::kKeyNotOpened) {
    steps.push_back({kStepRegistryKey, StepOutcome::kPassed,
                     std::string(kRegistryKeyShown) + kClientRegistryKey + " opened", ""});
  }
  // Copied now because FullPathStep appends the file name to path, while FolderStep and
  // ClientFileStep need the folder alone.
  const std::string folder = path;
  // The || operators run the steps from left to right and skip the rest after a failure. The order
  // matters: FolderStep needs the non-empty folder that RegistryStep ensures, and ClientFileStep
  // needs path as FullPathStep completed it.
  if (failed(RegistryStep(located, facts, path)) || failed(FolderStep(folder)) ||
      failed(FullPathStep(path)) || failed(ClientFileStep(folder, path))) {
    return steps;
  }

  // Loading runs the client's own start-up code inside the probe, which the steps before this one
  // avoid.
  const HMODULE client = LoadLibraryA(path);
  if (client == nullptr) {
    steps.push_back({kStepLoad, StepOutcome::kFailed,
                     "Windows could not load it (" + DescribeWindowsError(GetLastError()) + ")",
                     std::string("The file is a 64-bit DLL, yet Windows refused it; a library it "
                                 "needs may be missing: reinstall the TrackIR software.") +
                         kRestartHost});
    return steps;
  }
  steps.push_back({kStepLoad, StepOutcome::kPassed, "loaded", ""});
  ExamineLoadedClient(client, steps);
  // Comes last, since the signature call and the export lookups need the module in memory.
  FreeLibrary(client);
  return steps;
}

// Prints one line for the step, then its details indented below. The advice is left to
// PrintDoctorVerdict, which gives it only for the first failure. Names are padded to 28
// characters; a longer one pushes the finding to the right instead of being cut.
void PrintDoctorStep(const DoctorStep& step, std::FILE* out) {
  // What a step found may quote the registry value, a client's text or a system message.
  std::fprintf(out, "  %s  %-28s %s\n", OutcomeLabel(step.outcome),
               PrintableText(step.name).c_str(), PrintableText(step.finding).c_str());
  for (const std::string& detail : step.details) {
    std::fprintf(out, "        %s\n", PrintableText(detail).c_str());
  }
}

namespace {

// Returns nullptr when no step is wanted. The pointer goes into the vector, so it is valid only
// until the next push_back; the callers use it before adding steps.
const DoctorStep* FirstStep(const std::vector<DoctorStep>& steps,
                            bool (*wanted)(const DoctorStep& step)) {
  const auto found = std::find_if(steps.begin(), steps.end(), wanted);
  return found == steps.end() ? nullptr : &*found;
}

bool Failed(const DoctorStep& step) { return step.outcome == StepOutcome::kFailed; }

// Asks only whether the client answered, not whether its texts matched. The advice for a mismatch
// is to save the client's texts, so a failed comparison must not prevent that.
bool SignatureAnswered(const DoctorStep& step) {
  return step.name == kStepGetSignature && step.outcome == StepOutcome::kPassed;
}

// The verdict on every step taken; whenPassed completes "Verdict: every step passed."
// when none failed. Returns the exit status.
int PrintDoctorVerdict(const std::vector<DoctorStep>& steps, const std::string& whenPassed,
                       std::FILE* out) {
  // Notes are not failures, so a client that lacks only NP_StopCursor still gets "every step
  // passed" and kExitSuccess. With several failures, the earliest in the vector is the one
  // explained.
  const DoctorStep* firstFailure = FirstStep(steps, Failed);
  if (firstFailure == nullptr) {
    std::fprintf(out, "Verdict: every step passed. %s\n", whenPassed.c_str());
    return kExitSuccess;
  }
  std::fprintf(out, "Verdict: failed at \"%s\": %s.\n%s\n",
               PrintableText(firstFailure->name).c_str(),
               PrintableText(firstFailure->finding).c_str(),
               PrintableText(firstFailure->advice).c_str());
  return kExitDoctorFoundFault;
}

}  // namespace

int RunDoctor(const ProbeOptions& options, std::FILE* out) {
  std::vector<DoctorStep> steps = ExamineTrackerClient();
  std::fprintf(out, "Tracker client, as the plugin finds it when the host starts it:\n");
  for (const DoctorStep& step : steps) PrintDoctorStep(step, out);

  if (!options.saveTextsFolder.empty()) {
    // The result joins the vector before anyFailed is computed, so a save reported as failed also
    // skips the live stage and can become the verdict.
    steps.push_back(SaveClientTexts(options.saveTextsFolder,
                                    FirstStep(steps, SignatureAnswered) != nullptr));
    PrintDoctorStep(steps.back(), out);
  }

  std::string whenPassed =
      "When the host starts the plugin, it will find, verify and bind this client.";
  const bool anyFailed = FirstStep(steps, Failed) != nullptr;
  // Tracking is started only on a client the plugin would take.
  if (!anyFailed && options.sampleSeconds > 0.0) {
    // steps is handed on as well, so a failure the live stage records there reaches the verdict;
    // the text it returns is printed only if nothing failed.
    whenPassed += " " + ExamineLiveFrames(options.sampleSeconds, steps, out);
  } else if (!anyFailed) {
    whenPassed += " Live frames were not read (--sample-seconds 0).";
  }
  return PrintDoctorVerdict(steps, whenPassed, out);
}

}  // namespace probe
