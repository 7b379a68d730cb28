#include "sim_fixture.h"

#include <cstdio>

#include "game/host.h"

void SimTest::SetUp() {
  sim_ = std::make_unique<sim::Simulation>(Options());
  if (LoadPlugin()) sim::FreshLoad(*sim_);
}

void SimTest::TearDown() {
  for (const std::string& failure : sim_->Failures()) {
    ADD_FAILURE() << "stand-in failure: " << failure;
  }
  if (HasFailure()) {
    size_t at = focus_;
    if (at == sim::Recorder::npos) at = Rec().FirstFailure();
    if (at == sim::Recorder::npos) at = Rec().Last();
    std::printf("--- recorded events around #%zu (of %zu) ---\n%s", at, Rec().Size(),
                Rec().Dump(at).c_str());
  }
  sim_.reset();
}

namespace {

std::function<void()> gScriptBody;

void ScriptEntry() {
  gScriptBody();
  for (;;) scriptWait(0);
}

}  // namespace

void BareSimTest::RegisterScript(std::function<void()> body) {
  gScriptBody = std::move(body);
  Sim().OnScriptRegister(sim::kFakeModule, &ScriptEntry);
}
