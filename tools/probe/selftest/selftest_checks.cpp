#include "tools/probe/selftest/selftest_checks.h"

#include <array>
#include <functional>
#include <string>

#include "pose/camera_control_names.h"
#include "tools/probe/selftest/answer_words.h"
#include "tools/rules_model/control_model.h"
#include "tools/rules_model/sampling_model.h"

namespace probe {

const char kSelftestAdvice[] =
    "This DLL does not answer as the plugin must. Extract TrackIRPlugin.dll from the release "
    "zip again (and run trackir-probe adopt again if it had adopted a client), then run "
    "trackir-probe selftest again; if it still fails, report it with this output.";

namespace {

constexpr std::size_t kControls = kCameraControlCount;
using Answers = std::vector<std::array<ControlAnswer, kControls>>;

ModelFrame ModelFrameOf(const ClientFrame& served) {
  ModelFrame frame;
  frame.status = served.status;
  frame.signature = served.frameSignature;
  frame.values.axis[kPitch] = served.pitch;
  frame.values.axis[kYaw] = served.yaw;
  frame.values.axis[kRoll] = served.roll;
  frame.values.axis[kX] = served.x;
  frame.values.axis[kY] = served.y;
  frame.values.axis[kZ] = served.z;
  return frame;
}

// What the rules say a freshly loaded plugin answers at each update, given the frames.
Answers ExpectedAnswers(const ClientSession& session) {
  Answers expected;
  SamplingModel sampling;
  ModelPose pose;
  for (const SessionUpdate& update : session.updates) {
    sampling.Sample(ModelFrameOf(update.served), pose);
    std::array<ControlAnswer, kControls> answers;
    for (std::size_t c = 0; c < kControls; ++c) {
      answers[c] = ModelReadControl(pose, true, true, kCameraControlNames[c]);
    }
    expected.push_back(answers);
  }
  return expected;
}

bool Matches(const ControlAnswer& expected, const ControlReading& read) {
  return expected.result == read.answered && SameBits(expected.value, read.value);
}

// Every control at zero, as after the pose is zeroed.
bool AllZero(const std::array<ControlAnswer, kControls>& answers) {
  for (const ControlAnswer& answer : answers) {
    if (answer.value != 0.0) return false;
  }
  return true;
}

std::string At(const ScenarioSession& run, std::size_t index) {
  return std::string(run.scenario) + " update " + std::to_string(index + 1);
}

DoctorStep Passed(const char* name, const std::string& finding) {
  return {name, StepOutcome::kPassed, finding, ""};
}

DoctorStep Failed(const std::string& name, const std::string& finding) {
  return {name, StepOutcome::kFailed, finding, kSelftestAdvice};
}

struct Checked {
  const std::vector<ScenarioSession>& runs;
  std::vector<Answers> expected;
  std::uint16_t profileId;
};

std::size_t UpdateCount(const Checked& checked) {
  std::size_t count = 0;
  for (const ScenarioSession& run : checked.runs) count += run.session.updates.size();
  return count;
}

}  // namespace

DoctorStep CheckClientAccepted(const std::vector<ScenarioSession>& sessions) {
  for (const ScenarioSession& run : sessions) {
    for (std::size_t i = 0; i < run.session.updates.size(); ++i) {
      if (!run.session.updates[i].reading.providesInputs) {
        return {"client accepted", StepOutcome::kFailed,
                "ProvidesInputs answered false at " + At(run, i) +
                    ": the plugin did not find, load or accept the bundled client",
                "The plugin's own registry read, load or handshake failed on this computer. Run "
                "trackir-probe doctor, which checks each of them, and report this output."};
      }
    }
  }
  return Passed("client accepted",
                "the plugin read the private registry value, loaded the bundled client and "
                "accepted its handshake (ProvidesInputs answered true at every update)");
}

namespace {

std::string CallWords(const SimCall& call) {
  static const char* const kNames[] = SIM_ENTRY_NAMES;
  const std::string name =
      call.entry > SIM_NO_ENTRY && call.entry < SIM_ENTRY_END ? kNames[call.entry] : "an unknown call";
  return call.argument == 0 ? name : name + " " + std::to_string(call.argument);
}

std::string CallsWords(const std::vector<SimCall>& calls) {
  if (calls.empty()) return "no call";
  std::string words;
  for (const SimCall& call : calls) words += (words.empty() ? "" : ", ") + CallWords(call);
  return words;
}

bool SameCalls(const std::vector<SimCall>& got, const std::vector<SimCall>& expected) {
  if (got.size() != expected.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].entry != expected[i].entry || got[i].argument != expected[i].argument) return false;
  }
  return true;
}

