/*
 * Runs up to several plugin scripts frame by frame against a virtual clock and a simulated world,
 * and answers the host calls they make. RunFrame resumes each due script on its own context; the
 * script then calls back into the On... methods, and OnScriptWait suspends it again, which returns
 * control to RunScript. A native call arrives in three steps, nativeInit, nativePush64 and
 * nativeCall, whose pending hash, words and result live in one set of members shared by all
 * scripts. Failures are collected and recorded as events among the calls. A misuse that stops a
 * script ends in AbandonFromScript, which does not return to its caller.
 */
#include "sim/simulation.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/catalogue.h"

namespace sim {
namespace {

Simulation* gCurrent = nullptr;

std::string HashText(uint64_t hash) {
  // The hash part takes 21 characters, so a name of up to 42 fits beside the terminator; snprintf
  // cuts a longer text short rather than overrunning.
  char text[64];
  const NativeInfo* info = FindNative(hash);
  if (info != nullptr) {
    std::snprintf(text, sizeof text, "%s (0x%016" PRIX64 ")", info->name, hash);
  } else {
    std::snprintf(text, sizeof text, "0x%016" PRIX64, hash);
  }
  return text;
}

// The failure text in OnNativePush64 spells this number out, so change both together.
constexpr size_t kMaxPushedWords = 64;

Simulation::PluginCodeHook gPluginCodeHook = nullptr;

// A stretch of the stand-in's own code inside the script's time (a host function): the hook
// hears that the plugin stopped running on entry and that it runs again on return.
class HostSection {
 public:
  // Whether to report is settled on entry and kept, so the destructor matches the constructor. The
  // hook can hear the same value twice running: a wait reports false here and again when Resume
  // returns in RunScript, then true before the next Resume and once more on leaving the host
  // function.
  explicit HostSection(bool inScript) : active_(gPluginCodeHook != nullptr && inScript) {
    if (active_) gPluginCodeHook(false);
  }
  ~HostSection() {
    if (active_ && gPluginCodeHook != nullptr) gPluginCodeHook(true);
  }
  HostSection(const HostSection&) = delete;
  HostSection& operator=(const HostSection&) = delete;

 private:
  bool active_;
};

}  // namespace

void Simulation::SetPluginCodeHook(PluginCodeHook hook) { gPluginCodeHook = hook; }

// clock_ reads options_, not the moved-from parameter. This relies on options_ being declared
// before clock_, since members are initialised in declaration order.
Simulation::Simulation(SimOptions options)
    : options_(std::move(options)), clock_(options_.startMs, options_.frameStepMs) {
  if (gCurrent != nullptr) {
    std::fprintf(stderr, "sim: a second Simulation while one exists\n");
    std::abort();
  }
  gCurrent = this;
  recorder_.SetKeepEvents(options_.keepEvents);
  recorder_.SetObserver(options_.observer);
  world_.SetFailureSink([this](const std::string& message) { Fail(message); });
}

Simulation::~Simulation() {
  // The contexts go first, while Current() still answers and the other members are still alive.
  scripts_.clear();
  gCurrent = nullptr;
}

Simulation* Simulation::Current() { return gCurrent; }

// --- Frame loop ---

void Simulation::RunFrame() {
  if (InScript()) {
    std::fprintf(stderr, "sim: RunFrame called from inside the script\n");
    std::abort();
  }
  world_.SetFrame(frame_);
  // Decided before the countdown, so LoadSave(3) gives exactly three frames without scripts and
  // the fourth starts them.
  bool scriptFrame = loadingFramesLeft_ == 0;
  if (!scriptFrame) --loadingFramesLeft_;
  // Indexed: no script can register or unregister another from inside its own frame.
  for (size_t i = 0; scriptFrame && i < scripts_.size(); ++i) RunScript(*scripts_[i]);
  // Frame number and clock move only after every script has had its turn, so all events of one
  // frame carry the same stamp.
  world_.EndFrame(clock_.FrameStepMs());
  ++frame_;
  clock_.Advance();
}

void Simulation::RunFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) RunFrame();
}

void Simulation::RunFor(uint64_t ms) {
  // Rounds up to whole frames: 100 ms at a step of 33 runs four frames, 132 ms.
  uint64_t until = clock_.NowMs() + ms;
  while (clock_.NowMs() < until) RunFrame();
}

