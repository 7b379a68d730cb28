/*
 * Builds the ordered calls expected when one prompt is registered, for tests to match against the
 * recorded ones. The caller supplies the handle that PromptRegisterBegin returned, since the later
 * steps must carry it.
 */
#include "prompt_registration.h"

#include "sim/joaat.h"

namespace expect {

std::vector<Step> PromptRegistration(const char* label, const char* control, uint32_t prompt,
                                     uint32_t target, int32_t group, int32_t holdMs) {
  // The control is checked twice: as text given to GetHashKey, then as its hash given to
  // PromptSetControlAction.
  return {
      Call("PromptGetGroupIdForTargetEntity", {target}),
      Call("PromptRegisterBegin"),
      Call("PromptSetGroup", {prompt, I(group), 0}),
      Call("NativeF4A5C450", {prompt, 0}),
      Call("CreateVarString", {10, Text("LITERAL_STRING"), Text(label)}),
      // The text word resolves to the label only if it is CreateVarString's word, unchanged.
      Call("PromptSetText", {prompt, Text(label)}),
      Call("GetHashKey", {Text(control)}),
      Call("PromptSetControlAction", {prompt, sim::Joaat(control)}),
      Call("NativeCA24F528", {prompt, 3}),
      Call("PromptSetHoldMode", {prompt, I(holdMs)}),
      Call("PromptSetEnabled", {prompt, 1}),
      Call("PromptSetVisible", {prompt, 1}),
      Call("PromptRegisterEnd", {prompt}),
  };
}

}  // namespace expect
