// Prompts: registration, their settings, validity, deletion and hold completion on demand.

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "sim/world.h"

namespace sim {

// Keeps prompts by handle and answers the natives with which scripts build, change and query them.
// AddPrompt and PromptRegisterBegin draw handles from one counter, and nothing here erases a
// record: it is only marked invalid, so an old handle still finds it. A hold runs from HoldControl
// through AdvanceHold, which sets holdCompleted once enough time has passed, to
// PromptHasHoldModeCompleted, which reports and clears it. Text travels as a token that
// CreateVarString hands out and ResolveText turns back into its label.
PromptState* World::FindPrompt(uint32_t handle) {
  auto it = prompts_.find(handle);
  return it == prompts_.end() ? nullptr : &it->second;
}

PromptState* World::FindPromptByLabel(const std::string& label) {
  PromptState* newest = nullptr;
  // Does not stop at the first match, so the last one in iteration order wins; that is the newest
  // as long as prompts_ iterates by ascending handle.
  for (auto& [handle, p] : prompts_) {
    if (p.valid && p.text == label) newest = &p;
  }
  return newest;
}

// Bypasses the natives, so failRegistrations_ does not touch it. The control stays 0, which
// AdvanceHold never matches, until PromptSetControlAction sets one.
uint32_t World::AddPrompt(const std::string& label) {
  PromptState& p = prompts_[nextPrompt_];
  p.handle = nextPrompt_++;
  p.text = label;
  p.registered = true;
  p.enabled = true;
  p.visible = true;
  return p.handle;
}

// Leaves deleted false, which tells this apart from PromptDelete.
void World::InvalidatePrompt(uint32_t handle) {
  if (PromptState* p = FindPrompt(handle)) p->valid = false;
}

bool World::CompleteHold(uint32_t handle) {
  PromptState* p = FindPrompt(handle);
  if (p == nullptr || !p->valid) return false;
  p->holdCompleted = true;
  return true;
}

bool World::CompleteHold(const std::string& label) {
  PromptState* p = FindPromptByLabel(label);
  if (p == nullptr) return false;
  p->holdCompleted = true;
  return true;
}

void World::HoldControl(uint32_t control, uint32_t forMs) {
  if (playerDead_) return;
  heldControl_ = control;
  heldForMs_ = 0;
  heldInAllMs_ = 0;
  holdLimitMs_ = forMs;
}

// Time held is counted between frames, so a hold of 700 ms on 33 ms frames completes in the
// 22nd frame after it began, and the plugin reads it in the frame after that. A frame in which a
// script disabled the game's prompts shows none, of any script: the hold counts from nothing
// again once they show.
void World::AdvanceHold(uint32_t elapsedMs) {
  if (heldControl_ == 0) return;
  // Runs on through suppressed frames, so a hold that cannot complete still ends at its limit.
  heldInAllMs_ += elapsedMs;
  heldForMs_ = lastPromptSuppress_ == frame_ ? 0 : heldForMs_ + elapsedMs;
  bool completed = false;
  for (auto& [handle, p] : prompts_) {
    if (!p.valid || !p.enabled || p.control != heldControl_) continue;
    // A negative holdMs counts as 0; cast directly, -1 would become 4294967295 ms, some 49 days.
    // The test for more than 0 keeps a suppressed frame from completing a prompt whose hold time
    // is 0.
    if (heldForMs_ > 0 && heldForMs_ >= static_cast<uint32_t>(std::max(p.holdMs, 0))) {
      p.holdCompleted = true;
      completed = true;
    }
  }
  // With a limit of 500 ms and 33 ms frames the control is let go in the 16th frame, at 528 ms, so
  // a 700 ms prompt stays incomplete.
  if (completed || heldInAllMs_ >= holdLimitMs_) heldControl_ = 0;
}

size_t World::ValidPromptCount() const {
  size_t count = 0;
  for (const auto& [handle, p] : prompts_) count += p.valid ? 1 : 0;
  return count;
}

uint64_t World::LastPromptTypeSuppressFrame(int32_t type) const {
  auto it = lastTypeSuppress_.find(type);
  // UINT64_MAX means never, since 0 could be a real frame.
  return it == lastTypeSuppress_.end() ? UINT64_MAX : it->second;
}

bool World::ResolveText(uint64_t token, std::string* label) const {
  auto it = texts_.find(token);
  if (it == texts_.end()) return false;
  *label = it->second;
  return true;
}

bool World::ResolveTextOrFail(const char* native, uint64_t token, std::string* label) {
  if (ResolveText(token, label)) return true;
  char message[160];
  std::snprintf(message, sizeof message,
                "%s with a text word 0x%016" PRIX64 " that CreateVarString never returned", native,
                token);
  Fail(message);
  return false;
}

void World::RegisterPromptNatives() {
  On("PromptGetGroupIdForTargetEntity",
     [this](NativeCall& c) { c.ReturnI32(GroupIdFor(c.U32(0))); });
  On("PromptRegisterBegin", [this](NativeCall& c) {
    PromptState& p = prompts_[nextPrompt_];
    p.handle = nextPrompt_++;
    // A failed registration still hands out a fresh handle; the script learns of it through
    // PromptIsValid.
    if (failRegistrations_ > 0) {
      p.valid = false;
      --failRegistrations_;
    }
    c.ReturnU32(p.handle);
  });
  On("PromptSetGroup", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) {
      p->group = c.I32(1);
      p->groupTab = c.I32(2);
    }
  });
  On("NativeF4A5C450", [this](NativeCall& c) { CountEffect(c, c.U32(0)); });
  // The token is no address: its upper half is non-zero so a plugin that truncates it, or
  // reads through it, is caught.
  On("CreateVarString", [this](NativeCall& c) {
    const char* label = c.Text(2);
    if (label == nullptr) {
      Fail("CreateVarString with a null label pointer");
      c.ReturnWord(0);
      return;
    }
    // Counting from 1, the first token is 0x5EED000100C0DE01. The number comes from the size of
    // texts_, so removing an entry would let a token repeat.
    uint64_t n = texts_.size() + 1;
    uint64_t token = ((0x5EED0000ull + n) << 32) | (0x00C0DE00ull + n);
    texts_[token] = label;
    c.ReturnWord(token);
  });
  On("PromptSetText", [this](NativeCall& c) {
    std::string label;
    // Checked before the handle, so a bad token fails even for an unknown prompt, and the old text
    // stays.
    if (!ResolveTextOrFail("PromptSetText", c.Word(1), &label)) return;
    if (PromptState* p = FindPrompt(c.U32(0))) p->text = label;
  });
  On("PromptSetControlAction", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) p->control = c.U32(1);
  });
  On("NativeCA24F528", [this](NativeCall& c) { CountEffect(c, c.U32(0)); });
  On("PromptSetHoldMode", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) p->holdMs = c.I32(1);
  });
  On("PromptSetEnabled", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) p->enabled = c.U32(1) != 0;
  });
  On("PromptSetVisible", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) p->visible = c.U32(1) != 0;
  });
  On("PromptRegisterEnd", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) p->registered = true;
  });
  On("PromptIsValid", [this](NativeCall& c) {
    const PromptState* p = FindPrompt(c.U32(0));
    c.ReturnBool(p != nullptr && p->valid);
  });
  On("PromptDelete", [this](NativeCall& c) {
    if (PromptState* p = FindPrompt(c.U32(0))) {
      p->valid = false;
      p->deleted = true;
    }
  });
  // A completed hold is reported once, then consumed.
  On("PromptHasHoldModeCompleted", [this](NativeCall& c) {
    PromptState* p = FindPrompt(c.U32(0));
    bool completed = p != nullptr && p->valid && p->holdCompleted;
    if (completed) p->holdCompleted = false;
    c.ReturnBool(completed);
  });
  On("PromptDisablePromptsThisFrame", [this](NativeCall&) { lastPromptSuppress_ = frame_; });
  // AdvanceHold does not read this, so disabling one type leaves holds counting.
  On("PromptDisablePromptTypeThisFrame",
     [this](NativeCall& c) { lastTypeSuppress_[c.I32(0)] = frame_; });
}

}  // namespace sim
