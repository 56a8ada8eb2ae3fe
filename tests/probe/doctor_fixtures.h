// Client folders that are wrong in one way each, made on first use under the build
// folder: the doctor must name what is wrong with each.
#ifndef TESTS_PROBE_DOCTOR_FIXTURES_H
#define TESTS_PROBE_DOCTOR_FIXTURES_H

#include <string>

// A copy of the simulated client whose PE header names another machine (0x14c: 32-bit
// x86; 0xaa64: ARM64).
std::string ClientForMachineFolder(unsigned machine);
// A file named NPClient64.dll that is no Windows library.
std::string NotADllClientFolder();
// NPClient.dll (the 32-bit client's name) and no NPClient64.dll.
std::string OnlyNPClientFolder();
// A copy of the simulated client in a folder so deep that the full path is 260
// characters or more.
std::string DeepClientFolder();
// A copy of the simulated client in a folder whose name holds a percent sign.
std::string PercentSignClientFolder();
// The path of a copy of the release plugin in a folder whose name holds a DEL byte
// (0x7f), which Windows allows in names.
std::string ControlBytePluginPath();

#endif
