/* The handshake record: the profile id and the two texts the plugin expects from the
 * client, kept together in the module's read-only data in one fixed layout, so that a
 * tool can find the record in the module file, check it and write a copy with other
 * values. Every field is bytes, so the layout is the same for every compiler; numbers
 * are little-endian.
 *
 *   offset  size  field
 *        0    16  marker "TrackIRHandshake" (no terminator)
 *       16     2  layout version (1)
 *       18     2  program profile id
 *       20     1  origin of the values: 1 the project's own, 2 configured at build time,
 *                 3 adopted from an installed client
 *       21     3  zero
 *       24   200  expected text 1, NUL-padded (1 to 199 bytes, then at least one NUL)
 *      224   200  expected text 2, likewise
 *      424     4  check value: CRC-32 (as zlib's crc32) of bytes 0 to 423
 * Plain C, so that tools in C can share it. */
#ifndef TRACKER_CLIENT_HANDSHAKE_RECORD_H
#define TRACKER_CLIENT_HANDSHAKE_RECORD_H

#define HANDSHAKE_RECORD_MARKER "TrackIRHandshake"
#define HANDSHAKE_RECORD_MARKER_SIZE 16
#define HANDSHAKE_RECORD_LAYOUT_VERSION 1
#define HANDSHAKE_TEXT_FIELD_SIZE 200
#define HANDSHAKE_RECORD_CHECKED_SIZE 424
#define HANDSHAKE_RECORD_SIZE 428

#define HANDSHAKE_ORIGIN_OWN 1
#define HANDSHAKE_ORIGIN_CONFIGURED 2
#define HANDSHAKE_ORIGIN_ADOPTED 3

typedef struct HandshakeRecord {
  unsigned char marker[HANDSHAKE_RECORD_MARKER_SIZE];
  unsigned char layoutVersion[2];
  unsigned char profileId[2];
  unsigned char origin;
  unsigned char zero[3];
  unsigned char text1[HANDSHAKE_TEXT_FIELD_SIZE];
  unsigned char text2[HANDSHAKE_TEXT_FIELD_SIZE];
  unsigned char checkValue[4];
} HandshakeRecord;

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>

static_assert(sizeof(HandshakeRecord) == HANDSHAKE_RECORD_SIZE, "the record is 428 bytes");
static_assert(offsetof(HandshakeRecord, layoutVersion) == 16, "layout version at byte 16");
static_assert(offsetof(HandshakeRecord, profileId) == 18, "profile id at byte 18");
static_assert(offsetof(HandshakeRecord, origin) == 20, "origin at byte 20");
static_assert(offsetof(HandshakeRecord, text1) == 24, "text 1 at byte 24");
static_assert(offsetof(HandshakeRecord, text2) == 224, "text 2 at byte 224");
static_assert(offsetof(HandshakeRecord, checkValue) == HANDSHAKE_RECORD_CHECKED_SIZE,
              "the check value follows the bytes it covers");

// The record's byte at an offset, as the layout above stores it (constexpr code cannot
// view the record as bytes).
constexpr unsigned char HandshakeRecordByte(const HandshakeRecord& record, std::size_t offset) {
  if (offset < 16) return record.marker[offset];
  if (offset < 18) return record.layoutVersion[offset - 16];
  if (offset < 20) return record.profileId[offset - 18];
  if (offset == 20) return record.origin;
  if (offset < 24) return record.zero[offset - 21];
  if (offset < 224) return record.text1[offset - 24];
  if (offset < 424) return record.text2[offset - 224];
  return record.checkValue[offset - 424];
}

// CRC-32 of the bytes the check value covers (reflected polynomial 0xEDB88320).
constexpr std::uint32_t HandshakeCheckValue(const HandshakeRecord& record) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < HANDSHAKE_RECORD_CHECKED_SIZE; ++i) {
    crc ^= HandshakeRecordByte(record, i);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

constexpr std::uint16_t HandshakeLittleEndian16(const unsigned char (&bytes)[2]) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

constexpr std::uint32_t HandshakeStoredCheckValue(const HandshakeRecord& record) {
  return static_cast<std::uint32_t>(record.checkValue[0]) |
         static_cast<std::uint32_t>(record.checkValue[1]) << 8 |
         static_cast<std::uint32_t>(record.checkValue[2]) << 16 |
         static_cast<std::uint32_t>(record.checkValue[3]) << 24;
}

// The length of a text field's text: the bytes before its first NUL, or the field's
// size when it holds none.
constexpr std::size_t HandshakeTextLength(const unsigned char (&field)[HANDSHAKE_TEXT_FIELD_SIZE]) {
  std::size_t length = 0;
  while (length < HANDSHAKE_TEXT_FIELD_SIZE && field[length] != 0) ++length;
  return length;
}

// Stores the check value of the bytes before it.
constexpr void SealHandshakeRecord(HandshakeRecord& record) {
  const std::uint32_t check = HandshakeCheckValue(record);
  for (int i = 0; i < 4; ++i) record.checkValue[i] = static_cast<unsigned char>(check >> (8 * i));
}

// Sets the values of a record whose marker and layout version are in place, and seals it.
// Each text is given without its terminator and must leave room for one (at most 199 bytes).
constexpr void SetHandshakeValues(HandshakeRecord& record, std::uint16_t profileId,
                                  unsigned char origin, const unsigned char* text1,
                                  std::size_t size1, const unsigned char* text2,
                                  std::size_t size2) {
  record.profileId[0] = static_cast<unsigned char>(profileId & 0xFF);
  record.profileId[1] = static_cast<unsigned char>(profileId >> 8);
  record.origin = origin;
  for (unsigned char& byte : record.zero) byte = 0;
  for (std::size_t i = 0; i < HANDSHAKE_TEXT_FIELD_SIZE; ++i) {
    record.text1[i] = i < size1 ? text1[i] : 0;
    record.text2[i] = i < size2 ? text2[i] : 0;
  }
  SealHandshakeRecord(record);
}

// A whole record: marker, layout version, the values and the check value.
constexpr HandshakeRecord MakeHandshakeRecord(std::uint16_t profileId, unsigned char origin,
                                              const unsigned char* text1, std::size_t size1,
                                              const unsigned char* text2, std::size_t size2) {
  HandshakeRecord record{};
  constexpr char kMarker[] = HANDSHAKE_RECORD_MARKER;
  for (std::size_t i = 0; i < HANDSHAKE_RECORD_MARKER_SIZE; ++i) {
    record.marker[i] = static_cast<unsigned char>(kMarker[i]);
  }
  record.layoutVersion[0] = HANDSHAKE_RECORD_LAYOUT_VERSION & 0xFF;
  record.layoutVersion[1] = HANDSHAKE_RECORD_LAYOUT_VERSION >> 8;
  SetHandshakeValues(record, profileId, origin, text1, size1, text2, size2);
  return record;
}
#endif

#endif
