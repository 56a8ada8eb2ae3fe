#include "tools/probe/shared/output_file.h"

#include <windows.h>

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

constexpr char kTemporaryMark[] = ".partial-";

struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool directory = false;
};

// The file's identity; false when it cannot be opened (it does not exist, mostly).
bool IdentityOf(const std::string& path, FileIdentity& identity) {
  // No access asked but its attributes, and every sharing allowed: a file the host holds
  // open is still told.
  const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information = {};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return false;
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
              information.nFileIndexLow,
              (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
  return true;
}

bool Same(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

std::wstring FullPathOf(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  std::wstring full(32768, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0],
                                        nullptr);
  if (length == 0 || length >= full.size()) return wide;
  full.resize(length);
  return full;
}

// Whether the process with this id still runs. A process that cannot be asked (another
// user's) counts as running: its files are not this run's to remove.
bool ProcessRunning(unsigned long long id) {
  if (id == 0 || id > 0xFFFFFFFFull) return false;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     static_cast<DWORD>(id));
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  const bool running = !GetExitCodeProcess(process, &status) || status == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

KeptFile ProbeItself() {
  wchar_t program[32768];
  const DWORD length = GetModuleFileNameW(nullptr, program, sizeof program / sizeof *program);
  return {length > 0 ? Utf8FromWide(std::wstring(program, length)) : std::string(),
          "the probe itself"};
}

KeptFile PluginItself() { return {DefaultPluginPath(), "the plugin DLL"}; }

bool SameFile(const std::string& first, const std::string& second) {
  FileIdentity a;
  FileIdentity b;
  const bool firstThere = IdentityOf(first, a);
  const bool secondThere = IdentityOf(second, b);
  if (firstThere || secondThere) return firstThere && secondThere && Same(a, b);
  // Neither is there yet (a recording and its picture both to be written): by full name.
  return EqualIgnoringCase(FullPathOf(first), FullPathOf(second));
}

namespace {

std::string KeptFileRefusal(const std::string& path, const std::string& option,
                            const std::vector<KeptFile>& kept) {
  for (const KeptFile& file : kept) {
    if (!file.path.empty() && SameFile(path, file.path)) {
      return option + " '" + path + "' is " + file.what + " ('" + file.path +
             "'): the probe never writes over it, not even with --replace; give " + option +
             " another file";
    }
  }
  return "";
}

}  // namespace

std::string OutputRefusal(const std::string& path, const std::string& option, bool replace,
                          const std::vector<KeptFile>& kept) {
  if (std::string refusal = KeptFileRefusal(path, option, kept); !refusal.empty()) return refusal;
  const std::string named = option + " '" + path + "'";
  FileIdentity target;
  if (!IdentityOf(path, target)) return "";  // a new file
  if (target.directory) return named + " is a folder: give " + option + " a file";
  if (replace) return "";
  return named + " exists: give --replace to replace it, or give " + option + " another file";
}

int RefuseOutputs(const char* command, const std::vector<CommandOutput>& outputs,
                  const std::vector<KeptFile>& kept) {
  for (const CommandOutput& output : outputs) {
    if (output.path.empty()) continue;
    const std::string refusal =
        output.keptOnly ? KeptFileRefusal(output.path, output.option, kept)
                        : OutputRefusal(output.path, output.option, output.replace, kept);
    if (refusal.empty()) continue;
    PrintFormatted(stderr, "trackir-probe %s: %s\n", command, PrintableText(refusal).c_str());
    return kExitOutputRefused;
  }
  return kExitSuccess;
}

std::string TemporaryNameFor(const std::string& path) {
  return path + kTemporaryMark + std::to_string(GetCurrentProcessId());
}

bool PlaceOutputFile(const std::string& temporary, const std::string& path, bool replace,
                     std::string& error) {
  const unsigned long failure =
      MoveFileUtf8(temporary, path, MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
  if (failure == ERROR_SUCCESS) return true;
  DeleteFileUtf8(temporary);
  error = path + " could not be put in place (" + DescribeWindowsError(failure) + ")" +
          (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS
               ? ": it appeared while the probe wrote; give --replace to replace it"
               : "");
  return false;
}

bool WriteTemporaryFile(const std::string& path, const std::string& bytes, std::string& error) {
  const FileWrite written = WriteWholeFile(TemporaryNameFor(path), bytes, false);
  if (!written.done) error = path + " could not be written (" + FailedWriteWords(written) + ")";
  return written.done;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, bool replace,
                     std::string& error) {
  return WriteTemporaryFile(path, bytes, error) &&
         PlaceOutputFile(TemporaryNameFor(path), path, replace, error);
}

std::vector<std::string> AbandonedTemporaries(const std::string& path) {
  std::vector<std::string> found;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(WideFromUtf8(path + "*" + kTemporaryMark + "*").c_str(),
                                       &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = Utf8FromWide(entry.cFileName);
    const std::size_t mark = name.rfind(kTemporaryMark);
    const std::string writer =
        mark == std::string::npos ? "" : name.substr(mark + sizeof kTemporaryMark - 1);
    if (!writer.empty() && writer.size() <= 10 &&
        writer.find_first_not_of("0123456789") == std::string::npos &&
        !ProcessRunning(std::stoull(writer))) {
      found.push_back(FolderOf(path) + "\\" + name);
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

}  // namespace probe
