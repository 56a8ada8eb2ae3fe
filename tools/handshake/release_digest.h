// The digest that tells the release's DLL from every other file, adopted or not: the
// SHA-256 of the DLL with its handshake record's bytes (all of them, marker to check
// value) read as zeros. Adopt rewrites that record and no other byte (the PE header's
// checksum field stays as the linker wrote it), so an adopted DLL keeps the digest of the
// DLL it was made from, while the SHA-256 of the whole file changes. The packaging writes
// the digest into BUILD-INFO.txt (tools/handshake/release_digest_main.cpp) and the doctor
// reads it back, both with this code, so the line's form and the digest cannot drift apart.
#ifndef TOOLS_HANDSHAKE_RELEASE_DIGEST_H
#define TOOLS_HANDSHAKE_RELEASE_DIGEST_H

#include <cstddef>
#include <string>
#include <vector>

// BUILD-INFO.txt's line, up to the digest: the label, then 64 lowercase hex digits.
inline constexpr char kReleaseDigestLabel[] =
    "TrackIRPlugin.dll SHA-256 without its handshake record: ";

// The image with the record at recordOffset zeroed; the bytes past the image's end that
// a record cut short would have held are not added.
std::vector<unsigned char> ImageWithRecordZeroed(const std::vector<unsigned char>& image,
                                                 std::size_t recordOffset);

// The digest of an image whose record lies at recordOffset, as lowercase hex digits.
std::string ReleaseDigest(const std::vector<unsigned char>& image, std::size_t recordOffset);

// The lines BUILD-INFO.txt gains for that digest: the labelled line and what it is for,
// each ending in "\n".
std::string ReleaseDigestLines(const std::string& digest);

// What a BUILD-INFO.txt says of the digest. The file comes from the user's folder and is
// taken as any text: whatever it holds is answered, never trusted.
struct BuildInfoDigest {
  enum class Read {
    kFound,      // exactly one labelled line, with a digest in its form
    kMissing,    // no line starts with the label
    kDoubled,    // more than one does
    kMalformed,  // one does, but what follows the label is not 64 hex digits
  } read = Read::kMissing;
  std::string digest;    // kFound: lowercase
  std::size_t line = 0;  // kFound, kMalformed: its line number; kDoubled: the second's
};

BuildInfoDigest FindReleaseDigest(const std::string& buildInfo);

#endif
