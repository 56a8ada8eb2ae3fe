#include "tools/probe/doctor/save_texts/configure_command.h"

#include <windows.h>

#include "tools/probe/doctor/save_texts/command_quoting.h"
#include "tools/probe/shared/unicode_text.h"
#include "tracker_client/client_constants.h"

namespace probe {

namespace {

constexpr const char* kTextVariables[] = {"CLIENT_SIGNATURE_TEXT1_FILE",
                                          "CLIENT_SIGNATURE_TEXT2_FILE"};

// The path of a file as Linux names it when the doctor runs under Wine; empty on Windows.
std::string LinuxPathUnderWine(const std::string& windowsPath) {
  using UnixFileNameFn = char*(CDECL*)(const WCHAR*);
  const UnixFileNameFn unixFileName = reinterpret_cast<UnixFileNameFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return "";
  const std::wstring wide = WideFromUtf8(windowsPath);
  char* linuxPath = unixFileName(wide.c_str());
  if (linuxPath == nullptr) return "";
  const std::string result = linuxPath;
  HeapFree(GetProcessHeap(), 0, linuxPath);
  return result;
}

std::string ConfigureArguments(const std::string (&paths)[2],
                               std::string (*quote)(const std::string&)) {
  return "-D" + std::string(kTextVariables[0]) + "=" + quote(paths[0]) + " -D" + kTextVariables[1] +
         "=" + quote(paths[1]);
}

}  // namespace

std::vector<std::string> ConfigureInstructions(const std::string (&windowsPaths)[2],
                                               std::uint16_t profileId) {
  std::vector<std::string> lines = {windowsPaths[0], windowsPaths[1]};
  const std::string linuxPaths[2] = {LinuxPathUnderWine(windowsPaths[0]),
                                     LinuxPathUnderWine(windowsPaths[1])};
  lines.push_back(
      "To build a plugin that accepts this client, configure the build with these "
      "two files.");
  if (!linuxPaths[0].empty() && !linuxPaths[1].empty()) {
    lines.push_back(
        "On Linux, in the project's folder (the same two files, as Linux names "
        "them):");
    lines.push_back("  scripts/build.sh " + ConfigureArguments(linuxPaths, QuotedForShell));
  } else {
    lines.push_back("On Windows, in the project's folder (Visual Studio, x64):");
    lines.push_back(
        "  cmake -S . -B build -G \"Visual Studio 17 2022\" -A x64 "
        "-DTRACKIR_BUILD_TESTS=OFF " +
        ConfigureArguments(windowsPaths, QuotedForCmd));
    lines.push_back("Or on Linux, with the two files copied there:");
    const std::string placeholders[2] = {"/path/to/" + std::string(kTextFileNames[0]),
                                         "/path/to/" + std::string(kTextFileNames[1])};
    lines.push_back("  scripts/build.sh " + ConfigureArguments(placeholders, QuotedForShell));
  }
  lines.push_back(
      "Add -DCLIENT_PROFILE_ID=<identifier> for the host application's own program "
      "profile identifier (this plugin registers " +
      std::to_string(profileId) + ").");
  lines.push_back(
      "A plugin built so accepts any library that answers these texts, so capture "
      "them from the tracker vendor's installed client, never from another "
      "library.");
  return lines;
}

}  // namespace probe
