/*
 * Walks a recording and a list of expected steps side by side and turns the first mismatch into a
 * gtest failure. Difference judges one event against one step and answers in text, where empty
 * means they agree; Describe renders the step for the message. No state is kept between calls, so
 * a caller checks consecutive stretches by passing the index from next as the following from.
 */
#include "expected_calls.h"

#include <sstream>

#include "sim/catalogue.h"

namespace expect {
namespace {

std::string Describe(const Step& step) {
  std::ostringstream out;
  if (step.kind == Step::Kind::Wait) {
    out << "scriptWait(" << step.waitMs << ")";
    return out.str();
  }
  out << step.name << "(";
  if (step.kind == Step::Kind::NativeAnyArgs) out << "...";
  for (size_t i = 0; i < step.args.size(); ++i) {
    if (i) out << ", ";
    if (step.args[i].isText) {
      out << '"' << step.args[i].text << '"';
    } else {
      // Words print as raw bits, so a float argument of 1.0 shows as 0x3f800000; std::dec puts the
      // stream back to decimal.
      out << "0x" << std::hex << step.args[i].word << std::dec;
    }
  }
  out << ")";
  return out.str();
}

// Empty when the event is what the step expects; otherwise what differs.
std::string Difference(const sim::Event& event, const Step& step) {
  if (step.kind == Step::Kind::Wait) {
    if (event.kind != sim::EventKind::Wait) return "expected a scriptWait here";
    if (event.waitMs != step.waitMs) return "wrong wait length";
    return "";
  }
  if (event.kind != sim::EventKind::Native) return "expected a native call here";
  if (event.hash != sim::HashOf(step.name.c_str())) return "wrong native";
  if (step.kind == Step::Kind::NativeAnyArgs) return "";
  // Equal counts are settled first, so event.args[i] below stays in range.
  if (event.args.size() != step.args.size()) return "wrong number of pushed words";
  for (size_t i = 0; i < step.args.size(); ++i) {
    const Arg& want = step.args[i];
    if (want.isText) {
      // A text argument is compared by content, not by its pushed word, which is a pointer. An
      // event may hold fewer texts than arguments, hence the bounds check.
      if (i >= event.texts.size() || event.texts[i] != want.text) {
        return "text argument " + std::to_string(i) + " differs";
      }
    } else if (event.args[i] != want.word) {
      std::ostringstream out;
      out << "word " << i << " is 0x" << std::hex << event.args[i] << ", expected 0x" << want.word;
      return out.str();
    }
  }
  return "";
}

}  // namespace

::testing::AssertionResult Matches(const sim::Recorder& rec, size_t from,
                                   const std::vector<Step>& steps, size_t* next) {
  size_t i = from;
  for (size_t k = 0; k < steps.size(); ++k) {
    // Skipping happens only ahead of a step, so after the last match *next may still point at a
    // register or unregister event. On failure *next is left untouched.
    while (i < rec.Size() &&
           (rec[i].kind == sim::EventKind::Register || rec[i].kind == sim::EventKind::Unregister)) {
      ++i;
    }
    if (i >= rec.Size()) {
      return ::testing::AssertionFailure()
             << "recording ended before step " << k << ": " << Describe(steps[k]) << "\n"
             << rec.Dump(rec.Last());
    }
    std::string difference = Difference(rec[i], steps[k]);
    if (!difference.empty()) {
      return ::testing::AssertionFailure() << "step " << k << " expected " << Describe(steps[k])
                                           << ": " << difference << " (event " << i << ")\n"
                                           << rec.Dump(i);
    }
    ++i;
  }
  if (next != nullptr) *next = i;
  return ::testing::AssertionSuccess();
}

}  // namespace expect
