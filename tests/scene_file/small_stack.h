#pragma once

// Runs a function on a thread whose stack is as small as the host's script fiber may give the
// reader, so a test shows what the reader needs instead of what the test runner happens to have.

#include <cstddef>
#include <functional>

constexpr size_t kSmallStackBytes = 256 * 1024;

// False when the thread could not be made with that stack.
bool RunOnSmallStack(const std::function<void()>& work, size_t stackBytes = kSmallStackBytes);
