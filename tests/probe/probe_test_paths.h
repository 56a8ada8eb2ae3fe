// Where the built files are, in the form the Windows programs under test take them.
// The build gives each as a compile definition.
#ifndef TESTS_PROBE_PROBE_TEST_PATHS_H
#define TESTS_PROBE_PROBE_TEST_PATHS_H

#include <string>

inline std::string ProbeProgram() { return PROBE_TEST_PROBE_PROGRAM; }
inline std::string ReleasePlugin() { return PROBE_TEST_RELEASE_PLUGIN; }
// A simulated client variant's folder ("full", "without_NP_GetData", ...).
inline std::string SimClientFolder(const std::string& variant) {
  return std::string(PROBE_TEST_SIM_CLIENT_ROOT) + "\\" + variant;
}
// A stand-in plugin DLL answering another type or version ("type4", "version2"), or
// giving no object ("null_object").
inline std::string FakePlugin(const std::string& kind) {
  return std::string(PROBE_TEST_FAKE_PLUGIN_FOLDER) + "\\fake_plugin_" + kind + ".dll";
}
// A file that exists but is no DLL.
inline std::string NotADll() { return PROBE_TEST_NOT_A_DLL; }
// The project's version, as the probe reports it.
inline std::string ProjectVersion() { return PROBE_TEST_VERSION; }

#endif
