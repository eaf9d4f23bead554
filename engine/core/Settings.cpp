/*
 * Keeps one process-wide table of named settings, each an int or a string, behind a mutex. The
 * defaults table fixes which keys exist and which type each holds; loading and setting replace
 * values but add no keys. Load builds a fresh table without the lock and swaps it in whole, while
 * the getters and setters look their key up under the lock through one typed helper. No call order
 * is required: before any Load the defaults answer.
 */
#include "engine/core/Settings.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// The alternative stored here decides which getter and setter work for the key. Integer values
// must fit an int: 512 * 1024 * 1024 is 536870912, still below the 2147483647 limit.
Values Defaults() {
    return {
        {std::string(Settings::TimeServer), std::string("pool.ntp.org")},
        {std::string(Settings::TimeServerPort), 123},
        {std::string(Settings::TimeServerTimeoutMs), 3000},
        {std::string(Settings::IpEchoUrl), std::string("https://api.ipify.org")},
        {std::string(Settings::IpEchoTimeoutMs), 3000},
        {std::string(Settings::UpdateServerRoot), std::string("https://update.vurovir.com/hotupdate")},
        {std::string(Settings::HttpConnectTimeoutMs), 10000},
        {std::string(Settings::HttpReadTimeoutMs), 15000},
        {std::string(Settings::HttpDeadlineMs), 20000},
        {std::string(Settings::HttpMaxReplyBytes), 64 * 1024},
        {std::string(Settings::HttpDownloadDeadlineMs), 10 * 60 * 1000},
        {std::string(Settings::HttpMaxDownloadBytes), 512 * 1024 * 1024},
        {std::string(Settings::HttpMaxHeaderBytes), 64 * 1024},
        {std::string(Settings::UserPolicyUrl), std::string("https://www.vurovir.com/user-policy")},
        {std::string(Settings::NetworkReachability), std::string("lan")},
        {std::string(Settings::PublisherServiceRoot), std::string()},
        {std::string(Settings::PublisherAppId), std::string()},
        {std::string(Settings::AnalysisServiceRoot), std::string()},
        {std::string(Settings::AnalysisAppSecret), std::string()},
        {std::string(Settings::RealNameServiceRoot), std::string()},
        {std::string(Settings::RealNameGameId), std::string()},
        {std::string(Settings::RealNameGameSecret), std::string()},
        {std::string(Settings::UiFontPath), std::string("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")},
    };
}

struct SettingsState {
    std::mutex mutex;
    Values values = Defaults();
};

// A function-local static is built on first use, and the language makes that thread-safe, so even
// static initialisers can read settings.
SettingsState& State() {
    static SettingsState state;
    return state;
}

// Only keys that have a default exist, and a value keeps the type of its default. Called under the lock.
template <class T> T* Find(Values& values, std::string_view key) {
    // The map's std::less<> lets find take the string_view directly, without building a
    // std::string.
    auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<T>(found->second)) {
        // This logs with the mutex held, and std::mutex is not recursive, so logging must not read
        // a setting.
        Log::Error("Settings: no setting '" + std::string(key) + "' of that type");
        return nullptr;
    }
    return &std::get<T>(found->second);
}

// Returns a copy made under the lock, because a pointer into the table could be overwritten by
// another thread once the lock is gone.
template <class T> T Read(std::string_view key) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    const T* value = Find<T>(state.values, key);
    return value ? *value : T{};
}

template <class T> void Write(std::string_view key, T value) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    if (T* slot = Find<T>(state.values, key)) {
        *slot = std::move(value);
    }
}

} // namespace

// Returns true for a missing file and for unknown keys, false when the file is unreadable, not an
// object or has a member of the wrong type. The other members still apply: with "timeServer": 5
// beside a valid "uiFontPath", the font changes, the host keeps its default and the result is
// false.
bool Settings::Load(const std::filesystem::path& file) {
    Values values = Defaults();
    bool ok = true;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::string why;
        std::optional<std::string> text = ReadWholeFile(file, &why);
        // With exceptions off, bad text gives a discarded value that is not an object. Unread text
        // parses as "" the same way, so the test for it comes first to log the real reason.
        nlohmann::json document = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (!text) {
            Log::Error("Settings: " + why + ", the defaults stay");
            ok = false;
        } else if (!document.is_object()) {
            Log::Error("Settings: " + file.string() + " is not a JSON object, the defaults stay");
            ok = false;
        } else {
            for (const auto& [key, member] : document.items()) {
                auto found = values.find(key);
                if (found == values.end()) {
                    Log::Warning("Settings: unknown setting '" + key + "' ignored");
                } else if (std::holds_alternative<int>(found->second) && JsonInteger<int>(member)) {
                    found->second = *JsonInteger<int>(member);
                } else if (std::holds_alternative<std::string>(found->second) && member.is_string()) {
                    found->second = member.get<std::string>();
                } else {
                    Log::Error("Settings: '" + key + "' has the wrong type, the default stays");
                    ok = false;
                }
            }
        }
    }
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    // Replaces everything, so earlier SetString and SetInt changes are lost, and after a broken
    // file the defaults hold rather than the previous values.
    state.values = std::move(values);
    return ok;
}

void Settings::Reset() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.values = Defaults();
}

std::string Settings::GetString(std::string_view key) {
    return Read<std::string>(key);
}
// The type must match too: GetInt(TimeServer) logs an error and returns 0.
int Settings::GetInt(std::string_view key) {
    return Read<int>(key);
}
void Settings::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}
void Settings::SetInt(std::string_view key, int value) {
    Write(key, value);
}

} // namespace engine
