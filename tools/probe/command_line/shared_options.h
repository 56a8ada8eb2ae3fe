// Options that more than one command takes, each spelt and checked the same everywhere.
#ifndef TOOLS_PROBE_COMMAND_LINE_SHARED_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_SHARED_OPTIONS_H

#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace probe {

// A program profile id given on the command line; kNoProfileId: none given.
constexpr long kNoProfileId = -1;

// --plugin PATH: the run's plugin, and the DLL whose handshake the doctor reads.
CLI::Option* AddPluginPathOption(CLI::App& command, std::string& pluginPath);

// --profile-id N, 0 to 65535: the doctor's live stage and adopt.
CLI::Option* AddProfileIdOption(CLI::App& command, long& profileId, const char* help);

}  // namespace probe

#endif