// A call sequence every session must show: the calls and the words for a pass.
DoctorStep CallsCheck(const Checked& checked, const char* name,
                      const std::function<std::vector<SimCall>(const ClientSession&)>& expectedOf,
                      const std::function<const std::vector<SimCall>&(const ClientSession&)>& gotOf,
                      const std::string& passed) {
  for (const ScenarioSession& run : checked.runs) {
    const std::vector<SimCall> expected = expectedOf(run.session);
    const std::vector<SimCall>& got = gotOf(run.session);
    if (!SameCalls(got, expected)) {
      return Failed(name, std::string("in the ") + run.scenario + " session the plugin called " +
                              CallsWords(got) + "; it must call " + CallsWords(expected));
    }
  }
  return Passed(name, passed);
}

DoctorStep TrackingStart(const Checked& checked) {
  const std::uint16_t profileId = checked.profileId;
  return CallsCheck(
      checked, "tracking start",
      [profileId](const ClientSession& session) {
        const auto window = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(session.window));
        return std::vector<SimCall>{{SIM_NP_GetSignature, 0},
                                    {SIM_NP_RegisterWindowHandle, window},
                                    {SIM_NP_RegisterProgramProfileID, profileId},
                                    {SIM_NP_QueryVersion, 0},
                                    {SIM_NP_RequestData, 6},
                                    {SIM_NP_StopCursor, 0},
                                    {SIM_NP_StartDataTransmission, 0}};
      },
      [](const ClientSession& session) -> const std::vector<SimCall>& { return session.startCalls; },
      "the handshake, then the window, profile id " + std::to_string(profileId) +
          ", data mask 6 and data transmission registered, in the plugin's order");
}

DoctorStep TrackingStop(const Checked& checked) {
  return CallsCheck(
      checked, "tracking stop",
      [](const ClientSession&) {
        return std::vector<SimCall>{{SIM_NP_StopDataTransmission, 0},
                                    {SIM_NP_UnregisterWindowHandle, 0}};
      },
      [](const ClientSession& session) -> const std::vector<SimCall>& { return session.stopCalls; },
      "EndPlugin stopped data transmission and unregistered the window");
}

DoctorStep OneFramePerUpdate(const Checked& checked) {
  const std::vector<SimCall> one = {{SIM_NP_GetData, 0}};
  for (const ScenarioSession& run : checked.runs) {
    for (std::size_t i = 0; i < run.session.updates.size(); ++i) {
      if (!SameCalls(run.session.updates[i].calls, one)) {
        return Failed("one frame per update", "at " + At(run, i) + " the plugin called " +
                                                  CallsWords(run.session.updates[i].calls) +
                                                  "; it must call NP_GetData once");
      }
    }
  }
  return Passed("one frame per update", "NP_GetData once at each of the " +
                                            std::to_string(UpdateCount(checked)) + " updates");
}

