#pragma once

#include "engine/behavior/FactoryTable.h"
#include "engine/behavior/SharedVariable.h"

namespace engine::behavior {

// Shared variable types by the name tree assets give them; the game registers its own beside the
// built-in ones.
class SharedVariableRegistry : public FactoryTable<SharedVariable> {
public:
    template <class T> struct Registrar {
        explicit Registrar(std::string name) {
            Register(std::move(name), [] { return std::make_unique<T>(); });
        }
    };
};

} // namespace engine::behavior
