// The folder and full path steps: whether the plugin takes the folder the registry
// names, and whether the client's path it makes from it can be opened.
#ifndef TOOLS_PROBE_DOCTOR_LOAD_FOLDER_STEPS_H
#define TOOLS_PROBE_DOCTOR_LOAD_FOLDER_STEPS_H

#include <string>

#include "tools/probe/doctor/report/doctor_step.h"

namespace probe {

// The plugin refuses any folder that is not fully qualified, since Windows would look for
// the library elsewhere than the value says.
DoctorStep FolderStep(const std::string& folder);

// Appends the client's file name to the folder in path (kClientPathCapacity bytes), as
// the plugin does, and judges the length of the result.
DoctorStep FullPathStep(char* path);

}  // namespace probe

#endif
