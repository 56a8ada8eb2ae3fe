#include "tools/probe/checks/load/folder_steps.h"

#include "tools/probe/checks/load/load_words.h"
#include "tools/probe/checks/load/registry_value_forms.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/fully_qualified_folder.h"

namespace probe {

namespace {

// The narrow loader opens no path this long (error 206, the file name is too long).
constexpr std::size_t kNarrowPathLimit = 260;

std::string Backslashed(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// The stored folder has characters the plugin's narrow reading changes.
DoctorStep ChangedFolderStep(const ValueForms& forms) {
  return {kStepFolder, StepOutcome::kFailed,
          "the value holds " + Quoted(forms.stored) + ", but the plugin reads it through code page " +
              std::to_string(forms.codePage) + " as " + Quoted(forms.asPlugin) +
              ", a folder other than the stored one",
          "The plugin reads the value in the system's code page, which cannot carry every "
          "character of this folder's name. Move the client to a folder whose path the code "
          "page can carry (plain ASCII letters, digits and punctuation always can), and store "
          "that folder in the value." +
              std::string(kRestartHost),
          forms.changes};
}

}  // namespace

DoctorStep FolderStep(const std::string& folder) {
  const ValueForms forms = CompareValueForms(folder);
  if (forms.differ) return ChangedFolderStep(forms);
  if (IsFullyQualifiedFolder(folder.c_str())) {
    return {kStepFolder, StepOutcome::kPassed, "fully qualified: the plugin uses it as it stands",
            ""};
  }
  if (IsPathSeparator(folder[0]) && IsPathSeparator(folder[1])) {
    return {kStepFolder, StepOutcome::kFailed,
            Quoted(folder) +
                " starts with two separators that are not both backslashes, so "
                "the plugin does not take it for a network share and refuses it",
            "For a network share, store it with backslashes: " + Quoted(Backslashed(folder)) + "." +
                kRestartHost};
  }
  if (IsPathSeparator(folder[0])) {
    return {kStepFolder, StepOutcome::kFailed,
            Quoted(folder) +
                " names no drive: Windows would take it on the current drive, "
                "whichever that is for the host, so the plugin refuses it",
            "Store the folder with its drive letter (C:\\...). Under Wine, a Linux folder "
            "takes the Z:\\ form: store " +
                Quoted("Z:" + Backslashed(folder)) + "." + kRestartHost};
  }
  const std::string where = IsDriveLetter(folder[0]) && folder[1] == ':'
                                ? "from the working folder Windows keeps for that drive"
                                : "from the host's program folder, the working folder and the "
                                  "PATH folders";
  return {kStepFolder, StepOutcome::kFailed,
          Quoted(folder) + " is not fully qualified: Windows would look for it " + where +
              ", so the plugin refuses it",
          kStoreFullFolder + std::string(kRestartHost)};
}

DoctorStep FullPathStep(bool fits, const std::string& path) {
  if (!fits) {
    return {kStepFullPath, StepOutcome::kFailed,
            "the folder and \"" + std::string(kClientFileName + 1) + "\" do not fit the plugin's " +
                std::to_string(kClientPathCapacity) + "-byte path",
            std::string("Move the client to a folder with a shorter path and store that in "
                        "the value.") +
                kRestartHost};
  }
  const std::size_t length = path.size();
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

}  // namespace probe
