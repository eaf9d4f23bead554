/*
 * Reads the built-in shared variable types from tree JSON and prints them for the debug dump.
 * Static registrars put each type into SharedVariableRegistry under its asset name, where the tree
 * builder creates it and then calls ReadValue. The builder uses the same readers for plain task
 * fields, so a rule changed here applies to both. A failed read puts its reason in the error text
 * and leaves Value as it was.
 */
#include "engine/behavior/SharedTypes.h"

#include "engine/behavior/SharedVariableRegistry.h"
#include "engine/core/JsonInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

#include <cmath>
#include <limits>

namespace engine::behavior {

namespace {

// The text is the name looked up for a variable's "type"; keep it the same as TypeName(), which
// error lines print.
const SharedVariableRegistry::Registrar<SharedObject> registerObject{"SharedObject"};
const SharedVariableRegistry::Registrar<SharedObjectList> registerObjectList{"SharedObjectList"};
const SharedVariableRegistry::Registrar<SharedFloat> registerFloat{"SharedFloat"};
const SharedVariableRegistry::Registrar<SharedInt> registerInt{"SharedInt"};
const SharedVariableRegistry::Registrar<SharedBool> registerBool{"SharedBool"};
const SharedVariableRegistry::Registrar<SharedVector3> registerVector3{"SharedVector3"};
const SharedVariableRegistry::Registrar<SharedLayerMask> registerLayerMask{"SharedLayerMask"};
const SharedVariableRegistry::Registrar<SharedString> registerString{"SharedString"};

// Returns false so that a reader can hand its failure straight back.
bool Expected(std::string& error, const char* what) {
    error = std::string("expected ") + what;
    return false;
}

// On failure value keeps what it held, which lets the layer mask reader try an integer first and
// then a list.
bool ReadInt(const nlohmann::json& json, int& value) {
    const std::optional<int> number = JsonInteger<int>(json);
    value = number.value_or(value);
    return number.has_value();
}

std::string NameOf(Object* object) {
    if (!object) {
        return "null";
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        return gameObject->name;
    }
    // A component is named after its object; one without an object falls through to the plain
    // word.
    if (auto* component = dynamic_cast<Component*>(object); component && component->gameObject()) {
        return component->gameObject()->name;
    }
    return "object";
}

} // namespace

bool SharedObject::ReadValue(const nlohmann::json& json, std::string& error) {
    // A reference to a live object cannot be stored in an asset; the game sets it at run time.
    return json.is_null() ? true : Expected(error, "null (an object is set at run time)");
}

std::string SharedObject::ToString() const {
    return NameOf(Value.get());
}

bool SharedObjectList::ReadValue(const nlohmann::json& json, std::string& error) {
    return json.is_null() || (json.is_array() && json.empty())
               ? true
               : Expected(error, "null or an empty list (objects are set at run time)");
}

std::string SharedObjectList::ToString() const {
    std::string text = "[";
    for (size_t i = 0; i < Value.size(); ++i) {
        text += (i ? ", " : "") + NameOf(Value[i].get());
    }
    return text + "]";
}

bool SharedFloat::ReadValue(const nlohmann::json& json, std::string& error) {
    // The range is checked as a double, before narrowing: 1e39 is a finite double but beyond the
    // largest float, about 3.4e38, so it is refused.
    if (!json.is_number() || !std::isfinite(json.get<double>()) ||
        std::fabs(json.get<double>()) > std::numeric_limits<float>::max()) {
        return Expected(error, "a number");
    }
    Value = json.get<float>();
    return true;
}

std::string SharedFloat::ToString() const {
    return std::to_string(Value);
}

bool SharedInt::ReadValue(const nlohmann::json& json, std::string& error) {
    return ReadInt(json, Value) ? true : Expected(error, "an integer");
}

std::string SharedInt::ToString() const {
    return std::to_string(Value);
}

bool SharedBool::ReadValue(const nlohmann::json& json, std::string& error) {
    if (!json.is_boolean()) {
        return Expected(error, "true or false");
    }
    Value = json.get<bool>();
    return true;
}

std::string SharedBool::ToString() const {
    return Value ? "true" : "false";
}

bool SharedVector3::ReadValue(const nlohmann::json& json, std::string& error) {
    if (!json.is_array() || json.size() != 3) {
        return Expected(error, "a list of three numbers");
    }
    // Parsed into a local, so [1, 2, "x"] fails without leaving the first two numbers in Value.
    glm::vec3 parsed{};
    for (int i = 0; i < 3; ++i) {
        SharedFloat component;
        if (!component.ReadValue(json[static_cast<size_t>(i)], error)) {
            return Expected(error, "a list of three numbers");
        }
        parsed[i] = component.Value;
    }
    Value = parsed;
    return true;
}

std::string SharedVector3::ToString() const {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        // The first pass adds the opening bracket in place of a separator.
        text += (i ? ", " : "(");
        text += std::to_string(Value[i]);
    }
    return text + ")";
}

bool SharedLayerMask::ReadValue(const nlohmann::json& json, std::string& error) {
    if (ReadInt(json, Value)) {
        return true;
    }
    if (!json.is_array()) {
        return Expected(error, "an integer mask or a list of layer names");
    }
    int mask = 0;
    for (const auto& entry : json) {
        // Layer numbers inside a list are not taken: [3] fails as unknown layer 3, while a bare 3
        // has already been read as a whole mask.
        int layer = entry.is_string() ? LayerMask::NameToLayer(entry.get<std::string>()) : -1;
        if (layer < 0) {
            error = "unknown layer " + entry.dump();
            return false;
        }
        // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing, and an empty list
        // gives mask 0.
        mask |= 1 << layer;
    }
    Value = mask;
    return true;
}

std::string SharedLayerMask::ToString() const {
    return std::to_string(Value);
}

bool SharedString::ReadValue(const nlohmann::json& json, std::string& error) {
    if (!json.is_string()) {
        return Expected(error, "a string");
    }
    Value = json.get<std::string>();
    return true;
}

} // namespace engine::behavior
