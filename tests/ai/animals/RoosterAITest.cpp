#include "tests/ai/animals/AnimalRoundFixture.h"

#include "ai/animals/LitAnimalAI.h"
#include "data/static/SDLitAnimal.h"
#include "data/static/SDRoosterAI.h"
#include "fighters/role/handlers/LitAnimalHandler.h"

#include "tests/support/KnockOff.h"

#include <vector>

namespace Zor {
namespace {

// A fight whose opponent table row brings three fighters and three roosters.
constexpr int kThreeRoosterCups = 10;

LitAnimalAI* AIOf(Role* rooster) {
    return rooster && rooster->rAI ? dynamic_cast<LitAnimalAI*>(rooster->rAI->curHandler.get()) : nullptr;
}

class RoosterAITest : public AnimalRoundFixture {
protected:
    void SetUp() override {
        AnimalRoundFixture::SetUp();
        // A seed whose round drops everyone where the cases below play out as written.
        engine::Random::InitState(11);
        Begin();
    }
    // The fight started, its roosters and two attackers found and placed.
    void Begin() {
        // The struck rooster is to be hit by nobody but the test: a spear held beside it would strike
        // it, and a bullet fired at a fighter would fly on into it.
        ASSERT_TRUE(StartFight(kThreeRoosterCups, true, [] {
            for (Role* fighter : Live(Spawning()->mainRoles)) {
                Disarm(*fighter);
            }
        }));
        roosters = Live(Spawning()->litAnimals);
        ASSERT_GE(roosters.size(), 2u);
        for (Role* rooster : roosters) {
            ASSERT_NE(AIOf(rooster), nullptr) << "every rooster thinks with the rooster's AI";
        }
        row = AIOf(roosters[0])->sdAI;
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->crazyBeHitCount, 3) << "the cases below are written for the shipped row";
        ASSERT_EQ(row->crazyBeHitTime, 4);
        const std::vector<Role*> opponents = Opponents();
        ASSERT_GE(opponents.size(), 2u);
        attackers = {Self(), opponents[0]};
        // The struck rooster stands at the arena's centre, where its confused steps take it nowhere
        // near an edge (a rooster knocked off sets every rooster on its last attacker), its attackers
        // beside it.
        Place(*roosters[0], ArenaCentre());
        Place(*attackers[0], Beside(*roosters[0], -60));
        Place(*attackers[1], Beside(*roosters[0], 60));
        StepSeconds(1);
    }

    // The struck rooster takes a hit from each (attacker index, second) in turn, timed from the first.
    void HitsAt(const std::vector<std::pair<int, float>>& hits) {
        float now = 0;
        for (const auto& [attacker, second] : hits) {
            StepSeconds(second - now);
            now = second;
            ASSERT_TRUE(Hit(*roosters[0], *attackers[attacker])) << "the hit at " << second << " s lands";
        }
    }
    bool AllAttack(const Role* target) const {
        for (Role* rooster : roosters) {
            const LitAnimalAI* ai = AIOf(rooster);
            if (!ai || ai->curState != LitAnimalAI::State::Attack || ai->targetRole.get() != target) {
                return false;
            }
        }
        return true;
    }
    bool AnyAttacks() const {
        for (Role* rooster : roosters) {
            if (AIOf(rooster)->curState == LitAnimalAI::State::Attack) {
                return true;
            }
        }
        return false;
    }

