#include "tools/probe/adopt/adopt_steps.h"

#include <windows.h>

#include "tools/handshake/handshake_image.h"
#include "tools/msvc_host/msvc_plugin_calls.h"
#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/shared/existing_paths.h"
#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/files_together.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/windows_error.h"
#include "tools/probe/shared/whole_file.h"

namespace probe {

namespace {

constexpr char kStagedSuffix[] = ".adopting";
constexpr char kKeptSuffix[] = ".previous";
constexpr char kAdoptedKeptSuffix[] = ".previous-adopted";

// The new DLL's calls that reach the client, as a hang or a fault names them.
constexpr char kNewBeginPlugin[] = "the new DLL's BeginPlugin";
constexpr char kNewProvidesInputs[] = "the new DLL's ProvidesInputs";
constexpr char kNewEndPlugin[] = "the new DLL's EndPlugin";

}  // namespace

DoctorStep ClientTextsStep(const ClientSignature& signature, ClientTexts& texts) {
  const struct {
    const char* field;
    std::string* text;
  } fields[] = {{signature.text1, &texts.text1}, {signature.text2, &texts.text2}};
  std::vector<std::string> details;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string which = "text " + std::to_string(i + 1);
    const FieldText kind = TextInField(fields[i].field, *fields[i].text);
    if (kind != FieldText::kText) {
      return {kStepClientTexts, StepOutcome::kFailed,
              "nothing adopted: the client's " + which +
                  (kind == FieldText::kEmpty ? " is empty" : " has no terminator within its 200 bytes"),
              "This library does not answer the handshake the way a tracker client does, so no "
              "plugin can be made to accept it: install the tracker vendor's client software, "
              "then run trackir-probe adopt again."};
    }
    details.push_back(which + ": " + TextWords(*fields[i].text));
  }
  return {kStepClientTexts, StepOutcome::kPassed, "both answered, each 1 to 199 bytes", "",
          details};
}

DllKind KindOfBytes(const std::vector<unsigned char>& bytes) {
  const FoundRecord found = FindHandshakeRecord(bytes);
  if (found.result != RecordSearch::kFound) return DllKind::kOther;
  return ValuesOf(found.record).origin == HANDSHAKE_ORIGIN_ADOPTED ? DllKind::kAdopted
                                                                   : DllKind::kNotAdopted;
}

DllKind KindOfFile(const std::string& path) {
  const WholeFile file = ReadWholeFile(path);
  if (file.read == WholeFile::Read::kMissing) return DllKind::kMissing;
  return file.read == WholeFile::Read::kRead ? KindOfBytes(file.bytes) : DllKind::kOther;
}

AdoptPaths PathsFor(const std::string& pluginPath, const std::string& outPath, bool replace,
                    const std::vector<unsigned char>& current) {
  AdoptPaths paths;
  paths.target = outPath.empty() ? pluginPath : outPath;
  paths.replaceTarget = outPath.empty() || replace;
  if (!outPath.empty()) {
    // The probe's writer for every output: the file's temporary name, put in place once
    // checked, so an interrupted run leaves only a temporary the next run removes.
    paths.staged = TemporaryNameFor(outPath);
    return paths;
  }
  paths.staged = paths.target + kStagedSuffix;
  paths.wayBack = pluginPath + kKeptSuffix;
  paths.adoptedKept = pluginPath + kAdoptedKeptSuffix;
  if (KindOfBytes(current) != DllKind::kAdopted) {
    paths.kept = paths.wayBack;
  } else if (KindOfFile(paths.wayBack) != DllKind::kNotAdopted) {
    // No way back to a DLL that is not adopted here: the adopted one replaced is kept
    // under a name of its own, and .previous, whatever it holds, is left alone.
    paths.kept = paths.adoptedKept;
  }
  if (!paths.kept.empty()) paths.keptStaged = paths.kept + kStagedSuffix;
  return paths;
}

DoctorStep UnchangedStep(const AdoptPaths& paths, std::uint16_t profileId) {
  return {kStepWritePlugin, StepOutcome::kPassed,
          FileName(paths.target) + " already holds the client's texts, profile id " +
              ProfileIdWords(profileId) + " and the origin \"adopted\": nothing was changed",
          ""};
}

