// Text from outside (the command line, a registry value, a client's or the plugin's texts,
// a system message) made safe to print: a control character would reach the terminal raw,
// and a byte that is no character would show as some other one.
#ifndef TOOLS_PROBE_SHARED_PRINTABLE_TEXT_H
#define TOOLS_PROBE_SHARED_PRINTABLE_TEXT_H

#include <string>

namespace probe {

// Printable characters in UTF-8 as they are, so that a folder named in any characters
// shows as named. Every other byte as "\xHH" (an escape byte as "\x1b"): a control
// character (below U+0020, U+007F to U+009F), a character that is invisible or reorders
// the text around it (a zero-width space, a direction mark or override, a line separator,
// U+FEFF), and each byte of a sequence that is not UTF-8 (a stray or missing continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF).
std::string PrintableText(const std::string& text);

// The same for text of several lines: each line escaped, the line breaks kept.
std::string PrintableLines(const std::string& text);

}  // namespace probe

#endif
