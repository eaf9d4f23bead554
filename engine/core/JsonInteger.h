#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// A JSON whole number as an integer type; nothing when the value is of another kind (a fraction, or a
// number written with an exponent such as 1e10) or outside the type's range, where a plain conversion
// would be undefined or wrap round. Every integer read from outside JSON (replies, settings, assets)
// goes through here, so a number out of range counts as a value of the wrong kind everywhere.
template <class T, class Json> std::optional<T> JsonInteger(const Json& value) {
    if constexpr (std::is_enum_v<T>) {
        std::optional<std::underlying_type_t<T>> number = JsonInteger<std::underlying_type_t<T>>(value);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type");
        if (value.is_number_unsigned()) {
            const auto number = value.template get<uint64_t>();
            return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
        }
        if (value.is_number_integer()) {
            const auto number = value.template get<int64_t>();
            return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
        }
        return std::nullopt;
    }
}

} // namespace engine
