#include "RoundFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDGameRule.h"
#include "data/static/SDNormalFightGener.h"
#include "framework/util/MathUtil.h"
#include "game/Const.h"
#include "game/debug/GM.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

#include "tests/support/KnockOff.h"

#include <algorithm>
#include <vector>

namespace Zor {
namespace {

// Frames between two scripted hits: a thrown fighter is well on its way down before the next one.
constexpr int kKnockFrames = 60;
// Frames between two samples of the trace.
constexpr int kTraceFrames = 15;
// How far the win object may lie from the winner's root on the ground plane, measured a frame after it
// was placed while the winner sways on its feet.
constexpr float kWinObjReach = 0.1f;

// What one arena battle looked like, from its start to the home island's load.
struct ArenaRound {
    // Fighters of the round, the user's first, and the rule's death height.
    int fighters = 0;
    float deathHeight = NAN;
    // For every opponent's death in turn: its root height, whether the user's hit threw it, whether it
    // had been judged outside before, and the count of dead opponents after it.
    std::vector<float> deathHeights;
    std::vector<bool> killedByUser;
    std::vector<bool> outsideFirst;
    std::vector<int> deadCounts;
    // Frames from the landing to the win; the win's state as it was declared.
    int winFrame = -1;
    int rankAtWin = 0;
    int resumeAtWin = 0;
    bool winObjShown = false;
    glm::vec3 winObjOffset{NAN};
    bool edgesAtWin = false;
    bool floorOnBlock = false;
    // Frames from the win until the win object's edges went, the scene's time for it, and the user's
    // height just before.
    int edgesGoneAfter = -1;
    float winTime = NAN;
    float selfHeightAtEdges = NAN;
    bool selfInPlayAtEdges = false;
    // Frames from the edges' end, walking off the platform, until home started; the user's lowest
    // root height on the way.
    int homeFrames = -1;
    float selfLowest = 0;
    int rankAtHome = 0;
    std::string homeScene;
    std::vector<GameType> ended;
    // Every fighter's root and the judging state, sampled during the battle.
    std::vector<float> trace;
};

class ArenaRoundTest : public RoundFixture {
protected:
    // Boots the road to a fight after the tutorial's and plays it: the opponents stand, the user's hits
    // throw them off one after another until the user is the last, then the user walks off the win
    // platform once its edges are gone. Stops at the first step that does not come. The AI is switched
    // off so that the throws alone decide where an opponent falls: a thinking one steers in the air.
    static ArenaRound Play() {
        ArenaRound round;
        Main* main = ToSecondFight([] { MainObject()->gm->aiClose = true; });
        if (!main || !Rules() || !Spawning() || FramesUntil(AllLanded, kRoundFrames) < 0) {
            ADD_FAILURE() << "the fight did not start with its fighters landed";
            return round;
        }
        round.deathHeight = Rules()->sdGameRule ? Rules()->sdGameRule->deathYoffset : NAN;
        main->GameEndAction.Add([&round](GameType type) { round.ended.push_back(type); });
        GameRuleMng* rules = Rules();
        GameResMng* spawning = Spawning();
        Role* self = Self();
        round.fighters = static_cast<int>(spawning->mainRoles.size());
        rules->AfterRoleDeadAction.Add([&round, self, rules](Role* killer, Role* victim) {
            if (victim == self || !victim) {
                return;
            }
            round.deathHeights.push_back(RootOf(*victim).y);
            round.killedByUser.push_back(killer == self);
            round.outsideFirst.push_back(victim->IsOutside);
            round.deadCounts.push_back(rules->deadRoleCount);
        });
        std::size_t next = 0;
        round.winFrame = FramesUntil([rules] { return rules->isSelfWin; }, kRoundFrames,
                                     [&](int frame) {
                                         if (frame % kTraceFrames == 0) {
                                             Sample(round);
                                         }
                                         if (frame % kKnockFrames == 0) {
                                             KnockNext(next);
                                         }
                                     });
        if (round.winFrame < 0 || !Self()) {
            return round;
        }
        const engine::GameObject* win = rules->curWinObj.get();
        const engine::Transform* edges = win ? win->transform()->Find("WinEdges") : nullptr;
        round.rankAtWin = main->selfLastRank;
        round.winTime = rules->winTime;
        round.resumeAtWin = rules->GetResumePlayerCount();
        round.winObjShown = win && win->activeInHierarchy();
        round.winObjOffset =
            win ? win->transform()->position() - RootOf(*self) * glm::vec3(1, 0, 1) : glm::vec3(NAN);
        round.edgesAtWin = edges && edges->gameObject()->activeInHierarchy();
        const engine::Collider* floor = spawning->groundCollider.get();
        round.floorOnBlock =
            floor && floor->gameObject()->layer() == engine::LayerMask::NameToLayer(Const::BlockMask);
        if (!edges) {
            return round;
        }
        round.edgesGoneAfter =
            FramesUntil([edges] { return !edges->gameObject()->activeSelf(); }, kRoundFrames,
                        [&round, self](int) {
                            round.selfHeightAtEdges = RootOf(*self).y;
                            round.selfInPlayAtEdges = InPlay(*self);
                        });
        HoldKeys(1, 0);
        round.homeFrames = FramesUntil(
            [] { return MainObject()->isStartGame && Main::CurGameType() == GameType::Home; }, kRoundFrames,
            [&round](int) {
                if (const Role* user = Self();
                    user && !MainObject()->loadingScene && MainObject()->isStartGame) {
                    round.selfLowest = std::min(round.selfLowest, RootOf(*user).y);
                }
            });
        HoldKeys(0, 0);
        round.rankAtHome = main->selfLastRank;
        round.homeScene = engine::SceneManager::GetActiveSceneName();
        return round;
    }