bool Simulation::RunUntil(const std::function<bool()>& done, uint64_t maxFrames) {
  for (uint64_t i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame();
  }
  // One more check after the last frame, so a condition that frame fulfilled still counts; with
  // maxFrames 0 this is the only check.
  return done();
}

void Simulation::RunScript(Script& script) {
  if (script.state == ScriptState::Registered) {
    script.context = ScriptContext::Create(script.entry, options_.scriptStackBytes);
    script.state = ScriptState::Running;
    ++scriptStarts_;
    // A restarted script may still hold the deadline of its old wait; clearing both values makes
    // it due in this very frame.
    script.wakeMs = 0;
    script.wakeFrame = frame_;
  }
  if (script.state != ScriptState::Running || frame_ < script.wakeFrame ||
      clock_.NowMs() < script.wakeMs) {
    return;
  }
  // InScript() looks at running_, so it must be set before Resume. It stays set afterwards;
  // InScript() then turns false because the context is no longer running.
  running_ = &script;
  callsSinceYield_ = 0;
  if (gPluginCodeHook != nullptr) gPluginCodeHook(true);
  script.context->Resume();
  if (gPluginCodeHook != nullptr) gPluginCodeHook(false);
  if (script.context->Finished() && script.state == ScriptState::Running) {
    script.state = ScriptState::Finished;
    Fail("the script's entry function returned; a script loop must run for ever");
  }
  // An abandoned script cannot free the stack it stands on, so its context is dropped here, back
  // on the host's side.
  if (script.state != ScriptState::Running) script.context.reset();
}

// --- Script ---

ScriptState Simulation::State() const {
  return scripts_.empty() ? ScriptState::None : scripts_.back()->state;
}

uint64_t Simulation::RegisteredModule() const {
  return scripts_.empty() ? 0 : scripts_.back()->module;
}

ScriptState Simulation::StateOf(uint64_t module) const {
  for (const auto& script : scripts_) {
    if (script->module == module) return script->state;
  }
  return ScriptState::None;
}

bool Simulation::ScriptStartsNextFrame() const {
  if (loadingFramesLeft_ != 0) return false;
  for (const auto& script : scripts_) {
    if (script->state == ScriptState::Registered) return true;
  }
  return false;
}

Simulation::Script* Simulation::Find(uint64_t module) {
  for (auto& script : scripts_) {
    if (script->module == module) return script.get();
  }
  return nullptr;
}

// Finished and abandoned scripts start again too, as long as they have an entry. Must be called
// from outside the scripts, because it destroys their contexts at once.
void Simulation::RestartScript() {
  for (auto& script : scripts_) {
    script->context.reset();
    if (script->entry != nullptr) script->state = ScriptState::Registered;
  }
}

void Simulation::LoadSave(uint64_t loadingFrames) {
  if (InScript()) {
    std::fprintf(stderr, "sim: LoadSave called from inside the script\n");
    std::abort();
  }
  world_.LoadSave();
  loadingFramesLeft_ = loadingFrames;
  RestartScript();
}

void Simulation::AbandonScript(const std::string& why) {
  // From inside, only the calling script stops and a failure is recorded. From outside, every
  // running or registered script is dropped and no failure is added.
  if (InScript()) {
    Fail("script abandoned: " + why);
    AbandonFromScript();
    return;
  }
  for (auto& script : scripts_) {
    script->context.reset();
    if (script->state == ScriptState::Running || script->state == ScriptState::Registered) {
      script->state = ScriptState::Abandoned;
    }
  }
}

void Simulation::AbandonFromScript() {
  running_->state = ScriptState::Abandoned;
  // The invocation state is shared, so leaving it open would make the next script's nativeInit
  // fail.
  invocationOpen_ = false;
  // The host never resumes an abandoned script, so this does not return.
  for (;;) running_->context->Suspend();
}

// --- Failures ---

void Simulation::Fail(const std::string& message) {
  failures_.push_back(message);
  Event event = StampedEvent(EventKind::Failure);
  event.message = message;
  if (answering_) {
    deferred_.push_back(std::move(event));
  } else {
    recorder_.Add(std::move(event));
  }
}

// --- Host side ---

Event Simulation::StampedEvent(EventKind kind) const {
  Event event;
  event.kind = kind;
  event.frame = frame_;
  event.timeMs = clock_.NowMs();
  return event;
}

