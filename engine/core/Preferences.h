#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The player's key-value preferences, kept in one JSON file. Values are typed: reading a key as
// another type than it was set with gives the default. Every change is written through at once and
// atomically, so a crash never loses or half-writes the file. Main thread only.
class Preferences {
public:
    // Replaces what is held with the file's contents; a missing file is a fresh start. A broken file
    // is moved aside as "<name>.broken" and the preferences start empty; returns false then.
    static bool Load(const std::filesystem::path& file);
    // Writes everything to the loaded file; returns false, after an error line, if it cannot.
    static bool Save();

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Infinities and NaN have no JSON form and are refused with a warning.
    static void SetFloat(std::string_view key, float value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace engine
