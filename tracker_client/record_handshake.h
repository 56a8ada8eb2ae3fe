// What a handshake record asks of the client: the two texts to compare, each with its
// terminator, and the profile id to register.
#ifndef TRACKER_CLIENT_RECORD_HANDSHAKE_H
#define TRACKER_CLIENT_RECORD_HANDSHAKE_H

#include <cstdint>

#include "tracker_client/client_loader.h"
#include "tracker_client/handshake_record.h"

// The terminator is counted, but never past the field: a record whose text fills its
// field (which no build writes) is compared over those 200 bytes alone.
inline std::size_t ExpectedTextSize(const unsigned char (&field)[HANDSHAKE_TEXT_FIELD_SIZE]) {
  const std::size_t length = HandshakeTextLength(field);
  return length < HANDSHAKE_TEXT_FIELD_SIZE ? length + 1 : length;
}

inline ClientHandshake ExpectedHandshake(const HandshakeRecord& record) {
  return {record.text1, ExpectedTextSize(record.text1), record.text2,
          ExpectedTextSize(record.text2)};
}

inline std::uint16_t RegisteredProfileId(const HandshakeRecord& record) {
  return HandshakeLittleEndian16(record.profileId);
}

#endif
