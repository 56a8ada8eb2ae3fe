// The classes the host application sees. The order of the virtual operations is the
// order of the host's virtual table and must not change; every operation has a default.
#ifndef PLUGIN_API_PLUGIN_INTERFACE_H
#define PLUGIN_API_PLUGIN_INTERFACE_H

#include <cstddef>

#include "platform/win32_api.h"

// The host's per-view record. The plugin reads only the window handle; the bytes
// before it are the host's own.
struct ViewInfo {
  unsigned char hostFields[96];
  HWND windowHandle;
};

static_assert(offsetof(ViewInfo, windowHandle) == 96, "the window handle lies at byte 96");
static_assert(sizeof(ViewInfo::windowHandle) == sizeof(void*), "the window handle is pointer-sized");

// The handle that crosses the export boundary. It has no virtual operations, so it
// need not lie at the plugin object's address: convert it only through the hierarchy.
class PluginObject {};

class InternalsPlugin : public PluginObject {
 public:
  virtual ~InternalsPlugin() {}

  virtual void BeginPlugin() {}
  virtual void EndPlugin() {}
  virtual void HostNoticeA() {}
  virtual void HostNoticeB() {}
  virtual void HostNoticeC() {}
  virtual void HostNoticeD() {}
  virtual void EnterActive() {}
  virtual void ExitActive() {}
  virtual bool HostQueryA() { return false; }
  virtual void HostNoticeE() {}
  virtual int HostIntegerQuery() { return 0; }
  virtual void HostNoticeF() {}
  virtual bool WantsViewInfo() { return false; }
  virtual void UpdateViewInfo(const ViewInfo& /*info*/) {}
  virtual bool HostQueryB() { return false; }
  virtual bool ProvidesInputs() { return false; }
  virtual void UpdateInputs(double /*elapsedTime*/) {}
  virtual void EnableInputs() {}
  virtual void DisableInputs() {}
  virtual bool ReadControl(const char* /*name*/, double& /*value*/) { return false; }
  virtual bool HostQueryC() { return false; }
  virtual void HostNoticeG() {}
};

class InternalsPluginV01 : public InternalsPlugin {};

#endif
