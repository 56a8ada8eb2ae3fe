#include "tools/probe/shared/printable_text.h"

namespace probe {

std::string PrintableText(const std::string& text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string printable;
  printable.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7e) {
      printable += c;
    } else {
      printable += "\\x";
      printable += kHexDigits[byte >> 4];
      printable += kHexDigits[byte & 0xf];
    }
  }
  return printable;
}

}  // namespace probe
