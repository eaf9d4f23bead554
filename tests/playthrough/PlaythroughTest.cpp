#include "PlaythroughSession.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

class PlaythroughTest : public PlaythroughSession {};

TEST_F(PlaythroughTest, APlayersSessionFromAFreshDataFolderWritesNoErrorLine) {
    PlaySession();
    EXPECT_TRUE(errors.empty()) << Joined(errors) << "in the session\n" << Joined(trace);
    for (int32_t id :
         {Framework::BattleUI, Framework::TopUI, Framework::UIWin, Framework::WeaponItemUI,
          Framework::NoticeUI, Framework::CircleTipsUI, Framework::Matching, Framework::BattleCard}) {
        EXPECT_TRUE(screensSeen.count(id)) << "screen " << id << " never opened in\n" << Joined(trace);
    }
    std::string reached;
    for (int32_t id : screensSeen) {
        reached += std::to_string(id) + " ";
    }
    RecordProperty("screens_reached", reached);
}

TEST_F(PlaythroughTest, TheSameSeedPlaysTheSameSession) {
    PlaySession();
    const std::vector<std::string> first = trace;
    TearDown();
    trace.clear();
    screensSeen.clear();
    SetUp();
    PlaySession();
    EXPECT_EQ(Joined(trace), Joined(first));
}

} // namespace
} // namespace Zor
