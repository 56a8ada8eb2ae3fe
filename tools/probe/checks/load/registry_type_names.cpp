#include "tools/probe/checks/load/registry_type_names.h"

namespace probe {

namespace {

// Indexed by the type's number.
constexpr const char* kRegistryTypeNames[] = {
    "REG_NONE",
    "REG_SZ",
    "REG_EXPAND_SZ",
    "REG_BINARY",
    "REG_DWORD",
    "REG_DWORD_BIG_ENDIAN",
    "REG_LINK",
    "REG_MULTI_SZ",
    "REG_RESOURCE_LIST",
    "REG_FULL_RESOURCE_DESCRIPTOR",
    "REG_RESOURCE_REQUIREMENTS_LIST",
    "REG_QWORD",
};

}  // namespace

std::string RegistryTypeName(unsigned long type) {
  if (type < sizeof kRegistryTypeNames / sizeof kRegistryTypeNames[0]) {
    return kRegistryTypeNames[type];
  }
  return "registry type " + std::to_string(type);
}

}  // namespace probe
