// The camera-control matcher against the plain one the frame benchmark measures (prefix
// test, then the whole name compared with each of the twelve in order, ASCII case
// ignored), on every case mix of the twelve names and on their near misses, under
// poses that reach every answer rule.
// Each name is placed so that its terminator is the last readable byte before a page
// that cannot be read: a matcher that looks past the terminator crashes the test.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "pose/camera_control_names.h"
#include "benchmarks/straightforward_controls.h"
#include "pose/camera_controls.h"
#include "tools/value_bits/value_bits.h"

namespace {

HeadPose Scaled(float k) {
  return HeadPose{-2000.0f * k, 3000.0f * k, -1500.0f * k, 4000.0f * k, -5000.0f * k, 6000.0f * k};
}
HeadPose Uniform(float v) { return HeadPose{v, v, v, v, v, v}; }

// Both sides of every axis, both zeros, values that are not numbers or are infinite,
// and values whose products underflow.
const std::vector<HeadPose> kPoses = {
    Scaled(1.0f),
    Scaled(-1.0f),
    Uniform(0.0f),
    Uniform(-0.0f),
    Uniform(std::numeric_limits<float>::quiet_NaN()),
    Uniform(std::numeric_limits<float>::infinity()),
    Uniform(-std::numeric_limits<float>::infinity()),
    Uniform(std::numeric_limits<float>::denorm_min()),
    Uniform(-std::numeric_limits<float>::denorm_min()),
};

// A value the matcher must leave alone when it answers nothing.
const std::uint64_t kUntouchedBits = 0x7FF8DEADBEEF0001u;

struct Reply {
  bool result;
  std::uint64_t valueBits;
};

bool operator==(const Reply& a, const Reply& b) {
  return a.result == b.result && a.valueBits == b.valueBits;
}

template <typename Matcher>
Reply Ask(Matcher matcher, const HeadPose& pose, const char* name) {
  double value = DoubleFromBits(kUntouchedBits);
  const bool result = matcher(pose, name, value);
  return Reply{result, DoubleBits(value)};
}

// Two pages, the second unreadable; a text is copied to end right before it.
class GuardedText {
 public:
  GuardedText() : pageSize_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* pages =
        mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<char*>(pages);
    if (mprotect(base_ + pageSize_, pageSize_, PROT_NONE) != 0)
      throw std::runtime_error("mprotect failed");
  }
  ~GuardedText() { munmap(base_, 2 * pageSize_); }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  const char* Place(const std::string& text) {
    char* start = base_ + pageSize_ - (text.size() + 1);
    std::memcpy(start, text.c_str(), text.size() + 1);
    return start;
  }

 private:
  std::size_t pageSize_;
  char* base_ = nullptr;
};

class CameraControlMatcherTest : public ::testing::Test {
 protected:
  // Asks both matchers about each name under every pose; reports the first difference.
  void ExpectSameAnswers(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const char* placed = guarded_.Place(name);
      for (std::size_t p = 0; p < kPoses.size(); ++p) {
        const Reply expected = Ask(StraightforwardAnswer, kPoses[p], placed);
        const Reply actual = Ask(AnswerCameraControl, kPoses[p], placed);
        if (!(actual == expected)) {
          ADD_FAILURE() << "name \"" << Printable(name) << "\", pose " << p << ": got ("
                        << actual.result << ", 0x" << std::hex << actual.valueBits
                        << "), expected (" << expected.result << ", 0x" << expected.valueBits
                        << ")";
          return;
        }
      }
    }
  }

  static std::string Printable(const std::string& name) {
    std::string shown;
    for (unsigned char c : name) {
      if (c >= 0x20 && c < 0x7F) {
        shown += static_cast<char>(c);
      } else {
        shown += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
      }
    }
    return shown;
  }

  GuardedText guarded_;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every spelling of name with the case of the letters from position `from` on flipped
