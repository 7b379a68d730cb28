#pragma once

// toml++ as the scene reader uses it, the same in every file that includes it: no exceptions
// (the plugin is built without them), no writing of TOML back out, and the library's own code
// compiled once, in toml_implementation.cpp, so the other files pay only for its declarations.

#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 0
#define TOML_ENABLE_FORMATTERS 0
#define TOML_ENABLE_WINDOWS_COMPAT 0
// The parser recurses once per level of nesting, on the script's own stack, which the host
// makes small; a scene nests five deep at most, so deeper text is refused long before the
// stack runs short (toml++ would allow 256 levels, some hundreds of kilobytes of stack). This
// bounds lists and inline tables only; the pre-check (toml_precheck.h) bounds every kind of
// nesting, tables through dotted keys and headers among them, before the parser runs.
#define TOML_MAX_NESTED_VALUES 16

#include <toml++/toml.h>
