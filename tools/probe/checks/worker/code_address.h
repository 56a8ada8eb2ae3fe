// Where in the process a fault happened, in the words the doctor reports it with.
#ifndef TOOLS_PROBE_CHECKS_WORKER_CODE_ADDRESS_H
#define TOOLS_PROBE_CHECKS_WORKER_CODE_ADDRESS_H

#include <string>

namespace probe {

// "0x1F" (upper-case digits).
std::string HexNumber(unsigned long long value);

// "NPClient64.dll+0x1234", or the bare address outside every module.
std::string WhereInModule(const void* address);

}  // namespace probe

#endif