DoctorStep WritePluginStep(const AdoptPaths& paths, const std::vector<unsigned char>& adopted,
                           const std::vector<unsigned char>& previous,
                           std::uint16_t profileId) {
  EndWorkerIfOrphaned();
  const std::string bytes(adopted.begin(), adopted.end());
  std::string problem;
  if (paths.wayBack.empty()) {
    WriteTemporaryFile(paths.target, bytes, problem);
  } else {
    std::vector<FileToWrite> files = {{paths.staged, bytes}};
    if (!paths.keptStaged.empty()) {
      files.push_back({paths.keptStaged, std::string(previous.begin(), previous.end())});
    }
    // Never over a file there: an earlier run's staged files were recovered or removed
    // before this run began.
    problem = WriteFilesTogether(files, false).problem;
  }
  if (!problem.empty()) {
    return {kStepWritePlugin, StepOutcome::kFailed,
            "nothing could be written in " + FolderOf(paths.staged) + ": " + problem + "; " +
                FileName(paths.target) + " is as it was",
            "Run trackir-probe adopt where you may write (or free some disk space), or give "
            "--out FILE a place you may write to."};
  }
  std::vector<std::string> details = {"the new DLL: " + paths.staged};
  if (!paths.keptStaged.empty()) details.push_back("the previous DLL's copy: " + paths.keptStaged);
  return {kStepWritePlugin, StepOutcome::kPassed,
          "the DLL with the client's texts, profile id " + ProfileIdWords(profileId) +
              " and the origin \"adopted\" in its record",
          "", details};
}

DoctorStep RecordNotRewrittenStep(const AdoptPaths& paths) {
  return {kStepWritePlugin, StepOutcome::kFailed,
          "the handshake record of " + FileName(paths.target) +
              " could not be rewritten with the client's texts; nothing was written and " +
              FileName(paths.target) + " is as it was",
          "Extract TrackIRPlugin.dll from the release zip again and run trackir-probe adopt "
          "with that file."};
}

DoctorStep CheckNewPluginStep(const AdoptPaths& paths) {
  const auto failed = [&paths](const std::string& finding) {
    return DoctorStep{kStepCheckNewPlugin, StepOutcome::kFailed, finding,
                      FileName(paths.target) + " is as it was. Run trackir-probe doctor to see "
                                               "which step fails."};
  };
  std::string error;
  PluginLibrary plugin;
  if (!plugin.Open(paths.staged, error)) return failed("the new DLL was refused: " + error);
  void* const object = plugin.CreateObject();
  if (object == nullptr) return failed("the new DLL gave no plugin object");
  // The new DLL loads and starts the client: each call watched, as the doctor's are.
  {
    const WatchedCall watch(kNewBeginPlugin, kStepCheckNewPlugin, kClientCallLimitMilliseconds);
    msvc_host::CallVoid(object, msvc_host::kBeginPlugin);
  }
  bool providesInputs = false;
  {
    const WatchedCall watch(kNewProvidesInputs, kStepCheckNewPlugin, kClientCallLimitMilliseconds);
    providesInputs = msvc_host::CallBool(object, msvc_host::kProvidesInputs);
  }
  {
    const WatchedCall watch(kNewEndPlugin, kStepCheckNewPlugin, kClientCallLimitMilliseconds);
    msvc_host::CallVoid(object, msvc_host::kEndPlugin);
  }
  plugin.DestroyObject(object);
  if (!providesInputs) {
    return failed("loaded as the host loads it, the new DLL did not accept the installed "
                  "client: ProvidesInputs answered false after BeginPlugin");
  }
  return {kStepCheckNewPlugin, StepOutcome::kPassed,
          "loaded as the host loads it: after BeginPlugin, ProvidesInputs answered true with "
          "the installed client",
          ""};
}

