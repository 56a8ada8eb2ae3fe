// Every file the probe writes for the user (adopt --out, doctor --record and --plot, the
// picture plot draws, the texts --save-texts saves) is asked for here first and written
// here: a file that exists is refused unless --replace was given, and the plugin DLL, the
// probe itself and the command's own input are refused always. Files are told apart by
// identity (volume serial number and file index), not by spelling, so another case, a
// relative or an absolute form, a short 8.3 name or a hard link is the same file. What is
// written goes under a temporary name beside the file first, and is moved onto it in one
// step once it is whole, so a failure leaves what was there.
#ifndef TOOLS_PROBE_SHARED_OUTPUT_FILE_H
#define TOOLS_PROBE_SHARED_OUTPUT_FILE_H

#include <string>
#include <vector>

namespace probe {

// A file the command reads or runs from, which no output may be.
struct KeptFile {
  std::string path;  // UTF-8
  std::string what;  // in words: "the plugin DLL", "the probe itself", "the recording it draws"
};

// The probe's own program file, and the plugin DLL beside it.
KeptFile ProbeItself();
KeptFile PluginItself();

// Whether two paths name one file: by identity when either exists, else (both still to be
// written) by their full names, ignoring case.
bool SameFile(const std::string& first, const std::string& second);

// Empty when the command may write path (option: the option that names it, "--record");
// else the refusal, naming the file and what would allow it.
std::string OutputRefusal(const std::string& path, const std::string& option, bool replace,
                          const std::vector<KeptFile>& kept);

// One output of a command: its path, the option that names it, and whether --replace
// was given.
struct CommandOutput {
  std::string path;
  std::string option;
  bool replace;
  // Only a file the probe keeps is refused: what else is there the command judges itself.
  bool keptOnly = false;
};

// Asks OutputRefusal of each output before the command does anything; prints the first
// refusal ("trackir-probe COMMAND: ...") and returns the exit status for it, or 0.
int RefuseOutputs(const char* command, const std::vector<CommandOutput>& outputs,
                  const std::vector<KeptFile>& kept);

// The name a file is written under until it is whole: beside it, marked with this
// process's id, so that no other run takes it for its own.
std::string TemporaryNameFor(const std::string& path);

// Moves the whole file at temporary onto path in one step (replacing what is there only
// when replace), written through to the disk; removes temporary if it cannot. False,
// with the reason in error.
bool PlaceOutputFile(const std::string& temporary, const std::string& path, bool replace,
                     std::string& error);

// The bytes, whole, under path's temporary name, for PlaceOutputFile to put in place once
// the command has checked them; nothing of them is left when it fails.
bool WriteTemporaryFile(const std::string& path, const std::string& bytes, std::string& error);

// The bytes into path: WriteTemporaryFile, then PlaceOutputFile.
bool WriteOutputFile(const std::string& path, const std::string& bytes, bool replace,
                     std::string& error);

// The temporary files beside path (named path, anything, then the mark and a process id)
// whose writing process has ended: what an interrupted run left, which no run still
// writes. Full paths.
std::vector<std::string> AbandonedTemporaries(const std::string& path);

}  // namespace probe

#endif
