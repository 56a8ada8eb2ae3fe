// What the worker process tells its parent, as bytes on a pipe: each message a
// kind and a list of texts, read back whole however the pipe splits them.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_MESSAGE_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_MESSAGE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace probe {

enum class WorkerMessageKind : std::uint8_t {
  kReport = 1,    // the worker's own news (a step, a heading); the fields are its own
  kStageBegins,   // a stage starts: its name, its time limit in milliseconds
  kCallBegins,    // a client call starts: its name, its time limit in milliseconds, the
                  // step it belongs to
  kCallEnds,      // that call returned
  kFault,         // an exception no one handled: code, address, where (hex texts)
  kStopDone,      // the stop requested after a hang or a fault has run
  kFinished,      // the worker's work is done
  kLinkCheck,     // nothing to tell: the worker checks that the pipe still takes bytes
};

struct WorkerMessage {
  WorkerMessageKind kind;
  std::vector<std::string> fields;
};

std::string EncodeWorkerMessage(const WorkerMessage& message);

// Collects the bytes read from the pipe and gives back each message once it is whole.
class WorkerMessageReader {
 public:
  void Feed(const char* bytes, std::size_t count);
  // The next whole message, if one has arrived.
  std::optional<WorkerMessage> Next();
  // The bytes cannot be messages (a worker that wrote something else): stop reading.
  bool Garbled() const { return garbled_; }

 private:
  std::string pending_;
  std::size_t consumed_ = 0;
  bool garbled_ = false;
};

}  // namespace probe

#endif
