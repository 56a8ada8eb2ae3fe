// The worker's messages come back whole and unchanged however the pipe splits them, and
// bytes that are no messages stop the reading instead of being taken for some.
#include <gtest/gtest.h>

#include <string>

#include "tools/probe/checks/worker/worker_message.h"

namespace {

using probe::WorkerMessage;
using probe::WorkerMessageKind;
using probe::WorkerMessageReader;

const WorkerMessage kMessages[] = {
    {WorkerMessageKind::kReport, {"ok", std::string("a\0b\xff\x1b", 5), ""}},
    {WorkerMessageKind::kCallEnds, {}},
    {WorkerMessageKind::kCallBegins, {"NP_GetData", "500", "live frames"}},
};

std::string AllEncoded() {
  std::string bytes;
  for (const WorkerMessage& message : kMessages) bytes += probe::EncodeWorkerMessage(message);
  return bytes;
}

void ExpectAllRead(WorkerMessageReader& reader) {
  for (const WorkerMessage& expected : kMessages) {
    const std::optional<WorkerMessage> read = reader.Next();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind, expected.kind);
    EXPECT_EQ(read->fields, expected.fields);
  }
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_FALSE(reader.Garbled());
}

TEST(WorkerMessageTest, MessagesReadInOneGo) {
  WorkerMessageReader reader;
  const std::string bytes = AllEncoded();
  reader.Feed(bytes.data(), bytes.size());
  ExpectAllRead(reader);
}

TEST(WorkerMessageTest, MessagesReadByteByByte) {
  WorkerMessageReader reader;
  const std::string bytes = AllEncoded();
  std::vector<WorkerMessage> read;
  for (const char byte : bytes) {
    reader.Feed(&byte, 1);
    while (std::optional<WorkerMessage> message = reader.Next()) read.push_back(*message);
  }
  ASSERT_EQ(read.size(), std::size(kMessages));
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].fields, kMessages[i].fields);
}

struct GarbledCase {
  const char* name;
  std::string bytes;
};

class GarbledTest : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(GarbledTest, StopsTheReading) {
  WorkerMessageReader reader;
  const std::string bytes = GetParam().bytes + probe::EncodeWorkerMessage(kMessages[0]);
  reader.Feed(bytes.data(), bytes.size());
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_TRUE(reader.Garbled());
}

std::string WithKind(unsigned char kind) {
  std::string bytes = probe::EncodeWorkerMessage(kMessages[1]);
  bytes[4] = static_cast<char>(kind);
  return bytes;
}

// The first message, its field count (after the length and the kind) set to count.
std::string WithFieldCount(unsigned char count) {
  std::string bytes = probe::EncodeWorkerMessage(kMessages[0]);
  bytes[5] = static_cast<char>(count);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarbledTest,
    ::testing::Values(GarbledCase{"text", "Tracker client, as the plugin finds it\r\n"},
                      GarbledCase{"unknown_kind", WithKind(0)},
                      GarbledCase{"kind_past_the_last", WithKind(99)},
                      // A field longer than its message.
                      GarbledCase{"field_past_its_message",
                                  std::string("\x0d\0\0\0\x01\x01\0\0\0\xff\0\0\0", 13) + "abcd"},
                      // Its three fields fill the message exactly, but four are counted.
                      GarbledCase{"more_fields_counted_than_held", WithFieldCount(4)}),
    [](const ::testing::TestParamInfo<GarbledCase>& info) { return info.param.name; });

}  // namespace
