#include "tools/probe/shared/windows_error.h"

#include <windows.h>

namespace probe {

std::string DescribeWindowsError(unsigned long code) {
  char message[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, message, sizeof message, nullptr);
  std::string text = "error " + std::to_string(code);
  if (length > 0) {
    std::string words(message, length);
    // Some messages run over several lines: one line reads better after "error N:".
    for (char& c : words) c = c == '\r' || c == '\n' ? ' ' : c;
    while (!words.empty() && (words.back() == ' ' || words.back() == '.')) {
      words.pop_back();
    }
    text += ": " + words;
  }
  return text;
}

}  // namespace probe
