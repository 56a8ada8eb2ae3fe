// Steers a simulated tracker client that the plugin loads too: the test opens the same
// file by its full path, so both share one instance and one call log.
#ifndef TESTS_DRIVER_SIM_CLIENT_REMOTE_H
#define TESTS_DRIVER_SIM_CLIENT_REMOTE_H

#include <string>
#include <vector>

#include "dynamic_library.h"
#include "sim_client_control.h"

class SimClientRemote {
 public:
  explicit SimClientRemote(const std::string& libraryPath);

  void Reset() { reset_(); }
  // The 400 bytes the client answers to NP_GetSignature, exactly as given.
  void SetSignatureRecord(const std::string& record400);
  // Two texts, each written with its terminator into its zeroed 200-byte field.
  void SetSignatureTexts(const std::string& text1, const std::string& text2);
  void SetFrame(const ClientFrame& frame) { setFrame_(&frame); }
  void SetFillRecords(bool fill) { setFillRecords_(fill ? 1 : 0); }
  void SetLogging(bool logging) { setLogging_(logging ? 1 : 0); }
  void SetAutoAdvance(bool advance) { setAutoAdvance_(advance ? 1 : 0); }
  // What every entry point returns.
  void SetResult(int result) { setResult_(result); }
  std::vector<SimCall> Calls() const;
  void ClearLog() { clearLog_(); }

 private:
  DynamicLibrary library_;
  void (*reset_)(void);
  void (*setSignatureRecord_)(const unsigned char*);
  void (*setFrame_)(const ClientFrame*);
  void (*setFillRecords_)(int);
  void (*setLogging_)(int);
  void (*setAutoAdvance_)(int);
  void (*setResult_)(int);
  int (*callCount_)(void);
  int (*getCall_)(int, SimCall*);
  void (*clearLog_)(void);
};

#endif
