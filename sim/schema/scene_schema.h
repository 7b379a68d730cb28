#pragma once

// The scene format's tables (src/scene_file/scene_format.h) written as the JSON Schema that TOML
// editors read to complete keys and flag mistakes as a modder types. Draft-07, which the editors'
// validators and Python's jsonschema all know. Every table is written out where it is used, so
// an editor needs to follow no reference to show a key's description.

#include <string>

namespace campsim {

// The schema as the file scenes/scene.schema.json holds it, ending with a newline.
std::string SceneSchemaJson();

}  // namespace campsim
