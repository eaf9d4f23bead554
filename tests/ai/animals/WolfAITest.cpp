#include "tests/ai/animals/AnimalRoundFixture.h"

#include "ai/animals/WildAnimalAI.h"
#include "data/static/SDRole.h"
#include "data/static/SDWildAnimal.h"
#include "data/static/SDWildAnimalAI.h"
#include "fighters/role/handlers/WildAnimalHandler.h"
#include "fighters/weapons/handlers/WildAnimalWeaponHandler.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

namespace Zor {
namespace {

// A fight whose opponent table row brings three fighters and a wolf.
constexpr int kWolfCups = 41;

using State = WildAnimalAI::State;

WildAnimalAI* AIOf(Role* wolf) {
    return wolf && wolf->rAI ? dynamic_cast<WildAnimalAI*>(wolf->rAI->curHandler.get()) : nullptr;
}

// The wolf of the round, dropped in three units from the arena's centre, with the user's fighter put
// down at the centre beside it; no roosters to jostle it. The round drops the wolf anywhere on the
// arena, and where it happens to come down by the edge, the standing wolf is swatted off by the rescue
// hand that any character standing still there gets; the tests are about the wolf's own mind, so it
// comes down clear of the edge.
class WolfAITest : public AnimalRoundFixture {
protected:
    void SetUp() override {
        AnimalRoundFixture::SetUp();
        // A seed whose round drops everyone where the cases below play out as written.
        engine::Random::InitState(11);
        ASSERT_TRUE(StartFight(kWolfCups, false, [this] {
            const std::vector<Role*> wolves = Live(Spawning()->wildAnimals);
            if (wolves.size() == 1) {
                wolf = wolves[0];
                Place(*wolf, OpenPointNearTheCentre());
            }
        }));
        ASSERT_NE(wolf, nullptr) << "one wolf drops in";
        ASSERT_EQ(Live(Spawning()->wildAnimals).size(), 1u);
        ASSERT_NE(AIOf(wolf), nullptr) << "the wolf thinks with the wolf's AI";
        row = AIOf(wolf)->sdAI;
        handler = dynamic_cast<WildAnimalHandler*>(wolf->rHandler.get());
        ASSERT_TRUE(row && handler && handler->sdAnimal);
        Place(*Self(), Beside(*wolf, 0));
        StepSeconds(1);
    }

    // Of the points three units from the arena's centre, the one farthest from every fighter.
    static glm::vec3 OpenPointNearTheCentre() {
        glm::vec3 best = ArenaCentre();
        float bestClearance = -1;
        for (int step = 0; step < 12; ++step) {
            const float angle = glm::radians(30.0f * static_cast<float>(step));
            const glm::vec3 point = ArenaCentre() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * 3.0f;
            float clearance = INFINITY;
            for (Role* fighter : Live(Spawning()->mainRoles)) {
                clearance = std::min(clearance, glm::length((RootOf(*fighter) - point) * glm::vec3(1, 0, 1)));
            }
            if (clearance > bestClearance) {
                best = point;
                bestClearance = clearance;
            }
        }
        return best;
    }

    State StateNow() const { return AIOf(wolf) ? AIOf(wolf)->curState : State::Null; }
    // The user's hits until the wolf is stunned.
    void Stun() {
        for (int hits = 0; !wolf->halo && hits < 2 * handler->sdAnimal->hitHaloCount; ++hits) {
            ASSERT_TRUE(Within(1, [this] { return wolf->CanBeHit(Self()); }));
            ASSERT_TRUE(Hit(*wolf, *Self()));
        }
        ASSERT_TRUE(wolf->halo);
    }
    // The slot's fighter holds the stunned wolf for the take-over's wait: the slot rides it.
    void Ride(Player& slot) {
        handler->StartTryCtrl(&slot);
        ASSERT_TRUE(Within(WildAnimalHandler::kTryCtrlTime + 0.2f, [&] { return slot.curRole.get() == wolf; }));
    }
    // Until the rider's control time is over and the rider has its own fighter back.
    void UntilRiderLeaves() {
        ASSERT_TRUE(Within(handler->sdAnimal->ctrlTime + 0.5f, [this] { return !wolf->controlledByPlayer; }));
    }

