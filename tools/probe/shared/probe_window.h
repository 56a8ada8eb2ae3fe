// The probe's own window, whose handle it gives the plugin as the host's view window.
#ifndef TOOLS_PROBE_SHARED_PROBE_WINDOW_H
#define TOOLS_PROBE_SHARED_PROBE_WINDOW_H

#include <windows.h>

namespace probe {

enum class WindowChoice { kTopLevelWherePossible, kMessageOnly };

class ProbeWindow {
 public:
  // A hidden top-level window where the system can make one; otherwise (no display, as
  // under Wine on a headless machine) a message-only window. Handle() is null if neither.
  explicit ProbeWindow(WindowChoice choice = WindowChoice::kTopLevelWherePossible);
  ~ProbeWindow();
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

  HWND Handle() const { return handle_; }
  const char* Kind() const { return kind_; }
  // Handles whatever the system posted, as a host's message loop would.
  void PumpMessages();

 private:
  HWND handle_ = nullptr;
  const char* kind_ = "no window";
};

}  // namespace probe

#endif
