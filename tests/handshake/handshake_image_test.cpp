// The handshake record in a module file: the search's answer for each kind of file, and
// the adopted copy.
#include "tools/handshake/handshake_image.h"
#include "tools/handshake/sha256.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned char>;

const unsigned char kText1[] = "first\r\nline";
const unsigned char kText2[] = "second";
constexpr std::uint16_t kProfileId = 4321;
constexpr std::size_t kRecordOffset = 1000;

// The texts go in with explicit lengths, their terminators not counted.
HandshakeRecord RecordOf(std::uint16_t profileId, const std::string& text1, const std::string& text2) {
  return MakeHandshakeRecord(profileId, HANDSHAKE_ORIGIN_OWN,
                             reinterpret_cast<const unsigned char*>(text1.data()), text1.size(),
                             reinterpret_cast<const unsigned char*>(text2.data()), text2.size());
}

HandshakeRecord OwnRecord() {
  return RecordOf(kProfileId, reinterpret_cast<const char*>(kText1),
                  reinterpret_cast<const char*>(kText2));
}

// The record is copied as raw bytes over those already there. The image does not grow, so offset
// plus the record's size must lie within it.
void Put(Image& image, std::size_t offset, const HandshakeRecord& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  std::copy(bytes, bytes + sizeof record, image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Bytes that look like a module: every value, the marker's letters included.
Image Filler(std::size_t size) {
  Image image(size);
  // As 7 is odd, the sequence passes through all 256 values before it repeats: 3, 10, 17 and so
  // on. The NoRecord case depends on the whole marker not occurring in it.
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<unsigned char>(i * 7 + 3);
  return image;
}

Image ImageWithRecord(const HandshakeRecord& record) {
  // The 600 bytes after the record leave room for the second one that TwoRecords adds: a gap of
  // 100, then 424 checked bytes and the check value.
  Image image = Filler(kRecordOffset + sizeof record + 600);
  Put(image, kRecordOffset, record);
  return image;
}

TEST(HandshakeRecordLayout, CheckValueIsZlibsCrc32OfTheBytesBeforeIt) {
  // zlib.crc32 of the 424 bytes, computed apart.
  const HandshakeRecord record = MakeHandshakeRecord(
      20217, HANDSHAKE_ORIGIN_CONFIGURED, reinterpret_cast<const unsigned char*>("a"), 1,
      reinterpret_cast<const unsigned char*>("bc"), 2);
  EXPECT_EQ(HandshakeStoredCheckValue(record), 0x4175ad03u);
  // 0x03 is the lowest byte of 0x4175ad03; stored the other way round, the first byte would be
  // 0x41.
  EXPECT_EQ(record.checkValue[0], 0x03) << "stored little-endian";
}

// The image is given as a function, so it is built when its case runs and not while the table is
// initialised.
struct SearchCase {
  const char* name;
  std::function<Image()> image;
  RecordSearch expected;
};

class HandshakeRecordSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(HandshakeRecordSearch, AnswersForTheFile) {
  const Image image = GetParam().image();
  const FoundRecord found = FindHandshakeRecord(image);
  EXPECT_EQ(found.result, GetParam().expected);
  // Every file that holds a marker holds its first at kRecordOffset.
  if (GetParam().expected != RecordSearch::kMissing) {
    EXPECT_EQ(found.offset, kRecordOffset);
  }
  if (GetParam().expected == RecordSearch::kFound) {
    const HandshakeValues values = ValuesOf(found.record);
    EXPECT_EQ(values.profileId, kProfileId);
    EXPECT_EQ(values.origin, HANDSHAKE_ORIGIN_OWN);
    EXPECT_EQ(values.text1, reinterpret_cast<const char*>(kText1));
    EXPECT_EQ(values.text2, reinterpret_cast<const char*>(kText2));
  }
}

// Without reseal the check value still belongs to the bytes before the change, so the two
// disagree. With reseal it is computed after the change and fits the altered bytes, which leaves
// the field contents as the only thing wrong.
HandshakeRecord Altered(const std::function<void(HandshakeRecord&)>& change, bool reseal) {
  HandshakeRecord record = OwnRecord();
  change(record);
  if (reseal) SealHandshakeRecord(record);
  return record;
}

// A sealed record with one of the three bytes after the origin, always zero, set.
Image NonZeroPadding(std::size_t byte) {
  return ImageWithRecord(Altered([byte](HandshakeRecord& r) { r.zero[byte] = 1; }, true));
}

// A record of layout version 2 cut after the marker and the version's first keptBytes.
Image CutInsideTheLayoutVersion(std::size_t keptBytes) {
  Image image = ImageWithRecord(Altered([](HandshakeRecord& r) { r.layoutVersion[0] = 2; }, true));
  image.resize(kRecordOffset + HANDSHAKE_RECORD_MARKER_SIZE + keptBytes);
  return image;
}

const SearchCase kSearchCases[] = {
    {"Valid", [] { return ImageWithRecord(OwnRecord()); }, RecordSearch::kFound},
    {"NoRecord", [] { return Filler(4000); }, RecordSearch::kMissing},
    {"EmptyFile", [] { return Image{}; }, RecordSearch::kMissing},
    {"DamagedCheckValue",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.checkValue[2] ^= 0x10; }, false)); },
     RecordSearch::kDamaged},
    {"DamagedText",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.text2[0] ^= 0x01; }, false)); },
     RecordSearch::kDamaged},
    {"DamagedProfileId",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.profileId[1] ^= 0x80; }, false)); },
     RecordSearch::kDamaged},
    {"WrongLayoutVersion",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.layoutVersion[0] = 2; }, true)); },
     RecordSearch::kWrongVersion},
    // Sealed, so only the fields' own rules can tell.
    {"EmptyTextSealed",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.text1[0] = 0; }, true)); },
     RecordSearch::kDamaged},
    {"TextWithoutTerminatorSealed",
     [] {
       return ImageWithRecord(Altered([](HandshakeRecord& r) { std::fill(r.text2, r.text2 + 200, 'x'); }, true));
     },
     RecordSearch::kDamaged},
    {"BytesAfterTerminatorSealed",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.text1[150] = 'x'; }, true)); },
     RecordSearch::kDamaged},
    {"UnknownOriginSealed",
     [] { return ImageWithRecord(Altered([](HandshakeRecord& r) { r.origin = 0; }, true)); },
     RecordSearch::kDamaged},
    {"OriginAboveAdoptedSealed",
     [] {
       return ImageWithRecord(
           Altered([](HandshakeRecord& r) { r.origin = HANDSHAKE_ORIGIN_ADOPTED + 1; }, true));
     },
     RecordSearch::kDamaged},
    {"NonZeroPaddingByte0Sealed", [] { return NonZeroPadding(0); }, RecordSearch::kDamaged},
    {"NonZeroPaddingByte1Sealed", [] { return NonZeroPadding(1); }, RecordSearch::kDamaged},
    {"NonZeroPaddingByte2Sealed", [] { return NonZeroPadding(2); }, RecordSearch::kDamaged},
    {"TwoRecords",
     [] {
       Image image = ImageWithRecord(OwnRecord());
       Put(image, kRecordOffset + sizeof(HandshakeRecord) + 100, OwnRecord());
       return image;
     },
     RecordSearch::kDoubled},
    {"FileEndsInsideTheRecord",
     [] {
       Image image = ImageWithRecord(OwnRecord());
       image.resize(kRecordOffset + sizeof(HandshakeRecord) - 1);
       return image;
     },
     RecordSearch::kDamaged},
    // Cut before or inside the layout version. The bytes past the cut stay in the vector's
    // memory and say another version, so a read past the file's end would show.
    {"FileEndsAfterTheMarker",
     [] { return CutInsideTheLayoutVersion(0); }, RecordSearch::kDamaged},
    {"FileEndsInsideTheLayoutVersion",
     [] { return CutInsideTheLayoutVersion(1); }, RecordSearch::kDamaged},
};