DoctorStep PutInPlaceStep(const AdoptPaths& paths) {
  // The client's calls in the check came before: the parent must still be there to say
  // what this step does.
  EndWorkerIfOrphaned();
  if (paths.wayBack.empty()) {
    std::string error;
    if (!PlaceOutputFile(paths.staged, paths.target, paths.replaceTarget, error)) {
      return {kStepReplacePlugin, StepOutcome::kFailed, error + "; nothing was written",
              "Give --out a file in a folder you may write to, one no program holds open."};
    }
    return {kStepReplacePlugin, StepOutcome::kPassed, paths.target + " holds the new DLL", ""};
  }
  if (const unsigned long error = MoveFileUtf8(paths.staged, paths.target,
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {kStepReplacePlugin, StepOutcome::kFailed,
            FileName(paths.target) + " could not be replaced (" + DescribeWindowsError(error) +
                "); it is as it was",
            "The host application may hold it open: close the host application, then run "
            "trackir-probe adopt again."};
  }
  std::string finding = paths.target + " holds the new DLL";
  if (paths.keptStaged.empty()) {
    finding += "; the DLL it replaced was adopted, and " + FileName(paths.wayBack) +
               " is kept as it was";
    return {kStepReplacePlugin, StepOutcome::kPassed, finding, ""};
  }
  if (const unsigned long error = MoveFileUtf8(paths.keptStaged, paths.kept,
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The new DLL is in place; only the copy's name is wrong, and the user can mend it.
    return {kStepReplacePlugin, StepOutcome::kFailed,
            finding + ", but its previous DLL's copy could not be renamed to " +
                FileName(paths.kept) + " (" + DescribeWindowsError(error) + ") and is " +
                FileName(paths.keptStaged),
            "Rename " + FileName(paths.keptStaged) + " to " + FileName(paths.kept) +
                " yourself: it is the way back to the DLL you had."};
  }
  finding += "; the previous one is kept as " + FileName(paths.kept) +
             (paths.kept == paths.adoptedKept
                  ? " (it was adopted too: no DLL that is not adopted was kept here)"
                  : "");
  return {kStepReplacePlugin, StepOutcome::kPassed, finding, ""};
}

void RemoveStaged(const AdoptPaths& paths) {
  // Once the new DLL is in place, its previous DLL's copy is the way back, wherever it is.
  if (!Utf8FileExists(paths.staged)) return;
  DeleteFileUtf8(paths.staged);
  if (!paths.keptStaged.empty()) DeleteFileUtf8(paths.keptStaged);
}

bool MayHaveWritten(const std::string& lastStep) {
  // From the client's texts on, the worker's next step writes.
  return lastStep == kStepClientTexts || lastStep == kStepWritePlugin ||
         lastStep == kStepCheckNewPlugin || lastStep == kStepReplacePlugin;
}

std::string UndoAfterWorkerEnd(const AdoptPaths& paths, const std::string& lastStep,
                               const PluginReadBack& target) {
  std::string done = "nothing was written";
  // A file the ended worker was still writing, whose name carries the worker's id.
  const std::vector<std::string> unfinished = AbandonedTemporaries(paths.target);
  for (const std::string& partial : unfinished) DeleteFileUtf8(partial);
  if (!paths.wayBack.empty() && Utf8FileExists(paths.staged)) {
    // Staged, not put in place: what the folder held before is all still there.
    RemoveStaged(paths);
    done = paths.keptStaged.empty() ? "the new DLL was removed"
                              : "the new DLL and the previous one's copy were removed";
  } else if (!unfinished.empty()) {
    done = "the unfinished new DLL was removed";
  } else if (MayHaveWritten(lastStep) && lastStep != kStepClientTexts) {
    done = "";
  }
  return "; " + done + (done.empty() ? "" : " and ") + target.NowHolds();
}

std::string AdoptedSentence() {
  return "The new DLL accepts the tracker client installed here. It accepts any library that "
         "answers these texts, so run adopt only with the tracker vendor's own client "
         "installed.";
}

std::string GoBackSentence(const AdoptPaths& paths) {
  const std::string target = FileName(paths.target);
  if (paths.wayBack.empty()) return target + " beside the probe was left as it was.";
  if (KindOfFile(paths.wayBack) == DllKind::kNotAdopted) {
    return "To go back, delete " + target + " and rename " + FileName(paths.wayBack) +
           " (a DLL that is not adopted) to " + target +
           ", or extract TrackIRPlugin.dll from the release zip again.";
  }
  std::string sentence =
      "No DLL that is not adopted is kept here: to go back to the release's DLL, extract "
      "TrackIRPlugin.dll from the release zip again.";
  if (KindOfFile(paths.adoptedKept) == DllKind::kAdopted) {
    sentence += " The adopted DLL this one replaced is kept as " + FileName(paths.adoptedKept) + ".";
  }
  return sentence;
}

}  // namespace probe
