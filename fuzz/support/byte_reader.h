// Reads a fuzzer input front to back. Past the end every read gives zero bytes, so any
// input, however short, decodes to something.
#ifndef FUZZ_SUPPORT_BYTE_READER_H
#define FUZZ_SUPPORT_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return offset_ >= size_; }
  std::size_t Remaining() const { return Empty() ? 0 : size_ - offset_; }

  template <typename T>
  T Take() {
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && !Empty(); ++i) bytes[i] = data_[offset_++];
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  std::uint8_t Byte() { return Take<std::uint8_t>(); }

  // Copies up to count bytes into out and returns how many there were.
  std::size_t Bytes(void* out, std::size_t count) {
    const std::size_t taken = count < Remaining() ? count : Remaining();
    if (taken > 0) std::memcpy(out, data_ + offset_, taken);
    offset_ += taken;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

#endif
