/*
 * Maps component names to factories, and C++ types back to names. Registrar objects fill both maps
 * through Register during static initialisation; Create, Has and NameOf read them afterwards.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Instance() {
    // Built on first use, because registrars in different source files run in no fixed order and a
    // plain global might not exist yet.
    static Registry registry;
    return registry;
}

} // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    Registry& registry = Instance();
    // Copied here, because the next line moves the name away.
    registry.names[type] = name;
    registry.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    Registry& registry = Instance();
    auto it = registry.factories.find(name);
    return it == registry.factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    Registry& registry = Instance();
    return registry.factories.find(name) != registry.factories.end();
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    Registry& registry = Instance();
    auto it = registry.names.find(type);
    // The view points at the stored name; an unknown type gives an empty one.
    return it == registry.names.end() ? std::string_view() : std::string_view(it->second);
}

} // namespace engine
