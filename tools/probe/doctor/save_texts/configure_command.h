// The configure command that builds a plugin accepting a client whose texts were saved,
// as the doctor prints it under the save texts step.
#ifndef TOOLS_PROBE_DOCTOR_SAVE_TEXTS_CONFIGURE_COMMAND_H
#define TOOLS_PROBE_DOCTOR_SAVE_TEXTS_CONFIGURE_COMMAND_H

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// The two files' names, as the doctor writes them.
inline constexpr const char* kTextFileNames[] = {"signature_text1.txt", "signature_text2.txt"};

// The saved files' paths, then how to configure a build with them: under Wine with the
// files' Linux paths for scripts/build.sh, on Windows for Visual Studio. Quoted for the
// shell, or for cmd, where a path needs it.
// profileId: the one the plugin registers, shown beside the option that changes it.
std::vector<std::string> ConfigureInstructions(const std::string (&windowsPaths)[2],
                                               std::uint16_t profileId);

}  // namespace probe

#endif
