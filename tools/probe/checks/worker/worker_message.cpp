#include "tools/probe/checks/worker/worker_message.h"

namespace probe {

namespace {

// A message: its length (4 bytes, little-endian, the bytes after it), its kind, the
// number of fields (4 bytes), and each field as its length (4 bytes) and its bytes.
constexpr std::size_t kLengthSize = 4;
// No message the doctor sends comes near this; more means the bytes are not messages.
constexpr std::uint32_t kLargestMessage = 1u << 24;

void PutLength(std::string& out, std::size_t length) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xffu);
}

std::uint32_t GetLength(const std::string& in, std::size_t at) {
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(in[at + i]);
  return length;
}

bool KnownKind(unsigned char kind) {
  return kind >= static_cast<unsigned char>(WorkerMessageKind::kReport) &&
         kind <= static_cast<unsigned char>(WorkerMessageKind::kLinkCheck);
}

}  // namespace

std::string EncodeWorkerMessage(const WorkerMessage& message) {
  std::string body(1, static_cast<char>(message.kind));
  PutLength(body, message.fields.size());
  for (const std::string& field : message.fields) {
    PutLength(body, field.size());
    body += field;
  }
  std::string encoded;
  PutLength(encoded, body.size());
  return encoded + body;
}

void WorkerMessageReader::Feed(const char* bytes, std::size_t count) {
  pending_.erase(0, consumed_);
  consumed_ = 0;
  pending_.append(bytes, count);
}

std::optional<WorkerMessage> WorkerMessageReader::Next() {
  if (garbled_ || pending_.size() - consumed_ < kLengthSize) return std::nullopt;
  const std::uint32_t length = GetLength(pending_, consumed_);
  if (length < 1 + kLengthSize || length > kLargestMessage) {
    garbled_ = true;
    return std::nullopt;
  }
  if (pending_.size() - consumed_ - kLengthSize < length) return std::nullopt;

  const std::size_t end = consumed_ + kLengthSize + length;
  std::size_t at = consumed_ + kLengthSize;
  const unsigned char kind = static_cast<unsigned char>(pending_[at++]);
  const std::uint32_t fieldCount = GetLength(pending_, at);
  at += kLengthSize;
  WorkerMessage message{static_cast<WorkerMessageKind>(kind), {}};
  for (std::uint32_t i = 0; KnownKind(kind) && i < fieldCount; ++i) {
    if (end - at < kLengthSize) break;
    const std::uint32_t fieldLength = GetLength(pending_, at);
    at += kLengthSize;
    if (end - at < fieldLength) break;
    message.fields.push_back(pending_.substr(at, fieldLength));
    at += fieldLength;
  }
  if (!KnownKind(kind) || message.fields.size() != fieldCount || at != end) {
    garbled_ = true;
    return std::nullopt;
  }
  consumed_ = end;
  return message;
}

}  // namespace probe