void Simulation::OnScriptRegister(uint64_t module, ScriptContext::Entry entry) {
  Event event = StampedEvent(EventKind::Register);
  event.module = module;
  recorder_.Add(std::move(event));
  // The attempt is recorded and refused, but the script runs on, unlike an unregistration from
  // inside, which abandons it.
  if (InScript()) {
    Fail("scriptRegister called from inside the script");
    return;
  }
  // A module that registers again reuses its slot and so keeps its place in the run order.
  Script* script = Find(module);
  if (script == nullptr) {
    scripts_.push_back(std::make_unique<Script>());
    script = scripts_.back().get();
    script->module = module;
  }
  script->context.reset();
  script->entry = entry;
  script->state = ScriptState::Registered;
}

void Simulation::OnScriptUnregister(uint64_t module) {
  Event event = StampedEvent(EventKind::Unregister);
  event.module = module;
  recorder_.Add(std::move(event));
  if (InScript()) {
    Fail("scriptUnregister called from inside the script");
    AbandonFromScript();
  }
  Script* script = Find(module);
  if (script == nullptr || script->entry == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "scriptUnregister for module 0x%" PRIX64 " which has no script registered",
                  module);
    Fail(text);
    return;
  }
  // running_ may still name the script that ran last. Without this, InScript() would follow a
  // pointer to the erased slot.
  if (running_ == script) running_ = nullptr;
  for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
    if (it->get() == script) {
      scripts_.erase(it);
      break;
    }
  }
}

void Simulation::OnScriptWait(uint32_t ms) {
  HostSection host(InScript());
  if (!InScript()) {
    Fail("scriptWait called outside the script");
    return;
  }
  Event event = StampedEvent(EventKind::Wait);
  event.waitMs = ms;
  recorder_.Add(std::move(event));
  if (invocationOpen_) {
    Fail("scriptWait while the invocation of " + HashText(pendingHash_) + " is still open");
    AbandonFromScript();
  }
  // A host suspends the context it resumed; a wait from a context the script made would leave
  // that one's frame where the host later resumes the script.
  if (!running_->context->OnOwnStack()) {
    Fail("scriptWait from a context the script made, not from the script's own");
    AbandonFromScript();
  }
  // Both limits must pass. A wait of 100 in frame 10 at clock 1000330 sets 1000430 and frame 11;
  // with steps of 33, frame 13 is at 1000429 and still too early, so frame 14 resumes it. A wait
  // of 0 still gives up the rest of this frame.
  running_->wakeMs = clock_.NowMs() + ms;
  running_->wakeFrame = frame_ + 1;
  callsSinceYield_ = 0;
  running_->context->Suspend();
}

void Simulation::OnNativeInit(uint64_t hash) {
  HostSection host(InScript());
  if (!InScript()) {
    Fail("nativeInit called outside the script for " + HashText(hash));
    return;
  }
  if (invocationOpen_) {
    Fail("nativeInit for " + HashText(hash) + " while the invocation of " + HashText(pendingHash_) +
         " was never called");
    AbandonFromScript();
  }
  // Last call's answer is gone: a plugin that reads it after a new nativeInit reads garbage.
  for (uint64_t& word : result_) word = kGarbageWord;
  invocationOpen_ = true;
  pendingHash_ = hash;
  pendingArgs_.clear();
}

void Simulation::OnNativePush64(uint64_t word) {
  HostSection host(InScript());
  if (!InScript()) {
    Fail("nativePush64 called outside the script");
    return;
  }
  if (!invocationOpen_) {
    Fail("nativePush64 without nativeInit");
    AbandonFromScript();
  }
  // The 64th word is accepted and the 65th abandons the script.
  if (pendingArgs_.size() >= kMaxPushedWords) {
    Fail("more than 64 words pushed for " + HashText(pendingHash_));
    AbandonFromScript();
  }
  pendingArgs_.push_back(word);
}

