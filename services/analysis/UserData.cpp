/*
 * Stores the sample user as a small JSON object in the persistent data folder and reads it back.
 * Reading is lenient, so damage costs the affected fields or the whole user but throws no parse
 * error, and writing goes through an atomic replace.
 */
#include "services/analysis/UserData.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Zor {

std::filesystem::path UserData::FilePath() {
    return engine::Application::persistentDataPath() / FILE_NAME;
}

UserData UserData::Load() {
    // With an error code exists() does not throw; a check that fails returns false and counts as
    // no file.
    std::error_code error;
    if (!std::filesystem::exists(FilePath(), error)) {
        return {};
    }
    std::optional<std::string> text = engine::ReadWholeFile(FilePath());
    // Unreadable text gives a null value and malformed JSON a discarded one, so the single object
    // test below catches both.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        engine::Log::Error("[Analysis] the sample user's file cannot be read: the sample starts without a user");
        return {};
    }
    // A missing or non-string field reads as empty text. The results are returned in the order the
    // members are declared, which has to stay the same.
    auto field = [&json](const char* key) {
        auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return {field("userId"), field("registerTime"), field("registerChannel"), field("registerSource"),
            field("registerVersion")};
}

bool UserData::Save() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["userId"] = userId;
    json["registerTime"] = registerTime;
    json["registerChannel"] = registerChannel;
    json["registerSource"] = registerSource;
    json["registerVersion"] = registerVersion;
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(), json.dump(), &error)) {
        engine::Log::Warning("[Analysis] the sample user cannot be saved: " + error);
        return false;
    }
    return true;
}

void UserData::Delete() {
    // A missing file is no error here, and a failed removal is passed over silently.
    std::error_code error;
    std::filesystem::remove(FilePath(), error);
}

} // namespace Zor
