#include "tools/probe/guided/guided_check.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

#include "tools/probe/adopt/adopt_command.h"
#include "tools/probe/command_line/adopt_options.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tools/probe/command_line/run_options.h"
#include "tools/probe/doctor/doctor_command.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/worker_process.h"
#include "tools/probe/run/run_command.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/unicode_text.h"

namespace probe {

namespace {

constexpr double kBarsSeconds = 20.0;

// How the guide writes a command, in a form PowerShell and cmd both take.
constexpr char kAdoptCommand[] = ".\\trackir-probe.exe adopt";

constexpr char kWelcome[] =
    "trackir-probe: a check of the head tracker for the host application.\n"
    "It checks the tracker software the way the plugin finds it, and then shows\n"
    "the plugin's camera controls following your head. This window stays open\n"
    "until you press Enter. Start the tracker software first, if it is not\n"
    "running yet.\n\n";

constexpr char kDoctorFailed[] =
    "\nThe check found a problem: the verdict above says what it is and what to\n"
    "do. The user guide that came with the plugin says more under\n"
    "\"Troubleshooting\". Once it is mended, start this program again.\n";

// Ctrl+C ends the part in progress (the doctor's sample, the bars: those stop the tracker
// cleanly), never the window, so that the user can still read what was found.
std::atomic<bool> ctrlC{false};

BOOL WINAPI KeepTheWindow(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  ctrlC.store(true);
  return TRUE;
}

bool Interrupted() { return ctrlC.load() || StopWasRequested(); }

void Say(const std::string& text) { PrintText(stdout, text); }

// The line typed, without its end; none when the input ended or Ctrl+C cut it short.
std::optional<std::string> ReadLine() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  std::string line;
  if (GetConsoleMode(input, &mode) != 0) {
    std::wstring typed;
    wchar_t buffer[256];
    while (typed.find(L'\n') == std::wstring::npos && typed.find(L'\r') == std::wstring::npos) {
      DWORD read = 0;
      if (ReadConsoleW(input, buffer, sizeof buffer / sizeof *buffer, &read, nullptr) == 0 ||
          read == 0 || Interrupted()) {
        return std::nullopt;
      }
      typed.append(buffer, read);
    }
    line = Utf8FromWide(typed);
  } else {
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return std::nullopt;
  }
  line.erase(line.find_last_not_of("\r\n") + 1);
  return line;
}

// Enter alone, or a word that starts with y, is yes.
bool Yes(const std::string& answer) {
  const std::size_t first = answer.find_first_not_of(' ');
  return first == std::string::npos || answer[first] == 'y' || answer[first] == 'Y';
}

std::string OfferToAdopt() {
  const std::string plugin = PrintableText(DefaultPluginPath());
  return "\nThe tracker software answers, but with handshake texts this plugin does\n"
         "not accept yet: the plugin in the zip holds the project's own. This program\n"
         "can make the plugin accept your tracker software (as \"" + std::string(kAdoptCommand) +
         "\"\ndoes): it writes a new\n  " + plugin + "\nand keeps the one there now as\n  " +
         plugin + ".previous\nto go back to. Close the host application first: it holds the plugin\nopen.\n"
         "Adopt now? Press Enter for yes, or type n and Enter for no: ";
}

struct DoctorResult {
  int status;
  bool otherTexts;  // it failed at a handshake text: the client answered other texts
};

DoctorResult Doctor() {
  WorkerProcess::StartWorkersAs(L"doctor");
  std::string failedStep;
  const int status = RunDoctor(DoctorOptions{}, stdout, &failedStep);
  return {status, failedStep == kStepSignatureText1 || failedStep == kStepSignatureText2};
}

int Stopped(int status) {
  Say("\nStopped by Ctrl+C.\n");
  return status;
}

// Offers adopt, runs it if the user says yes, and then the doctor again; the exit status of
// the last part run.
int AdoptAndCheckAgain(int doctorStatus) {
  Say(OfferToAdopt());
  const std::optional<std::string> answer = ReadLine();
  if (!answer || Interrupted()) return Stopped(doctorStatus);
  if (!Yes(*answer)) {
    Say("\nNothing was changed. To adopt later, open PowerShell or cmd in this folder\n"
        "and run " + std::string(kAdoptCommand) + "\n");
    return doctorStatus;
  }
  Say("\n");
  WorkerProcess::StartWorkersAs(L"adopt");
  const int status = RunAdopt(AdoptOptions{}, stdout);
  if (Interrupted()) return Stopped(status);
  if (status != kExitSuccess) {
    Say("\nThe plugin was not adopted: the verdict above says why and what to do.\n");
    return status;
  }
  Say("\nThe check again, with the adopted plugin:\n\n");
  const int again = Doctor().status;
  if (again != kExitSuccess && !Interrupted()) Say(kDoctorFailed);
  return again;
}

// The guided parts, up to the last one that ran; its exit status.
int GuidedParts() {
  const DoctorResult doctor = Doctor();
  if (Interrupted()) return Stopped(doctor.status);
  int status = doctor.otherTexts ? AdoptAndCheckAgain(doctor.status) : doctor.status;
  if (Interrupted()) return Stopped(status);
  if (status != kExitSuccess) {
    if (!doctor.otherTexts) Say(kDoctorFailed);
    return status;
  }

  Say("\nNext, the plugin runs as the host runs it, for 20 seconds, and shows its\n"
      "camera controls as bars. Press Enter to start them.");
  if (!ReadLine() || Interrupted()) return Stopped(status);
  RunOptions bars;
  bars.seconds = kBarsSeconds;
  bars.caption = "Move your head: the bars should follow.";
  status = RunCommand(bars);
  if (Interrupted()) return Stopped(status);
  Say(status == kExitSuccess
          ? "\nIf the bars followed your head, the setup works: start the tracker\n"
            "software, then the host application.\n"
          : "\nThe bars never moved: the plugin provided no inputs. Start this program\n"
            "again.\n");
  return status;
}

}  // namespace

int RunGuidedCheck() {
  SetConsoleCtrlHandler(KeepTheWindow, TRUE);
  Say(kWelcome);
  const int status = GuidedParts();
  // From here Ctrl+C closes the window, as Enter does.
  SetConsoleCtrlHandler(KeepTheWindow, FALSE);
  Say("\nPress Enter to close this window.");
  ReadLine();
  return status;
}

}  // namespace probe
