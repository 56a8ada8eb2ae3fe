#include "tools/probe/shared/probe_window.h"

namespace probe {

namespace {

constexpr char kWindowClassName[] = "TrackIRProbeWindow";

ATOM RegisterProbeWindowClass() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kWindowClassName;
  return RegisterClassA(&windowClass);
}

HWND MakeWindow(HWND parent) {
  return CreateWindowExA(0, kWindowClassName, "trackir-probe", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200,
                         parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

ProbeWindow::ProbeWindow(WindowChoice choice) {
  if (RegisterProbeWindowClass() == 0) return;
  if (choice == WindowChoice::kTopLevelWherePossible) {
    handle_ = MakeWindow(nullptr);  // created hidden: WS_VISIBLE is not asked for
    if (handle_ != nullptr) {
      kind_ = "hidden top-level window";
      return;
    }
  }
  handle_ = MakeWindow(HWND_MESSAGE);
  if (handle_ != nullptr) kind_ = "message-only window";
}

ProbeWindow::~ProbeWindow() {
  if (handle_ != nullptr) DestroyWindow(handle_);
  UnregisterClassA(kWindowClassName, GetModuleHandleA(nullptr));
}

void ProbeWindow::PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace probe
