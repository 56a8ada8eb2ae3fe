// The tracker client's folder as the plugin reads it, for this process only: the current
// user's registry key is pointed at a private volatile key that names a folder the probe
// chose, so the plugin's own registry read, load and handshake run unchanged against it
// while the user's own tracker value is never opened for writing.
#ifndef TOOLS_PROBE_SELFTEST_PRIVATE_CLIENT_KEY_H
#define TOOLS_PROBE_SELFTEST_PRIVATE_CLIENT_KEY_H

#include <windows.h>

#include <string>

namespace probe {

class PrivateClientKey {
 public:
  PrivateClientKey() = default;
  // Puts the current user's key back and removes the private key.
  ~PrivateClientKey();
  PrivateClientKey(const PrivateClientKey&) = delete;
  PrivateClientKey& operator=(const PrivateClientKey&) = delete;

  // Makes the private key with the client's folder in it and points this process's
  // current-user key at it; false, with the reason in words, otherwise (nothing is left
  // behind then).
  bool Open(const std::string& folder, std::string& error);
  // What the destructor does, earlier.
  void Close();

 private:

  std::wstring name_;  // under the real current user's key
  HKEY root_ = nullptr;
  bool overridden_ = false;
};

// The user's own tracker value as it is stored (type and bytes), "" and false when there
// is none, read without any override: to show it is the same after the run.
struct StoredClientValue {
  bool present = false;
  DWORD type = 0;
  std::string bytes;
  bool operator==(const StoredClientValue& other) const {
    return present == other.present && type == other.type && bytes == other.bytes;
  }
};
StoredClientValue ReadStoredClientValue();

}  // namespace probe

#endif
