#include "tools/probe/command_line/option_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace probe {

namespace {

std::string Refusal(const char* takes, const std::string& value) {
  return std::string("takes ") + takes + ", not '" + value + "'";
}

// strtod and strtol skip leading white space; a value that starts with it is refused.
bool StartsWithSpace(const std::string& text) {
  return !text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'));
}

bool ReadNumber(const std::string& text, double& number) {
  if (text.empty() || StartsWithSpace(text)) return false;
  errno = 0;
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(number);
}

bool ReadWholeNumber(const std::string& text, long& number) {
  if (text.empty() || StartsWithSpace(text)) return false;
  errno = 0;
  char* end = nullptr;
  number = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

}  // namespace

CLI::Validator NumberWithin(double lower, LowerBound bound, double upper, const char* takes) {
  return CLI::Validator(
      [=](std::string& value) {
        double number = 0.0;
        if (!ReadNumber(value, number) ||
            !(bound == LowerBound::kIncluded ? number >= lower : number > lower) ||
            number > upper) {
          return Refusal(takes, value);
        }
        char decimal[64];
        std::snprintf(decimal, sizeof decimal, "%.17g", number);
        value = decimal;
        return std::string();
      },
      "");
}

CLI::Validator WholeNumberWithin(long lower, long upper, const char* takes) {
  return CLI::Validator(
      [=](std::string& value) {
        long number = 0;
        if (!ReadWholeNumber(value, number) || number < lower || number > upper) {
          return Refusal(takes, value);
        }
        value = std::to_string(number);
        return std::string();
      },
      "");
}

CLI::Validator NotEmpty(const char* takes) {
  return CLI::Validator(
      [=](std::string& value) { return value.empty() ? Refusal(takes, value) : std::string(); },
      "");
}

}  // namespace probe
