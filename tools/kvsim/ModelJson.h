// The model file's bytes as a JSON document, before its contents are read: the size
// and nesting the format allows are checked before parsing, every syntax error (a
// number out of range included) is given with its line and column, and an object that
// gives a key twice is refused with its place, where the JSON library would keep the
// last silently.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// False with the reason (one line) when the bytes are no model-file JSON.
bool ParseModelJson(const std::string& bytes, nlohmann::json& root, std::string& reason);
