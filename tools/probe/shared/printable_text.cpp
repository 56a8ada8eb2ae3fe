#include "tools/probe/shared/printable_text.h"

#include <cstddef>

namespace probe {

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Shown escaped: the controls, and the characters that show nothing or move the text
// around them, which would make two different names look the same.
constexpr CodePointRange kEscapedCharacters[] = {
    {0x0000, 0x001f},  // C0 controls
    {0x007f, 0x009f},  // DEL and the C1 controls (0x9b starts a terminal sequence)
    {0x00ad, 0x00ad},  // soft hyphen
    {0x061c, 0x061c},  // Arabic letter mark
    {0x200b, 0x200f},  // zero-width space and joiners, direction marks
    {0x2028, 0x202e},  // line and paragraph separators, direction embeddings and overrides
    {0x2060, 0x2069},  // word joiner, invisible operators, direction isolates
    {0xfeff, 0xfeff},  // zero-width no-break space (byte order mark)
};

bool Escaped(char32_t character) {
  for (const CodePointRange& range : kEscapedCharacters) {
    if (character >= range.first && character <= range.last) return true;
  }
  return false;
}

// The sequences UTF-8 has, by their lead byte (0xc0, 0xc1 and 0xf5 on lead none).
struct SequenceForm {
  unsigned char firstLead;
  unsigned char lastLead;
  std::size_t length;
  char32_t smallest;  // below it the form is overlong
  unsigned char leadBits;
};
constexpr SequenceForm kSequenceForms[] = {
    {0x00, 0x7f, 1, 0x0, 0x7f},
    {0xc2, 0xdf, 2, 0x80, 0x1f},
    {0xe0, 0xef, 3, 0x800, 0x0f},
    {0xf0, 0xf4, 4, 0x10000, 0x07},
};

// The length of the UTF-8 sequence at text[start], and its character; 0 when the bytes
// there are no valid sequence.
std::size_t ReadSequence(const std::string& text, std::size_t start, char32_t& character) {
  const unsigned char lead = static_cast<unsigned char>(text[start]);
  for (const SequenceForm& form : kSequenceForms) {
    if (lead < form.firstLead || lead > form.lastLead) continue;
    if (text.size() - start < form.length) return 0;
    character = lead & form.leadBits;
    for (std::size_t i = 1; i < form.length; ++i) {
      const unsigned char next = static_cast<unsigned char>(text[start + i]);
      if ((next & 0xc0) != 0x80) return 0;
      character = character << 6 | (next & 0x3f);
    }
    const bool surrogate = character >= 0xd800 && character <= 0xdfff;
    if (character < form.smallest || surrogate || character > 0x10ffff) return 0;
    return form.length;
  }
  return 0;
}

void AppendEscaped(std::string& printable, unsigned char byte) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  printable += "\\x";
  printable += kHexDigits[byte >> 4];
  printable += kHexDigits[byte & 0xf];
}

}  // namespace

std::string PrintableText(const std::string& text) {
  std::string printable;
  printable.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t character = 0;
    const std::size_t length = ReadSequence(text, i, character);
    if (length == 0) {
      // Not UTF-8: this byte escaped, and the next read from the one after it.
      AppendEscaped(printable, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    for (std::size_t k = i; k < i + length; ++k) {
      if (Escaped(character)) {
        AppendEscaped(printable, static_cast<unsigned char>(text[k]));
      } else {
        printable += text[k];
      }
    }
    i += length;
  }
  return printable;
}

std::string PrintableLines(const std::string& text) {
  std::string printable;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      printable += PrintableText(text.substr(start));
      break;
    }
    printable += PrintableText(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return printable;
}

}  // namespace probe
