#include "tracker_client/client_loader.h"

#include "tracker_client/fully_qualified_folder.h"

namespace {

std::size_t BoundedLength(const char* text, std::size_t capacity) {
  std::size_t length = 0;
  while (length < capacity && text[length] != '\0') ++length;
  return length;
}

bool TextMatches(const char* field, const unsigned char* expected, std::size_t expectedSize) {
  return FirstSignatureDifference(field, expected, expectedSize) == expectedSize;
}

// The stage a failed registry lookup ends the load at.
LoadStage StageOf(LocateOutcome outcome) {
  switch (outcome) {
    case LocateOutcome::kKeyNotOpened:
      return LoadStage::kKeyNotOpened;
    case LocateOutcome::kSizeQueryFailed:
      return LoadStage::kSizeQueryFailed;
    case LocateOutcome::kValueTooLarge:
      return LoadStage::kValueTooLarge;
    case LocateOutcome::kValueNotRead:
    case LocateOutcome::kFound:
      break;
  }
  return LoadStage::kValueNotRead;
}

void BindClient(HMODULE clientModule, ClientEntryPoints& entryPoints) {
#define CLIENT_ENTRY_POINT_BIND(name, type, required) \
  entryPoints.name = EntryPointFrom<type>(GetProcAddress(clientModule, #name));
  CLIENT_BOUND_ENTRY_POINT_LIST(CLIENT_ENTRY_POINT_BIND)
#undef CLIENT_ENTRY_POINT_BIND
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

bool SignatureMatches(const ClientSignature& signature, const ClientHandshake& expected) {
  return TextMatches(signature.text1, expected.text1, expected.size1) &&
         TextMatches(signature.text2, expected.text2, expected.size2);
}

bool ReadClientSignature(HMODULE clientModule, ClientSignature& signature) {
  const NpGetSignatureFn getSignature = EntryPointFrom<NpGetSignatureFn>(
      GetProcAddress(clientModule, kSignatureEntryPoint.name));
  if (getSignature == nullptr) return false;
  signature = ClientSignature{};
  getSignature(&signature);
  return true;
}

LoadStage MakeClientPath(ClientLoadTrace& seen) {
  const LocateOutcome located = LocateClientFolder(seen.path, kClientPathCapacity, seen.facts);
  if (located != LocateOutcome::kFound) return StageOf(located);
  if (!IsFullyQualifiedFolder(seen.path)) return LoadStage::kFolderNotFullyQualified;
  if (!AppendClientFileName(seen.path, kClientPathCapacity)) return LoadStage::kPathTooLong;
  return LoadStage::kPathMade;
}

LoadStage LoadClientLibrary(ClientLoadTrace& seen, HMODULE& clientModule) {
  clientModule = LoadLibraryA(seen.path);
  if (clientModule != nullptr) return LoadStage::kLibraryLoaded;
  seen.loadError = GetLastError();
  return LoadStage::kLibraryNotLoaded;
}

LoadStage VerifyAndBindClient(HMODULE clientModule, const ClientHandshake& expected,
                              ClientSignature& signature, ClientEntryPoints& entryPoints) {
  if (!ReadClientSignature(clientModule, signature)) return LoadStage::kNoSignatureEntryPoint;
  if (!SignatureMatches(signature, expected)) return LoadStage::kSignatureMismatch;
  BindClient(clientModule, entryPoints);
  return LoadStage::kLoaded;
}

LoadStage LoadClient(const ClientHandshake& expected, HMODULE& clientModule,
                     ClientEntryPoints& entryPoints, ClientLoadTrace* trace) {
  ClientLoadTrace untraced;
  if (trace != nullptr) *trace = ClientLoadTrace{};
  ClientLoadTrace& seen = trace != nullptr ? *trace : untraced;

  const LoadStage located = MakeClientPath(seen);
  if (located != LoadStage::kPathMade) return located;
  const LoadStage loaded = LoadClientLibrary(seen, clientModule);
  if (loaded != LoadStage::kLibraryLoaded) return loaded;
  return VerifyAndBindClient(clientModule, expected, seen.signature, entryPoints);
}
