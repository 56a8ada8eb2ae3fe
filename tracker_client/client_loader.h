// Finding the client library through the registry, loading it, checking its
// handshake texts and binding its entry points.
#ifndef TRACKER_CLIENT_CLIENT_LOADER_H
#define TRACKER_CLIENT_CLIENT_LOADER_H

#include <cstddef>

#include "platform/win32_api.h"
#include "tracker_client/client_constants.h"
#include "tracker_client/client_entry_points.h"

// How far the registry lookup got. The plugin only needs "found or not"; a diagnostic
// tool can name the step that failed.
enum class LocateOutcome {
  kFound,
  kKeyNotOpened,
  kSizeQueryFailed,
  kValueTooLarge,
  kValueNotRead,
};

// What the registry said of the value, for a diagnostic tool; the plugin ignores both.
struct ClientValueFacts {
  DWORD size = 0;        // as reported by the size query (0 when unknown)
  DWORD type = REG_NONE;  // as reported by the last query that answered
};

// Reads the client folder into buffer, terminated after the bytes the registry wrote.
LocateOutcome LocateClientFolder(char* buffer, DWORD capacity, ClientValueFacts& facts);

// Appends the client's file name to the folder text; false when it would not fit.
bool AppendClientFileName(char* buffer, DWORD capacity);

// The two texts a genuine client answers, each with its terminator counted in its size.
struct ClientHandshake {
  const unsigned char* text1;
  std::size_t size1;
  const unsigned char* text2;
  std::size_t size2;
};

// The offset of the first byte where a signature field differs from an expected text
// (terminator included), or expectedSize when they match. Reads only the field's 200 bytes.
std::size_t FirstSignatureDifference(const char* field, const unsigned char* expected,
                                     std::size_t expectedSize);
bool SignatureMatches(const ClientSignature& signature, const ClientHandshake& expected);

// Asks the client for its handshake record, zeroed first so that a client that returns
// without writing leaves nothing to compare; false when it lacks NP_GetSignature.
bool ReadClientSignature(HMODULE clientModule, ClientSignature& signature);

// How far a load got, in load order; kLoaded is the one success. kPathMade and
// kLibraryLoaded end a phase of the load (below), never the whole load.
enum class LoadStage {
  kKeyNotOpened,
  kSizeQueryFailed,
  kValueTooLarge,
  kValueNotRead,
  kFolderNotFullyQualified,
  kPathTooLong,
  kPathMade,
  kLibraryNotLoaded,
  kLibraryLoaded,
  kNoSignatureEntryPoint,
  kSignatureMismatch,
  kLoaded,
};

// What a load saw on its way, for a diagnostic tool; the plugin asks for none. Zeroed
// when the load begins, and filled as far as the load got.
struct ClientLoadTrace {
  char path[kClientPathCapacity];  // the folder as read, then with the file name appended
  ClientValueFacts facts;          // the registry value's type and size
  DWORD loadError;                 // GetLastError() after a failed LoadLibraryA
  ClientSignature signature;       // what NP_GetSignature wrote
};

// The load's three phases, in its order. A diagnostic tool runs them one by one, to say
// what the first found before the client's own code runs in the second.

// The registry value read into seen.path and seen.facts, the folder checked and the file
// name appended: kPathMade when seen.path holds the client's full path. A folder that is
// not fully qualified fails it as a missing value does.
LoadStage MakeClientPath(ClientLoadTrace& seen);

// The library loaded from seen.path, which runs its start-up code: kLibraryLoaded, or
// kLibraryNotLoaded with clientModule null and seen.loadError set.
LoadStage LoadClientLibrary(ClientLoadTrace& seen, HMODULE& clientModule);

// The handshake asked into signature and compared with expected; the entry points are
// bound only when it matches (kLoaded).
LoadStage VerifyAndBindClient(HMODULE clientModule, const ClientHandshake& expected,
                              ClientSignature& signature, ClientEntryPoints& entryPoints);

// The whole load, the three phases in turn. clientModule takes the loaded library, also
// when verification then fails; entryPoints are bound only when the result is kLoaded.
LoadStage LoadClient(const ClientHandshake& expected, HMODULE& clientModule,
                     ClientEntryPoints& entryPoints, ClientLoadTrace* trace = nullptr);

#endif
