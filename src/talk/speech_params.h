#pragma once

#include <cstddef>
#include <cstdint>

// The record the game's speech native reads through the address it is given: eight 8-byte
// lanes, each 32-bit field at the start of its lane with zeros behind it.
struct alignas(8) SpeechParams {
  const char* lineName;
  const char* extraName;
  int32_t variation;
  uint32_t pad20;
  uint32_t paramsHash;
  uint32_t pad28;
  uint32_t optionA;
  uint32_t pad36;
  uint32_t optionB;
  uint32_t pad44;
  uint32_t optionC;
  uint32_t pad52;
  uint32_t optionD;
  uint32_t pad60;
};

static_assert(sizeof(void*) == 8, "the speech record is laid out for 64-bit pointers");
static_assert(sizeof(SpeechParams) == 64);
static_assert(offsetof(SpeechParams, extraName) == 8);
static_assert(offsetof(SpeechParams, variation) == 16);
static_assert(offsetof(SpeechParams, paramsHash) == 24);
static_assert(offsetof(SpeechParams, optionA) == 32);
static_assert(offsetof(SpeechParams, optionB) == 40);
static_assert(offsetof(SpeechParams, optionC) == 48);
static_assert(offsetof(SpeechParams, optionD) == 56);
