#pragma once

#include "tests/game/coinround/CoinRoundFixture.h"

#include "ai/controller/RoleAI.h"
#include "fighters/ragdoll/APRController.h"
#include "framework/util/MathUtil.h"
#include "game/MapManager.h"

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

namespace Zor {

// Binds a task's shared integer fields to variables the test holds, as a tree asset binds them to its
// variables; every other field keeps its value.
class SharedIntBinder final : public engine::behavior::TaskFieldVisitor {
public:
    explicit SharedIntBinder(std::map<std::string, engine::behavior::SharedInt*> ints) : ints_(std::move(ints)) {}

    void operator()(const char*, float&) override {}
    void operator()(const char*, int&) override {}
    void operator()(const char*, bool&) override {}
    void operator()(const char*, std::string&) override {}
    void operator()(const char*, glm::vec3&) override {}

protected:
    void VisitEnum(const char*, int&, const EnumNames&) override {}
    void VisitShared(const char* name, engine::behavior::SharedVariable*& variable, const SharedType& type) override {
        const auto found = ints_.find(name);
        if (found != ints_.end() && type.accepts(*found->second)) {
            variable = found->second;
        }
    }

private:
    std::map<std::string, engine::behavior::SharedInt*> ints_;
};

// The shipped coin round started with its spouts stopped, every fighter landed: the coins on the arena
// are only those a test puts there. The coin fighter under test is the first opponent.
class CoinAIFixture : public CoinRoundFixture {
protected:
    void SetUp() override {
        CoinRoundFixture::SetUp();
        // The spouts' schedules go live in the countdowns' next pass; only a live one can be stopped.
        Frames(1);
        plus->StopGenerCoin(false);
        ASSERT_EQ(plus->totalCoinCount(), 0) << "a spout threw right at the start";
        ASSERT_TRUE(Land(Fighters()));
        const std::vector<Role*> opponents = Opponents();
        ASSERT_FALSE(opponents.empty());
        pusher = opponents.front();
        ASSERT_TRUE(pusher->rAI && pusher->rBonusCoin && pusher->rBonusCoin->coinPusherPlus);
        map = main->mapMng.get();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->centerPoint);
        ASSERT_GT(map->radius, 8);
    }
    void TearDown() override {
        EXPECT_EQ(battleEnds, 0) << "the round's clock ran out before the test was done";
        CoinRoundFixture::TearDown();
    }

    // Every opponent stops thinking, so none walks or shoves a coin while a test looks.
    void StopOpponents() const {
        for (Role* role : Opponents()) {
            role->rAI->ClearThinkData();
        }
    }
    // The character's root put at the ground point (its height kept), and a frame for the controller to
    // find the ground under it.
    static void Place(Role* role, const glm::vec3& at) {
        role->apr->SetPosition({at.x, role->rCurPosRoot->position().y, at.z});
        Frames(1);
    }
    // The flat forward of the character's own object, which its AI's fan of directions turns about.
    static glm::vec3 Forward(const Role* role) {
        return Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(role->transform()->forward()));
    }
    glm::vec3 Centre() const { return Framework::MathUtil::ClearY(map->centerPoint->position()); }
    // Coins of the first kind put in play, a frame given for their bodies to join the world, then each
    // moved to its place and held there at rest.
    std::vector<BonusPushObj*> CoinsAt(const std::vector<glm::vec3>& places) {
        std::vector<BonusPushObj*> coins;
        for (size_t i = 0; i < places.size(); ++i) {
            coins.push_back(PutCoin(0, glm::vec3(0, 3 + static_cast<float>(i), 0)));
        }
        Frames(1);
        for (size_t i = 0; i < places.size(); ++i) {
            MoveCoin(coins[i], places[i]);
        }
        return coins;
    }
    // Every coin in play taken out of play.
    void RemoveCoins() {
        std::vector<int> keys;
        for (const auto& [idx, coin] : plus->battleCoinsDic) {
            keys.push_back(idx);
        }
        for (int idx : keys) {
            plus->OnRemoveCoin(idx);
        }
    }

    Role* pusher = nullptr;
    MapManager* map = nullptr;
};

} // namespace Zor
