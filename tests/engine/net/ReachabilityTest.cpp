/*
 * Checks which input decides the reachability answer: a test override beats the setting, a
 * recognised setting fixes the answer, and an unknown value behaves as "auto" does. The setting
 * and the override outlast a single test, so the fixture puts both back after each one. A test
 * therefore begins from the defaults and sets only what it needs before asking.
 */
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        Settings::Reset();
        // An empty optional takes the override away. Left in place, it would win over the settings
        // the next test makes.
        Network::SetReachabilityOverride(std::nullopt);
    }
};

TEST_F(ReachabilityTest, TheSettingChoosesTheAnswerWithoutProbing) {
    const struct {
        const char* setting;
        NetworkReachability expected;
    } cases[] = {
        {"none", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        Settings::SetString(Settings::NetworkReachability, c.setting);
        EXPECT_EQ(Application::internetReachability(), c.expected) << c.setting;
    }
}

TEST_F(ReachabilityTest, ByDefaultTheDesktopIsReachableWithoutProbing) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, AnUnknownSettingIsReportedOnceAndProbesLikeAuto) {
    Settings::SetString(Settings::NetworkReachability, "auto");
    const NetworkReachability probed = Application::internetReachability();
    // The answer depends on the machine, so only the carrier network is ruled out here; the value
    // then serves as the baseline for the unknown setting.
    EXPECT_NE(probed, NetworkReachability::ReachableViaCarrierDataNetwork)
        << "a desktop has no carrier network";

    LogCapture log;
    Settings::SetString(Settings::NetworkReachability, "wifi-please");
    EXPECT_EQ(Application::internetReachability(), probed);
    // Asked twice on purpose: one report over two queries shows that it isn't repeated.
    EXPECT_EQ(Application::internetReachability(), probed);
    int reports = 0;
    for (const auto& line : log.lines) {
        reports += line.find("wifi-please") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(ReachabilityTest, TheTestOverrideWinsOverTheSetting) {
    Settings::SetString(Settings::NetworkReachability, "lan");
    // Contradicts the "lan" setting, so the answer tells which of the two won.
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

} // namespace
