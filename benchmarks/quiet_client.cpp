#include "benchmarks/quiet_client.h"

#include <dlfcn.h>

#include <cstring>

#include "win32_standin/win32_standin_control.h"
#include "sim_client_control.h"
#include "sim_frames.h"
#include "tracker_client/client_constants.h"

namespace {

constexpr char kClientFolder[] = SIM_CLIENT_FOLDER;

template <typename Function>
Function Find(void* library, const char* name) {
  void* address = dlsym(library, name);
  Function function = nullptr;
  std::memcpy(&function, &address, sizeof function);
  return function;
}

}  // namespace

std::string StageQuietClient() {
  const std::string clientPath = std::string(kClientFolder) + "/NPClient64.dll";
  // Opened by the same path the plugin's loader uses, so both share the one instance;
  // never closed, so its settings stay for the plugin.
  void* client = dlopen(clientPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (client == nullptr) return "cannot load " + clientPath;
  auto reset = Find<void (*)()>(client, "Sim_Reset");
  auto setLogging = Find<void (*)(int)>(client, "Sim_SetLogging");
  auto setAutoAdvance = Find<void (*)(int)>(client, "Sim_SetAutoAdvance");
  auto setFrame = Find<void (*)(const ClientFrame*)>(client, "Sim_SetFrame");
  if (!reset || !setLogging || !setAutoAdvance || !setFrame) {
    return "no control interface in " + clientPath;
  }
  reset();
  setLogging(0);
  setAutoAdvance(1);
  // Every control's axis away from zero, so each query takes its full answering path.
  const ClientFrame served = SimFrameAwayFromZero();
  setFrame(&served);

  // The plugin takes only a fully qualified folder: the stand-in's drive Z: is the root.
  const std::string value = std::string("Z:") + kClientFolder;
  StandinRegistrySetValue(kClientRegistryKey, kClientRegistryValue, REG_SZ, value.c_str(),
                          static_cast<DWORD>(value.size() + 1));
  return std::string();
}
