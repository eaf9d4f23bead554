/*
 * Runs one session as a fixed chain of steps on shared fixture state, each building on the game
 * the last left running, then checks the collected error lines and reports the screens reached.
 */
#include "PlaythroughSession.h"

#include <string>

namespace Zor {
namespace {

// The whole session, played once in each of the start scene's languages.
class LongSessionTest : public PlaythroughSession, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        language = GetParam();
        // Set before launch, because BuildLaunchWithSettings merges these into the scene's GM
        // component as it builds the scene.
        gmSwitches = {{"showMoreGold", true}};
        PlaythroughSession::SetUp();
    }

    std::string Failed() const { return Joined(errors) + "in the session\n" + Joined(trace); }
};

TEST_P(LongSessionTest, APlayerPlaysTheWholeGameWithoutAnErrorLine) {
    PlaySession();
    // A fatal assertion inside a helper returns only from that helper, so without this check the
    // next step would play on from a broken state.
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    TakeTheCupGrant(5);
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    ClaimCards();
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    UnlockTheMainStageWeapon();
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    UpgradeTheWeapon();
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    Rename(language == 0 ? "羊驼玩家" : "Alpaca");
    ASSERT_FALSE(HasFatalFailure()) << Failed();
    EXPECT_TRUE(errors.empty()) << Failed();
    std::string reached;
    // The set yields each id once, in ascending order, not in the order met.
    for (int32_t id : screensSeen) {
        reached += std::to_string(id) + " ";
    }
    RecordProperty("screens_reached", reached);
    std::printf("screens reached: %s\n", reached.c_str());
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, LongSessionTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Chinese") : std::string("English");
                         });

} // namespace
} // namespace Zor
