#include "tests/game/rounds/RoundFixture.h"

#include "ai/controller/RoleAI.h"
#include "ai/controller/RoleAIAction.h"
#include "data/archives/PlayerArchive.h"
#include "game/debug/GM.h"

#include "engine/scene/SceneManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Zor {
namespace {

// Most frames a battle of an idle user may take from the landing to the home island's start. The
// rescue hand takes a user left standing by the edge back in, so only a hit that carries it over at
// once throws it off: the hardest fighters take minutes for it.
constexpr int kIdleBattleFrames = 60 * 60 * 8;
// A seed whose battle sees the idle user thrown off within those minutes.
constexpr uint32_t kIdleBattleSeed = 13;
// The cups from which the last row of the opponent table picks the opponents.
constexpr int kHardestRowCups = 121;
// Most frames an idle user of the first opponent rows stays in a fight: a casual round's minute and a half.
constexpr int kCasualRoundFrames = 60 * 90;
// The first cups of the first three opponent rows, and a seed whose fights on them show their pace.
constexpr int kFirstRowsCups[] = {0, 11, 41};
constexpr uint32_t kFirstRowsSeed = 5;
// Frames of a chasing user's battle compared between seeds: a minute of play, ended sooner
// when the game goes home.
constexpr int kChaseFrames = 60 * 60;
// Frames between two samples of the trace.
constexpr int kTraceFrames = 20;
// A gap on a ground axis smaller than this holds no key on it: the user's fighter stands still on that
// axis rather than swinging across its target.
constexpr float kSteerDeadZone = 0.5f;
// The chasing user's fighter stops walking this close to its target, and turns back toward the centre
// this close to an edge.
constexpr float kReach = 1.5f;
constexpr float kEdgeKeep = 2.5f;

// How the user's fighter plays the battle.
enum class User {
    // Never touches a key.
    Idle,
    // Walks at the nearest opponent in play, keeping off the edges, and lets its weapon swing; after a
    // win it walks off the win platform.
    Chasing,
};

// What one arena battle looked like, from its fighters' landing to the home island's start.
struct Battle {
    int fighters = 0;
    // Computer fighters of the round that have an AI controller to think for them.
    int withAI = 0;
    // Frames from the landing until home started; -1 when it did not within the budget.
    int homeFrames = -1;
    int rankAtHome = 0;
    std::string homeScene;
    // Hits the user's fighter took from anyone, and the frame of the first (-1 for none).
    int hitsOnUser = 0;
    int firstHitFrame = -1;
    // The user's death: whether it came, and whether a computer fighter of the round threw the user off.
    bool selfDied = false;
    bool selfKilledByComputer = false;
    // Every death in turn, as the dying fighter's place among the round's fighters (the user is 0) and
    // its killer's (-1 for none or a character that is not a fighter of the round).
    std::vector<int> deaths;
    std::vector<int> killers;
    // Every fighter's root and whether it is in play, and the dead count, sampled during the battle.
    std::vector<float> trace;
    // Frames of the computer fighters in play, each counted under the intention it held then.
    std::map<RoleAIAction, int> actionFrames;

    // The share of the computer fighters' frames held by that intention.
    double ShareOf(RoleAIAction action) const {
        int total = 0;
        for (const auto& [held, frames] : actionFrames) {
            total += frames;
        }
        const auto found = actionFrames.find(action);
        return total > 0 && found != actionFrames.end() ? static_cast<double>(found->second) / total : 0;
    }

