#include "tracker_client/client_loader.h"

#include "tracker_client/fully_qualified_folder.h"

namespace {

std::size_t BoundedLength(const char* text, std::size_t capacity) {
  std::size_t length = 0;
  while (length < capacity && text[length] != '\0') ++length;
  return length;
}

}  // namespace

LocateOutcome LocateClientFolder(char* buffer, DWORD capacity, ClientValueFacts& facts) {
  facts = ClientValueFacts{};
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kClientRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return LocateOutcome::kKeyNotOpened;
  }
  LocateOutcome outcome = LocateOutcome::kFound;
  DWORD size = 0;
  if (RegQueryValueExA(key, kClientRegistryValue, nullptr, &facts.type, nullptr, &size) !=
      ERROR_SUCCESS) {
    outcome = LocateOutcome::kSizeQueryFailed;
  } else {
    facts.size = size;
    if (size >= capacity) {
      // Strictly less than the capacity, so a terminator always fits after the value.
      outcome = LocateOutcome::kValueTooLarge;
    } else if (RegQueryValueExA(key, kClientRegistryValue, nullptr, &facts.type,
                                reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS) {
      // Among others: the value grew since its size was asked.
      outcome = LocateOutcome::kValueNotRead;
    } else {
      // The stored value need not carry a terminator: end the text where the read ended.
      buffer[size] = '\0';
    }
  }
  RegCloseKey(key);
  return outcome;
}

bool LocateClient(char* buffer, DWORD capacity) {
  ClientValueFacts facts;
  return LocateClientFolder(buffer, capacity, facts) == LocateOutcome::kFound;
}

bool AppendClientFileName(char* buffer, DWORD capacity) {
  const std::size_t folderLength = BoundedLength(buffer, capacity);
  if (folderLength + sizeof kClientFileName > capacity) return false;
  for (std::size_t i = 0; i < sizeof kClientFileName; ++i) {
    buffer[folderLength + i] = kClientFileName[i];
  }
  return true;
}

std::size_t FirstSignatureDifference(const char* field, const unsigned char* expected,
                                     std::size_t expectedSize) {
  for (std::size_t i = 0; i < expectedSize && i < CLIENT_SIGNATURE_TEXT_SIZE; ++i) {
    if (static_cast<unsigned char>(field[i]) != expected[i]) return i;
  }
  return expectedSize;
}

bool SignatureMatches(const ClientSignature& signature) {
  return FirstSignatureDifference(signature.text1, kExpectedSignatureText1,
                                  sizeof kExpectedSignatureText1) ==
             sizeof kExpectedSignatureText1 &&
         FirstSignatureDifference(signature.text2, kExpectedSignatureText2,
                                  sizeof kExpectedSignatureText2) ==
             sizeof kExpectedSignatureText2;
}

bool ReadClientSignature(HMODULE clientModule, ClientSignature& signature) {
  const NpGetSignatureFn getSignature =
      EntryPointFrom<NpGetSignatureFn>(GetProcAddress(clientModule, "NP_GetSignature"));
  if (getSignature == nullptr) return false;
  // Zeroed, so a client that returns without writing leaves no stack bytes to compare.
  signature = ClientSignature{};
  getSignature(&signature);
  return true;
}

bool VerifyClient(HMODULE clientModule) {
  ClientSignature signature;
  return ReadClientSignature(clientModule, signature) && SignatureMatches(signature);
}

void BindClient(HMODULE clientModule, ClientEntryPoints& entryPoints) {
#define CLIENT_ENTRY_POINT_BIND(name, type) \
  entryPoints.name = EntryPointFrom<type>(GetProcAddress(clientModule, #name));
  CLIENT_ENTRY_POINT_LIST(CLIENT_ENTRY_POINT_BIND)
#undef CLIENT_ENTRY_POINT_BIND
}

bool LoadClient(HMODULE& clientModule, ClientEntryPoints& entryPoints) {
  char path[kClientPathCapacity];
  if (!LocateClient(path, kClientPathCapacity)) return false;
  if (!IsFullyQualifiedFolder(path)) return false;
  if (!AppendClientFileName(path, kClientPathCapacity)) return false;
  clientModule = LoadLibraryA(path);
  if (clientModule == nullptr) return false;
  if (!VerifyClient(clientModule)) return false;
  BindClient(clientModule, entryPoints);
  return true;
}
