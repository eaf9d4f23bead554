#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::behavior {

// Types derived from Base by the name content gives them.
template <class Base> class FactoryTable {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static void Register(std::string name, Factory factory) { Table()[std::move(name)] = std::move(factory); }
    // Null for a name no type was registered under.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto found = Table().find(name);
        return found == Table().end() ? nullptr : found->second();
    }

private:
    // Built on first use: registrars in other files run during static initialisation in any order.
    static std::map<std::string, Factory, std::less<>>& Table() {
        static std::map<std::string, Factory, std::less<>> table;
        return table;
    }
};

} // namespace engine::behavior