    Role* wolf = nullptr;
    const StaticData::SDWildAnimalAI* row = nullptr;
    WildAnimalHandler* handler = nullptr;
};

TEST_F(WolfAITest, AWolfNeverStunnedNorRiddenStandsWhereItLanded) {
    const glm::vec3 start = RootOf(*wolf);
    const engine::Ref<Role> alive = wolf;
    StepSeconds(8);
    ASSERT_TRUE(alive) << "the wolf is still in play";
    EXPECT_EQ(StateNow(), State::Null);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::None);
    EXPECT_LT(glm::length((RootOf(*wolf) - start) * glm::vec3(1, 0, 1)), 0.5f);
}

// The bite's reach is measured between the ground points the two AIs keep under the wolf and its prey:
// a fighter close in front on the wolf's own floor is in reach, one whose ground lies a metre higher is
// not.
TEST_F(WolfAITest, ABiteReachesAFighterCloseInFrontOnTheWolfsFloorOnly) {
    const glm::vec3 ahead =
        Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(wolf->rCurPosRoot->forward()));
    Place(*Self(), RootOf(*wolf) + ahead * 2.5f);
    StepSeconds(0.2f);
    auto* bite = dynamic_cast<WildAnimalWeaponHandler*>(wolf->rWeapon->curHandler());
    ASSERT_NE(bite, nullptr);
    ASSERT_LT(std::abs(Self()->rAI->navPosition.y - wolf->rAI->navPosition.y), 0.1f) << "one floor";
    EXPECT_TRUE(bite->CanAtk(Self()));
    Self()->rAI->navPosition.y += 1;
    EXPECT_FALSE(bite->CanAtk(Self())) << "another floor";
}

TEST_F(WolfAITest, StunnedRiddenLeftWaitingThenHuntingAndSlowedWhileItsBiteHolds) {
    Stun();
    EXPECT_EQ(StateNow(), State::Halo);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Halo) << "a stunned wolf may be seized";

    Player& user = *MainObject()->selfBattlePlayer;
    Role* fighter = Self();
    Ride(user);
    EXPECT_EQ(StateNow(), State::Null) << "the rider steers";
    EXPECT_FALSE(wolf->rAI->canThinking);

    UntilRiderLeaves();
    EXPECT_EQ(StateNow(), State::LeaveCtrl);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::None);
    EXPECT_TRUE(wolf->rAI->canThinking) << "the wolf's own AI thinks again";
    const glm::vec3 waiting = RootOf(*wolf);
    StepSeconds(row->leaveCtrlTime - 0.3f);
    EXPECT_EQ(StateNow(), State::LeaveCtrl) << "for the row's wait";
    EXPECT_LT(glm::length((RootOf(*wolf) - waiting) * glm::vec3(1, 0, 1)), 0.5f) << "standing";

    ASSERT_TRUE(Within(0.5f, [this] { return StateNow() != State::LeaveCtrl; }));
    ASSERT_EQ(StateNow(), State::Trace) << "the fighter just put down in front of it is prey";
    EXPECT_EQ(AIOf(wolf)->targetRole.get(), fighter);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Attack);
    EXPECT_FLOAT_EQ(SpeedBuff(*wolf, WildAnimalAI::kSpeedBuffKey), row->traceSpeedMulti);

    // The rider, put down in front of the wolf, was bitten during the wait and let go so close that the
    // open jaws reach past its body; it steps back to stand a little way ahead of the wolf.
    Place(*fighter, RootOf(*wolf) + Framework::MathUtil::Normalize(
                                        Framework::MathUtil::ClearY(wolf->rCurPosRoot->forward())) * 4.0f);
    ASSERT_TRUE(Within(10, [this] { return StateNow() == State::Absorping; })) << "the bite hits";
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::HangOut);
    EXPECT_TRUE(std::isnan(SpeedBuff(*wolf, WildAnimalAI::kSpeedBuffKey))) << "the hunt's speed is gone";
    EXPECT_TRUE(Within(15, [this] { return StateNow() != State::Absorping; })) << "until the suction ends";
}