    std::vector<Role*> roosters;
    std::vector<Role*> attackers;
    const StaticData::SDRoosterAI* row = nullptr;
};

struct HitCase {
    const char* name;
    // (attacker index, seconds since the first hit), in order.
    std::vector<std::pair<int, float>> hits;
    // The attacker every rooster turns on after the last hit; -1 for none.
    int frenzyOn;
};

TEST_F(RoosterAITest, EnoughHitsByOneFighterWithinTheWindowSendEveryRoosterAfterIt) {
    const std::vector<HitCase> cases = {
        {"three hits by one fighter within the window", {{0, 0}, {0, 1.5f}, {0, 3}}, 0},
        {"three hits spread over more than the window", {{0, 0}, {0, 2.5f}, {0, 5}}, -1},
        {"the window kept the last two: a fourth hit in time with them", {{0, 0}, {0, 2.5f}, {0, 5}, {0, 6.5f}}, 0},
        {"two fighters' hits together are not one fighter's", {{0, 0}, {1, 1.2f}, {0, 2.4f}}, -1},
        {"the second fighter's hit did not count for the first", {{0, 0}, {1, 1.2f}, {0, 2.4f}, {0, 3.6f}}, 0},
        {"the other fighter, counted on its own", {{1, 0}, {0, 1.2f}, {1, 2.4f}, {1, 3.6f}}, 1},
    };
    for (const HitCase& hitCase : cases) {
        SCOPED_TRACE(hitCase.name);
        Reinstall(3);
        Begin();
        if (HasFatalFailure()) {
            return;
        }
        HitsAt(hitCase.hits);
        if (hitCase.frenzyOn < 0) {
            EXPECT_FALSE(AnyAttacks());
            EXPECT_EQ(AIOf(roosters[0])->curState, LitAnimalAI::State::Confusion) << "only confused";
            EXPECT_EQ(roosters[0]->rAI->aiAction, RoleAIAction::Confusion);
            continue;
        }
        const Role* target = attackers[static_cast<std::size_t>(hitCase.frenzyOn)];
        EXPECT_TRUE(AllAttack(target)) << "every rooster turned on the fighter";
        // A rooster with no way to the fighter yet (the struck one is still reeling) walks on and tries
        // again at its next think.
        const auto* reel = dynamic_cast<const LitAnimalHandler*>(roosters[0]->rHandler.get());
        ASSERT_TRUE(reel && reel->sdAnimal);
        EXPECT_TRUE(Within(static_cast<float>(reel->sdAnimal->hitTime) + row->crazyThinkTime[1] + 0.2f,
                           [this] {
                               for (Role* rooster : roosters) {
                                   if (rooster->rAI->aiAction != RoleAIAction::Attack) {
                                       return false;
                                   }
                               }
                               return true;
                           }));
        for (Role* rooster : roosters) {
            EXPECT_EQ(rooster->rAI->aiAction, RoleAIAction::Attack) << "a complete path leads to the fighter";
            EXPECT_EQ(rooster->rAI->targetRole.get(), target);
            EXPECT_FLOAT_EQ(SpeedBuff(*rooster, LitAnimalAI::kSpeedBuffKey), row->crazySpeedMulti);
        }
    }
}

TEST_F(RoosterAITest, AFrenzyIgnoresHitsLastsItsTimeAndForgetsTheCountedHits) {
    HitsAt({{1, 0}, {1, 1.5f}, {1, 3}});
    ASSERT_TRUE(AllAttack(attackers[1]));
    LitAnimalAI* struck = AIOf(roosters[0]);
    const std::size_t counted = struck->hitInfo.size();
    // The chased fighter may be pecked off the arena, which ends the frenzy early; it is watched.
    const engine::Ref<Role> target = attackers[1];
    // The user's hits through the frenzy neither count nor lengthen it.
    int frames = 0;
    const bool ended = FramesUntil(
        [this] { return !AnyAttacks(); }, static_cast<int>((row->crazyTime + 1) / kFrame), [&](int frame) {
            frames = frame;
            if (target && InPlay(*target) && Hit(*roosters[0], *attackers[0])) {
                EXPECT_EQ(struck->curState, LitAnimalAI::State::Attack);
                EXPECT_EQ(struck->targetRole.get(), target.get()) << "a hit while attacking changes no target";
                EXPECT_EQ(struck->hitInfo.size(), counted);
            }
        }) >= 0;
    ASSERT_TRUE(ended) << "the frenzy ends";
    if (target && InPlay(*target)) {
        EXPECT_NEAR(static_cast<float>(frames) * kFrame, row->crazyTime, row->crazyThinkTime[1] + 0.1f)
            << "after its time, not lengthened by the hits";
    }
    for (Role* rooster : roosters) {
        const LitAnimalAI* ai = AIOf(rooster);
        EXPECT_TRUE(ai->curState == LitAnimalAI::State::HangOut || ai->curState == LitAnimalAI::State::Idle);
        EXPECT_TRUE(ai->hitInfo.empty()) << "leaving the frenzy forgets every counted hit";
        EXPECT_EQ(rooster->rAI->targetRole.get(), nullptr);
        EXPECT_NE(SpeedBuff(*rooster, LitAnimalAI::kSpeedBuffKey), row->crazySpeedMulti);
    }
}

TEST_F(RoosterAITest, ATargetThatFellOffEndsTheChaseAtTheNextThink) {
    HitsAt({{1, 0}, {1, 1.5f}, {1, 3}});
    ASSERT_TRUE(AllAttack(attackers[1]));
    Role& target = *attackers[1];
    StepSeconds(1);
    ASSERT_TRUE(tests::KnockOff(target, Self(), ArenaCentre()));
    const engine::Ref<Role> gone = &target;
    ASSERT_TRUE(Within(5, [&gone] { return !gone || gone->IsOutside; })) << "the shove threw the fighter off";
    const auto* reel = dynamic_cast<const LitAnimalHandler*>(roosters[0]->rHandler.get());
    ASSERT_TRUE(reel && reel->sdAnimal);
    // At the next think of each; a rooster still reeling from a hit thinks when it ends.
    EXPECT_TRUE(Within(static_cast<float>(reel->sdAnimal->hitTime) + row->crazyThinkTime[1] + 0.2f,
                       [this] { return !AnyAttacks(); }));
    for (Role* rooster : roosters) {
        const LitAnimalAI* ai = AIOf(rooster);
        EXPECT_TRUE(ai->curState == LitAnimalAI::State::HangOut || ai->curState == LitAnimalAI::State::Idle)
            << "the rooster wanders or stands";
    }
}

TEST_F(RoosterAITest, TheHitsOfAFighterThatIsGoneAreDroppedAndNeverCountForAnother) {
    HitsAt({{1, 0}, {1, 1.5f}});
    LitAnimalAI* struck = AIOf(roosters[0]);
    ASSERT_EQ(struck->hitInfo.size(), 1u);
    ASSERT_TRUE(tests::KnockOff(*attackers[1], Self(), ArenaCentre()));
    const engine::Ref<Role> gone = attackers[1];
    ASSERT_TRUE(Within(10, [&gone] { return !gone; })) << "the fallen fighter's object goes";
    // The newcomer's two hits within the window after the old ones start nothing.
    StepSeconds(1);
    HitsAt({{0, 0}, {0, 1.2f}});
    EXPECT_FALSE(AnyAttacks());
    ASSERT_EQ(struck->hitInfo.size(), 1u) << "only the living attacker's record is kept";
    EXPECT_EQ(struck->hitInfo[0].attacker.get(), attackers[0]);
    EXPECT_EQ(struck->hitInfo[0].times.size(), 2u);
}

} // namespace
} // namespace Zor
