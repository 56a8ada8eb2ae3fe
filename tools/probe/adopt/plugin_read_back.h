// What adopt's target file holds, read from the disk by the probe itself (never by its
// worker, whose word may be lost or wrong when a client wrecks it): once before the
// worker starts, and again after it has ended, so that the verdict says what the file
// now holds.
#ifndef TOOLS_PROBE_ADOPT_PLUGIN_READ_BACK_H
#define TOOLS_PROBE_ADOPT_PLUGIN_READ_BACK_H

#include <string>
#include <vector>

#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

class PluginReadBack {
 public:
  // Reads path now: what it held before adopt (nothing, when it did not exist).
  explicit PluginReadBack(std::string path);

  // What the file held when this was made (nothing: it did not exist).
  const std::vector<unsigned char>& Before() const { return before_; }
  // Whether the file holds now what it held when this was made.
  bool AsItWas() const;
  // What the file holds now, in words: "as it was", "the adopted DLL, profile id ...",
  // "missing", ... For the words after a failed step.
  std::string NowHolds() const;
  // The step that says what the file holds, read back after the worker ended. Passed
  // when that is what the run said (adopted: every step passed; as it was: one failed).
  DoctorStep Step(bool adopted) const;

 private:
  std::string path_;
  bool existed_ = false;
  std::vector<unsigned char> before_;
};

}  // namespace probe

#endif