// The case name becomes part of the test's name, so GoogleTest needs it to be unique within the
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, HandshakeRecordSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AdoptCase {
  const char* name;
  std::uint16_t profileId;
  std::string text1;
  std::string text2;
};

class HandshakeAdoption : public ::testing::TestWithParam<AdoptCase> {};

TEST_P(HandshakeAdoption, WritesTheValuesAndNothingElse) {
  const AdoptCase& c = GetParam();
  const Image image = ImageWithRecord(OwnRecord());
  Image adopted;
  // Asserted, not just expected, because everything below reads the adopted image.
  ASSERT_TRUE(AdoptedImage(image, kRecordOffset, c.profileId, c.text1, c.text2, adopted));

  const FoundRecord found = FindHandshakeRecord(adopted);
  ASSERT_EQ(found.result, RecordSearch::kFound);
  EXPECT_EQ(found.offset, kRecordOffset);
  const HandshakeValues values = ValuesOf(found.record);
  EXPECT_EQ(values.profileId, c.profileId);
  EXPECT_EQ(values.origin, HANDSHAKE_ORIGIN_ADOPTED);
  EXPECT_EQ(values.text1, c.text1);
  EXPECT_EQ(values.text2, c.text2);

  // The sizes must agree before the loop, which indexes both images with the same counter.
  ASSERT_EQ(adopted.size(), image.size());
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i >= kRecordOffset && i < kRecordOffset + sizeof(HandshakeRecord)) continue;
    ASSERT_EQ(adopted[i], image[i]) << "byte " << i << " outside the record changed";
  }

  Image again;
  ASSERT_TRUE(AdoptedImage(image, kRecordOffset, c.profileId, c.text1, c.text2, again));
  EXPECT_EQ(again, adopted) << "the same inputs give the same bytes";
  Image twice;
  // The input here already carries HANDSHAKE_ORIGIN_ADOPTED, so this also shows that an adopted
  // record can be adopted again.
  ASSERT_TRUE(AdoptedImage(adopted, kRecordOffset, c.profileId, c.text1, c.text2, twice));
  EXPECT_EQ(twice, adopted) << "adopting the adopted file again changes nothing";
}

