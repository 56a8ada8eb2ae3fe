#include "tools/probe/adopt/staged_recovery.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/whole_file.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

constexpr char kStaged[] = ".adopting";

unsigned long Rename(const std::string& from, const std::string& to) {
  return MoveFileUtf8(from, to, MOVEFILE_WRITE_THROUGH);
}

}  // namespace

std::optional<DoctorStep> RecoverStaged(const AdoptPaths& paths) {
  std::vector<std::string> lines;
  // failure: what the call on path answered, its error read by the call's own helper
  // before any of these words were built.
  const auto said = [&lines](const std::string& path, unsigned long failure,
                             const std::string& what) {
    lines.push_back(failure == 0 ? what
                                 : FileName(path) + " could not be touched (" +
                                       DescribeWindowsError(failure) + "): it stays as it is");
  };
  const WholeFile target = ReadWholeFile(paths.target);

  // Only files whose writer has ended: a run still writing one keeps it.
  for (const std::string& partial : AbandonedTemporaries(paths.target)) {
    said(partial, DeleteFileUtf8(partial), "removed " + FileName(partial) + ", a file an "
                                           "interrupted run had not finished writing");
  }
  // The new DLL's staged name beside the plugin (with --out, an earlier version's).
  const std::string stagedName = paths.target + kStaged;
  if (WholeFile staged = ReadWholeFile(stagedName); staged.read != WholeFile::Read::kMissing) {
    const bool inPlace = staged.read == WholeFile::Read::kRead &&
                         target.read == WholeFile::Read::kRead && staged.bytes == target.bytes;
    said(stagedName, DeleteFileUtf8(stagedName),
         "removed " + FileName(stagedName) +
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
      said(copy, DeleteFileUtf8(copy), "removed " + FileName(copy) + ", a copy of " +
                                   FileName(paths.target) + " as it is now");
      continue;
    }
    // The only copy of the DLL that was replaced: it goes where it was to go.
    const WholeFile there = ReadWholeFile(kept);
    if (there.read == WholeFile::Read::kRead && there.bytes == staged.bytes) {
      said(copy, DeleteFileUtf8(copy), "removed " + FileName(copy) + ", the same bytes as " + FileName(kept));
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
