#pragma once

#include "engine/behavior/BehaviorTask.h"
#include "engine/behavior/FactoryTable.h"

namespace engine::behavior {

// Task types by the name tree assets give them, registered like components.
class TaskRegistry : public FactoryTable<BehaviorTask> {
public:
    template <class T> struct Registrar {
        explicit Registrar(std::string_view qualifiedName) {
            size_t colon = qualifiedName.rfind("::");
            std::string name(colon == std::string_view::npos ? qualifiedName
                                                             : qualifiedName.substr(colon + 2));
            Register(std::move(name), [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace engine::behavior

#define ENGINE_REGISTER_TASK_NAME2(line) taskRegistrar_##line
#define ENGINE_REGISTER_TASK_NAME(line) ENGINE_REGISTER_TASK_NAME2(line)
// Registers a task type under its unqualified class name; place it in the type's source file.
#define ENGINE_REGISTER_TASK(type)                                                                           \
    namespace {                                                                                              \
    const ::engine::behavior::TaskRegistry::Registrar<type> ENGINE_REGISTER_TASK_NAME(__LINE__){#type};      \
    }
