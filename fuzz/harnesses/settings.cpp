/*
 * Writes the input to a settings file, loads it, reads one string and one integer back, then
 * resets the settings for the next input.
 */
#include "FuzzSupport.h"

#include "engine/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::filesystem::path file = fuzz::Folder() / "settings.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::Settings::Load(file);
    engine::Settings::GetString(engine::Settings::TimeServer);
    engine::Settings::GetInt(engine::Settings::TimeServerPort);
    engine::Settings::Reset();
    return 0;
}
