#pragma once

// The plugin's version and the build it came from, made by the build from the project's one
// version number (see version.cpp.in).

extern const char kPluginName[];
extern const char kPluginVersion[];
// Platform, compiler, build type and the commit the build was configured at, where known.
extern const char kPluginBuild[];
