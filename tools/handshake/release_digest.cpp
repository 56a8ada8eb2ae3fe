#include "tools/handshake/release_digest.h"

#include <algorithm>

#include "tools/handshake/sha256.h"
#include "tracker_client/handshake_record.h"

namespace {

constexpr std::size_t kDigestDigits = 64;

// The line's text after the label, its line end and trailing blanks left out (a file
// saved again by an editor may end its lines in CR LF or pad them).
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
    text.pop_back();
  }
  return text;
}

// The digest in its one form, or "" when text is not 64 hex digits.
std::string DigestForm(const std::string& text) {
  if (text.size() != kDigestDigits) return "";
  std::string digest;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digest.push_back(c);
    } else if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
      digest.push_back(static_cast<char>(c | 0x20));
    } else {
      return "";
    }
  }
  return digest;
}

}  // namespace

std::vector<unsigned char> ImageWithRecordZeroed(const std::vector<unsigned char>& image,
                                                 std::size_t recordOffset) {
  std::vector<unsigned char> zeroed = image;
  if (recordOffset < zeroed.size()) {
    const std::size_t end = std::min(zeroed.size(), recordOffset + sizeof(HandshakeRecord));
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(recordOffset),
              zeroed.begin() + static_cast<std::ptrdiff_t>(end), 0);
  }
  return zeroed;
}

std::string ReleaseDigest(const std::vector<unsigned char>& image, std::size_t recordOffset) {
  const std::vector<unsigned char> zeroed = ImageWithRecordZeroed(image, recordOffset);
  return Sha256Hex(std::string(zeroed.begin(), zeroed.end()));
}

std::string ReleaseDigestLines(const std::string& digest) {
  return std::string(kReleaseDigestLabel) + digest +
         "\n  The SHA-256 of TrackIRPlugin.dll with the " +
         std::to_string(sizeof(HandshakeRecord)) +
         " bytes of its handshake record read as zeros.\n"
         "  `trackir-probe adopt` rewrites that record and no other byte, so an adopted DLL keeps\n"
         "  this digest while its own line in SHA256SUMS no longer matches (BAD, by design);\n"
         "  `trackir-probe doctor` tells the release's DLL, adopted or not, from a damaged one\n"
         "  when this file lies beside the DLL.\n";
}

BuildInfoDigest FindReleaseDigest(const std::string& buildInfo) {
  BuildInfoDigest found;
  const std::string label = kReleaseDigestLabel;
  std::size_t lineNumber = 0;
  std::size_t labelled = 0;
  for (std::size_t start = 0; start < buildInfo.size();) {
    std::size_t end = buildInfo.find('\n', start);
    if (end == std::string::npos) end = buildInfo.size();
    ++lineNumber;
    if (buildInfo.compare(start, label.size(), label) == 0) {
      if (++labelled == 1) {
        found.line = lineNumber;
        found.digest =
            DigestForm(Trimmed(buildInfo.substr(start + label.size(), end - start - label.size())));
      } else {
        found.read = BuildInfoDigest::Read::kDoubled;
        found.line = lineNumber;
        found.digest.clear();
        return found;
      }
    }
    start = end + 1;
  }
  if (labelled == 0) return found;
  found.read =
      found.digest.empty() ? BuildInfoDigest::Read::kMalformed : BuildInfoDigest::Read::kFound;
  return found;
}
