#include "tools/probe/checks/load/client_file_step.h"

#include <cstdio>

#include "tools/probe/checks/load/image_machine.h"
#include "tools/probe/checks/load/load_words.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/existing_paths.h"

namespace probe {

namespace {

std::string HexMachine(std::uint16_t machine) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", machine);
  return text;
}

}  // namespace

DoctorStep ClientFileStep(const std::string& folder, const std::string& path) {
  constexpr char kNeeds64Bit[] =
      "The plugin runs inside a 64-bit host and needs the 64-bit client, NPClient64.dll: "
      "install a version of the tracker software that provides it, or point the value at "
      "the folder that holds it.";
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

}  // namespace probe
