#pragma once

#include "tests/fighters/role/RoleFixture.h"

#include "fighters/items/Diamond.h"
#include "fighters/role/Player.h"
#include "game/pools/DiamondPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <map>
#include <memory>
#include <vector>

namespace Zor {

// An arena battle with diamonds from the shipped template and fighters that carry the pick-up
// trigger a fighter template has: a "Player"-tagged sphere on the RolePick layer below the Root bone,
// which is a kinematic body the test places by hand.
class ItemTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        // The pool is shared by the run: entries an earlier test left behind lost their diamonds.
        PoolMgrCollection::diamondPoolMgr.Clear();
    }
    void TearDown() override {
        PoolMgrCollection::diamondPoolMgr.Clear();
        diamonds.clear();
        main->playersDic.clear();
        RoleTest::TearDown();
    }

    // A player slot of that index, the user's when self; registered with the main object.
    Player* MakeSlot(int idx, bool self = false) {
        auto& slot = slots[idx];
        slot = std::make_unique<Player>(idx, self);
        main->playersDic[idx] = slot.get();
        return slot.get();
    }

    // The user's slot, made once for the run as the game makes it, under index 0.
    Player* MakeUserSlot() {
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        main->playersDic[0] = main->selfBattlePlayer.get();
        return main->selfBattlePlayer.get();
    }

    // A fighter with its pick-up trigger, standing with its Root bone at rootPos, controlled by slot
    // when one is given.
    Role* MakePicker(const glm::vec3& rootPos, Player* slot) {
        Role* role = MakeFighter(rootPos);
        engine::GameObject* root = role->rCurPosRoot->gameObject();
        root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::GameObject* pick = engine::GameObject::Create("PickTrigger", root->transform());
        pick->SetLayer(engine::LayerMask::NameToLayer("RolePick"));
        pick->tag = "Player";
        pick->transform()->SetLocalPosition({0, 0.2f, 0});
        auto* sphere = pick->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(1);
        sphere->SetIsTrigger(true);
        if (slot) {
            slot->SetRole(role);
        }
        return role;
    }

    // A diamond handed out by the pool, lying at position.
    Diamond* SpawnDiamond(const glm::vec3& position) {
        const std::shared_ptr<DiamondPoolObj> entry = PoolMgrCollection::diamondPoolMgr.Spawn();
        Diamond* diamond = entry ? entry->diamond.get() : nullptr;
        if (!diamond) {
            ADD_FAILURE() << "no diamond from the pool";
            return nullptr;
        }
        diamonds.push_back(entry);
        diamond->transform()->SetPosition(position);
        return diamond;
    }

    // Frames of 1/60 s with a 0.02 s physics step, as the game runs.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }

    // The slots the test made, by index.
    std::map<int, std::unique_ptr<Player>> slots;
    // The pool entries handed out, kept so their diamonds can go back.
    std::vector<std::shared_ptr<DiamondPoolObj>> diamonds;
};

} // namespace Zor
