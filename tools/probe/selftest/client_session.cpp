#include "tools/probe/selftest/client_session.h"

#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/probe_window.h"

namespace probe {

namespace {

// As fast as the plugin answers: the rules count updates, not time.
constexpr double kUnpacedRate = 1.0e9;

class SessionView final : public RunView {
 public:
  SessionView(const BundledClient& client, const ClientBeforeUpdate& beforeUpdate, ClientSession& session)
      : client_(client), beforeUpdate_(beforeUpdate), session_(session) {}

  void Start(const RunStart& start) override {
    session_.window = start.window;
    session_.startCalls = client_.TakeCalls();
    if (beforeUpdate_) beforeUpdate_(1);
  }

  void Update(const UpdateReading& reading) override {
    session_.updates.push_back({reading, client_.Frame(), client_.TakeCalls()});
    if (beforeUpdate_) beforeUpdate_(reading.update + 1);
  }

  void Finish(const RunOutcome& /*outcome*/, RunEnd end) override {
    session_.stopCalls = client_.TakeCalls();
    session_.interrupted = end == RunEnd::kInterrupted;
  }

 private:
  const BundledClient& client_;
  const ClientBeforeUpdate& beforeUpdate_;
  ClientSession& session_;
};

}  // namespace

ClientSession RunClientSession(const std::string& pluginPath, const BundledClient& client,
                               long updates, const ClientBeforeUpdate& beforeUpdate,
                               const std::atomic<bool>& stopRequested) {
  ClientSession session;
  PluginLibrary plugin;
  if (!plugin.Open(pluginPath, session.pluginError)) return session;
  ProbeWindow window;
  if (window.Handle() == nullptr) {
    session.pluginError = "the probe could not make a window to give the plugin";
    return session;
  }
  SessionView view(client, beforeUpdate, session);
  RunLimits limits;
  limits.rate = kUnpacedRate;
  limits.updates = updates;
  const RunOutcome outcome = RunAsHost(plugin, window, limits, view, stopRequested);
  session.objectCreated = outcome.objectCreated;
  if (!outcome.objectCreated) {
    session.pluginError = "'" + plugin.Path() + "' gave no plugin object (CreatePluginObject returned null)";
  }
  return session;
}

}  // namespace probe
