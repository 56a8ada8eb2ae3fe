// Fixed facts about the client library.
#ifndef TRACKER_CLIENT_CLIENT_CONSTANTS_H
#define TRACKER_CLIENT_CLIENT_CONSTANTS_H

#include <cstdint>

#include "platform/win32_api.h"

constexpr char kClientRegistryKey[] = "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location";
constexpr char kClientRegistryValue[] = "Path";
constexpr char kClientFileName[] = "\\NPClient64.dll";
constexpr DWORD kClientPathCapacity = 512;

constexpr std::uint16_t kRequestedDataMask = 6;

// The profile id and the two texts the plugin expects are not here: they live in the
// plugin's handshake record (plugin/build_handshake_record.h), where a tool can change
// them in the DLL file.

#endif
