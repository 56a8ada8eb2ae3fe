// Text from outside (a registry value, a client's texts, a system message) made safe to
// print: a byte that is no printable ASCII character would reach the terminal raw.
#ifndef TOOLS_PROBE_SHARED_PRINTABLE_TEXT_H
#define TOOLS_PROBE_SHARED_PRINTABLE_TEXT_H

#include <string>

namespace probe {

// Every byte below 0x20 or above 0x7e as "\xHH" (an escape byte as "\x1b"); the rest as is.
std::string PrintableText(const std::string& text);

}  // namespace probe

#endif
