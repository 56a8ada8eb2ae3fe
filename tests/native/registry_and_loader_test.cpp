// What only the native stand-in can stage or observe: a value that changes between the
// size query and the read, the exact path handed to the loader (or that none is), and
// keys left open.
#include "platform/win32_standin/win32_standin_control.h"
#include "plugin_fixture.h"
#include "tracker_client/client_constants.h"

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
    StandinRegistryReplaceAfterSizeQuery(kClientRegistryKey, kClientRegistryValue, REG_SZ,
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

TEST_F(NativeLoading, ValueThatShrinksBetweenTheTwoQueriesIsReadAsItNowIs) {
  host.SetClientPathValue(host.ClientFolder("full") + "/a-longer-folder-name");
  ReplaceAfterSizeQuery(host.ClientFolder("full"));
  EXPECT_TRUE(StartUpLoads());
  EXPECT_EQ(LastLoadPath(), host.ClientFolder("full") + "\\NPClient64.dll");
}

TEST_F(NativeLoading, FolderIsUsedExactlyAsStored) {
  const struct {
    std::string stored;
    std::string loaded;
  } cases[] = {
      {"C:\\Tracker", "C:\\Tracker\\NPClient64.dll"},
      {"C:\\Tracker\\", "C:\\Tracker\\\\NPClient64.dll"},  // a trailing separator is doubled
      {std::string("C:\\T\0rest", 9), "C:\\T\\NPClient64.dll"},  // the text ends at a NUL
      // Each fully qualified form: a drive with either separator, or two backslashes.
      {"c:/Tracker", "c:/Tracker\\NPClient64.dll"},
      {"Z:\\", "Z:\\\\NPClient64.dll"},
      {"\\\\server\\share", "\\\\server\\share\\NPClient64.dll"},
      {"\\\\?\\C:\\Tracker", "\\\\?\\C:\\Tracker\\NPClient64.dll"},
      {"\\\\", "\\\\\\NPClient64.dll"},
  };
  for (const auto& c : cases) {
    host.SetClientPathValue(c.stored);
    const int loadsBefore = StandinLoaderCallCount();
    EXPECT_FALSE(StartUpLoads());
    EXPECT_EQ(StandinLoaderCallCount(), loadsBefore + 1) << c.stored;
    EXPECT_EQ(LastLoadPath(), c.loaded);
  }
}

// Any other form would be looked for through the loader's search order (the program's
// folder, the working folder, PATH) or on the current drive: the loader is not asked.
TEST_F(NativeLoading, FolderThatIsNotFullyQualifiedIsNeverHandedToTheLoader) {
  const std::string forms[] = {
      "",
      std::string(1, '\0'),
      std::string("\0C:\\Tracker", 11),
      "Tracker",
      "sub\\dir",
      ".",
      "..",
      ".\\Tracker",
      "..\\x",
      "Z:",
      "Z:tmp",
      "C:Tracker\\",
      "\\tmp\\Tracker",
      "/home/user/Tracker",
      "/",
      "\\",
      "/\\server\\share",
      "\\/server",
      "//server/share",
      "1:\\Tracker",
      "@:\\Tracker",
      "[:\\Tracker",
      "`:\\Tracker",
      "{:\\Tracker",
      "CC:\\Tracker",
      " C:\\Tracker",
      "C;\\Tracker",
      "C:|Tracker",
      "\xc9:\\Tracker",  // a letter, but not an ASCII one
  };
  for (const std::string& form : forms) {
    host.SetClientPathValue(form);
    const int loadsBefore = StandinLoaderCallCount();
    EXPECT_FALSE(StartUpLoads()) << form;
    EXPECT_EQ(StandinLoaderCallCount(), loadsBefore) << "asked to load \"" << form << "\"";
  }
}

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
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kClientRegistryKey, 0, KEY_READ | KEY_SET_VALUE, &key),
            ERROR_ACCESS_DENIED)
      << "the client's key is read-only here";
  EXPECT_TRUE(StartUpLoads());
}

TEST_F(NativeLoading, EveryOutcomeClosesTheKey) {
  const std::function<void()> stagings[] = {
      [&] { host.SetClientKeyWithoutValue(); },
      [&] { host.SetClientPathValue(std::string(600, 'x')); },
      [&] { PointRegistryAt(); },
      [&] {
        PointRegistryAt();
        ReplaceAfterSizeQuery(std::string(300, 'x'));
      },
  };
  for (const auto& stage : stagings) {
    stage();
    StartUpLoads();
    EXPECT_EQ(StandinRegistryOpenKeyCount(), 0);
  }
}

}  // namespace