// in every combination.
std::vector<std::string> CaseMixes(const std::string& name, std::size_t from) {
  std::vector<std::size_t> letters;
  for (std::size_t i = from; i < name.size(); ++i) {
    if (IsLetter(name[i])) letters.push_back(i);
  }
  std::vector<std::string> mixes;
  for (std::uint32_t mask = 0; mask < (1u << letters.size()); ++mask) {
    std::string mix = name;
    for (std::size_t bit = 0; bit < letters.size(); ++bit) {
      if ((mask >> bit) & 1u) mix[letters[bit]] = static_cast<char>(mix[letters[bit]] ^ 0x20);
    }
    mixes.push_back(mix);
  }
  return mixes;
}

TEST_F(CameraControlMatcherTest, ThePoseSetTellsEveryControlFromEveryOther) {
  // Otherwise a matcher that answered for the wrong control could agree by chance.
  std::vector<std::vector<Reply>> signatures;
  for (const char* name : kCameraControlNames) {
    std::vector<Reply> signature;
    for (const HeadPose& pose : kPoses) signature.push_back(Ask(StraightforwardAnswer, pose, name));
    for (const std::vector<Reply>& other : signatures) EXPECT_NE(signature, other) << name;
    signatures.push_back(signature);
  }
}

TEST_F(CameraControlMatcherTest, EveryCaseMixAfterThePrefixAnswersAsTheName) {
  for (const char* name : kCameraControlNames) {
    const std::vector<std::string> mixes = CaseMixes(name, 6);
    ExpectSameAnswers(mixes);
    // And the plain matcher agrees that each of them is the control itself.
    const char* placed = guarded_.Place(mixes.back());
    EXPECT_EQ(Ask(StraightforwardAnswer, kPoses[0], placed),
              Ask(StraightforwardAnswer, kPoses[0], name));
  }
}

TEST_F(CameraControlMatcherTest, ThePrefixIsComparedWithItsCase) {
  for (const char* name : kCameraControlNames) {
    std::vector<std::string> mixes = CaseMixes(std::string(name).substr(0, 6), 0);
    for (std::string& mix : mixes) mix += std::string(name).substr(6);
    ExpectSameAnswers(mixes);
    for (std::size_t i = 1; i < mixes.size(); ++i) {
      EXPECT_FALSE(Ask(AnswerCameraControl, kPoses[0], guarded_.Place(mixes[i])).result)
          << mixes[i];
    }
  }
}

// Each position, the terminator's included, holding every other byte value (0 ends
// the name there); each character left out; every byte value added after the name.
TEST_F(CameraControlMatcherTest, NearMissesAnswerAsThePlainMatcherDoes) {
  for (const char* nameText : kCameraControlNames) {
    const std::string name = nameText;
    std::vector<std::string> misses;
    for (std::size_t position = 0; position < name.size(); ++position) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string miss = name;
        miss[position] = static_cast<char>(byte);
        misses.push_back(byte == 0 ? name.substr(0, position) : miss);
      }
      misses.push_back(name.substr(0, position) + name.substr(position + 1));
    }
    for (int byte = 1; byte < 256; ++byte) misses.push_back(name + static_cast<char>(byte));
    ExpectSameAnswers(misses);
  }
}

TEST_F(CameraControlMatcherTest, OtherNamesAnswerNothing) {
  ExpectSameAnswers({"", "Camera", "Camera_", "Camera_Yaw", "Camera_Move",
                     "Camera_MoveForwardBackward", "Camera_Zoom", "Camera_YawLeftRight",
                     "Camera_Yaw_Left", "Camera YawLeft", "Camera_MoveUp\x7f", "Camera\x7fYawLeft",
                     "Camera_\x7f", "XCamera_YawLeft"});
  for (const char* name : {"", "Camera", "Camera_Zoom", "Camera_YawLeftX", "Camera\x7fYawLeft"}) {
    const Reply reply = Ask(AnswerCameraControl, kPoses[0], guarded_.Place(name));
    EXPECT_FALSE(reply.result) << name;
    EXPECT_EQ(reply.valueBits, kUntouchedBits) << name;
  }
}

TEST_F(CameraControlMatcherTest, ANullNameAnswersNothing) {
  const Reply reply = Ask(AnswerCameraControl, kPoses[0], nullptr);
  EXPECT_FALSE(reply.result);
  EXPECT_EQ(reply.valueBits, kUntouchedBits);
}

}  // namespace
