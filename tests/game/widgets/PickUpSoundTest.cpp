#include "tests/game/rules/RulesFixture.h"

#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/items/MapItem.h"
#include "game/homecoins/Coin.h"
#include "game/homecoins/EatCoinMultiObj.h"
#include "game/widgets/SoundPlayer.h"

#include "framework/audio/AudioMgr.h"
#include "framework/resources/ResourceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zor {
namespace {

// The sounds of the shipped pick-ups and the coin gate, heard as the user's fighter takes them in a
// booted run.
class PickUpSoundTest : public RulesFixture {
protected:
    static engine::GameObject* Make(const std::string& path, const glm::vec3& at) {
        engine::GameObject* object = Main::Instance->resMng->InstantiatePrefab(path);
        EXPECT_NE(object, nullptr) << "no shipped template " << path;
        if (object) {
            object->transform()->SetPosition(at);
        }
        return object;
    }
    // The fighter's first collider on that layer.
    static engine::Collider* ColliderOn(const Role& role, const char* layer) {
        std::vector<engine::Collider*> colliders;
        role.gameObject()->GetComponentsInChildren(colliders, true);
        for (engine::Collider* collider : colliders) {
            if (collider->gameObject()->layer() == engine::LayerMask::NameToLayer(layer)) {
                return collider;
            }
        }
        ADD_FAILURE() << "the fighter has no collider on " << layer;
        return nullptr;
    }
    // The way physics reports a collider entering the item: through the relays on its triggers.
    static void Touch(BaseItem& item, engine::Collider* other) {
        for (const engine::Ref<ItemCollisionHolder>& relay : item.collisionHolders) {
            relay->OnTriggerEnter(other);
        }
    }
    // Where each sound effect playing now plays, by its name; a name playing twice counts once.
    static std::vector<std::pair<std::string, glm::vec3>> Heard() {
        std::vector<std::pair<std::string, glm::vec3>> heard;
        for (const auto& [id, source] : Framework::AudioMgr::_audioDic) {
            if (source && source->isPlaying() && source->clip()) {
                heard.emplace_back(source->clip()->name, source->transform()->position());
            }
        }
        return heard;
    }
    static void ExpectHeardAt(const std::string& name, const glm::vec3& at) {
        for (const auto& [heardName, where] : Heard()) {
            if (heardName == name) {
                EXPECT_LT(glm::distance(where, at), 1e-3f) << name;
                return;
            }
        }
        ADD_FAILURE() << name << " was not heard";
    }
};

TEST_F(PickUpSoundTest, EveryShippedPickUpHasASoundThatLoads) {
    ASSERT_NE(StartHome(), nullptr);
    const char* const templates[] = {
        "MapItems/MapItem_Energy", "MapItems/MapItem_Power", "MapItems/MapItem_Speed",
        "MapItems/MapItem_Transform", "CommonItems/DropedDiamond", "CommonItems/HomeCoin"};
    for (const char* name : templates) {
        SCOPED_TRACE(name);
        engine::GameObject* object = Make(std::string("Assets/ABData/Prefabs/") + name, {0, 40, 0});
        ASSERT_NE(object, nullptr);
        const auto* item = object->GetComponent<BaseItem>();
        ASSERT_NE(item, nullptr);
        const SoundPlayer* sound = item->pickedSoundPlayer.get();
        ASSERT_NE(sound, nullptr);
        Framework::AudioMgr::ClearAll();
        sound->PlaySound();
        EXPECT_EQ(Heard().size(), 1u) << sound->audioPath << " plays";
        engine::Runtime::Get().DestroyNow(object);
    }
}

TEST_F(PickUpSoundTest, TheUsersFighterHearsTheCoinItTakesAndTheGateItFallsThrough) {
    ASSERT_NE(StartHome(), nullptr);
    Role* self = MakeSelf({0, 1, -3});
    ASSERT_NE(self, nullptr);
    engine::Collider* body = ColliderOn(*self, "Role");
    ASSERT_NE(body, nullptr);

    Coin* coin = Make("Assets/ABData/Prefabs/CommonItems/HomeCoin", {1, 30, 2})->GetComponent<Coin>();
    auto* gate = Make("Assets/ABData/Prefabs/CommonItems/CoinMultiGate", {-1, 20, 3})->GetComponent<EatCoinMultiObj>();
    ASSERT_TRUE(coin && gate);
    Framework::AudioMgr::ClearAll();
    Touch(*coin, body);
    ASSERT_TRUE(coin->hasEat);
    ExpectHeardAt("sfx_coin", {1, 30, 2});
    gate->OnTriggerEnter(body);
    ASSERT_TRUE(gate->hasMulti);
    ExpectHeardAt("sfx_coin_multi", {-1, 20, 3});

    Framework::AudioMgr::SetCanPlayAudio(false);
    Coin* silent = Make("Assets/ABData/Prefabs/CommonItems/HomeCoin", {1, 26, 2})->GetComponent<Coin>();
    ASSERT_NE(silent, nullptr);
    Framework::AudioMgr::ClearAll();
    Touch(*silent, body);
    EXPECT_TRUE(silent->hasEat);
    EXPECT_TRUE(Heard().empty()) << "sound effects are off";
    Framework::AudioMgr::SetCanPlayAudio(true);
}

TEST_F(PickUpSoundTest, AFighterTakingAMapItemInAFightHearsItsSound) {
    ASSERT_NE(StartFirstFight(), nullptr);
    Role* self = MakeSelf({0, 1, 0});
    ASSERT_NE(self, nullptr);
    auto* item = Make("Assets/ABData/Prefabs/MapItems/MapItem_Speed", {2, 0, 1})->GetComponent<MapItem>();
    ASSERT_NE(item, nullptr);
    item->Init("Speed", {2, 0, 1});
    Framework::AudioMgr::ClearAll();
    Touch(*item, ColliderOn(*self, "RolePick"));
    ASSERT_TRUE(item->Eaten) << "the fighter took the item";
    ExpectHeardAt("buff", {2, 0, 1});
}

} // namespace
} // namespace Zor
