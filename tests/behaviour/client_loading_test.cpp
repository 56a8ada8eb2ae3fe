// Finding, loading and verifying the client at start-up, and each way it can fail.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "client_build_constants.h"
#include "plugin_fixture.h"
#include "tracker_client/client_constants.h"

namespace {

// The texts the build was configured with, each with its terminator.
constexpr unsigned char kConfiguredText1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
constexpr unsigned char kConfiguredText2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};

std::string ExpectedText(const unsigned char* bytes, std::size_t sizeWithTerminator) {
  return std::string(reinterpret_cast<const char*>(bytes), sizeWithTerminator - 1);
}

const std::string kText1 = ExpectedText(kConfiguredText1, sizeof kConfiguredText1);
const std::string kText2 = ExpectedText(kConfiguredText2, sizeof kConfiguredText2);

// A signature record from the two 200-byte fields, given in full.
std::string Record(std::string field1, std::string field2) {
  field1.resize(200, '\0');
  field2.resize(200, '\0');
  return field1 + field2;
}

class ClientLoading;

struct LoadCase {
  const char* what;
  std::function<void(ClientLoading&)> stage;
  bool loads;
  int librariesHeld;  // after BeginPlugin
};

// Each case runs with every client result: whatever the entry points return, the same
// cases load and the same are refused.
class ClientLoading : public PluginTest,
                      public ::testing::WithParamInterface<std::tuple<LoadCase, int>> {
 public:
  // The staging helpers the table's cases use.
  using PluginTest::client;
  using PluginTest::host;
  using PluginTest::PointRegistryAt;

  void TearDown() override {
    if (!workingFolder_.empty()) std::filesystem::current_path(workingFolder_);
    if (searchPath_) SetSearchPath(*searchPath_);
    PluginTest::TearDown();
  }

  std::string Folder() { return host.ClientFolder("full"); }

  // The full client's folder with every separator made this one.
  std::string FolderWith(char separator) {
    std::string folder = Folder();
    for (char& c : folder) c = c == '/' || c == '\\' ? separator : c;
    return folder;
  }

  // Makes a folder under the clients' root the working folder, until the test ends: a
  // folder that is not fully qualified would be looked for there.
  void WorkIn(const std::string& underRoot) {
    if (workingFolder_.empty()) workingFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(host.ClientRoot() + "/" + underRoot);
  }

  // Puts the clients' root first in PATH, until the test ends: Windows' loader looks for
  // a relative path in the PATH folders too (the native loader does not).
  void SearchClientRootFirst() {
    const char* path = std::getenv("PATH");
    if (!searchPath_) searchPath_ = std::make_unique<std::string>(path != nullptr ? path : "");
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    SetSearchPath(host.ClientRoot() + separator + *searchPath_);
  }

  // A value naming the full client relative to the working folder (or to its drive),
  // which would find the client if the plugin took it.
  void Relative(const std::string& workIn, const std::string& value) {
    client();
    WorkIn(workIn);
    host.SetClientPathValue(value);
  }

  // A value whose text is the client folder, terminated, and padded to exactly size bytes.
  std::string PaddedValue(std::size_t size) {
    std::string value = Folder() + std::string(1, '\0');
    value.resize(size, 'x');
    return value;
  }

  void WithSignature(const std::string& record) {
    PointRegistryAt();
    client().SetSignatureRecord(record);
  }

 private:
  static void SetSearchPath(const std::string& path) {
#ifdef _WIN32
    _putenv_s("PATH", path.c_str());
#else
    setenv("PATH", path.c_str(), 1);
#endif
  }

  std::filesystem::path workingFolder_;
  std::unique_ptr<std::string> searchPath_;

 protected:
  void SetUp() override { ReturnFromEveryEntryPoint(std::get<1>(GetParam())); }
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

const LoadCase kLoadCases[] = {
    {"a terminated folder", [](ClientLoading& t) { t.PointRegistryAt(); },
     true, 1},
    {"no key", [](ClientLoading&) {}, false, 0},
    {"a key without the value", [](ClientLoading& t) { t.host.SetClientKeyWithoutValue(); },
     false, 0},
    {"a value stored without a terminator",
     [](ClientLoading& t) { t.host.SetClientPathValue(t.Folder()); }, true, 1},
    {"a value of type REG_EXPAND_SZ holding no percent sign",
     [](ClientLoading& t) {
       t.host.SetClientPathValue(t.Folder() + std::string(1, '\0'), RegistryType::kExpandString);
     },
     true, 1},
    {"a value of another registry type",
     [](ClientLoading& t) {
       t.host.SetClientPathValue(t.Folder() + std::string(1, '\0'), RegistryType::kBinary);
     },
     true, 1},
    {"a value of 511 bytes", [](ClientLoading& t) { t.host.SetClientPathValue(t.PaddedValue(511)); },
     true, 1},
    {"a value of 512 bytes", [](ClientLoading& t) { t.host.SetClientPathValue(t.PaddedValue(512)); },
     false, 0},
    {"a value of 4000 bytes",
     [](ClientLoading& t) { t.host.SetClientPathValue(t.PaddedValue(4000)); }, false, 0},
    {"an empty value", [](ClientLoading& t) { t.host.SetClientPathValue(""); }, false, 0},
    {"a value holding only a terminator",
     [](ClientLoading& t) { t.host.SetClientPathValue(std::string(1, '\0')); }, false, 0},
    // A folder must be fully qualified: any other form would be looked for through the
    // loader's search order, here the working folder, where each would find the client.
    {"a folder relative to the working folder",
     [](ClientLoading& t) { t.Relative("", "full"); }, false, 0},
    {"a folder relative to the working folder with a dot",
     [](ClientLoading& t) { t.Relative("", ".\\full"); }, false, 0},
    {"a folder relative to the working folder's parent",
     [](ClientLoading& t) { t.Relative("without_NP_StopCursor", "..\\full"); }, false, 0},
    {"the working folder as a dot", [](ClientLoading& t) { t.Relative("full", "."); }, false,
     0},
    {"a folder relative to a PATH folder",
     [](ClientLoading& t) {
       t.client();
       t.WorkIn("without_NP_StopCursor");
       t.SearchClientRootFirst();
       t.host.SetClientPathValue("full");
     },
     false, 0},
    {"a folder relative to a drive's working folder",
     [](ClientLoading& t) { t.Relative("", "Z:full"); }, false, 0},
    {"a folder with a leading backslash and no drive",
     [](ClientLoading& t) { t.Relative("", t.FolderWith('\\').substr(2)); }, false, 0},
    {"a folder with a leading slash and no drive",
     [](ClientLoading& t) { t.Relative("", t.FolderWith('/').substr(2)); }, false, 0},
    {"a fully qualified folder with slashes",
     [](ClientLoading& t) {
       t.client();
       t.host.SetClientPathValue(t.FolderWith('/'));
     },
     true, 1},
    {"a fully qualified folder with backslashes",
     [](ClientLoading& t) {
       t.client();
       t.host.SetClientPathValue(t.FolderWith('\\'));
     },
     true, 1},
    {"a folder without the library",
     [](ClientLoading& t) { t.host.SetClientPathValue(t.Folder() + "/missing-folder"); }, false,
     0},
    {"a folder too long for the path with the file name",
     [](ClientLoading& t) { t.host.SetClientPathValue("C:\\" + std::string(494, 'f')); },
     false, 0},
    {"a library without NP_GetSignature",
     [](ClientLoading& t) {
       t.PointRegistryAt("without_NP_GetSignature");
     },
     false, 1},
    {"a different first text",
     [](ClientLoading& t) { t.WithSignature(Record(kText1 + "!", kText2)); }, false, 1},
    {"a different second text",
     [](ClientLoading& t) { t.WithSignature(Record(kText1, "x" + kText2.substr(1))); },
     false, 1},
    {"texts differing only in case",
     [](ClientLoading& t) {
       std::string upper = kText1;
       for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
       t.WithSignature(Record(upper, kText2));
     },
     false, 1},
    {"a shortened first text",
     [](ClientLoading& t) { t.WithSignature(Record(kText1.substr(0, 20), kText2)); },
     false, 1},
    {"swapped texts", [](ClientLoading& t) { t.WithSignature(Record(kText2, kText1)); },
     false, 1},
    {"a first text that runs on without a terminator",
     [](ClientLoading& t) {
       t.WithSignature(Record(kText1 + std::string(200 - kText1.size(), 'z'), kText2));
     },
     false, 1},
    {"a second field filled to its end without a terminator",
     [](ClientLoading& t) {
       t.WithSignature(Record(kText1, kText2 + std::string(200 - kText2.size(), 'z')));
     },
     false, 1},
    {"bytes after each terminator",
     [](ClientLoading& t) {
       const std::string tail = std::string(1, '\0') + "left over";
       t.WithSignature(Record(kText1 + tail, kText2 + tail));
     },
     true, 1},
    {"a client that writes no signature",
     [](ClientLoading& t) {
       t.PointRegistryAt();
       t.client().SetFillRecords(false);
     },
     false, 1},
    {"a library without an optional entry point",
     [](ClientLoading& t) { t.PointRegistryAt("without_NP_StopCursor"); },
     true, 1},
    {"a library without a required entry point",
     [](ClientLoading& t) { t.PointRegistryAt("without_NP_RequestData"); },
     true, 1},
};

TEST_P(ClientLoading, DecidesWhetherThePluginHasInputs) {
  const LoadCase& c = std::get<0>(GetParam());
  c.stage(*this);
  PluginHandle plugin = NewPlugin();
  host.BeginPlugin(plugin);
  EXPECT_EQ(host.ProvidesInputs(plugin), c.loads) << c.what;
  EXPECT_EQ(host.ClientLoadsHeld(), c.librariesHeld) << c.what;

  // Whatever was loaded, also a library that failed verification, is released by EndPlugin.
  host.EndPlugin(plugin);
  EXPECT_EQ(host.ClientLoadsHeld(), 0) << c.what;
}

// The case's words joined by underscores, then the client result.
std::string LoadCaseName(const ::testing::TestParamInfo<std::tuple<LoadCase, int>>& info) {
  std::string name;
  for (const char* p = std::get<0>(info.param).what; *p; ++p) {
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) {
      name += *p;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  return name + "_" + ClientResultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Starts, ClientLoading,
                         ::testing::Combine(::testing::ValuesIn(kLoadCases),
                                            ::testing::ValuesIn(kClientResults)),
                         LoadCaseName);

// Two start-ups from one function, so the second reads its value into the buffer the first
// left: a shorter value without a terminator ends where its read ended.
TEST_F(PluginTest, ShorterValueWithoutTerminatorAfterALongerOneLoads) {
  const auto startUpLoads = [this] {
    PluginHandle plugin = NewPlugin();
    host.BeginPlugin(plugin);
    const bool loaded = host.ProvidesInputs(plugin);
    host.EndPlugin(plugin);
    return loaded;
  };
  client();
  host.SetClientPathValue(host.ClientFolder("full") + "/missing-folder" + std::string(1, '\0'));
  EXPECT_FALSE(startUpLoads());
  host.SetClientPathValue(host.ClientFolder("full"));
  EXPECT_TRUE(startUpLoads());
}

TEST_F(PluginTest, SuccessfulLoadAsksForTheSignatureOnce) {
  PluginHandle plugin = StartedPlugin();
  EXPECT_TRUE(host.ProvidesInputs(plugin));
  EXPECT_EQ(CalledEntries(), std::vector<int>{SIM_NP_GetSignature});
}

TEST_F(PluginTest, FailedVerificationBindsNothing) {
  client().SetSignatureTexts("not the texts", kText2);
  PluginHandle plugin = StartedPlugin();
  host.EnterActive(plugin);
  host.UpdateViewInfo(plugin, TestWindow());
  host.UpdateInputs(plugin, 0.0);
  host.EndPlugin(plugin);
  EXPECT_EQ(CalledEntries(), std::vector<int>{SIM_NP_GetSignature});
}

}  // namespace
