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

// Decimal digits and signs, and for a number that may have a fraction its point and
// exponent: strtod and strtol take more (white space before the number, hexadecimal,
// "inf", "nan"), which a command line should not.
bool DecimalOnly(const std::string& text, bool fraction) {
  return !text.empty() &&
         text.find_first_not_of(fraction ? "0123456789+-.eE" : "0123456789+-") == std::string::npos;
}

bool ReadNumber(const std::string& text, double& number) {
  if (!DecimalOnly(text, true)) return false;
  errno = 0;
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(number);
}

bool ReadWholeNumber(const std::string& text, long& number) {
  if (!DecimalOnly(text, false)) return false;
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
