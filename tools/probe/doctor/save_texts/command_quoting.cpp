#include "tools/probe/doctor/save_texts/command_quoting.h"

#include <string_view>

namespace probe {

namespace {

constexpr char kShellPlain[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+=:,@%";

// What cmd acts on outside double quotes, besides % and the double quote itself.
constexpr char kCmdSpecial[] = "&|<>^()";
// What needs quoting at all: cmd's specials, its separators, and the space.
constexpr char kCmdNeedsQuotes[] = " &|<>^(),;=%!\"";

bool Among(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The path between quotes cmd does not see: ^"...^".
std::string CaretQuoted(const std::string& path) {
  std::string quoted = "^\"";
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '"') {
      quoted += "\\^\"";
    } else if (Among(c, kCmdSpecial)) {
      quoted += std::string("^") + c;
    } else {
      quoted += c;
    }
    // The character after a % starts with a caret, the closing quote's included.
    const bool nextStartsWithCaret = i + 1 == path.size() || Among(path[i + 1], kCmdSpecial);
    if (c == '%' && !nextStartsWithCaret) quoted += '^';
  }
  return quoted + "^\"";
}

}  // namespace

std::string QuotedForShell(const std::string& path) {
  if (path.find_first_not_of(kShellPlain) == std::string::npos) return path;
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string QuotedForCmd(const std::string& path) {
  std::string slashed = path;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  if (slashed.find_first_of(kCmdNeedsQuotes) == std::string::npos) return slashed;
  if (slashed.find_first_of("%\"") != std::string::npos) return CaretQuoted(slashed);
  return "\"" + slashed + "\"";
}

}  // namespace probe