TEST_F(WolfAITest, LeavingTheHuntForAStunClearsTheHuntsSpeed) {
    Stun();
    ASSERT_TRUE(Within(wolf->sdRole->haloTime + 0.5f, [this] { return StateNow() == State::Trace; }))
        << "the stun over, the user's fighter in range is prey";
    ASSERT_FALSE(std::isnan(SpeedBuff(*wolf, WildAnimalAI::kSpeedBuffKey)));
    // A rider takes it off the hunt; the user's hits then stun the wolf again.
    wolf->StartHalo();
    EXPECT_EQ(StateNow(), State::Halo);
    EXPECT_TRUE(std::isnan(SpeedBuff(*wolf, WildAnimalAI::kSpeedBuffKey)));
    EXPECT_EQ(wolf->rAI->targetRole.get(), nullptr);
    EXPECT_FALSE(wolf->rAI->HasTargetPoint()) << "the hunt's path is dropped";
}

TEST_F(WolfAITest, AComputerRiderSteersAloneAndTheWolfsOwnAIComesBackAfterIt) {
    Role* rival = Opponents().at(0);
    Player* slot = rival->GetPlayer();
    ASSERT_NE(slot, nullptr);
    Stun();
    const engine::Ref<WildAnimalAI> own = AIOf(wolf);
    Ride(*slot);
    EXPECT_EQ(wolf->rAI->aiType, static_cast<RoleAIType>(rival->sdRole->aiType)) << "the rider's mind steers";
    EXPECT_FALSE(own) << "the wolf's own handler is cleared and let go, not left listening";
    EXPECT_EQ(AIOf(wolf), nullptr);
    EXPECT_TRUE(wolf->rAI->canThinking);
    // The rider's mind is the only one: the wolf's events reach no second handler.
    wolf->StartHalo();
    EXPECT_NE(wolf->rAI->aiAction, RoleAIAction::Halo);
    wolf->EndHalo({});

    UntilRiderLeaves();
    EXPECT_EQ(wolf->rAI->aiType, RoleAIType::WildAnimal);
    EXPECT_EQ(wolf->rAI->aiID, wolf->sdRole->aiID);
    ASSERT_NE(AIOf(wolf), nullptr) << "the handler of its own row";
    EXPECT_EQ(StateNow(), State::LeaveCtrl) << "waiting, as after any rider";
    EXPECT_EQ(wolf->rAI->aiFSM, nullptr) << "the rider's state machine went with its mind";
    EXPECT_FALSE(wolf->rAI->inRandomMove);
    ASSERT_TRUE(Within(row->leaveCtrlTime + 0.5f, [this] { return StateNow() != State::LeaveCtrl; }));
    EXPECT_NE(StateNow(), State::Null);
    Stun();
    EXPECT_EQ(StateNow(), State::Halo) << "its own AI hears its stun";
}

// With nobody in its range a wolf past its stun wanders; it looks again at every think, so however long
// it walks it keeps clear of the arena's edge.
TEST_F(WolfAITest, AWanderingWolfKeepsWalkingAndStaysOnTheArena) {
    auto tuning =
        std::find_if(StaticData::SDWildAnimalAI::dataList.begin(), StaticData::SDWildAnimalAI::dataList.end(),
                     [this](const StaticData::SDWildAnimalAI& r) { return &r == row; });
    ASSERT_NE(tuning, StaticData::SDWildAnimalAI::dataList.end());
    tuning->targetFindRange = 0;
    tuning->hangOutRatio = 2;
    Stun();
    ASSERT_TRUE(Within(wolf->sdRole->haloTime + 0.5f, [this] { return StateNow() == State::HangOut; }))
        << "no prey in range: the wolf wanders";
    const engine::Ref<Role> alive = wolf;
    glm::vec3 last = RootOf(*wolf);
    float walked = 0;
    for (int second = 0; second < 30; ++second) {
        StepSeconds(1);
        ASSERT_TRUE(alive && InPlay(*wolf)) << "still on the arena after " << second + 1 << " s";
        walked += glm::length((RootOf(*wolf) - last) * glm::vec3(1, 0, 1));
        last = RootOf(*wolf);
    }
    EXPECT_EQ(StateNow(), State::HangOut);
    EXPECT_GT(walked, 30) << "it walks all the while";
}

} // namespace
} // namespace Zor
