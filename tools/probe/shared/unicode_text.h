// The probe keeps the texts it names its own files and folders by in UTF-8, and hands
// them to Windows' wide calls, so that a name in any characters is the name used.
#ifndef TOOLS_PROBE_SHARED_UNICODE_TEXT_H
#define TOOLS_PROBE_SHARED_UNICODE_TEXT_H

#include <string>

namespace probe {

// Narrow text in a code page (CP_UTF8, or CP_ACP: the one the narrow calls use) as wide
// characters; WideFromUtf8 is the UTF-8 case.
std::wstring WideFromCodePage(const std::string& narrow, unsigned codePage);
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

}  // namespace probe

#endif
