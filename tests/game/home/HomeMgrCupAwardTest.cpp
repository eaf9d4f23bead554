#include "HomeMgrFixture.h"

#include "data/static/SDRank.h"
#include "engine/scene/Runtime.h"
#include "framework/screens/EUIType.h"
#include "game/home/CupHelper.h"

#include <ostream>
#include <string>

namespace Zor {
namespace {

// How far the landing's cup award had come when the player quit: frames after the win screen's
// confirm, or -1 for a quit only once the landing reached the home screens.
struct QuitMoment {
    const char* what;
    int frames;
};
void PrintTo(const QuitMoment& moment, std::ostream* out) {
    *out << moment.what;
}

class HomeMgrCupAwardTest : public HomeMgrFixture {
protected:
    // At home, lands the user once more as after a second place and confirms the win screen; false
    // when the landing did not get there.
    static bool ConfirmSecondPlace() {
        const StaticData::SDRank* second = StaticData::SDRank::GetData(2);
        if (!second || second->cups != 5) {
            ADD_FAILURE() << "the shipped second place drops a cup on every point";
            return false;
        }
        Home()->NormalEndLeafing(0, 0, 2);
        Frames(2);
        DismissAds();
        engine::GameObject* confirm = Child(Framework::UIWin, "Confirm");
        if (!confirm) {
            ADD_FAILURE() << "no win screen";
            return false;
        }
        Tap(confirm);
        return true;
    }
    static bool MeterHasRoomForFive() {
        return PlayerArchive::toBonusCoinCups() + 5 <= MainObject()->gameCfgDB->toBattleCoinCupsInterval;
    }
};

class HomeMgrCupAwardQuitTest : public HomeMgrCupAwardTest, public ::testing::WithParamInterface<QuitMoment> {};

// A second place's five cups take the camera to the podium (0.5 s), drop onto all five points (0.5 s),
// wait (0.5 s), fly in one after another and arrive 0.5 s after leaving; the digits change 0.5 s after
// the last one left. Wherever the player quits, the saved cups and meter are the whole award, once.
TEST_P(HomeMgrCupAwardQuitTest, AQuitAtAnyMomentOfTheCupAwardKeepsTheWholeAwardExactlyOnce) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(CupHelper::instance.get(), nullptr) << "the shipped home scene's podium";
    ASSERT_TRUE(MeterHasRoomForFive());
    const int cups = PlayerArchive::cups();
    const int meter = PlayerArchive::toBonusCoinCups();

    ASSERT_TRUE(ConfirmSecondPlace());
    if (GetParam().frames >= 0) {
        Frames(GetParam().frames);
        EXPECT_FALSE(Home()->landingDone) << "the quit comes while the award is still on show";
    } else {
        ASSERT_GE(FramesUntil([] { return Home()->landingDone; }, kRoundFrames), 0);
    }
    EXPECT_EQ(PlayerArchive::cups(), cups + 5);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), meter + 5);

    // The quit.
    Restart();
    EXPECT_EQ(CupsOnDisk(), cups + 5);
    EXPECT_EQ(MeterOnDisk(), meter + 5);
}

const QuitMoment kQuitMoments[] = {
    {"AsTheWinScreenIsConfirmed", 0},
    {"WhileTheCameraFliesToThePodium", 20},
    {"WhileTheCupsDrop", 45},
    {"WhileTheCupsFlyIn", 100},
    {"BeforeTheDigitsChange", 140},
    {"OnceHome", -1},
};

INSTANTIATE_TEST_SUITE_P(Moments, HomeMgrCupAwardQuitTest, ::testing::ValuesIn(kQuitMoments),
                         [](const ::testing::TestParamInfo<QuitMoment>& info) { return std::string(info.param.what); });

TEST_F(HomeMgrCupAwardTest, AHomeWithoutItsPodiumStoresTheAwardByTheSameRulesAndStillLands) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_TRUE(MeterHasRoomForFive());
    ASSERT_NE(CupHelper::instance.get(), nullptr);
    engine::Destroy(CupHelper::instance->gameObject());
    Frames(1);
    ASSERT_EQ(CupHelper::instance.get(), nullptr);
    const int cups = PlayerArchive::cups();
    const int meter = PlayerArchive::toBonusCoinCups();

    ASSERT_TRUE(ConfirmSecondPlace());
    EXPECT_EQ(PlayerArchive::cups(), cups + 5);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), meter + 5);
    ASSERT_GE(FramesUntil([] { return Home()->landingDone; }, kRoundFrames), 0) << "the landing goes on to the home screens";
    EXPECT_TRUE(log.Contains("no cup podium"));
    EXPECT_EQ(CupsOnDisk(), cups + 5) << "stored once, with nothing added when the show is skipped";
    EXPECT_EQ(MeterOnDisk(), meter + 5);
}

} // namespace
} // namespace Zor
