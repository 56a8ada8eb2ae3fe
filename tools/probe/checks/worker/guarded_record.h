// A record handed to a client call with room after it, filled with a pattern, so that a
// client writing past the record's end is seen (and harms nothing) instead of
// overwriting its caller's memory.
#ifndef TOOLS_PROBE_CHECKS_WORKER_GUARDED_RECORD_H
#define TOOLS_PROBE_CHECKS_WORKER_GUARDED_RECORD_H

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

namespace probe {

// Room after the record: far more than any record of the client's could grow by.
inline constexpr std::size_t kRecordGuardSize = 4096;

// The pattern byte at each position past the record's end: it changes from byte to byte,
// so a client that writes a run of one value cannot leave it intact by chance.
constexpr unsigned char GuardByte(std::size_t position) {
  return static_cast<unsigned char>(0xA5u ^ (position * 29u));
}

template <typename Record>
class GuardedRecord {
  static_assert(std::is_trivially_copyable<Record>::value, "a plain record of bytes");

 public:
  GuardedRecord() { Reset(); }

  // Zeroes the record and fills the room after it again.
  void Reset() {
    record_ = new (storage_) Record{};
    for (std::size_t i = 0; i < kRecordGuardSize; ++i) storage_[sizeof(Record) + i] = GuardByte(i);
  }

  // What the client is handed.
  Record* Get() { return record_; }
  const Record& Value() const { return *record_; }

  // How far past the record's end the client wrote: the position after the last byte
  // of the room that changed, 0 when none did.
  std::size_t BytesPastEnd() const {
    for (std::size_t i = kRecordGuardSize; i > 0; --i) {
      if (storage_[sizeof(Record) + i - 1] != GuardByte(i - 1)) return i;
    }
    return 0;
  }

 private:
  alignas(Record) unsigned char storage_[sizeof(Record) + kRecordGuardSize];
  Record* record_ = nullptr;
};

// What an overrun means, for the step that found it: "NP_GetData wrote 16 bytes past
// the end of the 80-byte frame record".
inline std::string DescribeOverrun(const char* call, const char* record, std::size_t recordSize,
                                   std::size_t pastEnd) {
  return std::string(call) + " wrote " + std::to_string(pastEnd) +
         (pastEnd == 1 ? " byte" : " bytes") + " past the end of the " +
         std::to_string(recordSize) + "-byte " + record + " record";
}

inline constexpr char kOverrunAdvice[] =
    "In the host the plugin hands this record to the client on its own stack, so the bytes "
    "written past its end overwrite the plugin's own data there, and the host may crash or "
    "misbehave. This client does not fit the plugin: install the tracker vendor's current "
    "client software.";

}  // namespace probe

#endif
