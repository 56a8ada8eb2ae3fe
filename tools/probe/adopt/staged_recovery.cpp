#include "tools/probe/adopt/staged_recovery.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/whole_file.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

constexpr char kStaged[] = ".adopting";

bool Remove(const std::string& path) { return DeleteFileW(WideFromUtf8(path).c_str()) != 0; }

bool Rename(const std::string& from, const std::string& to) {
  return MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                     MOVEFILE_WRITE_THROUGH) != 0;
}

// Every file in the folder whose name starts with prefix and holds ".partial-" after it:
// a write an interrupted run never finished.
std::vector<std::string> PartialWrites(const std::string& prefix) {
  std::vector<std::string> found;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(WideFromUtf8(prefix + "*.partial-*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    found.push_back(FolderOf(prefix) + "\\" + Utf8FromWide(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

}  // namespace

std::optional<DoctorStep> RecoverStaged(const AdoptPaths& paths) {
  std::vector<std::string> lines;
  const auto said = [&lines](const std::string& path, bool done, const std::string& what) {
    lines.push_back(done ? what : FileName(path) + " could not be touched (" +
                                      DescribeWindowsError(GetLastError()) +
                                      "): it stays as it is");
  };
  const WholeFile target = ReadWholeFile(paths.target);

  for (const std::string& partial : PartialWrites(paths.target)) {
    said(partial, Remove(partial), "removed " + FileName(partial) + ", a file an interrupted run "
                                   "had not finished writing");
  }
  if (WholeFile staged = ReadWholeFile(paths.staged); staged.read != WholeFile::Read::kMissing) {
    const bool inPlace = staged.read == WholeFile::Read::kRead &&
                         target.read == WholeFile::Read::kRead && staged.bytes == target.bytes;
    said(paths.staged, Remove(paths.staged),
         "removed " + FileName(paths.staged) +
             (inPlace ? ", a copy of the DLL in place" : ", a new DLL an interrupted adopt had "
                                                         "not put in place"));
  }
  // The copies of the DLL an interrupted run replaced, under either kept name.
  for (const std::string& kept : {paths.wayBack, paths.adoptedKept}) {
    if (kept.empty()) continue;
    const std::string copy = kept + kStaged;
    const WholeFile staged = ReadWholeFile(copy);
    if (staged.read == WholeFile::Read::kMissing) continue;
    if (staged.read == WholeFile::Read::kRead && target.read == WholeFile::Read::kRead &&
        staged.bytes == target.bytes) {
      said(copy, Remove(copy), "removed " + FileName(copy) + ", a copy of " +
                                   FileName(paths.target) + " as it is now");
      continue;
    }
    // The only copy of the DLL that was replaced: it goes where it was to go.
    const WholeFile there = ReadWholeFile(kept);
    if (there.read == WholeFile::Read::kRead && there.bytes == staged.bytes) {
      said(copy, Remove(copy), "removed " + FileName(copy) + ", the same bytes as " + FileName(kept));
    } else if (there.read == WholeFile::Read::kMissing) {
      said(copy, Rename(copy, kept),
           "recovered " + FileName(copy) + ", the DLL an interrupted adopt replaced: it is now " +
               FileName(kept));
    } else {
      const std::string aside = kept + ".recovered";
      said(copy, Rename(copy, aside),
           "recovered " + FileName(copy) + ", the DLL an interrupted adopt replaced: " +
               FileName(kept) + " holds another, so it is now " + FileName(aside));
    }
  }
  if (lines.empty()) return std::nullopt;
  return DoctorStep{kStepStagedFiles, StepOutcome::kNote,
                    "an earlier adopt was interrupted: " + lines.front() +
                        (lines.size() > 1 ? " (and " + std::to_string(lines.size() - 1) +
                                                " more, below)"
                                          : ""),
                    "", std::vector<std::string>(lines.begin() + 1, lines.end())};
}

}  // namespace probe
