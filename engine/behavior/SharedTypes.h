/*
 * Concrete variable types that a tree's tasks share, each a SharedValue of one C++ type with its
 * own asset name, JSON reader and debug text. Task fields bind by the concrete class, while
 * BehaviorTree::SetVariableValue matches non-pointer values on the SharedValue base. SharedInt and
 * SharedLayerMask both hold an int, so a field of one refuses the other, yet setting an int value
 * works on either.
 */
#pragma once

#include "engine/behavior/SharedVariable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::behavior {

// A scene object or component, held weakly: it reads null once its target is destroyed. The asset
// can only start it empty.
class SharedObject final : public SharedValue<Ref<Object>> {
public:
    std::string_view TypeName() const override { return "SharedObject"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

// Objects held through Ref as in SharedObject; the asset can only start the list empty, and an
// entry whose target is gone prints as null.
class SharedObjectList final : public SharedValue<std::vector<Ref<Object>>> {
public:
    std::string_view TypeName() const override { return "SharedObjectList"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

// Takes any JSON number, integers included, that fits in a float.
class SharedFloat final : public SharedValue<float> {
public:
    std::string_view TypeName() const override { return "SharedFloat"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

class SharedInt final : public SharedValue<int> {
public:
    std::string_view TypeName() const override { return "SharedInt"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

// Takes only true or false; 0 and 1 are refused.
class SharedBool final : public SharedValue<bool> {
public:
    std::string_view TypeName() const override { return "SharedBool"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

// Written in the asset as a list of exactly three numbers, such as [0, 1.5, 0].
class SharedVector3 final : public SharedValue<glm::vec3> {
public:
    std::string_view TypeName() const override { return "SharedVector3"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

// A mask of object layers: an integer, or a list of layer names in the asset.
class SharedLayerMask final : public SharedValue<int> {
public:
    std::string_view TypeName() const override { return "SharedLayerMask"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override;
};

class SharedString final : public SharedValue<std::string> {
public:
    std::string_view TypeName() const override { return "SharedString"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    std::string ToString() const override { return Value; }
};

} // namespace engine::behavior
