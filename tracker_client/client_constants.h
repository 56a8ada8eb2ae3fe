// Fixed facts about the client library and the handshake this build expects.
#ifndef TRACKER_CLIENT_CLIENT_CONSTANTS_H
#define TRACKER_CLIENT_CLIENT_CONSTANTS_H

#include <cstdint>

#include "client_build_constants.h"
#include "platform/win32_api.h"

constexpr char kClientRegistryKey[] = "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location";
constexpr char kClientRegistryValue[] = "Path";
constexpr char kClientFileName[] = "\\NPClient64.dll";
constexpr DWORD kClientPathCapacity = 512;

constexpr std::uint16_t kProgramProfileId = CLIENT_PROFILE_ID_VALUE;
constexpr std::uint16_t kRequestedDataMask = 6;

// Each expected text ends with its terminator, which the comparison includes.
constexpr unsigned char kExpectedSignatureText1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
constexpr unsigned char kExpectedSignatureText2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};

static_assert(sizeof kExpectedSignatureText1 <= 200, "text 1 fits its field");
static_assert(sizeof kExpectedSignatureText2 <= 200, "text 2 fits its field");

#endif
