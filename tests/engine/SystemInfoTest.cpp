#include "engine/core/SystemInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

// Save files are keyed on these, so an empty or changing value would lock the player out of them.
TEST(SystemInfoTest, ValuesAreKnownAndStable) {
    struct Case {
        const char* name;
        std::function<const std::string&()> read;
    };
    const Case cases[] = {
        {"deviceName", SystemInfo::deviceName},
        {"deviceModel", SystemInfo::deviceModel},
        {"deviceUniqueIdentifier", SystemInfo::deviceUniqueIdentifier},
        {"graphicsDeviceName", SystemInfo::graphicsDeviceName},
        {"graphicsDeviceVendor", SystemInfo::graphicsDeviceVendor},
        {"operatingSystem", SystemInfo::operatingSystem},
    };
    for (const Case& c : cases) {
        std::string first = c.read();
        EXPECT_FALSE(first.empty()) << c.name;
        EXPECT_EQ(c.read(), first) << c.name;
    }
}

} // namespace
} // namespace engine
