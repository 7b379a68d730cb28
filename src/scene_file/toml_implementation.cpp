// The one translation unit that holds toml++'s implementation.
#define TOML_IMPLEMENTATION
#include "scene_file/toml_config.h"
