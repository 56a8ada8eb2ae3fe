// The handshake record in a plugin module file: finding it (exactly one), checking it,
// and writing a copy of the file with other values in it. Pure: bytes in, bytes out.
#ifndef TOOLS_HANDSHAKE_HANDSHAKE_IMAGE_H
#define TOOLS_HANDSHAKE_HANDSHAKE_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tracker_client/handshake_record.h"

enum class RecordSearch {
  kFound,
  kMissing,       // no marker anywhere in the file
  kDoubled,       // the marker more than once
  kWrongVersion,  // one marker, with a layout version this tool does not know
  kDamaged,       // one marker, but the check value or a field is wrong, or the file ends early
};

struct FoundRecord {
  RecordSearch result = RecordSearch::kMissing;
  std::size_t offset = 0;          // of the (first) marker
  std::size_t markerCount = 0;
  std::uint16_t layoutVersion = 0;  // as stored, when the file holds it
  HandshakeRecord record{};         // as stored, when the file holds it whole
};

FoundRecord FindHandshakeRecord(const std::vector<unsigned char>& image);

// The values a record holds, each text without its terminator.
struct HandshakeValues {
  std::uint16_t profileId = 0;
  unsigned char origin = 0;
  std::string text1;
  std::string text2;
};

HandshakeValues ValuesOf(const HandshakeRecord& record);

// A text the client wrote into its 200-byte field, or why it cannot be expected.
enum class FieldText { kText, kEmpty, kNoTerminator };
FieldText TextInField(const char* field, std::string& text);

// True when the text can be a record's expected text: 1 to 199 bytes, no NUL.
bool FitsTextField(const std::string& text);

// The file with its record (found at recordOffset) holding the given profile id and
// texts and the origin "adopted", its check value recomputed; every other byte as it
// was. The same inputs always give the same bytes. False, with adopted untouched, when
// a text does not fit its field or no whole record lies at recordOffset.
bool AdoptedImage(const std::vector<unsigned char>& image, std::size_t recordOffset,
                  std::uint16_t profileId, const std::string& text1, const std::string& text2,
                  std::vector<unsigned char>& adopted);

#endif