    // The outcome in a line, for failure messages.
    std::string Describe() const {
        std::ostringstream text;
        text << "home after " << homeFrames << " frames, rank " << rankAtHome << ", " << hitsOnUser
             << " hits on the user; deaths (fighter by killer):";
        for (std::size_t i = 0; i < deaths.size(); ++i) {
            text << ' ' << deaths[i] << " by " << killers[i];
        }
        return text.str();
    }
};

class AIBattleTest : public RoundFixture {
protected:
    // Boots the road to a fight after the tutorial's and plays it with the user's fighter driven as
    // asked, until the home island has started or the frames ran out; without animals, the opponent
    // row's roosters and wolves stay away. Stops at the first step that does not come.
    static Battle Play(User user, int frames, int cups = 0, bool animals = true) {
        Battle battle;
        Main* main = ToSecondFight([cups, animals] {
            PlayerArchive::AddCups(cups);
            MainObject()->gm->notUseLitAnimal = !animals;
            MainObject()->gm->notGenerWild = !animals;
        });
        if (!main || !Rules() || !Spawning() || FramesUntil(AllLanded, kRoundFrames) < 0) {
            ADD_FAILURE() << "the fight did not start with its fighters landed";
            return battle;
        }
        GameRuleMng* rules = Rules();
        // The round's fighters, kept by reference: each one's object goes with its death.
        const std::vector<engine::Ref<Role>> fighters = Spawning()->mainRoles;
        Role* self = Self();
        battle.fighters = static_cast<int>(fighters.size());
        for (const auto& role : fighters) {
            battle.withAI += role && role.get() != self && role->rAI && role->rAI->curHandler ? 1 : 0;
        }
        auto placeOf = [&fighters](const Role* role) {
            for (std::size_t i = 0; role && i < fighters.size(); ++i) {
                if (fighters[i].get() == role) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        rules->AfterRoleDeadAction.Add([&battle, self, placeOf](Role* killer, Role* victim) {
            battle.deaths.push_back(placeOf(victim));
            battle.killers.push_back(placeOf(killer));
            if (victim == self) {
                battle.selfDied = true;
                battle.selfKilledByComputer = killer && killer != self && placeOf(killer) > 0;
            }
        });
        battle.homeFrames = FramesUntil(
            [] { return MainObject()->isStartGame && Main::CurGameType() == GameType::Home; }, frames,
            [&, wasHit = false](int frame) mutable {
                if (!InBattle()) {
                    return;
                }
                if (Self()->beHit && !wasHit) {
                    battle.firstHitFrame = battle.hitsOnUser++ == 0 ? frame : battle.firstHitFrame;
                }
                wasHit = Self()->beHit;
                if (frame % kTraceFrames == 0) {
                    Sample(fighters, battle);
                }
                for (const auto& role : fighters) {
                    if (role && role.get() != self && InPlay(*role) && role->rAI) {
                        ++battle.actionFrames[role->rAI->aiAction];
                    }
                }
                if (user == User::Chasing) {
                    Chase(fighters);
                }
            });
        HoldKeys(0, 0);
        battle.rankAtHome = main->selfLastRank;
        battle.homeScene = engine::SceneManager::GetActiveSceneName();
        return battle;
    }

    // The arena battle is on in its scene (not ended, not loading the next).
    static bool InBattle() {
        const Main* main = MainObject();
        return main && main->isStartGame && !main->loadingScene && Main::CurGameType() == GameType::NormalFight &&
               Rules() && Self();
    }

    // Holds the keys toward the nearest opponent in play, lets them go within reach so that the weapon
    // swings, and walks back toward the centre near an edge; after the user's win, walks off the platform.
    static void Chase(const std::vector<engine::Ref<Role>>& fighters) {
        const Role* self = Self();
        if (Rules()->isSelfWin) {
            HoldKeys(1, 0);
            return;
        }
        const glm::vec3 at = RootOf(*self);
        glm::vec3 gap(0);
        float nearest = std::numeric_limits<float>::max();
        for (const auto& role : fighters) {
            if (role && role.get() != self && InPlay(*role)) {
                const glm::vec3 to = RootOf(*role) - at;
                if (const float distance = std::hypot(to.x, to.z); distance < nearest) {
                    nearest = distance;
                    gap = to;
                }
            }
        }
        const MapManager* map = MainObject()->mapMng.get();
        if (map && map->GetMinEdgeDistance(at) < kEdgeKeep) {
            gap = ArenaCentre() - at;
        } else if (nearest < kReach) {
            gap = glm::vec3(0);
        }
        HoldKeys(std::abs(gap.x) < kSteerDeadZone ? 0 : gap.x, std::abs(gap.z) < kSteerDeadZone ? 0 : gap.z);
    }

    static void Sample(const std::vector<engine::Ref<Role>>& fighters, Battle& battle) {
        for (const auto& role : fighters) {
            const bool inPlay = role && InPlay(*role);
            const glm::vec3 at = inPlay ? RootOf(*role) : glm::vec3(0);
            battle.trace.insert(battle.trace.end(), {at.x, at.y, at.z, inPlay ? 1.0f : 0.0f});
        }
        battle.trace.push_back(static_cast<float>(Rules()->deadRoleCount));
    }
};

TEST_F(AIBattleTest, ComputerFightersThrowAnIdleUserOffAndTheGameGoesHomeWithARankOf2OrWorse) {
    // A player with the cups of the last opponent row meets four of the hardest fighters. Its roosters
    // and wolves stay away: the user is to be thrown off by the fighters' minds, not by an animal.
    Reinstall(kIdleBattleSeed);
    const Battle battle = Play(User::Idle, kIdleBattleFrames, kHardestRowCups, false);
    SCOPED_TRACE(battle.Describe());
    ASSERT_GE(battle.fighters, 3) << "a fight of the user and at least two opponents";
    EXPECT_EQ(battle.withAI, battle.fighters - 1) << "every opponent has an AI that thinks for it";
    ASSERT_GE(battle.homeFrames, 0) << "the battle ended and home started within eight minutes of play";
    EXPECT_EQ(battle.homeScene, "Home");
    EXPECT_TRUE(battle.selfDied) << "the idle user was thrown off";
    EXPECT_TRUE(battle.selfKilledByComputer) << "by one of the computer fighters";
    EXPECT_GE(battle.rankAtHome, 2) << "some opponent outlived the user";
    EXPECT_LE(battle.rankAtHome, battle.fighters);
    ASSERT_FALSE(battle.deaths.empty());
    EXPECT_EQ(battle.deaths.back(), 0) << "the user's death ended the battle";
}

TEST_F(AIBattleTest, OnTheFirstOpponentRowsTheComputerFightersAttackAndThrowAnIdleUserOffWithinARound) {
    for (const int cups : kFirstRowsCups) {
        SCOPED_TRACE("cups " + std::to_string(cups));
        Reinstall(kFirstRowsSeed);
        const Battle battle = Play(User::Idle, kCasualRoundFrames, cups);
        SCOPED_TRACE(battle.Describe());
        ASSERT_GE(battle.fighters, 3);
        EXPECT_GT(battle.ShareOf(RoleAIAction::Attack), 0.5) << "attacking is what they do most";
        EXPECT_LT(battle.ShareOf(RoleAIAction::Hide), 0.3);
        ASSERT_GE(battle.homeFrames, 0) << "the battle ended and home started within a round's time";
        EXPECT_TRUE(battle.selfDied) << "the idle user was thrown off";
    }
}

TEST_F(AIBattleTest, AChasingUserIsFoughtBackAndPlaysTheSameBattleForTheSameSeedAndAnotherForAnother) {
    engine::Random::InitState(3);
    const Battle first = Play(User::Chasing, kChaseFrames);
    Reinstall(3);
    const Battle again = Play(User::Chasing, kChaseFrames);
    Reinstall(29);
    const Battle other = Play(User::Chasing, kChaseFrames);
    for (const Battle* battle : {&first, &again, &other}) {
        SCOPED_TRACE(battle->Describe());
        ASSERT_GE(battle->fighters, 3);
        EXPECT_GT(battle->hitsOnUser, 0) << "the opponents fight back";
        if (battle->homeFrames >= 0) {
            EXPECT_EQ(battle->homeScene, "Home");
            EXPECT_GE(battle->rankAtHome, 1);
            EXPECT_LE(battle->rankAtHome, battle->fighters);
        }
    }
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.fighters, again.fighters);
    EXPECT_EQ(first.hitsOnUser, again.hitsOnUser);
    EXPECT_EQ(first.firstHitFrame, again.firstHitFrame);
    EXPECT_EQ(first.homeFrames, again.homeFrames);
    EXPECT_EQ(first.rankAtHome, again.rankAtHome);
    EXPECT_EQ(first.deaths, again.deaths);
    EXPECT_EQ(first.killers, again.killers);
    EXPECT_EQ(first.trace, again.trace) << "every fighter at the same place at every sample";
    EXPECT_NE(first.trace, other.trace) << "another seed plays another battle";
}

} // namespace
} // namespace Zor
