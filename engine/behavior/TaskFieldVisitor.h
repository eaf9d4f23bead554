#pragma once

#include "engine/behavior/SharedVariable.h"

#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::behavior {

// A task's field bound to a shared variable of type V: a tree variable named in the asset, or a value
// of the task's own. Every field is bound once the tree is built, so `->Value` is always safe.
template <class V> class SharedRef {
public:
    V* get() const { return variable_; }
    V* operator->() const { return variable_; }
    explicit operator bool() const { return variable_ != nullptr; }

private:
    friend class TaskFieldVisitor;
    V* variable_ = nullptr;
};

// Walks a task's fields. `Fields(visitor)` calls `visitor("name", member)` once per field, or
// `visitor.Enum("name", member, {{"Name", Value}, ...})` for an enumeration written by name.
class TaskFieldVisitor {
public:
    using EnumNames = std::vector<std::pair<std::string_view, int>>;
    // How a shared field tells its variable type and makes a value of its own.
    struct SharedType {
        bool (*accepts)(const SharedVariable& variable);
        std::unique_ptr<SharedVariable> (*make)();
        std::string_view name;
    };

    virtual ~TaskFieldVisitor() = default;

    virtual void operator()(const char* name, float& value) = 0;
    virtual void operator()(const char* name, int& value) = 0;
    virtual void operator()(const char* name, bool& value) = 0;
    virtual void operator()(const char* name, std::string& value) = 0;
    virtual void operator()(const char* name, glm::vec3& value) = 0;

    template <class E>
    void Enum(const char* name, E& value, std::initializer_list<std::pair<std::string_view, E>> names) {
        EnumNames table;
        for (const auto& [text, entry] : names) {
            table.emplace_back(text, static_cast<int>(entry));
        }
        int number = static_cast<int>(value);
        VisitEnum(name, number, table);
        value = static_cast<E>(number);
    }

    template <class V> void operator()(const char* name, SharedRef<V>& ref) {
        static const SharedType type{
            [](const SharedVariable& variable) { return dynamic_cast<const V*>(&variable) != nullptr; },
            []() -> std::unique_ptr<SharedVariable> { return std::make_unique<V>(); }, V().TypeName()};
        SharedVariable* bound = ref.variable_;
        VisitShared(name, bound, type);
        ref.variable_ = static_cast<V*>(bound);
    }

    // A shared field whose own value starts at `initial` when the asset sets nothing for it.
    template <class V>
    void operator()(const char* name, SharedRef<V>& ref, const typename V::ValueType& initial) {
        (*this)(name, ref);
        if (ref && !AssetSets(name)) {
            ref->Value = initial;
        }
    }

protected:
    // The asset being read gives the field a value or a variable; a visitor that reads no asset says so.
    virtual bool AssetSets(const char*) const { return true; }
    virtual void VisitEnum(const char* name, int& value, const EnumNames& names) = 0;
    // `variable` is set to a variable `type.accepts`.
    virtual void VisitShared(const char* name, SharedVariable*& variable, const SharedType& type) = 0;
};

} // namespace engine::behavior
