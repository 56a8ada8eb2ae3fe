// What the loader leaves in the buffers it fills and hands out, seen directly: each buffer
// is filled with a pattern first, so a byte the loader should have written (a terminator,
// a zero) and did not shows, whatever the stack happened to hold before.
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "client_registry_names.h"
#include "platform/win32_standin/win32_standin_control.h"
#include "plugin_fixture.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/tracking.h"

namespace {

constexpr char kPattern = '#';

// How many of a record's bytes are zero.
long ZeroBytes(const void* record, std::size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(record);
  return static_cast<long>(std::count(bytes, bytes + size, 0));
}

class LoaderRecords : public PluginTest {
 protected:
  // The full client, loaded through the load's first two phases.
  HMODULE LoadFullClient() {
    PointRegistryAt();
    ClientLoadTrace trace = {};
    HMODULE module = nullptr;
    EXPECT_EQ(MakeClientPath(trace), LoadStage::kPathMade);
    EXPECT_EQ(LoadClientLibrary(trace, module), LoadStage::kLibraryLoaded);
    return module;
  }
};

class LoaderRecordsCase;

// A registry value as stored (and, optionally, as it is replaced between the size query
// and the read), and what the lookup reports of it.
struct StoredValue {
  const char* name;
  std::function<void(LoaderRecordsCase&)> stage;
  LocateOutcome outcome;
  std::string folder;  // the buffer's text after a found value
  DWORD type;          // as the last query that answered reported it
  DWORD size;          // as the size query reported it
};

void PrintTo(const StoredValue& c, std::ostream* os) { *os << c.name; }

class LoaderRecordsCase : public LoaderRecords,
                          public ::testing::WithParamInterface<StoredValue> {
 public:
  void Store(const std::string& bytes, DWORD type) {
    host.SetClientPathValue(bytes, static_cast<RegistryType>(type));
  }
  void ReplaceAfterSizeQuery(const std::string& bytes, DWORD type) {
    StandinRegistryReplaceAfterSizeQuery(kClientKeyName, kClientValueName, type, bytes.data(),
                                         static_cast<DWORD>(bytes.size()));
  }
};

// The buffer holds a longer text before the lookup, as when an earlier, longer value was
// read into it: the folder must end where this value's read ended.
TEST_P(LoaderRecordsCase, LookupTerminatesTheTextAndReportsTheValue) {
  const StoredValue& c = GetParam();
  c.stage(*this);
  char buffer[kClientPathCapacity];
  std::fill(std::begin(buffer), std::end(buffer), kPattern);
  ClientValueFacts facts;
  EXPECT_EQ(LocateClientFolder(buffer, kClientPathCapacity, facts), c.outcome);
  if (c.outcome == LocateOutcome::kFound) {
    EXPECT_EQ(std::string(buffer, strnlen(buffer, kClientPathCapacity)), c.folder);
  }
  EXPECT_EQ(facts.type, c.type) << "the value's registry type";
  EXPECT_EQ(facts.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LoaderRecordsCase,
    ::testing::Values(
        StoredValue{"WithoutTerminator",
                    [](LoaderRecordsCase& t) { t.Store("C:\\T", REG_SZ); },
                    LocateOutcome::kFound, "C:\\T", REG_SZ, 4},
        StoredValue{"OfANonStringType",
                    [](LoaderRecordsCase& t) { t.Store(std::string("C:\\T\0", 5), REG_BINARY); },
                    LocateOutcome::kFound, "C:\\T", REG_BINARY, 5},
        // Never read: only the size query tells the type.
        StoredValue{"TooLarge",
                    [](LoaderRecordsCase& t) { t.Store(std::string(600, 'x'), REG_EXPAND_SZ); },
                    LocateOutcome::kValueTooLarge, "", REG_EXPAND_SZ, 600},
        // Replaced between the two queries: the read tells the type of what it read.
        StoredValue{"ShrunkAndRetypedBeforeTheRead",
                    [](LoaderRecordsCase& t) {
                      t.Store("C:\\Longer", REG_SZ);
                      t.ReplaceAfterSizeQuery("C:\\T", REG_BINARY);
                    },
                    LocateOutcome::kFound, "C:\\T", REG_BINARY, 9}),
    [](const ::testing::TestParamInfo<StoredValue>& info) { return std::string(info.param.name); });

// The texts are bytes: one above 0x7F compares equal to itself.
TEST(SignatureComparison, BytesAbove0x7FMatchThemselves) {
  const unsigned char text[] = {'a', 0x80, 0xE9, 0xFF, 0};
  ClientSignature signature = {};
  std::memcpy(signature.text1, text, sizeof text);
  std::memcpy(signature.text2, text, sizeof text);
  EXPECT_EQ(FirstSignatureDifference(signature.text1, text, sizeof text), sizeof text);
  EXPECT_TRUE(SignatureMatches(signature, {text, sizeof text, text, sizeof text}));
}

// A client that returns without writing leaves the record as the plugin handed it over:
// all zero, never what the caller's memory held.
TEST_F(LoaderRecords, RecordsAreZeroedBeforeTheClientIsAsked) {
  HMODULE module = LoadFullClient();
  ASSERT_NE(module, nullptr);
  client().SetFillRecords(false);

  ClientSignature signature;
  std::memset(&signature, kPattern, sizeof signature);
  ASSERT_TRUE(ReadClientSignature(module, signature));
  EXPECT_EQ(ZeroBytes(&signature, sizeof signature), static_cast<long>(sizeof signature));

  ClientEntryPoints entryPoints = {};
  entryPoints.NP_GetData = EntryPointFrom<NpGetDataFn>(GetProcAddress(module, "NP_GetData"));
  ClientFrame frame;
  std::memset(&frame, kPattern, sizeof frame);
  ASSERT_TRUE(ReadClientFrame(entryPoints, frame));
  EXPECT_EQ(ZeroBytes(&frame, sizeof frame), static_cast<long>(sizeof frame));
  FreeLibrary(module);
}

}  // namespace
