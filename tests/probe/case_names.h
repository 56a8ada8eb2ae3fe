// Names for the cases of a value-parameterised table, as GoogleTest takes them.
#ifndef TESTS_PROBE_CASE_NAMES_H
#define TESTS_PROBE_CASE_NAMES_H

#include <gtest/gtest.h>

#include <string>

// The label with every character but letters and digits as '_': "no key" -> "no_key".
inline std::string CaseName(const std::string& label) {
  std::string name = label;
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P: each case named by its label field.
struct CaseLabel {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.label);
  }
};

#endif
