// The registry key and value steps: what the plugin's registry lookup found, in words.
#ifndef TOOLS_PROBE_CHECKS_LOAD_REGISTRY_STEPS_H
#define TOOLS_PROBE_CHECKS_LOAD_REGISTRY_STEPS_H

#include "tools/probe/checks/report/doctor_step.h"
#include "tracker_client/client_loader.h"

namespace probe {

// The key step when the key was opened (a key that was not is the lookup's own step).
DoctorStep RegistryKeyOpenedStep();

// The step the lookup ended at: the key when it could not be opened, else the value.
// stage: where the load's path phase ended; any stage past the registry's own means the
// value was read, and folder is its text.
DoctorStep RegistryStep(LoadStage stage, const ClientValueFacts& facts, const char* folder);

}  // namespace probe

#endif
