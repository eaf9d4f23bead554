#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::behavior {

// A value a tree's tasks share by name. Each type reads its initial value from the tree asset and
// names itself as the asset names it, so a binding of the wrong type can be refused.
class SharedVariable {
public:
    virtual ~SharedVariable() = default;

    // The registered type name ("SharedFloat").
    virtual std::string_view TypeName() const = 0;
    // Reads a value as the asset writes it; false with `error` saying what was expected.
    virtual bool ReadValue(const nlohmann::json& json, std::string& error) = 0;
    // The value for the debug dump.
    virtual std::string ToString() const = 0;

    // The name in the tree ("" for a task's own value).
    std::string name;
};

// A shared variable holding one value of type T.
template <class T> class SharedValue : public SharedVariable {
public:
    using ValueType = T;

    T Value{};
};

} // namespace engine::behavior
