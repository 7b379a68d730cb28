#pragma once

// The name of a list nearest to a text that is not in it, to tell a player what they probably
// meant: the fewest edits of one byte (one put in, taken out or replaced, or two neighbours
// swapped), with letters compared in any case, as the game hashes names lower-cased. The work
// is bounded, whatever the text: only the first kMaxComparedNameBytes bytes of a text and of a
// name take part, and nothing is taken from the heap.

#include <cstddef>

#include "text/name_list.h"

constexpr size_t kMaxComparedNameBytes = 64;

struct NearestName {
  const char* name;  // nullptr only for an empty list
  size_t edits;
};

// The edits from a to b; any number above limit comes back as limit + 1, which lets a search
// give up on a name as soon as it cannot beat the best one so far.
size_t NameEditDistance(const char* a, size_t aSize, const char* b, size_t bSize, size_t limit);

// Of names equally near, the first in the list's order.
NearestName FindNearestName(const NameList& list, const char* text, size_t size);
