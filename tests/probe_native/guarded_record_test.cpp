// A client that writes past its record is seen, with how far it wrote.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/probe/checks/worker/guarded_record.h"
#include "tracker_client/client_records.h"

namespace {

struct OverrunCase {
  const char* name;
  std::size_t writtenBytes;  // from the record's start
  std::size_t pastEnd;
};

class GuardedFrameTest : public ::testing::TestWithParam<OverrunCase> {};

TEST_P(GuardedFrameTest, SeesHowFarTheClientWrote) {
  probe::GuardedRecord<ClientFrame> frame;
  std::memset(frame.Get(), 0x41, GetParam().writtenBytes);
  EXPECT_EQ(frame.BytesPastEnd(), GetParam().pastEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedFrameTest,
    ::testing::Values(OverrunCase{"nothing", 0, 0}, OverrunCase{"the_whole_record", 80, 0},
                      OverrunCase{"one_byte_past", 81, 1}, OverrunCase{"sixteen_past", 96, 16},
                      OverrunCase{"to_the_end_of_the_room", 80 + probe::kRecordGuardSize,
                                  probe::kRecordGuardSize}),
    [](const ::testing::TestParamInfo<OverrunCase>& info) { return info.param.name; });

TEST(GuardedRecordTest, ALoneByteFarPastTheEndCounts) {
  probe::GuardedRecord<ClientSignature> signature;
  reinterpret_cast<unsigned char*>(signature.Get())[400 + 200] ^= 0xff;
  EXPECT_EQ(signature.BytesPastEnd(), 201u);
}

TEST(GuardedRecordTest, ResetZeroesTheRecordAndMendsTheRoom) {
  probe::GuardedRecord<ClientFrame> frame;
  std::memset(frame.Get(), 0x41, 100);
  frame.Reset();
  EXPECT_EQ(frame.BytesPastEnd(), 0u);
  EXPECT_EQ(frame.Value().status, 0);
  EXPECT_EQ(frame.Value().z, 0.0f);
}

}  // namespace
