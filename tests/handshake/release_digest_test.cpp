// The release's digest: the DLL with its handshake record read as zeros, so that adopt's
// rewrite keeps it and any other byte changes it; and BUILD-INFO.txt's line read back,
// whatever the file holds.
#include "tools/handshake/release_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/probe/case_names.h"
#include "tools/handshake/handshake_image.h"
#include "tools/handshake/sha256.h"

namespace {

using Image = std::vector<unsigned char>;

constexpr std::size_t kRecordOffset = 1000;
constexpr std::size_t kRecordSize = sizeof(HandshakeRecord);

Image ReleaseImage() {
  Image image(kRecordOffset + kRecordSize + 600);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 7 + 3);
  const HandshakeRecord record = MakeHandshakeRecord(
      4321, HANDSHAKE_ORIGIN_OWN, reinterpret_cast<const unsigned char*>("own one"), 7,
      reinterpret_cast<const unsigned char*>("own two"), 7);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  std::copy(bytes, bytes + kRecordSize, image.begin() + kRecordOffset);
  return image;
}

TEST(ReleaseDigest, IsTheSha256OfTheFileWithTheRecordsBytesZeroed) {
  // Computed apart: the SHA-256 of 0x01, 428 zero bytes, 0x02.
  Image image = {0x01};
  const Image record = ReleaseImage();
  image.insert(image.end(), record.begin() + kRecordOffset,
               record.begin() + kRecordOffset + kRecordSize);
  image.push_back(0x02);
  EXPECT_EQ(ReleaseDigest(image, 1),
            "52674044a9d9be0db88c4ed1723b5da1a518c4e999b0e739cfd2a6761adf9dfb");
}

TEST(ReleaseDigest, AdoptKeepsItAndTheWholeFilesSha256Changes) {
  const Image release = ReleaseImage();
  Image adopted;
  ASSERT_TRUE(AdoptedImage(release, kRecordOffset, 13302, "the client's first text",
                           "the client's second text", adopted));
  EXPECT_EQ(ReleaseDigest(adopted, kRecordOffset), ReleaseDigest(release, kRecordOffset));
  EXPECT_NE(Sha256Hex(std::string(adopted.begin(), adopted.end())),
            Sha256Hex(std::string(release.begin(), release.end())));
}

struct ChangedByte {
  const char* label;
  std::size_t offset;
  bool digestChanges;
};

void PrintTo(const ChangedByte& c, std::ostream* out) { *out << c.label; }

class ReleaseDigestChangedByte : public ::testing::TestWithParam<ChangedByte> {};

TEST_P(ReleaseDigestChangedByte, ChangesItOutsideTheRecordOnly) {
  const ChangedByte& c = GetParam();
  const Image release = ReleaseImage();
  Image changed = release;
  changed[c.offset] ^= 0x40;
  EXPECT_EQ(ReleaseDigest(changed, kRecordOffset) != ReleaseDigest(release, kRecordOffset),
            c.digestChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReleaseDigestChangedByte,
    ::testing::Values(ChangedByte{"the file's first byte", 0, true},
                      ChangedByte{"the byte before the record", kRecordOffset - 1, true},
                      ChangedByte{"the record's first byte", kRecordOffset, false},
                      ChangedByte{"the record's last byte", kRecordOffset + kRecordSize - 1, false},
                      ChangedByte{"the byte after the record", kRecordOffset + kRecordSize, true},
                      ChangedByte{"the file's last byte", kRecordOffset + kRecordSize + 599, true}),
    CaseLabel());

TEST(ReleaseDigest, ZeroesNoMoreThanTheFileHolds) {
  const Image image = {1, 2, 3, 4};
  EXPECT_EQ(ImageWithRecordZeroed(image, 2), (Image{1, 2, 0, 0}));
  EXPECT_EQ(ImageWithRecordZeroed(image, 9), image);
}

const std::string kDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string kLabel = kReleaseDigestLabel;
const std::string kOtherLines = "TrackIRPlugin 0.1.0, 64-bit Windows\n\nVersion: 0.1.0\n";

struct BuildInfoCase {
  const char* label;
  std::string text;
  BuildInfoDigest::Read read;
  std::string digest;  // kFound
  std::size_t line;
};

void PrintTo(const BuildInfoCase& c, std::ostream* out) { *out << c.label; }

class BuildInfoDigestRead : public ::testing::TestWithParam<BuildInfoCase> {};

TEST_P(BuildInfoDigestRead, AnswersForTheText) {
  const BuildInfoCase& c = GetParam();
  const BuildInfoDigest found = FindReleaseDigest(c.text);
  EXPECT_EQ(found.read, c.read);
  EXPECT_EQ(found.digest, c.digest);
  EXPECT_EQ(found.line, c.line);
}

using R = BuildInfoDigest::Read;
std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(ch >= 'a' && ch <= 'f' ? ch - 0x20 : ch);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BuildInfoDigestRead,
    ::testing::Values(
        BuildInfoCase{"the lines the packaging writes", kOtherLines + ReleaseDigestLines(kDigest),
                      R::kFound, kDigest, 4},
        BuildInfoCase{"saved again with CR LF and blanks after it",
                      "a\r\n" + kLabel + kDigest + " \t\r\nb\r\n", R::kFound, kDigest, 2},
        BuildInfoCase{"the last line, with no line end", "a\n" + kLabel + kDigest, R::kFound,
                      kDigest, 2},
        BuildInfoCase{"in capitals", kLabel + Upper(kDigest) + "\n", R::kFound, kDigest, 1},
        BuildInfoCase{"an empty file", "", R::kMissing, "", 0},
        BuildInfoCase{"a release's file without the line", kOtherLines, R::kMissing, "", 0},
        BuildInfoCase{"the label indented", "  " + kLabel + kDigest + "\n", R::kMissing, "", 0},
        BuildInfoCase{"the label cut short at a line end",
                      kLabel.substr(0, 20) + "\n" + kLabel.substr(20) + kDigest, R::kMissing, "",
                      0},
        BuildInfoCase{"bytes that are no text", std::string("\0\xff\n\x1b[2J", 7), R::kMissing, "",
                      0},
        BuildInfoCase{"the line twice", kLabel + kDigest + "\nx\n" + kLabel + kDigest + "\n",
                      R::kDoubled, "", 3},
        BuildInfoCase{"63 digits", kLabel + kDigest.substr(1) + "\n", R::kMalformed, "", 1},
        BuildInfoCase{"65 digits", kLabel + kDigest + "0\n", R::kMalformed, "", 1},
        BuildInfoCase{"a letter that is no hex digit", kLabel + "g" + kDigest.substr(1) + "\n",
                      R::kMalformed, "", 1},
        BuildInfoCase{"nothing after the label", "x\n" + kLabel + "\n", R::kMalformed, "", 2},
        BuildInfoCase{
            "a NUL in the digest",
            kLabel + kDigest.substr(0, 10) + std::string(1, '\0') + kDigest.substr(11) + "\n",
            R::kMalformed, "", 1}),
    CaseLabel());

}  // namespace
