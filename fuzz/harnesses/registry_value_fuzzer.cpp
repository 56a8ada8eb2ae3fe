// The registry value that names the client's folder, of any type and size, with or
// without a terminator, and changing between the size query and the read: whether
// BeginPlugin loads the client, which path it asks the loader for, that every key it
// opened is closed, and that EndPlugin gives back what was loaded. AddressSanitizer
// watches the 512-byte path buffer.
//
// Input: a flags byte (bit 0: the key exists; bit 1: the value exists; bit 2: the value
// is replaced right after the size query; bits 3-4: how the value is made; bits 5-6:
// how the replacement is made), then the value, then the replacement. A value is a
// 32-bit registry type followed by its bytes, made by one of:
//   0  a 16-bit size (taken modulo 700) and that many bytes;
//   1  the full simulated client's folder, then a byte L and L further bytes;
//   2  the folder of the client without NP_GetSignature, then L and L bytes;
//   3  the full client's folder padded with "/." to 480 + (next byte % 40) characters,
//      a terminator, and the padding's parity byte: around the longest folder that fits.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32_standin/win32_standin_control.h"
#include "support/fuzz_check.h"
#include "support/staging.h"

namespace {

constexpr std::size_t kPathBufferSize = 512;
const std::string kFileName = "\\NPClient64.dll";

struct Value {
  DWORD type = REG_SZ;
  std::string bytes;
};

// The file a path asked of the stand-in's loader names: its drive Z: is the root.
std::string Resolved(std::string path) {
  if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path.erase(0, 2);
  for (char& c : path) c = c == '\\' ? '/' : c;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// "X:\", "X:/" with an ASCII letter X, or "\\" at the start; anything else would be
// looked for through the loader's search order.
bool FullyQualified(const std::string& folder) {
  const auto startsWith = [&](const char* prefix) { return folder.rfind(prefix, 0) == 0; };
  if (startsWith("\\\\")) return true;
  return folder.size() >= 3 && static_cast<unsigned char>(folder[0]) < 0x80 &&
         std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
         (folder[2] == '\\' || folder[2] == '/');
}

std::string ClientFile(const std::string& folder) { return Resolved(folder + "/NPClient64.dll"); }

const std::string& FullClientFile() {
  static const std::string* file = new std::string(ClientFile(FullSimClient().folder));
  return *file;
}

const std::string& UnsignedClientFile() {
  static const std::string* file =
      new std::string(ClientFile(SimClientWithout(SIM_NP_GetSignature).folder));
  return *file;
}

std::string TakeTail(ByteReader& input) {
  std::string tail(input.Byte(), '\0');
  tail.resize(input.Bytes(&tail[0], tail.size()));
  return tail;
}

Value TakeValue(ByteReader& input, unsigned mode) {
  Value value;
  value.type = input.Take<DWORD>();
  switch (mode) {
    case 0: {
      value.bytes.assign(input.Take<std::uint16_t>() % 700u, '\0');
      input.Bytes(&value.bytes[0], value.bytes.size());
      break;
    }
    case 1: value.bytes = FullSimClient().folder + TakeTail(input); break;
    case 2: value.bytes = SimClientWithout(SIM_NP_GetSignature).folder + TakeTail(input); break;
    default: {
      const std::size_t length = 480 + input.Byte() % 40u;
      value.bytes = FullSimClient().folder;
      for (std::size_t i = 0; value.bytes.size() < length; ++i) {
        value.bytes += i % 2 == 0 ? '/' : '.';
      }
      value.bytes += '\0';
      value.bytes += static_cast<char>(length % 2);
      break;
    }
  }
  return value;
}

void Store(const Value& value) {
  StandinRegistrySetValue(kClientLocationKey, kClientLocationValue, value.type,
                          value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
}

struct Expectation {
  bool loadAsked = false;
  std::string path;
};

// What the lookup must give: the read bytes end the folder text at their first NUL, or
// at their end; a folder that is not fully qualified, or too long for the path buffer
// with the file name, is refused.
Expectation Expect(bool keyExists, bool valueExists, const Value& value, bool replaced,
                   const Value& replacement) {
  Expectation expectation;
  if (!keyExists || !valueExists || value.bytes.size() >= kPathBufferSize) return expectation;
  const Value& read = replaced ? replacement : value;
  if (read.bytes.size() > value.bytes.size()) return expectation;  // grew: the read fails
  const std::string folder = read.bytes.substr(0, read.bytes.find('\0'));
  if (!FullyQualified(folder)) return expectation;
  if (folder.size() + kFileName.size() + 1 > kPathBufferSize) return expectation;
  expectation.loadAsked = true;
  expectation.path = folder + kFileName;
  return expectation;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const std::uint8_t flags = input.Byte();
  const bool keyExists = (flags & 1u) != 0;
  const bool valueExists = (flags & 2u) != 0;
  const bool replaced = (flags & 4u) != 0;
  const Value value = TakeValue(input, (flags >> 3) & 3u);
  const Value replacement = TakeValue(input, (flags >> 5) & 3u);

  StandinRegistryClear();
  if (keyExists) StandinRegistryCreateKey(kClientLocationKey);
  if (keyExists && valueExists) Store(value);
  if (keyExists && valueExists && replaced) {
    StandinRegistryReplaceAfterSizeQuery(kClientLocationKey, kClientLocationValue,
                                         replacement.type, replacement.bytes.data(),
                                         static_cast<DWORD>(replacement.bytes.size()));
  }
  FullSimClient().reset();
  SimClientWithout(SIM_NP_GetSignature).reset();

  const Expectation expected = Expect(keyExists, valueExists, value, replaced, replacement);
  const std::string file = expected.loadAsked ? Resolved(expected.path) : std::string();
  const bool genuine = !file.empty() && file == FullClientFile();
  const bool loadsVariant = genuine || (!file.empty() && file == UnsignedClientFile());

  const int loadCallsBefore = StandinLoaderCallCount();
  const int heldBefore = StandinLoaderHeldCount();
  PluginObject* handle = CreatePluginObject();
  InternalsPlugin& plugin = PluginBehind(handle);
  plugin.BeginPlugin();

  const int loadCalls = StandinLoaderCallCount() - loadCallsBefore;
  FUZZ_CHECK(loadCalls == (expected.loadAsked ? 1 : 0), "%d load calls where %d were due",
             loadCalls, expected.loadAsked ? 1 : 0);
  FUZZ_CHECK(!expected.loadAsked || expected.path == StandinLoaderLastPath(),
             "loaded \"%s\", not \"%s\"", StandinLoaderLastPath(), expected.path.c_str());
  FUZZ_CHECK(StandinRegistryOpenKeyCount() == 0, "%d registry keys left open",
             StandinRegistryOpenKeyCount());
  if (!expected.loadAsked || loadsVariant) {
    FUZZ_CHECK(plugin.ProvidesInputs() == genuine, "ProvidesInputs %d, expected %d",
               plugin.ProvidesInputs(), genuine);
    const int held = StandinLoaderHeldCount() - heldBefore;
    FUZZ_CHECK(held == (loadsVariant ? 1 : 0), "%d libraries held after the load", held);
  } else {
    FUZZ_CHECK(!plugin.ProvidesInputs(), "a path to no simulated client loaded a client");
  }

  plugin.EndPlugin();
  FUZZ_CHECK(StandinLoaderHeldCount() == heldBefore, "EndPlugin left %d libraries held",
             StandinLoaderHeldCount() - heldBefore);
  DestroyPluginObject(handle);
  FullSimClient().clearLog();
  SimClientWithout(SIM_NP_GetSignature).clearLog();
  return 0;
}
