// Whether the probe was started by a double-click in File Explorer, and should guide the
// user instead of running the bare run mode, whose window would close the moment it ends.
#ifndef TOOLS_PROBE_GUIDED_GUIDED_START_H
#define TOOLS_PROBE_GUIDED_GUIDED_START_H

namespace probe {

struct ConsoleAtStart {
  unsigned long processes;  // attached to the console, this one included; 0: no console
  bool windowsParent;       // a Windows process started this one
};

// File Explorer starts a console program in a new console that only it is attached to; a
// shell shares its console with what it starts, so that count is at least two. Under Wine,
// a program typed into a Unix terminal is alone on that terminal's console too, but no
// Windows process started it.
inline bool StartedByDoubleClick(int argumentCount, const ConsoleAtStart& console) {
  return argumentCount == 0 && console.processes == 1 && console.windowsParent;
}

// This process's console and parent, as Windows reports them. The environment variable
// TRACKIR_PROBE_TEST_WINDOWS_PARENT=1 stands in for the parent: tests only, under Wine on
// a terminal, where the probe has none; the console's count stays Windows' own.
ConsoleAtStart ThisConsole();

}  // namespace probe

#endif
