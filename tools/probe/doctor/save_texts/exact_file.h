// A file written with exactly the given bytes, nothing added.
#ifndef TOOLS_PROBE_DOCTOR_SAVE_TEXTS_EXACT_FILE_H
#define TOOLS_PROBE_DOCTOR_SAVE_TEXTS_EXACT_FILE_H

#include <cstddef>
#include <string>

namespace probe {

// Replaces the file with exactly these bytes; false with the system's error code set.
bool WriteExactly(const std::string& path, const char* bytes, std::size_t length);

}  // namespace probe

#endif
