// The registry value as stored and as the plugin's narrow reading gets it: a look-alike
// or a character the code page lacks is found, and each change named.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "client_registry_value.h"
#include "tools/probe/checks/load/registry_value_forms.h"
#include "tracker_client/client_constants.h"

namespace {

std::string ReadNarrow() {
  char folder[512] = {};
  DWORD size = sizeof folder - 1;
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kClientRegistryKey, 0, KEY_READ, &key);
  RegQueryValueExA(key, kClientRegistryValue, nullptr, nullptr, reinterpret_cast<BYTE*>(folder),
                   &size);
  RegCloseKey(key);
  return folder;
}

struct FormsCase {
  std::string name;
  std::wstring stored;
  std::string storedUtf8;
  std::string asPlugin;
  std::vector<std::string> changes;
};

void PrintTo(const FormsCase& c, std::ostream* out) { *out << c.name; }

class RegistryValueFormsTest : public ::testing::TestWithParam<FormsCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

TEST_P(RegistryValueFormsTest, BothFormsAndWhatChanged) {
  const FormsCase& c = GetParam();
  SetClientFolderValueWide(c.stored);
  const probe::ValueForms forms = probe::CompareValueForms(ReadNarrow());
  EXPECT_TRUE(forms.read);
  EXPECT_EQ(forms.stored, c.storedUtf8);
  EXPECT_EQ(forms.asPlugin, c.asPlugin);
  EXPECT_EQ(forms.differ, c.storedUtf8 != c.asPlugin);
  EXPECT_EQ(forms.changes, c.changes);
}

// The Wine prefix's ANSI code page is 1252, which holds 'é' but not '．' or '日'.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryValueFormsTest,
    ::testing::Values(
        FormsCase{"plain", L"Z:\\tracker", "Z:\\tracker", "Z:\\tracker", {}},
        FormsCase{"in_the_code_page", L"Z:\\caf\u00e9", "Z:\\caf\xc3\xa9", "Z:\\caf\xc3\xa9", {}},
        FormsCase{"look_alike_dots",
                  L"Z:\\intended\\\uff0e\uff0e\\cwd",
                  "Z:\\intended\\\xef\xbc\x8e\xef\xbc\x8e\\cwd",
                  "Z:\\intended\\..\\cwd",
                  {"'\xef\xbc\x8e' (U+FF0E) became '.' (U+002E), 2 times"}},
        FormsCase{"not_in_the_code_page", L"Z:\\\u65e5", "Z:\\\xe6\x97\xa5", "Z:\\?",
                  {"'\xe6\x97\xa5' (U+65E5) became '?' (U+003F)"}},
        // Each change once, in the order first met.
        FormsCase{"two_kinds_of_change", L"Z:\\\u65e5\uff0e\u65e5",
                  "Z:\\\xe6\x97\xa5\xef\xbc\x8e\xe6\x97\xa5", "Z:\\?.?",
                  {"'\xe6\x97\xa5' (U+65E5) became '?' (U+003F), 2 times",
                   "'\xef\xbc\x8e' (U+FF0E) became '.' (U+002E)"}}),
    [](const ::testing::TestParamInfo<FormsCase>& info) { return info.param.name; });

}  // namespace
