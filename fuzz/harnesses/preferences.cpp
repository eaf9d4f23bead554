/*
 * Writes the input to disk as the preferences file, loads it and reads one key as three types.
 */
#include "FuzzSupport.h"

#include "engine/core/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::filesystem::path file = fuzz::Folder() / "preferences.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::Preferences::Load(file);
    engine::Preferences::GetString("key");
    engine::Preferences::GetInt("key");
    engine::Preferences::GetFloat("key");
    // Clears the loaded values so that they do not carry over into the next input.
    engine::Preferences::DeleteAll();
    return 0;
}
