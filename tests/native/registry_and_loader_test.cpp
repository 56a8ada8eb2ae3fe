// What only the native stand-in can stage or observe: a value that changes between the
// size query and the read, the exact path handed to the loader (or that none is), keys
// left open, and the stage the loader reports.
#include <functional>
#include <ostream>
#include <string>

#include "client_build_constants.h"
#include "client_registry_names.h"
#include "platform/win32_standin/win32_standin_control.h"
#include "plugin_fixture.h"
#include "tracker_client/client_loader.h"

namespace {

class NativeLoading : public PluginTest {
 protected:
  bool StartUpLoads() {
    PluginHandle plugin = NewPlugin();
    host.BeginPlugin(plugin);
    const bool loaded = host.ProvidesInputs(plugin);
    host.EndPlugin(plugin);
    return loaded;
  }

  void ReplaceAfterSizeQuery(const std::string& bytes) {
    StandinRegistryReplaceAfterSizeQuery(kClientKeyName, kClientValueName, REG_SZ,
                                         bytes.data(), static_cast<DWORD>(bytes.size()));
  }

  std::string LastLoadPath() { return StandinLoaderLastPath(); }
};

TEST_F(NativeLoading, ValueThatGrowsBetweenTheTwoQueriesFailsTheLoad) {
  PointRegistryAt();
  const int loadsBefore = StandinLoaderCallCount();
  ReplaceAfterSizeQuery(host.ClientFolder("full") + "/longer" + std::string(1, '\0'));
  EXPECT_FALSE(StartUpLoads());
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore) << "no load is attempted";
}

// The loader's own report: a missing value ends the load at the size query, before any
// folder text is looked at.
TEST_F(NativeLoading, MissingValueEndsTheLoadAtTheSizeQuery) {
  host.SetClientKeyWithoutValue();
  HMODULE module = nullptr;
  ClientEntryPoints entryPoints = {};
  ClientLoadTrace trace;
  // Never compared: the load ends before any client answers.
  constexpr unsigned char kText[] = "text";
  const ClientHandshake expected = {kText, sizeof kText, kText, sizeof kText};
  EXPECT_EQ(LoadClient(expected, module, entryPoints, &trace), LoadStage::kSizeQueryFailed);
  EXPECT_EQ(module, nullptr);
}

// The load's phases one by one, as the doctor runs them: the path is made without the
// loader being asked, the library is then loaded once, and only verification binds.
TEST_F(NativeLoading, PhasesOneByOneLoadOnlyInTheLoadPhase) {
  PointRegistryAt();
  ClientLoadTrace trace = {};
  const int loadsBefore = StandinLoaderCallCount();
  ASSERT_EQ(MakeClientPath(trace), LoadStage::kPathMade);
  EXPECT_EQ(std::string(trace.path), host.ClientFolder("full") + "\\NPClient64.dll");
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore);

  HMODULE module = nullptr;
  ASSERT_EQ(LoadClientLibrary(trace, module), LoadStage::kLibraryLoaded);
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1);
  constexpr unsigned char kText1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
  constexpr unsigned char kText2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};
  const ClientHandshake expected = {kText1, sizeof kText1, kText2, sizeof kText2};
  ClientEntryPoints entryPoints = {};
  EXPECT_EQ(VerifyAndBindClient(module, expected, trace.signature, entryPoints), LoadStage::kLoaded);
  EXPECT_NE(entryPoints.NP_GetData, nullptr);
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1);
  FreeLibrary(module);
}

TEST_F(NativeLoading, ValueThatShrinksBetweenTheTwoQueriesIsReadAsItNowIs) {
  host.SetClientPathValue(host.ClientFolder("full") + "/a-longer-folder-name");
  ReplaceAfterSizeQuery(host.ClientFolder("full"));
  EXPECT_TRUE(StartUpLoads());
  EXPECT_EQ(LastLoadPath(), host.ClientFolder("full") + "\\NPClient64.dll");
}

