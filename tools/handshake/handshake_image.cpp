#include "tools/handshake/handshake_image.h"

#include <cstring>

namespace {

// The marker is kept inverted, so that this tool's own file never holds it and a search
// of that file finds no record.
struct InvertedMarker {
  unsigned char bytes[HANDSHAKE_RECORD_MARKER_SIZE];
};

constexpr InvertedMarker Invert(const char (&marker)[HANDSHAKE_RECORD_MARKER_SIZE + 1]) {
  InvertedMarker inverted{};
  for (std::size_t i = 0; i < HANDSHAKE_RECORD_MARKER_SIZE; ++i) {
    inverted.bytes[i] = static_cast<unsigned char>(~static_cast<unsigned char>(marker[i]));
  }
  return inverted;
}

constexpr InvertedMarker kInvertedMarker = Invert(HANDSHAKE_RECORD_MARKER);

bool MarkerAt(const std::vector<unsigned char>& image, std::size_t offset) {
  for (std::size_t i = 0; i < HANDSHAKE_RECORD_MARKER_SIZE; ++i) {
    if (static_cast<unsigned char>(~image[offset + i]) != kInvertedMarker.bytes[i]) return false;
  }
  return true;
}

// A text field as a record must hold it: 1 to 199 bytes, then NULs to its end.
bool PaddedTextField(const unsigned char (&field)[HANDSHAKE_TEXT_FIELD_SIZE]) {
  const std::size_t length = HandshakeTextLength(field);
  if (length == 0 || length == HANDSHAKE_TEXT_FIELD_SIZE) return false;
  for (std::size_t i = length; i < HANDSHAKE_TEXT_FIELD_SIZE; ++i) {
    if (field[i] != 0) return false;
  }
  return true;
}

bool ValidFields(const HandshakeRecord& record) {
  return record.origin >= HANDSHAKE_ORIGIN_OWN && record.origin <= HANDSHAKE_ORIGIN_ADOPTED &&
         record.zero[0] == 0 && record.zero[1] == 0 && record.zero[2] == 0 &&
         PaddedTextField(record.text1) && PaddedTextField(record.text2);
}

}  // namespace

FoundRecord FindHandshakeRecord(const std::vector<unsigned char>& image) {
  FoundRecord found;
  for (std::size_t offset = 0; offset + HANDSHAKE_RECORD_MARKER_SIZE <= image.size(); ++offset) {
    if (!MarkerAt(image, offset)) continue;
    if (found.markerCount++ == 0) found.offset = offset;
  }
  if (found.markerCount == 0) return found;
  if (found.markerCount > 1) {
    found.result = RecordSearch::kDoubled;
    return found;
  }
  const std::size_t available = image.size() - found.offset;
  if (available < offsetof(HandshakeRecord, profileId)) {
    found.result = RecordSearch::kDamaged;
    return found;
  }
  found.layoutVersion = static_cast<std::uint16_t>(image[found.offset + 16] |
                                                   image[found.offset + 17] << 8);
  if (found.layoutVersion != HANDSHAKE_RECORD_LAYOUT_VERSION) {
    found.result = RecordSearch::kWrongVersion;
    return found;
  }
  if (available < sizeof(HandshakeRecord)) {
    found.result = RecordSearch::kDamaged;
    return found;
  }
  std::memcpy(&found.record, image.data() + found.offset, sizeof(HandshakeRecord));
  const bool intact = HandshakeStoredCheckValue(found.record) == HandshakeCheckValue(found.record);
  found.result = intact && ValidFields(found.record) ? RecordSearch::kFound : RecordSearch::kDamaged;
  return found;
}

HandshakeValues ValuesOf(const HandshakeRecord& record) {
  HandshakeValues values;
  values.profileId = HandshakeLittleEndian16(record.profileId);
  values.origin = record.origin;
  values.text1.assign(reinterpret_cast<const char*>(record.text1), HandshakeTextLength(record.text1));
  values.text2.assign(reinterpret_cast<const char*>(record.text2), HandshakeTextLength(record.text2));
  return values;
}

FieldText TextInField(const char* field, std::string& text) {
  const void* terminator = std::memchr(field, '\0', HANDSHAKE_TEXT_FIELD_SIZE);
  if (terminator == nullptr) return FieldText::kNoTerminator;
  const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(terminator) - field);
  if (length == 0) return FieldText::kEmpty;
  text.assign(field, length);
  return FieldText::kText;
}

bool FitsTextField(const std::string& text) {
  return !text.empty() && text.size() < HANDSHAKE_TEXT_FIELD_SIZE &&
         text.find('\0') == std::string::npos;
}

bool AdoptedImage(const std::vector<unsigned char>& image, std::size_t recordOffset,
                  std::uint16_t profileId, const std::string& text1, const std::string& text2,
                  std::vector<unsigned char>& adopted) {
  if (!FitsTextField(text1) || !FitsTextField(text2)) return false;
  if (recordOffset > image.size() || image.size() - recordOffset < sizeof(HandshakeRecord)) {
    return false;
  }
  HandshakeRecord record;
  std::memcpy(&record, image.data() + recordOffset, sizeof record);
  SetHandshakeValues(record, profileId, HANDSHAKE_ORIGIN_ADOPTED,
                     reinterpret_cast<const unsigned char*>(text1.data()), text1.size(),
                     reinterpret_cast<const unsigned char*>(text2.data()), text2.size());
  adopted = image;
  std::memcpy(adopted.data() + recordOffset, &record, sizeof record);
  return true;
}
