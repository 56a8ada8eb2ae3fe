/*
 * Asks the client for its two signature texts, checks that both can be used, and writes each to
 * its own file, followed by instructions for building with them. The client is unloaded as soon as
 * its answer has been copied, and both texts are checked before the folder is touched, so an
 * unusable answer leaves nothing on disk. Failures come back as a failed step with advice. The
 * instructions depend on whether the program runs under Wine, where the same files can also be
 * named by their Linux paths.
 */
#include "doctor_texts.h"

#include <windows.h>

#include "doctor_step_names.h"
#include "tracker_client/client_loader.h"
#include "windows_error.h"

namespace probe {

namespace {

// Paired by index with the variables below: entry 0 belongs to text 1 and entry 1 to text 2.
// Changing the order of one array alone would swap the texts in the build.
constexpr const char* kTextFileNames[] = {"signature_text1.txt", "signature_text2.txt"};
constexpr const char* kTextVariables[] = {"CLIENT_SIGNATURE_TEXT1_FILE",
                                          "CLIENT_SIGNATURE_TEXT2_FILE"};

// For failures that come before the first file is opened; a failed write words its own step.
DoctorStep NothingWritten(const std::string& why, const std::string& advice) {
  return {kStepSaveTexts, StepOutcome::kFailed, "nothing written: " + why, advice};
}

// The path of a file as Linux names it when the doctor runs under Wine; empty on Windows.
std::string LinuxPathUnderWine(const std::string& windowsPath) {
  using UnixFileNameFn = char*(CDECL*)(const WCHAR*);
  // Wine's kernel32 exports this function and Windows' does not, so the lookup itself tells the
  // two apart. The cast goes through a plain function pointer type to avoid a compiler warning
  // about mismatched function types.
  const UnixFileNameFn unixFileName = reinterpret_cast<UnixFileNameFn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return "";
  // One wide character for each byte is enough, since a character of the ANSI code page never
  // needs more UTF-16 units than it has bytes. The extra one holds the terminator, which the
  // length of -1 makes the conversion include.
  std::wstring wide(windowsPath.size() + 1, L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, &wide[0],
                          static_cast<int>(wide.size())) == 0) {
    return "";
  }
  char* linuxPath = unixFileName(wide.c_str());
  if (linuxPath == nullptr) return "";
  // Copied first because the returned buffer belongs to the process heap and is freed on the next
  // line.
  const std::string result = linuxPath;
  HeapFree(GetProcessHeap(), 0, linuxPath);
  return result;
}

// Quoted for a POSIX shell when it holds anything but plain path characters.
std::string ForShell(const std::string& text) {
  // A list of what is harmless, not of what is special, so a character nobody thought of gets
  // quoted.
  const char* plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+=:,@%";
  if (text.find_first_not_of(plain) == std::string::npos) return text;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Forward slashes, which CMake takes on every system, and quoted for cmd when needed.
std::string ForCmd(const std::string& text) {
  std::string slashed = text;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  // The comma, semicolon and equals sign are in the list because cmd can split arguments at them.
  // C:\My Texts\a.txt comes out as "C:/My Texts/a.txt", while a path with none of these characters
  // stays bare.
  return slashed.find_first_of(" &()^%!,;=") == std::string::npos ? slashed
                                                                  : "\"" + slashed + "\"";
}

// The caller picks the quoting, ForShell or ForCmd, to suit the shell its line is meant for. Only
// the path is quoted, not the -D and the variable's name.
std::string ConfigureArguments(const std::string (&paths)[2],
                               std::string (*quote)(const std::string&)) {
  return "-D" + std::string(kTextVariables[0]) + "=" + quote(paths[0]) + " -D" +
         kTextVariables[1] + "=" + quote(paths[1]);
}

// The first two lines are the paths themselves, because the step's finding ends in "to:" and these
// lines follow it.
std::vector<std::string> BuildInstructions(const std::string (&windowsPaths)[2]) {
  std::vector<std::string> lines = {windowsPaths[0], windowsPaths[1]};
  const std::string linuxPaths[2] = {LinuxPathUnderWine(windowsPaths[0]),
                                     LinuxPathUnderWine(windowsPaths[1])};
  lines.push_back("To build a plugin that accepts this client, configure the build with these "
                  "two files.");
  // Both names are needed for a usable command, so if either cannot be translated the Windows
  // instructions are given instead.
  if (!linuxPaths[0].empty() && !linuxPaths[1].empty()) {
    lines.push_back("On Linux, in the project's folder (the same two files, as Linux names "
                    "them):");
    lines.push_back("  scripts/build.sh " + ConfigureArguments(linuxPaths, ForShell));
  } else {
    lines.push_back("On Windows, in the project's folder (Visual Studio, x64):");
    lines.push_back("  cmake -S . -B build -G \"Visual Studio 17 2022\" -A x64 "
                    "-DTRACKIR_BUILD_TESTS=OFF " +
                    ConfigureArguments(windowsPaths, ForCmd));
    lines.push_back("Or on Linux, with the two files copied there:");
    // The Linux location of the copied files is not known here, so the command shows a path for
    // the reader to replace.
    const std::string placeholders[2] = {"/path/to/" + std::string(kTextFileNames[0]),
                                         "/path/to/" + std::string(kTextFileNames[1])};
    lines.push_back("  scripts/build.sh " + ConfigureArguments(placeholders, ForShell));
  }
  lines.push_back("Add -DCLIENT_PROFILE_ID=<identifier> for the host application's own program "
                  "profile identifier (this build registers " +
                  std::to_string(kProgramProfileId) + ").");
  lines.push_back("A plugin built so accepts any library that answers these texts, so capture "
                  "them from the tracker vendor's installed client, never from another "
                  "library.");
  return lines;
}

// Replaces the file with exactly these bytes; false with the system's error code set.
bool WriteExactly(const std::string& path, const char* bytes, std::size_t length) {
  // CREATE_ALWAYS empties an existing file, so a shorter text leaves no tail of a longer one saved
  // before. The share mode of 0 keeps others from opening the file during the write.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A write that reports success but stores fewer bytes also counts as failed.
  const bool wrote = WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) &&
                     written == length;
  // Carried across CloseHandle, which may set an error code of its own, because the caller words
  // its message from GetLastError.
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(error);
  return wrote;
}

// A signature field's text as the build's configure step would take it from a file.
struct SavableText {
  bool savable;
  std::size_t length;   // bytes before the terminator
  std::string problem;  // why it cannot be saved, when it cannot
};

// Reads one 200-byte field of a signature record.
SavableText CheckSavableText(const char* field) {
  // The search stops at the field's size, since a client may fill the whole field without a
  // terminator. In a field of 200 bytes the longest text that can be saved is thus 199.
  std::size_t length = 0;
  while (length < CLIENT_SIGNATURE_TEXT_SIZE && field[length] != '\0') ++length;
  if (length == CLIENT_SIGNATURE_TEXT_SIZE) {
    return {false, length,
            "has no terminator within its " + std::to_string(CLIENT_SIGNATURE_TEXT_SIZE) +
                " bytes"};
  }
  if (length == 0) return {false, 0, "is empty, which the build's configure step refuses"};
  return {true, length, ""};
}

}  // namespace

