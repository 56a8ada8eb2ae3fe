#include "tools/probe/doctor/save_texts/save_texts_stage.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/doctor/save_texts/configure_command.h"
#include "tools/probe/shared/files_together.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

DoctorStep NothingWritten(const std::string& why, const std::string& advice) {
  return {kStepSaveTexts, StepOutcome::kFailed, "nothing written: " + why, advice};
}

// A signature field's text as the build's configure step would take it from a file.
struct SavableText {
  bool savable;
  std::size_t length;   // bytes before the terminator
  std::string problem;  // why it cannot be saved, when it cannot
};

// Reads one 200-byte field of a signature record.
SavableText CheckSavableText(const char* field) {
  std::size_t length = 0;
  while (length < CLIENT_SIGNATURE_TEXT_SIZE && field[length] != '\0') ++length;
  if (length == CLIENT_SIGNATURE_TEXT_SIZE) {
    return {
        false, length,
        "has no terminator within its " + std::to_string(CLIENT_SIGNATURE_TEXT_SIZE) + " bytes"};
  }
  if (length == 0) return {false, 0, "is empty, which the build's configure step refuses"};
  return {true, length, ""};
}

// What became of the two files, for the step's finding.
std::string Fates(const std::vector<FileFate>& fates) {
  static constexpr const char* kWords[] = {"written", "already there with the same bytes",
                                           "replaced", "kept"};
  std::string words;
  for (std::size_t i = 0; i < fates.size(); ++i) {
    words += (i == 0 ? "text 1 " : ", text 2 ") + std::string(kWords[static_cast<int>(fates[i])]);
  }
  return words;
}

DoctorStep SaveTextsStep(const std::string& folder, bool replace, const ExaminedClient& client,
                         std::uint16_t profileId) {
  if (!client.SignatureAnswered()) {
    return NothingWritten("no client answered NP_GetSignature",
                          "Mend the step that failed above, then run the doctor with "
                          "--save-texts again.");
  }
  // What the client answered the plugin's load, also when the plugin refused it.
  const ClientSignature& signature = client.trace.signature;
  const char* fields[2] = {signature.text1, signature.text2};
  SavableText texts[2];
  std::string problems;
  for (int i = 0; i < 2; ++i) {
    texts[i] = CheckSavableText(fields[i]);
    if (!texts[i].savable) {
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

  wchar_t full[MAX_PATH] = {};
  const std::wstring wideFolder = WideFromUtf8(folder);
  const DWORD folderLength = GetFullPathNameW(wideFolder.c_str(), MAX_PATH, full, nullptr);
  if (folderLength == 0) {
    const DWORD failure = GetLastError();
    return NothingWritten("the folder '" + folder + "' is not a usable path (" +
                              DescribeWindowsError(failure) + ")",
                          "Give --save-texts another folder.");
  }
  if (folderLength >= MAX_PATH) {
    // Too long sets no error: the call answers the length it would need.
    return NothingWritten("the folder '" + folder + "' is too long a path: " +
                              std::to_string(folderLength - 1) + " characters in full, and "
                              "Windows' limit is " + std::to_string(MAX_PATH - 1),
                          "Give --save-texts a shorter folder path.");
  }
  const std::string fullFolder = Utf8FromWide(full);
  const DWORD madeError = CreateDirectoryW(full, nullptr) ? ERROR_SUCCESS : GetLastError();
  if (madeError != ERROR_SUCCESS && madeError != ERROR_ALREADY_EXISTS) {
    return NothingWritten("the folder '" + fullFolder + "' could not be made (" +
                              DescribeWindowsError(madeError) + ")",
                          "Give --save-texts a folder that exists or whose parent does, and "
                          "that you may write to.");
  }
  std::string paths[2];
  std::vector<FileToWrite> files;
  for (int i = 0; i < 2; ++i) {
    paths[i] = fullFolder + "\\" + kTextFileNames[i];
    files.push_back({paths[i], std::string(fields[i], texts[i].length)});
  }
  // Both or neither: each under a temporary name first, put in place when both are written.
  EndWorkerIfOrphaned();
  const FilesWritten written = WriteFilesTogether(files, replace);
  if (!written.done) {
    const bool kept = written.fates[0] == FileFate::kKept || written.fates[1] == FileFate::kKept;
    return NothingWritten(written.problem + "; what was there is as it was",
                          kept ? "Those files hold other texts, from another client perhaps: "
                                 "give --replace to replace them, or another folder."
                               : "Give --save-texts a folder you may write to.");
  }
  return {kStepSaveTexts, StepOutcome::kPassed,
          "the client's text 1 (" + std::to_string(texts[0].length) + " bytes) and text 2 (" +
              std::to_string(texts[1].length) + " bytes), without their terminators: " +
              Fates(written.fates) + ", in:",
          "", ConfigureInstructions(paths, profileId)};
}

}  // namespace

void SaveClientTexts(CheckRun& run, StepReport& report) {
  report.Step(SaveTextsStep(run.options.saveTextsFolder, run.options.replace, run.client,
                            run.profileId));
}

}  // namespace probe
