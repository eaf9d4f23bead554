/*
 * Builds short strings from a composite format, by joining two texts, or by lower-casing and
 * filtering UTF-8. Each of these fills the thread's one buffer from Builder and returns a copy of
 * it, so a helper called in the middle of a build must not take Builder itself, as that would
 * empty the text so far. In formatting, a placeholder passes through ParsePlaceholder, FormatArg
 * and AppendPadded; in filtering, a character passes through NextCodePoint and ToLower.
 */
#include "framework/util/StringHelper.h"

#include "engine/core/Log.h"
#include "engine/ui/text/Utf8.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace Framework {

namespace {

// A starting size, not a limit: a longer text grows the buffer.
constexpr size_t kBuilderCapacity = 50;

// Handed out emptied by each call; made on first use on each thread.
std::string& Builder() {
    thread_local std::string builder = [] {
        std::string made;
        made.reserve(kBuilderCapacity);
        return made;
    }();
    builder.clear();
    return builder;
}

struct Placeholder {
    size_t index = 0;
    int width = 0;
    std::string_view specifier;
};

// The inside of "{...}"; nothing when it is not an index with an optional width and specifier.
std::optional<Placeholder> ParsePlaceholder(std::string_view inside) {
    Placeholder placeholder;
    // The colon is split off before the comma is looked for, so a comma inside the specifier is
    // not taken for a width. "1,-8:F2" gives index 1, width -8 and specifier "F2".
    size_t colon = inside.find(':');
    if (colon != std::string_view::npos) {
        placeholder.specifier = inside.substr(colon + 1);
        inside = inside.substr(0, colon);
    }
    size_t comma = inside.find(',');
    std::string_view index = inside.substr(0, comma);
    auto [indexEnd, indexError] =
        std::from_chars(index.data(), index.data() + index.size(), placeholder.index);
    // from_chars reports success even when it stops early, so the end is compared as well: "0x" is
    // refused, and so is "0 " with its trailing space.
    if (index.empty() || indexError != std::errc() || indexEnd != index.data() + index.size()) {
        return std::nullopt;
    }
    if (comma != std::string_view::npos) {
        std::string_view width = inside.substr(comma + 1);
        auto [widthEnd, widthError] =
            std::from_chars(width.data(), width.data() + width.size(), placeholder.width);
        if (width.empty() || widthError != std::errc() || widthEnd != width.data() + width.size()) {
            return std::nullopt;
        }
    }
    return placeholder;
}

// The digit count of a "Dn" or "Fn" specifier; fallback without one, nothing for another letter.
std::optional<int> SpecifierDigits(std::string_view specifier, char letter, int fallback) {
    if (specifier.empty() || (specifier[0] != letter && specifier[0] != letter + ('a' - 'A'))) {
        return std::nullopt;
    }
    int digits = fallback;
    std::string_view count = specifier.substr(1);
    if (!count.empty()) {
        auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), digits);
        if (error != std::errc() || end != count.data() + count.size()) {
            return std::nullopt;
        }
    }
    return digits;
}

