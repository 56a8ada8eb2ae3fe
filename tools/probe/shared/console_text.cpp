#include "tools/probe/shared/console_text.h"

#include <io.h>
#include <windows.h>

#include <cstdarg>

#include "tools/probe/shared/unicode_text.h"

namespace probe {

namespace {

HANDLE StreamHandle(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::size_t ConsoleWidth(std::FILE* stream) {
  const HANDLE handle = StreamHandle(stream);
  if (!IsConsole(handle)) return 0;
  CONSOLE_SCREEN_BUFFER_INFO screen = {};
  if (GetConsoleScreenBufferInfo(handle, &screen) == 0 || screen.dwSize.X <= 0) return 80;
  const int window = screen.srWindow.Right - screen.srWindow.Left + 1;
  return static_cast<std::size_t>(window > 0 ? window : screen.dwSize.X);
}

void PrintText(std::FILE* stream, const std::string& utf8) {
  std::fflush(stream);
  const HANDLE handle = StreamHandle(stream);
  if (IsConsole(handle)) {
    const std::wstring wide = WideFromUtf8(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

void PrintFormatted(std::FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, arguments);
  va_end(arguments);
  PrintText(stream, text);
}

}  // namespace probe
