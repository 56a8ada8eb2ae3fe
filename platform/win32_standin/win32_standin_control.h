// What tests and tools use to stage the stand-in: the current user's registry
// values and a view of what the loader was asked to do.
#ifndef PLATFORM_WIN32_STANDIN_WIN32_STANDIN_CONTROL_H
#define PLATFORM_WIN32_STANDIN_WIN32_STANDIN_CONTROL_H

#include "win32_standin.h"

#ifdef __cplusplus
extern "C" {
#endif

// Removes every key and value; open key handles stay valid but find nothing.
void StandinRegistryClear(void);
// Creates the key (and no value) under the current user.
void StandinRegistryCreateKey(LPCSTR subKey);
// Creates the key if needed and stores a value of any type, size and content.
void StandinRegistrySetValue(LPCSTR subKey, LPCSTR valueName, DWORD type, const void* data,
                             DWORD size);
void StandinRegistryDeleteValue(LPCSTR subKey, LPCSTR valueName);
// Replaces the value once, right after the next query that asks only for its size:
// a value that changes between a size query and the read that follows it.
void StandinRegistryReplaceAfterSizeQuery(LPCSTR subKey, LPCSTR valueName, DWORD type,
                                          const void* data, DWORD size);
// Key handles opened and not yet closed.
int StandinRegistryOpenKeyCount(void);

// Successful LoadLibraryA calls not yet matched by a FreeLibrary.
int StandinLoaderHeldCount(void);
// The path given to the most recent LoadLibraryA call, as given ("" before any).
LPCSTR StandinLoaderLastPath(void);
// Number of LoadLibraryA calls so far, successful or not.
int StandinLoaderCallCount(void);

#ifdef __cplusplus
}
#endif

#endif
