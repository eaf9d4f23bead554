#pragma once

#include "engine/core/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace Zor {

// How the services' replies are read by key name: a missing or null key keeps its default.
class JsonKeys {
public:
    // Reads the key into value when it is there and not null; false when it holds a value of another
    // kind, an integer the value's type cannot hold among them.
    template <class T> static bool Read(const nlohmann::json& object, const char* key, T& value) {
        auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return true;
        }
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            const std::optional<T> number = engine::JsonInteger<T>(*found);
            if (number) {
                value = *number;
            }
            return number.has_value();
        } else {
            try {
                value = found->template get<T>();
            } catch (const nlohmann::json::exception&) {
                return false;
            }
            return true;
        }
    }
};

} // namespace Zor
