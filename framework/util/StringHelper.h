#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <variant>

namespace Framework {

// Short texts built on one reused builder per thread, so a text made on the network-time thread
// never meets one made on the main thread.
class StringHelper {
public:
    // One argument of a composite format.
    using Arg = std::variant<int64_t, uint64_t, double, std::string_view>;

    // The composite format of the arguments into format: "{index[,width][:specifier]}" with the specifiers Dn
    // (an integer padded with zeros to n digits) and Fn (n decimals, 2 without n); a positive width pads on
    // the left, a negative one on the right; "{{" and "}}" are braces. A malformed format is logged and comes
    // back unchanged.
    template <class... Args> static std::string Format(std::string_view format, const Args&... args) {
        return FormatArgs(format, {ToArg(args)...});
    }
    static std::string Append(std::string_view first, std::string_view second);
    // src (UTF-8) with every code point of removeChars left out (none when it is absent) and every
    // upper-case letter of the Latin, Greek, Cyrillic and full-width Latin alphabets lower-cased.
    static std::string ToLowerAndRemove(std::string_view src,
                                        const std::unordered_set<char32_t>* removeChars);
    // The lower-case form of an upper-case letter of those alphabets; any other code point as it is.
    static char32_t ToLower(char32_t c);

private:
    static std::string FormatArgs(std::string_view format, std::initializer_list<Arg> args);

    template <class T> static Arg ToArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::string_view(value ? "True" : "False");
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<uint64_t>(value);
        } else {
            return std::string_view(value);
        }
    }
};

} // namespace Framework
