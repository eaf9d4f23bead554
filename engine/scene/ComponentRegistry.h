#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

// Component types by name, so content can name them and a live object can be copied.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string name, std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::string_view NameOf(std::type_index type);

    template <class T> struct Registrar {
        explicit Registrar(std::string_view qualifiedName) {
            size_t colon = qualifiedName.rfind("::");
            std::string name(colon == std::string_view::npos ? qualifiedName
                                                             : qualifiedName.substr(colon + 2));
            Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace engine

#define ENGINE_REGISTER_COMPONENT_NAME2(type, line) registrar_##line
#define ENGINE_REGISTER_COMPONENT_NAME(type, line) ENGINE_REGISTER_COMPONENT_NAME2(type, line)
// Registers a component type under its unqualified class name; place it in the type's source file.
#define ENGINE_REGISTER_COMPONENT(type)                                                                      \
    namespace {                                                                                              \
    const ::engine::ComponentRegistry::Registrar<type> ENGINE_REGISTER_COMPONENT_NAME(type,                  \
                                                                                      __LINE__){#type};      \
    }
