/*
 * Holds typed preferences in a map and mirrors them to a JSON file. Load sets the path and fills
 * the map; setters and deletions change the map and then save the whole of it, while getters read
 * the map alone. Keys, texts and floats are checked before they enter the map, because one
 * unsuitable value would spoil the file for all the others. The functions share one state without
 * a lock.
 */
#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr int kFormatVersion = 1;

// An empty path means that Load has not run yet; Save and WriteThrough both test for it.
struct PreferencesState {
    std::filesystem::path file;
    Values values;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// JSON text must be UTF-8; anything else would make every later save fail.
bool IsStorableText(std::string_view text) {
    try {
        // dump is what checks the encoding: it throws on invalid UTF-8, while building the JSON
        // value alone accepts it.
        nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The type is stored beside each value because a JSON number does not say which setter wrote it.
// An int 3 becomes {"type": "int", "value": 3}, from which ParseValue restores the same variant
// alternative.
nlohmann::json ToJson(const Values& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            entries[key] = {{"type", "int"}, {"value", *number}};
        } else if (const float* real = std::get_if<float>(&value)) {
            entries[key] = {{"type", "float"}, {"value", *real}};
        } else {
            entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    return {{"version", kFormatVersion}, {"entries", std::move(entries)}};
}

std::optional<Value> ParseValue(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") ||
        !entry["type"].is_string()) {
        return std::nullopt;
    }
    const std::string& type = entry["type"].get_ref<const std::string&>();
    const nlohmann::json& value = entry["value"];
    if (type == "int") {
        // A number such as 3.0 or 2147483648 gives nothing here, which makes the entry invalid.
        std::optional<int> number = JsonInteger<int>(value);
        return number ? std::optional<Value>(*number) : std::nullopt;
    }
    if (type == "float" && value.is_number()) {
        double number = value.get<double>();
        // Checked before the cast, since converting a double outside float's range is undefined;
        // 1e39, for example, makes the entry invalid.
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
        return std::nullopt;
    }
    if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

std::optional<Values> Parse(std::string_view text) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("entries") ||
        !document["entries"].is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, entry] : document["entries"].items()) {
        std::optional<Value> value = ParseValue(entry);
        // One bad entry rejects the whole document. Skipping it instead would let the next save
        // drop it from the file for good.
        if (!value) {
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

// Setters write through only once a file is loaded; before that the values live in memory.
void WriteThrough() {
    // Without this test each change made before Load would log the warning from Save.
    if (!State().file.empty()) {
        Preferences::Save();
    }
}

template <typename T> T GetTyped(std::string_view key, T defaultValue) {
    const Values& values = State().values;
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    if (!IsStorableText(key)) {
        Log::Warning("Preferences: a key that is not UTF-8 text was refused");
        return;
    }
    Values& values = State().values;
    auto found = values.find(key);
    // An equal value needs no disk write. The comparison includes the type: int 1 and float 1.0
    // are different variant alternatives, so changing from one to the other is saved.
    if (found != values.end() && found->second == value) {
        return;
    }
    values.insert_or_assign(std::string(key), std::move(value));
    WriteThrough();
}

} // namespace

bool Preferences::Load(const std::filesystem::path& file) {
    PreferencesState& state = State();
    // Set before anything can fail, so later changes are saved to this path even when Load returns
    // false.
    state.file = file;
    state.values.clear();

    RemoveStaleTemporaries(file);
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return true;
    }
    std::string error;
    std::optional<std::string> text = ReadWholeFile(file, &error);
    if (!text) {
        // When MoveAside gives no new path, the error line names the original one.
        const std::filesystem::path kept = MoveAside(file, "Preferences").value_or(file);
        Log::Error("Preferences: " + error + "; kept as " + kept.string() + ", starting with empty preferences");
        return false;
    }
    std::optional<Values> values = Parse(*text);
    if (!values) {
        const std::filesystem::path kept = MoveAside(file, "Preferences").value_or(file);
        Log::Error("Preferences: " + file.string() + " is broken; kept as " + kept.string() +
                   ", starting with empty preferences");
        return false;
    }
    // The map is filled only after the whole text has parsed, so a broken file leaves it empty
    // rather than half filled.
    state.values = std::move(*values);
    return true;
}

bool Preferences::Save() {
    const PreferencesState& state = State();
    if (state.file.empty()) {
        Log::Warning("Preferences: Save before Load, nothing written");
        return false;
    }
    std::string error;
    // dump would throw on text that is not UTF-8. The setters' checks and the JSON parser keep
    // such text out of the map.
    if (!WriteFileAtomically(state.file, ToJson(state.values).dump(2), &error)) {
        Log::Error("Preferences: cannot save: " + error);
        return false;
    }
    return true;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped<std::string>(key, std::string(defaultValue));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Checked here because Set tests only the key.
    if (!IsStorableText(value)) {
        Log::Warning("Preferences: the value for '" + std::string(key) +
                     "' is not UTF-8 text and was refused");
        return;
    }
    Set(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return GetTyped<int>(key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // The JSON library would write such a float as null, which ParseValue rejects, so the next
    // Load would treat the whole file as broken.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: '" + std::string(key) + "' cannot hold an infinite or NaN float, refused");
        return;
    }
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Values& values = State().values;
    auto found = values.find(key);
    // An absent key changes nothing, so the file is not rewritten.
    if (found == values.end()) {
        return;
    }
    values.erase(found);
    WriteThrough();
}

void Preferences::DeleteAll() {
    // The file itself stays and is rewritten with an empty entries object.
    State().values.clear();
    WriteThrough();
}

} // namespace engine
