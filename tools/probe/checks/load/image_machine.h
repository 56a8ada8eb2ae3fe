// What processor a library file is built for, read from its PE header, so the doctor can
// name a 32-bit client or a file that is no Windows library at all instead of passing on
// the loader's terse refusal.
#ifndef TOOLS_PROBE_CHECKS_LOAD_IMAGE_MACHINE_H
#define TOOLS_PROBE_CHECKS_LOAD_IMAGE_MACHINE_H

#include <cstdint>
#include <string>

namespace probe {

constexpr std::uint16_t kMachineX64 = 0x8664;
constexpr std::uint16_t kMachineX86 = 0x14c;

struct ImageMachine {
  enum class Kind { kUnreadable, kNotAnImage, kImage } kind = Kind::kUnreadable;
  std::uint16_t machine = 0;  // the COFF header's machine field, for kImage
};

// Reads the DOS header, the PE signature it points to and the machine field after it.
ImageMachine ReadImageMachine(const std::string& path);

}  // namespace probe

#endif
