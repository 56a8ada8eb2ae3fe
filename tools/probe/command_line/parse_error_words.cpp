#include "tools/probe/command_line/parse_error_words.h"

#include <CLI/CLI.hpp>

namespace probe {

std::string DescribeParseError(const CLI::ParseError& error) {
  const std::string text = error.what();
  const std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return text;
  const std::string name = text.substr(0, colon);
  if (error.get_name() == "ValidationError") return name + " " + text.substr(colon + 2);
  if (error.get_name() == "ArgumentMismatch") return name + " needs a value";
  // "Could not convert: --text = VALUE", for a flag given a value that is no truth value.
  const std::size_t equals = text.find(" = ");
  if (error.get_name() == "ConversionError" && equals != std::string::npos) {
    return text.substr(colon + 2, equals - colon - 2) +
           " is a flag, which takes no value (or true or false), not '" + text.substr(equals + 3) +
           "'";
  }
  return text;
}

}  // namespace probe