DoctorStep SaveClientTexts(const std::string& folder, bool clientAnswered) {
  if (!clientAnswered) {
    return NothingWritten("no client answered NP_GetSignature",
                          "Mend the step that failed above, then run the doctor with "
                          "--save-texts again.");
  }
  // The plugin's own load: a client whose texts differ from this build's stays loaded.
  HMODULE client = nullptr;
  ClientEntryPoints unused = {};
  // The result is not looked at: whether client holds a module decides what follows, and the entry
  // points are not needed.
  LoadClient(kBuildHandshake, client, unused);
  ClientSignature signature = {};
  const bool answered = client != nullptr && ReadClientSignature(client, signature);
  // The texts lie in the local signature record by now, so the library can go before they are
  // checked and written.
  if (client != nullptr) FreeLibrary(client);
  if (!answered) {
    return NothingWritten("the client could not be loaded and asked a second time",
                          "Run the doctor again.");
  }

  // These point into signature, which must outlive the writes below.
  const char* fields[2] = {signature.text1, signature.text2};
  SavableText texts[2];
  std::string problems;
  for (int i = 0; i < 2; ++i) {
    texts[i] = CheckSavableText(fields[i]);
    if (!texts[i].savable) {
      // Both texts are checked before giving up, so one message can name both faults: "the
      // client's text 1 is empty, ..., and its text 2 has no terminator ...".
      problems += (problems.empty() ? "the client's text " : ", and its text ") +
                  std::to_string(i + 1) + " " + texts[i].problem;
    }
  }
  if (!problems.empty()) {
    return NothingWritten(problems,
                          "This library does not answer the handshake the way a tracker client "
                          "does, so no build can be configured to accept it: install the "
                          "tracker vendor's client software and capture its texts.");
  }

  char fullFolder[MAX_PATH];
  // Made absolute so that the commands shown later work from the project's folder, not only from
  // the current one.
  const DWORD folderLength = GetFullPathNameA(folder.c_str(), MAX_PATH, fullFolder, nullptr);
  // When the buffer is too small the function returns the size it needs, so a result of MAX_PATH
  // or more means that fullFolder was not filled. Zero means the call failed.
  if (folderLength == 0 || folderLength >= MAX_PATH) {
    return NothingWritten("the folder '" + folder + "' is not a usable path",
                          "Give --save-texts a shorter folder path.");
  }
  // Creates the last level of the path only. A file of the same name also reports
  // ERROR_ALREADY_EXISTS; that case shows up when the first text cannot be written.
  if (!CreateDirectoryA(fullFolder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return NothingWritten("the folder '" + std::string(fullFolder) + "' could not be made (" +
                              DescribeWindowsError(GetLastError()) + ")",
                          "Give --save-texts a folder that exists or whose parent does, and "
                          "that you may write to.");
  }
  std::string paths[2];
  for (int i = 0; i < 2; ++i) {
    paths[i] = std::string(fullFolder) + "\\" + kTextFileNames[i];
    // The error code read in the message below is the one WriteExactly kept from the write.
    if (!WriteExactly(paths[i], fields[i], texts[i].length)) {
      return {kStepSaveTexts, StepOutcome::kFailed,
              "could not write " + paths[i] + " (" + DescribeWindowsError(GetLastError()) + ")",
              "Give --save-texts a folder you may write to."};
    }
  }
  return {kStepSaveTexts, StepOutcome::kPassed,
          "wrote the client's text 1 (" + std::to_string(texts[0].length) + " bytes) and text 2 (" +
              std::to_string(texts[1].length) + " bytes), without their terminators, to:",
          "", BuildInstructions(paths)};
}

}  // namespace probe
