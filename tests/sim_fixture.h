#pragma once

// A fresh plugin in a fresh simulation for every test: empty world, new script context,
// SceneState zero, process attach delivered (the script starts on the first frame). On a
// failed test the recorded calls around the interesting index are printed; TearDown fails the
// test if the stand-in recorded any failure of its own.
//
// With CAMP_TEST_SETTINGS_FILE naming a settings file, each test's plugin gets a folder of its
// own with that file beside it as CampScene.ini (unless Options() gives a path already). ctest
// runs the call-level tests a second time that way, with the shipped file, which states every
// default; TearDown then also requires the plugin's log to show that file read without a
// problem and no value changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/catalogue.h"
#include "sim/format.h"
#include "sim/joaat.h"
#include "sim/linux_plugin.h"
#include "sim/recorder.h"
#include "sim/simulation.h"
#include "sim/world.h"

class SimTest : public ::testing::Test {
 protected:
  // Override to change the clock, the frame step, the guard or the recording.
  virtual sim::SimOptions Options() const { return {}; }
  // Override to return false for tests that deliver the loader's notifications themselves.
  virtual bool LoadPlugin() const { return true; }

  void SetUp() override;
  void TearDown() override;

  sim::Simulation& Sim() { return *sim_; }
  sim::World& World() { return sim_->GetWorld(); }
  sim::Recorder& Rec() { return sim_->GetRecorder(); }

  void RunFrames(uint64_t count) { sim_->RunFrames(count); }
  void RunFor(uint64_t ms) { sim_->RunFor(ms); }
  bool RunUntil(const std::function<bool()>& done, uint64_t maxFrames = 100000) {
    return sim_->RunUntil(done, maxFrames);
  }

  // The event a failure message should be read around (default: the first stand-in failure,
  // else the last event).
  void Focus(size_t index) { focus_ = index; }
  std::string Dump(size_t index, size_t radius = 15) const {
    return sim_->GetRecorder().Dump(index, radius);
  }

 private:
  void PlaceSettingsFileFromEnvironment(sim::SimOptions& options);
  void CheckSettingsFileWasRead();

  std::unique_ptr<sim::Simulation> sim_;
  size_t focus_ = sim::Recorder::npos;
  std::string settingsFolder_;  // empty: no settings file placed
};

// The same simulation with no plugin loaded: the test registers a script body of its own
// (a lambda that talks to the host functions) to exercise the stand-in itself.
class BareSimTest : public SimTest {
 protected:
  bool LoadPlugin() const override { return false; }
  // Registers body as the script (with the fake module); it starts on the next frame. When
  // body returns, the script idles with scriptWait(0) for ever, as a real script loop would.
  void RegisterScript(std::function<void()> body);
};