// The identifiers 0 and 65535 are the ends of the 16-bit range, and 199 bytes is the longest text
// that leaves room for a terminator in a 200-byte field. The last text has an explicit length of 8
// and holds control and high bytes but no zero.
const AdoptCase kAdoptCases[] = {
    {"OneByteTextsIdZero", 0, "a", "b"},
    {"LongestTextsIdMax", 65535, std::string(199, 'x'), std::string(199, '\xff')},
    {"MultiLineTexts", 20217, "line one\r\nline two\n", std::string("\x01\x7f\x80 text", 8)},
};

INSTANTIATE_TEST_SUITE_P(Values, HandshakeAdoption, ::testing::ValuesIn(kAdoptCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::string text1;
  std::string text2;
  std::size_t offset;
};

class HandshakeAdoptionRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HandshakeAdoptionRefused, WritesNothing) {
  const Image image = ImageWithRecord(OwnRecord());
  // These three bytes stand in the output beforehand, so a refusal that clears or partly fills it
  // shows up.
  Image adopted = {1, 2, 3};
  EXPECT_FALSE(AdoptedImage(image, GetParam().offset, 7, GetParam().text1, GetParam().text2, adopted));
  EXPECT_EQ(adopted, (Image{1, 2, 3}));
}

const RefusedCase kRefusedCases[] = {
    {"EmptyText1", "", "b", kRecordOffset},
    {"Text2Of200Bytes", "a", std::string(200, 'x'), kRecordOffset},
    {"TextHoldingNul", std::string("a\0b", 3), "b", kRecordOffset},
    {"RecordPastTheEnd", "a", "b", kRecordOffset + 700},
    {"OffsetBeyondTheFile", "a", "b", kRecordOffset + sizeof(HandshakeRecord) + 601},
};

INSTANTIATE_TEST_SUITE_P(Inputs, HandshakeAdoptionRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
  const char* name;
  std::string field;  // padded to 200 bytes with the byte given
  char padding;
  FieldText expected;
  std::string text;
};

class ClientTextField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ClientTextField, GivesTheTextOrWhyNot) {
  std::string field = GetParam().field;
  // The padding also supplies the terminator, since the string's own is not part of its size:
  // "abc" is followed by 197 zeros.
  field.resize(HANDSHAKE_TEXT_FIELD_SIZE, GetParam().padding);
  // The failing cases expect this text back, which shows that the output is written only on
  // success.
  std::string text = "unchanged";
  EXPECT_EQ(TextInField(field.data(), text), GetParam().expected);
  EXPECT_EQ(text, GetParam().text);
}

// "abc", a zero and "zz" are followed by 194 times 'q', and the text is still "abc". A field from
// the client may hold leftovers after its terminator, whereas a sealed record with such bytes
// counts as damaged in the search cases above. NoTerminator is 200 times 'x'.
const FieldCase kFieldCases[] = {
    {"Text", "abc", '\0', FieldText::kText, "abc"},
    {"BytesAfterTheTerminatorIgnored", std::string("abc\0zz", 6), 'q', FieldText::kText, "abc"},
    {"Longest", std::string(199, 'y'), '\0', FieldText::kText, std::string(199, 'y')},
    {"Empty", "", '\0', FieldText::kEmpty, "unchanged"},
    {"NoTerminator", "", 'x', FieldText::kNoTerminator, "unchanged"},
};

INSTANTIATE_TEST_SUITE_P(Fields, ClientTextField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DigestCase {
  const char* name;
  std::string bytes;
  const char* sha256;  // as sha256sum prints it
};

class TextDigest : public ::testing::TestWithParam<DigestCase> {};

// SHA-256 appends one marker byte and an eight-byte length, so 55 bytes just fill a 64-byte block
// (55 + 1 + 8) and 56 bytes need a second one. The 0xff bytes would expose a sign extension of
// char.
TEST_P(TextDigest, IsSha256) { EXPECT_EQ(Sha256Hex(GetParam().bytes), GetParam().sha256); }

// Lengths around the padding's edge (55, 56 and 64 bytes) and high bytes.
const DigestCase kDigestCases[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"Bytes55", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"Bytes56", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"Bytes64", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {"HighBytes", std::string(199, '\xff'), "8b5ca3a0519573d8e23bb8b2b2cb370a43afddcbc38dd9080766d790aca3c7fa"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextDigest, ::testing::ValuesIn(kDigestCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
