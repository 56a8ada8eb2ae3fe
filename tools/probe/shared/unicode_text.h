// The probe keeps the texts it names its own files and folders by in UTF-8, and hands
// them to Windows' wide calls, so that a name in any characters is the name used.
#ifndef TOOLS_PROBE_SHARED_UNICODE_TEXT_H
#define TOOLS_PROBE_SHARED_UNICODE_TEXT_H

#include <string>

namespace probe {

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

}  // namespace probe

#endif
