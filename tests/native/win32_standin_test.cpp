// The stand-in keeps the contracts of the Windows calls it replaces; the behaviour suite
// is only as true as these are.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32_standin/win32_standin_control.h"
#include "test_environment.h"

namespace {

constexpr char kKey[] = "Software\\Example\\Key";

class Standin : public ::testing::Test {
 protected:
  void SetUp() override { StandinRegistryClear(); }
  void TearDown() override {
    if (key != nullptr) RegCloseKey(key);
    StandinRegistryClear();
  }

  LONG Open(const char* subKey = kKey) {
    return RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key);
  }

  HKEY key = nullptr;
};

TEST_F(Standin, SizeQueryThenReadFollowTheDocumentedResults) {
  StandinRegistrySetValue(kKey, "Path", REG_SZ, "abc", 4);
  ASSERT_EQ(Open("SOFTWARE\\example\\KEY"), ERROR_SUCCESS) << "key names ignore case";

  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_SZ);

  char buffer[8] = "zzzzzzz";
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u) << "a short buffer learns the size it needs";

  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
  EXPECT_EQ(buffer[4], 'z') << "nothing is written past the value";
}

TEST_F(Standin, MissingKeysAndValuesAreNotFound) {
  EXPECT_EQ(Open(), ERROR_FILE_NOT_FOUND);
  StandinRegistryCreateKey(kKey);
  ASSERT_EQ(Open(), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(StandinRegistryOpenKeyCount(), 1);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  key = nullptr;
  EXPECT_EQ(StandinRegistryOpenKeyCount(), 0);
}

TEST_F(Standin, ValueIsReplacedRightAfterItsSizeQuery) {
  StandinRegistrySetValue(kKey, "Path", REG_SZ, "ab", 2);
  StandinRegistryReplaceAfterSizeQuery(kKey, "Path", REG_SZ, "abcd", 4);
  ASSERT_EQ(Open(), ERROR_SUCCESS);
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u) << "the size query sees the old value";
  char buffer[8];
  EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
}

// The hive is read-only for the account, as for a user without write access to the key:
// a mask that asks for more than KEY_READ is refused, whichever registry view it names.
TEST_F(Standin, OpenAsksForReadAccessOnly) {
  const struct {
    REGSAM access;
    LONG result;
  } cases[] = {
      {KEY_READ, ERROR_SUCCESS},
      {KEY_QUERY_VALUE, ERROR_SUCCESS},
      {KEY_READ | KEY_WOW64_64KEY, ERROR_SUCCESS},
      {KEY_READ | KEY_WOW64_32KEY, ERROR_SUCCESS},
      {KEY_READ | KEY_SET_VALUE, ERROR_ACCESS_DENIED},
      {KEY_WRITE, ERROR_ACCESS_DENIED},
      {KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
  };
  StandinRegistryCreateKey(kKey);
  for (const auto& c : cases) {
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, c.access, &opened), c.result)
        << "access 0x" << std::hex << c.access;
    EXPECT_EQ(opened != nullptr, c.result == ERROR_SUCCESS) << "access 0x" << std::hex << c.access;
    if (opened != nullptr) RegCloseKey(opened);
  }
  EXPECT_EQ(StandinRegistryOpenKeyCount(), 0);
  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_ALL_ACCESS, &opened),
            ERROR_FILE_NOT_FOUND)
      << "a missing key is not found, whatever the mask";
}

TEST_F(Standin, LoaderTakesBackslashPathsAndCountsWhatItHolds) {
  std::string path = SimClientLibraryPath("full");
  for (char& c : path) c = c == '/' ? '\\' : c;
  const int held = StandinLoaderHeldCount();
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(StandinLoaderHeldCount(), held + 1);
  EXPECT_NE(GetProcAddress(module, "NP_GetData"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "NP_NoSuchEntry"), nullptr);
  EXPECT_NE(FreeLibrary(module), 0);
  EXPECT_EQ(StandinLoaderHeldCount(), held);
  EXPECT_EQ(LoadLibraryA("\\no\\such\\library.dll"), nullptr);
  EXPECT_EQ(FreeLibrary(nullptr), 0);
}

// Its files are Wine's drive Z:, the root, so the suites name them as Wine does.
TEST_F(Standin, LoaderTakesThePathsOfDriveZ) {
  const std::string path = SimClientLibraryPath("full");
  for (const std::string drive : {"Z:", "z:"}) {
    HMODULE module = LoadLibraryA((drive + path).c_str());
    EXPECT_NE(module, nullptr) << drive + path;
    if (module != nullptr) FreeLibrary(module);
  }
  EXPECT_EQ(LoadLibraryA(("C:" + path).c_str()), nullptr) << "no other drive";
}

}  // namespace
