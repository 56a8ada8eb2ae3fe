// The steps of trackir-probe adopt after the doctor's: the installed client's texts, the
// new DLL written beside the old one, checked as the host would load it, and put in place.
#ifndef TOOLS_PROBE_ADOPT_ADOPT_STEPS_H
#define TOOLS_PROBE_ADOPT_ADOPT_STEPS_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/probe/adopt/plugin_read_back.h"
#include "tools/probe/checks/report/doctor_step.h"
#include "tracker_client/client_records.h"

namespace probe {

struct ClientTexts {
  std::string text1;
  std::string text2;
};

// The two texts the client answered, each 1 to 199 bytes before its terminator; fails,
// naming the text, when one has no terminator within its field or is empty.
DoctorStep ClientTextsStep(const ClientSignature& signature, ClientTexts& texts);

// Where adopt writes. Without --out the new DLL goes beside the old one under a name that
// does not end in .dll and replaces it only when it has been checked; the old one is kept.
// Its copy is staged too, so that a failed run leaves an earlier adoption's copy alone.
// The kept copy (TrackIRPlugin.dll.previous) always holds a DLL that is not adopted, the
// way back to the release's: a DLL that is itself adopted is never copied there. When
// the DLL replaced is adopted, .previous stays as it is; where it holds no DLL that is not
// adopted, the adopted DLL replaced is kept as TrackIRPlugin.dll.previous-adopted instead.
struct AdoptPaths {
  std::string target;       // the DLL replaced, or the --out file
  // The new DLL until it is checked: beside the plugin, TrackIRPlugin.dll.adopting; with
  // --out, the writing process's temporary name for FILE (FILE.partial-PID), as every
  // output of the probe is written.
  std::string staged;
  std::string kept;         // where the DLL replaced is kept; empty: it is not copied
  std::string keptStaged;   // that copy until the new DLL is in place; empty: none
  std::string wayBack;      // TrackIRPlugin.dll.previous; empty with --out
  std::string adoptedKept;  // TrackIRPlugin.dll.previous-adopted; empty with --out
  bool replaceTarget = true;  // false: an --out file that exists is not replaced
};
// current: the bytes of the DLL at pluginPath now, which decide where it is kept.
AdoptPaths PathsFor(const std::string& pluginPath, const std::string& outPath, bool replace,
                    const std::vector<unsigned char>& current);

// What a file holds, by its handshake record.
enum class DllKind { kMissing, kNotAdopted, kAdopted, kOther };
DllKind KindOfBytes(const std::vector<unsigned char>& bytes);
DllKind KindOfFile(const std::string& path);

// The new DLL would be byte for byte the DLL there: nothing is written, and it says so.
DoctorStep UnchangedStep(const AdoptPaths& paths, std::uint16_t profileId);

// Writes the new DLL (and the copy of the previous one) in full, or nothing.
DoctorStep WritePluginStep(const AdoptPaths& paths, const std::vector<unsigned char>& adopted,
                           const std::vector<unsigned char>& previous,
                           std::uint16_t profileId);

// Loads the staged DLL as the host does: BeginPlugin, then ProvidesInputs must answer true.
// The record could not be rewritten with the client's texts: nothing is written.
DoctorStep RecordNotRewrittenStep(const AdoptPaths& paths);

DoctorStep CheckNewPluginStep(const AdoptPaths& paths);

// Moves the staged DLL onto the target in one step, the target unchanged if it fails; then
// the previous DLL's staged copy onto its kept name.
DoctorStep PutInPlaceStep(const AdoptPaths& paths);

// Removes the staged DLL and the staged copy of the previous one after a failed check or
// move: the folder is left as the run found it, an earlier adoption's copy included. Once
// the new DLL is in place nothing is removed.
void RemoveStaged(const AdoptPaths& paths);

// Whether a worker whose last reported step was lastStep may have written a file.
bool MayHaveWritten(const std::string& lastStep);

// After the worker hung, faulted or ended, lastStep the last step it reported: removes the
// new DLL and the previous one's copy when they were written but not put in place, and any
// file the worker had not finished writing (its temporary, named with its id), and
// says after the failed step's finding what became of the plugin, as read from the disk.
std::string UndoAfterWorkerEnd(const AdoptPaths& paths, const std::string& lastStep,
                               const PluginReadBack& target);

// What the verdict says after every step passed: the warning, from the worker.
std::string AdoptedSentence();

// How to go back, from what the folder holds now (read by the probe itself): names a file
// only when it exists and holds a DLL that is not adopted.
std::string GoBackSentence(const AdoptPaths& paths);

}  // namespace probe

#endif
