// Any interleaving of the host's calls, on up to four plugin objects at once, and of
// the exports, with the registry, the clients' handshake records and their frames
// changing in between; also calls after EndPlugin (never on a destroyed object). A
// model of every object, of the libraries held and of the sampling state says which
// calls each simulated client must receive: after each operation every client's log
// must hold exactly those, so a call into a released client, or a missing or extra
// call, is a mismatch. Every answer of every operation is checked as well.
//
// Input: two bytes, the signature the sampling state is settled on; then operations,
// each an opcode byte (modulo kOperationCount) and the bytes it takes (see Step).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win32_standin/win32_standin_control.h"
#include "support/control_check.h"
#include "support/fuzz_check.h"
#include "support/staging.h"

namespace {

// Creation at this limit does nothing, though its call check still runs.
constexpr std::size_t kMaxObjects = 4;
constexpr int kNone = -1;

// What the model believes about one plugin object. module and bound differ when a library was
// loaded but its client was refused: the object then holds a reference to give back, yet has no
// client to call.
struct ObjectModel {
  PluginObject* handle = nullptr;
  int module = kNone;  // the client whose library the object holds
  int bound = kNone;   // the client whose entry points are bound
  // Latched at the first nonzero window; neither Begin nor End clears it, so an object registers
  // with a client for one nonzero window at most.
  std::uintptr_t window = 0;
  ModelPose pose;
  bool active = false;
  // Set by the first successful Begin and never cleared, so ProvidesInputs is still expected to be
  // true after EndPlugin or after a later failed load.
  bool loaded = false;
};

// One call due, tagged with its client because a single list serves all the clients.
struct Expected {
  int client;
  SimCall call;
};

// Negative, so that registry_ can hold either one of these or an index into SimClients().
enum Registry : int { kRegistryMissing = -1, kRegistryNowhere = -2 };

// Names beside the model's own: changed case, a prefix, an added letter, an empty string. The + 6
// in kReadControl must equal the length of this list.
const char* const kOtherNames[] = {"Camera_Nothing", "camera_yawleft", "CAMERA_YAWLEFT", "",
                                   "Camera_MoveUpX", "Camera"};

// Runs each operation on the real plugin and on the model. The model's steps queue the client
// calls they predict in expected_, and CheckCalls compares that queue with the clients' logs
// before the next operation starts.
class Sequence {
 public:
  explicit Sequence(std::uint16_t settleSignature);
  ~Sequence();
  void Step(ByteReader& input);

 private:
  ObjectModel* Pick(ByteReader& input);
  // The client must be a real index: kNone would convert to a huge subscript, so callers test
  // bound first.
  bool Exports(int client, SimEntry entry) const {
    return SimClients()[static_cast<std::size_t>(client)].exports[entry];
  }
  void Expect(int client, SimEntry entry, std::uint64_t argument = 0) {
    expected_.push_back({client, {entry, argument}});
  }
  void CheckCalls(const char* operation);

  void Begin(ObjectModel& object);
  void End(ObjectModel& object);
  void UpdateView(ObjectModel& object, std::uintptr_t window);
  void UpdateInputs(ObjectModel& object);
  void SetRegistry(int target);
  void SetFrame(ByteReader& input);

