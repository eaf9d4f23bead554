/*
 * Plays an arena battle of five to several endings: the user wins, falls early, falls along with
 * the last opponent, goes down with a ridden wolf, or is sent on to the next game.
 * StartFiveFighters builds the scene and must run first; KnockOut then removes opponents through
 * the running game, while tests that need an exact step place the roles and call OnFixedUpdate
 * once. Outcomes are read from the rules' flags and counts, the rank on the main object and the
 * raised deaths.
 */
#include "RulesFixture.h"

#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/scenes/SceneMgr.h"

#include "../../engine/core/LogCapture.h"

#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <utility>

namespace Zor {
namespace {

constexpr char kWinObjName[] = "WinPlatform";
// The tests recognise the switch to quick map items by this text in the log.
constexpr char kQuickItemsLine[] = "two fighters left";

// An arena battle of five: the user in the middle, four opponents around it, the floor and the win
// object the spawning manager names.
class RuleWinTest : public RulesFixture {
protected:
    void StartFiveFighters() {
        StartFirstFight();
        self = MakeSelf({0, 1, 0});
        for (const glm::vec3& at :
             {glm::vec3(4, 1, 0), glm::vec3(-4, 1, 0), glm::vec3(0, 1, 4), glm::vec3(0, 1, -4)}) {
            opponents.emplace_back(MakeOpponent(at));
        }
        GameResMng* spawning = Spawning();
        engine::Transform* ground = engine::GameObject::Find("World")->transform()->Find("Ground");
        ASSERT_NE(ground, nullptr);
        // The floor and the platform's name have to be in place before PostInit, after which
        // curWinObj is either set or made by hand below.
        spawning->groundCollider = ground->gameObject()->GetComponent<engine::Collider>();
        spawning->winObjName = kWinObjName;
        {
            LogCapture quiet;
            Rules()->PostInit();
        }
        if (!Rules()->curWinObj) {
            // The shipped platform comes with the arenas' content; a bare one stands in for it.
            engine::GameObject* win = engine::GameObject::Create(kWinObjName);
            // A child under this name, because WinEdges() looks it up beneath the platform.
            engine::GameObject::Create("WinEdges")->transform()->SetParent(win->transform(), false);
            win->SetActive(false);
            Rules()->curWinObj = win;
        }
        Rules()->AfterRoleDeadAction.Add(
            [this](Role* killer, Role* victim) { raised.emplace_back(killer, victim); });
    }
    // Knocks the opponent below the death height and plays until the rules have judged it.
    void KnockOut(Role* role) {
        // Death can destroy the role while frames run; the Ref then reads null and counts as
        // judged, where the bare pointer would dangle.
        const engine::Ref<Role> ref(role);
        Place(role, {20, -9, 0});
        ASSERT_GE(FramesUntil([ref] { return !ref || ref->IsDead; }), 0);
    }
    engine::GameObject* WinEdges() const {
        engine::Transform* edges = Rules()->curWinObj->transform()->Find("WinEdges");
        return edges ? edges->gameObject() : nullptr;
    }

    Role* self = nullptr;
    // In the order made. A knocked-out opponent gets destroyed, so its entry then serves for
    // comparing addresses, not for reading.
    std::vector<Role*> opponents;
    std::vector<std::pair<Role*, Role*>> raised;
};

TEST_F(RuleWinTest, TheThirdOpponentsDeathBringsQuickMapItemsAndTheFourthIsTheUsersWin) {
    StartFiveFighters();
    ASSERT_EQ(opponents.size(), 4u);
    ASSERT_FALSE(Rules()->curWinObj->activeSelf());
    LogCapture log;
    KnockOut(opponents[0]);
    KnockOut(opponents[1]);
    // Two deaths leave three of five standing, one too many for the quick items; the third death
    // leaves two.
    EXPECT_FALSE(log.Contains(kQuickItemsLine));
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 3);
    KnockOut(opponents[2]);
    EXPECT_TRUE(log.Contains(kQuickItemsLine));
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 2);
    EXPECT_FALSE(Rules()->isSelfWin);

    // Off the middle on both axes, so a platform that stayed at the origin would not match the
    // user's x and z below.
    Place(self, {3, 0.5f, -2});
    // The platform holds the winner in the shipped arena; here the winner simply hovers.
    self->apr->SetGravityIsOn(false);
    const glm::vec3 at = self->rCurPosRoot->position();
    KnockOut(opponents[3]);
    EXPECT_TRUE(Rules()->isSelfWin);
    EXPECT_EQ(Rules()->deadRoleCount, 4);
    EXPECT_EQ(Main::Instance->selfLastRank, 1);
    EXPECT_EQ(Rules()->GetResumePlayerCount(), 1);
    engine::GameObject* win = Rules()->curWinObj.get();
    EXPECT_TRUE(win->activeSelf());
    EXPECT_NEAR(win->transform()->position().x, at.x, 0.05f);
    EXPECT_NEAR(win->transform()->position().z, at.z, 0.05f);
    EXPECT_FLOAT_EQ(win->transform()->position().y, 0);
    EXPECT_EQ(Spawning()->groundCollider->gameObject()->layer(), Main::Instance->weaponDB->blockLayer);
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised.back().second, opponents[3]);
    // mainRoles keeps the entries of the four dead, aliveRoles drops them.
    EXPECT_EQ(Spawning()->mainRoles.size(), 5u);
    EXPECT_TRUE(Spawning()->aliveRoles.size() == 1 && Spawning()->aliveRoles[0].get() == self);

    ASSERT_NE(WinEdges(), nullptr);
    // Looks 6 frames before winTime is up and again 6 after it, which leaves room for a few
    // frames' difference in where the count begins.
    Frames(static_cast<int>(Rules()->winTime * 60) - 6);
    EXPECT_TRUE(WinEdges()->activeSelf()) << "the edges hold until winTime has passed";
    Frames(12);
    EXPECT_FALSE(WinEdges()->activeSelf());

    // The game goes on until the winner falls; then it ends with rank 1 and home loads.
    EXPECT_TRUE(Main::Instance->isStartGame);
    Place(self, {0, -9, 0});
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    EXPECT_EQ(Main::Instance->selfLastRank, 1);
}