DoctorStep ControlCheck(const Checked& checked, std::size_t control) {
  const char* name = kCameraControlNames[control];
  std::string fullRange;
  for (std::size_t r = 0; r < checked.runs.size(); ++r) {
    const ScenarioSession& run = checked.runs[r];
    for (std::size_t i = 0; i < run.session.updates.size(); ++i) {
      const ControlAnswer& expected = checked.expected[r][i][control];
      const ControlReading& read = run.session.updates[i].reading.controls[control];
      if (!Matches(expected, read)) {
        return Failed(name, "at " + At(run, i) + " the rules say " +
                                AnswerWords(expected.result, expected.value) +
                                ", the plugin answered " + AnswerWords(read.answered, read.value));
      }
      if (fullRange.empty() && expected.value == 1.0) fullRange = At(run, i);
    }
  }
  if (fullRange.empty()) {
    return Failed(name, "the bundled client's frames never took this control to full range, so "
                        "the check proves too little: the client is not the one this probe came with");
  }
  return Passed(name, "as the rules say at all " + std::to_string(UpdateCount(checked)) +
                          " updates, full range (1) at " + fullRange);
}

const ScenarioSession* Session(const Checked& checked, const std::string& scenario,
                               std::size_t& index) {
  for (index = 0; index < checked.runs.size(); ++index) {
    if (scenario == checked.runs[index].scenario) return &checked.runs[index];
  }
  return nullptr;
}

// The first update at or after from whose frame satisfies what; the count when none.
std::size_t FirstUpdate(const ClientSession& session, std::size_t from,
                        const std::function<bool(std::size_t)>& what) {
  std::size_t i = from;
  while (i < session.updates.size() && !what(i)) ++i;
  return i;
}

DoctorStep LostTracking(const Checked& checked) {
  std::size_t r = 0;
  const ScenarioSession* run = Session(checked, "lost", r);
  const char* name = "lost tracking";
  if (run == nullptr) return Failed(name, "the lost session did not run");
  const ClientSession& session = run->session;
  const std::size_t lost =
      FirstUpdate(session, 1, [&](std::size_t i) { return session.updates[i].served.status != 0; });
  const std::size_t back = FirstUpdate(session, lost, [&](std::size_t i) {
    return session.updates[i].served.status == 0 && !AllZero(checked.expected[r][i]);
  });
  if (back >= session.updates.size() || AllZero(checked.expected[r][lost - 1])) {
    return Failed(name, "the bundled client never reported lost tracking while the head was turned");
  }
  return Passed(name, "every control 0 at once at " + At(*run, lost) + ", where the client reported "
                      "status " + std::to_string(session.updates[lost].served.status) +
                      ", and back with the next frame at " + At(*run, back));
}

DoctorStep FrozenTracker(const Checked& checked) {
  std::size_t r = 0;
  const ScenarioSession* run = Session(checked, "frozen", r);
  const char* name = "frozen tracker";
  if (run == nullptr) return Failed(name, "the frozen session did not run");
  const ClientSession& session = run->session;
  const auto repeats = [&](std::size_t i) {
    return session.updates[i].served.frameSignature == session.updates[i - 1].served.frameSignature;
  };
  const std::size_t first = FirstUpdate(session, 1, repeats);
  std::size_t end = first;
  while (end < session.updates.size() && repeats(end)) ++end;
  constexpr std::size_t kHeld = 60;
  if (end - first <= kHeld || AllZero(checked.expected[r][first + kHeld - 1])) {
    return Failed(name, "the bundled client never repeated a frame long enough for the hold to end");
  }
  return Passed(name, "the pose held through " + std::to_string(kHeld) + " repeated frames (" +
                          At(*run, first) + " to " + std::to_string(first + kHeld) +
                          "), every control 0 from update " + std::to_string(first + kHeld + 1));
}

}  // namespace

std::vector<DoctorStep> CheckSessions(const std::vector<ScenarioSession>& sessions,
                                      std::uint16_t profileId) {
  Checked checked{sessions, {}, profileId};
  for (const ScenarioSession& run : sessions) checked.expected.push_back(ExpectedAnswers(run.session));
  std::vector<DoctorStep> steps = {CheckClientAccepted(sessions), TrackingStart(checked),
                                   OneFramePerUpdate(checked)};
  for (std::size_t c = 0; c < kControls; ++c) steps.push_back(ControlCheck(checked, c));
  steps.push_back(LostTracking(checked));
  steps.push_back(FrozenTracker(checked));
  steps.push_back(TrackingStop(checked));
  return steps;
}

}  // namespace probe
