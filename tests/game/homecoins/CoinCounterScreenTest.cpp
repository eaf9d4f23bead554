/*
 * Checks the text of the coin counter through one fall home, from opening to landing. The test
 * sets up the drop for a three-fighter fight won at rank 1, starts the user's fighter at the
 * height that drop chose, then steps frame by frame. The spawning manager's eatCoinCount is the
 * reference: after each frame the open screen must show that number behind a plus sign.
 */
#include "tests/game/rules/RulesFixture.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"

#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Zor {
namespace {

using CoinCounterScreenTest = RulesFixture;

// The user falls home through the big coin drop: the counter shows the gold the player had and, at
// every catch, the running count of the coins caught, and closes at the landing.
TEST_F(CoinCounterScreenTest, TheCounterShowsTheGoldAtTheStartAndTheCoinsCaughtInTheFall) {
    ASSERT_NE(StartHome(), nullptr);
    if (engine::GameObject* rain = engine::GameObject::Find("World/CoinRain")) {
        rain->SetActive(false);
    }
    GameResMng* spawning = Spawning();
    ASSERT_NE(spawning, nullptr);
    // The fight's size must be set before GenerateHomeCoin, which picks the drop by it and writes
    // the birthY that the fighter's start position reads below.
    Main::Instance->lastFightPlayerCount = 3;
    spawning->GenerateHomeCoin(1);
    ASSERT_TRUE(spawning->isGenerCoin);
    ASSERT_FALSE(Rules()->rebirthPointsList.empty());
    const glm::vec3 first = Rules()->rebirthPointsList.front();
    const int goldAtStart = PlayerArchive::gold();

    Role* self = MakeSelf(glm::vec3(first.x, Rules()->birthY, first.z));
    ASSERT_NE(self, nullptr);
    self->OnGameStart();
    Framework::UIController* controller = Main::Instance->uiMgr->Find(Framework::EatCoinUI);
    ASSERT_NE(controller, nullptr);
    // Fetches the view anew on each call, so a closed screen yields "(closed)" instead of a read
    // through an old pointer.
    auto text = [controller](const char* path) {
        engine::GameObject* view = controller->view();
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        return found ? found->gameObject()->GetComponent<engine::Text>()->text() : std::string("(closed)");
    };
    EXPECT_EQ(text("Bottom/OriginCoin"), std::to_string(goldAtStart));
    EXPECT_EQ(text("Bottom/AddCoin"), "+0");
    int changes = 0;
    std::string last = "+0";
    while (self->isLeafing && changes < 1000) {
        Frames(1);
        // The landing can close the screen within the frame just run, and then there is no count
        // to compare.
        if (!controller->view()) {
            break;
        }
        const std::string shown = text("Bottom/AddCoin");
        // A count of 12 must read "+12".
        EXPECT_EQ(shown, std::to_string(spawning->eatCoinCount).insert(0, 1, '+'));
        changes += shown != last;
        last = shown;
    }
    EXPECT_GT(spawning->eatCoinCount, 0);
    EXPECT_GT(changes, 1) << "the count did not follow the catches";
    ASSERT_GE(FramesUntil([self] { return !self->isLeafing; }), 0);
    EXPECT_EQ(controller->view(), nullptr) << "the counter stays open after the landing";
}

} // namespace
} // namespace Zor