    // The next opponent in turn that stands on the arena takes the user's scripted hit; one still
    // flying from its last hit is left to fall.
    static void KnockNext(std::size_t& next) {
        const auto& fighters = Spawning()->mainRoles;
        Role* self = Self();
        for (std::size_t tries = 1; self && tries < fighters.size(); ++tries) {
            next = next % (fighters.size() - 1) + 1;
            if (Role* role = fighters[next].get();
                role && OnGround(*role) && tests::KnockOff(*role, self, ArenaCentre())) {
                return;
            }
        }
    }

    static void Sample(ArenaRound& round) {
        for (const auto& role : Spawning()->mainRoles) {
            const glm::vec3 at = role ? RootOf(*role) : glm::vec3(0);
            round.trace.insert(round.trace.end(), {at.x, at.y, at.z, role && InPlay(*role) ? 1.0f : 0.0f});
        }
        round.trace.push_back(static_cast<float>(Rules()->deadRoleCount));
    }
};

TEST_F(ArenaRoundTest, TheUserThrowsEveryOpponentOffWinsFallsOffThePlatformAndGoesHomeFirst) {
    const ArenaRound round = Play();
    ASSERT_GE(round.fighters, 3) << "a fight of the user and at least two opponents";
    const int opponents = round.fighters - 1;
    const float deathHeight = round.deathHeight;
    ASSERT_EQ(deathHeight, -8) << "the arena battle's rule row";
    ASSERT_EQ(static_cast<int>(round.deathHeights.size()), opponents) << "every opponent died once";
    for (int i = 0; i < opponents; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(round.deathHeights[i], deathHeight);
        EXPECT_GT(round.deathHeights[i], deathHeight - 1) << "judged at the first step below, not later";
        EXPECT_TRUE(round.killedByUser[i]) << "the kill is the user's, whose hit threw it";
        EXPECT_TRUE(round.outsideFirst[i]) << "an opponent leaving the circle is outside before it dies";
        EXPECT_EQ(round.deadCounts[i], i + 1);
    }
    ASSERT_GE(round.winFrame, 0) << "the last opponent's death is the user's win";
    EXPECT_EQ(round.rankAtWin, 1);
    EXPECT_EQ(round.resumeAtWin, 1);
    EXPECT_TRUE(round.winObjShown);
    EXPECT_NEAR(round.winObjOffset.x, 0, kWinObjReach) << "the win object lies under the winner";
    EXPECT_NEAR(round.winObjOffset.z, 0, kWinObjReach);
    EXPECT_EQ(round.winObjOffset.y, 0) << "at the floor's height";
    EXPECT_TRUE(round.edgesAtWin);
    EXPECT_TRUE(round.floorOnBlock) << "the floor gives way to the winner";
    // The scene's win time, give or take the frame the countdown ends in.
    EXPECT_NEAR(round.edgesGoneAfter, round.winTime * 60, 2);
    EXPECT_TRUE(round.selfInPlayAtEdges) << "the win platform holds the winner until its edges go";
    EXPECT_GT(round.selfHeightAtEdges, 0);
    ASSERT_GE(round.homeFrames, 0) << "walking off the platform the user falls and the game goes home";
    EXPECT_LT(round.selfLowest, deathHeight) << "the user fell through the floor below the death height";
    EXPECT_EQ(round.homeScene, "Home");
    EXPECT_EQ(round.rankAtHome, 1);
    EXPECT_EQ(round.ended, std::vector<GameType>{GameType::NormalFight});
}

TEST_F(ArenaRoundTest, TheSameSeedPlaysTheSameBattle) {
    engine::Random::InitState(11);
    const ArenaRound first = Play();
    Reinstall(11);
    const ArenaRound second = Play();
    ASSERT_GE(first.winFrame, 0);
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.fighters, second.fighters);
    EXPECT_EQ(first.winFrame, second.winFrame);
    EXPECT_EQ(first.deathHeights, second.deathHeights);
    EXPECT_EQ(first.edgesGoneAfter, second.edgesGoneAfter);
    EXPECT_EQ(first.homeFrames, second.homeFrames);
    EXPECT_EQ(first.rankAtHome, second.rankAtHome);
    EXPECT_EQ(first.trace, second.trace) << "every fighter at the same place at every sample";
}

// The fewest cups whose fight brings a wolf, from the shipped opponent table; -1 when none does.
int WolfCups() {
    for (const StaticData::SDNormalFightGener& row : StaticData::SDNormalFightGener::dataList) {
        if (row.wildAnimalGenerCount > 0 && !row.cupCount.empty()) {
            return row.cupCount[0];
        }
    }
    return -1;
}

// The second arena is a polygon: the roosters and the wolf drop in at random points across its ground,
// not stacked on its centre.
TEST_F(ArenaRoundTest, OnTheSecondArenaTheAnimalsDropInSpreadOverItsGround) {
    // The tables are read at boot, so the wolf's cups are looked up once they are.
    int cups = -1;
    ASSERT_NE(ToSecondFight([&cups] {
                  cups = WolfCups();
                  BattleCardArchive::AddScene("02 - Worlds 2");
                  PlayerArchive::AddCups(std::max(cups, 0) - PlayerArchive::cups());
              }),
              nullptr);
    ASSERT_GT(cups, 0) << "some fight brings a wolf";
    const MapManager* map = MainObject()->mapMng.get();
    ASSERT_EQ(MainObject()->curGameConfig->targetSceneName, "02 - Worlds 2");
    ASSERT_EQ(map->edgeType, EdgeType::Cube);
    std::vector<glm::vec3> drops;
    for (const auto* list : {&Spawning()->litAnimals, &Spawning()->wildAnimals}) {
        for (const engine::Ref<Role>& animal : *list) {
            ASSERT_TRUE(animal);
            drops.push_back(RootOf(*animal));
        }
    }
    ASSERT_FALSE(Spawning()->wildAnimals.empty()) << "a wolf comes to this fight";
    ASSERT_GE(drops.size(), 2u);
    const glm::vec3 centre = ArenaCentre();
    for (size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(glm::distance(Framework::MathUtil::ClearY(drops[i]), Framework::MathUtil::ClearY(centre)),
                  map->GetMinEdgeDistance(centre))
            << "within the circle inside the arena's sides";
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GT(
                glm::distance(Framework::MathUtil::ClearY(drops[i]), Framework::MathUtil::ClearY(drops[j])),
                0.5f)
                << "with " << j;
        }
    }
}

} // namespace
} // namespace Zor
