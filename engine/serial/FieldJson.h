#pragma once

#include "engine/serial/SerialContext.h"

#include <nlohmann/json.hpp>

namespace engine {

class Component;

// A component's declared fields as a JSON object, and back. Reading reports unknown fields and wrong
// value types through the context and keeps going.
nlohmann::json WriteComponentFields(Component& component, SerialContext& context);
void ReadComponentFields(const nlohmann::json& json, Component& component, SerialContext& context,
                         std::initializer_list<const char*> reservedKeys);

} // namespace engine
