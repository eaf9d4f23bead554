/*
 * Loads, updates and saves the counters of launches, events and time online. The constructor runs
 * Load, which reads the file or makes a new record, has CheckTime clear the counts of an earlier
 * day, and only then counts the launch. That launch is in memory alone until Save is next called.
 * _loadFinish turns true only when Load reaches its end.
 */
#include "services/analysis/AnalysisSdkUserData.h"

#include "services/analysis/AnalysisSdkManager.h"

#include "framework/time/DateTime.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"

#include <limits>
#include <stdexcept>

namespace Zor {

AnalysisSdkUserData::AnalysisSdkUserData() {
    Load();
}

std::filesystem::path AnalysisSdkUserData::FilePath() {
    return engine::Application::persistentDataPath() / FILE_NAME;
}

void AnalysisSdkUserData::Load() {
    // Cleared first, so that a repeated Load that fails does not keep the true of an earlier one.
    _loadFinish = false;
    const std::filesystem::path path = FilePath();
    std::error_code missing;
    try {
        if (std::filesystem::exists(path, missing)) {
            std::string error;
            std::optional<std::string> text = engine::ReadWholeFile(path, &error);
            if (!text) {
                // Thrown so that a read error ends in the same handler as the other failures,
                // which logs it and leaves _loadFinish false.
                throw std::runtime_error(error);
            }
            rawData = SDKRawData::FromJson(nlohmann::ordered_json::parse(*text));
        } else {
            rawData = SDKRawData{};
            rawData.uuidCreateTime = AnalysisSdkManager::GetISOTimeNow();
            rawData.uuid = engine::Guid::NewGuid().ToHex();
            // Saved at once, because without the file the next run would make a different id. A
            // failed save therefore counts as a failed load.
            if (!Save()) {
                throw std::runtime_error("the new counters could not be saved");
            }
        }
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own text quotes the bytes it stopped at, which may be the install's id.
        engine::Log::Error("can not load sdk data the file is not JSON (byte " + std::to_string(error.byte) + ")");
        return;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("can not load sdk data ") + error.what());
        return;
    }
    // Must come before the counting: with 7 launches stored from yesterday, the count goes to 0
    // and then to 1. In the other order today's launch would be wiped and the count would stay at
    // 0.
    CheckTime();
    Increase(rawData.dayLoginTimes);
    Increase(rawData.totalLoginTimes);
    _loadFinish = true;
}

bool AnalysisSdkUserData::Save() {
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(), rawData.ToJson().dump(), &error)) {
        engine::Log::Warning("[Analysis] can not save sdk data: " + error);
        return false;
    }
    return true;
}

void AnalysisSdkUserData::CheckTime() {
    const int today = GetCurrentDay();
    // Tests for a different day, not a later one, so a clock or time zone change that moves the
    // local date back also clears the day's counts. The totals are untouched.
    if (today == rawData.day) {
        return;
    }
    rawData.day = today;
    rawData.dayOnlineTime = 0;
    rawData.dayLoginTimes = 0;
    rawData.dailyEventCnt.clear();
}

int AnalysisSdkUserData::GetCurrentDay() {
    const Framework::DateTime local = Framework::DateTime::UtcNow().ToLocalTime();
    // Month and day get two digits each, so different dates never share a number: month 3, day 7
    // add 307, and month 12, day 31 add 1231.
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

int AnalysisSdkUserData::Increase(int& count) {
    if (count < std::numeric_limits<int>::max()) {
        ++count;
    }
    return count;
}

} // namespace Zor