  std::vector<ObjectModel> objects_;
  std::vector<Expected> expected_;
  // Consulted only by Begin, so spoiling a record leaves objects that are already bound as they
  // are.
  std::vector<bool> badSignature_ = std::vector<bool>(SimClients().size(), false);
  // The frame each client is serving now. It has to change together with every setFrame or reset
  // of a client, or the poses predicted from it drift.
  std::vector<ModelFrame> frames_ = std::vector<ModelFrame>(SimClients().size());
  // One for all the objects, as the plugin's sampling state is process-wide; only the pose is kept
  // per object.
  SamplingModel sampling_;
  int registry_ = 0;
  int held_ = 0;  // libraries loaded by the objects and not released
  int heldBase_ = 0;
};

std::uint64_t Argument(std::uintptr_t value) { return static_cast<std::uint64_t>(value); }

Sequence::Sequence(std::uint16_t settleSignature) {
  // Every client back to its genuine record and a zero frame, then the process-wide
  // sampling state settled with an object of its own.
  for (SimClient& client : SimClients()) client.reset();
  PointRegistryAt(FullSimClient().folder);
  LoadedSampler* settler = new LoadedSampler;
  ModelPose unused;
  settler->Settle(settleSignature, sampling_, unused);
  delete settler;
  // The settler's calls and frame must go, since expected_ starts empty and frames_ starts with
  // default frames.
  for (SimClient& client : SimClients()) client.reset();
  SetRegistry(0);
  // Taken after the settler is gone, so any reference it left behind counts as part of the
  // baseline and not of held_.
  heldBase_ = StandinLoaderHeldCount();
}

// Objects still alive are destroyed without EndPlugin, as a host may do: the library
// references they hold stay taken, which the next input's baseline absorbs.
Sequence::~Sequence() {
  for (ObjectModel& object : objects_) DestroyPluginObject(object.handle);
  for (SimClient& client : SimClients()) client.clearLog();
}

// Takes its byte even when there is no object, so the bytes that follow keep their meaning. The
// pointer is good only until objects_ grows or shrinks.
ObjectModel* Sequence::Pick(ByteReader& input) {
  const std::uint8_t choice = input.Byte();
  if (objects_.empty()) return nullptr;
  return &objects_[choice % objects_.size()];
}

void Sequence::SetRegistry(int target) {
  registry_ = target;
  if (target == kRegistryMissing) {
    StandinRegistryClear();
  } else if (target == kRegistryNowhere) {
    PointRegistryAt(FullSimClient().folder + "/absent");
  } else {
    PointRegistryAt(SimClients()[static_cast<std::size_t>(target)].folder);
  }
}

// The mode byte uses bit 0 for a status, bits 1-2 for the signature and bit 3 for new values. For
// example, 0x0A gives status 0, the signature one past the last sampled, and six fresh values. The
// additions wrap from 0xFFFF to 0 through the cast.
void Sequence::SetFrame(ByteReader& input) {
  const std::size_t client = input.Byte() % SimClients().size();
  const std::uint8_t mode = input.Byte();
  ModelFrame& frame = frames_[client];
  frame.status = (mode & 1u) != 0 ? input.Take<std::uint16_t>() : 0;
  switch ((mode >> 1) & 3u) {
    case 0: frame.signature = sampling_.lastSignature(); break;
    case 1: frame.signature = static_cast<std::uint16_t>(sampling_.lastSignature() + 1); break;
    case 2: frame.signature = static_cast<std::uint16_t>(frame.signature + 1); break;
    default: frame.signature = input.Take<std::uint16_t>(); break;
  }
  if ((mode & 8u) != 0) {
    for (float& value : frame.values.axis) value = TakePoseValue(input);
  }
  const ClientFrame sim = ClientFrameFrom(frame);
  SimClients()[client].setFrame(&sim);
}

// The pose and the binding are dropped before the registry is looked at, so a failed load loses
// them too. The window, the active flag and loaded survive.
void Sequence::Begin(ObjectModel& object) {
  object.pose = ModelPose{};
  object.bound = kNone;
  // Unlike the branch below, this one leaves module alone: a library held from an earlier Begin
  // can still be released by End.
  if (registry_ == kRegistryMissing) return;
  if (registry_ == kRegistryNowhere) {
    object.module = kNone;  // a library held before is overwritten, not released
    return;
  }
  object.module = registry_;
  // Counted even if the object already held a library. Two Begins followed by one End therefore
  // leave held_ at 1, because End gives back a single reference.
  ++held_;
  if (!Exports(registry_, SIM_NP_GetSignature)) return;
  Expect(registry_, SIM_NP_GetSignature);
  // The signature call has been made by now, so it stays expected; the refused client's library
  // also stays held until End.
  if (badSignature_[static_cast<std::size_t>(registry_)]) return;
  object.bound = registry_;
  object.loaded = true;
}

// Data transmission stops before the window is unregistered, and a missing export skips just its
// own call. The library is released even when no client was bound. A second End finds both fields
// at kNone and expects nothing.
void Sequence::End(ObjectModel& object) {
  if (object.bound != kNone) {
    if (Exports(object.bound, SIM_NP_StopDataTransmission)) {
      Expect(object.bound, SIM_NP_StopDataTransmission);
    }
    if (Exports(object.bound, SIM_NP_UnregisterWindowHandle)) {
      Expect(object.bound, SIM_NP_UnregisterWindowHandle);
    }
  }
  if (object.module != kNone) --held_;
  object.module = kNone;
  object.bound = kNone;
}

void Sequence::UpdateView(ObjectModel& object, std::uintptr_t window) {
  if (object.window != 0) return;
  // Stored before the client test, so a window seen while nothing is bound uses up the
  // registration: a later Begin and view bring no calls. A zero window does not latch, and with a
  // bound client the whole start sequence is due again at the next view.
  object.window = window;
  const int client = object.bound;
  if (client == kNone) return;
  struct Step {
    SimEntry entry;
    bool required;
    std::uint64_t argument;
  };
  const Step steps[] = {
      {SIM_NP_RegisterWindowHandle, true, Argument(window)},
      {SIM_NP_RegisterProgramProfileID, true, FUZZ_PROFILE_ID},
      {SIM_NP_QueryVersion, false, 0},
      {SIM_NP_RequestData, true, 6},
      {SIM_NP_StopCursor, false, 0},
      {SIM_NP_StartDataTransmission, true, 0},
  };
  // A missing optional entry is passed over, while a missing required one ends the sequence. A
  // client without SIM_NP_RequestData, for instance, is still due the registration, the profile
  // and any version query, but neither of the last two steps.
  for (const Step& step : steps) {
    if (Exports(client, step.entry)) {
      Expect(client, step.entry, step.argument);
    } else if (step.required) {
      return;
    }
  }
}

void Sequence::UpdateInputs(ObjectModel& object) {
  // After End it is bound that stops the calls, since loaded remains true.
  if (object.window == 0 || !object.active || !object.loaded || object.bound == kNone) return;
  if (!Exports(object.bound, SIM_NP_GetData)) return;
  Expect(object.bound, SIM_NP_GetData);
  sampling_.Sample(frames_[static_cast<std::size_t>(object.bound)], object.pose);
}

// Order is checked within each client, not between clients. Taking the calls also empties the log,
// so every client is visited even when nothing is due from it.
void Sequence::CheckCalls(const char* operation) {
  for (std::size_t client = 0; client < SimClients().size(); ++client) {
    const std::vector<SimCall> calls = SimClients()[client].TakeCalls();
    std::size_t next = 0;
    for (const Expected& expected : expected_) {
      if (expected.client != static_cast<int>(client)) continue;
      // Must come before the comparison below, which indexes calls[next].
      FUZZ_CHECK(next < calls.size(), "%s: %s did not receive %s", operation,
                 SimClients()[client].variant.c_str(), SimEntryName(expected.call.entry));
      FUZZ_CHECK(calls[next].entry == expected.call.entry &&
                     calls[next].argument == expected.call.argument,
                 "%s: %s received %s(%llu) where %s(%llu) was due", operation,
                 SimClients()[client].variant.c_str(), SimEntryName(calls[next].entry),
                 static_cast<unsigned long long>(calls[next].argument),
                 SimEntryName(expected.call.entry),
                 static_cast<unsigned long long>(expected.call.argument));
      ++next;
    }
    FUZZ_CHECK(next == calls.size(), "%s: %s received %s beyond the %zu calls due", operation,
               SimClients()[client].variant.c_str(), SimEntryName(calls[next].entry), next);
  }
  expected_.clear();
  // Compared as a difference, because references left by earlier inputs are still in the loader's
  // count.
  FUZZ_CHECK(StandinLoaderHeldCount() - heldBase_ == held_, "%s: %d libraries held, not %d",
             operation, StandinLoaderHeldCount() - heldBase_, held_);
}

// The order gives input bytes their meaning: with 17 operations, byte 20 selects 20 % 17 = 3,
// kBegin. Inserting or moving an entry changes what saved inputs do, and kOperationNames must
// follow the same order.
enum Operation : std::uint8_t {
  kCreate, kDestroy, kExports, kBegin, kEnd, kEnterActive, kExitActive, kWantsViewInfo,
  kUpdateViewInfo, kProvidesInputs, kUpdateInputs, kEnableDisable, kReadControl, kDefaults,
  kSetRegistry, kSetSignature, kSetFrame, kOperationCount
};

const char* const kOperationNames[kOperationCount] = {
    "CreatePluginObject", "DestroyPluginObject", "exports", "BeginPlugin", "EndPlugin",
    "EnterActive", "ExitActive", "WantsViewInfo", "UpdateViewInfo", "ProvidesInputs",
    "UpdateInputs", "EnableInputs/DisableInputs", "ReadControl", "default operations",
    "registry change", "signature change", "frame change"};

// Operations that find no object to act on still reach CheckCalls, which then requires that no
// client was called.
void Sequence::Step(ByteReader& input) {
  const Operation operation = static_cast<Operation>(input.Byte() % kOperationCount);
  switch (operation) {
    case kCreate:
      if (objects_.size() < kMaxObjects) {
        ObjectModel object;
        object.handle = CreatePluginObject();
        FUZZ_CHECK(object.handle != nullptr, "CreatePluginObject returned null");
        objects_.push_back(object);
      }
      break;
    case kDestroy: {
      const std::uint8_t choice = input.Byte();
      // 0xFF keeps the null case reachable while objects exist; it must cause no client call.
      if (objects_.empty() || choice == 0xFF) {
        DestroyPluginObject(nullptr);
      } else {
        const std::size_t index = choice % objects_.size();
        // No End here: the model expects no calls from the destruction, and held_ keeps counting a
        // library the object had not released.
        DestroyPluginObject(objects_[index].handle);
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
      }
      break;
    }
    case kExports: {
      // Kept for the whole process, so the check covers the pointer staying the same across inputs
      // as well as the text.
      static const char* const firstName = GetPluginName();
      const char* name = GetPluginName();
      FUZZ_CHECK(name == firstName && std::strcmp(name, "TrackIR - 2012.02.27") == 0,
                 "GetPluginName gave \"%s\"", name);
      FUZZ_CHECK(GetPluginType() == 3 && GetPluginVersion() == 1, "type %d, version %d",
                 GetPluginType(), GetPluginVersion());
      break;
    }
    case kSetRegistry: {
      // With n clients, 0 to n-1 choose a client, n clears the registry and n+1 points it at the
      // absent folder.
      const int target = input.Byte() % static_cast<int>(SimClients().size() + 2);
      SetRegistry(target < static_cast<int>(SimClients().size())
                      ? target
                      : target == static_cast<int>(SimClients().size()) ? kRegistryMissing
                                                                         : kRegistryNowhere);
      break;
    }
    case kSetSignature: {
      const std::size_t client = input.Byte() % SimClients().size();
      const std::uint8_t spoil = input.Byte();
      badSignature_[client] = spoil != 0;
      SimClients()[client].reset();  // the genuine record, its frame zero, its log empty
      frames_[client] = ModelFrame{};
      if (spoil != 0) {
        unsigned char record[400] = {};
        // An even spoil lands in byte 0 and an odd one in byte 200: 4 sets record[0] to 4, and 7
        // sets record[200] to 7. All other bytes are zero.
        record[spoil % 2 == 0 ? 0 : 200] = static_cast<unsigned char>(spoil);
        SimClients()[client].setSignatureRecord(record);
      }
      break;
    }
    case kSetFrame:
      SetFrame(input);
      break;
    default: {
      // The remaining operations all begin with the byte that picks the object, ahead of any bytes
      // of their own.
      ObjectModel* object = Pick(input);
      if (object == nullptr) break;
      InternalsPlugin& plugin = PluginBehind(object->handle);
      switch (operation) {
        case kBegin: plugin.BeginPlugin(); Begin(*object); break;
        case kEnd: plugin.EndPlugin(); End(*object); break;
        case kEnterActive: plugin.EnterActive(); object->active = true; break;
        case kExitActive: plugin.ExitActive(); object->active = false; break;
        case kWantsViewInfo: FUZZ_CHECK(plugin.WantsViewInfo(), "WantsViewInfo false"); break;
        case kUpdateViewInfo: {
          const std::uint8_t choice = input.Byte() % 4u;
          // Choices 1 to 3 give 0x1010, 0x1020 and 0x1030, so a later view can offer a different
          // window from the latched one.
          const std::uintptr_t window = choice == 0 ? 0 : 0x1000u + 0x10u * choice;
          plugin.UpdateViewInfo(ViewInfoWithWindow(window));
          UpdateView(*object, window);
          break;
        }
        case kProvidesInputs:
          FUZZ_CHECK(plugin.ProvidesInputs() == object->loaded, "ProvidesInputs %d, not %d",
                     plugin.ProvidesInputs(), object->loaded);
          break;
        case kUpdateInputs: plugin.UpdateInputs(0.01); UpdateInputs(*object); break;
        case kEnableDisable:
          if ((input.Byte() & 1u) != 0) plugin.EnableInputs(); else plugin.DisableInputs();
          break;
        case kReadControl: {
          const std::size_t choice = input.Byte() % (kModelControlCount + 6);
          const char* name = choice < kModelControlCount ? kModelControlNames[choice]
                                                         : kOtherNames[choice - kModelControlCount];
          // The binding is not passed to the model, so EndPlugin alone changes no expected answer:
          // the last pose is still what counts.
          CheckReadControl(plugin, name,
                           ModelReadControl(object->pose, object->active, object->loaded, name));
          break;
        }
        default: {  // kDefaults: the operations the plugin keeps as the interface gives them
          // Nothing is queued for these, so CheckCalls also confirms that they reach no client.
          switch (input.Byte() % 11u) {
            case 0: plugin.HostNoticeA(); break;
            case 1: plugin.HostNoticeB(); break;
            case 2: plugin.HostNoticeC(); break;
            case 3: plugin.HostNoticeD(); break;
            case 4: plugin.HostNoticeE(); break;
            case 5: plugin.HostNoticeF(); break;
            case 6: plugin.HostNoticeG(); break;
            case 7: FUZZ_CHECK(!plugin.HostQueryA(), "HostQueryA true"); break;
            case 8: FUZZ_CHECK(!plugin.HostQueryB(), "HostQueryB true"); break;
            case 9: FUZZ_CHECK(!plugin.HostQueryC(), "HostQueryC true"); break;
            default: FUZZ_CHECK(plugin.HostIntegerQuery() == 0, "HostIntegerQuery nonzero"); break;
          }
          break;
        }
      }
      break;
    }
  }
  CheckCalls(kOperationNames[operation]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  Sequence sequence(input.Take<std::uint16_t>());
  // The step limit bounds the time one input can take; bytes left over are ignored.
  for (int steps = 0; !input.Empty() && steps < 512; ++steps) sequence.Step(input);
  return 0;
}