// A table's case: the name it runs under, and what it holds.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct StoredFolder {
  const char* name;
  std::string stored;
  std::string loaded;
};

void PrintTo(const StoredFolder& c, std::ostream* os) { *os << c.name; }

class FolderAsStored : public NativeLoading, public ::testing::WithParamInterface<StoredFolder> {};

TEST_P(FolderAsStored, IsHandedToTheLoaderWithTheFileName) {
  host.SetClientPathValue(GetParam().stored);
  const int loadsBefore = StandinLoaderCallCount();
  EXPECT_FALSE(StartUpLoads());
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1);
  EXPECT_EQ(LastLoadPath(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    NativeLoading, FolderAsStored,
    ::testing::Values(
        StoredFolder{"DriveAndBackslash", "C:\\Tracker", "C:\\Tracker\\NPClient64.dll"},
        StoredFolder{"TrailingSeparatorIsDoubled", "C:\\Tracker\\", "C:\\Tracker\\\\NPClient64.dll"},
        StoredFolder{"TextEndsAtANul", std::string("C:\\T\0rest", 9), "C:\\T\\NPClient64.dll"},
        // Each fully qualified form: a drive with either separator, or two backslashes.
        StoredFolder{"LowerCaseDriveAndSlash", "c:/Tracker", "c:/Tracker\\NPClient64.dll"},
        // The letters at either end of the alphabet, in either case.
        StoredFolder{"DriveA", "A:\\", "A:\\\\NPClient64.dll"},
        StoredFolder{"DriveLowerCaseA", "a:\\", "a:\\\\NPClient64.dll"},
        StoredFolder{"DriveLowerCaseZ", "z:\\", "z:\\\\NPClient64.dll"},
        StoredFolder{"DriveRoot", "Z:\\", "Z:\\\\NPClient64.dll"},
        StoredFolder{"Share", "\\\\server\\share", "\\\\server\\share\\NPClient64.dll"},
        StoredFolder{"LocalDevicePath", "\\\\?\\C:\\Tracker", "\\\\?\\C:\\Tracker\\NPClient64.dll"},
        StoredFolder{"TwoBackslashesAlone", "\\\\", "\\\\\\NPClient64.dll"}),
    CaseName<StoredFolder>);

struct UnqualifiedFolder {
  const char* name;
  std::string form;
};

void PrintTo(const UnqualifiedFolder& c, std::ostream* os) { *os << c.name; }

// Any other form would be looked for through the loader's search order (the program's
// folder, the working folder, PATH) or on the current drive: the loader is not asked.
class UnqualifiedFolderRefused : public NativeLoading,
                                 public ::testing::WithParamInterface<UnqualifiedFolder> {};

TEST_P(UnqualifiedFolderRefused, IsNeverHandedToTheLoader) {
  host.SetClientPathValue(GetParam().form);
  const int loadsBefore = StandinLoaderCallCount();
  EXPECT_FALSE(StartUpLoads());
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore) << "asked to load \"" << GetParam().form << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    NativeLoading, UnqualifiedFolderRefused,
    ::testing::Values(UnqualifiedFolder{"Empty", ""},
                      UnqualifiedFolder{"OnlyANul", std::string(1, '\0')},
                      UnqualifiedFolder{"NulBeforeADrive", std::string("\0C:\\Tracker", 11)},
                      UnqualifiedFolder{"Name", "Tracker"},
                      UnqualifiedFolder{"RelativeFolder", "sub\\dir"},
                      UnqualifiedFolder{"Dot", "."},
                      UnqualifiedFolder{"DotDot", ".."},
                      UnqualifiedFolder{"DotFolder", ".\\Tracker"},
                      UnqualifiedFolder{"DotDotFolder", "..\\x"},
                      UnqualifiedFolder{"DriveAlone", "Z:"},
                      UnqualifiedFolder{"DriveRelative", "Z:tmp"},
                      UnqualifiedFolder{"DriveRelativeWithSeparator", "C:Tracker\\"},
                      UnqualifiedFolder{"LeadingBackslash", "\\tmp\\Tracker"},
                      UnqualifiedFolder{"UnixPath", "/home/user/Tracker"},
                      UnqualifiedFolder{"Slash", "/"},
                      UnqualifiedFolder{"Backslash", "\\"},
                      UnqualifiedFolder{"SlashBackslashShare", "/\\server\\share"},
                      UnqualifiedFolder{"BackslashSlashShare", "\\/server"},
                      UnqualifiedFolder{"TwoSlashesShare", "//server/share"},
                      UnqualifiedFolder{"DigitDrive", "1:\\Tracker"},
                      UnqualifiedFolder{"AtSignDrive", "@:\\Tracker"},
                      UnqualifiedFolder{"BracketDrive", "[:\\Tracker"},
                      UnqualifiedFolder{"BacktickDrive", "`:\\Tracker"},
                      UnqualifiedFolder{"BraceDrive", "{:\\Tracker"},
                      UnqualifiedFolder{"TwoLetterDrive", "CC:\\Tracker"},
                      UnqualifiedFolder{"LeadingSpace", " C:\\Tracker"},
                      UnqualifiedFolder{"SemicolonForColon", "C;\\Tracker"},
                      UnqualifiedFolder{"BarForSeparator", "C:|Tracker"},
                      // A letter, but not an ASCII one.
                      UnqualifiedFolder{"NonAsciiLetterDrive", "\xc9:\\Tracker"}),
    CaseName<UnqualifiedFolder>);

