// Registry value types by the names regedit and the Windows documentation give them.
#ifndef TOOLS_PROBE_CHECKS_LOAD_REGISTRY_TYPE_NAMES_H
#define TOOLS_PROBE_CHECKS_LOAD_REGISTRY_TYPE_NAMES_H

#include <string>

namespace probe {

// "REG_SZ", "REG_EXPAND_SZ", ...; "registry type N" for a number with no name.
std::string RegistryTypeName(unsigned long type);

}  // namespace probe

#endif
