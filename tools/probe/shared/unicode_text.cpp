#include "tools/probe/shared/unicode_text.h"

#include <windows.h>

namespace probe {

std::wstring WideFromCodePage(const std::string& narrow, unsigned codePage) {
  if (narrow.empty()) return std::wstring();
  const int size = static_cast<int>(narrow.size());
  const int length = MultiByteToWideChar(codePage, 0, narrow.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, narrow.data(), size, &wide[0], length);
  return wide;
}

std::wstring WideFromUtf8(const std::string& utf8) { return WideFromCodePage(utf8, CP_UTF8); }

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

}  // namespace probe
