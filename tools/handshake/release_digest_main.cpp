// release-digest DLL: prints the lines BUILD-INFO.txt gains for the DLL's digest
// (tools/handshake/release_digest.h). scripts/package.sh runs it on the packaged DLL.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/handshake/handshake_image.h"
#include "tools/handshake/release_digest.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: release-digest TrackIRPlugin.dll\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<unsigned char> image((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (!file.eof() && file.fail()) {
    std::fprintf(stderr, "release-digest: cannot read %s\n", argv[1]);
    return 1;
  }
  const FoundRecord found = FindHandshakeRecord(image);
  if (found.result != RecordSearch::kFound) {
    // A digest of a DLL without one whole record would match no DLL the doctor accepts.
    std::fprintf(stderr, "release-digest: %s holds no single whole handshake record\n", argv[1]);
    return 1;
  }
  std::fputs(ReleaseDigestLines(ReleaseDigest(image, found.offset)).c_str(), stdout);
  return 0;
}
