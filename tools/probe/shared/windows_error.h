// Windows error codes in words, for the probe's messages.
#ifndef TOOLS_PROBE_SHARED_WINDOWS_ERROR_H
#define TOOLS_PROBE_SHARED_WINDOWS_ERROR_H

#include <string>

namespace probe {

// "error N: <the system's message>"
std::string DescribeWindowsError(unsigned long code);

}  // namespace probe

#endif