std::string FormatInteger(uint64_t magnitude, bool negative, std::string_view specifier) {
    std::string digits = std::to_string(magnitude);
    if (std::optional<int> width = SpecifierDigits(specifier, 'D', 0);
        width && digits.size() < static_cast<size_t>(*width)) {
        // The zeros go in before the sign is added, so the width counts digits alone: -7 with "D3"
        // becomes "-007".
        digits.insert(0, static_cast<size_t>(*width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string FormatReal(double value, std::string_view specifier) {
    char text[64];
    std::to_chars_result written{};
    // Without an F specifier the other branch writes the shortest text that reads back as the same
    // double, such as "0.1". A result longer than the 64 characters sets the error code and comes
    // back empty.
    if (std::optional<int> decimals = SpecifierDigits(specifier, 'F', 2)) {
        written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, *decimals);
    } else {
        written = std::to_chars(text, text + sizeof text, value);
    }
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

std::string FormatArg(const StringHelper::Arg& arg, std::string_view specifier) {
    if (const int64_t* number = std::get_if<int64_t>(&arg)) {
        // Negated in unsigned arithmetic because the lowest int64_t has no positive counterpart in
        // its own type; here it yields 9223372036854775808.
        uint64_t magnitude =
            *number < 0 ? 0 - static_cast<uint64_t>(*number) : static_cast<uint64_t>(*number);
        return FormatInteger(magnitude, *number < 0, specifier);
    }
    if (const uint64_t* number = std::get_if<uint64_t>(&arg)) {
        return FormatInteger(*number, false, specifier);
    }
    if (const double* number = std::get_if<double>(&arg)) {
        return FormatReal(*number, specifier);
    }
    return std::string(std::get<std::string_view>(arg));
}

void AppendPadded(std::string& out, const std::string& text, int width) {
    // The width counts UTF-8 bytes, not characters, and longer text is kept whole. "ab" gets three
    // spaces before it at width 5 and three after it at -5.
    size_t span = static_cast<size_t>(std::abs(width));
    size_t padding = text.size() < span ? span - text.size() : 0;
    if (width > 0) {
        out.append(padding, ' ');
    }
    out += text;
    if (width < 0) {
        out.append(padding, ' ');
    }
}

// Decodes one UTF-8 sequence at i; a malformed byte comes back alone, as itself.
char32_t NextCodePoint(std::string_view text, size_t& i, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = lead < 0x80             ? 1
             : (lead & 0xE0) == 0xC0 ? 2
             : (lead & 0xF0) == 0xE0 ? 3
             : (lead & 0xF8) == 0xF0 ? 4
                                     : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // The length is held against the end of the text first, so a sequence cut short is not read
    // past it. The bytes C3 A9 start with 3 and give 3 * 64 + 0x29 = 0xE9.
    bool wellFormed = length != 0 && i + length <= text.size();
    for (size_t k = 1; wellFormed && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        wellFormed = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
        length = 1;
        c = lead;
    }
    i += length;
    return c;
}

} // namespace

char32_t StringHelper::ToLower(char32_t c) {
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned; both lie inside a range of capitals
    // but have no lower-case form.
    bool latin = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    bool greek = c >= 0x391 && c <= 0x3A9 && c != 0x3A2;
    bool cyrillic = c >= 0x410 && c <= 0x42F;
    bool fullWidth = c >= 0xFF21 && c <= 0xFF3A;
    if (latin || greek || cyrillic || fullWidth) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

std::string StringHelper::FormatArgs(std::string_view format, std::initializer_list<Arg> args) {
    std::string& out = Builder();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before single ones, or the first of a pair would open a
        // placeholder or count as unmatched. "{{0}}" gives "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') {
            engine::Log::Error("StringHelper: unmatched '}' in format " + std::string(format));
            return std::string(format);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        std::optional<Placeholder> placeholder = close == std::string_view::npos
                                                     ? std::nullopt
                                                     : ParsePlaceholder(format.substr(i + 1, close - i - 1));
        if (!placeholder || placeholder->index >= args.size()) {
            engine::Log::Error("StringHelper: bad placeholder in format " + std::string(format));
            return std::string(format);
        }
        AppendPadded(out, FormatArg(*(args.begin() + placeholder->index), placeholder->specifier),
                     placeholder->width);
        i = close;
    }
    return out;
}

std::string StringHelper::Append(std::string_view first, std::string_view second) {
    std::string& out = Builder();
    out += first;
    out += second;
    return out;
}

std::string StringHelper::ToLowerAndRemove(std::string_view src,
                                           const std::unordered_set<char32_t>* removeChars) {
    std::string& out = Builder();
    for (size_t i = 0; i < src.size();) {
        size_t start = i;
        size_t length = 0;
        char32_t c = NextCodePoint(src, i, length);
        if (removeChars && removeChars->contains(c)) {
            continue;
        }
        // A malformed byte is copied as it is; encoding it as a code point would turn the one byte
        // into two.
        if (length == 1 && c >= 0x80) {
            out += src[start];
        } else {
            engine::Utf8::Append(out, ToLower(c));
        }
    }
    return out;
}

} // namespace Framework