// Returns a pointer into this simulation, not a copy: the next nativeInit or nativeCall overwrites
// the words behind it.
uint64_t* Simulation::OnNativeCall() {
  HostSection host(InScript());
  for (uint64_t& word : result_) word = kGarbageWord;
  if (!InScript()) {
    Fail("nativeCall called outside the script");
    return result_;
  }
  if (!invocationOpen_) {
    Fail("nativeCall without nativeInit");
    AbandonFromScript();
  }
  // Closed before the checks; the hash and words stay in place for the messages and the captured
  // event.
  invocationOpen_ = false;
  if (++callsSinceYield_ > options_.maxCallsWithoutYield) {
    Fail("more than " + std::to_string(options_.maxCallsWithoutYield) +
         " native calls without a scriptWait (runaway loop?); last one " + HashText(pendingHash_));
    AbandonFromScript();
  }
  const NativeInfo* info = FindNative(pendingHash_);
  if (info == nullptr || !world_.Knows(pendingHash_)) {
    // Captured before Fail, so the trace shows the call ahead of its failure. Without info the
    // words are kept but not interpreted.
    recorder_.Add(CaptureNative(nullptr));
    Fail("unknown native " + HashText(pendingHash_) + " with " +
         std::to_string(pendingArgs_.size()) + " words");
    AbandonFromScript();
  }
  if (pendingArgs_.size() != ArgCount(*info)) {
    recorder_.Add(CaptureNative(info));
    Fail(HashText(pendingHash_) + " called with " + std::to_string(pendingArgs_.size()) +
         " words; it takes " + std::to_string(ArgCount(*info)));
    AbandonFromScript();
  }

  // Failures raised by the world during the call are listed after the call itself.
  size_t failuresBefore = failures_.size();
  // While this is set, Fail puts its events into deferred_.
  answering_ = true;
  world_.Answer(*info, pendingArgs_, result_);
  answering_ = false;
  // Captured after the answer, so the event holds the result and whatever was written through the
  // script's pointers.
  recorder_.Add(CaptureNative(info));
  for (Event& e : deferred_) recorder_.Add(std::move(e));
  deferred_.clear();
  if (failures_.size() != failuresBefore) AbandonFromScript();
  return world_.GivesNoResult(pendingHash_) ? nullptr : result_;
}

Event Simulation::CaptureNative(const NativeInfo* info) const {
  Event event = StampedEvent(EventKind::Native);
  event.hash = pendingHash_;
  event.args = pendingArgs_;
  std::memcpy(event.result.data(), result_, sizeof result_);
  if (info == nullptr) return event;
  // With a wrong word count only the overlap is decoded: three words for a native of five
  // arguments are read by its first three types.
  size_t count = std::min(pendingArgs_.size(), ArgCount(*info));
  for (size_t i = 0; i < count; ++i) {
    uint64_t word = pendingArgs_[i];
    char type = info->args[i];
    if (type == 't' || type == 'v') {
      // Sized once to the argument count, so texts[i] belongs to args[i]; it stays empty for calls
      // without text arguments.
      if (event.texts.empty()) event.texts.resize(pendingArgs_.size());
      if (type == 't' && word != 0) event.texts[i] = reinterpret_cast<const char*>(word);
      if (type == 'v') world_.ResolveText(word, &event.texts[i]);
    } else if (type == 'e' && word != 0) {
      std::memcpy(&event.outEntity, reinterpret_cast<const void*>(word), sizeof event.outEntity);
    } else if (type == 's' && word != 0) {
      SpeechCapture s;
      // The block is copied out because the script may change or drop it after the call. The
      // fields below reach up to byte 64, so raw must hold at least that much.
      std::memcpy(s.raw.data(), reinterpret_cast<const void*>(word), s.raw.size());
      auto u32 = [&s](size_t at) {
        uint32_t v;
        std::memcpy(&v, s.raw.data() + at, sizeof v);
        return v;
      };
      auto u64 = [&s](size_t at) {
        uint64_t v;
        std::memcpy(&v, s.raw.data() + at, sizeof v);
        return v;
      };
      if (u64(0) != 0) s.lineName = reinterpret_cast<const char*>(u64(0));
      // Kept apart from the text, so that a null pointer can be told from an empty string.
      s.extraNameNull = u64(8) == 0;
      if (!s.extraNameNull) s.extraName = reinterpret_cast<const char*>(u64(8));
      s.variation = static_cast<int32_t>(u32(16));
      s.paramsHash = u32(24);
      for (size_t k = 0; k < 4; ++k) s.options[k] = u32(32 + 8 * k);
      // From byte 16 on, each 4-byte value sits in an 8-byte slot; these are the other halves,
      // such as 20 beside the value at 16 and 36 beside the option at 32.
      const size_t padAt[6] = {20, 28, 36, 44, 52, 60};
      for (size_t k = 0; k < 6; ++k) s.pads[k] = u32(padAt[k]);
      event.speech = std::make_shared<const SpeechCapture>(std::move(s));
    }
  }
  return event;
}

}  // namespace sim
