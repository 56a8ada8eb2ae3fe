// The parts of the host driver that are the same on every platform.
#include "host_driver.h"

#include "test_environment.h"

// The count is taken before the module loads, so ClientLoadsHeld can subtract what was already
// held: 3 at the start and 5 now give 2.
HostDriver::HostDriver() : heldAtStart_(LibrariesHeldByLoader()) {
  LoadModule();
  RemoveClientKey();
}

HostDriver::~HostDriver() {
  UnloadModule();
  RemoveClientKey();
}

void HostDriver::ReloadModule() {
  // The old copy is closed first: the system loader counts references, so opening the same file
  // while it is still held would give back the same instance with its state.
  UnloadModule();
  LoadModule();
}

void HostDriver::LoadModule() {
  module_ = DynamicLibrary(PluginModulePath());
  // Each pointer is looked up afresh after a load, as the earlier ones pointed into the closed
  // module; a missing export throws.
  create_ = module_.Find<void* (*)()>("CreatePluginObject");
  destroy_ = module_.Find<void (*)(void*)>("DestroyPluginObject");
  name_ = module_.Find<const char* (*)()>("GetPluginName");
  type_ = module_.Find<int (*)()>("GetPluginType");
  version_ = module_.Find<int (*)()>("GetPluginVersion");
}

void HostDriver::UnloadModule() { module_.Close(); }

PluginHandle HostDriver::Create() { return create_(); }
void HostDriver::Destroy(PluginHandle plugin) { destroy_(plugin); }
const char* HostDriver::Name() { return name_(); }
int HostDriver::Type() { return type_(); }
int HostDriver::Version() { return version_(); }

std::string HostDriver::ClientFolder(const std::string& variant) const {
  return SimClientFolder(variant);
}

std::string HostDriver::ClientRoot() const { return TRACKIR_SIM_CLIENT_ROOT; }

SimClientRemote& HostDriver::Client(const std::string& variant) {
  std::unique_ptr<SimClientRemote>& client = clients_[variant];
  // If loading throws, the map keeps a null entry and the next call tries again.
  if (!client) client = std::make_unique<SimClientRemote>(SimClientLibraryPath(variant));
  return *client;
}

int HostDriver::ClientLoadsHeld() const { return LibrariesHeldByLoader() - heldAtStart_; }
