#pragma once

#include "services/analysis/SDKRawData.h"

#include <filesystem>
#include <string>

namespace Zor {

// The maker's analytics client's counters that outlive a run: launches and events per day and ever,
// today's time online, and the install's analytics id, kept in the data folder.
class AnalysisSdkUserData {
public:
    static constexpr const char* FILE_NAME = "Analysis_Data.txt";

    // Reads the file (or starts it), then counts this launch.
    AnalysisSdkUserData();

    // Reads the counters, or makes and saves new ones with a new id, then counts one launch; a file
    // that cannot be read is logged and leaves the counters unloaded (nothing then saves over it).
    void Load();
    // Replaces the file with the counters; false, after a warning, when that failed.
    bool Save();
    // A new day resets today's time online, launches and event counts.
    void CheckTime();
    // The device's local date as year * 10000 + month * 100 + day.
    static int GetCurrentDay();
    bool loadFinish() const { return _loadFinish; }

    // Adds one to a count, stopping at the largest int rather than overflowing; returns the count.
    static int Increase(int& count);

    static std::filesystem::path FilePath();

    SDKRawData rawData;

private:
    // The counters were read or made.
    bool _loadFinish = false;
};

} // namespace Zor