TEST_F(NativeLoading, LongestFolderThatFitsIsLoadedAndOneMoreIsRefused) {
  const std::string longest = "C:\\" + std::string(493, 'f');
  host.SetClientPathValue(longest);
  const int loadsBefore = StandinLoaderCallCount();
  StartUpLoads();
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1);
  EXPECT_EQ(LastLoadPath(), longest + "\\NPClient64.dll");
  EXPECT_EQ(LastLoadPath().size(), 511u);

  host.SetClientPathValue(longest + "f");
  StartUpLoads();
  EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1) << "497 characters do not fit";
}

// The stand-in grants read access only, as Windows does to an account that may only read
// the key; the plugin asks for no more, so it loads all the same.
TEST_F(NativeLoading, AccountThatMayOnlyReadTheKeyStillLoadsTheClient) {
  PointRegistryAt();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kClientKeyName, 0, KEY_READ | KEY_SET_VALUE, &key),
            ERROR_ACCESS_DENIED)
      << "the client's key is read-only here";
  EXPECT_TRUE(StartUpLoads());
}

class EveryOutcome;

struct KeyStaging {
  const char* name;
  std::function<void(EveryOutcome&)> stage;
};

void PrintTo(const KeyStaging& c, std::ostream* os) { *os << c.name; }

class EveryOutcome : public NativeLoading, public ::testing::WithParamInterface<KeyStaging> {
 public:
  using NativeLoading::host;
  using NativeLoading::PointRegistryAt;
  using NativeLoading::ReplaceAfterSizeQuery;
};

TEST_P(EveryOutcome, ClosesTheKey) {
  GetParam().stage(*this);
  StartUpLoads();
  EXPECT_EQ(StandinRegistryOpenKeyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NativeLoading, EveryOutcome,
    ::testing::Values(
        KeyStaging{"ValueMissing", [](EveryOutcome& t) { t.host.SetClientKeyWithoutValue(); }},
        KeyStaging{"ValueTooLarge",
                   [](EveryOutcome& t) { t.host.SetClientPathValue(std::string(600, 'x')); }},
        KeyStaging{"Loaded", [](EveryOutcome& t) { t.PointRegistryAt(); }},
        KeyStaging{"ValueGrownBeforeTheRead",
                   [](EveryOutcome& t) {
                     t.PointRegistryAt();
                     t.ReplaceAfterSizeQuery(std::string(300, 'x'));
                   }}),
    CaseName<KeyStaging>);

}  // namespace
