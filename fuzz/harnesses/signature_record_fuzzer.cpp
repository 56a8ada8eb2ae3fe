// Any 400-byte signature record from the client: the load succeeds exactly when both
// texts equal the expected ones up to and including their terminators; a failed
// check leaves the library loaded but nothing bound (no client call on tracking start
// or stop) until EndPlugin releases it.
//
// Input: the record's bytes; an input shorter than 400 bytes keeps the genuine
// record's bytes after its end, so that mutations start from a record that matches.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win32_standin/win32_standin_control.h"
#include "support/fuzz_check.h"
#include "support/staging.h"

namespace {

constexpr std::size_t kRecordSize = 400;
constexpr std::size_t kFieldSize = 200;

struct ExpectedTexts {
  std::string text1 = FileBytes(FUZZ_SIGNATURE_TEXT1_FILE);
  std::string text2 = FileBytes(FUZZ_SIGNATURE_TEXT2_FILE);
};

const ExpectedTexts& Expected() {
  static const ExpectedTexts* texts = new ExpectedTexts;
  return *texts;
}

// The field holds the text and its terminator within its 200 bytes.
bool FieldHolds(const unsigned char* field, const std::string& text) {
  if (text.size() + 1 > kFieldSize) return false;
  return std::memcmp(field, text.data(), text.size()) == 0 && field[text.size()] == '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ExpectedTexts& expected = Expected();
  unsigned char record[kRecordSize] = {};
  std::memcpy(record, expected.text1.data(), expected.text1.size());
  std::memcpy(record + kFieldSize, expected.text2.data(), expected.text2.size());
  std::memcpy(record, data, size < kRecordSize ? size : kRecordSize);
  const bool genuine =
      FieldHolds(record, expected.text1) && FieldHolds(record + kFieldSize, expected.text2);

  SimClient& client = FullSimClient();
  client.reset();
  client.setSignatureRecord(record);
  PointRegistryAt(client.folder);
  const int heldBefore = StandinLoaderHeldCount();

  PluginObject* handle = CreatePluginObject();
  InternalsPlugin& plugin = PluginBehind(handle);
  plugin.BeginPlugin();
  FUZZ_CHECK(plugin.ProvidesInputs() == genuine, "ProvidesInputs %d for a record that %s",
             plugin.ProvidesInputs(), genuine ? "matches" : "does not match");
  FUZZ_CHECK(StandinLoaderHeldCount() == heldBefore + 1, "the library is not held once");
  const auto loadCalls = client.TakeCalls();
  FUZZ_CHECK(loadCalls.size() == 1 && loadCalls[0].entry == SIM_NP_GetSignature,
             "loading made %zu client calls", loadCalls.size());

  plugin.UpdateViewInfo(ViewInfoWithWindow(0x77));
  plugin.EndPlugin();
  const auto trackingCalls = client.TakeCalls();
  // Start: register window, profile, version, request, stop cursor, start; stop: two.
  const std::size_t expectedCalls = genuine ? 8 : 0;
  FUZZ_CHECK(trackingCalls.size() == expectedCalls, "tracking made %zu client calls, not %zu",
             trackingCalls.size(), expectedCalls);
  FUZZ_CHECK(StandinLoaderHeldCount() == heldBefore, "EndPlugin did not release the library");
  DestroyPluginObject(handle);
  return 0;
}
