#include "tools/probe/checks/load/image_machine.h"

#include <fstream>

namespace probe {

namespace {

constexpr std::streamoff kPeOffsetField = 0x3c;  // in the DOS header

std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool ReadAt(std::ifstream& file, std::streamoff offset, unsigned char* bytes,
            std::streamsize count) {
  file.seekg(offset);
  return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes), count));
}

}  // namespace

ImageMachine ReadImageMachine(const std::string& path) {
  ImageMachine result;
  std::ifstream file(path, std::ios::binary);
  if (!file) return result;
  result.kind = ImageMachine::Kind::kNotAnImage;
  unsigned char dos[2] = {};
  unsigned char peOffset[4] = {};
  if (!ReadAt(file, 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z' ||
      !ReadAt(file, kPeOffsetField, peOffset, sizeof peOffset)) {
    return result;
  }
  // The PE signature "PE\0\0", then the machine field.
  unsigned char header[6] = {};
  if (!ReadAt(file, LittleEndian(peOffset, 4), header, sizeof header) || header[0] != 'P' ||
      header[1] != 'E' || header[2] != 0 || header[3] != 0) {
    return result;
  }
  result.kind = ImageMachine::Kind::kImage;
  result.machine = static_cast<std::uint16_t>(LittleEndian(header + 4, 2));
  return result;
}

}  // namespace probe