TEST_F(RuleWinTest, TheUsersDeathEndsTheGameAndRaisesTheDeathAfterTheNextLoadStarted) {
    StartFiveFighters();
    KnockOut(opponents[0]);
    std::vector<GameType> ended;
    Main::Instance->GameEndAction.Add([&ended](GameType type) { ended.push_back(type); });
    bool loadingWhenRaised = false;
    // Added after the first knockout, so the user's death is the one that writes the flag. The
    // state is taken inside the handler because it must hold at the moment of raising, not some
    // frames later.
    Rules()->AfterRoleDeadAction.Add([&loadingWhenRaised](Role*, Role* victim) {
        loadingWhenRaised = Main::Instance->loadingScene && Framework::SceneMgr::isLoading() &&
                            Main::CurGameType() == GameType::Home && victim->realControll;
    });
    Place(self, {0, -9, 0});
    ASSERT_GE(FramesUntil([this] { return self->IsDead; }), 0);
    EXPECT_TRUE(loadingWhenRaised);
    EXPECT_EQ(ended, std::vector<GameType>{GameType::NormalFight});
    EXPECT_FALSE(Rules()->isSelfWin);
    EXPECT_EQ(Main::Instance->selfLastRank, 4) << "five fighters, one of them out before the user";
    EXPECT_EQ(Rules()->deadRoleCount, 1) << "the user's death is not an opponent's";
    ASSERT_GE(UntilStarted(GameType::Home), 0);
}

TEST_F(RuleWinTest, TheUserFallingInTheSameStepAsTheLastOpponentLosesTheGame) {
    StartFiveFighters();
    for (int i = 0; i < 3; ++i) {
        KnockOut(opponents[i]);
    }
    Place(self, {0, -9, 0});
    Place(opponents[3], {4, -9, 0});
    // One call judges both falls in the same pass; with frames in between, one of them could be
    // settled first.
    Rules()->OnFixedUpdate();
    EXPECT_TRUE(self->IsDead);
    EXPECT_FALSE(Rules()->isSelfWin);
    // Three of the five were out before, so the user ranks 5 - 3 = 2.
    EXPECT_EQ(Main::Instance->selfLastRank, 2) << "the last to fall before the winner ranks 2";
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    // Read again once home has started, as the last opponent's fall must not turn the rank into 1.
    EXPECT_EQ(Main::Instance->selfLastRank, 2);
}

TEST_F(RuleWinTest, AWolfRiddenByTheUserTakesTheUserDownWithItAndEndsTheGame) {
    StartFiveFighters();
    Role* wolf = MakeWolf({6, 1, 6});
    ASSERT_NE(wolf, nullptr);
    // The wolf becomes the current role of the user's slot, while the user's fighter stays at (0,
    // 1, 0), well above the death height, so its death can come only through the wolf's.
    Main::Instance->selfBattlePlayer->SetRole(wolf);
    ASSERT_EQ(Main::Instance->selfBattlePlayer->curRole.get(), wolf);
    bool selfRaised = false;
    Rules()->AfterRoleDeadAction.Add(
        [this, &selfRaised](Role*, Role* victim) { selfRaised = selfRaised || victim == self; });
    Place(wolf, {6, -9, 6});
    Rules()->OnFixedUpdate();
    EXPECT_TRUE(self->IsDead);
    EXPECT_TRUE(selfRaised);
    EXPECT_TRUE(Main::Instance->loadingScene) << "the user's death ended the fight";
    EXPECT_EQ(Rules()->deadRoleCount, 0);
    ASSERT_GE(UntilStarted(GameType::Home), 0);
}

TEST_F(RuleWinTest, TheUserSentToTheNextGameLeavesAtOnce) {
    StartFiveFighters();
    Main::Instance->curGameConfig->nextType = GameType::Home;
    EXPECT_TRUE(GameRuleMng::IsInFightGame());
    Rules()->ActiveToNextGame();
    // The user was left standing at y 1 and no frame has run since the call, so both flags come
    // from ActiveToNextGame itself.
    EXPECT_TRUE(self->IsOutside);
    EXPECT_TRUE(self->IsDead);
    EXPECT_TRUE(Main::Instance->loadingScene);
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    EXPECT_FALSE(GameRuleMng::IsInFightGame());
}

} // namespace
} // namespace Zor
