#pragma once

#include <nlohmann/json.hpp>

namespace Zor {

// How the services' replies are read by key name: a missing or null key keeps its default.
class JsonKeys {
public:
    // Reads the key into value when it is there and not null; false when it holds a value of another
    // kind.
    template <class T> static bool Read(const nlohmann::json& object, const char* key, T& value) {
        auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return true;
        }
        try {
            value = found->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        return true;
    }
};

} // namespace Zor
