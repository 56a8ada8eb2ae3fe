// Stages the current user's registry value that names the tracker client's folder.
#ifndef TESTS_PROBE_CLIENT_REGISTRY_VALUE_H
#define TESTS_PROBE_CLIENT_REGISTRY_VALUE_H

#include <string>

// A string value holding the folder and its terminator, as an installer writes it.
void SetClientFolderValue(const std::string& folder);
// The same through the wide API, so that it holds characters the ANSI code page lacks.
void SetClientFolderValueWide(const std::wstring& folder);
// A binary value of exactly these bytes (the plugin ignores the type); a string value
// may gain a terminator on the way in.
void SetClientValueBytes(const std::string& bytes);
// A value of this registry type (REG_SZ, REG_EXPAND_SZ, ...) holding exactly these bytes.
void SetClientValue(unsigned long type, const std::string& bytes);
// The key, without the value.
void SetClientKeyWithoutValue();
void RemoveClientKey();

#endif
