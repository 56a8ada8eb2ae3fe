#include "tools/probe/shared/path_parts.h"

namespace probe {

namespace {

constexpr char kSeparators[] = "\\/";

}  // namespace

std::string FileName(const std::string& path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace probe
