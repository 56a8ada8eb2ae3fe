#include "tools/probe/checks/worker/watched_entry_points.h"

#include <atomic>

#include "tools/probe/checks/worker/worker_link.h"

namespace probe {

namespace {

std::atomic<const char*> watchedStep{""};
std::atomic<unsigned long> watchedLimit{0};

// The client's own entry points, and their names.
#define WATCHED_REAL(name, type, required) \
  type real##name = nullptr;               \
  constexpr char kName##name[] = #name;
CLIENT_BOUND_ENTRY_POINT_LIST(WATCHED_REAL)
#undef WATCHED_REAL

template <typename Function>
struct Watched;

template <typename Result, typename... Arguments>
struct Watched<Result (*)(Arguments...)> {
  template <Result (**real)(Arguments...), const char* name>
  static Result Call(Arguments... arguments) {
    const WatchedCall watch(name, watchedStep.load(), watchedLimit.load());
    return (*real)(arguments...);
  }
};

}  // namespace

ClientEntryPoints WatchedEntryPoints(const ClientEntryPoints& client) {
  ClientEntryPoints watched = {};
#define WATCHED_BIND(name, type, required) \
  real##name = client.name;                \
  watched.name = client.name != nullptr ? &Watched<type>::Call<&real##name, kName##name> : nullptr;
  CLIENT_BOUND_ENTRY_POINT_LIST(WATCHED_BIND)
#undef WATCHED_BIND
  return watched;
}

void WatchCallsAs(const char* step, unsigned long limitMilliseconds) {
  watchedStep.store(step);
  watchedLimit.store(limitMilliseconds);
}

}  // namespace probe
