// The folder and full path steps: whether the plugin takes the folder the registry
// names, as stored, and whether the client's path it makes from it can be opened.
#ifndef TOOLS_PROBE_CHECKS_LOAD_FOLDER_STEPS_H
#define TOOLS_PROBE_CHECKS_LOAD_FOLDER_STEPS_H

#include <string>

#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

// Fails a folder whose stored (wide) form the plugin's narrow reading changes, a
// character the code page lacks becoming '?' or a look-alike ('．' becoming '.'), showing
// both forms and each change. The plugin refuses any folder that is not fully qualified,
// since Windows would look for the library elsewhere than the value says. folder: the
// plugin's narrow text.
DoctorStep FolderStep(const std::string& folder);

// The client's path the plugin made from the folder: fits is false when the folder and
// the file name did not fit the plugin's path buffer.
DoctorStep FullPathStep(bool fits, const std::string& path);

}  // namespace probe

#endif
